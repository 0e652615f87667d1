/*
 * Tests the parsers that bring test-mode replies into the application state. The tuning dump is
 * scattered into image addresses 0x181-0x1AF and nine test-point values, while an eight-byte
 * test-frequency record becomes receive and transmit text for the channel chosen by the block
 * counter. A received record can also be compared with the one stored in the image. Helpers build
 * dumps whose bytes name their own positions, BCD halves in the record's byte order, and a state
 * whose defaults are loaded by InitAllFrameData. Each test also checks what must stay untouched:
 * the other image bytes, the other channels, and the image after a comparison.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "model/test_mode_parsers.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;

using karvo::test::hex;

namespace {
// Views the array's bytes without copying, so the array must outlive the span. A temporary passed
// straight into a call lives until that call's full expression ends.
std::span<const std::uint8_t> span(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// A dump whose position p (1-62) holds the byte p, so every destination shows where it came from.
QByteArray numberedDump(int length = TuningDumpLength) {
    // Any length other than the default makes a dump that the parser must reject.
    QByteArray dump;
    for (int p = 1; p <= length; ++p)
        dump.append(static_cast<char>(p));
    return dump;
}

// Eight decimal digits (most significant first) as the four record bytes, least significant first.
QByteArray bcdHalf(const QByteArray& digits) {
    // "14652000" becomes 14 65 20 00, then 00 20 65 14 after reversing, which is the record form
    // that reads as 146.52000.
    const QByteArray b = QByteArray::fromHex(digits);
    QByteArray reversed;
    for (auto it = b.rbegin(); it != b.rend(); ++it)
        reversed.append(*it);
    return reversed;
}

AppState freshState() {
    AppState state;
    // The band and model codes are set first, then InitAllFrameData fills the document and
    // test-mode defaults that later tests compare against.
    state.document.image.setBandCode(0x01);
    state.document.image.setModelCode(0xF8);
    InitAllFrameData(state.document, state.testMode);
    return state;
}
} // namespace

class TestTestModeParsers : public QObject {
    Q_OBJECT
private slots:
    void tuningDumpGoesToItsPlaces() {
        AppState state = freshState();
        ParseTuningData(state.document.image, state.testMode, span(numberedDump()));

        // TuningBlock address -> dump position, as the radio lays the dump out.
        const QList<QPair<int, int>> bytes = {
            {0x1A7, 2},  {0x1A6, 3},  {0x1A5, 4},  {0x1A4, 5},  {0x1A3, 7},  {0x1A2, 8},  {0x1A1, 9},
            {0x1A0, 10}, {0x185, 12}, {0x184, 13}, {0x183, 14}, {0x182, 15}, {0x181, 16}, {0x18A, 18},
            {0x189, 19}, {0x188, 20}, {0x187, 21}, {0x186, 22}, {0x192, 25}, {0x191, 26}, {0x190, 27},
            {0x18F, 28}, {0x18E, 30}, {0x18D, 31}, {0x18C, 32}, {0x18B, 33}, {0x196, 35}, {0x195, 36},
            {0x194, 37}, {0x193, 38}, {0x19A, 40}, {0x199, 41}, {0x198, 42}, {0x197, 43}, {0x19C, 44},
            {0x19B, 45}, {0x19F, 47}, {0x19E, 48}, {0x19D, 49}, {0x1AB, 51}, {0x1AA, 52}, {0x1A9, 53},
            {0x1A8, 54}, {0x1AC, 55}, {0x1AD, 56}, {0x1AE, 57}, {0x1AF, 58}};
        // The list must hold as many entries as the 47 addresses from 0x181 to 0x1AF. Positions
        // left out of it (1, 6, 11, 17, 23, 24, 29, 34, 39, 46, 50) are either test points or
        // unused.
        QCOMPARE(bytes.size(), 0x1AF - 0x181 + 1);
        // On failure, the message names the address in hex.
        for (const auto& [address, position] : bytes)
            QVERIFY2(state.document.image.at(address) == position, qPrintable(QString::number(address, 16)));

        // Slots 1-9: items 1, 2, 3, 4, 5, 6, 8, 10, 9.
        const std::array<std::uint8_t, 9> testPoints = {11, 17, 29, 24, 34, 39, 46, 1, 6};
        // Each slot holds its own dump position, so slot 8 reading 1 shows it came from the dump's
        // first byte.
        QCOMPARE(state.testMode.testPointValues, testPoints);
    }

    void tuningDumpLeavesTheRestAlone() {
        AppState state = freshState();
        // Marked bytes just below and above the dumped range would reveal any write that spills
        // past 0x181-0x1AF.
        state.document.image.set(0x180, 0x11);
        state.document.image.fill(0x1B0, 8, 0x22);
        const RadioImage before = state.document.image;
        QByteArray dump(TuningDumpLength, '\xFF');
        // Positions 23 and 50 feed no address and no test point, so their distinct values must
        // turn up nowhere.
        dump[22] = 0x33; // position 23
        dump[49] = 0x44; // position 50
        ParseTuningData(state.document.image, state.testMode, span(dump));

        // Every image address is checked: those inside 0x181-0x1AF must be FF, and all others must
        // equal the saved copy.
        for (int a = 0; a < addr::ImageSize; ++a) {
            const bool dumped = a >= 0x181 && a <= 0x1AF;
            QCOMPARE(state.document.image.at(a), dumped ? std::uint8_t{0xFF} : before.at(a));
        }
        for (std::uint8_t v : state.testMode.testPointValues)
            QCOMPARE(v, std::uint8_t{0xFF});
    }

    // Lengths 0, 58, 61 and 63 are all rejected; only TuningDumpLength (62) is parsed.
    void incompleteOrOverlongDumpChangesNothing_data() {
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("up to VOX10 only") << 58;
        QTest::newRow("one short") << 61;
        QTest::newRow("one too many") << 63;
    }
    void incompleteOrOverlongDumpChangesNothing() {
        QFETCH(int, length);
        AppState state = freshState();
        const RadioImage before = state.document.image;
        ParseTuningData(state.document.image, state.testMode, span(numberedDump(length)));
        QCOMPARE(state.document.image, before);
        // The all-zero array is what freshState leaves, so any partial parse would show here.
        QCOMPARE(state.testMode.testPointValues, (std::array<std::uint8_t, 9>{}));
    }

    // A record holds four receive bytes, then four transmit bytes, each half BCD with its least
    // significant byte first, read as three digits, a point and five decimals. An FF first byte
    // empties both texts to "0", even when the transmit half is valid.
    void testRecordTexts_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::newRow("rx and tx") << hex("0020651400005014") << "146.52000"
                                   << "145.00000";
        QTest::newRow("50 MHz") << hex("0000000500000005") << "050.00000"
                                << "050.00000";
        QTest::newRow("below 1 MHz") << hex("0050000000000000") << "000.05000"
                                     << "000.00000";
        QTest::newRow("first byte empty") << hex("FF20651400206514") << "0"
                                          << "0";
        QTest::newRow("tx not a frequency") << hex("00206514FFFFFFFF") << "146.52000"
                                            << "0";
        // A non-decimal nibble spoils only its own half: receive becomes "0" while transmit still
        // decodes.
        QTest::newRow("rx nibble above 9") << hex("0A20651400206514") << "0"
                                           << "146.52000";
        QTest::newRow("top of range") << hex("9999999999999999") << "999.99999"
                                      << "999.99999";
    }
    void testRecordTexts() {
        QFETCH(QByteArray, record);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        AppState state;
        // The counter is 1-based, so 5 fills testChannels[4].
        state.testMode.blockCounter = 5;
        ParseTestFreqRecord(state.testMode, span(record));
        QCOMPARE(QString::fromStdString(state.testMode.testChannels[4].rxText), rx);
        QCOMPARE(QString::fromStdString(state.testMode.testChannels[4].txText), tx);
        // No other channel may receive text.
        for (int i = 0; i < 16; ++i)
            if (i != 4)
                QVERIFY(state.testMode.testChannels[static_cast<std::size_t>(i)].rxText.empty());
    }

    void testRecordFillsEachChannelByCounter() {
        AppState state;
        for (int n = 1; n <= 16; ++n) {
            state.testMode.blockCounter = n;
            // For n = 3, "10300000" becomes 00 00 30 10 and reads as 103.00000. The same half
            // serves as both receive and transmit.
            const QByteArray half = bcdHalf(QByteArray::number(100 + n) + "00000");
            ParseTestFreqRecord(state.testMode, span(half + half));
        }
        for (int n = 1; n <= 16; ++n)
            QCOMPARE(
                QString::fromStdString(state.testMode.testChannels[static_cast<std::size_t>(n - 1)].rxText),
                QString("%1.00000").arg(100 + n));
    }

    // A record is parsed only when it is exactly 8 bytes long and the counter lies in 1-16, so 0,
    // 17, 31 and -1 are all refused.
    void testRecordIgnoresBadLengthOrCounter_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("counter");
        QTest::newRow("short") << hex("00206514002065") << 3;
        QTest::newRow("long") << hex("002065140020651400") << 3;
        QTest::newRow("empty") << QByteArray() << 3;
        QTest::newRow("counter 0") << hex("0020651400206514") << 0;
        QTest::newRow("counter 17") << hex("0020651400206514") << 17;
        QTest::newRow("counter 31") << hex("0020651400206514") << 31;
        QTest::newRow("negative counter") << hex("0020651400206514") << -1;
    }
    void testRecordIgnoresBadLengthOrCounter() {
        QFETCH(QByteArray, record);
        QFETCH(int, counter);
        AppState state;
        // Every channel is pre-filled with "1" and "2", so any write would show.
        for (auto& r : state.testMode.testChannels)
            r = {"1", "2"};
        state.testMode.blockCounter = counter;
        ParseTestFreqRecord(state.testMode, span(record));
        for (const auto& r : state.testMode.testChannels) {
            QCOMPARE(r.rxText, std::string("1"));
            QCOMPARE(r.txText, std::string("2"));
        }
        // The comparison also answers false for these same inputs.
        QVERIFY(!CompareTestFreq(state.document.image, state.testMode, span(record)));
    }

    // When both records start with FF they count as equal, whatever the rest holds. Non-decimal
    // bytes are compared as raw bytes, so identical ones still match.
    void compareWithImage_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("received");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << hex("0020651400005014") << hex("0020651400005014") << true;
        QTest::newRow("both empty") << hex("FFFFFFFFFFFFFFFF") << hex("FF20651400005014") << true;
        QTest::newRow("stored empty") << hex("FF20651400005014") << hex("0020651400005014") << false;
        QTest::newRow("received empty") << hex("0020651400005014") << hex("FF20651400005014") << false;
        QTest::newRow("last byte differs") << hex("0020651400005014") << hex("0020651400005015") << false;
        QTest::newRow("rx differs") << hex("0020651400005014") << hex("0120651400005014") << false;
        QTest::newRow("non-decimal equal") << hex("0A2065140000501F") << hex("0A2065140000501F") << true;
    }
    void compareWithImage() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, received);
        QFETCH(bool, equal);
        AppState state = freshState();
        state.testMode.blockCounter = 9;
        // The stored record goes to the slot of counter 9, the one CompareTestFreq must read.
        state.document.image.write(addr::testFreqRecord(9), span(stored));
        const RadioImage before = state.document.image;
        QCOMPARE(CompareTestFreq(state.document.image, state.testMode, span(received)), equal);
        // A comparison must leave the image unchanged.
        QCOMPARE(state.document.image, before);
    }

    void compareUsesTheCounterRecord() {
        AppState state = freshState();
        // Default records 1-6 are set, 7-16 empty.
        const QByteArray record1(
            reinterpret_cast<const char*>(state.document.image.range(addr::testFreqRecord(1), 8).data()), 8);
        state.testMode.blockCounter = 1;
        // Record 1 is copied from the defaults, so it matches at counter 1 but not against record
        // 2. Record 16 is empty by default, so any record starting with FF matches it.
        QVERIFY(CompareTestFreq(state.document.image, state.testMode, span(record1)));
        state.testMode.blockCounter = 2;
        QVERIFY(!CompareTestFreq(state.document.image, state.testMode, span(record1)));
        state.testMode.blockCounter = 16;
        QVERIFY(CompareTestFreq(state.document.image, state.testMode, span(hex("FF00000000000000"))));
    }
};

QTEST_APPLESS_MAIN(TestTestModeParsers)
#include "tst_test_mode_parsers.moc"
