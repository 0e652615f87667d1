/*
 * Checks the tune-data grid helpers: how a 4×3 grid of cell texts maps onto TuneRows bytes, how
 * typed text is committed and read back as a byte, how Enter and the arrow keys move between
 * cells, how band codes and markers pick VHF or UHF, and how each answer to the change question
 * decides which copy of the tune data is kept. Each slot builds its own inputs, from patternRows
 * or a fresh TuneDataState, so no state is shared and the slots may run in any order.
 */
#include "model/tune_data_grid.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::tunegrid;

namespace {

// Gives each byte the value 100 + 16 * row + column, so every byte is distinct and its value names
// its position: rows[0][7] holds 107 and rows[1][3] holds 119.
TuneRows patternRows() {
    TuneRows rows{};
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 16; ++k)
            rows[j][k] = static_cast<std::uint8_t>(100 + 16 * j + k);
    return rows;
}

} // namespace

class TestTuneDataGrid : public QObject {
    Q_OBJECT
private slots:
    // Rows 1-3 number their elements down each column, so for those rows element = 3 * (col - 1) +
    // row, e.g. row 2 col 3 gives 8; row 4 holds elements 10 to 12 left to right.
    void cellsShowTheirElements_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("element");
        // QT rows: tone by row, point by column; DQT row 4: one element per point.
        const int expected[4][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {10, 11, 12}};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c)
                QTest::addRow("row %d col %d", r, c) << r << c << expected[r - 1][c - 1];
    }
    // patternRows puts 100 + k in rows[0][k], so a cell showing 100 + element proves the grid
    // reads byte rows[0][element]; row 4 col 1 has element 10 and must show "110".
    void cellsShowTheirElements() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, element);
        QCOMPARE(CellElement(row, col), element);
        const TuneRows rows = patternRows();
        QCOMPARE(ShowTuneData(rows)[row - 1][col - 1], std::to_string(100 + element));
    }

    // Cell (1,1) is element 1, (1,2) is element 4 and (4,3) is element 12, so these cells show
    // bytes rows[0][1], rows[0][4] and rows[0][12] as unpadded decimals.
    void showWritesPlainDecimals() {
        TuneRows rows{};
        rows[0][1] = 0;
        rows[0][4] = 7;
        rows[0][12] = 255;
        const CellTexts cells = ShowTuneData(rows);
        QCOMPARE(cells[0][0], std::string("0"));
        QCOMPARE(cells[0][1], std::string("7"));
        QCOMPARE(cells[3][2], std::string("255"));
    }

    // Edits to cells (1,1) and (4,3) must land in bytes rows[0][1] and rows[0][12], and
    // CollectTuneData also writes the band marker into rows[0][0]: 0x55 for BandUhf and 0xAA for
    // BandVhf.
    void collectTakesTheCellsAndLeavesTheRestAlone() {
        TuneRows rows = patternRows();
        CellTexts cells = ShowTuneData(rows);
        cells[0][0] = "1";
        cells[3][2] = "255";
        CollectTuneData(rows, BandUhf, cells);
        TuneRows expected = patternRows();
        expected[0][0] = 0x55;
        expected[0][1] = 1;
        expected[0][12] = 255;
        QVERIFY(rows == expected); // (0,13)-(0,15) and row 1 untouched
        CollectTuneData(rows, BandVhf, cells);
        QCOMPARE(int(rows[0][0]), 0xAA);
    }

    // The table expects only leading decimal digits to be read, the result to be capped at 255,
    // and text with no leading digits or a value of zero to become 1; a minus sign counts as no
    // digits, and twenty digits still give 255.
    void commitRules_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("zero becomes 1") << "0"
                                        << "1" << 1;
        QTest::newRow("empty becomes 1") << ""
                                         << "1" << 1;
        QTest::newRow("above 255") << "999"
                                   << "255" << 255;
        QTest::newRow("leading zeros") << "007"
                                       << "7" << 7;
        QTest::newRow("255") << "255"
                             << "255" << 255;
        QTest::newRow("256") << "256"
                             << "255" << 255;
        QTest::newRow("leading digits only") << "12x"
                                             << "12" << 12;
        QTest::newRow("no leading number") << "x5"
                                           << "1" << 1;
        QTest::newRow("a sign is not a number") << "-5"
                                                << "1" << 1;
        QTest::newRow("long digits") << "99999999999999999999"
                                     << "255" << 255;
    }
    // Each row is checked twice, on the text shown back and on the byte CellValue reads from that
    // text, so a committed text always reads back as the number it shows.
    void commitRules() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        const std::string committed = CommitCellText(typed.toStdString());
        QCOMPARE(QString::fromStdString(committed), shown);
        QCOMPARE(int(CellValue(committed)), value);
    }

    // CellValue does not apply the zero-becomes-1 rule; only CommitCellText does, so a stored "0"
    // reads back as 0.
    void cellValueOfStoredTexts() {
        QCOMPARE(int(CellValue("0")), 0); // a 0 from TuneData stays 0 until edited
        QCOMPARE(int(CellValue("128")), 128);
    }

    // Twelve NextCell steps from (1,1) visit every cell once, left to right within a row and then
    // down to the next row, and the twelfth step wraps back to (1,1).
    void enterWalksRowByRowAndWraps() {
        std::vector<Cell> walk;
        Cell cell{1, 1};
        for (int i = 0; i < 12; ++i) {
            walk.push_back(cell);
            cell = NextCell(cell);
        }
        QCOMPARE(cell, (Cell{1, 1}));
        QCOMPARE(walk[2], (Cell{1, 3}));
        QCOMPARE(walk[3], (Cell{2, 1}));
        QCOMPARE(walk[11], (Cell{4, 3}));
    }

    // Rows run 1-4 and columns 1-3; a move off any edge leaves the cell where it is instead of
    // wrapping as NextCell does.
    void arrowsStopAtTheEdges_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("up from row 1") << 1 << 2 << int(Direction::Up) << 1 << 2;
        QTest::newRow("up") << 3 << 2 << int(Direction::Up) << 2 << 2;
        QTest::newRow("down from row 4") << 4 << 1 << int(Direction::Down) << 4 << 1;
        QTest::newRow("down") << 1 << 1 << int(Direction::Down) << 2 << 1;
        QTest::newRow("left from column 1") << 2 << 1 << int(Direction::Left) << 2 << 1;
        QTest::newRow("right from column 3") << 2 << 3 << int(Direction::Right) << 2 << 3;
        QTest::newRow("right") << 2 << 2 << int(Direction::Right) << 2 << 3;
    }
    void arrowsStopAtTheEdges() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, direction);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QCOMPARE(MoveCell({row, col}, Direction(direction)), (Cell{toRow, toCol}));
    }

    // The tested band codes place the VHF/UHF boundary between 9 and 10, only marker 0xAA reads as
    // VHF, and each caption names the current band and then the band it switches to.
    void bands() {
        QCOMPARE(BandFromBandCode(0x01), int(BandVhf));
        QCOMPARE(BandFromBandCode(9), int(BandVhf));
        QCOMPARE(BandFromBandCode(10), int(BandUhf));
        QCOMPARE(BandFromBandCode(0x21), int(BandUhf));
        QCOMPARE(BandFromMarker(0xAA), int(BandVhf));
        for (int marker : {0x55, 0x80, 0x00, 0xFF})
            QCOMPARE(BandFromMarker(std::uint8_t(marker)), int(BandUhf));
        QCOMPARE(BandButtonCaption(BandVhf), std::string("VHF->UHF"));
        QCOMPARE(BandButtonCaption(BandUhf), std::string("UHF->VHF"));
    }

    // Cancel returns Stop yet leaves both copies like No does, holding the reference data; only
    // Yes keeps the edit.
    void changeAnswers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("dataIsEdit"); // else the reference copy
        QTest::addColumn<bool>("referenceIsEdit");
        QTest::newRow("Yes") << int(ChangeAnswer::Yes) << int(WriteAfterQuestion::Write) << true << true;
        QTest::newRow("No") << int(ChangeAnswer::No) << int(WriteAfterQuestion::WriteReference) << false
                            << false;
        QTest::newRow("Cancel") << int(ChangeAnswer::Cancel) << int(WriteAfterQuestion::Stop) << false
                                << false;
    }
    // Two bytes are changed after initialTuneData so that TuneDataChanged is true beforehand;
    // whatever the answer, the data and its backup must end up equal, which is why TuneDataChanged
    // is false afterwards.
    void changeAnswers() {
        QFETCH(int, answer);
        QFETCH(int, after);
        QFETCH(bool, dataIsEdit);
        QFETCH(bool, referenceIsEdit);
        TuneDataState tune;
        initialTuneData(tune);
        const TuneRows reference = tune.tuneData;
        tune.tuneData[0][5] = 42;
        tune.tuneData[1][15] = 1;
        const TuneRows edit = tune.tuneData;
        QVERIFY(TuneDataChanged(tune));
        QCOMPARE(int(ApplyChangeAnswer(tune, ChangeAnswer(answer))), after);
        QVERIFY(tune.tuneData == (dataIsEdit ? edit : reference));
        QVERIFY(tune.tuneDataBackup == (referenceIsEdit ? edit : reference));
        QVERIFY(!TuneDataChanged(tune));
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file must be included
// after it; the main needs no GUI application.
QTEST_GUILESS_MAIN(TestTuneDataGrid)
#include "tst_tune_data_grid.moc"
