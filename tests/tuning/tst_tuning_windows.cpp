/*
 * Exercises the tuning console TestForm and its tuning screens PointValueForm and LevelCaptureForm
 * against FakeTuningLink. The link's sent list and since(from) render each command as hex bytes
 * joined by "; ". Tests check captions, window sizes, indicators, the commands sent for PTT and
 * for entering and leaving screens, Retry and Cancel after refused replies, and printing through
 * PrintTuningData to a recording surface or a PDF. testState gives every test the same document.
 * Console shows the form and waits until the link has gone quiet, so counts of sent commands start
 * from a settled point.
 */
#include "fake_tuning_link.h"
#include "model/app_state.h"
#include "platform/focused_wheel.h"
#include "platform/qprinter_surface.h"
#include "platform/twips.h"
#include "support/pdf_text.h"
#include "support/recording_surface.h"
#include "support/scripted_dialogs.h"
#include "support/sheet_check.h"
#include "support/wheel_input.h"
#include "tuning/indicator.h"
#include "tuning/level_capture_form.h"
#include "tuning/point_value_form.h"
#include "tuning/test_form.h"
#include "tuning/tuning_print.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <map>

using namespace karvo;
using namespace karvo::tuning;
using karvo::test::FakeTuningLink;
using karvo::test::pdfText;
using karvo::test::ScriptedDialogs;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// The same link error text the transfer tests expect, shown by both the console and its screens.
const QString LinkErrorText = "please check all connections and communication port settings.";

// Image bytes 0x181 to 0x1B2 are set to their low seven bits, which become the values the screens
// start from. For example, 0x19C & 0x7F = 28 for the DTMF screen, 0x1A6 & 0x7F = 38, and 0x1AC &
// 0x7F = 44 for the level screen. The test point values are 100 + k.
AppState testState(bool chinese = false) {
    AppState st;
    st.session.languageChinese = chinese;
    st.document.image.setModelCode(0xF8);
    st.document.image.setBandCode(0x01);
    st.testMode.testChannels[0] = {"146.52000", "146.55000"};
    st.testMode.testChannels[2] = {"155.00000", "155.10000"};
    for (int k = 0; k < TestPointValueCount; ++k)
        st.testMode.testPointValues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(100 + k);
    for (int a = 0x181; a <= 0x1B2; ++a)
        st.document.image.set(a, static_cast<std::uint8_t>(a & 0x7F));
    return st;
}

// Waits until the link has been quiet for a while: every exchange has run to its end.
void waitQuiet(const FakeTuningLink& link, int quietMs = 120) {
    for (int i = 0; i < 100; ++i) {
        const int n = static_cast<int>(link.sent.size());
        QTest::qWait(quietMs);
        if (link.sent.size() == n)
            return;
    }
}

// Every visible control lies wholly inside its window.
bool allInside(const QWidget& window, QString* why) {
    const QRect area = window.rect();
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->isWindow())
            continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!area.contains(r)) {
            *why = QString("%1 (%2) at %3,%4 %5x%6")
                       .arg(w->objectName(), w->metaObject()->className())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
            return false;
        }
    }
    return true;
}

// The console, loaded and idle, with its first exchanges done.
struct Console {
    // The members are initialized in declaration order, so state, link and printer exist before
    // form takes references to them, and form is destroyed first.
    explicit Console(bool chinese = false)
        : state(testState(chinese)), form(state.document, state.session, state.testMode, link, printer) {
        form.show();
        // The opening channel command comes after a pacing delay, which a slow build can stretch.
        if (!QTest::qWaitFor([this] { return !link.sent.empty(); }, 5000))
            qWarning("the console sent no opening command");
        waitQuiet(link);
    }
    // item is 1-based, so row item - 1 is selected. Returns nullptr if no screen appears within 3
    // s.
    TuningScreen* enter(int item) {
        form.LvwTuneSel->setCurrentRow(item - 1);
        form.CmdTune->click();
        if (!QTest::qWaitFor([this] { return form.screen() != nullptr; }, 3000))
            return nullptr;
        return form.screen();
    }
    AppState state;
    FakeTuningLink link;
    QPrinter printer;
    TestForm form;
};

} // namespace

class TestTuningWindows : public QObject {
    Q_OBJECT
private slots:
    void consoleCaptions_data();
    void consoleCaptions();
    void consoleShowsTransmitOnlyAfterAck();
    void consoleCloseWhileTransmittingLeavesTestMode();
    void consoleWrongReplyRetriesThenCancelCloses();
    void consolePortFailureClosesConsole_data();
    void consolePortFailureClosesConsole();
    void consoleEntersTuningAndTakesBackThePort();
    void screenCloseBoxReleasesTransmitterFirst();
    void fourPointScreenOpensSilentlyWithoutPtt();
    void singleValueArrowSendsAndTypingDoesNot();
    void wheelStepsOnlyTheFocusedValueBox();
    void levelCaptureStartStopOk();
    void screenWrongReplyRetriesThenCancelEndsRestore();
    void screenCaptions_data();
    void screenCaptions();
    void valueBoxSuppressesMouseMenu();
    void printoutReplaysOntoSurface();
    void printoutFailureAbortsDocument();
    void printoutValuesClearOfNamesOnA4();
    void consolePrintsIntoPdf();
    void consolePrintKeepsLinesApartOnAShortSheet();
    void consolePrintCancelledStillReleases();
    void consolePrintFailureShowsDescription();
};

void TestTuningWindows::consoleCaptions_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("texts");
    // In the order the test compares them: window title, group title, channel label, Tune, Close
    // and Print captions, list items 0 and 12, then the RX frequency.
    QTest::newRow("English") << false << QStringList{"Test Mode",     "Test Channel", "Channel No.",
                                                     "&Tuning Mode",  "&Close",       "&Print",
                                                     "RF High Power", "VOX1",         "146.52000MHz"};
    QTest::newRow("Chinese") << true
                             << QStringList{"测试模式", "测试信道", "信道编号", "调谐模式(T)", "关闭(&C)",
                                            "打印(P)",  "RF高功率", "VOX1",     "146.52000MHz"};
}

void TestTuningWindows::consoleCaptions() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, texts);
    Console c(chinese);
    TestForm& f = c.form;
    QCOMPARE(
        (QStringList{f.windowTitle(), f.frmTestChannel->title(), f.lblChannelNo->text(), f.CmdTune->text(),
                     f.CmdClose->text(), f.CmdPrint->text(), f.LvwTuneSel->item(0)->text(),
                     f.LvwTuneSel->item(12)->text(), f.LabRxFreq->text()}),
        texts);
    // The form's size comes from its twips constants converted to pixels, the same conversion the
    // screens use.
    QCOMPARE(f.size(),
             QSize(platform::Twips::toPx(TestForm::WidthTw), platform::Twips::toPx(TestForm::HeightTw)));
    QString why;
    QVERIFY2(allInside(f, &why), qPrintable(why));
    QCOMPARE(f.ComChannel->count(), 2);
    QCOMPARE(f.ComSignal->count(), 9);
    // CmdTune stays disabled until a list row is selected.
    QVERIFY(!f.CmdTune->isEnabled());
    f.LvwTuneSel->setCurrentRow(4);
    QVERIFY(f.CmdTune->isEnabled());
    QVERIFY(!f.LabRxSignal->text().isEmpty());
    // The first command the console sent on opening.
    QCOMPARE(c.link.sent.value(0), QString("10 01"));
}

void TestTuningWindows::consoleShowsTransmitOnlyAfterAck() {
    Console c;
    // An 80 ms reply delay shows the state between the PTT command and its Ack.
    c.link.replyDelayMs = 80;
    const int from = static_cast<int>(c.link.sent.size());
    c.form.CmdPTT->click();
    QTRY_COMPARE(c.link.since(from), QString("08 0D"));
    // Green while the Ack is awaited, with the receive picture still up; Red and the transmit
    // pictures come only after the reply.
    QCOMPARE(c.form.PicPtt->look(), Indicator::Green);
    QVERIFY(c.form.PicChannelRx->isVisible());
    QTRY_COMPARE(c.form.PicPtt->look(), Indicator::Red);
    QVERIFY(c.form.PicChannelTx->isVisible());
    QVERIFY(!c.form.PicChannelRx->isVisible());
    QVERIFY(c.form.PicSignalTx->isVisible());
}

void TestTuningWindows::consoleCloseWhileTransmittingLeavesTestMode() {
    Console c;
    c.form.CmdPTT->click();
    QTRY_COMPARE(c.form.PicPtt->look(), Indicator::Red);
    waitQuiet(c.link);
    c.link.replyDelayMs = 40;
    QSignalSpy closed(&c.form, &TestForm::closed);
    const int from = static_cast<int>(c.link.sent.size());
    // Closing while transmitting sends three commands: the release, then two more to leave test
    // mode. Only then is closed emitted.
    c.form.close();
    // Inert while leaving: still up, no control takes input, the main window not yet told.
    QVERIFY(c.form.isVisible());
    QVERIFY(c.form.inert());
    QVERIFY(!c.form.CmdPTT->isEnabled());
    QVERIFY(!c.form.CmdClose->isEnabled());
    QCOMPARE(closed.count(), 0);
    QTRY_COMPARE(closed.count(), 1);
    // The release goes first, then the exit; once closed, the form is hidden and the link closed.
    QCOMPARE(c.link.since(from), QString("08 0E; 11 01; 45"));
    QVERIFY(!c.form.isVisible());
    QVERIFY(!c.link.open);
}

void TestTuningWindows::consoleWrongReplyRetriesThenCancelCloses() {
    Console c;
    ScriptedDialogs dialogs;
    int wide = 0;
    // Refuses the first wide request and every narrow request; returning nullopt leaves the fake's
    // normal reply.
    c.link.radio.override = [&](const testmode::Bytes& m) -> std::optional<std::vector<std::uint8_t>> {
        if (m == testmode::WideRequest() && ++wide == 1)
            return std::vector<std::uint8_t>{0x15};
        if (m == testmode::NarrowRequest())
            return std::vector<std::uint8_t>{0x15};
        return std::nullopt;
    };
    dialogs.expectMessage(LinkErrorText, MsgButton::Retry);
    int from = static_cast<int>(c.link.sent.size());
    c.form.cmdWide->click();
    // The picture switches on the click, before any reply.
    QVERIFY(c.form.PicWide->isVisible());
    QVERIFY(!c.form.PicNarrow->isVisible());
    waitQuiet(c.link);
    KARVO_VERIFY_DIALOGS(dialogs);
    QCOMPARE(dialogs.messages().at(0).icon, MsgIcon::Critical);
    // Retry sends the wide request again, and the fake now answers it normally.
    QCOMPARE(c.link.since(from), QString("46; 46"));

    dialogs.expectMessage(LinkErrorText, MsgButton::Cancel);
    QSignalSpy closed(&c.form, &TestForm::closed);
    from = static_cast<int>(c.link.sent.size());
    c.form.CmdNarrow->click();
    QVERIFY(c.form.PicNarrow->isVisible());
    QTRY_COMPARE(closed.count(), 1);
    waitQuiet(c.link);
    KARVO_VERIFY_DIALOGS(dialogs);
    // Cancelled: the console closes without sending the exit.
    QCOMPARE(c.link.since(from), QString("47"));
}

// chinese picks the language, kind picks the failure, and told is the text the single Ok box must
// show.
void TestTuningWindows::consolePortFailureClosesConsole_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told");
    using K = platform::PortFailure::Kind;
    // A System failure carries ENOENT, and the box shows the system's own description in the
    // chosen language. Removed carries no error number.
    QTest::newRow("the system's refusal") << false << int(K::System) << "No such file or directory";
    QTest::newRow("the system's refusal, Chinese")
        << true << int(K::System) << QString::fromUtf8("没有那个文件或目录");
    QTest::newRow("device removed") << false << int(K::Removed)
                                    << "The device /dev/ttyUSB0 has been removed.";
    QTest::newRow("device removed, Chinese")
        << true << int(K::Removed) << QString::fromUtf8("设备 /dev/ttyUSB0 已被移除。");
}

void TestTuningWindows::consolePortFailureClosesConsole() {
    QFETCH(bool, chinese);
    QFETCH(int, kind);
    QFETCH(QString, told);
    AppState state = testState(chinese);
    FakeTuningLink link;
    const auto failureKind = platform::PortFailure::Kind(kind);
    // The fake link fails to open, so showing the form brings the box and then closes the console.
    link.openFailure = {
        failureKind, "/dev/ttyUSB0", failureKind == platform::PortFailure::Kind::System ? ENOENT : 0, {}};
    QPrinter printer;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(told, MsgButton::Ok);
    TestForm form(state.document, state.session, state.testMode, link, printer);
    QSignalSpy closed(&form, &TestForm::closed);
    form.show();
    QTRY_COMPARE(closed.count(), 1);
    KARVO_VERIFY_DIALOGS(dialogs);
    QVERIFY(!form.isVisible());
}

void TestTuningWindows::consoleEntersTuningAndTakesBackThePort() {
    Console c;
    const int from = static_cast<int>(c.link.sent.size());
    TuningScreen* screen = c.enter(1);
    QVERIFY(screen);
    // Item 1 opens the screen named TunningForm1. The console is disabled while the screen is up.
    QCOMPARE(screen->objectName(), QString("TunningForm1"));
    QVERIFY(!c.form.isEnabled());
    // The dump, the item select, and the six-point screen selecting the Test point as it opens; a
    // busy machine may pace them further apart than any quiet spell.
    QTRY_COMPARE_WITH_TIMEOUT(c.link.since(from), QString("05; 06; 12 0D; 12 0D; 07; 06"), 5000);
    // Cancel waits for no exchange still outstanding, so the restore sequence that follows stands
    // alone.
    QVERIFY(QTest::qWaitFor([&] { return !screen->logic().outstanding(); }, 5000));
    // The dump (all 0x22) is what the screen starts from; Cancel puts every point back.
    const int restoreFrom = static_cast<int>(c.link.sent.size());
    QSignalSpy closed(screen, &TuningScreen::closed);
    screen->CmdCancel->click();
    QVERIFY(screen->inert());
    QTRY_COMPARE(closed.count(), 1);
    // For each of six points, a select and then a set back to 0x22, then the closing command: 13
    // commands in all.
    QCOMPARE(c.link.since(restoreFrom), QString("12 0D; 12 20 22; 30 0D; 30 20 22; 33 0D; 33 20 22; 31 0D; "
                                                "31 20 22; 34 0D; 34 20 22; 32 0D; 32 20 22; 32 0E"));
    // Enabled again only after the screen has closed.
    QTRY_VERIFY(c.form.isEnabled());
    QVERIFY(!c.form.screen());
}

// The close box while transmitting releases PTT before restoring the six points.
void TestTuningWindows::screenCloseBoxReleasesTransmitterFirst() {
    Console c;
    auto* screen = qobject_cast<PointValueForm*>(c.enter(2));
    QVERIFY(screen);
    waitQuiet(c.link);
    screen->CmdPTT->click();
    QTRY_COMPARE(screen->PicPtt->look(), Indicator::Red);
    waitQuiet(c.link);
    c.link.replyDelayMs = 20;
    const int from = static_cast<int>(c.link.sent.size());
    QSignalSpy closed(screen, &TuningScreen::closed);
    screen->close();
    QVERIFY(screen->isVisible());
    // While the screen closes its controls are disabled, so the PTT click below sends nothing.
    QVERIFY(!screen->CmdPTT->isEnabled());
    QVERIFY(!screen->pages[0].SldValue->isEnabled());
    screen->CmdPTT->click();
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(c.link.since(from), QString("08 0E; 14 0D; 14 20 22; 60 0D; 60 20 22; 63 0D; 63 20 22; 61 0D; "
                                         "61 20 22; 64 0D; 64 20 22; 62 0D; 62 20 22; 62 0E"));
    QTRY_VERIFY(c.form.isEnabled());
}

void TestTuningWindows::fourPointScreenOpensSilentlyWithoutPtt() {
    AppState state = testState();
    FakeTuningLink link;
    // The fake's readLength is set to 4 before the screen opens.
    link.radio.readLength = 4;
    std::unique_ptr<PointValueForm> screen(PointValueForm::Open(state.document, state.session.languageChinese,
                                                                state.testMode, 10, false, 1, link));
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QString("TunningForm3"));
    screen->show();
    QTest::qWait(60);
    // Opened directly, item 10 sends nothing on show and leaves PTT disabled.
    QCOMPARE(link.since(0), QString());
    QVERIFY(!screen->CmdPTT->isEnabled());
    QCOMPARE(screen->pages.size(), 4);
    QCOMPARE(screen->pages[0].TxtTuneValue->text(), QString("107")); // TestPointValues slot 8
    screen->pages[0].SldValue->setValue(0x30);
    // One slider move sends one set command, with the value in hex; the text shows it in decimal,
    // 0x30 = 48.
    QTRY_COMPARE(link.since(0), QString("0C 20 30"));
    QCOMPARE(screen->pages[0].TxtTuneValue->text(), QString("48"));
    QCOMPARE(screen->pages[0].PrgValue->value(), 0x30);
    screen->SSTabTune->setCurrentIndex(2);
    waitQuiet(link);
    // Switching to tab 2 sends a select and two more commands; the page then shows 38 from the
    // image.
    QCOMPARE(link.since(1), QString("73 0D; 07; 06"));
    QCOMPARE(screen->pages[2].TxtTuneValue->text(), QString::number(0x1A6 & 0x7F));
}

void TestTuningWindows::singleValueArrowSendsAndTypingDoesNot() {
    AppState state = testState();
    FakeTuningLink link;
    std::unique_ptr<PointValueForm> screen(PointValueForm::Open(state.document, state.session.languageChinese,
                                                                state.testMode, 7, false, 1, link));
    QVERIFY(screen);
    QCOMPARE(screen->objectName(), QString("TunningForm4"));
    QCOMPARE(screen->windowTitle(), QString("DTMF Fine Deviation(Wide)"));
    screen->show();
    QLineEdit* box = screen->pages[0].TxtTuneValue;
    const int start = 0x19C & 0x7F;
    QCOMPARE(box->text(), QString::number(start));
    // Typing a digit and then Backspace leave the text unchanged: the box takes no typed input.
    QTest::keyClicks(box, "9");
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString::number(start));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QString::number(start + 1));
    // Up steps 28 to 29, and the set command carries it as two upper-case hex digits: "1D 20 1D".
    QTRY_COMPARE(link.since(0), QString("1D 20 %1").arg(start + 1, 2, 16, QChar('0')).toUpper());
    waitQuiet(link);
    // Two down steps from 29 end at 27, so the one command sent carries 0x1B.
    screen->pages[0].updDown->click();
    screen->pages[0].updDown->click();
    waitQuiet(link);
    QCOMPARE(box->text(), QString::number(start - 1));
    // Two steps before the first went out: only the latest value is sent.
    QCOMPARE(link.since(1), QString("1D 20 %1").arg(start - 1, 2, 16, QChar('0')).toUpper());
}

void TestTuningWindows::wheelStepsOnlyTheFocusedValueBox() {
    AppState state = testState();
    FakeTuningLink link;
    // FocusedWheel is installed for the whole test, so wheel turns go through it.
    platform::FocusedWheel wheel;
    std::unique_ptr<PointValueForm> screen(PointValueForm::Open(state.document, state.session.languageChinese,
                                                                state.testMode, 7, false, 1, link));
    QVERIFY(screen);
    screen->show();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    QLineEdit* box = screen->pages[0].TxtTuneValue;
    const int start = 0x19C & 0x7F;
    QPushButton* ok = screen->CmdOK;
    ok->setFocus();
    // Over the box and over its up-down without the focus: nothing moves and nothing is sent.
    QVERIFY(test::turnWheel(box, 2));
    QVERIFY(test::turnWheel(screen->pages[0].updUp, 1));
    waitQuiet(link);
    QCOMPARE(box->text(), QString::number(start));
    QCOMPARE(link.since(0), QString());
    // The wheel never moved the focus away from OK.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));
    // With the focus in the box a notch is an Up key: the value steps and goes out.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    // One notch steps 28 to 29 and sends 0x1D.
    QVERIFY(test::turnWheel(box, 1));
    QCOMPARE(box->text(), QString::number(start + 1));
    QTRY_COMPARE(link.since(0), QString("1D 20 %1").arg(start + 1, 2, 16, QChar('0')).toUpper());
}

void TestTuningWindows::levelCaptureStartStopOk() {
    AppState state = testState();
    FakeTuningLink link;
    std::unique_ptr<LevelCaptureForm> screen(
        LevelCaptureForm::Open(state.document, state.session.languageChinese, state.testMode, 12, 1, link));
    QVERIFY(screen);
    screen->show();
    // The level box pads the value with a leading space: " 44" from 0x1AC & 0x7F.
    QCOMPARE(screen->txtTuneValue->text(), QString(" %1").arg(0x1AC & 0x7F));
    QVERIFY(!screen->PicStart->isVisible());
    screen->CmdStart->click();
    QVERIFY(screen->PicStart->isVisible());
    QCOMPARE(screen->PicStart->look(), Indicator::Yellow);
    QTRY_VERIFY(link.sent.size() >= 2);
    // The first two commands Start sends, taken as the first nine characters of the log.
    QCOMPARE(link.since(0).left(9), QString("1C 0A; 06"));
    QTRY_COMPARE(screen->txtTuneValue->text(), QString(" 66"));
    screen->CmdStart->click();
    QVERIFY(!screen->PicStart->isVisible());
    const int stopped = static_cast<int>(link.sent.size());
    // A 700 ms quiet spell lets any outstanding measurement finish before the check.
    waitQuiet(link, 700);
    // A measurement still outstanding is finished, but no new one starts.
    QVERIFY2(!link.since(stopped).contains("1C 0A"), qPrintable(link.since(stopped)));
    const int from = static_cast<int>(link.sent.size());
    QSignalSpy closed(screen.get(), &TuningScreen::closed);
    screen->CmdOK->click();
    QTRY_COMPARE(closed.count(), 1);
    // OK writes the captured value (66, which is 0x42) and then sends the closing command.
    QCOMPARE(link.since(from), QString("1C 20 42; 1C 0E"));
    screen.release(); // deletes itself once closed
}

void TestTuningWindows::screenWrongReplyRetriesThenCancelEndsRestore() {
    AppState state = testState();
    FakeTuningLink link;
    ScriptedDialogs dialogs;
    int sets = 0;
    // Refuses the first set of point 0x12 to 0x30, and every select of point 0x33.
    link.radio.override = [&](const testmode::Bytes& m) -> std::optional<std::vector<std::uint8_t>> {
        if (m == testmode::PointSetCommand(0x12, 0x30) && ++sets == 1)
            return std::vector<std::uint8_t>{0x15};
        if (m == testmode::PointSelectCommand(0x33))
            return std::vector<std::uint8_t>{0x15};
        return std::nullopt;
    };
    auto* screen = PointValueForm::Open(state.document, state.session.languageChinese, state.testMode, 1,
                                        false, 1, link);
    QSignalSpy closed(screen, &TuningScreen::closed);
    screen->show();
    waitQuiet(link);
    dialogs.expectMessage(LinkErrorText, MsgButton::Retry);
    int from = static_cast<int>(link.sent.size());
    screen->pages[0].SldValue->setValue(0x30);
    waitQuiet(link);
    KARVO_VERIFY_DIALOGS(dialogs);
    // The Retry answered by the box resends the same set, which the fake now accepts.
    QCOMPARE(link.since(from), QString("12 20 30; 12 20 30"));

    // Cancel in the box halfway through the restore: the screen goes, the rest unrestored.
    dialogs.expectMessage(LinkErrorText, MsgButton::Cancel);
    from = static_cast<int>(link.sent.size());
    screen->CmdCancel->click();
    QTRY_COMPARE(closed.count(), 1);
    KARVO_VERIFY_DIALOGS(dialogs);
    // The restore stops at the refused select of 0x33, and the link is closed.
    QCOMPARE(link.since(from), QString("12 0D; 12 20 64; 30 0D; 30 20 05; 33 0D"));
    QVERIFY(!link.open);
}

void TestTuningWindows::screenCaptions_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("narrow");
    QTest::addColumn<bool>("chinese");
    // item picks the tuning entry and narrow its band width; the texts are read from the screen
    // that opens.
    QTest::addColumn<QStringList>("texts"); // title, OK, Cancel, first page, RX label
    QTest::newRow("six-point, English")
        << 1 << false << false << QStringList{"RF High Power", "&OK", "&Cancel", "Test", "RX"};
    QTest::newRow("six-point, Chinese")
        << 2 << false << true << QStringList{"RF低功率", "确定(&O)", "取消(&C)", "测试", "接收"};
    QTest::newRow("four-point, Chinese")
        << 10 << false << true << QStringList{"静噪打开(宽带)", "确定(&O)", "取消(&C)", "测试", "接收"};
    QTest::newRow("single, English") << 3 << true << false
                                     << QStringList{"DQT Balance(Narrow)", "&OK", "&Cancel", "Test", "RX"};
    QTest::newRow("level, Chinese") << 13 << false << true
                                    << QStringList{"VOX1", "确定(&O)", "取消(&C)", "开始", "接收"};
    QTest::newRow("level, English") << 12 << false << false
                                    << QStringList{"Battery Warning Level", "&OK", "&Cancel", "Start", "RX"};
}

void TestTuningWindows::screenCaptions() {
    QFETCH(int, item);
    QFETCH(bool, narrow);
    QFETCH(bool, chinese);
    QFETCH(QStringList, texts);
    AppState state = testState(chinese);
    FakeTuningLink link;
    std::unique_ptr<TuningScreen> screen;
    QStringList shown;
    // LevelCaptureForm::Open returns null for items it does not serve, and PointValueForm takes
    // those.
    if (auto* level = LevelCaptureForm::Open(state.document, state.session.languageChinese, state.testMode,
                                             item, 1, link)) {
        screen.reset(level);
        shown = {level->windowTitle(), level->CmdOK->text(), level->CmdCancel->text(),
                 level->CmdStart->text(), level->lblRx->text()};
        QCOMPARE(level->LabRxFreq->text(), QString("146.52000MHz"));
    } else {
        auto* values = PointValueForm::Open(state.document, state.session.languageChinese, state.testMode,
                                            item, narrow, 1, link);
        QVERIFY(values);
        screen.reset(values);
        shown = {values->windowTitle(), values->CmdOK->text(), values->CmdCancel->text(),
                 values->SSTabTune->tabText(0), values->pages[0].Label1->text()};
        QCOMPARE(values->pages[0].LabRxFreq->text(), QString("146.52000MHz"));
        if (values->pages.size() > 1)
            QCOMPARE(values->pages[1].LabRxFreq->text(), QString("136.05000MHz"));
    }
    QCOMPARE(shown, texts);
    // In twips: 3300 high for items 1 and 2, 3180 for level items from 12 on, 3285 otherwise. The
    // width is 6375 for level items and 6420 for the rest.
    const int height = item <= 2 ? 3300 : item >= 12 ? 3180 : 3285;
    QCOMPARE(screen->size(),
             QSize(platform::Twips::toPx(item >= 12 ? 6375 : 6420), platform::Twips::toPx(height)));
    screen->show();
    QString why;
    QVERIFY2(allInside(*screen, &why), qPrintable(why));
}

void TestTuningWindows::valueBoxSuppressesMouseMenu() {
    AppState state = testState();
    FakeTuningLink link;
    std::unique_ptr<PointValueForm> screen(PointValueForm::Open(state.document, state.session.languageChinese,
                                                                state.testMode, 7, false, 1, link));
    QLineEdit* box = screen->pages[0].TxtTuneValue;
    // With CustomContextMenu set, any menu event that gets through emits
    // customContextMenuRequested, which the spy counts.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(box, &QWidget::customContextMenuRequested);
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &byMouse);
    // A mouse menu event is swallowed, while the keyboard one gets through.
    QCOMPARE(menus.count(), 0);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &byKey);
    QCOMPARE(menus.count(), 1);
}

void TestTuningWindows::printoutReplaysOntoSurface() {
    AppState state = testState();
    state.document.filePath = "unit 7.dat";
    test::RecordingSurface surface;
    // A nullopt result means the print succeeded. The surface records every text and line drawn.
    QCOMPARE(PrintTuningData(surface, state.document, state.session.languageChinese, state.testMode,
                             "2026-12-14  18:00:00"),
             std::nullopt);
    QCOMPARE(surface.ends, 1);
    QCOMPARE(surface.aborts, 0);
    QCOMPARE(surface.pages(), 1);
    QStringList texts;
    for (const auto& t : surface.texts)
        texts << QString::fromStdString(t.text);
    QVERIFY(texts.contains("Zarq KARVO Radio Programming Information"));
    QVERIFY(texts.contains("All Tuning Data"));
    QVERIFY(texts.contains("unit 7.dat"));
    QVERIFY(texts.contains("VHF: 136-174 MHz(M)"));
    QVERIFY(texts.contains("- 1 -"));
    QCOMPARE(surface.lines.size(), std::size_t(2));
    // The title is bold 16 points, the table regular 10 points.
    for (const auto& t : surface.texts) {
        if (t.text == "Zarq KARVO Radio Programming Information")
            QVERIFY(t.bold && t.points == 16);
        if (t.text == "All Tuning Data")
            QVERIFY(!t.bold && t.points == 10);
    }
}

void TestTuningWindows::printoutFailureAbortsDocument() {
    AppState state = testState();
    test::RecordingSurface surface;
    // With failText set the surface fails a text call, and PrintTuningData must abort the document
    // rather than end it.
    surface.failText = 3;
    const auto failure = PrintTuningData(surface, state.document, state.session.languageChinese,
                                         state.testMode, "2026-12-14  18:00:00");
    QVERIFY(failure.has_value());
    // The failure comes back as a non-empty description.
    QVERIFY(!failure->empty());
    QCOMPARE(surface.aborts, 1);
    QCOMPARE(surface.ends, 0);
}

// On A4 in English, through a real QPrinter into a PDF: every item's name prints, whole or its
// start, and each of its seven values stands clear of the text before it by two blanks of the
// printer's own face.
void TestTuningWindows::printoutValuesClearOfNamesOnA4() {
    KARVO_REQUIRE_PDFTOTEXT();
    const AppState state = testState();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir.filePath("tuning.pdf"));
    QPrinter measurePrinter(QPrinter::HighResolution);
    measurePrinter.setOutputFormat(QPrinter::PdfFormat);
    measurePrinter.setPageSize(QPageSize(QPageSize::A4));
    measurePrinter.setOutputFileName(dir.filePath("measure.pdf"));
    platform::QPrinterSurface measure(measurePrinter, false);
    QVERIFY(measure.begin());
    measure.setFont(10, false);
    // Two blanks in the printer's own 10-point face; one point is twenty twips.
    const double gap = measure.textWidth("  ") / 20.0; // points
    // Aborted, so measure.pdf gets no page.
    measure.abort();
    {
        // The surface lives only in this block, so the PDF is read after it is gone.
        platform::QPrinterSurface surface(printer, false);
        QVERIFY(surface.begin());
        QCOMPARE(PrintTuningData(surface, state.document, false, state.testMode, "2026-12-14  18:00:00"),
                 std::nullopt);
    }
    std::map<long, QList<test::PdfWord>> lines;
    const auto pages = test::pdfWords(dir.filePath("tuning.pdf"));
    QCOMPARE(pages.size(), 1);
    const auto lineOf = test::PdfLineOf(printer);
    for (const test::PdfWord& w : pages[0])
        lines[lineOf(w)].append(w);
    const QStringList names = {
        "RF High Power",      "RF Low Power",          "DQT Balance", "Max Deviation",  "QT Fine Deviation",
        "DQT Fine Deviation", "DTMF Fine Deviation",   "Sensitivity", "Squelch(Tight)", "Squelch(Open)",
        "MSK Fine Deviation", "Battery Warning Level", "VOX1",        "VOX10",          "RSSI"};
    static const QRegularExpression cell("^(\\d{1,3}|---)$");
    for (int k = 0; k < names.size(); ++k) {
        QList<test::PdfWord> words = lines[13 + k];
        std::sort(words.begin(), words.end(),
                  [](const test::PdfWord& a, const test::PdfWord& b) { return a.xMin < b.xMin; });
        // A name too wide for its room before Test is cut, in the face in force.
        QVERIFY2(words.size() >= 8, qPrintable(names[k]));
        // The last seven words are the values, and the rest are the name. For example, "RF High
        // Power" with seven values gives 10 words and 3 name words.
        const int nameWords = static_cast<int>(words.size()) - 7;
        QStringList name;
        for (int i = 0; i < nameWords; ++i)
            name << words[i].text;
        QVERIFY2(names[k].startsWith(name.join(' ')), qPrintable(name.join(' ')));
        for (int i = nameWords; i < words.size(); ++i) {
            const QString where = QString("%1: %2 at %3 after %4 ending at %5")
                                      .arg(names[k], words[i].text)
                                      .arg(words[i].xMin)
                                      .arg(words[i - 1].text)
                                      .arg(words[i - 1].xMax);
            QVERIFY2(cell.match(words[i].text).hasMatch(), qPrintable(where));
            // A value must start at least the two-blank gap past the previous word's end, with 0.6
            // points allowed for rounding.
            QVERIFY2(words[i].xMin >= words[i - 1].xMax + gap - 0.6, qPrintable(where));
        }
    }
}

void TestTuningWindows::consolePrintsIntoPdf() {
    KARVO_REQUIRE_PDFTOTEXT();
    QTemporaryDir dir;
    const QString path = dir.filePath("tuning.pdf");
    Console c;
    c.printer.setOutputFormat(QPrinter::PdfFormat);
    c.printer.setOutputFileName(path);
    ScriptedDialogs dialogs;
    dialogs.expectMessage("All tuning data print out.", MsgButton::Ok);
    const int from = static_cast<int>(c.link.sent.size());
    c.form.CmdPrint->click();
    QTRY_VERIFY(QFile::exists(path));
    KARVO_VERIFY_DIALOGS(dialogs);
    QCOMPARE(dialogs.messages().at(0).icon, MsgIcon::Question);
    // Printing is asked as a question whose default is Cancel, and Ok goes on to print.
    QCOMPARE(dialogs.messages().at(0).defaultButton, MsgButton::Cancel);
    // Printing first releases PTT with this one command, and sends nothing else.
    QCOMPARE(c.link.since(from), QString("08 0E"));
    const QString text = pdfText(path);
    QVERIFY2(text.contains("All Tuning Data"), qPrintable(text));
    QVERIFY(text.contains("RF High Power"));
    QVERIFY(text.contains("Battery"));
    // Spaces are removed before matching, so the footer is found however the extracted text spaces
    // it.
    QVERIFY2(QString(text).remove(QChar(0x20)).contains("-1-"), qPrintable(text)); // the footer
}

// On A6 the type is made smaller: the Chinese printout's glyphs of each line end above the next
// line's, with white between them.
void TestTuningWindows::consolePrintKeepsLinesApartOnAShortSheet() {
    KARVO_REQUIRE_PDFTOTEXT();
    QTemporaryDir dir;
    const QString path = dir.filePath("tuning.pdf");
    Console c(true);
    test::SetPaper(c.printer, QPageSize::A6, QPageLayout::Portrait, path);
    ScriptedDialogs dialogs;
    dialogs.expectMessage("打印输出所有调谐数据。", MsgButton::Ok);
    c.form.CmdPrint->click();
    QTRY_VERIFY(QFile::exists(path));
    KARVO_VERIFY_DIALOGS(dialogs);
    const auto pages = test::pdfWords(path);
    QCOMPARE(pages.size(), 1);
    // Faults name glyphs of one line that reach into the next; up to five are shown on failure.
    const QStringList faults = test::PdfGlyphFaults(pages[0], test::PdfLineOf(c.printer), true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
}

void TestTuningWindows::consolePrintCancelledStillReleases() {
    QTemporaryDir dir;
    const QString path = dir.filePath("none.pdf");
    Console c;
    c.printer.setOutputFormat(QPrinter::PdfFormat);
    c.printer.setOutputFileName(path);
    ScriptedDialogs dialogs;
    // Cancel to the question prints nothing, yet the PTT release is still sent.
    dialogs.expectMessage("All tuning data print out.", MsgButton::Cancel);
    const int from = static_cast<int>(c.link.sent.size());
    c.form.CmdPrint->click();
    QTRY_VERIFY(dialogs.done());
    waitQuiet(c.link);
    QCOMPARE(c.link.since(from), QString("08 0E"));
    QVERIFY(!QFile::exists(path));
}

void TestTuningWindows::consolePrintFailureShowsDescription() {
    Console c(true);
    c.printer.setOutputFormat(QPrinter::PdfFormat);
    c.printer.setOutputFileName("/nonexistent-dir/sub/tuning.pdf");
    ScriptedDialogs dialogs;
    dialogs.expectMessage("打印输出所有调谐数据。", MsgButton::Ok);
    c.form.CmdPrint->click();
    // The first box is the question and the second is the failure.
    QTRY_COMPARE(dialogs.messages().size(), std::size_t(2));
    const platform::MsgSpec& box = dialogs.messages().at(1);
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(box.title, QString("KARVO"));
    QVERIFY(!box.text.isEmpty());
}

QTEST_MAIN(TestTuningWindows)
#include "tst_tuning_windows.moc"
