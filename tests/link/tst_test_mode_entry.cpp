/*
 * Runs the test-mode entry of RadioInfoCommand against a simulated radio and checks the bytes the
 * radio heard, the dialogs shown, the console signal and the state left in AppState. EntryBench
 * builds an image with three filled test records and thirteen 0xFF records, copies the same
 * records into the radio's memory and gives it a 62-byte tuning dump, so an untouched bench yields
 * a full match. Each test changes one thing (stale counters, one differing record, a short reply,
 * a silent dump), starts the exchange and waits for it to end before asserting. The last test
 * checks that the plain radio-information command takes a different exchange.
 */
#include "link/link_guard.h"
#include "link/radio_info_exchange.h"
#include "link_test_support.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "support/sim_radio.h"
#include "transfer/radio_info_command.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

namespace {

// Shared by the session's comPort and the radio's attachAsPort, so the command opens the simulated
// device.
constexpr int Port = 6;
// Scripted dialogs must match these texts exactly; the mismatch text is picked by languageChinese
// in the data-driven test.
const QString LinkError = "please check all connections and communication port settings.";
const QString MismatchText = "Test Frequency mismatch.\nExecute read data from radio\nor write to radio.";
const QString MismatchTextChinese = "测试频率不匹配。\n执行\"从对讲机读取数据\"\n或\"向对讲机写入数据\"。";

// Each int is cut to a char, so protocol bytes above 0x7F can be written as plain literals.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

// The tuning handshake, the dump and its Ack, then records 1..last each with its Ack.
QByteArray entryBytes(int last) {
    // For last = 16 this is 7 text bytes, 4 handshake bytes and 16 triples, 59 bytes; tests
    // compare the whole received stream, so any extra byte such as an end command fails them.
    QByteArray b = QByteArray("TUNING ") + bytes({0x02, 0x06, 0x05, 0x06});
    for (int n = 1; n <= last; ++n)
        b += bytes({0x10, n, 0x06});
    return b;
}

// Position i holds 0x40 + i, from 0x40 up to 0x7D, so a test can tell which dump byte landed
// where.
QByteArray dump() {
    QByteArray d;
    for (int i = 0; i < 62; ++i)
        d.append(static_cast<char>(0x40 + i));
    return d;
}

// The test-mode entry against a radio whose test records equal the image's.
struct EntryBench {
    SimRadio radio;
    AppState st;
    ScriptedDialogs script;
    LinkDialogs seam{script};
    QWidget mainWindow;
    // Declared after st and mainWindow, so those members are already constructed when the command
    // is given them.
    RadioInfoCommand command{st.document, st.session, st.testMode, &mainWindow};

    EntryBench() {
        st.document.image.setBandCode(0x01);
        st.document.image.setModelCode(0xF8);
        InitAllFrameData(st.document, st.testMode);
        st.session.comPort = Port;
        // Records 1-3 hold frequencies, the others are empty.
        const std::uint8_t record1[] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14};
        const std::uint8_t record2[] = {0x00, 0x50, 0x45, 0x15, 0x00, 0x00, 0x46, 0x15};
        const std::uint8_t record3[] = {0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x60, 0x13};
        st.document.image.write(addr::testFreqRecord(1), record1);
        st.document.image.write(addr::testFreqRecord(2), record2);
        st.document.image.write(addr::testFreqRecord(3), record3);
        for (int n = 4; n <= 16; ++n)
            st.document.image.fill(addr::testFreqRecord(n), addr::TestFreqRecordLength, 0xFF);
        // Mirrors the 128 bytes from record 1 onward into the radio, so each record the entry
        // reads equals the image's.
        for (int a = addr::testFreqRecord(1); a < addr::testFreqRecord(1) + 16 * 8; ++a)
            radio.memory().set(a, st.document.image.at(a));
        radio.setTuningDump(dump());
        radio.attachAsPort(Port);
        mainWindow.show();
    }
    // Waits up to 8000 ms unless told otherwise.
    bool waitForEnd(int ms = 8000) { return waitForExchangeEnd(command, ms); }
};

} // namespace

// The test-mode entry: tuning dump and test records compared with the image.
class TestTestModeEntry : public QObject {
    Q_OBJECT
private slots:
    void allSixteenRecordsEqualRequestTheTestConsole() {
        EntryBench b;
        // Left over from an earlier exchange: a start begins at record 1 all the same.
        b.st.testMode.blockCounter = 40;
        b.st.testMode.testEntryDone = true;
        QSignalSpy console(&b.command, &RadioInfoCommand::testConsoleRequested);
        QVERIFY(b.command.StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        // Starting in TestModeEntry mode must install a TestModeEntryExchange.
        QVERIFY(qobject_cast<TestModeEntryExchange*>(b.command.exchange()));
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(console.count(), 1);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::Finished);
        QCOMPARE(b.radio.received(), entryBytes(16)); // no EndCommand: the radio stays in test mode
        // On success the main window stays disabled, unlike the mismatch and cancel cases, which
        // re-enable it.
        QVERIFY(!b.mainWindow.isEnabled());
        QVERIFY(!b.command.exchange()->port().isOpen());
        QVERIFY(!LinkGuard::busy());
        QVERIFY(b.st.testMode.testEntryDone);
        QCOMPARE(b.st.testMode.blockCounter, entry::AllRecordsRead);

        // Record 1's two halves are equal, so rx and tx read alike; record 2's differ, giving
        // 154.55000 against 154.60000. The 0xFF records read as "0".
        QCOMPARE(b.st.testMode.testChannels[0].rxText, std::string("146.52000"));
        QCOMPARE(b.st.testMode.testChannels[0].txText, std::string("146.52000"));
        QCOMPARE(b.st.testMode.testChannels[1].rxText, std::string("154.55000"));
        QCOMPARE(b.st.testMode.testChannels[1].txText, std::string("154.60000"));
        QCOMPARE(b.st.testMode.testChannels[2].txText, std::string("136.00000"));
        for (int n = 4; n <= 16; ++n) {
            QCOMPARE(b.st.testMode.testChannels[n - 1].rxText, std::string("0"));
            QCOMPARE(b.st.testMode.testChannels[n - 1].txText, std::string("0"));
        }
        // Dump position 1 is the first Test-point value, positions 12-16 RF high power.
        QCOMPARE(b.st.testMode.testPointValues[7], std::uint8_t(0x40));
        QCOMPARE(b.st.document.image.at(0x185), std::uint8_t(0x40 + 11));
        QCOMPARE(b.st.document.image.at(0x181), std::uint8_t(0x40 + 15));
    }

    void aRecordThatDiffersEndsTheEntryWithTheMismatchBox_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << MismatchText << "Error";
        QTest::newRow("Chinese") << true << MismatchTextChinese << "警告";
    }

    void aRecordThatDiffersEndsTheEntryWithTheMismatchBox() {
        QFETCH(bool, chinese);
        QFETCH(QString, text);
        QFETCH(QString, title);
        EntryBench b;
        b.st.session.languageChinese = chinese;
        // Record 5 is changed only in the radio, so it no longer equals the image's 0xFF record.
        const std::uint8_t record5[] = {0x00, 0x00, 0x00, 0x15, 0x00, 0x00, 0x00, 0x15};
        b.radio.memory().write(addr::testFreqRecord(5), record5);
        QSignalSpy console(&b.command, &RadioInfoCommand::testConsoleRequested);
        b.script.expectMessage(text, MsgButton::Ok);
        QVERIFY(b.command.StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        // Lets any queued signal arrive before counting console requests, so a late emission would
        // still be caught.
        QTest::qWait(50);
        QCOMPARE(console.count(), 0);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::Refused);
        QCOMPARE(b.radio.received(), entryBytes(5)); // the box follows record 5's Ack; no EndCommand
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(!b.st.testMode.testEntryDone);
        QVERIFY(!LinkGuard::busy());
        const platform::MsgSpec& box = b.script.messages().front();
        QCOMPARE(box.title, title);
        QCOMPARE(box.icon, platform::MsgIcon::Critical);
        QCOMPARE(box.buttons, QList<MsgButton>{MsgButton::Ok});
        // The records read so far stay; the ones after it were never asked for.
        QCOMPARE(b.st.testMode.testChannels[0].rxText, std::string("146.52000"));
        // The differing record 5 still reads as 150.00000; record 6 stays an empty string because
        // it was never asked for.
        QCOMPARE(b.st.testMode.testChannels[4].rxText, std::string("150.00000"));
        QCOMPARE(b.st.testMode.testChannels[5].rxText, std::string());
    }

    void aShortRecordEndsInTheTimeOutAndRetryStartsAgainAtRecordOne() {
        EntryBench b;
        // The radio answers the third record request with 3 bytes instead of 8, so the entry runs
        // out of time on record 3.
        b.radio.script(Msg::TestChannel, 3, SimRadio::Reply::with(bytes({0x00, 0x20, 0x65})));
        b.script.expectMessage(LinkError, MsgButton::Retry);
        QSignalSpy console(&b.command, &RadioInfoCommand::testConsoleRequested);
        QVERIFY(b.command.StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(console.count(), 1);
        // Record 3 was asked for but never acknowledged; the retry then starts again from "TUNING
        // " through all 16 records.
        QByteArray firstTry = entryBytes(2) + bytes({0x10, 0x03});
        QCOMPARE(b.radio.received(), firstTry + entryBytes(16));
        QCOMPARE(b.st.testMode.testChannels[2].txText, std::string("136.00000"));
    }

    void cancelLeavesTheRadioInTestModeAndTheMainWindowEnabled() {
        EntryBench b;
        // The first tuning dump gets no answer, so its Ack is never sent and the received stream
        // stops after 0x05.
        b.radio.script(Msg::TuningDump, 1, SimRadio::Reply::silence());
        b.script.expectMessage(LinkError, MsgButton::Cancel);
        QVERIFY(b.command.StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        // Gives time for any stray bytes after cancelling; Cancel must end the exchange without a
        // retry.
        QTest::qWait(100);
        QCOMPARE(b.radio.received(), QByteArray("TUNING ") + bytes({0x02, 0x06, 0x05}));
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::Cancelled);
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(!b.command.exchange()->port().isOpen());
    }

    void theRadioInformationCommandNeverRunsTheEntry() {
        EntryBench b;
        QSignalSpy console(&b.command, &RadioInfoCommand::testConsoleRequested);
        // This command must install a RadioInfoExchange and never send the tuning message or ask
        // for the console.
        b.command.MnuToolRadioInformation();
        QVERIFY(qobject_cast<RadioInfoExchange*>(b.command.exchange()));
        QVERIFY(qobject_cast<RadioInfoExchange*>(b.command.exchange()));
        QVERIFY(b.waitForEnd());
        QCOMPARE(b.radio.count(Msg::Tuning), 0);
        QCOMPARE(console.count(), 0);
    }
};

QTEST_MAIN(TestTestModeEntry)
#include "tst_test_mode_entry.moc"
