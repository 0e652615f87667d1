#include "console_bench.h"
#include "tuning/indicator.h"
#include "tuning/tuning_screen.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::tuning;
using platform::MsgButton;

namespace {

const QString PrintQuestion = "All tuning data print out.";
// Longer than the release's reply time-out: a box that were due meanwhile would come over the one
// held.
constexpr int HoldMs = 400;

MsgButton button(const QString& name) {
    return name == "Retry" ? MsgButton::Retry : name == "OK" ? MsgButton::Ok : MsgButton::Cancel;
}

// Every box with this text stands a while before it is answered, as a user takes a moment to read
// it; `inTheBox` runs first.
void holdOpen(ConsoleBench& b, const QString& text, std::function<void()> inTheBox = {}) {
    b.seam.whileOpen(text, [inTheBox] {
        if (inTheBox)
            inTheBox();
        QTest::qWait(HoldMs);
    });
}

} // namespace

// A box is a nested event loop: while it stands, replies, time-outs and a lost line still arrive.
// The console and its screens on the simulated radio, each box held open long enough for any
// other to come: no window goes under its own box, the boxes come one after another, and the radio
// ends released or the user is told.
class TestBoxesAndFailures : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    // Print with the transmitter keyed and its release failing. The print question comes only once
    // the release has been answered or its failure dealt with: after Retry has been answered, or
    // after Cancel (or the lost line) and the warning, before the console goes. The console's
    // exchange stands still meanwhile, and no box comes over another.
    void thePrintQuestionWaitsForTheRelease_data() {
        QTest::addColumn<QString>("fault");     // what becomes of the release
        QTest::addColumn<QString>("lost");      // where the line goes: "", "before", "error box", "question"
        QTest::addColumn<QStringList>("boxes"); // "text=answer" in the order shown
        QTest::addColumn<int>("portBoxes");
        QTest::addColumn<bool>("consoleStays");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("transmitting");

        const QString error = LinkErrorText + "=";
        const QString print = PrintQuestion + "=";
        const QString warned = TransmittingWarning + "=OK";
        const auto row = [](const char* name, const char* fault, const char* lost, const QStringList& boxes,
                            int portBoxes, bool consoleStays, const char* heard, bool transmitting) {
            QTest::newRow(name) << QString(fault) << QString(lost) << boxes << portBoxes << consoleStays
                                << QString(heard) << transmitting;
        };
        row("unanswered, Retry, printed", "unanswered", "", {error + "Retry", print + "OK"}, 0, true,
            "08 0E 08 0E", false);
        row("unanswered, Cancel, not printed", "unanswered", "", {error + "Cancel", warned, print + "Cancel"},
            0, false, "08 0E", true);
        row("refused, Retry, not printed", "refused", "", {error + "Retry", print + "Cancel"}, 0, true,
            "08 0E 08 0E", false);
        row("refused, Cancel, printed", "refused", "", {error + "Cancel", warned, print + "OK"}, 0, false,
            "08 0E", true);
        row("line lost under the error box, Retry, printed", "unanswered", "error box",
            {error + "Retry", warned, print + "OK"}, 1, false, "08 0E", true);
        row("line lost under the error box, Cancel, not printed", "unanswered", "error box",
            {error + "Cancel", warned, print + "Cancel"}, 1, false, "08 0E", true);
        row("line lost under the question, printed", "answered", "question", {print + "OK"}, 1, false,
            "08 0E", false);
        row("line lost under the question, not printed", "answered", "question", {print + "Cancel"}, 1, false,
            "08 0E", false);
        row("line lost before the release, printed", "answered", "before", {warned, print + "OK"}, 1, false,
            "", true);
    }
    void thePrintQuestionWaitsForTheRelease() {
        QFETCH(QString, fault);
        QFETCH(QString, lost);
        QFETCH(QStringList, boxes);
        QFETCH(int, portBoxes);
        QFETCH(bool, consoleStays);
        QFETCH(QString, heard);
        QFETCH(bool, transmitting);
        ConsoleBench b;
        QTemporaryDir dir;
        const QString pdf = dir.filePath("tuning.pdf");
        b.p.program->printer().setOutputFormat(QPrinter::PdfFormat);
        b.p.program->printer().setOutputFileName(pdf);
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        clickOn(f->CmdPTT);
        QTRY_VERIFY(b.radio.transmitting());
        b.quiet();

        const int release = b.radio.count(SimRadio::Msg::Ptt) + 1;
        if (fault != "answered")
            b.radio.script(SimRadio::Msg::Ptt, release,
                           fault == "refused" ? SimRadio::Reply::with(QByteArray(1, '\x15'))
                                              : SimRadio::Reply::silence());
        QStringList expected;
        for (const QString& box : boxes) {
            const QString text = box.section('=', 0, 0);
            expected << text;
            b.p.script.expectMessage(text, button(box.section('=', 1)));
            holdOpen(b, text, [&b, lost, text] {
                if ((lost == "error box" && text == LinkErrorText) ||
                    (lost == "question" && text == PrintQuestion))
                    b.radio.vanish();
            });
        }
        b.seam.expectPortFailure(portBoxes);

        const qsizetype from = b.radio.received().size();
        clickOn(f->CmdPrint);
        if (lost == "before")
            b.radio.vanish(); // before the release goes out, 5 ms after the click
        if (consoleStays)
            QTRY_VERIFY_WITH_TIMEOUT(b.p.script.messages().size() == std::size_t(boxes.size()), 8000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 8000);
        b.quiet();

        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
        QStringList shown;
        for (const auto& m : b.p.script.messages())
            shown << m.text;
        QCOMPARE(shown, expected);
        QCOMPARE(b.p.script.mostStanding(), 1);
        QCOMPARE(b.receivedSince(from), heard);
        QCOMPARE(b.radio.transmitting(), transmitting);
        QVERIFY(b.radio.inTestMode());
        QCOMPARE(QFile::exists(pdf), boxes.last().endsWith("=OK"));
        if (consoleStays) {
            // The console goes on as before, and its Close leaves test mode.
            QVERIFY(console);
            QVERIFY(f->isVisible() && f->isEnabled() && !f->inert());
            QVERIFY(!b.p.window().isEnabled());
            QCOMPARE(f->PicPtt->look(), Indicator::Green);
            const qsizetype closing = b.radio.received().size();
            clickOn(f->CmdClose);
            QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 3000);
            b.heard("11 01 45", closing);
            QCOMPARE(b.receivedSince(closing), QString("11 01 45"));
            QVERIFY(!b.radio.inTestMode());
        }
        QVERIFY(b.p.window().isEnabled());
    }

    // A screen whose error box stands when the line goes: the screen reports the lost line only
    // once the box has been answered, whichever answer, and goes; the console, enabled again,
    // reports it too when it next uses the line, and goes.
    void aScreenGoesOnlyOnceItsErrorBoxIsAnswered_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("answer");
        const std::pair<int, const char*> screens[] = {
            {1, "six-point"}, {3, "four-point"}, {7, "single-value"}, {12, "level capture"}};
        for (const auto& [item, name] : screens)
            for (const char* answer : {"Retry", "Cancel"})
                QTest::addRow("%s, %s", name, answer) << item << QString(answer);
    }
    void aScreenGoesOnlyOnceItsErrorBoxIsAnswered() {
        QFETCH(int, item);
        QFETCH(QString, answer);
        ConsoleBench b;
        TestForm* f = b.enter();
        QVERIFY(f);
        QPointer<TestForm> console(f);
        QPointer<TuningScreen> screen = b.openScreen(*f, item);
        QVERIFY(screen);

        // The radio hears the screen's next message and says nothing.
        for (auto kind : {SimRadio::Msg::PointSelect, SimRadio::Msg::PointSet, SimRadio::Msg::PointLeave,
                          SimRadio::Msg::PointRead, SimRadio::Msg::LevelMeasure, SimRadio::Msg::Ptt})
            b.radio.script(kind, 0, SimRadio::Reply::silence());
        b.p.script.expectMessage(LinkErrorText, button(answer));
        holdOpen(b, LinkErrorText, [&b] { b.radio.vanish(); });
        b.seam.expectPortFailure();
        clickOn(screen->CmdCancel);
        QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 5000);
        QCOMPARE(b.p.script.mostStanding(), 1);
        QTRY_VERIFY(f->isEnabled());
        QVERIFY(!b.p.window().isEnabled());

        b.seam.expectPortFailure();
        clickOn(f->CmdClose);
        QTRY_VERIFY_WITH_TIMEOUT(console.isNull(), 5000);
        QVERIFY(b.p.window().isEnabled());
        QCOMPARE(b.p.script.mostStanding(), 1);
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }
};

QTEST_MAIN(TestBoxesAndFailures)
#include "tst_boxes_and_failures.moc"
