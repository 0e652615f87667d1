/*
 * Checks what InitAllFrameData leaves in a document and its test-mode state after a reset, across
 * many model and band codes. Each test builds its state through resetFor, which first fills the
 * whole image with 0x5A, so any byte the reset skips shows up as 5a. The checks then compare the
 * per-band limits and six test records, the identity bytes, every remaining field default, and the
 * tune data. The fieldDefaults map and the bcd packer supply the expected bytes. The last two
 * tests check the eight-channel rule and the image's little-endian word access without a reset.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "model/model_identity_view.h"

#include "support/fixtures.h"

#include <QtTest>

#include <map>

using namespace karvo;

using karvo::test::bytesAt;

namespace {

// Every byte the defaults set to something other than 0xFF, apart from identity and test records.
const std::map<int, int>& fieldDefaults() {
    // Built once on the first call and shared by every lookup in fieldDefaultsAndSpareBytes. An
    // address left out of this map is expected to be 0xFF, such as 0x161 between the ScanSettings
    // bytes.
    static const std::map<int, int> m = {
        // DtmfSettings
        {0x110, 0},
        {0x111, 0},
        {0x112, 10},
        {0x113, 0},
        {0x114, 0},
        {0x115, 1},
        {0x116, 0},
        {0x117, 10},
        {0x118, 0},
        {0x119, 0},
        {0x11A, 0},
        // PF2 Squelch Off Momentary; PF1 stays FF
        {0x11E, 10},
        // DtmfIdCode "000"
        {0x120, 0x30},
        {0x121, 0x30},
        {0x122, 0x30},
        // OptionalFeatures and the spare 0x13F
        {0x12A, 0},
        {0x12B, 0},
        {0x12C, 0},
        {0x12D, 0},
        {0x12E, 1},
        {0x12F, 0},
        {0x130, 4},
        {0x131, 0},
        {0x132, 0},
        {0x133, 0},
        {0x134, 5},
        {0x135, 0},
        {0x136, 1},
        {0x137, 0},
        {0x138, 0},
        {0x139, 0},
        {0x13A, 5},
        {0x13B, 1},
        {0x13C, 0},
        {0x13D, 0},
        {0x13E, 0},
        {0x13F, 0},
        // BeginTxCode "12345"
        {0x140, 0x31},
        {0x141, 0x32},
        {0x142, 0x33},
        {0x143, 0x34},
        {0x144, 0x35},
        // ScanSettings
        {0x160, 0},
        {0x162, 31},
        {0x163, 51},
        {0x164, 1},
        {0x165, 3},
        {0x166, 0},
        {0x167, 3},
        {0x168, 0},
        // FleetCallOwn and the spares around it
        {0x171, 0},
        {0x172, 0},
        {0x173, 0x90},
        {0x174, 0x01},
        {0x175, 0},
        {0x176, 0x0A},
        {0x177, 0},
        {0x178, 1},
        {0x179, 0},
        {0x17C, 0},
        {0x17D, 0},
        {0x17E, 0},
        {0x17F, 0},
        // StunType
        {0x1FA, 0},
    };
    return m;
}

// Packs a frequency written as in the tables ("155.05") into record bytes, least significant first.
QByteArray bcd(const char* mhz) {
    const QString text = QString::fromLatin1(mhz);
    const QStringList parts = text.split('.');
    // The integer part is padded on the left to three digits and the fraction on the right to
    // five, giving eight digits: "155.05" becomes "15505000".
    const QString digits = parts[0].rightJustified(3, '0') + parts.value(1).leftJustified(5, '0');
    QByteArray out;
    // Walks the digit pairs from the last one back, one byte per pair, with the pair's first digit
    // in the high nibble. For "15505000" the pairs 00, 50, 50, 15 give bytes 00 50 50 15, the
    // first receive frequency expected in testRecordsOfBand01AsBytes.
    for (int i = 6; i >= 0; i -= 2)
        out.append(char((digits[i].digitValue() << 4) | digits[i + 1].digitValue()));
    return out;
}

// Runs a full reset for one model and band code and returns the resulting state for the checks to
// inspect.
AppState resetFor(int modelCode, int bandCode) {
    AppState s;
    // Junk everywhere first: the reset must rewrite every byte but the two codes.
    for (int a = 0; a < addr::ImageSize; ++a)
        s.document.image.set(a, 0x5A);
    // The codes are written after the junk fill so the reset sees them; the limits, records and
    // identity it produces depend on them.
    s.document.image.setModelCode(std::uint8_t(modelCode));
    s.document.image.setBandCode(std::uint8_t(bandCode));
    // Plants a value other than 0x80 in the tune data, so tuneDataIsReset can tell that the reset
    // rewrote it.
    s.testMode.tune.tuneData[1][3] = 0x11;
    InitAllFrameData(s.document, s.testMode);
    return s;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows for the slot of
// the same name, which reads them with QFETCH.
class TestImageDefaults : public QObject {
    Q_OBJECT
private slots:
    // Band codes not listed get the 0x33 limits and records, as the three any-other rows expect.
    // Codes 0x00 and 0x01 share one set of records, as do 0x20/0x21, 0x41/0x43 and 0x70/0x71.
    void bandRows_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QStringList>("records"); // RX/TX pairs of records 1-6, from the table in MHz
        auto row = [](const char* name, int band, int low, int high, QStringList recs) {
            QTest::newRow(name) << band << low << high << recs;
        };
        // Each entry is RX then TX, built around the centre, the midpoint of the limits, e.g.
        // (136+174)/2 = 155. Record 1 is centre +0.05/+0.10, record 2 the lower edge +0.05/+0.10,
        // record 3 the upper edge -0.05/-0.10, and records 4-6 are simplex at centre, +0.20 and
        // +0.40.
        const QStringList b01 = {"155.05/155.10", "136.05/136.10", "173.95/173.90",
                                 "155.00/155.00", "155.20/155.20", "155.40/155.40"};
        const QStringList b21 = {"470.05/470.10", "450.05/450.10", "489.95/489.90",
                                 "470.00/470.00", "470.20/470.20", "470.40/470.40"};
        const QStringList b33 = {"460.05/460.10", "440.05/440.10", "479.95/479.90",
                                 "460.00/460.00", "460.20/460.20", "460.40/460.40"};
        const QStringList b43 = {"415.05/415.10", "400.05/400.10", "429.95/429.90",
                                 "415.00/415.00", "415.20/415.20", "415.40/415.40"};
        const QStringList b71 = {"491.05/491.10", "470.05/470.10", "511.95/511.90",
                                 "491.00/491.00", "491.20/491.20", "491.40/491.40"};
        row("0x00", 0x00, 136, 174, b01);
        row("0x01", 0x01, 136, 174, b01);
        row("0x02", 0x02, 136, 150,
            {"143.05/143.10", "136.05/136.10", "149.95/149.90", "143.00/143.00", "143.20/143.20",
             "143.40/143.40"});
        row("0x03", 0x03, 150, 174,
            {"162.05/162.10", "150.05/150.10", "173.95/173.90", "162.00/162.00", "162.20/162.20",
             "162.40/162.40"});
        row("0x20", 0x20, 450, 490, b21);
        row("0x21", 0x21, 450, 490, b21);
        row("0x33", 0x33, 440, 480, b33);
        row("0x41", 0x41, 400, 430, b43);
        row("0x43", 0x43, 400, 430, b43);
        row("0x53", 0x53, 350, 370,
            {"360.05/360.10", "350.05/350.10", "369.95/369.90", "360.00/360.00", "360.20/360.20",
             "360.40/360.40"});
        row("0x63", 0x63, 370, 390,
            {"380.05/380.10", "370.05/370.10", "389.95/389.90", "380.00/380.00", "380.20/380.20",
             "380.40/380.40"});
        row("0x70", 0x70, 470, 512, b71);
        row("0x71", 0x71, 470, 512, b71);
        row("0x73", 0x73, 400, 470,
            {"435.05/435.10", "400.05/400.10", "469.95/469.90", "435.00/435.00", "435.20/435.20",
             "435.40/435.40"});
        row("0x83", 0x83, 490, 512,
            {"501.05/501.10", "490.05/490.10", "511.95/511.90", "501.00/501.00", "501.20/501.20",
             "501.40/501.40"});
        row("0xF0", 0xF0, 100, 550,
            {"325.05/325.10", "100.05/100.10", "549.95/549.90", "325.00/325.00", "325.20/325.20",
             "325.40/325.40"});
        row("0x09 any other", 0x09, 440, 480, b33);
        row("0x0A any other", 0x0A, 440, 480, b33);
        row("0x99 any other", 0x99, 440, 480, b33);
    }
    void bandRows() {
        QFETCH(int, band);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QStringList, records);
        const AppState s = resetFor(0xF8, band);
        QCOMPARE(s.document.bandLowerMHz, low);
        QCOMPARE(s.document.bandUpperMHz, high);
        // band >= 10 compares against decimal ten, so the 0x09 row expects the 100-280 hardware
        // range and the 0x0A row expects 327-550.
        QCOMPARE(s.document.hardwareUpperMHz, band >= 10 ? 550 : 280);
        QCOMPARE(s.document.hardwareLowerMHz, band >= 10 ? 327 : 100);
        for (int n = 1; n <= 6; ++n) {
            const QStringList pair = records[n - 1].split('/');
            const QByteArray expected = bcd(pair[0].toLatin1()) + bcd(pair[1].toLatin1());
            // Record n starts at 0x280 + 8*(n-1) and holds four packed RX bytes then four TX
            // bytes, so the six records fill 0x280-0x2AF.
            QCOMPARE(bytesAt(s.document.image, 0x280 + 8 * (n - 1), 8).toHex(' '), expected.toHex(' '));
        }
        // The rest of the record area, up to 0x2FF, must be left at 0xFF.
        for (int a = 0x2B0; a < 0x300; ++a)
            QCOMPARE(int(s.document.image.at(a)), 0xFF);
    }

    // Pins the packed layout with literal bytes, so a mistake shared by bcd and the reset would
    // still be caught.
    void testRecordsOfBand01AsBytes() {
        const AppState s = resetFor(0xF8, 0x01);
        const char* expected[6] = {"00 50 50 15 00 00 51 15", "00 50 60 13 00 00 61 13",
                                   "00 50 39 17 00 00 39 17", "00 00 50 15 00 00 50 15",
                                   "00 00 52 15 00 00 52 15", "00 00 54 15 00 00 54 15"};
        for (int n = 1; n <= 6; ++n)
            QCOMPARE(bytesAt(s.document.image, 0x280 + 8 * (n - 1), 8).toHex(' '),
                     QByteArray(expected[n - 1]));
    }

    void identity_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QByteArray>("identity");
        QTest::newRow("J5814") << 0xF8 << 0x01 << QByteArray::fromHex("4A3538313401F8FF");
        QTest::newRow("J6814") << 0xF8 << 0x21 << QByteArray::fromHex("4A3638313421F8FF");
        QTest::newRow("J5819") << 0xF9 << 0x00 << QByteArray::fromHex("4A3538313900F9FF");
        QTest::newRow("J6819") << 0xF9 << 0x21 << QByteArray::fromHex("4A3638313921F9FF");
        QTest::newRow("J6819 band 02") << 0xF9 << 0x02 << QByteArray::fromHex("4A3638313902F9FF");
        QTest::newRow("J5813") << 0xFC << 0x01 << QByteArray::fromHex("4A3538313301FCFF");
        QTest::newRow("J6813") << 0xFC << 0x73 << QByteArray::fromHex("4A3638313373FCFF");
        QTest::newRow("unknown model 0x55") << 0x55 << 0x33 << QByteArray::fromHex("4A363831FF3355FF");
        QTest::newRow("model 0x00") << 0x00 << 0x01 << QByteArray::fromHex("4A353831FF0100FF");
    }
    // Compares the eight bytes at 0x1B8 with the expected identity, then reads the same bytes back
    // through ModelIdentityView.
    void identity() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QByteArray, identity);
        const AppState s = resetFor(model, band);
        QCOMPARE(bytesAt(s.document.image, 0x1B8, 8).toHex(' '), identity.toHex(' '));
        // The typed view names the same bytes.
        QCOMPARE(ModelIdentityView::bandCode.get(s.document.image), band);
        QCOMPARE(ModelIdentityView::modelCode.get(s.document.image), model);
        // Each of the first CharacterCount identity bytes must read back unchanged through the
        // character accessor. The cast to std::uint8_t keeps bytes above 0x7F from comparing as
        // negative chars.
        for (int i = 0; i < ModelIdentityView::CharacterCount; ++i)
            QCOMPARE(ModelIdentityView::character(i).get(s.document.image),
                     int(std::uint8_t(identity.at(i))));
    }

    // Runs only for model 0xF8 and band 0x01. Because of the 0x5A fill, a byte the reset misses
    // fails with 5a in the message.
    void fieldDefaultsAndSpareBytes() {
        const AppState s = resetFor(0xF8, 0x01);
        for (int a = 0; a < addr::ImageSize; ++a) {
            if (a >= 0x1B8 && a <= 0x1BF)
                continue; // identity, checked above
            if (a >= 0x280 && a < 0x2B0)
                continue; // test records 1-6, checked above
            const auto it = fieldDefaults().find(a);
            const int expected = it == fieldDefaults().end() ? 0xFF : it->second;
            // The message prints the address as three hex digits and the bytes as two, for example
            // "address 0x161: 5a, expected ff".
            QVERIFY2(s.document.image.at(a) == expected,
                     qPrintable(QString("address 0x%1: %2, expected %3")
                                    .arg(a, 3, 16, QChar('0'))
                                    .arg(s.document.image.at(a), 2, 16, QChar('0'))
                                    .arg(expected, 2, 16, QChar('0'))));
        }
    }

    // Every tune byte, including the 0x11 planted by resetFor, must read 0x80 afterwards, and the
    // backup must equal the tune data.
    void tuneDataIsReset() {
        const AppState s = resetFor(0xF9, 0x21);
        for (const auto& row : s.testMode.tune.tuneData)
            for (auto b : row)
                QCOMPARE(int(b), 0x80);
        QVERIFY(s.testMode.tune.tuneDataBackup == s.testMode.tune.tuneData);
    }

    // Only model 0xF9 with band 0x00, 0x01, 0x20, 0x21, 0x70 or 0x71 counts as eight-channel.
    // Other F9 bands do not, and neither do those bands under other models.
    void eightChannelRule_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<bool>("eight");
        for (int band : {0x00, 0x01, 0x20, 0x21, 0x70, 0x71})
            QTest::addRow("F9/%02X", band) << 0xF9 << band << true;
        for (int band : {0x02, 0x03, 0x33, 0x43, 0x53, 0x63, 0x83, 0xFF})
            QTest::addRow("F9/%02X", band) << 0xF9 << band << false;
        QTest::newRow("F8/21") << 0xF8 << 0x21 << false;
        QTest::newRow("FC/01") << 0xFC << 0x01 << false;
        QTest::newRow("55/21") << 0x55 << 0x21 << false;
    }
    void eightChannelRule() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(bool, eight);
        RadioImage image;
        image.setModelCode(std::uint8_t(model));
        image.setBandCode(std::uint8_t(band));
        QCOMPARE(IsEightChannelModel(image), eight);
        // Called a second time to check that the answer does not change between calls on the same
        // image.
        QCOMPARE(IsEightChannelModel(image), eight);
    }

    // Words are little-endian. Reading at 0x165 gives 0x2C + 0x01*256 = 300, and 400 = 0x0190 is
    // stored at 0x173 as 0x90 then 0x01, the same pair the reset leaves there.
    void littleEndianWords() {
        RadioImage image;
        image.set(0x165, 0x2C);
        image.set(0x166, 0x01);
        QCOMPARE(image.word(0x165), 300);
        image.setWord(0x173, 400);
        QCOMPARE(int(image.at(0x173)), 0x90);
        QCOMPARE(int(image.at(0x174)), 0x01);
    }
};

QTEST_APPLESS_MAIN(TestImageDefaults)
#include "tst_image_defaults.moc"
