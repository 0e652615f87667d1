#include "model/app_state.h"
#include "model/page_layout.h"
#include "platform/qprinter_surface.h"
#include "resources/strings.h"
#include "support/pdf_text.h"
#include "support/recording_surface.h"
#include "support/sheet_check.h"
#include "support/tuning_table_check.h"
#include "tuning/tuning_print.h"

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace karvo;
using karvo::test::Headings;
using karvo::test::ItemNames;
using karvo::test::PdfWord;
using karvo::test::RecordingSurface;
using karvo::tuning::PrintTuningData;

namespace {

const char* DateTime = "2026-12-14  18:00:00";
const char* FilePath = "/home/jsmith/Documents/Radio programming/north site.dat";

// Every value three digits, the widest a byte prints: a value cut short shows fewer.
AppState printoutState(bool chinese) {
    AppState st;
    st.session.languageChinese = chinese;
    st.document.image.setModelCode(0xF8);
    st.document.image.setBandCode(0x01);
    st.document.filePath = FilePath;
    for (int k = 0; k < TestPointValueCount; ++k)
        st.testMode.testPointValues[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(200 + k);
    for (int a = 0x181; a <= 0x1B2; ++a)
        st.document.image.set(a, 113);
    return st;
}

// Every value the same.
AppState printoutState(bool chinese, std::uint8_t value) {
    AppState st = printoutState(chinese);
    st.testMode.testPointValues.fill(value);
    for (int a = 0x181; a <= 0x1B2; ++a)
        st.document.image.set(a, value);
    return st;
}

const int HeadingColumns[] = {25, 35, 45, 55, 65, 75, 95};

const QRegularExpression WholeValue("^(\\d{3}|---)$");

// The printout through a real QPrinter into a PDF on a paper chosen in the print setup.
struct PrintedPrintout {
    QTemporaryDir dir;
    std::function<int(const PdfWord&)> lineOf;
    std::optional<std::string> failure;

    PrintedPrintout(int paper, bool onItsSide, bool chinese) {
        const AppState st = printoutState(chinese);
        QPrinter printer(QPrinter::HighResolution);
        test::SetPaper(printer, paper, onItsSide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       dir.filePath("tuning.pdf"));
        lineOf = test::PdfLineOf(printer);
        platform::QPrinterSurface surface(printer, chinese);
        failure = surface.begin() ? PrintTuningData(surface, st.document, chinese, st.testMode, DateTime)
                                  : "the printer did not start";
    }
    QList<PdfWord> words() const {
        const auto pages = test::pdfWords(dir.filePath("tuning.pdf"));
        return pages.size() == 1 ? pages[0] : QList<PdfWord>{};
    }
};

} // namespace

class TestPrintoutPaper : public QObject {
    Q_OBJECT
private slots:
    // Every paper the print setup offers, upright and on its side, and the narrow custom sheets, in
    // both languages, laid out in the printer's own face: nothing past the sheet, the header's band
    // text included, the file name whole while its label has room to give up for it, no line into
    // the next, the title whole, the seven headings whole at their columns, each item's name at its
    // column, reading apart from the others, and its seven values whole, in order, two blanks of
    // their own size after the text before them, each within its own heading's column.
    void everyPaperOfThePrintSetup() {
        const int papers = test::ForEveryPaperOfThePrintSetup([](QPrinter& printer, const test::Paper& p) {
            const bool chinese = p.chinese;
            const AppState st = printoutState(chinese);
            platform::QPrinterSurface measure(printer, chinese);
            QVERIFY(measure.begin());
            RecordingSurface s(measure);
            QCOMPARE(PrintTuningData(s, st.document, chinese, st.testMode, DateTime), std::nullopt);
            const QString& paper = p.name;
            const bool roomy = (p.id == QPageSize::A4 || p.id == QPageSize::Letter) &&
                               p.orientation == QPageLayout::Portrait && !chinese;
            const QStringList faults = test::SheetFaults(s, FilePath);
            QVERIFY2(faults.isEmpty(), qPrintable(paper + ": " + faults.mid(0, 5).join("\n")));
            const PageGrid grid = PageGrid::ForPage(s.printableWidth(), s.printableHeight());
            const std::string title =
                chinese ? "沃朗 KARVO 对讲机编程信息" : "Zarq KARVO Radio Programming Information";
            QVERIFY2(s.at(1, s.texts.front().x, grid.y(0)).text == title, qPrintable(paper));
            // A text made smaller keeps its line's baseline.
            const auto baseline = [&s](const RecordingSurface::Text& t) {
                return t.y + platform::LayoutHeights(s, t.points, t.bold).ascent;
            };
            // The headings follow the table's title.
            const std::vector<RecordingSurface::Text> onPage = s.page(1);
            const auto tableTitle = std::find_if(onPage.begin(), onPage.end(), [&](const auto& t) {
                return t.text == Strings::get(StringId::AllTuningData, chinese);
            });
            QVERIFY2(onPage.end() - tableTitle > 7, qPrintable(paper));
            const std::vector<RecordingSurface::Text> headings(tableTitle + 1, tableTitle + 8);
            // A heading stands at its column, or right of it where the columns before it give way:
            // to a heading or a value with no room in its column even in 1 point, or, for Test, to
            // names cut alike even in 1 point.
            std::set<std::string> distinct;
            for (std::size_t c = 0; c < 7; ++c) {
                QVERIFY2(headings[c].text == Strings::get(Headings[c], chinese) &&
                             headings[c].x >= grid.x(HeadingColumns[c]) &&
                             baseline(headings[c]) == baseline(headings[0]),
                         qPrintable(paper + ": heading " + QString::fromStdString(headings[c].text)));
                distinct.insert(headings[c].text);
            }
            QVERIFY2(distinct.size() == 7, qPrintable(paper + ": two headings read alike"));
            std::set<std::string> names;
            for (int k = 0; k < 15; ++k) {
                // A name printed smaller stands on its line's baseline too, that of the body's size,
                // in which the footer prints (the table's title may print smaller).
                const std::int64_t lineBaseline =
                    grid.y(13 + k) + platform::LayoutHeights(s, onPage.back().points, false).ascent;
                std::vector<RecordingSurface::Text> row;
                for (const auto& t : onPage)
                    if (baseline(t) == lineBaseline)
                        row.push_back(t);
                std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
                const std::string whole = Strings::get(ItemNames[k], chinese);
                const QString where = QString("%1, item %2: ").arg(paper).arg(k + 1);
                QVERIFY2(row.size() == 8, qPrintable(where + QString::number(row.size()) + " texts"));
                QVERIFY2(row[0].x == grid.x(0) && !row[0].text.empty() && whole.starts_with(row[0].text),
                         qPrintable(where + QString::fromStdString(row[0].text)));
                QVERIFY2(names.insert(row[0].text).second,
                         qPrintable(where + QString::fromStdString(row[0].text) + " reads as another name"));
                for (std::size_t i = 1; i < row.size(); ++i) {
                    const QString value = QString::fromStdString(row[i].text);
                    QVERIFY2(WholeValue.match(value).hasMatch(), qPrintable(where + value + " is not whole"));
                    s.setFont(row[i - 1].points, false);
                    const double end = static_cast<double>(row[i - 1].x) + s.textWidth(row[i - 1].text);
                    s.setFont(row[i].points, false);
                    QVERIFY2(static_cast<double>(row[i].x) >= end + s.textWidth("  ") - 1,
                             qPrintable(where + value + " stands too close to the text before it"));
                    // From its heading's start to the next heading's, or to the sheet's edge.
                    s.setFont(row[i].points, false);
                    const double columnEnd =
                        i < 7 ? static_cast<double>(headings[i].x) : static_cast<double>(s.printableWidth());
                    QVERIFY2(row[i].x >= headings[i - 1].x &&
                                 static_cast<double>(row[i].x) + s.textWidth(row[i].text) <= columnEnd + 1,
                             qPrintable(where + value + " is not in the column of " +
                                        QString::fromStdString(headings[i - 1].text)));
                }
                // A cut name gives way no further than the Test value needs: one more character would
                // run into the two blanks before it.
                if (row[0].text != whole) {
                    std::size_t more = row[0].text.size();
                    while (more < whole.size() && whole[more] == ' ')
                        ++more;
                    do
                        ++more;
                    while (more < whole.size() && (static_cast<unsigned char>(whole[more]) & 0xC0) == 0x80);
                    s.setFont(row[1].points, false);
                    const double blanks = s.textWidth("  ");
                    s.setFont(row[0].points, false);
                    QVERIFY2(static_cast<double>(row[0].x) + std::ceil(s.textWidth(whole.substr(0, more))) >
                                 static_cast<double>(row[1].x) - blanks,
                             qPrintable(where + QString::fromStdString(row[0].text) + " is cut too short"));
                }
            }
            // A4 and Letter upright have room for 16, 11 and 10 points, each value at its column.
            if (roomy) {
                QCOMPARE(s.texts.front().points, 16);
                QCOMPARE(s.texts[1].points, 11);
                for (const auto& t : s.texts)
                    if (t.y >= grid.y(10))
                        QCOMPARE(t.points, 10);
                for (std::size_t c = 0; c < 7; ++c)
                    QCOMPARE(headings[c].x, grid.x(HeadingColumns[c]));
                QCOMPARE(s.at(1, grid.x(35), grid.y(13)).text, std::string("113"));
                QCOMPARE(s.at(1, grid.x(95), grid.y(15)).text, std::string("113"));
            }
        });
        QCOMPARE(papers, test::PapersOfThePrintSetup());
    }

    // Through a real QPrinter into a PDF, read back: every word inside the sheet, each item's
    // values whole, clear of each other and in their own headings' columns, the headings whole, and
    // the capitals of each line clear of the next line's.
    void printoutOnPaper_data() {
        test::AddPaperRows({{"A4", QPageSize::A4, false},
                            {"A4 on its side", QPageSize::A4, true},
                            {"Letter", QPageSize::Letter, false},
                            {"A5", QPageSize::A5, false},
                            {"A5 on its side", QPageSize::A5, true},
                            {"A6", QPageSize::A6, false},
                            {"A7", QPageSize::A7, false},
                            {"Postcard", QPageSize::Postcard, false},
                            {"PRC 32K", QPageSize::Prc32K, false},
                            {"Statement", QPageSize::Statement, false}});
    }
    void printoutOnPaper() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(int, paper);
        QFETCH(bool, onItsSide);
        QFETCH(bool, chinese);
        const auto orientation = onItsSide ? QPageLayout::Landscape : QPageLayout::Portrait;
        const AppState st = printoutState(chinese);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        test::SetPaper(printer, paper, orientation, dir.filePath("tuning.pdf"));
        QRectF sheet;
        {
            platform::QPrinterSurface surface(printer, chinese);
            QVERIFY(surface.begin());
            sheet = test::PrintableArea(printer, surface);
            QCOMPARE(PrintTuningData(surface, st.document, chinese, st.testMode, DateTime), std::nullopt);
        }
        const auto pages = test::pdfWords(dir.filePath("tuning.pdf"));
        QCOMPARE(pages.size(), 1);
        const double tolerance = 0.3;
        for (const PdfWord& w : pages[0]) {
            const QString where =
                QString("%1 at %2,%3-%4,%5").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.xMax).arg(w.yMax);
            QVERIFY2(w.xMin >= sheet.left() - tolerance && w.xMax <= sheet.right() + tolerance &&
                         w.yMin >= sheet.top() - tolerance && w.yMax <= sheet.bottom() + tolerance,
                     qPrintable(where + " is past the sheet"));
        }
        const QList<QList<PdfWord>> table = test::TuningTableLines(pages[0], chinese);
        QVERIFY2(!table.isEmpty(), "no table");
        for (int k = 0; k < 15; ++k) {
            const QList<PdfWord>& words = table[2 + k];
            QVERIFY2(words.size() >= 8,
                     qPrintable(QString("item %1: %2 words").arg(k + 1).arg(words.size())));
            for (qsizetype i = words.size() - 7; i < words.size(); ++i) {
                const QString where =
                    QString("item %1: %2 at %3").arg(k + 1).arg(words[i].text).arg(words[i].xMin);
                QVERIFY2(WholeValue.match(words[i].text).hasMatch(), qPrintable(where + " is not whole"));
                QVERIFY2(words[i].xMin > words[i - 1].xMax,
                         qPrintable(where + " runs into " + words[i - 1].text));
            }
        }
        // The headings whole and apart, each value under its own.
        const QStringList faults = test::TuningTableFaults(pages[0], chinese, sheet.right());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
        // Each line's capitals end above the next line's.
        const QList<QList<PdfWord>> lines = test::PdfLines(pages[0]);
        for (qsizetype upper = 0; upper + 1 < lines.size(); ++upper) {
            const qsizetype lower = upper + 1;
            for (const PdfWord& a : lines[upper])
                for (const PdfWord& b : lines[lower])
                    QVERIFY2(
                        test::pdfCapitals(a).baseline <= test::pdfCapitals(b).top + tolerance,
                        qPrintable(
                            QString("%1 (line %2, baseline %3) reaches into %4 (line %5, capitals from %6)")
                                .arg(a.text)
                                .arg(upper)
                                .arg(test::pdfCapitals(a).baseline)
                                .arg(b.text)
                                .arg(lower)
                                .arg(test::pdfCapitals(b).top)));
        }
    }

    // Read back from the PDF: one-digit values on A5 and three-digit values on a sheet 35 mm wide,
    // set on the printer, each at its own heading, nearer it than any other, within its column and
    // the sheet, and no two names alike.
    void valuesAtTheirHeadingsOnPaper_data() {
        QTest::addColumn<QSizeF>("sheet"); // millimetres; empty for A5
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("chinese");
        for (const bool chinese : {false, true}) {
            const QString language = chinese ? "Chinese" : "English";
            QTest::newRow(qPrintable("A5, one digit, " + language)) << QSizeF() << 8 << chinese;
            QTest::newRow(qPrintable("35 x 200 mm, three digits, " + language))
                << QSizeF(35, 200) << 213 << chinese;
        }
    }
    void valuesAtTheirHeadingsOnPaper() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(QSizeF, sheet);
        QFETCH(int, value);
        QFETCH(bool, chinese);
        const AppState st = printoutState(chinese, static_cast<std::uint8_t>(value));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        if (sheet.isEmpty())
            test::SetPaper(printer, QPageSize::A5, QPageLayout::Portrait, dir.filePath("tuning.pdf"));
        else
            test::SetCustomPaper(printer, sheet, dir.filePath("tuning.pdf"));
        double right = 0;
        {
            platform::QPrinterSurface surface(printer, chinese);
            QVERIFY(surface.begin());
            right = test::PrintableArea(printer, surface).right();
            QCOMPARE(PrintTuningData(surface, st.document, chinese, st.testMode, DateTime), std::nullopt);
        }
        const auto pages = test::pdfWords(dir.filePath("tuning.pdf"));
        QCOMPARE(pages.size(), 1);
        const QStringList faults = test::TuningTableFaults(pages[0], chinese, right);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
        // The values as printed, whole.
        const QList<QList<PdfWord>> table = test::TuningTableLines(pages[0], chinese);
        QVERIFY(!table.isEmpty());
        for (int k = 0; k < 15; ++k)
            for (qsizetype i = table[2 + k].size() - 7; i < table[2 + k].size(); ++i)
                QVERIFY2(table[2 + k][i].text == QString::number(value) || table[2 + k][i].text == "---",
                         qPrintable(QString("item %1: %2").arg(k + 1).arg(table[2 + k][i].text)));
    }

    // Read back from the PDF on narrow sheets set on the printer, 18 to 30 mm wide, in each
    // language: every word inside the sheet; the seven headings read as seven words, whole and in
    // order, each item's values under their own; no two words of a line, headings and values among
    // them, closer than a word space of the smaller of their sizes.
    void narrowSheetsOnPaper_data() { test::AddNarrowSheetRows(); }
    void narrowSheetsOnPaper() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(QSizeF, sheet);
        QFETCH(bool, chinese);
        const AppState st = printoutState(chinese);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        test::SetCustomPaper(printer, sheet, dir.filePath("tuning.pdf"));
        QRectF area;
        {
            platform::QPrinterSurface surface(printer, chinese);
            QVERIFY(surface.begin());
            area = test::PrintableArea(printer, surface);
            QCOMPARE(PrintTuningData(surface, st.document, chinese, st.testMode, DateTime), std::nullopt);
        }
        const auto pages = test::pdfWords(dir.filePath("tuning.pdf"));
        QCOMPARE(pages.size(), 1);
        QStringList faults = test::PdfWordsPastFaults(pages[0], area);
        faults << test::TuningTableFaults(pages[0], chinese, area.right());
        faults << test::PdfWordGapFaults(pages[0]);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
    }

    // Read back from the PDF, in each language: the title's glyphs clear of the date's on short
    // sheets and on sheets that keep their sizes; where the type is made smaller, the glyphs of
    // every line, the header block included, clear of the lines under it.
    void glyphsClearOfEachOther_data() { test::AddGlyphClearanceRows(); }
    void glyphsClearOfEachOther() {
        KARVO_REQUIRE_PDFTOTEXT();
        QFETCH(int, paper);
        QFETCH(bool, onItsSide);
        QFETCH(bool, chinese);
        QFETCH(bool, everyLine);
        const PrintedPrintout printed(paper, onItsSide, chinese);
        QVERIFY2(!printed.failure, printed.failure ? printed.failure->c_str() : "");
        const QStringList faults = test::PdfGlyphFaults(printed.words(), printed.lineOf, everyLine);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("\n")));
    }
};

QTEST_MAIN(TestPrintoutPaper)
#include "tst_printout_paper.moc"
