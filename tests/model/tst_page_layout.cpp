#include "model/page_layout.h"

#include "model/app_state.h"
#include "model/image_defaults.h"
#include "print/config_report.h"
#include "resources/strings.h"
#include "support/recording_surface.h"
#include "support/sheet_check.h"
#include "support/tuning_table_check.h"
#include "tuning/tuning_print.h"

#include <QRegularExpression>
#include <QtTest>

#include <array>
#include <set>
#include <tuple>

using namespace karvo;

namespace {

// "column:text" for a label, "column@points:text" for a label in a size of its own, "column=text"
// for a value, "column~text" for a path, "column#text" for a column's value.
std::vector<PlacedText> cellsOf(const QStringList& cells) {
    std::vector<PlacedText> out;
    for (const QString& cell : cells) {
        const qsizetype at = cell.indexOf(QRegularExpression("[:=~#]"));
        const TextRole role = cell[at] == '='   ? TextRole::Value
                              : cell[at] == '~' ? TextRole::Path
                              : cell[at] == '#' ? TextRole::Column
                                                : TextRole::Label;
        const QStringList place = cell.left(at).split('@');
        out.push_back({12, place[0].toInt(), cell.mid(at + 1).toStdString(), role,
                       place.size() > 1 ? place[1].toInt() : 0});
    }
    return out;
}

// Every character 6 wide per point: 60 at 10 points, and two blanks 120.
std::int64_t width(const std::string& text, int points) {
    return std::int64_t(6) * points * test::CodePoints(text);
}

// An ascent of 18 and capitals of 14 per point: 180 and 140 at 10 points.
TextHeights height(int points) {
    return {18 * points, 14 * points};
}

// Per point, glyphs reach 14 above the baseline, as the capitals do, and 4 below where a letter
// descends; a Chinese character reaches 16 above and 2 below.
GlyphReach reach(const std::string& text, int points) {
    std::int64_t above = 0, below = 0;
    for (const QChar c : QString::fromStdString(text)) {
        const bool chinese = c.script() == QChar::Script_Han;
        above = std::max<std::int64_t>(above, chinese ? 16 : 14);
        below = std::max<std::int64_t>(below, chinese ? 2 : QString("gjpqy").contains(c) ? 4 : 0);
    }
    return {above * points, below * points};
}

// What a narrow-sheet row prints: the tuning printout, the whole report, or one of the report's
// tables on a page of its own.
enum Printed { TuningPrintout, WholeReport, FleetList, TestFrequencies };

} // namespace

class TestPageLayout : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("2.51") << 2.51 << qint64(3);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("past 32 bits") << 4294967296.5 << qint64(4294967296);
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    void pageGrid_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<QList<qint64>>("expected"); // left, column, top, line
        QTest::newRow("whole") << qint64(11000) << qint64(15000) << QList<qint64>{1100, 76, 750, 225};
        QTest::newRow("halves down") << qint64(11005) << qint64(15010) << QList<qint64>{1100, 76, 750, 225};
        QTest::newRow("halves up") << qint64(11015) << qint64(15030) << QList<qint64>{1102, 76, 752, 225};
        QTest::newRow("column and line halves")
            << qint64(11050) << qint64(15700) << QList<qint64>{1105, 76, 785, 236};
        QTest::newRow("letter") << qint64(12240) << qint64(15900) << QList<qint64>{1224, 85, 795, 238};
        QTest::newRow("landscape A4") << qint64(16271) << qint64(11338) << QList<qint64>{1627, 113, 567, 170};
    }
    void pageGrid() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(QList<qint64>, expected);
        const PageGrid g = PageGrid::ForPage(width, height);
        QCOMPARE((QList<qint64>{g.leftMargin, g.colStep, g.topMargin, g.lineStep}), expected);
    }

    // A page far larger than any paper still places its texts: 64-bit positions.
    void hugePageDoesNotOverflow() {
        const PageGrid g = PageGrid::ForPage(4'000'000'000LL, 4'000'000'000LL);
        QCOMPARE(g.x(130), qint64(400'000'000) + 130 * qint64(27'692'308));
        QVERIFY(g.y(60) > 4'000'000'000LL * 9 / 10);
    }

    void largestFittingSize_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("points");
        QTest::newRow("fits as it is") << 600 << 10;
        QTest::newRow("one size down") << 599 << 9;
        QTest::newRow("exactly at 7") << 420 << 7;
        QTest::newRow("just short of 7") << 419 << 6;
        QTest::newRow("nothing fits: the smallest") << 10 << 6;
    }
    void largestFittingSize() {
        QFETCH(int, room);
        QFETCH(int, points);
        QCOMPARE(LargestFittingSize("0123456789", room, 10, width), points);
    }

    // Where the texts of one line print, on a grid of x = 1300 + 90 x column, 13000 wide.
    void lineLayout_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("printed"); // "x text", and "@points" where not 10
        const QString a10(10, 'a'), a50(50, 'a'), a60(60, 'a');
        const QString path = "/home/" + QString(180, 'x') + "/site 1.dat";
        QTest::newRow("a value at its column after a label that fits")
            << QStringList{"4:Beep", "40=Enabled"} << QStringList{"1660 Beep", "4900 Enabled"};
        QTest::newRow("a value moves clear of a long label")
            << QStringList{"4:" + a60, "40=On"} << QStringList{"1660 " + a60, "5380 On"};
        QTest::newRow("values under headings move as values do")
            << QStringList{"4:" + a60, "30=Fleet", "50=ID"}
            << QStringList{"1660 " + a60, "5380 Fleet", "5800 ID"};
        QTest::newRow("a heading keeps its column; the one before it is cut two blanks short")
            << QStringList{"35:" + a50, "65:" + a10}
            << QStringList{"4450 " + QString(43, 'a'), "7150 " + a10};
        QTest::newRow("a cut label ends in no blank")
            << QStringList{"35:" + QString(42, 'a') + " bbbbbb", "65:" + a10}
            << QStringList{"4450 " + QString(42, 'a'), "7150 " + a10};
        QTest::newRow("a value keeps two blanks from the last character of a cut label")
            << QStringList{"4:" + QString(89, 'a') + " bbbbbbbbbbbbbbbbbbbb", "35=Enabled", "70:Busy"}
            << QStringList{"1660 " + QString(89, 'a'), "7120 Enabled @8", "7600 Busy"};
        QTest::newRow("Chinese is cut by whole characters")
            << QStringList{"35:" + QString(50, QChar(0x7E41)), "65:" + a10}
            << QStringList{"4450 " + QString(43, QChar(0x7E41)), "7150 " + a10};
        QTest::newRow("a label at the sheet's edge")
            << QStringList{"120:" + QString(20, 'b')} << QStringList{"12100 " + QString(15, 'b')};
        QTest::newRow("a moved value takes the largest size that fits before the next label")
            << QStringList{"4:" + a50, "35=" + a50, "70:Busy"}
            << QStringList{"1660 " + a50, "4780 " + a50 + " @9", "7600 Busy"};
        QTest::newRow("a value takes the largest size that fits at the sheet's edge")
            << QStringList{"70:Busy", "105=" + a50} << QStringList{"7600 Busy", "10750 " + a50 + " @7"};
        QTest::newRow("the label gives up room where the value fits in no size after it")
            << QStringList{"4:" + QString(110, 'a'), "35=Enabled", "70:Busy"}
            << QStringList{"1660 " + QString(90, 'a'), "7180 Enabled @7", "7600 Busy"};
        QTest::newRow("a value whose column leaves too little starts earlier")
            << QStringList{"70:Busy", "105=" + QString(70, 'a')}
            << QStringList{"7600 Busy", "10480 " + QString(70, 'a') + " @6"};
        QTest::newRow("a label leaves room for every value after it, not only the first")
            << QStringList{"4:" + QString(180, 'a'), "100=113", "110=113", "120=113"}
            << QStringList{"1660 " + QString(177, 'a'), "12400 113 @8", "12664 113 @6", "12892 113 @6"};
        QTest::newRow("a value leaves the values after it room in the smallest size")
            << QStringList{"70:Busy", "100=" + QString(42, 'a'), "129=113"}
            << QStringList{"7600 Busy", "10300 " + QString(42, 'a') + " @9", "12892 113 @6"};
        // 2400 wide a point: 5 points are too wide even where the label gives up its room; 4 end at
        // the sheet's edge.
        QTest::newRow(
            "a value too wide for the line in the smallest size prints smaller still, its label whole")
            << QStringList{"4:Beep", "40=" + QString(400, 'a')}
            << QStringList{"1660 Beep", "3400 " + QString(400, 'a') + " @4"};
        QTest::newRow("a value first on its line keeps its column, smaller to fit")
            << QStringList{"120=" + QString(40, 'a')} << QStringList{"12100 " + QString(40, 'a') + " @3"};
        QTest::newRow("a value after a value moves clear of it, never over it")
            << QStringList{"4=" + QString(150, 'a'), "100=" + a50}
            << QStringList{"1660 " + QString(150, 'a'), "10780 " + a50 + " @7"};
        QTest::newRow("an empty value prints where it stands")
            << QStringList{"4:PTT ID", "40="} << QStringList{"1660 PTT ID", "4900 "};
        QTest::newRow("a path that fits prints whole")
            << QStringList{"4:File Name", "30~/home/user/site 1.dat"}
            << QStringList{"1660 File Name", "4000 /home/user/site 1.dat"};
        QTest::newRow("a long path keeps its end, the file name")
            << QStringList{"4:File Name", "30~" + path}
            << QStringList{"1660 File Name", "4000 " + QString(139, 'x') + "/site 1.dat"};
        // The file name takes the largest size that fits, 7 points, 42 a character: 214 characters
        // of the path's end in 9000.
        QTest::newRow("a path too long for its line keeps its file name whole, smaller, and what fits "
                      "of its folders")
            << QStringList{"4:File Name", "30~/home/" + QString(40, 'u') + "/" + QString(196, 'f') + ".dat"}
            << QStringList{"1660 File Name",
                           "4000 " + QString(13, 'u') + "/" + QString(196, 'f') + ".dat @7"};
        // 10800 wide in 6 points: it starts at 2200, and the label ends two blanks before it.
        QTest::newRow("the label gives up room for a file name that fits in no size after it")
            << QStringList{"4:File Name", "30~" + QString(296, 'f') + ".dat"}
            << QStringList{"1660 File Na", "2200 " + QString(296, 'f') + ".dat @6"};
        // 12000 wide in 1 point; from two blanks after the label's column, 11220 hold 1870 characters.
        QTest::newRow("a file name too wide even in 1 point, its label gone, loses its start")
            << QStringList{"4:File Name", "30~/home/" + QString(1996, 'f') + ".dat"}
            << QStringList{"1780 " + QString(1866, 'f') + ".dat @1"};
        QTest::newRow("a path moves clear of a long label")
            << QStringList{"4:" + a50, "30~/a.dat"} << QStringList{"1660 " + a50, "4780 /a.dat"};
        // A column's value starts at its column: 3550 for column 25, 4450 for column 35. The label
        // before it ends two blanks, in the value's size, before it: 35 characters in 2130.
        QTest::newRow("a column's value stands at its column after a label that fits")
            << QStringList{"0:Sensitivity", "25#113", "35#113"}
            << QStringList{"1300 Sensitivity", "3550 113", "4450 113"};
        QTest::newRow("a long label gives way to a column's value")
            << QStringList{"0:" + a60, "25#113", "35#113"}
            << QStringList{"1300 " + QString(35, 'a'), "3550 113", "4450 113"};
        QTest::newRow("a short value starts at its column, not at the end of it")
            << QStringList{"0:" + a60, "25#8", "35#8"}
            << QStringList{"1300 " + QString(35, 'a'), "3550 8", "4450 8"};
        QTest::newRow("a value that fills its column keeps its start")
            << QStringList{"0:" + a60, "25#" + QString(13, 'b'), "35#113"}
            << QStringList{"1300 " + QString(35, 'a'), "3550 " + QString(13, 'b'), "4450 113"};
        QTest::newRow("a column's value too wide for its column prints smaller, below the smallest size")
            << QStringList{"0:Sensitivity", "25#" + QString(30, 'a'), "35#113"}
            << QStringList{"1300 Sensitivity", "3550 " + QString(30, 'a') + " @4", "4450 113"};
        // Two blanks are 48 wide at 4 points: the label has 2202, 36 characters.
        QTest::newRow("the blanks before a smaller value are as small as the value")
            << QStringList{"0:" + a60, "25#" + QString(30, 'a'), "35#113"}
            << QStringList{"1300 " + QString(36, 'a'), "3550 " + QString(30, 'a') + " @4", "4450 113"};
        // Column 35's value prints at 4 points, so column 25's has 900 less 48: 5 points.
        QTest::newRow("a value fits two blanks of the next value's size short of the next column")
            << QStringList{"0:Busy", "25#" + QString(28, 'a'), "35#" + QString(30, 'a'), "45#8"}
            << QStringList{"1300 Busy", "3550 " + QString(28, 'a') + " @5",
                           "4450 " + QString(30, 'a') + " @4", "5350 8"};
        QTest::newRow("the last column's value has the rest of the sheet")
            << QStringList{"0:Busy", "120#" + QString(20, 'a')}
            << QStringList{"1300 Busy", "12100 " + QString(20, 'a') + " @7"};
        // 48 a character at 8 points: 44 characters in 2130, on the line's baseline.
        QTest::newRow("a label in a smaller size of its own is cut in that size")
            << QStringList{"0@8:" + a60, "25#113"}
            << QStringList{"1300 " + QString(44, 'a') + " @8", "3550 113"};
        // 1000 characters are 6000 wide in 1 point, more than the 5700 between the label's column
        // and two blanks before Busy's: the label gives up all its room, and Busy moves clear.
        QTest::newRow("a label after a value with no room even in 1 point moves clear of it")
            << QStringList{"4:Beep", "40=" + QString(1000, 'a'), "70:Busy"}
            << QStringList{"1780 " + QString(1000, 'a') + " @1", "7900 Busy"};
        // 900 characters are 5400 wide in 1 point: from two blanks after Busy's column they would
        // run past the sheet; Busy keeps no character, and the value starts at its column.
        QTest::newRow(
            "a label between values that keeps no character leaves its blanks to the value after it")
            << QStringList{"4:Beep", "35=Enabled", "70:Busy Channel Lockout", "105=" + QString(900, 'b')}
            << QStringList{"1660 Beep", "4450 Enabled", "7600 " + QString(900, 'b') + " @1"};
        QTest::newRow("a Chinese path loses whole characters")
            << QStringList{"4:File Name", "30~/" + QString(200, QChar(0x6587)) + "/北站.dat"}
            << QStringList{"1660 File Name", "4000 " + QString(143, QChar(0x6587)) + "/北站.dat"};
    }
    void lineLayout() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, printed);
        const PageGrid grid = PageGrid::ForPage(13000, 15000);
        QCOMPARE(grid.x(1) - grid.x(0), qint64(90));
        QStringList got;
        for (const PrintedText& t : LayOutLine(cellsOf(cells), grid, 10, width, height)) {
            // A value made smaller stands on the line's baseline: 18 lower a point.
            QCOMPARE(t.y, grid.y(12) + 18 * (10 - t.points));
            got << QString("%1 %2%3").arg(t.x).arg(QString::fromStdString(t.text),
                                                   t.points == 10 ? "" : QString(" @%1").arg(t.points));
        }
        QCOMPARE(got, printed);
    }

    // A row of headings on the grid of lineLayout (x = 1300 + 90 x column), at 10 points: a blank
    // is 60 wide, a character 6 a point.
    void headingLayout_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("below"); // the texts under the first heading
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("headings that fit stand at their columns")
            << QStringList{"25#Test", "35#Low"} << QStringList{"113"} << QStringList{"3550 Test", "4450 Low"};
        // 20 characters and a blank of 10 points in 900: 7 points.
        QTest::newRow("a heading too wide for its column prints smaller, whole")
            << QStringList{"25#" + QString(20, 'c'), "35#Low"} << QStringList{}
            << QStringList{"3550 " + QString(20, 'c') + " @7", "4450 Low"};
        // 1200 wide in 1 point: the next heading starts a blank of 1 point after it.
        QTest::newRow("a heading with no room even in 1 point moves the next one clear of it")
            << QStringList{"25#" + QString(200, 'c'), "35#Low", "45#High"} << QStringList{}
            << QStringList{"3550 " + QString(200, 'c') + " @1", "4756 Low", "5350 High"};
        // 150 digits are 900 wide in 1 point, and two blanks of 1 point 12 more.
        QTest::newRow("a column whose value has no room even in 1 point moves the next heading")
            << QStringList{"25#Test", "35#Low"} << QStringList{"8", QString(150, '1')}
            << QStringList{"3550 Test", "4462 Low"};
        QTest::newRow("Chinese headings measured by their characters")
            << QStringList{"25#测试", "35#低"} << QStringList{} << QStringList{"3550 测试", "4450 低"};
    }
    void headingLayout() {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, below);
        QFETCH(QStringList, printed);
        const PageGrid grid = PageGrid::ForPage(13000, 15000);
        std::vector<std::vector<std::string>> columns(1);
        for (const QString& t : below)
            columns[0].push_back(t.toStdString());
        QStringList got;
        for (const PrintedText& t : LayOutHeadings(cellsOf(cells), columns, grid, 10, width, height)) {
            QCOMPARE(t.y, grid.y(12) + 18 * (10 - t.points));
            got << QString("%1 %2%3").arg(t.x).arg(QString::fromStdString(t.text),
                                                   t.points == 10 ? "" : QString(" @%1").arg(t.points));
        }
        QCOMPARE(got, printed);
    }

    // Whether texts, cut or whole, can be told apart: a cut one keeps a start that no other text
    // begins with.
    void readApart_data() {
        QTest::addColumn<QStringList>("whole");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QList<bool>>("apart");
        QTest::newRow("whole texts, one the start of another")
            << QStringList{"Channel 1", "Channel 12"} << QStringList{"Channel 1", "Channel 12"}
            << QList<bool>{true, true};
        QTest::newRow("cut to another's whole text")
            << QStringList{"Channel 1", "Channel 12"} << QStringList{"Channel 1", "Channel 1"}
            << QList<bool>{true, false};
        QTest::newRow("cut to what the others begin with, by itself")
            << QStringList{"Channel 1", "Channel 2", "Channel 3"}
            << QStringList{"Channel 1", "Channel", "Channel 3"} << QList<bool>{true, false, true};
        QTest::newRow("a number cut to nothing")
            << QStringList{"1", "2", "3"} << QStringList{"", "2", "3"} << QList<bool>{false, true, true};
        QTest::newRow("cut to the start of a name printed whole")
            << QStringList{"Squelch(Tight)", "Squelch(Open)"} << QStringList{"Squelch(Tight)", "Squelch("}
            << QList<bool>{true, false};
        QTest::newRow("cut, keeping where it differs")
            << QStringList{"Squelch(Tight)", "Squelch(Open)"} << QStringList{"Squelch(T", "Squelch(O"}
            << QList<bool>{true, true};
        QTest::newRow("cut to a start another is cut beyond")
            << QStringList{"DQT Balance", "DQT Fine Deviation"} << QStringList{"DQT", "DQT Fi"}
            << QList<bool>{false, true};
        QTest::newRow("headings cut apart") << QStringList{"RX Frequency[MHz]", "TX Frequency[MHz]"}
                                            << QStringList{"R", "TX Freque"} << QList<bool>{true, true};
        QTest::newRow("Chinese labels cut to their common start")
            << QStringList{"信道 1", "信道 2"} << QStringList{"信道", "信道"} << QList<bool>{false, false};
    }
    void readApart() {
        QFETCH(QStringList, whole);
        QFETCH(QStringList, printed);
        QFETCH(QList<bool>, apart);
        std::vector<std::string> w, p;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            w.push_back(whole[i].toStdString());
            p.push_back(printed[i].toStdString());
        }
        QList<bool> got;
        for (const bool a : ReadApart(p, w))
            got << a;
        QCOMPARE(got, apart);
    }

    // A table on the grid of lineLayout (x = 1300 + 90 x column), at 10 points: the headings on line
    // 12, the rows from line 13 on, in the cells of lineLayout.
    void tableLayout_data() {
        QTest::addColumn<bool>("wholeHeadings");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("printed"); // "line: x text", and "@points" where not 10
        QTest::newRow("columns at their grid columns, headings over them")
            << false << QStringList{"30:Fleet", "50:ID"}
            << QList<QStringList>{{"4:1", "30=101", "50=2001"}, {"4:2", "30=---", "50=----"}}
            << QStringList{"12: 4000 Fleet", "12: 5800 ID", "13: 1660 1",   "13: 4000 101",
                           "13: 5800 2001",  "14: 1660 2",  "14: 4000 ---", "14: 5800 ----"};
        // "Channel 12" ends at 2260: its column starts two blanks after it, in every row.
        QTest::newRow("the widest label moves its column for every row")
            << false << QStringList{}
            << QList<QStringList>{{"4:Channel 1", "8=12345"}, {"4:Channel 12", "8=6"}}
            << QStringList{"13: 1660 Channel 1", "13: 2380 12345", "14: 1660 Channel 12", "14: 2380 6"};
        // 50 characters end at 7450: the next column starts two blanks after them, in every row, and
        // its heading with it.
        QTest::newRow("the widest text of a column moves the next column for every row")
            << false << QStringList{"35:RX", "65:TX"}
            << QList<QStringList>{{"4:Channel 1", "35=" + QString(50, 'a'), "65=1"},
                                  {"4:Channel 2", "35=b", "65=2"}}
            << QStringList{
                   "12: 4450 RX", "12: 7570 TX",        "13: 1660 Channel 1", "13: 4450 " + QString(50, 'a'),
                   "13: 7570 1",  "14: 1660 Channel 2", "14: 4450 b",         "14: 7570 2"};
        // The names end two blanks before column 25, at 3430: 35 characters; cut alike there, and in
        // 9 points, they print whole in 8.
        QTest::newRow("names cut alike under whole headings print smaller, whole")
            << true << QStringList{"25:Test"}
            << QList<QStringList>{{"0:" + QString(40, 'a') + " 1", "25=8"},
                                  {"0:" + QString(40, 'a') + " 12", "25=9"}}
            << QStringList{"12: 3550 Test", "13: 1300 " + QString(40, 'a') + " 1 @8", "13: 3550 8",
                           "14: 1300 " + QString(40, 'a') + " 12 @8", "14: 3550 9"};
    }
    void tableLayout() {
        QFETCH(bool, wholeHeadings);
        QFETCH(QStringList, headings);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, printed);
        const PageGrid grid = PageGrid::ForPage(13000, 15000);
        PlacedTable table;
        table.headings = cellsOf(headings);
        for (PlacedText& h : table.headings)
            h.role = wholeHeadings ? TextRole::Column : TextRole::Label;
        for (qsizetype k = 0; k < rows.size(); ++k) {
            table.rows.push_back(cellsOf(rows[k]));
            for (PlacedText& t : table.rows.back())
                t.line = 13 + int(k);
        }
        const PrintedTable laid =
            LayOutTable(table, wholeHeadings ? ColumnRule::AtWholeHeadings : ColumnRule::ClearOfLabels, grid,
                        10, width, height);
        QStringList got;
        const auto show = [&](const PrintedText& t) {
            const std::int64_t line = (t.y - grid.y(0)) / grid.lineStep;
            QCOMPARE(t.y, grid.y(int(line)) + 18 * (10 - t.points));
            got << QString("%1: %2 %3%4")
                       .arg(line)
                       .arg(t.x)
                       .arg(QString::fromStdString(t.text),
                            t.points == 10 ? "" : QString(" @%1").arg(t.points));
        };
        for (const PrintedText& t : laid.headings)
            show(t);
        for (const auto& row : laid.rows)
            for (const PrintedText& t : row)
                show(t);
        QCOMPARE(got, printed);
    }

    // Narrow sheets, 200 mm long, 18 to 40 mm wide, as a PDF printer leaves them after its margins
    // (619 to 1859 twips wide, 10940 high), the tuning printout and the report in each language,
    // laid out in the face of the recording surface: no text past the sheet or over another, no
    // two neighbours on a line, headings and values among them, closer than a word space of the
    // smaller of their sizes (WordGap), each heading whole, and every value whole. The report's
    // tables, the fleet list with one programmed entry and the test frequencies printed alone
    // among them: every row keeps its number, no two row labels alike, each value where the
    // other rows' values of its column start, under its own heading, which stands over no other
    // column.
    void narrowSheetsKeepWordsApart_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<int>("document");
        QTest::addColumn<bool>("chinese");
        const std::pair<int, qint64> sheets[] = {
            {18, 619},  {19, 679},  {20, 739},  {21, 799},  {22, 839},  {23, 899},  {24, 959},  {25, 1019},
            {26, 1079}, {27, 1139}, {28, 1180}, {29, 1240}, {30, 1300}, {31, 1360}, {32, 1420}, {33, 1480},
            {34, 1519}, {35, 1579}, {36, 1639}, {37, 1699}, {38, 1759}, {39, 1819}, {40, 1859}};
        const std::pair<Printed, const char*> documents[] = {{TuningPrintout, "tuning printout"},
                                                             {WholeReport, "report"},
                                                             {FleetList, "fleet list"},
                                                             {TestFrequencies, "test frequencies"}};
        for (const auto& [mm, twips] : sheets)
            for (const auto& [document, name] : documents)
                for (const bool chinese : {false, true})
                    QTest::newRow(qPrintable(
                        QString("%1 mm, %2, %3").arg(mm).arg(name).arg(chinese ? "Chinese" : "English")))
                        << twips << int(document) << chinese;
    }
    void narrowSheetsKeepWordsApart() {
        QFETCH(qint64, width);
        QFETCH(int, document);
        QFETCH(bool, chinese);
        const std::string path = "/home/jsmith/Documents/Radio programming/north site.dat";
        test::RecordingSurface s(width, 10940);
        AppState st;
        st.document.image.setModelCode(0xF8);
        st.document.image.setBandCode(0x01);
        InitAllFrameData(st.document, st.testMode);
        std::vector<std::string> wholeTexts;
        if (document == TuningPrintout) {
            st.document.filePath = path;
            for (int a = 0x181; a <= 0x1B2; ++a)
                st.document.image.set(a, 113);
            st.testMode.testPointValues.fill(213);
            QCOMPARE(tuning::PrintTuningData(s, st.document, chinese, st.testMode, "2026-12-14  18:30:00"),
                     std::nullopt);
            for (const StringId id : test::Headings)
                wholeTexts.push_back(Strings::get(id, chinese));
            wholeTexts.insert(wholeTexts.end(), {"113", "213"});
        } else {
            // Channels whose texts are among the longest the report prints.
            const std::uint8_t record[16] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                                             0x13, 0x28, 0xEC, 0xA9, 0x5B, 0x70, 0xB9, 0x07};
            for (int n = 1; n <= 16; ++n)
                st.document.image.fill(addr::channelRecord(n), 16, 0xFF);
            for (int n = 1; n <= 4; ++n)
                st.document.image.write(addr::channelRecord(n), record);
            // Fleet 101 and ID 2001 in the first entry, wider than the other entries' "---" and "----".
            if (document == FleetList)
                st.document.image.write(addr::fleetListEntry(1), std::array<std::uint8_t, 3>{2, 0xEA, 0x03});
            ReportRequest r;
            r.image = &st.document.image;
            r.filePath = path;
            r.chinese = chinese;
            r.dateTime = "2026-12-14  18:30:00";
            if (document == WholeReport)
                r.sections.fill(true);
            r.sections[SectionFleetCall] = document != TestFrequencies;
            r.sections[SectionTestFrequency] = document != FleetList;
            QVERIFY(!RunConfigurationReport(s, r));
            int page = 0;
            for (int k = 0; k < SectionChannelInformation; ++k) {
                if (!r.sections[static_cast<std::size_t>(k)])
                    continue;
                ++page;
                for (const PlacedText& t : ReportSectionLines(k, st.document.image, chinese))
                    if (t.role == TextRole::Value)
                        wholeTexts.push_back(t.text);
                for (const PlacedTable& table :
                     ReportSectionTables(k, ReportSectionLines(k, st.document.image, chinese))) {
                    const QStringList faults = test::TableFaults(s, page, table);
                    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
                }
            }
        }
        const QStringList faults = test::SheetFaults(s, path);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
        std::set<std::string> printed;
        for (const auto& t : s.texts)
            printed.insert(t.text);
        for (const std::string& t : wholeTexts)
            QVERIFY2(t.empty() || printed.contains(t),
                     qPrintable(QString::fromStdString(t) + " is not whole"));
    }

    // A line of the smallest size or smaller keeps its size where room can be made in it; a value
    // that has no room even then prints smaller, down to 1 point, inside the sheet. On the grid of
    // lineLayout.
    void aSmallLineMakesRoomBeforeItPrintsSmaller_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("printed"); // "x text @points"
        const QString a20(20, 'a'), a40(40, 'a'), a200(200, 'a');
        QTest::newRow("4 points: a value starts earlier and keeps the line's size")
            << 4 << QStringList{"70:Busy", "128=" + a20}
            << QStringList{"7600 Busy @4", "12520 " + a20 + " @4"};
        // 7200 wide at 6 points, 4800 at 4: it ends at the sheet's edge.
        QTest::newRow("6 points: a value too wide for the sheet prints smaller")
            << 6 << QStringList{"70:Busy", "105=" + a200}
            << QStringList{"7600 Busy @6", "8200 " + a200 + " @4"};
        // Two blanks are 72 wide at 6 points.
        QTest::newRow("6 points: the values after a label print smaller alike")
            << 6 << QStringList{"4:Channel 1", "35=" + a200, "65=" + a200}
            << QStringList{"1660 Channel 1 @6", "3328 " + a200 + " @4", "8200 " + a200 + " @4"};
        // 9600 wide at 4 points.
        QTest::newRow("4 points: a file name starts earlier and keeps the line's size")
            << 4 << QStringList{"4:File Name", "30~/home/user/" + QString(396, 'f') + ".dat"}
            << QStringList{"1660 File Name @4", "3400 " + QString(396, 'f') + ".dat @4"};
        QTest::newRow("4 points: a value first on its line prints smaller")
            << 4 << QStringList{"120=" + a40} << QStringList{"12100 " + a40 + " @3"};
    }
    void aSmallLineMakesRoomBeforeItPrintsSmaller() {
        QFETCH(int, points);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, printed);
        const PageGrid grid = PageGrid::ForPage(13000, 15000);
        QStringList got;
        for (const PrintedText& t : LayOutLine(cellsOf(cells), grid, points, width, height)) {
            QCOMPARE(t.y, grid.y(12) + 18 * (points - t.points));
            got << QString("%1 %2 @%3").arg(t.x).arg(QString::fromStdString(t.text)).arg(t.points);
        }
        QCOMPARE(got, printed);
    }

    // A row of seven values after a name, as the tuning printout prints them: each value whole,
    // clear of the text before it, and inside the sheet, down to the width that holds them all in
    // the smallest size.
    void aRowOfValuesStaysInsideTheSheet() {
        QStringList cells{"0:Battery Warning Level"};
        for (int column : {25, 35, 45, 55, 65, 75, 95})
            cells << QString("%1=113").arg(column);
        for (std::int64_t sheet = 13000; sheet >= 2000; sheet -= 100) {
            const PageGrid grid = PageGrid::ForPage(sheet, 15000);
            const auto printed = LayOutLine(cellsOf(cells), grid, 10, width, height);
            const QString where = QString("%1 wide: ").arg(sheet);
            QCOMPARE(printed.size(), std::size_t(8));
            for (std::size_t i = 1; i < printed.size(); ++i) {
                const auto& before = printed[i - 1];
                QCOMPARE(printed[i].text, std::string("113"));
                QVERIFY2(printed[i].x >= before.x + width(before.text, before.points) + 120,
                         qPrintable(where + QString("value %1 too close").arg(i)));
                QVERIFY2(printed[i].x + width("113", printed[i].points) <= sheet,
                         qPrintable(where + QString("value %1 past the edge").arg(i)));
            }
        }
    }

    // The same row as the tuning printout's table prints it, each value in its heading's column:
    // starting at its column, ending before the next, two blanks in its own size clear of the text
    // before it, and whole; the name gives way. Down to the width where a value and two blanks in 1
    // point still fit a column of ten, for values of one to three digits.
    void aRowOfColumnsKeepsEachValueInItsColumn() {
        const std::vector<int> columns{25, 35, 45, 55, 65, 75, 95};
        const std::string name = "Battery Warning Level";
        for (const std::string value : {"8", "47", "113"}) {
            QStringList cells{QString::fromStdString("0:" + name)};
            for (int column : columns)
                cells << QString("%1#%2").arg(column).arg(QString::fromStdString(value));
            for (std::int64_t sheet = 13000; sheet >= 500; sheet -= 100) {
                const PageGrid grid = PageGrid::ForPage(sheet, 15000);
                const auto printed = LayOutLine(cellsOf(cells), grid, 10, width, height);
                const QString where = QString("%1 wide, %2: ").arg(sheet).arg(QString::fromStdString(value));
                QVERIFY2(printed.size() == 8 || printed.size() == 7, qPrintable(where));
                const std::size_t first = printed.size() - 7;
                QVERIFY2(first == 0 || (printed[0].x == grid.x(0) && name.starts_with(printed[0].text)),
                         qPrintable(where + QString::fromStdString(printed[0].text)));
                for (std::size_t c = 0; c < 7; ++c) {
                    const auto& shown = printed[first + c];
                    const std::int64_t end = c + 1 < 7 ? grid.x(columns[c + 1]) : sheet;
                    QCOMPARE(shown.text, value);
                    QVERIFY2(shown.x == grid.x(columns[c]) && shown.x + width(value, shown.points) <= end,
                             qPrintable(where + QString("value %1 not at its column").arg(c)));
                    if (first + c > 0) {
                        const auto& before = printed[first + c - 1];
                        QVERIFY2(shown.x >=
                                     before.x + width(before.text, before.points) + width("  ", shown.points),
                                 qPrintable(where + QString("value %1 too close").arg(c)));
                    }
                }
            }
        }
    }

    // The largest size at which the glyphs of a line, 10 twips of white under them, end above the
    // next line's.
    void largestSizeForLineStep_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("points");
        QTest::newRow("room for 10 points") << 225 << QStringList{"Squelch", "静噪"} << 10;
        // Capitals alone: 14 a point and 10 of white in 139.
        QTest::newRow("just short of 10 points, capitals only") << 139 << QStringList{"ABC", "12"} << 9;
        // 14 above and 4 below a point.
        QTest::newRow("descenders take room") << 139 << QStringList{"ABC", "Squelch"} << 7;
        QTest::newRow("exactly 7 points and its white") << 136 << QStringList{"Squelch"} << 7;
        QTest::newRow("white under the glyphs") << 135 << QStringList{"Squelch"} << 6;
        // 16 above and 2 below a point.
        QTest::newRow("Chinese characters reach above the capitals")
            << 139 << QStringList{"ABC", "静噪"} << 7;
        // One line's descenders under the Chinese characters of the next: 16 above and 4 below.
        QTest::newRow("the highest and the lowest glyphs of any two texts")
            << 139 << QStringList{"Squelch", "静噪"} << 6;
        QTest::newRow("in one text") << 139 << QStringList{"接收频率[MHz] gap"} << 6;
        QTest::newRow("no room at all: 1 point") << 5 << QStringList{"Squelch"} << 1;
    }
    void largestSizeForLineStep() {
        QFETCH(int, step);
        QFETCH(QStringList, texts);
        QFETCH(int, points);
        std::vector<std::string> lines;
        for (const QString& t : texts)
            lines.push_back(t.toStdString());
        QCOMPARE(LargestSizeForLineStep(10, step, lines, reach), points);
    }

    // The title, the header and the body: 16, 11 and 10 points where the sheet has room.
    void sizesForPage_data() {
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QList<int>>("sizes"); // title, date, header, body
        QTest::newRow("room for all")
            << qint64(11000) << qint64(15000) << false << QList<int>{16, 11, 11, 10};
        // Chinese labels reach 16 above and 2 below a point; with the path's descender, 20 a point
        // and 10 of white in the line step of 225: 10 points.
        QTest::newRow("room for all but the Chinese header")
            << qint64(11000) << qint64(15000) << true << QList<int>{16, 10, 10, 10};
        // 40 characters of title: 96 wide a character at 16 points.
        QTest::newRow("narrow: the title fits the width")
            << qint64(3000) << qint64(15000) << false << QList<int>{12, 11, 11, 10};
        // The 20 characters of the date fit 90 % of 1200 in 9 points.
        QTest::newRow("narrower than the smallest size for values")
            << qint64(1200) << qint64(15000) << false << QList<int>{5, 9, 11, 10};
        // Line step 154 holds the capitals of 11 points, but not its glyphs: "Type" and "Squelch"
        // descend, 18 a point and 10 of white, so the header and the body take 8 points. The date's
        // digits begin 308 + 4 x 8 under the top of the title, whose glyphs end 18 + 4 a point and 10
        // of white under its top: 15 points.
        QTest::newRow("room for the capitals, not the glyphs")
            << qint64(11000) << qint64(10267) << false << QList<int>{15, 8, 8, 8};
        // Line step 150 holds the capitals of 10 points but not those of 11: the header and the
        // body alike take the size whose glyphs, 18 a point, and white fit in it. The date begins
        // 300 + 4 x 7 under the top of the title: 14 points.
        QTest::newRow("no room for the header's capitals")
            << qint64(11000) << qint64(10000) << false << QList<int>{14, 7, 7, 7};
        // Line step 120: no room for the capitals of 10 points. The header and the body descend
        // ("Type", "Squelch"): 18 a point and 10 of white, 6 points. The date's digits begin 240 +
        // (18 - 14) x 6 under the top of the title, whose glyphs end 18 + 4 a point ("q", "g")
        // and 10 of white under its top: 11 points.
        QTest::newRow("short") << qint64(11000) << qint64(8000) << false << QList<int>{11, 6, 6, 6};
        // Chinese labels reach 16 above and 2 below a point; with the values' descenders, 20 a
        // point: 5 points. The date begins 240 + 4 x 5 under the top of the title, whose Chinese
        // characters end 18 + 2 a point and 10 of white under its top: 12 points.
        QTest::newRow("short, Chinese") << qint64(11000) << qint64(8000) << true << QList<int>{12, 5, 5, 5};
        QTest::newRow("line step 15") << qint64(1000) << qint64(1000) << false << QList<int>{1, 1, 1, 1};
    }
    void sizesForPage() {
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        QFETCH(bool, chinese);
        QFETCH(QList<int>, sizes);
        const PageGrid grid = PageGrid::ForPage(width, height);
        const PageTexts texts = chinese
                                    ? PageTexts{"沃朗 KARVO 对讲机编程信息",
                                                "2026-12-14  18:30:00",
                                                {"机型类型", "KARVO(VHF)", "文件名", "/home/jsmith/site.dat"},
                                                {"静噪电平", "5", "Squelch"}}
                                    : PageTexts{"Zarq KARVO Radio Programming Information",
                                                "2026-12-14  18:30:00",
                                                {"Model Type", "KARVO(VHF)"},
                                                {"Squelch Level", "5"}};
        const PageSizes got = SizesForPage(grid, texts, ::width, ::height, reach, reach);
        QCOMPARE((QList<int>{got.title, got.date, got.header, got.body}), sizes);
    }

    // The glyphs of a line end, with white, above the next line's, and the title's above the
    // date's, whatever the sheet's height: the full sizes where they fit so, smaller where not.
    void shortSheetsKeepTheirLinesApart() {
        const PageTexts texts{"沃朗 KARVO 对讲机编程信息 Zarq",
                              "2026-12-14  18:30:00",
                              {"对讲机类型", "Radio Type", "/home/jsmith/site.dat"},
                              {"接收频率[MHz]", "Squelch", "静噪"}};
        for (std::int64_t sheet = 15000; sheet >= 2000; sheet -= 100) {
            const PageGrid grid = PageGrid::ForPage(11000, sheet);
            const PageSizes sizes = SizesForPage(grid, texts, ::width, ::height, reach, reach);
            const QString where = QString("%1 high: ").arg(sheet);
            for (const auto& [points, lines, full] :
                 {std::tuple{sizes.header, texts.header, FullSizes.header},
                  std::tuple{sizes.body, texts.body, FullSizes.body}}) {
                std::int64_t above = 0, below = 0;
                for (const std::string& t : lines) {
                    above = std::max(above, reach(t, points).above);
                    below = std::max(below, reach(t, points).below);
                }
                QVERIFY2(points <= full, qPrintable(where));
                if (points > 1)
                    QVERIFY2(below + GlyphWhite + above <= grid.lineStep,
                             qPrintable(where + QString("%1 points").arg(points)));
            }
            const std::int64_t titleFoot =
                grid.y(0) + height(sizes.title).ascent + reach(texts.title, sizes.title).below;
            const std::int64_t dateTop =
                grid.y(2) + height(sizes.date).ascent - reach(texts.date, sizes.date).above;
            QVERIFY2(titleFoot + GlyphWhite <= dateTop, qPrintable(where + "the title reaches the date"));
        }
    }

    // A rule stays where it is meant to be unless the glyphs of the line above it reach within 10 of
    // it: then it goes 10 under them. Line 7 of a 15000 high sheet stands at 2325; at 10 points its
    // glyphs reach 180 down to the baseline, and 40 more under a descender ("Type"), 20 under a
    // Chinese character.
    void ruleUnderLine_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("meant");
        QTest::addColumn<double>("drawn");
        QTest::newRow("no descender: 2325 + 180 + 10 clear of 2550")
            << QStringList{"FILE NAME", "KARVO.DAT"} << 2550.0 << 2550.0;
        QTest::newRow("a descender reaches it") << QStringList{"Radio Type", "M"} << 2550.0 << 2555.0;
        QTest::newRow("Chinese characters reach a rule meant higher")
            << QStringList{"文件名", "KARVO.DAT"} << 2530.0 << 2535.0;
        QTest::newRow("the lowest of the texts") << QStringList{"文件名", "y"} << 2530.0 << 2555.0;
        QTest::newRow("meant well below them") << QStringList{"Radio Type"} << 2600.5 << 2600.5;
    }
    void ruleUnderLine() {
        QFETCH(QStringList, texts);
        QFETCH(double, meant);
        QFETCH(double, drawn);
        std::vector<std::string> line;
        for (const QString& t : texts)
            line.push_back(t.toStdString());
        const PageGrid grid = PageGrid::ForPage(11000, 15000);
        QCOMPARE(grid.y(7), qint64(2325));
        QCOMPARE(RuleUnderLine(meant, grid, 7, line, 10, height, reach), drawn);
    }

    // Every value on a line comes out whole, whatever the sheet's width.
    void valuesAreNeverCut() {
        const auto cells = cellsOf(
            {"4:Time Out Timer(TOT)[s]", "40=3825", "70:Busy Channel Lockout", "105=Option Signalling"});
        for (std::int64_t sheet = 13000; sheet >= 500; sheet -= 250) {
            QStringList values;
            for (const PrintedText& t : LayOutLine(cells, PageGrid::ForPage(sheet, 15000), 10, width, height))
                values << QString::fromStdString(t.text);
            QVERIFY2(values.contains("3825") && values.contains("Option Signalling"),
                     qPrintable(QString("%1 wide: %2").arg(sheet).arg(values.join('|'))));
        }
    }
};

QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
