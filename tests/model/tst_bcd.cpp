/*
 * Checks the frequency and tone codecs used by channel records. A frequency is four BCD bytes,
 * least significant pair first, counting 10 Hz steps, so 146.52000 MHz is 00 20 65 14 and its text
 * has three integer digits and five decimals. A tone word is two bytes, low byte first. It holds
 * either a QT tone in tenths of a hertz (67.0 is 0x029E, 670) or a DQT code whose octal digits
 * make its text (D023 has 0x13 in its low byte). Reading tolerates odd bytes, but parsing refuses
 * any text that would not read back the same.
 */
#include "model/bcd.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;

Q_DECLARE_METATYPE(std::string)

using karvo::test::hex;

namespace {
// Copies the four encoded bytes into a QByteArray so they compare directly with the hex test data.
QByteArray bytesOf(const BcdBytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), 4);
}
// Views the QByteArray's bytes without copying; the span is only valid while b lives.
std::span<const std::uint8_t> span(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}
} // namespace

class TestBcd : public QObject {
    Q_OBJECT
private slots:
    // A top byte of 00 or FF reads as no frequency. A nibble above 9 still yields digits, each
    // byte giving high × 10 + low, as the expected texts show: 00 FF 50 14 reads as 14, 50, 165,
    // 00, that is 145.016500, shown as 145.01650. In the last row 141.659905 rounds up to
    // 141.65991.
    void frequencyText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("146.52") << hex("00206514") << "146.52000";
        QTest::newRow("50 MHz") << hex("00000005") << "050.00000";
        QTest::newRow("6.25 kHz step") << hex("25066014") << "146.00625";
        QTest::newRow("msb 00 is none") << hex("12345600") << "000.00000";
        QTest::newRow("msb FF is none") << hex("FFFFFFFF") << "000.00000";
        QTest::newRow("non-BCD nibble") << hex("00000A14") << "141.00000";
        QTest::newRow("FF inside a frequency") << hex("00FF5014") << "145.01650";
        QTest::newRow("rounds up") << hex("0599FF14") << "141.65991";
    }
    void frequencyText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(BcdFrequencyText(span(bytes))), text);
    }

    // The integer part may be short: 440 puts 44 into the top byte, and 10 gives 01, the lowest
    // frequency accepted.
    void frequencyFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("146.52000") << "146.52000" << hex("00206514");
        QTest::newRow("146.00625") << "146.00625" << hex("25066014");
        QTest::newRow("050.00000") << "050.00000" << hex("00000005");
        QTest::newRow("short form") << "440" << hex("00000044");
        QTest::newRow("lowest") << "10" << hex("00000001");
        QTest::newRow("top of range") << "999.99999" << hex("99999999");
    }
    void frequencyFromText() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const auto encoded = BcdFrequencyFromText(text.toStdString());
        QVERIFY(encoded.has_value());
        QCOMPARE(bytesOf(*encoded), bytes);
    }

    // Texts that no record bytes read back as.
    void frequencyOutOfRangeIsRefused() {
        // Refused here: 1000 MHz and up, below 10 MHz or zero, negatives, more than five decimals,
        // a comma, leading or trailing characters, an exponent and a bare leading dot.
        for (const char* text : {"1000.0", "-146.52", "146.123456", "155.05 MHz", "abc", "", "9.99999",
                                 "000.00000", "146,52", " 146.52", "1e308", ".5"})
            QVERIFY2(!BcdFrequencyFromText(text).has_value(), text);
    }

    // EncodeBcdFrequency and DecodeBcdFrequency work on the plain 10 Hz count, so 0 round trips
    // here even though the text reader shows a 00 top byte as no frequency. Unlike the text
    // reader, the decoder refuses a nibble above 9.
    void bcdRoundTrip() {
        for (std::uint32_t units : {0u, 1u, 13'600'000u, 14'652'000u, 51'200'000u, 99'999'999u}) {
            const BcdBytes b = EncodeBcdFrequency(units);
            QCOMPARE(DecodeBcdFrequency(b), std::optional<std::uint32_t>(units));
        }
        const QByteArray bad = hex("0A000014");
        QVERIFY(!DecodeBcdFrequency(span(bad)).has_value());
    }

    // D023N and D023I differ only by 0x80 in the high byte, and D754 is 0x1EC with the low bit of
    // 0x29, octal 754. A QT word needs a nonzero high byte, so 00 01 (256 tenths, 25.6) is the
    // lowest tone. The words 00 00, FF FF, 9E 00, 12 FF and 10 40 read as the none text passed in.
    void toneText_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("text");
        QTest::newRow("D023N") << 0x13 << 0x28 << "D023N";
        QTest::newRow("D023I") << 0x13 << 0xA8 << "D023I";
        QTest::newRow("D754N") << 0xEC << 0x29 << "D754N";
        QTest::newRow("67.0") << 0x9E << 0x02 << "67.0";
        QTest::newRow("159.8") << 0x3E << 0x06 << "159.8";
        QTest::newRow("254.1") << 0xED << 0x09 << "254.1";
        QTest::newRow("256 tenths") << 0x00 << 0x01 << "25.6";
        QTest::newRow("00 00") << 0x00 << 0x00 << "None";
        QTest::newRow("FF FF") << 0xFF << 0xFF << "None";
        QTest::newRow("high byte 0") << 0x9E << 0x00 << "None";
        QTest::newRow("12 FF") << 0x12 << 0xFF << "None";
        QTest::newRow("QT over 9999.9 has no text") << 0x10 << 0x40 << "None";
    }
    void toneText() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, text);
        const ToneWordBytes word{static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)};
        QCOMPARE(QString::fromStdString(ToneWordText(word, "None")), text);
    }

    // None stores as FF FF; the QT words run from 25.6 (0x0100) to 819.1 (0x1FFF).
    void toneFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("D023N") << "D023N" << 0x13 << 0x28;
        QTest::newRow("D023I") << "D023I" << 0x13 << 0xA8;
        QTest::newRow("D754N") << "D754N" << 0xEC << 0x29;
        QTest::newRow("67.0") << "67.0" << 0x9E << 0x02;
        QTest::newRow("254.1") << "254.1" << 0xED << 0x09;
        QTest::newRow("None word") << "None" << 0xFF << 0xFF;
        QTest::newRow("lowest QT word") << "25.6" << 0x00 << 0x01;
        QTest::newRow("highest QT word") << "819.1" << 0xFF << 0x1F;
    }
    void toneFromText() {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        const auto word = ToneWordFromText(text.toStdString(), "None");
        QVERIFY(word.has_value());
        QCOMPARE(int(word->low), low);
        QCOMPARE(int(word->high), high);
    }

    // D089 has digits outside octal, 6553.6 is 65536 tenths and needs more than 16 bits, and a
    // negative tone has no word.
    void toneTextsThatCannotBeStored() {
        QVERIFY(!ToneWordFromText("D089N", "None").has_value());
        QVERIFY(!ToneWordFromText("6553.6", "None").has_value());
        QVERIFY(!ToneWordFromText("-67.0", "None").has_value());
        // Stored as words that would read back as no tone or as a DQT code.
        for (const char* text : {"819.2", "1000.0", "999.99999", "25.5", "0", "无", "", "88.55", "abc",
                                 "D023NX", "D02N", "xD023N", "D023n"})
            QVERIFY2(!ToneWordFromText(text, "None").has_value(), text);
    }
};

QTEST_APPLESS_MAIN(TestBcd)
#include "tst_bcd.moc"
