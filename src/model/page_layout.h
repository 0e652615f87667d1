#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the texts of a printed page stand: the page grid that the report and the tuning printout
// share, and the rule by which the texts of one line keep clear of each other.
namespace karvo {

// Rounds to the nearest whole number, a half to the even neighbour.
std::int64_t RoundHalfEven(double v);

// The page grid: 130 columns over 90 % of the printable width from 10 %, 60 lines over 90 % of the
// printable height from 5 %. 64-bit, so no position overflows.
struct PageGrid {
    std::int64_t width = 0, height = 0;
    std::int64_t leftMargin = 0, colStep = 0, topMargin = 0, lineStep = 0;

    static PageGrid ForPage(std::int64_t printableWidth, std::int64_t printableHeight);
    std::int64_t x(int column) const { return leftMargin + column * colStep; }
    std::int64_t y(int line) const { return topMargin + line * lineStep; }
};

// How a text keeps its place on its line. A label or a column heading stands at its column and may
// be cut; a value moves clear of a text before it that runs into its column, and is never cut; a
// file path is a value whose folders may be cut: where it has no room, it loses its start, and its
// file name (what follows the last '/') prints whole as a value does. A column's value, in a table,
// belongs to the heading above it, not to the label on its left: it starts at its column, and the
// label gives way to it.
enum class TextRole { Label, Value, Path, Column };

// A text at line L, column C of the page grid. A label may print smaller than its line, in `points`
// (0: the line's size). A column's value may start where its heading was moved to (`x`, in printer
// units), rather than at the grid's column.
struct PlacedText {
    int line;
    int column;
    std::string text;
    TextRole role = TextRole::Label;
    int points = 0;
    std::optional<std::int64_t> x = std::nullopt;
    bool operator==(const PlacedText&) const = default;
};

// A text where it prints, in printer units, and its size in points.
struct PrintedText {
    std::int64_t x, y;
    std::string text;
    int points;
    bool operator==(const PrintedText&) const = default;
};

// Printed width of a text at a size in points, in printer units.
using TextWidth = std::function<std::int64_t(const std::string& text, int points)>;

// The size down to which a value prints smaller before the label before it gives up room for it,
// unless its line is smaller already. Only where that room is not enough does a value print smaller
// still, down to 1 point.
constexpr int SmallestPoints = 6;

// The largest size from `points` down to `smallest` that fits the text in `room`; `smallest` when
// none does.
int LargestFittingSize(const std::string& text, std::int64_t room, int points, const TextWidth& width,
                       int smallest = SmallestPoints);

// The longest start of a text, whole characters, no wider than `room`; a text that is cut ends in no
// blank.
std::string KeepStart(std::string text, std::int64_t room, int points, const TextWidth& width);

// Heights of a face at a size in points, in printer units: from the top of a text, where it is
// placed, to its baseline; and of its capitals and digits above the baseline.
struct TextHeights {
    std::int64_t ascent = 0;
    std::int64_t capitals = 0;
};
using TextHeight = std::function<TextHeights(int points)>;

// How far the glyphs of a text reach above and below its baseline at a size in points, in printer
// units: its own glyphs, descenders and Chinese characters included.
struct GlyphReach {
    std::int64_t above = 0;
    std::int64_t below = 0;
};
using TextReach = std::function<GlyphReach(const std::string& text, int points)>;

// The white left between the glyphs of one line and those under them: half a point.
constexpr std::int64_t GlyphWhite = 10;

// The largest size from `points` down at which the glyphs of any of `texts` end GlyphWhite above
// where the glyphs of any of them a line step lower begin; 1 point when none does.
int LargestSizeForLineStep(int points, std::int64_t lineStep, const std::vector<std::string>& texts,
                           const TextReach& reach);

// The sizes of a page of the report or the tuning printout.
struct PageSizes {
    int title;  // bold, at line 0
    int date;   // bold, at line 2, ending at 90 % of the width
    int header; // bold: the block of lines 4 to 7
    int body;   // regular: the section title, its lines and the footer
    bool operator==(const PageSizes&) const = default;
};

// The sizes a page takes where the sheet has room for them.
constexpr PageSizes FullSizes{16, 11, 11, 10};

// What a page prints on the lines of its grid.
struct PageTexts {
    std::string title;
    std::string date;
    std::vector<std::string> header; // lines 4 to 7
    std::vector<std::string> body;   // from line 10 on
};

// FullSizes where the glyphs of the header's and the body's lines keep clear of the next line's;
// otherwise the header and the body take the size for the line step (LargestSizeForLineStep). The
// date takes no more than the header and no more width than 90 % of the sheet; the title, the
// largest size that fits the sheet's width and whose glyphs end GlyphWhite above the date's two
// lines under it.
PageSizes SizesForPage(const PageGrid& grid, const PageTexts& texts, const TextWidth& boldWidth,
                       const TextHeight& bold, const TextReach& boldReach, const TextReach& regularReach);

// Where a rule meant for `y` is drawn under the texts of line `line`, printed at `points`: at `y`,
// or lower, GlyphWhite under their glyphs where they reach that far, since a line's glyphs may reach
// below the top of the next line.
double RuleUnderLine(double y, const PageGrid& grid, int line, const std::vector<std::string>& texts,
                     int points, const TextHeight& height, const TextReach& reach);

// The texts of one line, in column order, at `points`, where they print. A label keeps its column;
// a value or path moves right, clear of the text before it by the width of two blanks. Each text
// ends two blanks before the next text that keeps its column, and at the sheet's edge. A value
// prints whole, in the largest size that fits there and leaves the values after it room to fit in
// the smallest: where they would not fit even in the smallest, the label before them gives up room,
// and a value whose own column leaves too little starts earlier, as far as the text before it
// allows. Where even that leaves too little, they print smaller than the smallest, in the largest
// size, 1 point at the least, at which they would fit if the label gave up all its room; the label
// keeps what they leave.
// A path takes its place and size by its file name, as a value does by its text, and prints as
// much of its end as fits in that size: its folders give way first, whole characters from its
// start, and its file name only where it has no room even in 1 point, once the label before it has
// given up all its room.
// Where the values after a label would not fit even in 1 point, the label gives up all its room to
// them; a value that still runs into the column of the next text that keeps its column moves that
// text right, two blanks clear of it, so that no text prints over another.
// A label wider than its room is cut, whole characters from its end. A text made smaller stands on
// the line's baseline, so that it keeps within the line's height.
// A column's value starts at its column and prints whole, in the largest size, however small, at
// which it and two blanks of that size fit before the next column, and at which its own two blanks
// fit after the value before it: the blanks before a column's value are measured in the value's
// size. The label before it is cut to end two blanks before it; only a text that gives way no
// further moves it right.
std::vector<PrintedText> LayOutLine(const std::vector<PlacedText>& texts, const PageGrid& grid, int points,
                                    const TextWidth& width, const TextHeight& height);

// The least white between two neighbouring texts on a line, so that they do not read as one word:
// one blank, the face's own word space, in the smaller of their two printed sizes. A word space is
// set in the type of the words it parts; where two sizes meet, the change of size parts them too,
// and the smaller type's space is what is left of a space to read. A fixed width (a quarter point)
// would read as a space beside 1-point type and as no space at all beside 10-point type.
std::int64_t WordGap(int pointsBefore, int pointsAfter, const TextWidth& width);

// A row of column headings (in column order) at `points`, where they print, and with them where
// their columns start; `below` holds the texts of each column under its heading. A heading prints
// whole, since a cut one can read as another ("High'" as "High"): at its column, in the largest size
// down to 1 point at which it ends a blank of the line's size before the next heading's column (the
// last one, at the sheet's edge). Where a column has no room even in 1 point for its heading, or for
// a text under it and the two blanks of 1 point that a column's value leaves before the next column,
// the next heading and its column give way to it: they start where that room ends, a word space
// (WordGap) after the heading, instead of at their grid column. A text made smaller stands on the
// line's baseline.
std::vector<PrintedText> LayOutHeadings(const std::vector<PlacedText>& headings,
                                        const std::vector<std::vector<std::string>>& below,
                                        const PageGrid& grid, int points, const TextWidth& width,
                                        const TextHeight& height);

// Whether each of a set of texts, as printed (`printed`, of `whole`), can be told from the others: a
// text prints whole, or keeps a start of itself that no other text of the set starts with. One cut
// to nothing, or to what another begins with, may be read as another: "Channel" or "Channel 1" of
// "Channel 12", "Squelch(" of "Squelch(Open)", nothing of "1".
std::vector<bool> ReadApart(const std::vector<std::string>& printed, const std::vector<std::string>& whole);

// A table on the page grid: a row of column headings (none for a list that has no heading row) over
// rows that each hold a label and then one text under each heading.
struct PlacedTable {
    std::vector<PlacedText> headings;
    std::vector<std::vector<PlacedText>> rows;
};

// A table where it prints: its headings, and each row's texts in the order placed, without those cut
// to nothing.
struct PrintedTable {
    std::vector<PrintedText> headings;
    std::vector<std::vector<PrintedText>> rows;
};

// How the columns of a table take their places.
enum class ColumnRule {
    // Each column starts where its heading does: the headings as LayOutHeadings places them, whole;
    // the labels give way to the columns.
    AtWholeHeadings,
    // The columns keep clear of the labels as a line's values keep clear of each other, every row as
    // the widest label and the widest texts of the columns would print alone, each whole: a column
    // starts at its grid column, or two blanks after the widest label, or the widest text of the
    // column before, where that runs into it, as far as the texts after it keep room in the
    // smallest size. The headings stand at their columns' starts as labels do.
    ClearOfLabels,
};

// A table at `points`. In every row the texts under the headings start where their columns start,
// whole, each in the largest size, down to 1 point, that fits its column as a column's value does
// (TextRole::Column), and the label is cut to end two blanks before them. A label, or a heading, cut
// so that it cannot be told from the others of its kind (ReadApart) prints smaller instead, a point
// at a time, until it can or prints whole. Where labels cannot be told apart even in 1 point, the
// first column starts later, a grid column at a time, the columns after it giving way where it
// leaves them no room, as long as the table keeps inside the sheet.
PrintedTable LayOutTable(const PlacedTable& table, ColumnRule rule, const PageGrid& grid, int points,
                         const TextWidth& width, const TextHeight& height);

} // namespace karvo
