/*
 * Checks the test-mode command builders byte for byte against the hex the radio expects, the way a
 * built message becomes the bytes sent, and the rules that accept or reject a radio's reply. Each
 * data slot feeds rows to its companion slot, which compares built text with expected text or a
 * verdict with the expected one. The last slot keeps the test-mode constants equal to the link
 * layer's, so the two cannot drift apart.
 */
#include "link/protocol.h"
#include "model/test_mode_messages.h"

#include "test_mode_driver.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::testmode;
using karvo::test::bytesOf;
using karvo::test::hexOf;

class TestTestModeMessages : public QObject {
    Q_OBJECT
private slots:
    // Each builder is turned into hex text with hexOf, so a failure shows both byte strings.
    // TestChannelCommand(16) gives 10 10, the channel as one raw byte after the 10 prefix.
    // PointSetCommand(0x33, 0x5A) gives 33 20 5A: the point, the 20 byte, then the value, with 255
    // passed through as FF.
    void messages_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("test channel 1") << hexOf(TestChannelCommand(1)) << "10 01";
        QTest::newRow("test channel 16") << hexOf(TestChannelCommand(16)) << "10 10";
        QTest::newRow("test signalling 3") << hexOf(TestSignalCommand(3)) << "11 03";
        QTest::newRow("test signalling 9") << hexOf(TestSignalCommand(9)) << "11 09";
        QTest::newRow("transmit on") << hexOf(PttCommand(true)) << "08 0D";
        QTest::newRow("transmit off") << hexOf(PttCommand(false)) << "08 0E";
        QTest::newRow("wide") << hexOf(WideRequest()) << "46";
        QTest::newRow("narrow") << hexOf(NarrowRequest()) << "47";
        QTest::newRow("tuning dump") << hexOf(DumpRequest()) << "05";
        QTest::newRow("confirm") << hexOf(AckMessage()) << "06";
        QTest::newRow("end") << hexOf(EndRequest()) << "45";
        QTest::newRow("item select of squelch tight") << hexOf(TuningItemSelect(0x0D)) << "0D 0D";
        QTest::newRow("item select of squelch open") << hexOf(TuningItemSelect(0x0C)) << "0C 0D";
        QTest::newRow("point select") << hexOf(PointSelectCommand(0x30)) << "30 0D";
        QTest::newRow("point set") << hexOf(PointSetCommand(0x33, 0x5A)) << "33 20 5A";
        QTest::newRow("point set 255") << hexOf(PointSetCommand(0x12, 0xFF)) << "12 20 FF";
        QTest::newRow("point leave") << hexOf(PointLeaveCommand(0x32)) << "32 0E";
        // LeaveSquelchOpen turns the leave's trailing 0E into 0F for the same point byte.
        QTest::newRow("squelch open's restore leave")
            << hexOf(PointLeaveCommand(0x74, LeaveSquelchOpen)) << "74 0F";
        QTest::newRow("point read") << hexOf(PointReadCommand()) << "07";
        QTest::newRow("level measure") << hexOf(LevelMeasureCommand(0x22)) << "22 0A";
    }
    void messages() {
        QFETCH(QString, built);
        QFETCH(QString, bytes);
        QCOMPARE(built, bytes);
    }

    void tuningRequestKeepsItsTrailingBlank() {
        // The request is seven characters long, and its last one is a blank that must not be
        // trimmed.
        QCOMPARE(protocol::TuningModeRequest().size(), 7);
        QCOMPARE(protocol::TuningModeRequest().back(), ' ');
    }

    void onTheWire() {
        // ToWire gives the raw bytes: EndRequest's 45 is the ASCII letter E, and an empty message
        // gives an empty array.
        QCOMPARE(protocol::ToWire(PointSetCommand(0x0C, 0x00)), QByteArray::fromHex("0C2000"));
        QCOMPARE(protocol::ToWire(EndRequest()), QByteArray("E"));
        QCOMPARE(protocol::ToWire({}), QByteArray());
    }

    // Ack needs exactly one byte 06, so 15, nothing, or 06 06 fail. ExactLength takes any content
    // of exactly the given length, so 7 or 9 bytes fail against 8. AnyByte takes a single byte
    // even when it is 15, but not an empty reply.
    void replyRules_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("right");
        const int ack = int(ReplyRule::Ack), exact = int(ReplyRule::ExactLength),
                  any = int(ReplyRule::AnyByte);
        QTest::newRow("ack 06") << ack << 1 << "06" << true;
        QTest::newRow("ack 15") << ack << 1 << "15" << false;
        QTest::newRow("ack empty") << ack << 1 << "" << false;
        QTest::newRow("ack two bytes") << ack << 1 << "0606" << false;
        QTest::newRow("record of 8 any content") << exact << 8 << "FF20651400206514" << true;
        QTest::newRow("record of 7") << exact << 8 << "FF206514002065" << false;
        QTest::newRow("record of 9") << exact << 8 << "FF2065140020651400" << false;
        QTest::newRow("four-point read") << exact << 4 << "01020304" << true;
        QTest::newRow("six-point read given 4") << exact << 6 << "01020304" << false;
        QTest::newRow("level any byte") << any << 1 << "00" << true;
        QTest::newRow("level 15 counts") << any << 1 << "15" << true;
        QTest::newRow("level missing") << any << 1 << "" << false;
    }
    void replyRules() {
        QFETCH(int, rule);
        QFETCH(int, length);
        QFETCH(QString, reply);
        QFETCH(bool, right);
        // The reply column is hex text, and bytesOf turns it into bytes. The rule travels as an
        // int and is cast back to ReplyRule.
        const auto bytes = bytesOf(reply.toLatin1().constData());
        QCOMPARE(ReplyIsRight({static_cast<ReplyRule>(rule), length}, bytes), right);
    }

    // Each test-mode constant must equal its protocol counterpart, or parsers and link would
    // disagree on lengths and prefixes.
    void dumpAndRecordLengthsAgreeWithTheLink() {
        QCOMPARE(TuningDumpLength, protocol::TuningDumpLength);
        QCOMPARE(TestFreqRecordLength, protocol::TestFreqRecordLength);
        QCOMPARE(TestChannelPrefix, protocol::TestChannelCommand);
        QCOMPARE(TuningDumpRequest, protocol::TuningDumpRequest);
    }
};

QTEST_GUILESS_MAIN(TestTestModeMessages)
#include "tst_test_mode_messages.moc"
