/*
 * Drives TestConsoleLogic, the logic behind the radio's test console, through its load, the user's
 * clicks, the radio's replies, timeouts, retries and exit, and checks the bytes it sends and the
 * delays it asks for. Two styles are mixed. run() plays a request to its end against a
 * TestModeRadio and returns a trace: text() joins each message's hex bytes with "; ", and delays
 * holds one value per message in the same order. Other tests step by hand through send(), then
 * judge() or timedOut(), then retry(). The last tests cover the free helpers that list test
 * channels and format their labels.
 */
#include "model/app_state.h"
#include "model/test_channel_list.h"
#include "model/test_console_logic.h"

#include "test_mode_driver.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::testmode;
using karvo::test::bytesOf;
using karvo::test::consoleAction;
using karvo::test::hexOf;
using karvo::test::run;
using karvo::test::TestModeRadio;

namespace {

// A console after its load has run to its end against a willing radio.
TestConsoleLogic loadedConsole() {
    TestConsoleLogic c;
    // As the load test shows for load(3, 1), the first argument goes out as the channel byte and
    // the second as the signalling byte. Running the load to its end leaves no reply outstanding,
    // so each test's first send() is its own command.
    run(c, c.load(1, 1), TestModeRadio{});
    return c;
}

// This is the one-byte reply these tests give judge() when a command is accepted. The other
// replies used are an eight-byte record after a channel command and a 62-byte dump after a tuning
// request, which are the lengths awaitedLength() reports.
const std::vector<std::uint8_t> Ack06 = {0x06};

} // namespace

// Each private slot is one QtTest case. A slot named X_data supplies rows, and X then runs once
// for each row.
class TestTestConsoleLogic : public QObject {
    Q_OBJECT
private slots:
    void loadSelectsTheFirstChannelAndTheListedSignalling() {
        TestConsoleLogic c;
        const auto t = run(c, c.load(3, 1), TestModeRadio{});
        // The channel pair is 10 03 answered by a record and then 06, and the listed signalling 11
        // 01 follows it. The three messages give three delays.
        QCOMPARE(t.text(), "10 03; 06; 11 01");
        QCOMPARE(t.delays, (QList<int>{50, 3, 5}));
        // Once the load has run to its end, the logic awaits no reply.
        QVERIFY(!c.outstanding());
    }

    // Each row: actions run to their end first, then the action whose bytes the radio receives.
    void sequences_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("action");
        // The bytes column holds one hex entry per message, joined by "; ". The delays column has
        // exactly one value per entry; every row below keeps the two counts equal.
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("choose test channel 5") << QStringList{} << "channel 5"
                                               << "10 05; 06" << QList<int>{50, 3};
        // When a signalling follows a finished channel command, the channel pair is sent again
        // before 11 03. The next row shows that this does not happen after wide.
        QTest::newRow("signalling 3 after a channel command") << QStringList{"channel 2"} << "signal 3"
                                                              << "10 02; 06; 11 03" << QList<int>{50, 3, 5};
        QTest::newRow("signalling 3 after any other command") << QStringList{"wide"} << "signal 3"
                                                              << "11 03" << QList<int>{50};
        // PTT toggles. It sends 08 0D when the transmitter is off and 08 0E when it is keyed, each
        // time with a delay of 5.
        QTest::newRow("PTT with the transmitter off") << QStringList{} << "ptt"
                                                      << "08 0D" << QList<int>{5};
        QTest::newRow("PTT with the transmitter keyed") << QStringList{"ptt"} << "ptt"
                                                        << "08 0E" << QList<int>{5};
        // A keyed transmitter is released with 08 0E before the width command goes out. The delay
        // before the width command drops from 50 to 7.
        QTest::newRow("wide with the transmitter keyed") << QStringList{"ptt"} << "wide"
                                                         << "08 0E; 46" << QList<int>{50, 7};
        QTest::newRow("narrow") << QStringList{} << "narrow"
                                << "47" << QList<int>{50};
        QTest::newRow("narrow with the transmitter keyed") << QStringList{"ptt"} << "narrow"
                                                           << "08 0E; 47" << QList<int>{50, 7};
        // Items 9 and 10 differ only in the first byte of the third message, 0D against 0C. The
        // first two messages, 05 and 06, are the same for every item.
        QTest::newRow("tuning of item 9") << QStringList{} << "tune 9"
                                          << "05; 06; 0D 0D" << QList<int>{50, 3, 4};
        QTest::newRow("tuning of item 10") << QStringList{} << "tune 10"
                                           << "05; 06; 0C 0D" << QList<int>{50, 3, 4};
        // Exit resends the current signalling, which is 01 from the load, and then 45, with delays
        // of 30 and 55. The later rows show that signal 7 is remembered and that a wide in between
        // does not change it.
        QTest::newRow("closing the console") << QStringList{} << "exit"
                                             << "11 01; 45" << QList<int>{30, 55};
        QTest::newRow("closing after signalling 7") << QStringList{"signal 7"} << "exit"
                                                    << "11 07; 45" << QList<int>{30, 55};
        QTest::newRow("signalling after the load's own signalling") << QStringList{} << "signal 2"
                                                                    << "11 02" << QList<int>{50};
        QTest::newRow("closing after wide and signalling 7") << QStringList{"signal 7", "wide"} << "exit"
                                                             << "11 07; 45" << QList<int>{30, 55};
        QTest::newRow("channel while transmitting") << QStringList{"ptt"} << "channel 5"
                                                    << "08 0E; 10 05; 06" << QList<int>{50, 7, 3};
        QTest::newRow("tuning while transmitting") << QStringList{"ptt"} << "tune 1"
                                                   << "08 0E; 05; 06; 12 0D" << QList<int>{50, 5, 3, 4};
        QTest::newRow("closing while transmitting") << QStringList{"ptt"} << "exit"
                                                    << "08 0E; 11 01; 45" << QList<int>{30, 5, 55};
        // Print sends 08 0E whether or not the transmitter is keyed.
        QTest::newRow("printing with the transmitter keyed") << QStringList{"ptt"} << "print"
                                                             << "08 0E" << QList<int>{5};
        QTest::newRow("printing with the transmitter off") << QStringList{} << "print"
                                                           << "08 0E" << QList<int>{5};
        // A "|" separates actions taken back to back without running them. Only the last action's
        // request is run, so these rows check what the logic merged while nothing had gone out
        // yet.
        QTest::newRow("channel then signalling before anything went out")
            << QStringList{} << "channel 4|signal 6"
            << "10 04; 06; 11 06" << QList<int>{50, 3, 5};
        QTest::newRow("a later click replaces one not yet sent") << QStringList{} << "wide|narrow"
                                                                 << "47" << QList<int>{50};
    }
    void sequences() {
        QFETCH(QStringList, before);
        QFETCH(QString, action);
        QFETCH(QString, bytes);
        QFETCH(QList<int>, delays);
        TestConsoleLogic c = loadedConsole();
        for (const QString& b : before)
            run(c, consoleAction(c, b), TestModeRadio{});
        // The first action overwrites this Ignore, and each later action replaces r again. Only
        // the last request is run, so earlier actions take effect only through what the logic
        // itself kept.
        Request r{Request::Ignore};
        for (const QString& a : action.split('|'))
            r = consoleAction(c, a);
        const auto t = run(c, r, TestModeRadio{});
        QCOMPARE(t.text(), bytes);
        QCOMPARE(t.delays, delays);
        // Every row must end with no reply outstanding.
        QVERIFY(!c.outstanding());
    }

    void indicatorsFollowTheAcknowledgedTransmitter() {
        TestConsoleLogic c = loadedConsole();
        c.togglePtt();
        QCOMPARE(hexOf(c.send().bytes), "08 0D");
        // The transmit look comes from the accepted reply to 08 0D, not from the send.
        QCOMPARE(c.judge(Ack06).look, Look::Transmit);
        QVERIFY(c.pttOn());
        // setWide while keyed first schedules a release. pttReleasePending stays true until that
        // release is accepted, and only then does the look return to Receive.
        c.setWide();
        QVERIFY(c.pttReleasePending());
        QCOMPARE(hexOf(c.send().bytes), "08 0E");
        const auto released = c.judge(Ack06);
        QCOMPARE(released.look, Look::Receive);
        QVERIFY(!c.pttOn());
        QVERIFY(!c.pttReleasePending());
    }

    void aWrongAnswerToTheReleaseIsAWrongReply() {
        TestConsoleLogic c = loadedConsole();
        run(c, c.togglePtt(), TestModeRadio{});
        c.chooseChannel(2);
        QCOMPARE(hexOf(c.send().bytes), "08 0E");
        // A 15 answer to the release is Wrong. The look is left unchanged, PTT stays on and the
        // release is still pending.
        const auto out = c.judge(bytesOf("15"));
        QCOMPARE(out.kind, ConsoleOutcome::Wrong);
        QCOMPARE(out.look, Look::Unchanged);
        QVERIFY(c.pttOn());
        QVERIFY(c.pttReleasePending());
        // retry() asks for a 50 ms arm. Running it then sends the release again, followed by the
        // channel command that was waiting behind it.
        const Request again = c.retry();
        QCOMPARE(again.kind, Request::Arm);
        QCOMPARE(again.delayMs, 50);
        const auto t = run(c, again, TestModeRadio{});
        QCOMPARE(t.text(), "08 0E; 10 02; 06");
    }

    void wrongReplies_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("reply");
        QTest::newRow("short dump") << "tune 4"
                                    << "05" << QString(61 * 2, '0');
        QTest::newRow("long dump") << "tune 4"
                                   << "05" << QString(63 * 2, '0');
        QTest::newRow("test record of 7") << "channel 3"
                                          << "10 03"
                                          << "00206514002065";
        QTest::newRow("signalling answered 15") << "signal 2"
                                                << "11 02"
                                                << "15";
        QTest::newRow("wide answered with two bytes") << "wide"
                                                      << "46"
                                                      << "0606";
        QTest::newRow("PTT answered 00") << "ptt"
                                         << "08 0D"
                                         << "00";
    }
    void wrongReplies() {
        QFETCH(QString, action);
        QFETCH(QString, first);
        QFETCH(QString, reply);
        TestConsoleLogic c = loadedConsole();
        // Wide is set first, so the "wide" row also shows that asking for the width already in
        // force still sends 46.
        run(c, c.setWide(), TestModeRadio{});
        consoleAction(c, action);
        QCOMPARE(hexOf(c.send().bytes), first);
        const auto out = c.judge(bytesOf(reply.toLatin1().constData()));
        QCOMPARE(out.kind, ConsoleOutcome::Wrong);
        // A wrong reply never asks for the dump to be stored, even for the dump-length rows.
        QVERIFY(!out.storeDump);
        QCOMPARE(out.look, Look::Unchanged);
        c.retry();
        // After a wrong reply, retry() sends the same first message again, so the sequence does
        // not advance.
        QCOMPARE(hexOf(c.send().bytes), first);
    }

    void theDumpIsStoredOnlyWhenWhole() {
        TestConsoleLogic c = loadedConsole();
        c.enterTuning(3);
        c.send();
        // Only a 62-byte dump gives Next together with storeDump.
        const auto out = c.judge(std::vector<std::uint8_t>(62, 0x80));
        QCOMPARE(out.kind, ConsoleOutcome::Next);
        QVERIFY(out.storeDump);
    }

    void retryAfterALedSignallingSendsTheSignalling() {
        TestConsoleLogic c = loadedConsole();
        run(c, c.chooseChannel(1), TestModeRadio{});
        c.chooseSignal(4);
        // The channel chosen just before is finished, yet the signalling still sends the channel
        // pair first, as in the sequences row.
        QCOMPARE(hexOf(c.send().bytes), "10 01");
        c.judge(std::vector<std::uint8_t>(8, 0));
        QCOMPARE(hexOf(c.send().bytes), "06");
        c.judge(Ack06);
        QCOMPARE(hexOf(c.send().bytes), "11 04");
        QCOMPARE(c.timedOut().kind, ConsoleOutcome::Wrong);
        // Retrying after a timeout on 11 04 resends only 11 04, not the channel pair that was
        // already accepted.
        const auto t = run(c, c.retry(), TestModeRadio{});
        QCOMPARE(t.text(), "11 04");
    }

    void narrowModeFollowsTheSendEvenWithoutAReply() {
        TestConsoleLogic c = loadedConsole();
        c.setNarrow();
        QCOMPARE(hexOf(c.send().bytes), "47");
        // Narrow mode is set as soon as 47 is sent. The timeout that follows is Wrong, but it does
        // not undo the mode.
        QVERIFY(c.narrowMode());
        QCOMPARE(c.timedOut().kind, ConsoleOutcome::Wrong);
        TestModeRadio radio;
        const auto t = run(c, c.enterTuning(3), radio);
        // With narrow set, item 3 sends 18 0D and opens a screen. In screenChoice the same item
        // with wide opens FourPoint.
        QCOMPARE(t.text(), "05; 06; 18 0D");
        QCOMPARE(t.lastOutcome, int(ConsoleOutcome::OpenScreen));
        c.enterTuning(3);
        c.send();
        // The second pass steps by hand so that the last judge() can be read. The first reply is
        // whatever the radio answers to DumpRequest().
        c.judge(*radio(DumpRequest()));
        c.send();
        c.judge(Ack06);
        c.send();
        QCOMPARE(c.judge(Ack06).screen, tuning::Screen::SingleValue);
    }

    void screenChoice_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("screen");
        // The screen depends on both the item and the width. Item 3 opens FourPoint when wide and
        // SingleValue when narrow.
        QTest::newRow("1 wide") << 1 << false << int(tuning::Screen::SixPoint);
        QTest::newRow("2 narrow") << 2 << true << int(tuning::Screen::SixPoint);
        QTest::newRow("3 wide") << 3 << false << int(tuning::Screen::FourPoint);
        QTest::newRow("3 narrow") << 3 << true << int(tuning::Screen::SingleValue);
        QTest::newRow("7 wide") << 7 << false << int(tuning::Screen::SingleValue);
        QTest::newRow("8 narrow") << 8 << true << int(tuning::Screen::FourPoint);
        QTest::newRow("10 narrow") << 10 << true << int(tuning::Screen::SingleValue);
        QTest::newRow("12 wide") << 12 << false << int(tuning::Screen::LevelCapture);
        QTest::newRow("15 narrow") << 15 << true << int(tuning::Screen::LevelCapture);
    }
    void screenChoice() {
        QFETCH(int, item);
        QFETCH(bool, narrow);
        QFETCH(int, screen);
        TestConsoleLogic c = loadedConsole();
        run(c, narrow ? c.setNarrow() : c.setWide(), TestModeRadio{});
        c.enterTuning(item);
        TestModeRadio radio;
        // There are three exchanges: the dump, then 06, then the item select. Only the third judge
        // opens the screen.
        for (int i = 0; i < 3; ++i) {
            const auto m = c.send();
            const auto out = c.judge(*radio(m.bytes));
            if (i == 2) {
                QCOMPARE(out.kind, ConsoleOutcome::OpenScreen);
                QCOMPARE(int(out.screen), screen);
            }
        }
    }

    // One message on the line at a time: a click meanwhile waits for the reply.
    void aCommandWaitsForTheOutstandingReply() {
        TestConsoleLogic c = loadedConsole();
        c.chooseChannel(5);
        QCOMPARE(hexOf(c.send().bytes), "10 05");
        const Request r = c.setWide();
        // While 10 05 awaits its record, a click returns Wait rather than sending.
        QCOMPARE(r.kind, Request::Wait);
        QVERIFY(c.outstanding());
        const auto out = c.judge(std::vector<std::uint8_t>(8, 0));
        QCOMPARE(out.kind, ConsoleOutcome::Next);
        // Accepting the record frees the line. The 50 ms delay it returns is the arm under which
        // the waiting wide goes out.
        QCOMPARE(out.delayMs, 50);
        const auto t = run(c, {Request::Arm, out.delayMs}, TestModeRadio{});
        QCOMPARE(t.text(), "46");
    }

    void aLaterCommandReplacesAWaitingOne() {
        TestConsoleLogic c = loadedConsole();
        c.setWide();
        QCOMPARE(hexOf(c.send().bytes), "46");
        QCOMPARE(c.chooseSignal(2).kind, Request::Wait);
        // Narrow replaces the waiting signal 2, so after the ack only 47 is sent.
        QCOMPARE(c.setNarrow().kind, Request::Wait);
        const auto out = c.judge(Ack06);
        QCOMPARE(out.kind, ConsoleOutcome::Next);
        const auto t = run(c, {Request::Arm, out.delayMs}, TestModeRadio{});
        QCOMPARE(t.text(), "47");
    }

    void aReleaseAcknowledgedBeforeAWaitingCommandStillCounts() {
        TestConsoleLogic c = loadedConsole();
        run(c, c.togglePtt(), TestModeRadio{});
        c.setWide();
        QCOMPARE(hexOf(c.send().bytes), "08 0E");
        QCOMPARE(c.chooseChannel(9).kind, Request::Wait);
        const auto out = c.judge(Ack06);
        // The release is judged even though channel 9 is waiting behind it. The look returns to
        // Receive, so the channel goes out without a second release.
        QCOMPARE(out.look, Look::Receive);
        QVERIFY(!c.pttOn());
        const auto t = run(c, {Request::Arm, out.delayMs}, TestModeRadio{});
        QCOMPARE(t.text(), "10 09; 06");
    }

    void aSignallingChosenDuringAChannelCommandIsSent() {
        TestConsoleLogic c = loadedConsole();
        c.chooseChannel(5);
        QCOMPARE(hexOf(c.send().bytes), "10 05");
        c.judge(std::vector<std::uint8_t>(8, 0));
        QCOMPARE(hexOf(c.send().bytes), "06");
        QCOMPARE(c.chooseSignal(8).kind, Request::Wait);
        const auto out = c.judge(Ack06);
        const auto t = run(c, {Request::Arm, out.delayMs}, TestModeRadio{});
        // The signalling chosen mid-command is sent after 06. Running it sends the channel pair
        // again, so the trace starts with 10 05.
        QCOMPARE(t.text(), "10 05; 06; 11 08");
    }

    void aLateReplyIsNeverJudgedAgainstANewerCommand() {
        TestConsoleLogic c = loadedConsole();
        c.setWide();
        c.send();
        QCOMPARE(c.timedOut().kind, ConsoleOutcome::Wrong);
        // After a timeout the exchange is closed. A late ack is Ignored, and so is a second
        // timeout, so neither is matched to a newer command.
        QCOMPARE(c.judge(Ack06).kind, ConsoleOutcome::Ignored);
        QCOMPARE(c.timedOut().kind, ConsoleOutcome::Ignored);
    }

    void theItemSelectOpensTheScreenWhateverWasClickedMeanwhile() {
        TestConsoleLogic c = loadedConsole();
        c.enterTuning(1);
        c.send();
        c.judge(std::vector<std::uint8_t>(62, 0));
        c.send();
        c.judge(Ack06);
        QCOMPARE(hexOf(c.send().bytes), "12 0D");
        QCOMPARE(c.setNarrow().kind, Request::Wait);
        QCOMPARE(c.enterTuning(12).kind, Request::Wait);
        // The item select still opens item 1's screen, SixPoint under wide, even though narrow and
        // tune 12 were clicked while it was out.
        const auto out = c.judge(Ack06);
        QCOMPARE(out.kind, ConsoleOutcome::OpenScreen);
        QCOMPARE(out.item, 1);
        QCOMPARE(out.screen, tuning::Screen::SixPoint);
    }

    void theExitKeepsTheConsoleInert() {
        TestConsoleLogic c = loadedConsole();
        // Exit returns an arm at once, and every later action is ignored, including a second exit.
        QCOMPARE(c.exitTestMode().kind, Request::Arm);
        QVERIFY(c.exiting());
        for (const char* a : {"channel 2", "signal 2", "ptt", "wide", "narrow", "tune 1", "print", "exit"})
            QCOMPARE(consoleAction(c, a).kind, Request::Ignore);
        const auto t = run(c, {Request::Arm, 30}, TestModeRadio{});
        // With the arm delay of 30, exit sends the current signalling and then 45, and exitDone()
        // becomes true.
        QCOMPARE(t.text(), "11 01; 45");
        QVERIFY(c.exitDone());
        QVERIFY(!c.outstanding());
    }

    void anExitAskedForDuringAReplyWaitsForIt() {
        TestConsoleLogic c = loadedConsole();
        c.chooseChannel(3);
        c.send();
        QCOMPARE(c.exitTestMode().kind, Request::Wait);
        const auto out = c.judge(std::vector<std::uint8_t>(8, 0));
        // Exit waits behind the outstanding reply. The delay returned after it is exit's 30, not
        // the 50 other queued commands get.
        QCOMPARE(out.delayMs, 30);
        const auto t = run(c, {Request::Arm, out.delayMs}, TestModeRadio{});
        QCOMPARE(t.text(), "11 01; 45");
    }

    void cancelInTheErrorBoxLeavesWithoutTheEndCommand() {
        TestConsoleLogic c = loadedConsole();
        c.setWide();
        c.send();
        c.timedOut();
        // abort() after a timed-out exchange finishes the exit at once, with commAborted set and
        // nothing left outstanding.
        c.abort();
        QVERIFY(c.commAborted());
        QVERIFY(c.exitDone());
        QVERIFY(!c.outstanding());
    }

    void choicesOutsideTheListsAreIgnored() {
        TestConsoleLogic c = loadedConsole();
        // 0 and 17 lie on either side of the channel list. 10 is refused for signalling and 16 for
        // tuning.
        QCOMPARE(c.chooseChannel(0).kind, Request::Ignore);
        QCOMPARE(c.chooseChannel(17).kind, Request::Ignore);
        QCOMPARE(c.chooseSignal(10).kind, Request::Ignore);
        QCOMPARE(c.enterTuning(16).kind, Request::Ignore);
    }

    void listedTestChannels_data() {
        QTest::addColumn<QStringList>("rxTexts"); // test channels 1 onwards, the rest never parsed
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("frequencies and empty records")
            << QStringList{"146.52000", "0", "450.00000", "0"} << QList<int>{1, 3};
        QTest::newRow("600 MHz is not listed, just below is")
            << QStringList{"600.00000", "599.99999", "000.00001"} << QList<int>{2, 3};
        QTest::newRow("all empty") << QStringList{"0", "0"} << QList<int>{};
        QTest::newRow("never parsed") << QStringList{} << QList<int>{};
        // Text that does not read wholly as a number, such as a colon or a trailing letter, keeps
        // the channel out of the list.
        QTest::newRow("no number") << QStringList{"1:5.00000", "146.5x"} << QList<int>{};
    }
    void listedTestChannels() {
        QFETCH(QStringList, rxTexts);
        QFETCH(QList<int>, listed);
        AppState st;
        for (int i = 0; i < rxTexts.size(); ++i)
            st.testMode.testChannels.at(static_cast<std::size_t>(i)).rxText = rxTexts[i].toStdString();
        const auto shown = ListedTestChannels(st.testMode);
        QCOMPARE(QList<int>(shown.begin(), shown.end()), listed);
    }

    void channelLabels() {
        AppState st;
        // Index 4 is test channel 5, the one the labels are asked for. Each label is the stored
        // text with MHz appended.
        st.testMode.testChannels.at(4) = {"146.52000", "145.00000"};
        const auto l = TestChannelLabelTexts(st.testMode, 5);
        QCOMPARE(QString::fromStdString(l.rx), "146.52000MHz");
        QCOMPARE(QString::fromStdString(l.tx), "145.00000MHz");
        // When no channel is shown, RX reads FFF.FFFFFMHz. The flag selects the text TX shows:
        // "None" when false, and the other string checked below when true.
        const auto none = NoTestChannelLabelTexts(false);
        QCOMPARE(QString::fromStdString(none.rx), "FFF.FFFFFMHz");
        QCOMPARE(QString::fromStdString(none.tx), "None");
        QCOMPARE(QString::fromStdString(NoTestChannelLabelTexts(true).tx), "无");
    }

    void awaitedLengths() {
        TestConsoleLogic c = loadedConsole();
        c.chooseChannel(2);
        c.send();
        // A channel command awaits an eight-byte record, its following 06 awaits one byte, and a
        // tuning request awaits the 62-byte dump.
        QCOMPARE(c.awaitedLength(), 8);
        c.judge(std::vector<std::uint8_t>(8, 0));
        c.send();
        QCOMPARE(c.awaitedLength(), 1);
        c.judge(Ack06);
        c.enterTuning(2);
        c.send();
        QCOMPARE(c.awaitedLength(), 62);
    }
};

// QTEST_GUILESS_MAIN builds a QCoreApplication before running the slots, unlike the app-less main
// in the frequency tests.
QTEST_GUILESS_MAIN(TestTestConsoleLogic)
#include "tst_test_console_logic.moc"
