/*
 * Checks how a PTT ID type and a per-channel selection turn into cell text, and how
 * RewritePttIdColumn fills the PTT ID column of a grid from a radio image. Single cells go through
 * PttIdTypePassText and PttIdFullText, in English and Chinese. Whole-column rewrites start from a
 * grid filled with "x" and a few channel records, then compare every cell of rows 1 to 16 and the
 * count returned.
 */
#include "model/ptt_id_column.h"
#include "support/plain_grid.h"

#include <QtTest>

using namespace karvo;
using karvo::test::PlainGrid;

namespace {

// Turns std::string results into QString so QCOMPARE can compare them with the QString table
// columns and print both on failure.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

class TestPttIdColumn : public QObject {
    Q_OBJECT
private slots:
    // Pass and full text differ by row: DTMF 15 is "Off" in pass but "On" in full, and FleetCall 2
    // is "Own" in pass but "Fleet List 1" in full, so the full list number is the selection minus
    // one (9 gives "Fleet List 8"). FleetCall 10 and above has no full text, and type 0xFF has no
    // text in either form.
    void cellTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("full"); // "-" leaves the cell
        QTest::newRow("DTMF 0") << 0 << 0 << "Off"
                                << "Off";
        QTest::newRow("DTMF 1") << 0 << 1 << "On"
                                << "On";
        QTest::newRow("DTMF 10") << 0 << 10 << "On"
                                 << "On";
        QTest::newRow("DTMF 15") << 0 << 15 << "Off"
                                 << "On";
        QTest::newRow("FleetCall 0") << 1 << 0 << "Off"
                                     << "Off";
        QTest::newRow("FleetCall 1") << 1 << 1 << "Own"
                                     << "Own";
        QTest::newRow("FleetCall 2") << 1 << 2 << "Own"
                                     << "Fleet List 1";
        QTest::newRow("FleetCall 9") << 1 << 9 << "Own"
                                     << "Fleet List 8";
        QTest::newRow("FleetCall 10") << 1 << 10 << "Own"
                                      << "-";
        QTest::newRow("FleetCall 11") << 1 << 11 << "Off"
                                      << "-";
        QTest::newRow("FleetCall 15") << 1 << 15 << "Off"
                                      << "-";
        QTest::newRow("no type") << 0xFF << 1 << "-"
                                 << "-";
    }
    void cellTexts() {
        QFETCH(int, type);
        QFETCH(int, selection);
        QFETCH(QString, pass);
        QFETCH(QString, full);
        // An empty optional becomes "-", the same marker the table uses for "no text", so a
        // missing result compares like any other string.
        const auto show = [](const std::optional<std::string>& t) { return t ? q(*t) : QString("-"); };
        // The last argument is false here and true in chineseCellTexts, which picks the language
        // of the returned text.
        QCOMPARE(show(PttIdTypePassText(type, selection, false)), pass);
        QCOMPARE(show(PttIdFullText(type, selection, false)), full);
    }

    // FleetCall 4 in full gives list 3, the same minus-one offset as the English "Fleet List"
    // rows.
    void chineseCellTexts() {
        QCOMPARE(q(*PttIdTypePassText(0, 1, true)), QString::fromUtf8("开"));
        QCOMPARE(q(*PttIdTypePassText(1, 0, true)), QString::fromUtf8("关"));
        QCOMPARE(q(*PttIdTypePassText(1, 1, true)), QString::fromUtf8("自身"));
        QCOMPARE(q(*PttIdFullText(1, 4, true)), QString::fromUtf8("队列表 3"));
    }

    // "x" is the prefilled text, so an "x" in an expected cell means the rewrite left that cell
    // alone, and "written" is the count the call must return. In "8 channels" only 3 channels are
    // passed, so rows 4 and 5 stay "x". In "FleetCall full", channels 4 and 5 have no full text
    // and are skipped, which gives 3. With type 0xFF nothing is written.
    void columnRewrite_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("cells"); // column 9 of rows 1 to 16
        QTest::addColumn<int>("written");
        const QString x = "x";
        // Byte 14 of channels 1-5: B0, B1, B3, BB, FF; channels 6-16 have no RX cell.
        QStringList rest;
        // Rows 6 to 16 keep "x" because the test empties their RX cell, and the expected cells
        // show such rows are skipped.
        for (int i = 6; i <= 16; ++i)
            rest << x;
        QTest::newRow("DTMF pass") << 0 << false << 16
                                   << (QStringList{"Off", "On", "On", "Off", "Off"} + rest) << 5;
        QTest::newRow("DTMF full") << 0 << true << 16 << (QStringList{"Off", "On", "On", "On", "On"} + rest)
                                   << 5;
        QTest::newRow("FleetCall pass")
            << 1 << false << 16 << (QStringList{"Off", "Own", "Own", "Off", "Off"} + rest) << 5;
        QTest::newRow("FleetCall full")
            << 1 << true << 16 << (QStringList{"Off", "Own", "Fleet List 2", x, x} + rest) << 3;
        QTest::newRow("8 channels") << 0 << false << 3 << (QStringList{"Off", "On", "On", x, x} + rest) << 3;
        QTest::newRow("no type") << 0xFF << true << 16 << (QStringList{x, x, x, x, x} + rest) << 0;
    }
    void columnRewrite() {
        QFETCH(int, type);
        QFETCH(bool, full);
        QFETCH(int, channels);
        QFETCH(QStringList, cells);
        QFETCH(int, written);
        RadioImage image;
        PlainGrid grid;
        // Filling every cell first makes any cell the rewrite did not touch show up as "x".
        grid.fillAll("x");
        for (int r = 6; r <= 16; ++r)
            grid.setCellText(r, ColRxFreq, "");
        const std::uint8_t bytes[] = {0xB0, 0xB1, 0xB3, 0xBB, 0xFF};
        // Byte 14 of channel records 1 to 5 is the only per-channel data the rewrite is given
        // here.
        for (int n = 1; n <= 5; ++n)
            image.set(addr::channelRecord(n) + 14, bytes[n - 1]);
        // The final false matches the English words in the expected cells.
        QCOMPARE(RewritePttIdColumn(grid, image, type, full, channels, false), written);
        QStringList got;
        for (int r = 1; r <= 16; ++r)
            got << q(grid.cellText(r, ColPttId));
        QCOMPARE(got, cells);
        QCOMPARE(q(grid.cellText(1, ColRxFreq)), QString("x")); // other columns untouched
    }
};

// Runs the test without creating a QApplication, since no test here needs an event loop or
// widgets.
QTEST_APPLESS_MAIN(TestPttIdColumn)
#include "tst_ptt_id_column.moc"
