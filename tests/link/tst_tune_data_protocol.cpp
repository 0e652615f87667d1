/*
 * Checks the tuning-data protocol step by step: PlanTuneStep gives each step's message and reply
 * length, TuneReplyAccepted judges a reply, NextTuneStep picks the next step and TakeTuneReadReply
 * pulls two 16-byte rows out of a block reply. Table-driven tests check these alone; runOnWire
 * chains them over a serial port to SimRadio as a transfer does. Steps are plain ints whose order
 * stepOrder pins down: a read passes the confirm step twice and skips the second block, a write
 * sends two 16-byte packets instead. The wire tests compare the exact byte stream the radio heard
 * and where a wrong or silent reply stops the walk.
 */
#include "link/tune_data_protocol.h"
#include "platform/serial_port.h"

#include "support/fixtures.h"
#include "support/sim_radio.h"

#include <QSignalSpy>
#include <QtTest>

using namespace karvo;
using namespace karvo::tuneproto;
using karvo::test::hex;
using karvo::test::SimRadio;

namespace {

// Element (j, k) holds 0xA0 + 16j + k, so packet data can be read off its place.
TuneRows patternRows() {
    // Worked values: element (0, 0) is 0xA0, (0, 15) is 0xAF and (1, 15) is 0xBF.
    TuneRows rows{};
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 16; ++k)
            rows[j][k] = static_cast<std::uint8_t>(0xA0 + 16 * j + k);
    return rows;
}

QByteArray rowBytes(const TuneRows& rows, int j) {
    // Row j as the 16 bytes a write packet carries after its 4-byte header.
    return QByteArray(reinterpret_cast<const char*>(rows[j].data()), 16);
}

QByteArray readReply(const QByteArray& data64) {
    // A block reply is a 4-byte header and 64 data bytes, 68 in all, matching the read block's
    // reply length.
    return hex("57038040") + data64;
}

// The steps a transfer takes when every reply is right.
std::vector<int> walk(bool write) {
    std::vector<int> steps;
    int step = ProgramStep;
    int last = ProgramStep;
    // The 20-step cap ends the walk if NextTuneStep never reaches EndStep; EndStep itself is
    // appended after the loop.
    while (step != EndStep && steps.size() < 20) {
        steps.push_back(step);
        step = NextTuneStep(step, write, last);
    }
    steps.push_back(step);
    return steps;
}

// Sends each step's message to the simulated radio and judges the reply, as the transfer does,
// stopping at the first wrong or missing reply. Returns the steps whose message went out.
// Longer than any answer takes, however busy the machine.
constexpr int HangMs = 20000;

// sent lists each step whose message went out; completed is set only when the end message was
// heard; read is filled only by a read's block reply.
struct WireRun {
    std::vector<int> sent;
    bool completed = false;
    bool timedOut = false;
    bool wrongReply = false;
    TuneRows read{};
};

WireRun runOnWire(SimRadio& radio, bool write, const TuneRows& rows) {
    WireRun run;
    platform::SerialPort port;
    // A failed open returns a run with every flag false, so the test's check on completed fails
    // rather than hanging.
    if (!port.open(radio.devicePath()))
        return run;
    port.clear();
    int step = ProgramStep;
    int last = ProgramStep;
    // Ten rounds exceed the six steps of a full read or write walk.
    for (int guard = 0; guard < 10; ++guard) {
        const TuneStepPlan plan = PlanTuneStep(step, write, rows);
        QTest::qWait(PacingMs);
        // Input left from an earlier step is dropped so it cannot count toward this step's reply.
        port.clearInput();
        port.setThreshold(plan.replyLength);
        // Counts taken before writing, so both waits measure only this step's traffic.
        const auto heardBefore = radio.received().size();
        const qint64 sentBefore = radio.bytesSent();
        port.write(plan.message);
        run.sent.push_back(step);
        // The radio answers as it hears, at least the first piece of its answer: a silent radio
        // times the step out, however long a busy machine takes to bring an answer.
        const bool heard = QTest::qWaitFor(
            [&] { return radio.received().size() >= heardBefore + plan.message.size(); }, HangMs);
        // The end step expects no reply (length 0), so only that the radio heard it is checked.
        if (step == EndStep) {
            run.completed = heard;
            break;
        }
        // A step times out when the message was not heard, the radio sent nothing back, or fewer
        // than replyLength bytes arrived.
        if (!heard || radio.bytesSent() == sentBefore ||
            !QTest::qWaitFor([&] { return port.available() >= plan.replyLength; }, HangMs)) {
            run.timedOut = true;
            break;
        }
        const QByteArray reply = port.takeUpTo(plan.replyLength);
        if (!TuneReplyAccepted(step, write, reply)) {
            run.wrongReply = true;
            break;
        }
        // Only a read's first block carries data; a write's reply there is a single Ack.
        if (step == FirstBlockStep && !write)
            run.read = TakeTuneReadReply(reply);
        step = NextTuneStep(step, write, last);
    }
    return run;
}

// Starts at 0x380, the value of FirstBlockStep, and fills 64 bytes with first + i.
void fillTuneMemory(SimRadio& radio, std::uint8_t first) {
    for (int i = 0; i < 64; ++i)
        radio.memory().set(0x380 + i, static_cast<std::uint8_t>(first + i));
}

} // namespace

class TestTuneDataProtocol : public QObject {
    Q_OBJECT
private slots:
    void messagesOfEveryStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replyLength");
        const TuneRows rows = patternRows();
        QTest::newRow("program") << int(ProgramStep) << false << hex("50524F4752414D") << 1;
        QTest::newRow("identity") << int(IdentifyStep) << true << hex("02") << 8;
        QTest::newRow("confirm") << int(ConfirmStep) << false << hex("06") << 1;
        // The read block asks for 68 bytes back: 4 header bytes and 64 data bytes.
        QTest::newRow("read block") << int(FirstBlockStep) << false << hex("52038040") << 68;
        QTest::newRow("first packet")
            << int(FirstBlockStep) << true << hex("57038010") + rowBytes(rows, 0) << 1;
        QTest::newRow("second packet")
            << int(SecondBlockStep) << true << hex("57039010") + rowBytes(rows, 1) << 1;
        // The end message expects no reply in either direction.
        QTest::newRow("end, read") << int(EndStep) << false << hex("45") << 0;
        QTest::newRow("end, write") << int(EndStep) << true << hex("45") << 0;
        // A read has no second block, so this step plans an empty message.
        QTest::newRow("no second block in a read") << int(SecondBlockStep) << false << QByteArray() << 0;
    }
    void messagesOfEveryStep() {
        QFETCH(int, step);
        QFETCH(bool, write);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replyLength);
        const TuneStepPlan plan = PlanTuneStep(step, write, patternRows());
        QCOMPARE(plan.message, bytes);
        QCOMPARE(plan.replyLength, replyLength);
    }

    void theMarkerGoesOutAsTuneDataHoldsIt() {
        TuneRows rows = patternRows();
        // A 0x80 in the first data byte must go out unchanged at offset 4, just after the header.
        rows[0][0] = 0x80;
        QCOMPARE(PlanTuneStep(FirstBlockStep, true, rows).message.at(4), char(0x80));
    }

    void stepOrder() {
        // In a read the second -9 is the Ack after the block reply; a write goes from 0x380 on to
        // 0x390 instead.
        QCOMPARE(walk(false), (std::vector<int>{-2, -1, -9, 0x380, -9, 0x3FF}));
        QCOMPARE(walk(true), (std::vector<int>{-2, -1, -9, 0x380, 0x390, 0x3FF}));
    }

    void replyChecks_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        // 64 bytes, so readReply gives a full 68-byte block reply.
        const QByteArray data(64, char(0x11));
        QTest::newRow("program ack") << int(ProgramStep) << false << hex("06") << true;
        QTest::newRow("program nak") << int(ProgramStep) << false << hex("15") << false;
        // Any 8-byte identity is accepted whatever its contents; the 7-byte one is refused.
        QTest::newRow("any identity") << int(IdentifyStep) << true << hex("0000000000000000") << true;
        QTest::newRow("short identity") << int(IdentifyStep) << true << hex("4A3538313401F8") << false;
        QTest::newRow("confirm nak") << int(ConfirmStep) << false << hex("15") << false;
        QTest::newRow("block reply") << int(FirstBlockStep) << false << readReply(data) << true;
        // A reply whose header names another address is refused even at full length.
        QTest::newRow("block reply of another address")
            << int(FirstBlockStep) << false << hex("57039040") + data << false;
        QTest::newRow("block reply with a nak in front")
            << int(FirstBlockStep) << false << hex("15") + readReply(data).left(67) << false;
        QTest::newRow("block reply one short")
            << int(FirstBlockStep) << false << readReply(data).left(67) << false;
        QTest::newRow("packet ack") << int(FirstBlockStep) << true << hex("06") << true;
        QTest::newRow("packet nak") << int(SecondBlockStep) << true << hex("15") << false;
        // An empty reply is refused.
        QTest::newRow("nothing") << int(ConfirmStep) << true << QByteArray() << false;
    }
    void replyChecks() {
        QFETCH(int, step);
        QFETCH(bool, write);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QCOMPARE(TuneReplyAccepted(step, write, reply), accepted);
    }

    void aReadKeepsTheFirst32DataBytes() {
        QByteArray data;
        for (int i = 0; i < 64; ++i)
            data.append(char(i));
        // Data bytes 0..63 come in; only the first 32 are kept, row j element k holding 16j + k.
        const TuneRows rows = TakeTuneReadReply(readReply(data));
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 16; ++k)
                QCOMPARE(int(rows[j][k]), 16 * j + k);
    }

    void aCompletedReadBecomesTheReferenceCopy() {
        TuneDataState tune;
        initialTuneData(tune);
        // A completed read sets both the working copy and the backup to what was read.
        CompleteTuneRead(tune, patternRows());
        QVERIFY(tune.tuneData == patternRows());
        QVERIFY(tune.tuneDataBackup == patternRows());
    }

    void modelQuestion_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<bool>("asked");
        // vhf and uhf differ only in their sixth byte, and the expected band passed below is 0x01;
        // otherModel differs only in its seventh byte and is not asked about.
        const QByteArray vhf = hex("4A3538313401F8FF");
        const QByteArray uhf = hex("4A3538313421F8FF");
        const QByteArray otherModel = hex("4A3538313401FCFF");
        QTest::newRow("same band") << true << int(ConfirmStep) << int(IdentifyStep) << vhf << false;
        QTest::newRow("same band, other model")
            << true << int(ConfirmStep) << int(IdentifyStep) << otherModel << false;
        // The question is asked only when writing, at the confirm step right after identify, with
        // a band that differs.
        QTest::newRow("other band") << true << int(ConfirmStep) << int(IdentifyStep) << uhf << true;
        QTest::newRow("other band, read") << false << int(ConfirmStep) << int(IdentifyStep) << uhf << false;
        QTest::newRow("other band, not at the handshake confirm")
            << true << int(FirstBlockStep) << int(FirstBlockStep) << uhf << false;
    }
    void modelQuestion() {
        QFETCH(bool, write);
        QFETCH(int, step);
        QFETCH(int, lastStep);
        QFETCH(QByteArray, identity);
        QFETCH(bool, asked);
        QCOMPARE(TuneModelQuestionNeeded(write, step, lastStep, identity, 0x01), asked);
        // Answering yes goes on to the first block; answering no goes to the end step, whose write
        // message is the end byte.
        QCOMPARE(StepAfterModelQuestion(true), int(FirstBlockStep));
        QCOMPARE(StepAfterModelQuestion(false), int(EndStep));
        QCOMPARE(PlanTuneStep(StepAfterModelQuestion(false), true, patternRows()).message, hex("45"));
    }

    // The byte streams on the wire, against the simulated radio.

    void readStream() {
        SimRadio radio;
        // The radio's tuning bytes start at 0x20, so the rows read back hold 0x20 + i.
        fillTuneMemory(radio, 0x20);
        const WireRun run = runOnWire(radio, false, patternRows());
        QVERIFY(run.completed);
        // No second block request appears in a read.
        QCOMPARE(radio.received(), hex("50524F4752414D"
                                       "02"
                                       "06"
                                       "52038040"
                                       "06"
                                       "45"));
        for (int i = 0; i < 32; ++i)
            QCOMPARE(int(run.read[i / 16][i % 16]), 0x20 + i);
    }

    void aRadioAnsweringAnyIdentityIsRead() {
        SimRadio radio;
        radio.setIdentity(hex("0000000000000000"));
        QVERIFY(runOnWire(radio, false, patternRows()).completed);
    }

    void writeStream() {
        SimRadio radio;
        fillTuneMemory(radio, 0x00);
        const TuneRows rows = patternRows();
        const WireRun run = runOnWire(radio, true, rows);
        QVERIFY(run.completed);
        QCOMPARE(radio.received(), hex("50524F4752414D"
                                       "02"
                                       "06"
                                       "57038010") +
                                       rowBytes(rows, 0) + hex("57039010") + rowBytes(rows, 1) + hex("45"));
        // Two write messages fill 0x380..0x39F with 0xA0 + i; 0x3A0 keeps its fill value, 0x00 +
        // 32, which is 0x20.
        QCOMPARE(radio.count(SimRadio::Msg::Write), 2);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(int(radio.memory().at(0x380 + i)), 0xA0 + i);
        QCOMPARE(int(radio.memory().at(0x3A0)), 0x20); // nothing past the tuning bytes
    }

    void aNakedFirstPacketGetsNoSecond() {
        SimRadio radio;
        // The first write packet is answered with a nak, so the walk stops before the second
        // packet and the end byte.
        radio.script(SimRadio::Msg::Write, 1, SimRadio::Reply::with(hex("15")));
        const WireRun run = runOnWire(radio, true, patternRows());
        QVERIFY(run.wrongReply);
        QCOMPARE(radio.count(SimRadio::Msg::Write), 1);
        QCOMPARE(radio.count(SimRadio::Msg::End), 0);
    }

    void aWrongAckStopsTheRead() {
        SimRadio radio;
        // The nak answers the first Ack, at the confirm after identify, so no block is ever
        // requested.
        radio.script(SimRadio::Msg::Ack, 1, SimRadio::Reply::with(hex("15")));
        const WireRun run = runOnWire(radio, false, patternRows());
        QVERIFY(run.wrongReply);
        QCOMPARE(radio.count(SimRadio::Msg::Read), 0);
    }

    void silenceAfterProgramIsATimeOut() {
        SimRadio radio;
        // A silent radio after the program message times the walk out with nothing more sent.
        radio.script(SimRadio::Msg::Program, 1, SimRadio::Reply::silence());
        const WireRun run = runOnWire(radio, false, patternRows());
        QVERIFY(run.timedOut);
        QCOMPARE(radio.received(), hex("50524F4752414D"));
    }

    void aSplitBlockReplyIsStillWhole() {
        SimRadio radio;
        fillTuneMemory(radio, 0x40);
        // The block reply comes in pieces; waiting for all 68 bytes puts it back together, so row
        // 1 element 15 is data byte 31, 0x40 + 31.
        radio.script(SimRadio::Msg::Read, 1, SimRadio::Reply::inPieces(3, 30));
        const WireRun run = runOnWire(radio, false, patternRows());
        QVERIFY(run.completed);
        QCOMPARE(int(run.read[1][15]), 0x40 + 31);
    }
};

QTEST_MAIN(TestTuneDataProtocol)
#include "tst_tune_data_protocol.moc"
