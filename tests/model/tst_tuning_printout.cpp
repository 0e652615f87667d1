#include "model/app_state.h"
#include "model/test_mode_parsers.h"
#include "model/tuning_printout.h"
#include "platform/qprinter_surface.h"
#include "resources/strings.h"
#include "support/sheet_check.h"
#include "support/tuning_table_check.h"
#include "tuning/tuning_print.h"

#include <QPrinter>
#include <QtTest>

#include <cmath>

#include <map>
#include <set>

using namespace karvo;
using karvo::test::Headings;
using karvo::test::ItemNames;
using namespace karvo::tuning;

namespace {

constexpr int PageWidth = 12000;
constexpr int PageHeight = 15840;
const char* DateTime = "2026-12-14  18:00:00";

// 100 twips a character at 10 points, scaled with the size; bold is no wider.
double fakeWidth(const std::string& text, int pointSize, bool) {
    const QString t = QString::fromStdString(text);
    return 100.0 * t.size() * pointSize / 10.0;
}

// An ascent of 18 and capitals of 14 twips a point.
TextHeights fakeHeights(int pointSize, bool) {
    return {18 * pointSize, 14 * pointSize};
}

// Glyphs reach from the top of the capitals to the foot of the descent: 14 and 4 twips a point.
GlyphReach fakeReach(const std::string&, int pointSize, bool) {
    return {14 * pointSize, 4 * pointSize};
}

PrintPage page(int width = PageWidth, int height = PageHeight) {
    return {width, height, DateTime, fakeWidth, fakeHeights, fakeReach};
}

// Every dump position p holds p, and the RSSI byte holds 255.
AppState dumpedState() {
    AppState st;
    st.document.image.setModelCode(0xF8);
    st.document.image.setBandCode(0x01);
    st.document.filePath = "/home/tech/radios/unit 7.dat";
    std::vector<std::uint8_t> dump;
    for (int p = 1; p <= TuningDumpLength; ++p)
        dump.push_back(static_cast<std::uint8_t>(p));
    ParseTuningData(st.document.image, st.testMode, dump);
    st.document.image.set(addr::RssiValue, 0xFF);
    return st;
}

PrintoutResult printoutOf(const AppState& st, const PrintPage& page) {
    return BuildTuningPrintout(st.document, st.session.languageChinese, st.testMode, page);
}

QString describe(const PrintOp& op) {
    if (op.kind == PrintOp::Line)
        return QString("line %1,%2 %3,%4").arg(op.x).arg(op.y).arg(op.x2).arg(op.y2);
    return QString("%1,%2 %3%4 %5")
        .arg(op.x)
        .arg(op.y)
        .arg(op.pointSize)
        .arg(op.bold ? "b" : "")
        .arg(QString::fromStdString(op.text));
}

// The texts of one grid line of the table, left to right, joined by "|".
QString rowAt(const std::vector<PrintOp>& ops, double y) {
    std::map<double, QString> cells;
    for (const PrintOp& op : ops)
        if (op.kind == PrintOp::Text && op.y == y)
            cells[op.x] = QString::fromStdString(op.text);
    QStringList out;
    for (const auto& [x, t] : cells)
        out << t;
    return out.join('|');
}

// Grid of the test page: left margin 1200, column 83, top margin 792, line 238.
double lineY(int line) {
    return 792 + 238 * line;
}

// Every tuning value and test-point value one, two or three digits wide.
AppState valuesOfDigits(int digits, bool chinese) {
    AppState st = dumpedState();
    st.session.languageChinese = chinese;
    const auto value = static_cast<std::uint8_t>(digits == 1 ? 8 : digits == 2 ? 47 : 213);
    for (int a = 0x181; a <= 0x1B2; ++a)
        st.document.image.set(a, value);
    st.testMode.testPointValues.fill(value);
    return st;
}

// What stands wrong in the table of a printout laid out on `page`: a heading not whole, or two alike;
// a value that is not nearer its own heading's start than any other heading's, that leaves its
// heading's column or the sheet, or that stands closer than two blanks of its own size to the text
// before it; an item's name that is not the start of its name, or that reads as another item's.
QStringList tableFaults(const PrintoutResult& r, const PrintPage& page, bool chinese, const QString& digits) {
    if (!r.error.empty())
        return {QString::fromStdString(r.error)};
    const PageGrid grid = PageGrid::ForPage(page.printableWidth, page.printableHeight);
    const auto width = [&page](const std::string& text, int points) {
        return std::ceil(page.textWidth(text, points, false));
    };
    const auto baseline = [&page](const PrintOp& op) {
        return static_cast<std::int64_t>(op.y) + page.textHeights(op.pointSize, false).ascent;
    };
    const std::string title = Strings::get(StringId::AllTuningData, chinese);
    const auto at =
        std::find_if(r.ops.begin(), r.ops.end(), [&](const PrintOp& op) { return op.text == title; });
    if (r.ops.end() - at < 9)
        return {"no table"};
    const std::vector<PrintOp> headings(at + 1, at + 8);
    QStringList faults;
    std::set<std::string> distinct;
    for (std::size_t c = 0; c < 7; ++c) {
        distinct.insert(headings[c].text);
        if (headings[c].text != Strings::get(Headings[c], chinese))
            faults << "heading " + QString::fromStdString(headings[c].text);
    }
    if (distinct.size() != 7)
        faults << "two headings read alike";
    std::map<std::int64_t, std::vector<PrintOp>> rows;
    for (auto op = at + 8; op + 1 < r.ops.end(); ++op)
        rows[baseline(*op)].push_back(*op);
    if (rows.size() != 15)
        return faults << QString("%1 item lines").arg(rows.size());
    std::map<std::string, int> names;
    int k = 0;
    for (auto& [y, row] : rows) {
        ++k;
        std::sort(row.begin(), row.end(), [](const PrintOp& a, const PrintOp& b) { return a.x < b.x; });
        const QString item = QString("item %1: ").arg(k);
        if (row.size() != 8) {
            faults << item + QString("%1 texts").arg(row.size());
            continue;
        }
        const std::string whole = Strings::get(ItemNames[k - 1], chinese);
        if (row[0].x != static_cast<double>(grid.x(0)) || row[0].text.empty() ||
            !whole.starts_with(row[0].text))
            faults << item + "name " + describe(row[0]);
        ++names[row[0].text];
        for (std::size_t c = 0; c < 7; ++c) {
            const PrintOp& value = row[c + 1];
            const PrintOp& before = row[c];
            const QString shown =
                item + describe(value) + " under " + QString::fromStdString(headings[c].text);
            if (value.text != digits.toStdString() && value.text != "---")
                faults << shown + " is not whole";
            for (std::size_t d = 0; d < 7; ++d)
                if (d != c && std::abs(value.x - headings[d].x) <= std::abs(value.x - headings[c].x))
                    faults << shown + " is as near " + QString::fromStdString(headings[d].text);
            const double end = c + 1 < 7 ? headings[c + 1].x : static_cast<double>(grid.width);
            if (value.x < headings[c].x || value.x + width(value.text, value.pointSize) > end)
                faults << shown + " leaves its column";
            if (value.x < before.x + width(before.text, before.pointSize) + width("  ", value.pointSize))
                faults << shown + " stands too close to " + describe(before);
        }
    }
    for (const auto& [name, count] : names)
        if (count > 1)
            faults << QString("%1 names read %2").arg(count).arg(QString::fromStdString(name));
    return faults;
}

} // namespace

class TestTuningPrintout : public QObject {
    Q_OBJECT
private slots:
    void header() {
        const auto r = printoutOf(dumpedState(), page());
        QVERIFY(r.error.empty());
        QStringList shown;
        for (std::size_t i = 0; i < 11; ++i)
            shown << describe(r.ops[i]);
        QCOMPARE(shown, (QStringList{
                            "2800,792 16b Zarq KARVO Radio Programming Information",
                            "8600,1268 11b 2026-12-14  18:00:00",
                            "line 1200,1625 10800,1625",
                            "1532,1744 11b Model Type",
                            "3690,1744 11b KARVO",
                            "1532,1982 11b Radio Type",
                            "3690,1982 11b VHF: 136-174 MHz(M)",
                            "1532,2220 11b Frequency",
                            "1532,2458 11b File Name",
                            "3690,2458 11b /home/tech/radios/unit 7.dat",
                            // Line 8 is 2696; the glyphs of line 7 reach 22 a point under its top,
                            // 10 of white under them.
                            "line 1200,2710 10800,2710",
                        }));
        QCOMPARE(describe(r.ops[11]), "1200,3172 10 All Tuning Data");
        QCOMPARE(describe(r.ops.back()), "5750,15048 10 - 1 -");
    }

    void headings() {
        const auto r = printoutOf(dumpedState(), page());
        QCOMPARE(rowAt(r.ops, lineY(12)), "Test|Low|Low'|Center|High'|High|Narrow");
        QStringList xs;
        for (const PrintOp& op : r.ops)
            if (op.y == lineY(12))
                xs << QString::number(op.x);
        QCOMPARE(xs, (QStringList{"3275", "4105", "4935", "5765", "6595", "7425", "9085"}));
    }

    // On a narrow sheet each heading ends one blank before the next one's column, whole, so that
    // none reads as another: smaller where it is too wide, on the line's baseline (an ascent of
    // 18 a point). 4000 wide, columns 28 apart: ten columns less a blank leave 180, room for 18
    // characters' points (Center: 3 points); High has twenty columns, Narrow the rest of the sheet.
    void headingsOnANarrowSheet() {
        const auto r = printoutOf(dumpedState(), page(4000));
        QStringList shown;
        for (const PrintOp& op : r.ops)
            if (op.kind == PrintOp::Text && op.y >= lineY(12) && op.y < lineY(13)) {
                QCOMPARE(op.y + 18 * op.pointSize, lineY(12) + 18 * 10);
                shown << QString("%1 %2@%3").arg(op.x).arg(QString::fromStdString(op.text)).arg(op.pointSize);
            }
        QCOMPARE(shown, (QStringList{"1100 Test@4", "1380 Low@6", "1660 Low'@4", "1940 Center@3",
                                     "2220 High'@3", "2500 High@10", "3060 Narrow@10"}));
    }

    void values_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("row");
        QTest::newRow("13") << 13 << "RF High Power|11|12|13|14|15|16|---";
        QTest::newRow("14") << 14 << "RF Low Power|17|18|19|20|21|22|---";
        QTest::newRow("15") << 15 << "DQT Balance|29|30|---|31|---|32|33";
        QTest::newRow("16") << 16 << "Max Deviation|24|25|---|26|---|27|28";
        QTest::newRow("17") << 17 << "QT Fine Deviation|34|35|---|36|---|37|38";
        QTest::newRow("18") << 18 << "DQT Fine Deviation|39|40|---|41|---|42|43";
        QTest::newRow("19 wide under Test, narrow under Narrow")
            << 19 << "DTMF Fine Deviatio|44|---|---|---|---|---|45";
        QTest::newRow("20") << 20 << "Sensitivity|46|47|---|48|---|49|---";
        QTest::newRow("21") << 21 << "Squelch(Tight)|6|7|---|8|---|9|10";
        QTest::newRow("22") << 22 << "Squelch(Open)|1|2|---|3|---|4|5";
        QTest::newRow("23") << 23 << "MSK Fine Deviation|52|---|---|---|---|---|54";
        QTest::newRow("24") << 24 << "Battery Warning Le|55|---|---|---|---|---|---";
        QTest::newRow("25") << 25 << "VOX1|57|---|---|---|---|---|---";
        QTest::newRow("26") << 26 << "VOX10|58|---|---|---|---|---|---";
        QTest::newRow("27 RSSI, which no dump brings") << 27 << "RSSI|255|---|---|---|---|---|---";
    }
    void values() {
        QFETCH(int, line);
        QFETCH(QString, row);
        const auto r = printoutOf(dumpedState(), page());
        QCOMPARE(rowAt(r.ops, lineY(line)), row);
    }

    // A name wider than its column is cut two blanks (200 here) before the Test value, which
    // starts at its heading, with the other values.
    void aLongNameGivesWayToTheTestValue_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("shown"); // name, Test, Low
        QTest::newRow("a name that fits") << 13 << "1200 RF High Power|3275 11|4105 12";
        QTest::newRow("DTMF Fine Deviation") << 19 << "1200 DTMF Fine Deviatio|3275 44|4105 ---";
        QTest::newRow("Battery Warning Level") << 24 << "1200 Battery Warning Le|3275 55|4105 ---";
    }
    void aLongNameGivesWayToTheTestValue() {
        QFETCH(int, line);
        QFETCH(QString, shown);
        const auto r = printoutOf(dumpedState(), page());
        QStringList got;
        for (const PrintOp& op : r.ops)
            if (op.kind == PrintOp::Text && op.y == lineY(line) && got.size() < 3)
                got << QString("%1 %2").arg(op.x).arg(QString::fromStdString(op.text));
        QCOMPARE(got.join('|'), shown);
    }

    // 6000 wide, 25 columns of 42 before Test and two blanks leave a name 850: "Squelch(" for both
    // squelch items. Both print in 9 points instead, on the line's baseline, where they read apart.
    void namesCutAlikePrintSmaller() {
        const auto r = printoutOf(dumpedState(), page(6000));
        QVERIFY(r.error.empty());
        QStringList names;
        std::set<std::string> distinct;
        for (int line = 13; line <= 27; ++line)
            for (const PrintOp& op : r.ops)
                if (op.kind == PrintOp::Text && op.x == 600 &&
                    op.y + 18 * op.pointSize == lineY(line) + 180) {
                    names << QString("%1@%2").arg(QString::fromStdString(op.text)).arg(op.pointSize);
                    distinct.insert(op.text);
                }
        QCOMPARE(names.size(), 15);
        QCOMPARE(distinct.size(), std::size_t(15));
        QCOMPARE(names.mid(7, 3), (QStringList{"Sensitiv@10", "Squelch(T@9", "Squelch(O@9"}));
    }

    // A value belongs to the heading above it: it stands in that heading's column, moving right
    // clear of the name only as far as its column and the next value allow, and the name gives way.
    // 8000 wide: columns 55 apart from 800, Test at 2175, Low at 2725, Low' at 3275, Center at
    // 3825, High' at 4375, High at 4925, Narrow at 6025; two blanks are 200 wide.
    void valuesStandInTheirHeadingsColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("row"); // x and text of each text, left to right
        // Each value starts at its column: the name ends two blanks before Test, by 1975.
        QTest::newRow("a long name is cut")
            << 8000 << 17 << "800 QT Fine Dev|2175 34|2725 35|3275 ---|3825 36|4375 ---|4925 37|6025 38";
        QTest::newRow("the name gives way to a value and the dashes after it")
            << 8000 << 24 << "800 Battery War|2175 55|2725 ---|3275 ---|3825 ---|4375 ---|4925 ---|6025 ---";
        QTest::newRow("a short name leaves each value at its column")
            << 8000 << 27 << "800 RSSI|2175 255|2725 ---|3275 ---|3825 ---|4375 ---|4925 ---|6025 ---";
        // 12000 wide, columns 83 apart from 1200: the name keeps more of itself.
        QTest::newRow("a wider sheet keeps more of the name")
            << PageWidth << 24
            << "1200 Battery Warning Le|3275 55|4105 ---|4935 ---|5765 ---|6595 ---|7425 ---|9085 ---";
    }
    void valuesStandInTheirHeadingsColumns() {
        QFETCH(int, width);
        QFETCH(int, line);
        QFETCH(QString, row);
        const auto r = printoutOf(dumpedState(), page(width));
        QStringList shown;
        for (const PrintOp& op : r.ops)
            if (op.kind == PrintOp::Text && op.y == lineY(line)) {
                QCOMPARE(op.pointSize, 10);
                shown << QString("%1 %2").arg(op.x).arg(QString::fromStdString(op.text));
            }
        QCOMPARE(shown.join('|'), row);
    }

    // From a roomy sheet down to a narrow one, in both languages: every value of every item lies
    // within its heading's column, from the heading's start to the next heading's, two blanks clear
    // of the text before it, and the seven headings print whole.
    void everyValueStandsInItsHeadingsColumn() {
        for (const bool chinese : {false, true}) {
            AppState st = dumpedState();
            st.session.languageChinese = chinese;
            for (int width = PageWidth; width >= 3000; width -= 250) {
                const auto r = printoutOf(st, page(width));
                QVERIFY(r.error.empty());
                const PageGrid grid = PageGrid::ForPage(width, PageHeight);
                std::vector<const PrintOp*> headings;
                std::map<int, std::vector<const PrintOp*>> rows; // by baseline
                for (const PrintOp& op : r.ops) {
                    if (op.kind != PrintOp::Text || op.y < lineY(12))
                        continue;
                    if (op.y < lineY(13))
                        headings.push_back(&op);
                    else if (op.y < lineY(28))
                        rows[static_cast<int>(op.y) + 18 * op.pointSize].push_back(&op);
                }
                const QString where =
                    QString("%1 wide, %2: ").arg(width).arg(chinese ? "Chinese" : "English");
                QStringList headingTexts;
                for (const PrintOp* h : headings)
                    headingTexts << QString::fromStdString(h->text);
                const QStringList whole =
                    chinese ? QStringList{"测试", "低", "较低", "中心", "较高", "高", "窄带"}
                            : QStringList{"Test", "Low", "Low'", "Center", "High'", "High", "Narrow"};
                QCOMPARE(headingTexts, whole);
                QCOMPARE(rows.size(), std::size_t(15));
                for (const auto& [baseline, row] : rows) {
                    QCOMPARE(row.size(), std::size_t(8));
                    for (std::size_t c = 0; c < 7; ++c) {
                        const PrintOp& value = *row[c + 1];
                        const PrintOp& before = *row[c];
                        const double start = headings[c]->x;
                        const double end = c + 1 < 7 ? headings[c + 1]->x : grid.width;
                        const double right = value.x + fakeWidth(value.text, value.pointSize, false);
                        QVERIFY2(value.x >= start && right <= end,
                                 qPrintable(where + describe(value) +
                                            QString(" outside %1-%2").arg(start).arg(end)));
                        QVERIFY2(value.x >= before.x + fakeWidth(before.text, before.pointSize, false) +
                                                fakeWidth("  ", value.pointSize, false),
                                 qPrintable(where + describe(value) + " too close to " + describe(before)));
                    }
                }
            }
        }
    }

    // Laid out in the printer's own face on every paper the print setup offers, upright and on its
    // side, and on narrow sheets set on the printer, in both languages, with values of one to three
    // digits: each value stands at its own heading, nearer it than any other, within its column and
    // the sheet, two blanks of its own size after the text before it; the names read apart.
    void valuesStandAtTheirHeadings_data() {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QSizeF>("sheet"); // millimetres; empty for every paper of the print setup
        for (const int digits : {1, 2, 3}) {
            const QString d = QString("%1 digit%2, ").arg(digits).arg(digits > 1 ? "s" : "");
            QTest::newRow(qPrintable(d + "every paper")) << digits << QSizeF();
            QTest::newRow(qPrintable(d + "35 x 200 mm")) << digits << QSizeF(35, 200);
            QTest::newRow(qPrintable(d + "25 x 150 mm")) << digits << QSizeF(25, 150);
        }
    }
    void valuesStandAtTheirHeadings() {
        QFETCH(int, digits);
        QFETCH(QSizeF, sheet);
        const QString value = QString::number(digits == 1 ? 8 : digits == 2 ? 47 : 213);
        const auto check = [&](QPrinter& printer, bool chinese, const QString& paper) {
            platform::QPrinterSurface surface(printer, chinese);
            QVERIFY(surface.begin());
            // Measured in the printer's own face, as the console's Print button measures it.
            const PrintPage p = MeasuredPage(surface, DateTime);
            const auto r = printoutOf(valuesOfDigits(digits, chinese), p);
            const QStringList faults = tableFaults(r, p, chinese, value);
            QVERIFY2(faults.isEmpty(), qPrintable(paper + ": " + faults.mid(0, 5).join("\n")));
        };
        if (sheet.isEmpty()) {
            test::ForEveryPaperOfThePrintSetup([&](QPrinter& printer, const test::Paper& paper) {
                check(printer, paper.chinese, paper.name);
            });
            return;
        }
        for (const bool chinese : {false, true}) {
            QPrinter printer(QPrinter::HighResolution);
            test::SetCustomPaper(printer, sheet, QDir::temp().filePath("never-written.pdf"));
            check(printer, chinese, chinese ? "Chinese" : "English");
        }
    }

    // A sheet too narrow for the 16-point title: the largest size that fits, centred. 40 characters
    // are 2800 wide at 7 points.
    void titleTakesTheLargestSizeThatFits() {
        const auto r = printoutOf(dumpedState(), page(3000));
        QCOMPARE(describe(r.ops[0]), "100,792 7b Zarq KARVO Radio Programming Information");
    }

    // On a narrow sheet a long name gives up room to all seven values of its row, and each value
    // prints whole, two blanks after the text before it, inside the sheet.
    void everyValueOfARowFitsANarrowSheet() {
        AppState st = dumpedState();
        for (int a = 0x181; a <= 0x1B2; ++a)
            st.document.image.set(a, 113);
        st.testMode.testPointValues.fill(200);
        const int width = 4000;
        const auto r = printoutOf(st, page(width));
        QVERIFY(r.error.empty());
        for (int line = 13; line <= 27; ++line) {
            std::map<double, const PrintOp*> row;
            for (const PrintOp& op : r.ops)
                if (op.kind == PrintOp::Text && op.y >= lineY(line) && op.y < lineY(line + 1))
                    row[op.x] = &op;
            QCOMPARE(row.size(), std::size_t(8));
            double end = 0;
            int i = 0;
            for (const auto& [x, op] : row) {
                if (i++ > 0) {
                    QVERIFY2(x >= end + fakeWidth("  ", op->pointSize, false), qPrintable(describe(*op)));
                    QVERIFY2(op->text == "113" || op->text == "200" || op->text == "---",
                             qPrintable(describe(*op)));
                }
                end = x + fakeWidth(op->text, op->pointSize, false);
                QVERIFY2(end <= width, qPrintable(describe(*op)));
            }
        }
    }

    // A sheet too short for 60 lines of 10 points: the header and the table take the size whose
    // glyphs, 18 twips a point, and 10 twips of white fit in a line step (118 of 120: 6 points),
    // and the title's glyphs, 22 a point, end 10 above the date's (at 240 + 4 x 6: 11 points).
    void aShortSheetPrintsSmaller() {
        const auto r = printoutOf(dumpedState(), page(PageWidth, 8000));
        QCOMPARE(r.ops[0].pointSize, 11);
        for (const PrintOp& op : r.ops) {
            if (op.kind != PrintOp::Text || op.text == r.ops[0].text)
                continue;
            QCOMPARE(op.pointSize, 6);
        }
    }

    // The file name stays where the path is too long for the header: its start gives way.
    void aLongPathKeepsItsFileName() {
        AppState st = dumpedState();
        st.document.filePath = "/home/tech/" + std::string(79, 'x') + "/unit 7.dat";
        const auto r = printoutOf(st, page());
        QCOMPARE(rowAt(r.ops, lineY(7)), "File Name|" + QString(64, 'x') + "/unit 7.dat");
    }

    void tableTextsAreRegularTenPoint() {
        const auto r = printoutOf(dumpedState(), page());
        for (const PrintOp& op : r.ops)
            if (op.y >= lineY(10)) {
                QCOMPARE(op.pointSize, 10);
                QVERIFY(!op.bold);
            }
    }

    void zeroPrintsZero() {
        AppState st = dumpedState();
        st.testMode.testPointValues.at(0) = 0;
        const auto r = BuildTuningPrintout(st.document, st.session.languageChinese, st.testMode, page());
        QCOMPARE(rowAt(r.ops, lineY(13)), "RF High Power|0|12|13|14|15|16|---");
    }

    void chinese() {
        AppState st = dumpedState();
        st.session.languageChinese = true;
        const auto r = BuildTuningPrintout(st.document, st.session.languageChinese, st.testMode, page());
        QCOMPARE(QString::fromStdString(r.ops[0].text), "沃朗 KARVO 对讲机编程信息");
        QCOMPARE(rowAt(r.ops, lineY(4)), "机型类型|KARVO");
        QCOMPARE(rowAt(r.ops, lineY(5)), "对讲机类型|VHF: 136-174 MHz(M)");
        QCOMPARE(rowAt(r.ops, lineY(6)), "频率");
        QCOMPARE(rowAt(r.ops, lineY(7)), "文件名|/home/tech/radios/unit 7.dat");
        QCOMPARE(rowAt(r.ops, lineY(10)), "所有调谐数据");
        QCOMPARE(rowAt(r.ops, lineY(12)), "测试|低|较低|中心|较高|高|窄带");
        QCOMPARE(rowAt(r.ops, lineY(13)), "RF高功率|11|12|13|14|15|16|---");
        QCOMPARE(rowAt(r.ops, lineY(22)), "静噪打开|1|2|---|3|---|4|5");
        QCOMPARE(rowAt(r.ops, lineY(27)), "RSSI|255|---|---|---|---|---|---");
        QCOMPARE(QString::fromStdString(r.ops.back().text), "- 1 -");
    }

    void bandTexts_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("text");
        QTest::newRow("F8 01") << 0xF8 << 0x01 << "VHF: 136-174 MHz(M)";
        QTest::newRow("FC 01") << 0xFC << 0x01 << "VHF: 136-174 MHz(M)";
        QTest::newRow("F9 02") << 0xF9 << 0x02 << "VHF: 136-150 MHz";
        QTest::newRow("F9 03") << 0xF9 << 0x03 << "VHF: 150-174 MHz";
        QTest::newRow("F9 21") << 0xF9 << 0x21 << "UHF: 450-490 MHz(M)";
        QTest::newRow("FC 33") << 0xFC << 0x33 << "UHF: 440-480 MHz(C)";
        QTest::newRow("F8 43") << 0xF8 << 0x43 << "UHF: 400-430 MHz(C2)";
        QTest::newRow("F9 63") << 0xF9 << 0x63 << "UHF: 370-390 MHz(C5)";
        QTest::newRow("FC 53") << 0xFC << 0x53 << "UHF: 350-370 MHz(C6)";
        QTest::newRow("FC 73") << 0xFC << 0x73 << "UHF: 400-470 MHz(C7)";
        QTest::newRow("F8 83") << 0xF8 << 0x83 << "UHF: 490-512 MHz)";
        QTest::newRow("F9 83") << 0xF9 << 0x83 << "UHF: 490-512 MHz";
        QTest::newRow("FC 83") << 0xFC << 0x83 << "UHF: 490-512 MHz";
        QTest::newRow("F9 01 not listed") << 0xF9 << 0x01 << "";
        QTest::newRow("F8 73 not listed") << 0xF8 << 0x73 << "";
        QTest::newRow("00 00") << 0x00 << 0x00 << "";
    }
    void bandTexts() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(
                     PrintoutBandText(static_cast<std::uint8_t>(model), static_cast<std::uint8_t>(band))),
                 text);
    }

    void anUnlistedPairLeavesModelAndBandEmpty() {
        AppState st = dumpedState();
        st.document.image.setModelCode(0xF9);
        st.document.image.setBandCode(0x01);
        const auto r = BuildTuningPrintout(st.document, st.session.languageChinese, st.testMode, page());
        QCOMPARE(rowAt(r.ops, lineY(4)), "Model Type");
        QCOMPARE(rowAt(r.ops, lineY(5)), "Radio Type");
        QCOMPARE(rowAt(r.ops, lineY(7)), "File Name|/home/tech/radios/unit 7.dat");
    }

    void theDefaultFileNameIsPrintedAsItIs() {
        AppState st = dumpedState();
        st.document.filePath = DefaultFileName;
        const auto r = BuildTuningPrintout(st.document, st.session.languageChinese, st.testMode, page());
        QCOMPARE(rowAt(r.ops, lineY(7)), "File Name|KARVO.dat");
    }

    void aPositionOutsideThePrinterRangeFails_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << false << "Overflow";
        QTest::newRow("Chinese") << true << QString::fromUtf8("溢出");
    }
    void aPositionOutsideThePrinterRangeFails() {
        QFETCH(bool, chinese);
        QFETCH(QString, told);
        PrintPage p = page();
        p.textWidth = [](const std::string&, int, bool) { return 1e10; };
        const AppState st = dumpedState();
        const auto r = BuildTuningPrintout(st.document, chinese, st.testMode, p);
        QCOMPARE(QString::fromStdString(r.error), told);
    }
};

QTEST_MAIN(TestTuningPrintout)
#include "tst_tuning_printout.moc"
