/*
 * Tests the state machine behind the tuning screens, driven the way the console drives it. Each
 * user action returns a Request: Arm with a delay to start sending, Wait while a reply is still
 * due, Ignore, or Disarm. After an Arm, send() gives the next message's bytes, and judge() weighs
 * the reply into an outcome such as Next, Done, Wrong, Finished or Ignored, along with the pause
 * before the next step. The run helper plays that loop against a TestModeRadio and records the
 * bytes sent and the pause before each message, so most rows here compare those two lists.
 */
#include "model/tuning_screen_logic.h"

#include "test_mode_driver.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::testmode;
using karvo::test::bytesOf;
using karvo::test::hexOf;
using karvo::test::run;
using karvo::test::TestModeRadio;

namespace {

// The one-byte reply fed to judge() as a plain acknowledgement; the tests take it as answering
// selects, sets and the final 06.
const std::vector<std::uint8_t> Ack06 = {0x06};

// The screens of the table rows: "six" item 1, "four N" item N, "single" item 7 wide, "level" item 15.
TuningScreenLogic screenNamed(const QString& name) {
    // Any first word other than six, four or single falls through to the level screen. For "four",
    // the item number is read from the second word.
    const QStringList w = name.split(' ');
    if (w[0] == "six")
        return TuningScreenLogic::multiPoint(1, {0x80, 0x50, 0x5A, 0x64, 0x6E, 0x78});
    if (w[0] == "four")
        return TuningScreenLogic::multiPoint(w[1].toInt(), {0x80, 0x41, 0x42, 0x43});
    if (w[0] == "single")
        return TuningScreenLogic::singleValue(7, 0x1D, 0x33);
    // In the rows below, 0x22 is the point, and 0x19 is the level sent on OK when nothing was
    // measured.
    return TuningScreenLogic::levelCapture(15, 0x22, 0x19);
}

// "page t", "set v", "ptt" (Start on the level screen), "ok", "cancel", "close".
Request act(TuningScreenLogic& s, const QString& action) {
    const QStringList w = action.split(' ');
    // Actions without a number get 0, which matters only for "page" and "set"; an unknown word
    // yields Ignore without touching the screen.
    const int n = w.size() > 1 ? w[1].toInt() : 0;
    if (w[0] == "page")
        return s.selectPage(n);
    if (w[0] == "set")
        return s.setValue(n);
    if (w[0] == "ptt")
        return s.togglePtt();
    if (w[0] == "ok")
        return s.ok();
    if (w[0] == "cancel")
        return s.cancel();
    if (w[0] == "close")
        return s.closeBox();
    return {Request::Ignore};
}

TestModeRadio radioFor(const TuningScreenLogic& s) {
    TestModeRadio r;
    // The six-point screen reads six bytes back and the others four;
    // theFourPointScreenChecksTheReadLengthOnly shows that a reply of the wrong length is judged
    // Wrong.
    r.readLength = s.screen() == tuning::Screen::SixPoint ? 6 : 4;
    return r;
}

// The restore of the six-point screen: for each page in order (points 12, 30, 33, 31, 34, 32), a
// select (0D) and a set of its saved value (20 vv), then a leave (0E) on the last point.
const char* SixRestore =
    "12 0D; 12 20 80; 30 0D; 30 20 50; 33 0D; 33 20 5A; 31 0D; 31 20 64; 34 0D; 34 20 6E; "
    "32 0D; 32 20 78; 32 0E";
// One pause for each restore message but the first (13 messages here, 9 for four points). The
// first pause comes from the action's own Request, so rows prepend {5} for Cancel and {1} for the
// close box.
const QList<int> SixRestorePacing = {3, 5, 6, 6, 6, 7, 7, 8, 8, 8, 8, 8};
const QList<int> FourRestorePacing = {3, 5, 6, 6, 6, 7, 7, 8};

} // namespace

class TestTuningScreenLogic : public QObject {
    Q_OBJECT
private slots:
    // Each row: the screen, actions run to their end first, then the action whose bytes the radio
    // receives, with the pause before each message.
    void actions_data() {
        // The bytes column joins messages with "; "; delays holds the pause before each message,
        // in milliseconds.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QList<int>>("delays");

        // Opening a page is a select (0D), a read (07) and a closing 06, paced 3, 3 and 5 ms.
        QTest::newRow("six: opening selects the Test point") << "six" << QStringList{} << "page 0"
                                                             << "12 0D; 07; 06" << QList<int>{3, 3, 5};
        QTest::newRow("six: page Low'") << "six" << QStringList{} << "page 2"
                                        << "33 0D; 07; 06" << QList<int>{3, 3, 5};
        // While transmitting, a page change first releases the key (08 0E) and then waits 7 ms
        // before the select.
        QTest::newRow("six: page change while transmitting")
            << "six" << QStringList{"ptt"} << "page 3"
            << "08 0E; 31 0D; 07; 06" << QList<int>{3, 7, 3, 5};
        // A set goes out at once as point, 20, value: 100 is 0x64 on Low', whose point is 33.
        QTest::newRow("six: a settled value") << "six" << QStringList{"page 2"} << "set 100"
                                              << "33 20 64" << QList<int>{1};
        QTest::newRow("six: 255") << "six" << QStringList{"page 5"} << "set 255"
                                  << "32 20 FF" << QList<int>{1};
        // The key press (08 0D) and its release (08 0E) are both paced 50 ms.
        QTest::newRow("six: PTT") << "six" << QStringList{} << "ptt"
                                  << "08 0D" << QList<int>{50};
        QTest::newRow("six: PTT again") << "six" << QStringList{"ptt"} << "ptt"
                                        << "08 0E" << QList<int>{50};
        QTest::newRow("six: OK on High'") << "six" << QStringList{"page 4"} << "ok"
                                          << "34 0E" << QList<int>{5};
        QTest::newRow("six: OK while transmitting") << "six" << QStringList{"ptt"} << "ok"
                                                    << "08 0E; 12 0E" << QList<int>{5, 5};
        QTest::newRow("six: Cancel") << "six" << QStringList{"page 3"} << "cancel" << SixRestore
                                     << (QList<int>{5} + SixRestorePacing);
        // A set changes the shown value but not the saved one: the restore still sends 5A (90) for
        // Low'.
        QTest::newRow("six: Cancel after changing Low' from 90 to 100")
            << "six" << QStringList{"page 2", "set 100"} << "cancel" << SixRestore
            << (QList<int>{5} + SixRestorePacing);
        QTest::newRow("six: Cancel while transmitting")
            << "six" << QStringList{"ptt"} << "cancel" << QString("08 0E; ") + SixRestore
            << (QList<int>{5, 7} + SixRestorePacing);
        // The close box starts after 1 ms instead of Cancel's 5 ms; the bytes are the same.
        QTest::newRow("six: close box while transmitting")
            << "six" << QStringList{"ptt"} << "close" << QString("08 0E; ") + SixRestore
            << (QList<int>{1, 7} + SixRestorePacing);
        QTest::newRow("six: close box")
            << "six" << QStringList{} << "close" << SixRestore << (QList<int>{1} + SixRestorePacing);

        // On a four-point screen the Test page's point differs from item to item (18 for item 3,
        // 0C for item 10), so the rows below name the item.
        QTest::newRow("four 3: a value on the Test page at once") << "four 3" << QStringList{} << "set 140"
                                                                  << "18 20 8C" << QList<int>{1};
        QTest::newRow("four 3: page Low") << "four 3" << QStringList{} << "page 1"
                                          << "65 0D; 07; 06" << QList<int>{3, 3, 5};
        QTest::newRow("four 3: Cancel on Low after 128 became 140")
            << "four 3" << QStringList{"set 140", "page 1"} << "cancel"
            << "18 0D; 18 20 80; 65 0D; 65 20 41; 66 0D; 66 20 42; 67 0D; 67 20 43; 67 0E"
            << (QList<int>{5} + FourRestorePacing);
        // Items 10 and 9 differ in their last message only: the restore ends with 0F for item 10
        // and with 0E for item 9.
        QTest::newRow("four 10: Cancel ends with 0F")
            << "four 10" << QStringList{} << "cancel"
            << "0C 0D; 0C 20 80; 72 0D; 72 20 41; 73 0D; 73 20 42; 74 0D; 74 20 43; 74 0F"
            << (QList<int>{5} + FourRestorePacing);
        QTest::newRow("four 10: OK on Center leaves with 0E") << "four 10" << QStringList{"page 2"} << "ok"
                                                              << "73 0E" << QList<int>{5};
        QTest::newRow("four 9: Cancel ends with 0E")
            << "four 9" << QStringList{} << "cancel"
            << "0D 0D; 0D 20 80; 75 0D; 75 20 41; 76 0D; 76 20 42; 77 0D; 77 20 43; 77 0E"
            << (QList<int>{5} + FourRestorePacing);
        QTest::newRow("four 8: High") << "four 8" << QStringList{} << "page 3"
                                      << "37 0D; 07; 06" << QList<int>{3, 3, 5};

        QTest::newRow("single: a value") << "single" << QStringList{} << "set 52"
                                         << "1D 20 34" << QList<int>{1};
        QTest::newRow("single: PTT") << "single" << QStringList{} << "ptt"
                                     << "08 0D" << QList<int>{50};
        QTest::newRow("single: OK") << "single" << QStringList{"set 52"} << "ok"
                                    << "1D 0E" << QList<int>{5};
        // The single-value Cancel sends only a select and the saved value 0x33, with no leave
        // message, whatever values were set before it.
        QTest::newRow("single: Cancel without leave")
            << "single" << QStringList{"set 52", "set 60"} << "cancel"
            << "1D 0D; 1D 20 33" << QList<int>{5, 3};
        QTest::newRow("single: OK while transmitting") << "single" << QStringList{"ptt"} << "ok"
                                                       << "08 0E; 1D 0E" << QList<int>{5, 5};
        QTest::newRow("single: Cancel while transmitting") << "single" << QStringList{"ptt"} << "cancel"
                                                           << "08 0E; 1D 0D; 1D 20 33" << QList<int>{5, 7, 3};
        QTest::newRow("single: close box while transmitting")
            << "single" << QStringList{"ptt"} << "close"
            << "08 0E; 1D 0D; 1D 20 33" << QList<int>{1, 7, 3};

        // Every way out of the level screen sets the start level 0x19 and then leaves, with 100 ms
        // before the leave.
        QTest::newRow("level: OK without measuring sends the start level")
            << "level" << QStringList{} << "ok"
            << "22 20 19; 22 0E" << QList<int>{5, 100};
        QTest::newRow("level: Cancel") << "level" << QStringList{} << "cancel"
                                       << "22 20 19; 22 0E" << QList<int>{5, 100};
        QTest::newRow("level: close box") << "level" << QStringList{} << "close"
                                          << "22 20 19; 22 0E" << QList<int>{1, 100};
    }
    // The before actions each run to their end against the same radio. After the last action no
    // reply may be outstanding, or a later action would get Wait.
    void actions() {
        QFETCH(QString, screen);
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(QString, bytes);
        QFETCH(QList<int>, delays);
        TuningScreenLogic s = screenNamed(screen);
        const TestModeRadio radio = radioFor(s);
        for (const QString& b : before)
            run(s, act(s, b), radio);
        const auto t = run(s, act(s, action), radio);
        QCOMPARE(t.text(), bytes);
        QCOMPARE(t.delays, delays);
        QVERIFY(!s.outstanding());
    }

    // Toggling PTT starts the loop of 22 0A then 06, with 560 ms between rounds; the 4 limits how
    // far run plays it. The level read (0x57) becomes measuredLevel, a second toggle disarms, and
    // OK then sends that level instead of 0x19.
    void theMeasuringLoop() {
        TuningScreenLogic s = screenNamed("level");
        TestModeRadio radio;
        radio.level = 0x57;
        const auto t = run(s, s.togglePtt(), radio, 4);
        QCOMPARE(t.text(), "22 0A; 06; 22 0A; 06");
        QCOMPARE(t.delays, (QList<int>{5, 100, 560, 100, 560}));
        QCOMPARE(int(s.measuredLevel()), 0x57);
        QCOMPARE(s.togglePtt().kind, Request::Disarm);
        QVERIFY(!s.measuring());
        const auto ok = run(s, s.ok(), radio);
        QCOMPARE(ok.text(), "22 20 57; 22 0E");
        QCOMPARE(ok.lastOutcome, int(ScreenOutcome::Finished));
    }

    // A stop while a measurement is on its way still takes its reply: 0x31 becomes the measured
    // level and the loop ends with Done.
    void stopEndsTheLoopWithAMeasurementOutstanding() {
        TuningScreenLogic s = screenNamed("level");
        s.togglePtt();
        QCOMPARE(hexOf(s.send().bytes), "22 0A");
        QCOMPARE(s.togglePtt().kind, Request::Disarm);
        const auto out = s.judge(bytesOf("31"));
        QCOMPARE(out.kind, ScreenOutcome::Done);
        QCOMPARE(int(s.measuredLevel()), 0x31);
        QVERIFY(!s.outstanding());
    }

    // OK during a measurement waits for the reply, then sends the level just measured (0x44) after
    // 5 ms.
    void okDuringAMeasurementSendsThatLevel() {
        TuningScreenLogic s = screenNamed("level");
        s.togglePtt();
        s.send();
        QCOMPARE(s.ok().kind, Request::Wait);
        const auto out = s.judge(bytesOf("44"));
        QCOMPARE(out.kind, ScreenOutcome::Next);
        QCOMPARE(out.delayMs, 5);
        const auto t = run(s, {Request::Arm, out.delayMs}, TestModeRadio{});
        QCOMPARE(t.text(), "22 20 44; 22 0E");
    }

    // Only 06 acknowledges a set; an echo of the value (19) is Wrong, and retry() sends the same
    // set again.
    void theLevelsSetMustBeAcknowledged() {
        TuningScreenLogic s = screenNamed("level");
        s.ok();
        QCOMPARE(hexOf(s.send().bytes), "22 20 19");
        QCOMPARE(s.judge(bytesOf("19")).kind, ScreenOutcome::Wrong);
        s.retry();
        QCOMPARE(hexOf(s.send().bytes), "22 20 19");
    }

    void replyTimeouts() {
        QCOMPARE(screenNamed("six").replyTimeoutMs(), 100);
        QCOMPARE(screenNamed("four 3").replyTimeoutMs(), 100);
        QCOMPARE(screenNamed("single").replyTimeoutMs(), 100);
        // The level screen waits twice as long for a reply as the others.
        QCOMPARE(screenNamed("level").replyTimeoutMs(), 200);
    }

    // The six-point read returns a byte per page: page 3 takes the fourth byte (04) as its shown
    // value, while its saved value stays 0x64. The closing 06 then ends with the port closed and
    // page 3 redrawn.
    void theSixPointScreenShowsTheValueItReads() {
        TuningScreenLogic s = screenNamed("six");
        s.selectPage(3);
        s.send();
        s.judge(Ack06);
        QCOMPARE(hexOf(s.send().bytes), "07");
        QCOMPARE(s.awaitedLength(), 6);
        const auto read = s.judge(bytesOf("0102030405FE"));
        QCOMPARE(read.readValue.value_or(-1), 4);
        QCOMPARE(int(s.value(3)), 4);
        QCOMPARE(int(s.savedValue(3)), 0x64);
        QCOMPARE(hexOf(s.send().bytes), "06");
        const auto end = s.judge(Ack06);
        QCOMPARE(end.kind, ScreenOutcome::Done);
        QVERIFY(end.closePort);
        QCOMPARE(end.redrawPage.value_or(-1), 3);
    }

    // A four-point read is checked for length only: FFFFFFFF passes as Next, carries no readValue,
    // and leaves the page's value at 0x42; six bytes on page 1 are Wrong.
    void theFourPointScreenChecksTheReadLengthOnly() {
        TuningScreenLogic s = screenNamed("four 5");
        s.selectPage(2);
        s.send();
        s.judge(Ack06);
        s.send();
        QCOMPARE(s.awaitedLength(), 4);
        const auto read = s.judge(bytesOf("FFFFFFFF"));
        QCOMPARE(read.kind, ScreenOutcome::Next);
        QVERIFY(!read.readValue);
        QCOMPARE(int(s.value(2)), 0x42);
        s.send();
        QCOMPARE(s.judge(Ack06).kind, ScreenOutcome::Done);
        s.selectPage(1);
        s.send();
        s.judge(Ack06);
        s.send();
        QCOMPARE(s.judge(bytesOf("010203040506")).kind, ScreenOutcome::Wrong);
    }

    void indicatorAfterSets_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("look");
        QTest::newRow("six-point") << "six" << int(Look::Receive);
        QTest::newRow("four-point") << "four 4" << int(Look::Unchanged);
        QTest::newRow("single-value") << "single" << int(Look::Unchanged);
    }
    // After a set, only the six-point screen switches its indicator to Receive; after a key press
    // each screen shows Transmit and reports PTT on.
    void indicatorAfterSets() {
        QFETCH(QString, screen);
        QFETCH(int, look);
        TuningScreenLogic s = screenNamed(screen);
        s.setValue(9);
        s.send();
        QCOMPARE(int(s.judge(Ack06).look), look);
        s.togglePtt();
        s.send();
        QCOMPARE(s.judge(Ack06).look, Look::Transmit);
        QVERIFY(s.pttOn());
    }

    void wrongRepliesAskAndRetryRestartsTheAction_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        // answered counts the messages judged right before the reply 15 that is judged Wrong.
        QTest::addColumn<int>("answered"); // messages answered right before the wrong one
        QTest::addColumn<QString>("retried");
        QTest::newRow("a set answered 15") << "six" << QStringList{} << "set 7" << 0 << "30 20 07";
        QTest::newRow("the release before a page change")
            << "six" << QStringList{"ptt"} << "page 1" << 0 << "08 0E; 30 0D; 07; 06";
        QTest::newRow("the release before OK")
            << "single" << QStringList{"ptt"} << "ok" << 0 << "08 0E; 1D 0E";
        QTest::newRow("in the middle of the restore")
            << "four 10" << QStringList{} << "cancel" << 4
            << "0C 0D; 0C 20 80; 72 0D; 72 20 41; 73 0D; 73 20 42; 74 0D; 74 20 43; 74 0F";
    }
    // Retry waits 50 ms and restarts the whole action, not just the failed message: the
    // four-answered restore is sent again from its first select.
    void wrongRepliesAskAndRetryRestartsTheAction() {
        QFETCH(QString, screen);
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(int, answered);
        QFETCH(QString, retried);
        TuningScreenLogic s = screenNamed(screen);
        const TestModeRadio radio = radioFor(s);
        // Page 0 is opened first so the screen starts idle; on the six-point screen its select,
        // read and 06 are played out here.
        s.selectPage(0);
        if (s.screen() == tuning::Screen::SixPoint)
            run(s, {Request::Arm, 3}, radio);
        // The set row works on page 1.
        if (action.startsWith("set"))
            run(s, s.selectPage(1), radio);
        for (const QString& b : before)
            run(s, act(s, b), radio);
        act(s, action);
        for (int i = 0; i < answered; ++i) {
            const auto m = s.send();
            QCOMPARE(s.judge(*radio(m.bytes)).kind, ScreenOutcome::Next);
        }
        s.send();
        const auto wrong = s.judge(bytesOf("15"));
        QCOMPARE(wrong.kind, ScreenOutcome::Wrong);
        QCOMPARE(wrong.look, Look::Unchanged);
        const Request again = s.retry();
        QCOMPARE(again.delayMs, 50);
        QCOMPARE(run(s, again, radio).text(), retried);
    }

    // Selecting a page and setting a value both wait while the set of 20 (0x14) is unanswered. The
    // acknowledgement then gives Next after 1 ms, and running it sends 30 (0x1E) to page 1's point
    // 30. A later timeout or reply finds nothing outstanding and is Ignored.
    void aRequestWaitsForTheOutstandingReply() {
        TuningScreenLogic s = screenNamed("six");
        s.setValue(20);
        QCOMPARE(hexOf(s.send().bytes), "12 20 14");
        QCOMPARE(s.selectPage(1).kind, Request::Wait);
        QCOMPARE(s.setValue(30).kind, Request::Wait);
        const auto out = s.judge(Ack06);
        QCOMPARE(out.kind, ScreenOutcome::Next);
        QCOMPARE(out.delayMs, 1);
        QCOMPARE(run(s, {Request::Arm, 1}, radioFor(s)).text(), "30 20 1E");
        QCOMPARE(s.timedOut().kind, ScreenOutcome::Ignored);
        QCOMPARE(s.judge(Ack06).kind, ScreenOutcome::Ignored);
    }

    void leavingMakesTheScreenInert_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("leave");
        QTest::newRow("six OK") << "six"
                                << "ok";
        QTest::newRow("four Cancel") << "four 8"
                                     << "cancel";
        QTest::newRow("single close box") << "single"
                                          << "close";
        QTest::newRow("level Cancel") << "level"
                                      << "cancel";
    }
    void leavingMakesTheScreenInert() {
        QFETCH(QString, screen);
        QFETCH(QString, leave);
        TuningScreenLogic s = screenNamed(screen);
        // Each way out arms the closing sequence at once; from then on every action is ignored,
        // and playing it out ends with Finished.
        QCOMPARE(act(s, leave).kind, Request::Arm);
        QVERIFY(s.closing());
        for (const char* a : {"page 1", "set 3", "ptt", "ok", "cancel", "close"})
            QCOMPARE(act(s, a).kind, Request::Ignore);
        const auto t = run(s, {Request::Arm, 5}, radioFor(s));
        QCOMPARE(t.lastOutcome, int(ScreenOutcome::Finished));
    }

    // A close box during a point select waits for that select's acknowledgement and then restores
    // all four points without closing the port, ending with the leave of point 71.
    void aCloseBoxDuringAPointSelectWaitsAndThenRestores() {
        TuningScreenLogic s = screenNamed("four 6");
        s.selectPage(3);
        QCOMPARE(hexOf(s.send().bytes), "71 0D");
        QCOMPARE(s.closeBox().kind, Request::Wait);
        const auto out = s.judge(Ack06);
        QCOMPARE(out.kind, ScreenOutcome::Next);
        QVERIFY(!out.closePort);
        const auto t = run(s, {Request::Arm, out.delayMs}, radioFor(s));
        QCOMPARE(t.text(), "1A 0D; 1A 20 80; 6F 0D; 6F 20 41; 70 0D; 70 20 42; 71 0D; 71 20 43; 71 0E");
    }

    // A four-point screen has pages 0 to 3 and values 0 to 255. The single-value screen has no
    // pages, and the level screen takes no set. With no points there are no pages, every action is
    // ignored, and the screen neither closes nor keys up.
    void valuesOutsideTheRangeOrPagesOutsideTheScreenAreIgnored() {
        TuningScreenLogic s = screenNamed("four 3");
        QCOMPARE(s.selectPage(4).kind, Request::Ignore);
        QCOMPARE(s.setValue(256).kind, Request::Ignore);
        QCOMPARE(s.setValue(-1).kind, Request::Ignore);
        TuningScreenLogic single = screenNamed("single");
        QCOMPARE(single.selectPage(0).kind, Request::Ignore);
        TuningScreenLogic level = screenNamed("level");
        QCOMPARE(level.setValue(3).kind, Request::Ignore);
        TuningScreenLogic noPoints = TuningScreenLogic::multiPoint(7, {});
        QCOMPARE(noPoints.pageCount(), 0);
        for (const char* a : {"page 0", "set 3", "ptt", "ok"})
            QCOMPARE(act(noPoints, a).kind, Request::Ignore);
        QVERIFY(!noPoints.closing());
        QVERIFY(!noPoints.pttOn());
    }
};

// Runs without a GUI application, since these tests draw nothing.
QTEST_GUILESS_MAIN(TestTuningScreenLogic)
#include "tst_tuning_screen_logic.moc"
