#include "link/protocol.h"
#include "model/app_state.h"
#include "model/test_console_logic.h"
#include "model/test_mode_driver.h"
#include "model/test_mode_parsers.h"
#include "model/tuning_items.h"
#include "model/tuning_screen_logic.h"
#include "platform/serial_port.h"
#include "support/sim_radio.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::testmode;
using karvo::test::SimRadio;

namespace {

// The console and screen logic on a real pseudo-terminal against the simulated radio, one message
// and its reply at a time, the way the link's step machine will run them.
struct Wire {
    static constexpr int HangMs = 20000;
    SimRadio radio;
    platform::SerialPort port;
    AppState state;

    Wire() {
        port.open(radio.devicePath());
        // The radio enters test mode as the entry exchange leaves it.
        port.write(protocol::TuningModeRequest());
        awaitBytes(1);
        port.takeUpTo(1);
        radio.clearLog();
    }

    // Waits, at most for a time no answer needs, until the port has `n` bytes.
    bool awaitBytes(qint64 n) {
        return QTest::qWaitFor([&] { return port.available() >= n; }, HangMs);
    }

    // Runs one request to its end; the result is the kind of the last outcome. What the radio
    // answers is taken whenever it comes; a time-out stands for the radio's silence or a reply it
    // cut short, never for a busy machine's delay.
    template <typename Logic> int run(Logic& logic, Request request, int maxMessages = 40) {
        if (request.kind != Request::Arm)
            return -1;
        int last = -1;
        for (int i = 0; i < maxMessages; ++i) {
            const OutgoingMessage m = logic.send();
            port.setThreshold(m.expect.length);
            const auto heardBefore = radio.received().size();
            const qint64 sentBefore = radio.bytesSent();
            port.write(protocol::ToWire(m.bytes));
            const bool heard = QTest::qWaitFor(
                [&] {
                    return radio.received().size() >= heardBefore + static_cast<qsizetype>(m.bytes.size());
                },
                HangMs);
            if (!heard)
                qWarning("the radio never heard the message");
            if (m.expect.rule == ReplyRule::NotAwaited)
                return last; // nothing comes back
            // The radio answers as it hears; all it sent reaches the port.
            awaitBytes(radio.bytesSent() - sentBefore);
            const bool came = port.available() >= m.expect.length;
            // A whole reply is taken; anything more that came is a wrong reply too.
            QCoreApplication::processEvents();
            const QByteArray reply = came ? port.takeUpTo(port.available()) : QByteArray();
            const std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
            const auto out = came ? logic.judge(bytes) : logic.timedOut();
            if constexpr (std::is_same_v<Logic, TestConsoleLogic>)
                if (out.storeDump)
                    ParseTuningData(state.document.image, state.testMode, bytes);
            last = static_cast<int>(out.kind);
            if (out.kind != decltype(out)::Next)
                return last;
        }
        return last;
    }

    QString received() const { return QString::fromLatin1(radio.received().toHex(' ').toUpper()); }
};

TestConsoleLogic loaded(Wire& w) {
    TestConsoleLogic c;
    w.run(c, c.load(1, 1));
    w.radio.clearLog();
    return c;
}

} // namespace

class TestTestModeWire : public QObject {
    Q_OBJECT
private slots:
    // Every console action's bytes are checked on the console's logic; on the line, closing while
    // transmitting shows the radio's release acknowledged, its signalling put back and the end
    // command, which the radio never answers, reaching it.
    void closingWhileTransmittingOnTheLine() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        w.run(c, c.togglePtt());
        QVERIFY(w.radio.transmitting());
        w.radio.clearLog();
        w.run(c, c.exitTestMode());
        QCOMPARE(w.received(), "08 0E 11 01 45");
        QVERIFY(!w.radio.transmitting());
        QVERIFY(c.exitDone());
    }

    void theRadioFollowsTheConsole() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        QCOMPARE(w.radio.signalling(), 1);
        w.run(c, c.chooseSignal(6));
        QCOMPARE(w.radio.signalling(), 6);
        w.run(c, c.togglePtt());
        QVERIFY(w.radio.transmitting());
        w.run(c, c.setNarrow());
        QVERIFY(w.radio.narrow());
        QVERIFY(!w.radio.transmitting());
        QVERIFY(c.narrowMode());
    }

    void enteringTuningStoresTheDump() {
        Wire w;
        QByteArray dump;
        for (int p = 1; p <= 62; ++p)
            dump.append(static_cast<char>(p));
        w.radio.setTuningDump(dump);
        TestConsoleLogic c = loaded(w);
        const int out = w.run(c, c.enterTuning(1));
        QCOMPARE(out, int(ConsoleOutcome::OpenScreen));
        QCOMPARE(int(w.state.document.image.at(0x185)), 12);
        QCOMPARE(int(w.state.testMode.testPointValues.at(0)), 11);
        QCOMPARE(w.radio.tuningItem(), 0x12);
    }

    void aShortDumpIsAWrongReplyAndLeavesTheImage() {
        Wire w;
        w.radio.setTuningDump(QByteArray(40, 0x33));
        TestConsoleLogic c = loaded(w);
        const RadioImage before = w.state.document.image;
        QCOMPARE(w.run(c, c.enterTuning(2)), int(ConsoleOutcome::Wrong));
        QVERIFY(w.state.document.image == before);
        QCOMPARE(w.received(), "05");
    }

    void sixPointCancelRestoresEveryPoint() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        w.run(c, c.enterTuning(1));
        w.radio.clearLog();
        TuningScreenLogic s = TuningScreenLogic::multiPoint(1, {0x80, 0x50, 0x5A, 0x64, 0x6E, 0x78});
        QCOMPARE(w.run(s, s.selectPage(0)), int(ScreenOutcome::Done));
        QCOMPARE(w.received(), "12 0D 07 06");
        // The page shows the radio's own value of the Test point.
        QCOMPARE(int(s.value(0)), 0x12);
        w.run(s, s.selectPage(2));
        w.run(s, s.setValue(100));
        QCOMPARE(int(w.radio.tuningValue(0x33)), 100);
        w.radio.clearLog();
        QCOMPARE(w.run(s, s.cancel()), int(ScreenOutcome::Finished));
        QCOMPARE(w.received(), "12 0D 12 20 80 30 0D 30 20 50 33 0D 33 20 5A 31 0D 31 20 64 34 0D 34 20 6E "
                               "32 0D 32 20 78 32 0E");
        QCOMPARE(int(w.radio.tuningValue(0x33)), 0x5A);
        QCOMPARE(w.radio.tuningItem(), 0);
    }

    void fourPointCancelOfSquelchOpenEndsWith0F() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        w.run(c, c.enterTuning(10));
        w.radio.clearLog();
        TuningScreenLogic s = TuningScreenLogic::multiPoint(10, {1, 2, 3, 4});
        w.run(s, s.setValue(9));
        QCOMPARE(int(w.radio.tuningValue(0x0C)), 9);
        QCOMPARE(w.run(s, s.cancel()), int(ScreenOutcome::Finished));
        QCOMPARE(w.received(), "0C 20 09 0C 0D 0C 20 01 72 0D 72 20 02 73 0D 73 20 03 74 0D 74 20 04 74 0F");
        QCOMPARE(int(w.radio.tuningValue(0x0C)), 1);
    }

    void singleValueCancelSendsNoLeave() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        w.run(c, c.setNarrow());
        w.run(c, c.enterTuning(4));
        w.radio.clearLog();
        TuningScreenLogic s = TuningScreenLogic::singleValue(4, 0x17, 0x30);
        w.run(s, s.togglePtt());
        QVERIFY(w.radio.transmitting());
        w.run(s, s.setValue(0x31));
        QCOMPARE(w.run(s, s.cancel()), int(ScreenOutcome::Finished));
        QCOMPARE(w.received(), "08 0D 17 20 31 08 0E 17 0D 17 20 30");
        QVERIFY(!w.radio.transmitting());
        QCOMPARE(w.radio.tuningItem(), 0x17);
        // The next item is entered all the same.
        w.radio.clearLog();
        QCOMPARE(w.run(c, c.enterTuning(7)), int(ConsoleOutcome::OpenScreen));
        QCOMPARE(w.received(), "05 06 1D 0D");
    }

    void levelCaptureTakesTheRadiosMeasurement() {
        Wire w;
        w.radio.setMeasuredLevel(0x63);
        TestConsoleLogic c = loaded(w);
        w.run(c, c.enterTuning(13));
        w.radio.clearLog();
        TuningScreenLogic s = TuningScreenLogic::levelCapture(13, 0x21, 0x10);
        w.run(s, s.togglePtt(), 2);
        QCOMPARE(int(s.measuredLevel()), 0x63);
        s.togglePtt();
        QCOMPARE(w.run(s, s.ok()), int(ScreenOutcome::Finished));
        QCOMPARE(w.received(), "21 0A 06 21 20 63 21 0E");
        QCOMPARE(int(w.radio.tuningValue(0x21)), 0x63);
    }

    void theRadioIsSilentToAPointItIsNotAt() {
        Wire w;
        TestConsoleLogic c = loaded(w);
        w.run(c, c.enterTuning(3));
        TuningScreenLogic s = TuningScreenLogic::multiPoint(3, {1, 2, 3, 4});
        w.run(s, s.selectPage(1));
        w.radio.clearLog();
        // Item 4's Low point is no point of item 3.
        TuningScreenLogic other = TuningScreenLogic::multiPoint(4, {1, 2, 3, 4});
        w.run(other, other.selectPage(1));
        QCOMPARE(w.received(), "24 0D");
        QCOMPARE(w.radio.tuningPoint(), 0x65);
    }
};

QTEST_GUILESS_MAIN(TestTestModeWire)
#include "tst_test_mode_wire.moc"
