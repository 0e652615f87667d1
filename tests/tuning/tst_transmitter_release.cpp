#include "console_bench.h"
#include "tuning/indicator.h"
#include "tuning/point_value_form.h"

#include <QApplication>
#include <QEvent>
#include <QtTest>

#include <memory>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::tuning;
using platform::MsgButton;

namespace {

const QString ExitQuestion = QString::fromUtf8("Do you wish to exit KARVO program？");
const QString SaveQuestion = "Do you wish to save the changes in \"KARVO.dat\" ?";

PointValueForm* openScreen(ConsoleBench& b, TestForm& f, int item) {
    return qobject_cast<PointValueForm*>(b.openScreen(f, item));
}

// The screen keyed by its PTT button, the radio transmitting and the screen showing it.
bool keyed(ConsoleBench& b, PointValueForm& screen) {
    clickOn(screen.CmdPTT);
    return QTest::qWaitFor([&] { return b.radio.transmitting() && screen.PicPtt->look() == Indicator::Red; },
                           3000);
}

// How the user leaves a screen: "OK", "Cancel", "Esc" or "close box".
void leave(PointValueForm& screen, const QString& way) {
    if (way == "OK") {
        clickOn(screen.CmdOK);
    } else if (way == "Cancel") {
        clickOn(screen.CmdCancel);
    } else if (way == "Esc") {
        QApplication::setActiveWindow(&screen);
        if (!QTest::qWaitForWindowActive(&screen))
            qWarning("the screen did not become active");
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &screen, Qt::Key_Escape);
    } else {
        screen.close();
    }
}

// What the radio had heard, and how it stood, when the main window went: with it the program ends.
// The bytes the program wrote before are on the line even when the event loop has not yet passed
// them to the radio, so the radio takes them then, up to the length the test expects.
struct WhenMainWindowGoes : QObject {
    SimRadio& radio;
    qsizetype from;
    qsizetype expected;
    bool gone = false;
    bool transmitting = false;
    bool inTestMode = false;
    QString heard;
    WhenMainWindowGoes(SimRadio& r, QWidget& main, const QString& expectedHeard)
        : radio(r), from(r.received().size()), expected(fromHex(expectedHeard).size()) {
        main.installEventFilter(this);
    }
    static QByteArray fromHex(const QString& text) { return QByteArray::fromHex(text.toLatin1()); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && !gone) {
            gone = true;
            radio.hearUpTo(from + expected, 2000);
            transmitting = radio.transmitting();
            inTestMode = radio.inTestMode();
            heard = hex(radio.received().mid(from));
        }
        return false;
    }
};

// The user ends the program (Yes, then No to saving) and waits until its main window has gone;
// `expectedHeard` is what the radio should have heard by then.
std::unique_ptr<WhenMainWindowGoes> exitTheProgram(ConsoleBench& b, const QString& expectedHeard) {
    auto end = std::make_unique<WhenMainWindowGoes>(b.radio, b.p.window(), expectedHeard);
    b.p.script.expectMessage(ExitQuestion, MsgButton::Yes);
    b.p.script.expectMessage(SaveQuestion, MsgButton::No);
    b.p.window().close();
    if (!QTest::qWaitFor([&] { return end->gone; }, 5000))
        qWarning("the main window did not go");
    return end;
}

} // namespace

// The transmitter is never left keyed, whichever way a tuning screen, the console or the program
// goes: the whole program on the simulated radio, which keys and unkeys only as it accepts PTT
// commands. The logic's own tables are in model/tst_transmitter_release.
class TestTransmitterRelease : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    // A screen keyed, then left while the radio does not answer its release, or refuses it, and
    // the error box cancelled: the screen goes with the radio transmitting, and the console shows
    // it. Each row is one console: every fault and way out in turn, each followed by the console's
    // next command (the next Tuning Mode), which releases the transmitter first; the row ends with
    // the console's Close, the program's exit or another command. The whole table of screens,
    // faults, ways out and commands runs on the logic.
    void aScreenLeftKeyedIsReleasedByTheConsole_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("leaves"); // the release's fault, then the way out
        QTest::addColumn<QString>("ending");
        const QStringList all = {"unanswered OK",  "refused OK",           "unanswered Cancel",
                                 "refused Cancel", "unanswered close box", "refused close box"};
        QTest::newRow("six-point, then Close") << 1 << all << "Close";
        QTest::newRow("four-point, then the exit") << 3 << all << "exit";
        QTest::newRow("single-value, then Wide") << 7 << (all + QStringList{"unanswered Esc"}) << "Wide";
    }
    void aScreenLeftKeyedIsReleasedByTheConsole() {
        QFETCH(int, item);
        QFETCH(QStringList, leaves);
        QFETCH(QString, ending);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        for (const QString& row : leaves) {
            const QString fault = row.section(' ', 0, 0);
            const QString way = row.section(' ', 1);
            const qsizetype before = b.radio.received().size();
            QPointer<PointValueForm> screen = openScreen(b, *f, item);
            QVERIFY2(screen, qPrintable(row));
            // The console's command releases what the last screen left keyed before the dump.
            QVERIFY2(b.receivedSince(before).startsWith(row == leaves.first() ? "05 06" : "08 0E 05 06"),
                     qPrintable(row + ": " + b.receivedSince(before)));
            QVERIFY2(keyed(b, *screen), qPrintable(row));

            const qsizetype leaving = b.radio.received().size();
            b.radio.script(SimRadio::Msg::Ptt, b.radio.count(SimRadio::Msg::Ptt) + 1,
                           fault == "refused" ? SimRadio::Reply::with(QByteArray(1, '\x15'))
                                              : SimRadio::Reply::silence());
            b.p.script.expectMessage(LinkErrorText, MsgButton::Cancel);
            leave(*screen, way);
            QTRY_VERIFY2_WITH_TIMEOUT(screen.isNull(), qPrintable(row), 3000);
            QCOMPARE(b.receivedSince(leaving), QString("08 0E"));
            QVERIFY2(b.radio.transmitting(), qPrintable(row));
            // The console has taken the transmitter over and shows it keyed.
            QTRY_VERIFY(f->isEnabled());
            // Enabled again, the console gives the keys back to the button that opened the screen,
            // once it is active again as a window manager makes it when the screen goes.
            QApplication::setActiveWindow(f);
            QVERIFY(QTest::qWaitForWindowActive(f));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->CmdTune));
            QCOMPARE(f->PicPtt->look(), Indicator::Red);
            QVERIFY(f->PicChannelTx->isVisible());
            QVERIFY(!f->PicChannelRx->isVisible());
        }

        const qsizetype from = b.radio.received().size();
        if (ending == "Wide") {
            clickOn(f->cmdWide);
            QTRY_COMPARE(b.receivedSince(from), QString("08 0E 46"));
            QTRY_COMPARE(f->PicPtt->look(), Indicator::Green);
            QVERIFY(f->PicChannelRx->isVisible());
            QVERIFY(b.radio.inTestMode());
        } else if (ending == "Close") {
            clickOn(f->CmdClose);
            QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 3000);
            // The last byte is unanswered: the console may be gone before the radio has it.
            b.heard("08 0E 11 01 45", from);
            QCOMPARE(b.receivedSince(from), QString("08 0E 11 01 45"));
            QVERIFY(b.p.window().isEnabled());
        } else {
            const QString expected = "08 0E 11 01 45";
            const auto end = exitTheProgram(b, expected);
            QVERIFY(end->gone);
            QCOMPARE(end->heard, expected);
            QVERIFY(!end->transmitting);
            QVERIFY(!end->inTestMode);
            QVERIFY(console.isNull());
        }
        QVERIFY(!b.radio.transmitting());
        QCOMPARE(b.radio.inTestMode(), ending == "Wide");
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // The program's exit with a screen open and keyed: the screen goes first as by its close box
    // (its transmitter released and its points restored, or handed to the console when the radio
    // does not answer), then the console leaves test mode, and only then does the main window go.
    void theProgramsExitReleasesAnOpenScreensTransmitter_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("release answered") << true;
        QTest::newRow("release unanswered, the box cancelled") << false;
    }
    void theProgramsExitReleasesAnOpenScreensTransmitter() {
        QFETCH(bool, answered);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        QPointer<PointValueForm> screen = openScreen(b, *f, 3);
        QVERIFY(screen);
        QVERIFY(keyed(b, *screen));
        if (!answered) {
            b.radio.script(SimRadio::Msg::Ptt, b.radio.count(SimRadio::Msg::Ptt) + 1,
                           SimRadio::Reply::silence());
            b.p.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        }
        const QString restore = "18 0D 18 20 5C 65 0D 65 20 5D 66 0D 66 20 5E 67 0D 67 20 5F 67 0E";
        const QString expected =
            answered ? "08 0E " + restore + " 11 01 45" : QString("08 0E 08 0E 11 01 45");
        const auto end = exitTheProgram(b, expected);
        QVERIFY(end->gone);
        QCOMPARE(end->heard, expected);
        QVERIFY(!end->transmitting);
        QVERIFY(!end->inTestMode);
        QVERIFY(screen.isNull());
        QVERIFY(console.isNull());
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // When the console goes without having heard its transmitter off (Cancel in its error box, a
    // lost port), nothing is left to release it: the user is told that the radio may still be
    // transmitting.
    void theConsoleWarnsWhenItGoesWithTheTransmitterKeyed_data() {
        QTest::addColumn<QString>("keyedBy");
        QTest::addColumn<QString>("fault");
        QTest::newRow("its own PTT, the exit's release refused") << "console"
                                                                 << "refused";
        QTest::newRow("a screen's transmitter, the line lost") << "screen"
                                                               << "line lost";
    }
    void theConsoleWarnsWhenItGoesWithTheTransmitterKeyed() {
        QFETCH(QString, keyedBy);
        QFETCH(QString, fault);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        if (keyedBy == "console") {
            clickOn(f->CmdPTT);
        } else {
            QPointer<PointValueForm> screen = openScreen(b, *f, 7);
            QVERIFY(screen);
            QVERIFY(keyed(b, *screen));
            b.radio.script(SimRadio::Msg::Ptt, b.radio.count(SimRadio::Msg::Ptt) + 1,
                           SimRadio::Reply::silence());
            b.p.script.expectMessage(LinkErrorText, MsgButton::Cancel);
            clickOn(screen->CmdOK);
            QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 3000);
            QTRY_VERIFY(f->isEnabled());
        }
        QTRY_VERIFY(b.radio.transmitting());
        QTRY_COMPARE(f->PicPtt->look(), Indicator::Red);
        const qsizetype from = b.radio.received().size();
        if (fault == "line lost") {
            b.seam.expectPortFailure();
            b.radio.vanish();
        } else {
            b.radio.script(SimRadio::Msg::Ptt, b.radio.count(SimRadio::Msg::Ptt) + 1,
                           SimRadio::Reply::with(QByteArray(1, '\x15')));
            b.p.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        }
        b.p.script.expectMessage(TransmittingWarning, MsgButton::Ok);
        clickOn(fault == "line lost" ? f->cmdWide : f->CmdClose);
        QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 5000);
        QVERIFY(b.radio.transmitting());
        QCOMPARE(b.receivedSince(from), QString(fault == "line lost" ? "" : "08 0E"));
        QVERIFY(b.p.window().isEnabled());
        const auto& shown = b.p.script.messages();
        QVERIFY(!shown.empty());
        QCOMPARE(shown.back().title, QString("Warning"));
        QCOMPARE(shown.back().icon, platform::MsgIcon::Exclamation);
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }
};

QTEST_MAIN(TestTransmitterRelease)
#include "tst_transmitter_release.moc"
