/*
 * Checks the test-frequency table helpers: band-code limits, the text a four-byte BCD cell shows,
 * snapping typed text onto the band and onto a raster, committing an edit into the radio image,
 * grid navigation, and the snapshot that decides whether closing should warn. Each record is eight
 * bytes, with RX in the first four and TX in the last four, as the byte checks show.
 * defaultImage(0x01) fills records 1 to 6 and leaves record 7 and later empty, so the commit tests
 * use record 7 as an empty row.
 */
#include "model/bcd.h"
#include "model/image_defaults.h"
#include "model/test_freq_view.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::defaultImage;
using karvo::test::hex;

namespace {
std::span<const std::uint8_t> span(const QByteArray& b) {
    // Views the QByteArray's bytes without copying. The span is valid only while b is alive.
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

class TestTestFreqView : public QObject {
    Q_OBJECT
private slots:
    // Several band codes share limits, for example 00 and 01, and 20 and 21. Codes the table does
    // not know give 0 for both limits.
    void bandTable_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::newRow("00") << 0x00 << 136 << 174;
        QTest::newRow("01") << 0x01 << 136 << 174;
        QTest::newRow("02") << 0x02 << 136 << 150;
        QTest::newRow("03") << 0x03 << 150 << 174;
        QTest::newRow("20") << 0x20 << 450 << 490;
        QTest::newRow("21") << 0x21 << 450 << 490;
        QTest::newRow("33") << 0x33 << 440 << 480;
        QTest::newRow("41") << 0x41 << 400 << 430;
        QTest::newRow("43") << 0x43 << 400 << 430;
        QTest::newRow("53") << 0x53 << 350 << 370;
        QTest::newRow("63") << 0x63 << 370 << 390;
        QTest::newRow("70") << 0x70 << 470 << 512;
        QTest::newRow("71") << 0x71 << 470 << 512;
        QTest::newRow("73") << 0x73 << 400 << 470;
        QTest::newRow("83") << 0x83 << 490 << 512;
        QTest::newRow("F0 unknown here") << 0xF0 << 0 << 0;
        QTest::newRow("99 unknown") << 0x99 << 0 << 0;
    }
    void bandTable() {
        QFETCH(int, band);
        QFETCH(int, lower);
        QFETCH(int, upper);
        const TestFreqBand b = TestFreqBandLimits(static_cast<std::uint8_t>(band));
        QCOMPARE(b.lowerMHz, lower);
        QCOMPARE(b.upperMHz, upper);
    }

    void cellText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Digits are read from the last byte's high nibble toward the first byte's low nibble. For
        // example, 00 20 65 14 gives 1 4 6 5 2 0 0 0, shown as 146.52000.
        QTest::newRow("146.52") << hex("00206514") << "146.52000";
        QTest::newRow("6.25 kHz point") << hex("25066014") << "146.00625";
        QTest::newRow("all FF is no frequency") << hex("FFFFFFFF") << "";
        // Reading stops at A after seven digits. Those digits give 1400000, which shows as
        // 014.00000.
        QTest::newRow("stops at a non-digit nibble") << hex("0A000014") << "014.00000";
        // The first nibble read is F, so no digits are taken and the value is 0.
        QTest::newRow("leading non-digit reads 0") << hex("002065FF") << "000.00000";
        QTest::newRow("zero") << hex("00000000") << "000.00000";
        // Fewer than four bytes show nothing, as all FF does.
        QTest::newRow("too short") << hex("0020") << "";
    }
    void cellText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(q(TestFreqCellText(span(bytes))), text);
    }

    void defaultsShow() {
        const RadioImage image = defaultImage(0x01);
        QCOMPARE(TestFreqRowText(image, 1), (TestFreqRow{"155.05000", "155.10000"}));
        QCOMPARE(TestFreqRowText(image, 2), (TestFreqRow{"136.05000", "136.10000"}));
        QCOMPARE(TestFreqRowText(image, 3), (TestFreqRow{"173.95000", "173.90000"}));
        QCOMPARE(TestFreqRowText(image, 4), (TestFreqRow{"155.00000", "155.00000"}));
        QCOMPARE(TestFreqRowText(image, 5), (TestFreqRow{"155.20000", "155.20000"}));
        QCOMPARE(TestFreqRowText(image, 6), (TestFreqRow{"155.40000", "155.40000"}));
        QCOMPARE(TestFreqRowText(image, 7), TestFreqRow{});
    }

    void snap_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("warning");
        QTest::newRow("146.52") << 0x01 << "146.52"
                                << "146.52000" << false;
        // The nearer candidate wins. 146.519 lies 0.25 kHz from 146.51875 on the 6.25 kHz raster
        // but 1 kHz from 146.520 on the 5 kHz raster. In the next row, 146.521 lies 1 kHz from
        // 146.520 but 2.25 kHz from 146.51875.
        QTest::newRow("6.25 kHz nearer") << 0x01 << "146.519"
                                         << "146.51875" << false;
        QTest::newRow("5 kHz nearer") << 0x01 << "146.521"
                                      << "146.52000" << false;
        QTest::newRow("on the 6.25 raster") << 0x01 << "155.00625"
                                            << "155.00625" << false;
        QTest::newRow("tie goes to 6.25") << 0x01 << "146.5015625"
                                          << "146.50000" << false;
        // Out-of-band entries are clamped to the nearer limit and flagged. The limit itself, 174,
        // is accepted without a warning.
        QTest::newRow("above the band") << 0x01 << "180"
                                        << "174.00000" << true;
        QTest::newRow("below the band") << 0x01 << "100"
                                        << "136.00000" << true;
        QTest::newRow("upper limit") << 0x01 << "174"
                                     << "174.00000" << false;
        // A lone point reads as 0. That is below the band, so it snaps to 136 with a warning. A
        // second point ends the number.
        QTest::newRow("lone point") << 0x01 << "."
                                    << "136.00000" << true;
        QTest::newRow("second point ends") << 0x01 << "146.5.2"
                                           << "146.50000" << false;
        // Limits are inclusive at both ends, so 150 is accepted by both 02 and 03.
        QTest::newRow("02 accepts 150") << 0x02 << "150"
                                        << "150.00000" << false;
        QTest::newRow("02 refuses 151") << 0x02 << "151"
                                        << "150.00000" << true;
        QTest::newRow("03 accepts 150") << 0x03 << "150"
                                        << "150.00000" << false;
        QTest::newRow("03 refuses 149") << 0x03 << "149"
                                        << "150.00000" << true;
        QTest::newRow("83 accepts 512") << 0x83 << "512"
                                        << "512.00000" << false;
        QTest::newRow("83 refuses 489") << 0x83 << "489"
                                        << "490.00000" << true;
        // An unknown band has limits of 0 and 0, so any positive entry snaps to 000.00000 with a
        // warning, while 0 itself is accepted.
        QTest::newRow("unknown band, above 0") << 0x99 << "146"
                                               << "000.00000" << true;
        QTest::newRow("unknown band, 0") << 0x99 << "0"
                                         << "000.00000" << false;
        QTest::newRow("pasted huge number") << 0x01 << "99999999999999999999999"
                                            << "174.00000" << true;
        // An empty entry stays empty and raises no warning.
        QTest::newRow("empty") << 0x01 << ""
                               << "" << false;
    }
    void snap() {
        QFETCH(int, band);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, warning);
        const TestFreqValue v =
            TestFreqSnap(typed.toStdString(), TestFreqBandLimits(static_cast<std::uint8_t>(band)));
        QCOMPARE(q(v.text), text);
        QCOMPARE(v.outOfRange, warning);
    }

    void commit_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QByteArray>("bytes");
        // Column 1 is RX and column 2 is TX. Record 7 starts empty, so the typed value fills both
        // halves of the eight-byte record.
        QTest::newRow("RX into an empty row fills TX") << 1 << "146.52"
                                                       << "146.52000"
                                                       << "146.52000" << hex("0020651400206514");
        QTest::newRow("TX into an empty row fills RX") << 2 << "150"
                                                       << "150.00000"
                                                       << "150.00000" << hex("0000001500000015");
        // The clamped 174.00000 is what both cells show and what both halves store, as 00 00 40
        // 17.
        QTest::newRow("out of range stores the limit") << 1 << "180"
                                                       << "174.00000"
                                                       << "174.00000" << hex("0000401700004017");
    }
    void commit() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(QByteArray, bytes);
        RadioImage image = defaultImage(0x01);
        const TestFreqCommit c =
            CommitTestFreq(image, 7, column, typed.toStdString(), TestFreqRowText(image, 7), false);
        QCOMPARE(q(c.row.rx), rx);
        QCOMPARE(q(c.row.tx), tx);
        QVERIFY(!c.refilled);
        // testFreqRecord(7) is the address of record 7's eight bytes. The image must hold exactly
        // what the returned row shows.
        QCOMPARE(bytesAt(image, addr::testFreqRecord(7), 8), bytes);
        QCOMPARE(TestFreqRowText(image, 7), c.row);
    }

    void commitKeepsThePartner() {
        RadioImage image = defaultImage(0x01);
        // Typing 160 into TX of record 1 rewrites only the TX half. The RX bytes 00 50 50 15 still
        // read 155.05000.
        const auto c = CommitTestFreq(image, 1, 2, "160", TestFreqRowText(image, 1), false);
        QCOMPARE(c.row, (TestFreqRow{"155.05000", "160.00000"}));
        QCOMPARE(bytesAt(image, addr::testFreqRecord(1), 8), hex("0050501500000016"));
    }

    void uncommittedPartnerIsBroughtOntoTheBand() {
        RadioImage image = defaultImage(0x01);
        // The final true marks the partner text as typed but not yet committed. "200" is therefore
        // snapped like the typed cell and clamps to 174.00000.
        const auto c = CommitTestFreq(image, 1, 1, "150", TestFreqRow{"155.05000", "200"}, true);
        QCOMPARE(c.row, (TestFreqRow{"150.00000", "174.00000"}));
        QCOMPARE(bytesAt(image, addr::testFreqRecord(1), 8), hex("0000001500004017"));
    }

    void emptyingEmptiesTheRecord() {
        RadioImage image = defaultImage(0x01);
        // Emptying a cell empties the whole record, which becomes eight FF bytes, while other
        // records remain.
        const auto c = CommitTestFreq(image, 2, 2, "", TestFreqRowText(image, 2), false);
        QCOMPARE(c.row, TestFreqRow{});
        QVERIFY(!c.refilled);
        QCOMPARE(bytesAt(image, addr::testFreqRecord(2), 8), QByteArray(8, char(0xFF)));
    }

    void emptyingTheLastRecordRefills() {
        RadioImage image = defaultImage(0x01);
        const RadioImage defaults = image;
        for (int n : {1, 2, 4, 5, 6})
            image.fill(addr::testFreqRecord(n), 8, 0xFF);
        const auto c = CommitTestFreq(image, 3, 1, "", TestFreqRowText(image, 3), false);
        QVERIFY(c.refilled);
        QCOMPARE(c.row, (TestFreqRow{"173.95000", "173.90000"}));
        // Emptying the last filled record restores the whole 128-byte table to the defaults, and
        // the returned row is record 3's default row.
        QCOMPARE(bytesAt(image, addr::TestFreqTable, 128), bytesAt(defaults, addr::TestFreqTable, 128));
    }

    void emptyCommitOnAnEmptyTableRefills() {
        RadioImage image = defaultImage(0x01);
        image.fill(addr::TestFreqTable, 128, 0xFF);
        // Record 9 has no default, so after the refill its row stays empty while record 1 regains
        // its default.
        const auto c = CommitTestFreq(image, 9, 1, "", {}, false);
        QVERIFY(c.refilled);
        QCOMPARE(c.row, TestFreqRow{});
        QCOMPARE(TestFreqRowText(image, 1), (TestFreqRow{"155.05000", "155.10000"}));
        QCOMPARE(TestFreqRowText(image, 9), TestFreqRow{});
    }

    void unknownBandRefillsNothing() {
        RadioImage image = defaultImage(0x01);
        image.setBandCode(0x99);
        image.fill(addr::TestFreqTable, 128, 0xFF);
        // EncodeBcdFrequency takes 15'500'000 for 155.00000 MHz. Only record 4's first four bytes
        // are written here.
        image.write(addr::testFreqRecord(4), EncodeBcdFrequency(15'500'000));
        // With no known band there are no defaults to refill from, so emptying record 4 leaves the
        // table all FF.
        const auto c = CommitTestFreq(image, 4, 1, "", TestFreqRowText(image, 4), false);
        QVERIFY(!c.refilled);
        QCOMPARE(bytesAt(image, addr::TestFreqTable, 128), QByteArray(128, char(0xFF)));
    }

    // A band with no limits snaps every entry to 0 MHz; the record holds what the cell shows.
    void unknownBandStoresWhatItShows() {
        RadioImage image = defaultImage(0x01);
        image.setBandCode(0x99);
        const auto c = CommitTestFreq(image, 3, 1, "146", TestFreqRowText(image, 3), false);
        QVERIFY(c.value.outOfRange);
        QCOMPARE(c.row, (TestFreqRow{"000.00000", "173.90000"}));
        // The TX half 00 00 39 17 still holds 173.90000 from record 3's default, next to the
        // zeroed RX.
        QCOMPARE(bytesAt(image, addr::testFreqRecord(3), 8), hex("0000000000003917"));
    }

    // A partner cell the user did not type into is stored as it stands, off the raster or below
    // the band; only an uncommitted typed partner is checked and snapped.
    void untouchedPartnerIsStoredAsItStands() {
        for (const char* partner : {"146.51990", "000.00000"}) {
            RadioImage image = defaultImage(0x01);
            const auto c = CommitTestFreq(image, 2, 1, "150", TestFreqRow{"136.05000", partner}, false);
            QCOMPARE(c.row, (TestFreqRow{"150.00000", partner}));
            // Reading the record back gives the same row, so the partner was stored exactly as
            // given.
            QCOMPARE(TestFreqRowText(image, 2), c.row);
        }
    }

    void allFfTxShowsEmptyAndNeverStoresZero() {
        RadioImage image = defaultImage(0x01);
        image.write(addr::testFreqRecord(8), EncodeBcdFrequency(14'652'000));
        // Only the TX half is set to FF, so RX keeps 146.52000.
        image.fill(addr::testFreqRecord(8) + 4, 4, 0xFF);
        const TestFreqRow row = TestFreqRowText(image, 8);
        QCOMPARE(row, (TestFreqRow{"146.52000", ""}));
        const auto c = CommitTestFreq(image, 8, 1, "146.52", row, false);
        QCOMPARE(c.row, (TestFreqRow{"146.52000", "146.52000"}));
        // The empty TX is filled from the committed RX value, not stored as zero.
        QCOMPARE(bytesAt(image, addr::testFreqRecord(8), 8), hex("0020651400206514"));
    }

    void gridNavigation() {
        // An empty row always opens at RX. A filled row opens the cell that was asked for.
        QCOMPARE(TestFreqCellToOpen({5, 2}, TestFreqRow{}), (TestFreqCell{5, 1}));
        QCOMPARE(TestFreqCellToOpen({5, 2}, TestFreqRow{"146.52000", "146.52000"}), (TestFreqCell{5, 2}));
        QCOMPARE(TestFreqCellAfterEnter({3, 1}), (TestFreqCell{3, 2}));
        // Enter moves from RX to TX, and from TX to the next row's RX. At row 16, TX is the last
        // cell and Enter stays there.
        QCOMPARE(TestFreqCellAfterEnter({3, 2}), (TestFreqCell{4, 1}));
        QCOMPARE(TestFreqCellAfterEnter({16, 2}), (TestFreqCell{16, 2}));
    }

    void recordsOutsideTheTableAreLeftAlone() {
        RadioImage image = defaultImage(0x01);
        const RadioImage before = image;
        for (int record : {0, 17, -1}) {
            // Records 0, 17 and -1 fall outside the table. The given row is handed back unchanged
            // and nothing can be read there.
            const auto c = CommitTestFreq(image, record, 1, "150", TestFreqRow{"x", "y"}, false);
            QCOMPARE(c.row, (TestFreqRow{"x", "y"}));
            QCOMPARE(TestFreqRowText(image, record), TestFreqRow{});
        }
        CommitTestFreq(image, 1, 3, "150", {}, false);
        // Column 3 is neither RX nor TX. None of these commits changed a byte of the image.
        QCOMPARE(image, before);
    }

    void closingWarnsOnlyOnARealChange() {
        RadioImage image = defaultImage(0x01);
        const TestFreqSnapshot saved = TakeTestFreqSnapshot(image);
        QVERIFY(!TestFreqChanged(image, saved));
        CommitTestFreq(image, 1, 1, "160", TestFreqRowText(image, 1), false);
        QVERIFY(TestFreqChanged(image, saved));
        // Typing the original 155.05 back restores the saved bytes. The check compares contents,
        // so the round trip counts as no change.
        CommitTestFreq(image, 1, 1, "155.05", TestFreqRowText(image, 1), false);
        QVERIFY(!TestFreqChanged(image, saved));
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any Qt application object.
QTEST_APPLESS_MAIN(TestTestFreqView)
#include "tst_test_freq_view.moc"
