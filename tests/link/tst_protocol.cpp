/*
 * Checks the radio link's wire format and port naming: the fixed request messages and reply
 * lengths, the read-block request for each request number, the write packets built from an image,
 * the coverage of the write plan, and how COM port numbers map to device paths. Write packets are
 * built from an image whose bytes equal the low byte of their address, so each expected packet's
 * data can be read off its address. The port tests clear or set the KARVO_COMn override variables
 * before each lookup, because a non-empty override takes the place of the default path.
 */
#include "link/protocol.h"
#include "platform/port_resolver.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using platform::PortResolver;

using karvo::test::hex;

namespace {
// Every byte holds the low byte of its own address, so packet data can be read off the address.
RadioImage addressImage() {
    RadioImage image;
    // Covers the whole image; for example, address 0x1B8 holds 0xB8, which packet 25 carries
    // first.
    for (int a = 0; a < addr::ImageSize; ++a)
        image.set(a, static_cast<std::uint8_t>(a & 0xFF));
    return image;
}
} // namespace

class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    void commonMessages() {
        QCOMPARE(protocol::ProgramModeRequest(), hex("50524F4752414D"));
        QCOMPARE(protocol::TuningModeRequest(), hex("54554E494E4720"));
        QCOMPARE(protocol::RadioInfoRequest(), hex("4E524B"));
        QCOMPARE(protocol::single(protocol::IdentityRequest), hex("02"));
        QCOMPARE(protocol::single(protocol::Ack), hex("06"));
        QCOMPARE(protocol::single(protocol::EndCommand), hex("45"));
        QCOMPARE(protocol::single(protocol::ExtraInfoRequest), hex("50"));
        QCOMPARE(protocol::single(protocol::TuningDumpRequest), hex("05"));
        // The channel number follows 0x10 as one byte: 16 gives 0x1010.
        QCOMPARE(protocol::BuildTestChannelCommand(1), hex("1001"));
        QCOMPARE(protocol::BuildTestChannelCommand(16), hex("1010"));
        QCOMPARE(protocol::IdentityReplyLength, 8);
        QCOMPARE(protocol::ReadBlockReplyLength, 68);
        QCOMPARE(protocol::RadioInfoLength, 34);
        QCOMPARE(protocol::ExtraInfoLength, 10);
        QCOMPARE(protocol::TuningDumpLength, 62);
        QCOMPARE(protocol::TestFreqRecordLength, 8);
    }

    void readRequests_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<QByteArray>("bytes");
        // 'R' (0x52), a big-endian address and length 0x40: request n reads from (n-1)*0x40, so 5
        // reads 0x100 and 16 reads 0x3C0; 17 gives the same bytes as 16.
        QTest::newRow("1") << 1 << hex("52000040");
        QTest::newRow("2") << 2 << hex("52004040");
        QTest::newRow("4") << 4 << hex("5200C040");
        QTest::newRow("5 carries into the high byte") << 5 << hex("52010040");
        QTest::newRow("16") << 16 << hex("5203C040");
        QTest::newRow("17 repeats the last block") << 17 << hex("5203C040");
    }
    void readRequests() {
        QFETCH(int, request);
        QFETCH(QByteArray, bytes);
        QCOMPARE(protocol::BuildReadBlockCommand(protocol::ReadRequestAddress(request)), bytes);
    }

    void writePackets_data() {
        QTest::addColumn<int>("packet");
        QTest::addColumn<QByteArray>("bytes");
        // Packet 1's bytes do not depend on the image, as the header test below also shows.
        QTest::newRow("1 fixed first packet") << 1 << hex("57000010FFFFFFFFFFFFFFFFFFFFFF00FFFF03FF");
        // 'W' (0x57), a big-endian address and a length of 0x10, then that many image bytes.
        QTest::newRow("2") << 2 << hex("57001010101112131415161718191A1B1C1D1E1F");
        QTest::newRow("24 last before the tuning block")
            << 24 << hex("57017010707172737475767778797A7B7C7D7E7F");
        // Packets skip 0x180 to 0x1B7, so packet 25 starts at 0x1B8.
        QTest::newRow("25 after the tuning block") << 25 << hex("5701B810B8B9BABBBCBDBEBFC0C1C2C3C4C5C6C7");
        QTest::newRow("28") << 28 << hex("5701E810E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7");
        // The only 8-byte packet, 0x1F8 to 0x1FF, lets packet 30 start at 0x200.
        QTest::newRow("29 eight bytes") << 29 << hex("5701F808F8F9FAFBFCFDFEFF");
        QTest::newRow("30") << 30 << hex("57020010000102030405060708090A0B0C0D0E0F");
        QTest::newRow("49 last") << 49 << hex("57033010303132333435363738393A3B3C3D3E3F");
    }
    void writePackets() {
        QFETCH(int, packet);
        QFETCH(QByteArray, bytes);
        QCOMPARE(protocol::BuildWritePacket(packet, addressImage()), bytes);
    }

    void firstPacketIgnoresTheImageHeader() {
        RadioImage image;
        // The header area is filled with 0x5A, yet packet 1 still comes out unchanged.
        image.fill(addr::ImageHeader, addr::ImageHeaderLength, 0x5A);
        QCOMPARE(protocol::BuildWritePacket(1, image), hex("57000010FFFFFFFFFFFFFFFFFFFFFF00FFFF03FF"));
    }

    void writePlanCoversExactlyTheWrittenAreasInOrder() {
        const auto& plan = protocol::WritePlan();
        QCOMPARE(int(plan.size()), 49);
        std::array<int, addr::ImageSize> written{};
        int previous = -1;
        for (const auto& p : plan) {
            // Addresses must rise strictly, so packets neither repeat nor go backwards.
            QVERIFY(p.address > previous);
            previous = p.address;
            for (int i = 0; i < p.length; ++i)
                ++written.at(static_cast<std::size_t>(p.address + i));
        }
        for (int a = 0; a < addr::ImageSize; ++a) {
            // 0x180 bytes plus 0x188 bytes makes 776, which matches 48 packets of 16 bytes plus
            // one of 8.
            const bool expected = a < 0x180 || (a >= 0x1B8 && a < 0x340);
            QVERIFY2(written.at(static_cast<std::size_t>(a)) == (expected ? 1 : 0),
                     qPrintable(QString::number(a, 16)));
        }
        int eights = 0;
        for (const auto& p : plan)
            eights += p.length == 8 ? 1 : 0;
        QCOMPARE(eights, 1);
        QCOMPARE(plan.at(28).address, 0x1F8);
        QCOMPARE(plan.at(28).length, 8);
    }

    void portDevices_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        // COM1–8 map to ttyUSB0–7, COM9–12 to ttyACM0–3 and COM13–20 to ttyS0–7; ports outside
        // 1–20 give an empty path.
        QTest::newRow("COM1") << 1 << "/dev/ttyUSB0";
        QTest::newRow("COM8") << 8 << "/dev/ttyUSB7";
        QTest::newRow("COM9") << 9 << "/dev/ttyACM0";
        QTest::newRow("COM12") << 12 << "/dev/ttyACM3";
        QTest::newRow("COM13") << 13 << "/dev/ttyS0";
        QTest::newRow("COM20") << 20 << "/dev/ttyS7";
        QTest::newRow("COM0") << 0 << "";
        QTest::newRow("COM21") << 21 << "";
    }
    void portDevices() {
        QFETCH(int, port);
        QFETCH(QString, device);
        // Clears any override left by the environment or another test, so the default mapping is
        // the one being checked.
        qunsetenv(PortResolver::overrideVariable(port).constData());
        QCOMPARE(PortResolver::devicePath(port), device);
    }

    void environmentMapsAnyPortToAnyPath() {
        qputenv("KARVO_COM4", "/dev/pts/42");
        // An override also works for port 21, which has no default path.
        qputenv("KARVO_COM21", "/tmp/radio");
        QCOMPARE(PortResolver::devicePath(4), QString("/dev/pts/42"));
        QCOMPARE(PortResolver::devicePath(21), QString("/tmp/radio"));
        QCOMPARE(PortResolver::devicePath(5), QString("/dev/ttyUSB4"));
        // An empty value counts as no override, so port 4 falls back to ttyUSB3.
        qputenv("KARVO_COM4", "");
        QCOMPARE(PortResolver::devicePath(4), QString("/dev/ttyUSB3"));
        qunsetenv("KARVO_COM4");
        qunsetenv("KARVO_COM21");
        QCOMPARE(PortResolver::portName(13), QString("COM13"));
    }
};

// No application object is created, since these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
