/*
 * Checks printed pages for layout faults and builds the data rows of the print tests. It reads two
 * sources: the texts and rules a RecordingSurface records, in twips, and the words pdftotext
 * reports from a written PDF, in points. Each check returns readable fault messages, and the list
 * is empty when nothing is found. PdfLineOf and PdfBaselineLineOf map a PDF word to its grid line
 * through a PageGrid built from the sheet's size in twips, and the PDF checks take that mapping to
 * group words into lines. ForEveryPaperOfThePrintSetup and the Add...Rows functions run the checks
 * over paper sizes, orientations and both languages.
 */
#include "support/sheet_check.h"

#include "support/tuning_table_check.h"

#include "model/page_layout.h"
#include "platform/qprinter_surface.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>
#include <QRawFont>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace karvo::test {

namespace {

// One recorded text as measured on its page, in twips: its horizontal span, its baseline, and the
// span its own glyphs cover, which can be narrower than the font's ascent and descent. Size and
// weight are kept so the font can be set again for later measuring.
struct Box {
    double left, right, bottom;   // bottom: the baseline
    double glyphTop, glyphBottom; // where the text's own glyphs reach
    int points;
    bool bold;
    QString text;
};

// A line of texts in 1 point, which has no smaller size to take.
bool Smallest(const std::vector<Box>& line) {
    // True when every text is at 1 point or less; an empty line counts as well, since std::all_of
    // is true on an empty range.
    return std::all_of(line.begin(), line.end(), [](const Box& b) { return b.points <= 1; });
}

} // namespace

// Runs every layout check over each recorded page and returns one message per fault. It sets the
// surface's font as it measures, so the caller's font setting does not survive the call. An empty
// filePath turns the header path check off, because no text can then be taken as the path.
QStringList SheetFaults(RecordingSurface& s, const std::string& filePath) {
    // Positions are whole twips and widths and heights are rounded up where texts are placed.
    constexpr double Tolerance = 1.0;
    // The printable area in twips; every position and extent below is measured against it.
    const auto width = static_cast<double>(s.printableWidth());
    const auto height = static_cast<double>(s.printableHeight());
    QStringList faults;
    for (int p = 1; p <= s.pages(); ++p) {
        std::vector<Box> boxes;
        for (const RecordingSurface::Text& t : s.page(p)) {
            // Empty texts are left out of every check below.
            if (t.text.empty())
                continue;
            // Metrics depend on each text's own size and weight, so the font is set before
            // heights, glyph reach and width are read.
            s.setFont(t.points, t.bold);
            const platform::PrintSurface::Heights h = s.heights();
            const platform::PrintSurface::Reach r = s.glyphReach(t.text);
            const double x = static_cast<double>(t.x), y = static_cast<double>(t.y);
            // y is the top of the text's line box, and the baseline lies one ascent below it. The
            // glyphs reach r.above over and r.below under the baseline: for y 1000, ascent 180,
            // above 150 and below 40, the baseline is 1180 and the glyphs span 1030 to 1220.
            const Box box{x,
                          x + s.textWidth(t.text),
                          y + h.ascent,
                          y + h.ascent - r.above,
                          y + h.ascent + r.below,
                          t.points,
                          t.bold,
                          QString::fromStdString(t.text)};
            const QString where = QString("page %1: %2 at %3,%4 %5 points: ")
                                      .arg(p)
                                      .arg(box.text)
                                      .arg(t.x)
                                      .arg(t.y)
                                      .arg(t.points);
            // The sides are checked on the measured width and the foot on y plus the full ascent
            // and descent, each with one twip of play. At the top, any negative y is a fault.
            if (box.left < -Tolerance || box.right > width + Tolerance)
                faults << where + QString("past the sheet's side (%1 to %2 of %3)")
                                      .arg(box.left)
                                      .arg(box.right)
                                      .arg(width);
            if (y < 0 || y + h.ascent + h.descent > height + Tolerance)
                faults << where + QString("past the sheet's top or foot (%1 of %2)")
                                      .arg(y + h.ascent + h.descent)
                                      .arg(height);
            boxes.push_back(box);
        }
        // The texts of one line share its baseline.
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.bottom < b.bottom; });
        // The boxes are sorted by baseline. A box joins the current line while its baseline is
        // within two twips of that line's first box, which keeps small differences from chaining
        // across lines. Baselines 300, 301 and 303 give the lines {300, 301} and {303}.
        std::vector<std::vector<Box>> lines;
        for (const Box& box : boxes) {
            if (lines.empty() || box.bottom > lines.back().front().bottom + 2 * Tolerance)
                lines.emplace_back();
            lines.back().push_back(box);
        }
        for (auto& line : lines) {
            // Sorted left to right, so each pair checked below are neighbours on the line.
            std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const Box& a = line[i];
                const Box& b = line[i + 1];
                // A word space of the smaller size between them (WordGap), as the face in force
                // sets it.
                s.setFont(std::min(a.points, b.points), a.bold);
                // The space is measured at the smaller of the two sizes, in a's weight. With a
                // ending at 1000, b starting at 1050 and a space of 60, the gap of 50 plus one
                // twip of play is under 60, so the pair is reported as one word.
                const double space = s.textWidth(" ");
                // An overlap is reported instead of the gap fault, never both for one pair.
                if (a.right > b.left + Tolerance)
                    faults << QString("page %1: %2 runs into %3").arg(p).arg(a.text, b.text);
                else if (b.left - a.right + Tolerance < space)
                    faults << QString(
                                  "page %1: %2 (%3 points, to %4) and %5 (%6 points, from %7) read as one "
                                  "word: less than a blank of %8 between them")
                                  .arg(p)
                                  .arg(a.text)
                                  .arg(a.points)
                                  .arg(a.right)
                                  .arg(b.text)
                                  .arg(b.points)
                                  .arg(b.left)
                                  .arg(space);
            }
        }
        // Every pair of lines is compared, not just neighbours. Lines are sorted by baseline, so
        // upper always has the smaller baseline of the two.
        for (auto upper = lines.begin(); upper != lines.end(); ++upper) {
            for (auto lower = std::next(upper); lower != lines.end(); ++lower) {
                // The title's glyphs end above the date's wherever the two share a stretch of the
                // width; every other line's glyphs end above those of the lines under it.
                const bool titleAndDate = upper == lines.begin() && lower == std::next(upper);
                // Two lines printed wholly at 1 point have no smaller size left to give, so their
                // clearance is not checked.
                if (Smallest(*upper) && Smallest(*lower))
                    continue;
                for (const Box& a : *upper) {
                    for (const Box& b : *lower) {
                        // Spans that only touch at an edge do not count as shared.
                        const bool shared = a.left < b.right && b.left < a.right;
                        if (titleAndDate && !shared)
                            continue;
                        // a's glyphs must end at least GlyphWhite above the start of b's glyphs,
                        // with one twip of play.
                        if (a.glyphBottom + GlyphWhite > b.glyphTop + Tolerance)
                            faults << QString("page %1: the glyphs of %2 (%3 to %4) reach within %5 of the "
                                              "glyphs of %6 (%7 to %8)")
                                          .arg(p)
                                          .arg(a.text)
                                          .arg(a.glyphTop)
                                          .arg(a.glyphBottom)
                                          .arg(GlyphWhite)
                                          .arg(b.text)
                                          .arg(b.glyphTop)
                                          .arg(b.glyphBottom);
                    }
                }
            }
        }
        // The header prints the file path, or as much of its end as its line has room for; its file
        // name is cut only where the label before it has given up every glyph and the path prints
        // in 1 point.
        const std::size_t slash = filePath.rfind('/');
        // Without a slash, the whole path is the file name.
        const std::string fileName = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
        bool pathShown = false;
        for (const auto& line : lines) {
            const Box& last = line.back();
            const std::string shown = last.text.toStdString();
            // A text is taken as the header path only if it is bold, ends its line and is a tail
            // of filePath; other lines are skipped.
            if (!last.bold || !filePath.ends_with(shown))
                continue;
            pathShown = true;
            // A tail shorter than the file name has cut into the name itself. This is allowed only
            // when the tail stands alone on its line at 1 point. For the name report.txt, a tail
            // ort.txt is reported when it is in 8 points, or in 1 point after a label.
            if (shown.size() < fileName.size() && (line.size() > 1 || last.points > 1))
                faults
                    << QString(
                           "page %1: the file name %2 is cut to %3 in %4 points, while %5 prints before it")
                           .arg(p)
                           .arg(QString::fromStdString(fileName), last.text)
                           .arg(last.points)
                           .arg(line.size() > 1 ? line[line.size() - 2].text : QString("nothing"));
        }
        // Each page must show some tail of the path on its own; a path shown on another page does
        // not count.
        if (!filePath.empty() && !pathShown)
            faults << QString("page %1: no end of %2 in the header")
                          .arg(p)
                          .arg(QString::fromStdString(filePath));
        // A rule passes through the white between lines, crossing and touching no text's glyphs.
        for (const RecordingSurface::Line& rule : s.lines) {
            if (rule.page != p)
                continue;
            for (const Box& b : boxes) {
                const bool under = rule.x1 < b.right && b.left < rule.x2;
                if (under && rule.y1 > b.glyphTop - Tolerance && rule.y1 < b.glyphBottom + Tolerance)
                    faults << QString("page %1: the rule at %2 crosses %3 (glyphs %4 to %5)")
                                  .arg(p)
                                  .arg(rule.y1)
                                  .arg(b.text)
                                  .arg(b.glyphTop)
                                  .arg(b.glyphBottom);
            }
        }
    }
    return faults;
}

QStringList PdfGlyphFaults(const QList<PdfWord>& words, const std::function<int(const PdfWord&)>& lineOf,
                           bool everyLine) {
    constexpr double White = 0.25;
    constexpr int TitleLine = 0, DateLine = 2, LastBoldLine = 7;
    std::map<int, QList<PdfWord>> lines;
    for (const PdfWord& w : words)
        lines[lineOf(w)].append(w);
    QStringList faults;
    // A missing title or date line is reported, but the checks below still run on the lines that
    // are there.
    if (!lines.contains(TitleLine) || !lines.contains(DateLine))
        faults << "no title on line 0 or no date on line 2";
    for (auto upper = lines.begin(); upper != lines.end(); ++upper) {
        for (auto lower = std::next(upper); lower != lines.end(); ++lower) {
            const bool titleAndDate = upper->first == TitleLine && lower->first == DateLine;
            if (!titleAndDate && !everyLine)
                continue;
            for (const PdfWord& a : upper->second) {
                for (const PdfWord& b : lower->second) {
                    // Title and date words are compared only where their x ranges overlap; words
                    // that just touch are skipped.
                    if (titleAndDate && (a.xMax <= b.xMin || b.xMax <= a.xMin))
                        continue;
                    const PdfGlyphs above = pdfGlyphs(a, upper->first <= LastBoldLine);
                    const PdfGlyphs below = pdfGlyphs(b, lower->first <= LastBoldLine);
                    // The upper glyphs must end at least 0.25 point above the start of the lower
                    // ones, with no further play.
                    if (above.bottom + White > below.top)
                        faults << QString("%1 on line %2 (glyphs %3 to %4) is not clear of %5 on line %6 "
                                          "(glyphs %7 to %8)")
                                      .arg(a.text)
                                      .arg(upper->first)
                                      .arg(above.top)
                                      .arg(above.bottom)
                                      .arg(b.text)
                                      .arg(lower->first)
                                      .arg(below.top)
                                      .arg(below.bottom);
                }
            }
        }
    }
    return faults;
}

// Reports neighbouring words on a PDF line that stand closer than a word space at the smaller of
// their two sizes.
QStringList PdfWordGapFaults(const QList<PdfWord>& words) {
    // pdftotext's boxes are exact to a few hundredths of a point; the blank between two words of
    // one text is itself a word space.
    constexpr double Tolerance = 0.03;
    // The space is measured on the application's default font at 1000 pixels and divided by 1000,
    // which gives its advance as a fraction of the em.
    QFont font;
    font.setPixelSize(1000);
    const double blankPerEm = QFontMetricsF(font).horizontalAdvance(' ') / 1000.0;
    QStringList faults;
    for (const QList<PdfWord>& line : PdfLines(words)) {
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            const PdfWord& a = line[i];
            const PdfWord& b = line[i + 1];
            // pdfBaseline's perUnit times 1000 is used as the word's size in points, taking the
            // smaller of the pair. With a blank of 0.25 em at 10 points the space is 2.5, and a
            // gap of 2.46 fails, because 2.46 plus 0.03 is under 2.5.
            const double em = std::min(pdfBaseline(a).perUnit, pdfBaseline(b).perUnit) * 1000;
            const double space = blankPerEm * em;
            if (b.xMin - a.xMax + Tolerance < space)
                faults << QString("%1 (to %2) and %3 (from %4) read as one word: less than a blank of %5 "
                                  "between them")
                              .arg(a.text)
                              .arg(a.xMax)
                              .arg(b.text)
                              .arg(b.xMin)
                              .arg(space);
        }
    }
    return faults;
}

// Maps a PDF word to the grid line on which its text top falls. The paint rectangle is read in
// points and turned into twips (times 20) for PageGrid, which works in twips. The grid and the
// paint top are captured by value, so the returned function does not depend on the printer
// afterwards.
std::function<int(const PdfWord&)> PdfLineOf(const QPrinter& printer) {
    const QRectF sheet = printer.pageLayout().paintRect(QPageLayout::Point);
    const PageGrid grid =
        PageGrid::ForPage(std::llround(sheet.width() * 20), std::llround(sheet.height() * 20));
    return [grid, top = sheet.top()](const PdfWord& w) {
        return static_cast<int>(
            std::lround(((pdfTextTop(w) - top) * 20.0 - static_cast<double>(grid.topMargin)) /
                        static_cast<double>(grid.lineStep)));
    };
}

// Maps a word to its grid line from its baseline: the baseline is moved up by one ascent and then
// placed on the grid as in PdfLineOf. The ascent is that of the default font at the size of the
// page's lowest word, the one with the greatest yMax, and that one ascent is used for every word.
std::function<int(const PdfWord&)> PdfBaselineLineOf(const QPrinter& printer, const QList<PdfWord>& page) {
    const QRectF sheet = printer.pageLayout().paintRect(QPageLayout::Point);
    const PageGrid grid =
        PageGrid::ForPage(std::llround(sheet.width() * 20), std::llround(sheet.height() * 20));
    const auto footer = std::max_element(page.begin(), page.end(),
                                         [](const PdfWord& a, const PdfWord& b) { return a.yMax < b.yMax; });
    // An empty page gives size 0, and so an ascent of 0.
    const double points = footer == page.end() ? 0 : pdfBaseline(*footer).perUnit * 1000;
    QFont font;
    font.setPixelSize(1000);
    // The raw font's ascent at 1000 pixels, divided by 1000, is the ascent per point of size; it
    // is then scaled to the lowest word's size.
    const double ascent = QRawFont::fromFont(font, QFontDatabase::Latin).ascent() / 1000 * points;
    return [grid, top = sheet.top(), ascent](const PdfWord& w) {
        return static_cast<int>(std::lround(
            ((pdfBaseline(w).baseline - ascent - top) * 20.0 - static_cast<double>(grid.topMargin)) /
            static_cast<double>(grid.lineStep)));
    };
}

// Sets the printer to write a PDF to file on the standard page size with this QPageSize id, in the
// given orientation.
void SetPaper(QPrinter& printer, int pageSizeId, QPageLayout::Orientation orientation, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSizeId)));
    printer.setPageOrientation(orientation);
}

// A sheet of exactly the given millimetres, always upright.
void SetCustomPaper(QPrinter& printer, const QSizeF& millimetres, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// A readable name for one paper and language, so the cases can be told apart in messages.
QString PaperName(int pageSizeId, QPageLayout::Orientation orientation, bool chinese) {
    return QString("%1 %2 %3")
        .arg(QPageSize::name(QPageSize::PageSizeId(pageSizeId)))
        .arg(orientation == QPageLayout::Portrait ? "upright" : "on its side")
        .arg(chinese ? "Chinese" : "English");
}

// Calls check once for each standard page size except Custom, in both orientations and both
// languages, then for each of CustomSheets, upright, in both languages. Each call gets a fresh
// high-resolution printer. It returns the number of papers handed to check; a run that never stops
// early gives the count PapersOfThePrintSetup works out.
int ForEveryPaperOfThePrintSetup(const std::function<void(QPrinter&, const Paper&)>& check) {
    int papers = 0;
    // Ids run from 0 up to, but not including, LastPageSize.
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        if (id == QPageSize::Custom)
            continue;
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            for (const bool chinese : {false, true}) {
                QPrinter printer(QPrinter::HighResolution);
                // The printer is pointed at a PDF path in the temporary folder; nothing here
                // prints to it.
                SetPaper(printer, id, orientation, QDir::temp().filePath("never-written.pdf"));
                ++papers;
                check(printer, Paper{id, orientation, chinese, PaperName(id, orientation, chinese)});
                // After a failed check no further papers are tried, and the count returned
                // includes the failed paper.
                if (QTest::currentTestFailed())
                    return papers;
            }
        }
    }
    for (const QSizeF& sheet : CustomSheets) {
        for (const bool chinese : {false, true}) {
            QPrinter printer(QPrinter::HighResolution);
            SetCustomPaper(printer, sheet, QDir::temp().filePath("never-written.pdf"));
            ++papers;
            const QString name = QString("%1 x %2 mm upright %3")
                                     .arg(sheet.width())
                                     .arg(sheet.height())
                                     .arg(chinese ? "Chinese" : "English");
            check(printer, Paper{QPageSize::Custom, QPageLayout::Portrait, chinese, name});
            if (QTest::currentTestFailed())
                return papers;
        }
    }
    return papers;
}

int PapersOfThePrintSetup() {
    // Mirrors the loops above: every id below LastPageSize except Custom, times two orientations
    // and two languages, plus two languages for each custom sheet.
    return 4 * (int(QPageSize::LastPageSize) - 1) + 2 * int(CustomSheets.size());
}

// Adds the paper, onItsSide and chinese columns to the current test's data, then one row per paper
// and language, named by the paper's name and the language.
void AddPaperRows(std::initializer_list<NamedPaper> papers) {
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("onItsSide");
    QTest::addColumn<bool>("chinese");
    for (const NamedPaper& p : papers)
        for (const bool chinese : {false, true})
            QTest::newRow(qPrintable(QString("%1 %2").arg(p.name, chinese ? "Chinese" : "English")))
                << int(p.id) << p.onItsSide << chinese;
}

// Like AddPaperRows, for the glyph clearance test, with a fourth column that tells whether every
// line or only title and date are checked. Each listed paper gives an English and a Chinese row.
void AddGlyphClearanceRows() {
    struct Row {
        NamedPaper paper;
        bool everyLine;
    };
    const Row rows[] = {{{"A5 on its side", QPageSize::A5, true}, true},
                        {{"A6", QPageSize::A6, false}, true},
                        {{"A5", QPageSize::A5, false}, true},
                        {{"A4 on its side", QPageSize::A4, true}, true},
                        {{"Letter on its side", QPageSize::Letter, true}, true},
                        {{"Statement", QPageSize::Statement, false}, true},
                        {{"DL envelope", QPageSize::DLE, false}, true},
                        {{"Postcard", QPageSize::Postcard, false}, false},
                        {{"B8", QPageSize::B8, false}, false},
                        {{"Envelope Personal", QPageSize::EnvelopePersonal, false}, false},
                        {{"B6 on its side", QPageSize::B6, true}, false},
                        {{"A4", QPageSize::A4, false}, true},
                        {{"Letter", QPageSize::Letter, false}, true}};
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("onItsSide");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("everyLine");
    for (const Row& r : rows)
        for (const bool chinese : {false, true})
            QTest::newRow(qPrintable(QString("%1 %2, %3")
                                         .arg(r.paper.name, chinese ? "Chinese" : "English",
                                              r.everyLine ? "every line" : "title and date")))
                << int(r.paper.id) << r.paper.onItsSide << chinese << r.everyLine;
}

QStringList TableFaults(RecordingSurface& s, int page, const PlacedTable& table) {
    const PageGrid grid = PageGrid::ForPage(s.printableWidth(), s.printableHeight());
    // The texts of a grid line, a text printed smaller on its baseline among them, left to right.
    const auto onLine = [&](int line) {
        std::vector<RecordingSurface::Text> texts;
        for (const RecordingSurface::Text& t : s.page(page))
            if (t.y >= grid.y(line) && t.y < grid.y(line + 1) && !t.text.empty())
                texts.push_back(t);
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        return texts;
    };
    // Sets the surface's font to the text's own size and weight before each measurement.
    const auto end = [&s](const RecordingSurface::Text& t) {
        s.setFont(t.points, t.bold);
        return static_cast<double>(t.x) + s.textWidth(t.text);
    };
    const auto q = [](const std::string& t) { return QString::fromStdString(t); };
    // The first entry of each placed row is the label, so there is one fewer value column than
    // entries.
    const std::size_t columns = table.rows.front().size() - 1;
    QStringList faults;
    // A column's start comes from the first row printed with the full number of texts; value_or
    // keeps that x, and later rows are held to it.
    std::vector<std::optional<std::int64_t>> starts(columns);
    std::vector<std::vector<RecordingSurface::Text>> rows;
    for (const std::vector<PlacedText>& row : table.rows) {
        rows.push_back(onLine(row.front().line));
        if (rows.back().size() == columns + 1)
            for (std::size_t c = 0; c < columns; ++c)
                starts[c] = starts[c].value_or(rows.back()[c + 1].x);
    }
    // Where a column ends: where the next one starts, or at the sheet's edge.
    const auto columnEnd = [&](std::size_t c) {
        // A column whose next column never got a start also ends at the printable width.
        return static_cast<double>(c + 1 < columns ? starts[c + 1].value_or(s.printableWidth())
                                                   : s.printableWidth());
    };
    QStringList labels;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::vector<RecordingSurface::Text>& printed = rows[k];
        const QString where = QString("page %1, row %2: ").arg(page).arg(k + 1);
        QStringList shown;
        for (const auto& t : printed)
            shown << q(t.text);
        // A row with the wrong number of texts cannot be matched to the columns, so its other
        // checks are skipped.
        if (printed.size() != columns + 1) {
            faults << where + QString("%1 texts, not %2: %3")
                                  .arg(printed.size())
                                  .arg(columns + 1)
                                  .arg(shown.join('|'));
            continue;
        }
        const QString label = q(printed[0].text);
        // The printed label may be a shortened start of the placed one, but it must still end in
        // its 1-based row number; for example, row 3's label must end in 3.
        if (!label.endsWith(QString::number(k + 1)) ||
            !table.rows[k].front().text.starts_with(printed[0].text))
            faults << where + "the label " + label + " lost its number";
        if (labels.contains(label))
            faults << where + "the label " + label + " reads as another row's";
        labels << label;
        for (std::size_t c = 0; c < columns; ++c) {
            const RecordingSurface::Text& v = printed[c + 1];
            if (v.text != table.rows[k][c + 1].text)
                faults << where + q(v.text) + " is not " + q(table.rows[k][c + 1].text);
            // A row that reaches this point has all columns+1 texts, so it set the starts itself
            // if no earlier row had; each start is therefore known.
            if (v.x != *starts[c])
                faults << where + QString("%1 at %2, not where its column starts (%3)")
                                      .arg(q(v.text))
                                      .arg(v.x)
                                      .arg(*starts[c]);
            // One twip of play is allowed past the column's end.
            if (end(v) > columnEnd(c) + 1)
                faults << where + QString("%1 reaches %2, past its column's end %3")
                                      .arg(q(v.text))
                                      .arg(end(v))
                                      .arg(columnEnd(c));
        }
    }
    if (table.headings.empty())
        return faults;
    const std::vector<RecordingSurface::Text> headings = onLine(table.headings.front().line);
    QStringList shown;
    for (const auto& t : headings)
        shown << q(t.text);
    // The headings must print as exactly one text per value column, with no heading over the
    // labels.
    if (headings.size() != columns)
        return faults << QString("page %1: the headings print as %2").arg(page).arg(shown.join('|'));
    for (std::size_t c = 0; c < columns; ++c) {
        const RecordingSurface::Text& h = headings[c];
        const QString where = QString("page %1, heading %2: ").arg(page).arg(q(h.text));
        if (!table.headings[c].text.starts_with(h.text))
            faults << where + "is no start of " + q(table.headings[c].text);
        // A heading's column start is unknown when no row printed in full; then only its end is
        // checked.
        if (starts[c] && h.x != *starts[c])
            faults << where + QString("at %1, not over its column at %2").arg(h.x).arg(*starts[c]);
        if (end(h) > columnEnd(c) + 1)
            faults << where + QString("reaches %1, over the next column at %2").arg(end(h)).arg(columnEnd(c));
    }
    return faults;
}

// The PDF counterpart of TableFaults, working in points on pdftotext words grouped into lines by
// lineOf. pdftotext splits words at blanks, so a label may span several words: the last columns
// words of a line are taken as the values, and all words before them as the label.
QStringList PdfTableFaults(const QList<PdfWord>& page, const std::function<int(const PdfWord&)>& lineOf,
                           const PlacedTable& table, double sheetRight) {
    // pdftotext's boxes are exact to a few hundredths of a point.
    constexpr double Tolerance = 0.3;
    std::map<int, QList<PdfWord>> lines;
    for (const PdfWord& w : page)
        lines[lineOf(w)].append(w);
    for (auto& [line, words] : lines)
        std::sort(words.begin(), words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    // Placed texts are put into NFKC form before they are compared with the words.
    const auto q = [](const std::string& t) {
        return QString::fromStdString(t).normalized(QString::NormalizationForm_KC);
    };
    const qsizetype columns = qsizetype(table.rows.front().size()) - 1;
    QStringList faults;
    QList<double> starts;
    QStringList labels;
    for (qsizetype k = 0; k < qsizetype(table.rows.size()); ++k) {
        const std::vector<PlacedText>& row = table.rows[std::size_t(k)];
        // operator[] adds an empty list for a line with no words, which is then reported as a row
        // of 0 words.
        const QList<PdfWord>& words = lines[row.front().line];
        const QString where = QString("row %1: ").arg(k + 1);
        if (words.size() < columns + 1) {
            QStringList shown;
            for (const PdfWord& w : words)
                shown << w.text;
            faults << where + QString("only %1 words: %2").arg(words.size()).arg(shown.join('|'));
            continue;
        }
        const qsizetype first = words.size() - columns;
        QStringList label;
        for (qsizetype i = 0; i < first; ++i)
            label << words[i].text;
        // The label's last word must be the 1-based row number itself.
        if (label.last() != QString::number(k + 1))
            faults << where + "the label " + label.join(' ') + " lost its number";
        if (labels.contains(label.join(' ')))
            faults << where + "the label " + label.join(' ') + " reads as another row's";
        labels << label.join(' ');
        for (qsizetype c = 0; c < columns; ++c) {
            const PdfWord& v = words[first + c];
            const QString whole = q(row[std::size_t(c + 1)].text);
            if (v.text != whole)
                faults << where + v.text + " is not " + whole;
            // The first row that is long enough sets each column's start; later rows must start
            // within 0.3 point of it.
            if (starts.size() <= c)
                starts << v.xMin;
            else if (std::abs(v.xMin - starts[c]) > Tolerance)
                faults << where + QString("%1 at %2, not where its column starts (%3)")
                                      .arg(v.text)
                                      .arg(v.xMin)
                                      .arg(starts[c]);
        }
    }
    // Without a start for every column, no column's end is known, so the end and heading checks
    // are skipped.
    if (starts.size() < columns)
        return faults;
    const auto columnEnd = [&](qsizetype c) { return c + 1 < columns ? starts[c + 1] : sheetRight; };
    for (const std::vector<PlacedText>& row : table.rows) {
        const QList<PdfWord>& words = lines[row.front().line];
        // Rows too short to hold all the values were reported above and are passed over here.
        for (qsizetype c = 0; words.size() >= columns + 1 && c < columns; ++c) {
            const PdfWord& v = words[words.size() - columns + c];
            if (v.xMax > columnEnd(c) + Tolerance)
                faults << QString("line %1: %2 reaches %3, past its column's end %4")
                              .arg(row.front().line)
                              .arg(v.text)
                              .arg(v.xMax)
                              .arg(columnEnd(c));
        }
    }
    if (table.headings.empty())
        return faults;
    const QList<PdfWord>& words = lines[table.headings.front().line];
    // Any heading word that starts left of the first column, beyond the play, is a fault.
    for (const PdfWord& w : words)
        if (w.xMin < starts[0] - Tolerance)
            faults << QString("the heading word %1 at %2 stands left of the columns").arg(w.text).arg(w.xMin);
    for (qsizetype c = 0; c < columns; ++c) {
        const QString whole = q(table.headings[std::size_t(c)].text);
        QStringList heading;
        double xMin = 0, xMax = 0;
        // A column's heading is made of the words starting between its own start and the next
        // column's start, each less the play, joined with blanks. It must be a start of the placed
        // heading, must begin within 0.3 point of its column and must end within its column's end.
        for (const PdfWord& w : words) {
            if (w.xMin < starts[c] - Tolerance || (c + 1 < columns && w.xMin >= starts[c + 1] - Tolerance))
                continue;
            if (heading.isEmpty())
                xMin = w.xMin;
            heading << w.text;
            xMax = w.xMax;
        }
        const QString where = QString("the heading %1: ").arg(whole);
        if (heading.isEmpty() || !whole.startsWith(heading.join(' ')))
            faults << where + "prints as " + heading.join(' ');
        else if (std::abs(xMin - starts[c]) > Tolerance || xMax > columnEnd(c) + Tolerance)
            faults << where + QString("%1 to %2 is not over its column, %3 to %4")
                                  .arg(xMin)
                                  .arg(xMax)
                                  .arg(starts[c])
                                  .arg(columnEnd(c));
    }
    return faults;
}

// The printable area in points: its corner comes from the printer's paint rectangle, and its size
// from the surface's width and height in twips divided by 20.
QRectF PrintableArea(const QPrinter& printer, const platform::QPrinterSurface& surface) {
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    return QRectF(paint.left(), paint.top(), surface.printableWidth() / 20.0,
                  surface.printableHeight() / 20.0);
}

// Compares only each word's horizontal span with the area, allowing 0.3 point of play.
QStringList PdfWordsPastFaults(const QList<PdfWord>& words, const QRectF& area) {
    constexpr double Tolerance = 0.3;
    QStringList faults;
    for (const PdfWord& w : words)
        if (w.xMin < area.left() - Tolerance || w.xMax > area.right() + Tolerance)
            faults << QString("%1 at %2-%3 is past the sheet").arg(w.text).arg(w.xMin).arg(w.xMax);
    return faults;
}

// Adds sheet and language columns, with an English and a Chinese row for each narrow sheet.
void AddNarrowSheetRows() {
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<bool>("chinese");
    for (const QSizeF& sheet : NarrowSheets)
        for (const bool chinese : {false, true})
            QTest::newRow(qPrintable(QString("%1 x %2 mm %3")
                                         .arg(sheet.width())
                                         .arg(sheet.height())
                                         .arg(chinese ? "Chinese" : "English")))
                << sheet << chinese;
}

} // namespace karvo::test
