#pragma once

#include "model/page_layout.h"
#include "support/pdf_text.h"
#include "support/recording_surface.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <string>

class QPrinter;
class QRectF;

namespace karvo::platform {
class QPrinterSurface;
}

namespace karvo::test {

// What lies wrong on the sheets that `s` recorded, measured in the fonts of `s`: a text past an
// edge of the sheet; a text that runs into the next one on its line; two neighbours on a line with
// less white between them than a blank of the smaller of their sizes (WordGap), which read as one
// word; the title's glyphs, where they share a stretch of the width with the date's, not GlyphWhite
// above them; the glyphs of any other line, descenders and Chinese characters included, not
// GlyphWhite above the glyphs of a line under it, unless both lines print in 1 point; a rule that
// crosses or touches the glyphs of a text; and a page that prints no end of `filePath` in its
// header, or an end that cuts into its file name (what follows the last '/') while the label before
// it still prints a glyph or while it prints larger than 1 point. One fault a line of text or a
// rule, with its page.
QStringList SheetFaults(RecordingSurface& s, const std::string& filePath);

// What lies too close on a page printed into a PDF, read back with pdftotext: words of two lines
// whose glyphs, measured in the faces they print in, descenders and Chinese characters included,
// have less than a quarter point of white between them, and a page without its title or date. `lineOf` gives
// the grid line a word stands on; lines 0 to 7 print in bold. The title (line 0) and the date (line 2) are
// measured wherever they share a stretch of the width; with `everyLine`, every other line too against every
// line under it.
QStringList PdfGlyphFaults(const QList<PdfWord>& words, const std::function<int(const PdfWord&)>& lineOf,
                           bool everyLine);

// The grid line on which a word of a page printed on `printer` stands, from where its text was
// placed (pdfTextTop).
std::function<int(const PdfWord&)> PdfLineOf(const QPrinter& printer);

// The grid line on which a word of `page`, printed on `printer`, stands, by its baseline: a text
// printed smaller than its line stands on the line's baseline, that of the body's size, in which
// the page's footer, its lowest word, prints.
std::function<int(const PdfWord&)> PdfBaselineLineOf(const QPrinter& printer, const QList<PdfWord>& page);

// A PDF printer's paper, and its name in a failure message.
void SetPaper(QPrinter& printer, int pageSizeId, QPageLayout::Orientation orientation, const QString& file);
QString PaperName(int pageSizeId, QPageLayout::Orientation orientation, bool chinese);
// A PDF printer's paper of a size set on the printer, upright, in millimetres.
void SetCustomPaper(QPrinter& printer, const QSizeF& millimetres, const QString& file);

// Sheets the print setup takes by their size, upright, in millimetres: narrow ones, down to the
// narrowest it accepts, and every width from 18 to 30 mm, 200 mm long, where the columns of a line
// hold a word in 1 point or less.
inline const QList<QSizeF> CustomSheets{{35, 200}, {25, 150}, {18, 200}, {19, 200}, {20, 200},
                                        {21, 200}, {22, 200}, {23, 200}, {24, 200}, {25, 200},
                                        {26, 200}, {27, 200}, {28, 200}, {29, 200}, {30, 200}};

// The narrow sheets whose printed PDF is read back: 18 to 40 mm wide, 200 mm long, a step of 2 mm.
inline const QList<QSizeF> NarrowSheets{{18, 200}, {20, 200}, {22, 200}, {24, 200}, {26, 200}, {28, 200},
                                        {30, 200}, {32, 200}, {34, 200}, {36, 200}, {38, 200}, {40, 200}};

// What reads wrong on a line of a page printed into a PDF, read back with pdftotext: two words of
// one line, left and right neighbours, with less white between their boxes than a blank of the
// smaller of their sizes, measured in the default face (a word space, as WordGap sets it); a word
// that overlaps its neighbour. The words of a line share its baseline, a word printed smaller too.
QStringList PdfWordGapFaults(const QList<PdfWord>& words);

// What stands wrong in a table of the report on page `page` that `s` recorded, measured in the fonts
// of `s`; `table` is the table as placed, its rows numbered from 1 (each label ends in its number).
// A heading missing, or other than a start of its text, or not where its column's texts start, or
// reaching the next column; a row whose label does not end in its number, or reads as another
// row's; a text under a heading that is not whole, or does not start where the texts of its column
// in the other rows start, or reaches the next column or past the sheet.
QStringList TableFaults(RecordingSurface& s, int page, const PlacedTable& table);

// The same for a page of a PDF read back with pdftotext, whose words stand on the grid lines that
// `lineOf` gives, up to `sheetRight` (points): a label, a heading and a text under a heading are
// the words of its line from where it starts, up to the next one's.
QStringList PdfTableFaults(const QList<PdfWord>& page, const std::function<int(const PdfWord&)>& lineOf,
                           const PlacedTable& table, double sheetRight);

// The area a begun printer surface prints in, in points on its PDF page.
QRectF PrintableArea(const QPrinter& printer, const platform::QPrinterSurface& surface);
// The words of a page read back that reach past `area`, more than pdftotext's rounding.
QStringList PdfWordsPastFaults(const QList<PdfWord>& words, const QRectF& area);

// Every paper the print setup offers (Qt's standard sizes, a printer's own among them, as the setup
// lists them for a PDF file), upright and on its side, and the custom sheets, in both languages:
// `check` gets a PDF printer set to it that is never written. It stops at the first failure and
// gives back how many papers it went through.
struct Paper {
    int id; // a QPageSize::PageSizeId, QPageSize::Custom for a custom sheet
    QPageLayout::Orientation orientation;
    bool chinese;
    QString name;
};
int ForEveryPaperOfThePrintSetup(const std::function<void(QPrinter&, const Paper&)>& check);
// How many papers ForEveryPaperOfThePrintSetup goes through.
int PapersOfThePrintSetup();

// A test's data rows for the papers named: the columns "paper" (a QPageSize::PageSizeId),
// "onItsSide" and "chinese", each paper in both languages.
struct NamedPaper {
    const char* name;
    QPageSize::PageSizeId id;
    bool onItsSide;
};
void AddPaperRows(std::initializer_list<NamedPaper> papers);

// The data rows of the tests that measure printed glyphs: the columns of AddPaperRows and
// "everyLine". Every line is measured where the type is made smaller (A5 on its side, A6) and on the
// sheets whose full sizes printed text over text (A5 upright, A4 and Letter on their sides,
// Statement and DL upright), and on A4 and Letter upright, which keep them; the title and the date
// on the short sheets where the title's glyphs reached below its baseline into the date.
void AddGlyphClearanceRows();
// The columns `sheet` (a QSizeF in millimetres) and `chinese`: every narrow sheet in each language.
void AddNarrowSheetRows();

} // namespace karvo::test
