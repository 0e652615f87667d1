#include "model/page_layout.h"

#include <algorithm>
#include <cmath>

namespace karvo {

namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// A cut text ends in no blank, so that what follows it keeps its distance from the last character
// printed.
std::string KeepStart(std::string text, std::int64_t room, int points, const TextWidth& width) {
    bool cut = false;
    while (!text.empty() && width(text, points) > room) {
        std::size_t end = text.size() - 1;
        while (end > 0 && Continuation(text[end]))
            --end;
        text.erase(end);
        cut = true;
    }
    while (cut && !text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

namespace {

// The longest end of a text, whole characters, no wider than `room`.
std::string KeepEnd(std::string text, std::int64_t room, int points, const TextWidth& width) {
    while (!text.empty() && width(text, points) > room) {
        std::size_t next = 1;
        while (next < text.size() && Continuation(text[next]))
            ++next;
        text.erase(0, next);
    }
    return text;
}

// What of a text must print whole: all of a value, the file name of a path.
std::string WholePart(const PlacedText& t) {
    if (t.role != TextRole::Path)
        return t.text;
    const std::size_t slash = t.text.rfind('/');
    return slash == std::string::npos ? t.text : t.text.substr(slash + 1);
}

bool MovesAsValue(const PlacedText& t) {
    return t.role == TextRole::Value || t.role == TextRole::Path;
}

} // namespace

std::int64_t RoundHalfEven(double v) {
    double whole = std::floor(v);
    const double rest = v - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

PageGrid PageGrid::ForPage(std::int64_t printableWidth, std::int64_t printableHeight) {
    PageGrid g;
    g.width = printableWidth;
    g.height = printableHeight;
    const auto w = static_cast<double>(printableWidth);
    const auto h = static_cast<double>(printableHeight);
    g.leftMargin = RoundHalfEven(w * 0.2 / 2);
    g.colStep = RoundHalfEven(w * 0.9 / 130);
    g.topMargin = RoundHalfEven(h * 0.1 / 2);
    g.lineStep = RoundHalfEven(h * 0.9 / 60);
    return g;
}

int LargestFittingSize(const std::string& text, std::int64_t room, int points, const TextWidth& width,
                       int smallest) {
    while (points > smallest && width(text, points) > room)
        --points;
    return points;
}

namespace {

// How far the glyphs of any of the texts reach above and below the baseline.
GlyphReach ReachOfAll(const std::vector<std::string>& texts, int points, const TextReach& reach) {
    GlyphReach all;
    for (const std::string& text : texts) {
        if (text.empty())
            continue;
        const GlyphReach r = reach(text, points);
        all.above = std::max(all.above, r.above);
        all.below = std::max(all.below, r.below);
    }
    return all;
}

} // namespace

int LargestSizeForLineStep(int points, std::int64_t lineStep, const std::vector<std::string>& texts,
                           const TextReach& reach) {
    for (; points > 1; --points) {
        const GlyphReach r = ReachOfAll(texts, points, reach);
        if (r.below + GlyphWhite + r.above <= lineStep)
            break;
    }
    return points;
}

PageSizes SizesForPage(const PageGrid& grid, const PageTexts& texts, const TextWidth& boldWidth,
                       const TextHeight& bold, const TextReach& boldReach, const TextReach& regularReach) {
    PageSizes sizes = FullSizes;
    // No line's glyphs reach the next line's: the header's and the body's are measured by the glyphs
    // they print, whether the sheet keeps the full sizes or not.
    sizes.header = LargestSizeForLineStep(FullSizes.header, grid.lineStep, texts.header, boldReach);
    sizes.body = LargestSizeForLineStep(FullSizes.body, grid.lineStep, texts.body, regularReach);
    // The date starts inside the sheet.
    const auto dateRoom = static_cast<std::int64_t>(std::floor(0.9 * static_cast<double>(grid.width)));
    sizes.date = LargestFittingSize(texts.date, dateRoom, sizes.header, boldWidth, 1);
    // The title has no neighbour to share its line with: it fits the sheet in any size.
    sizes.title = LargestFittingSize(texts.title, grid.width, sizes.title, boldWidth, 1);
    // Its glyphs end above the date's, with white between them: the title, at the top of line 0,
    // reaches down to its baseline and its lowest glyph; the date's glyphs begin under its top at
    // line 2.
    const std::int64_t dateTop =
        grid.y(2) + bold(sizes.date).ascent - boldReach(texts.date, sizes.date).above;
    const auto titleFoot = [&](int points) {
        return grid.topMargin + bold(points).ascent + boldReach(texts.title, points).below;
    };
    while (sizes.title > 1 && titleFoot(sizes.title) + GlyphWhite > dateTop)
        --sizes.title;
    return sizes;
}

double RuleUnderLine(double y, const PageGrid& grid, int line, const std::vector<std::string>& texts,
                     int points, const TextHeight& height, const TextReach& reach) {
    const std::int64_t foot = grid.y(line) + height(points).ascent + ReachOfAll(texts, points, reach).below;
    return std::max(y, static_cast<double>(foot + GlyphWhite));
}

namespace {

// The texts of one line where they print, as LayOutLine lays them out: one for each placed text, and
// none for a text cut to nothing.
std::vector<std::optional<PrintedText>> LayOutPlaced(const std::vector<PlacedText>& texts,
                                                     const PageGrid& grid, int points, const TextWidth& width,
                                                     const TextHeight& height) {
    const std::int64_t gap = width("  ", points);
    // The blanks before a column's value are as small as the value they part from the text before.
    const auto gapAt = [&width](int size) { return width("  ", size); };
    // Labels give up room for the values after them down to this size, or to the line's own where
    // that is smaller; only where that is not enough do the values print smaller still.
    const int smallest = std::min(points, SmallestPoints);
    const std::size_t count = texts.size();
    // Where a text's column starts: at its grid column, or where its heading moved it to.
    const auto columnX = [&](std::size_t i) { return texts[i].x.value_or(grid.x(texts[i].column)); };
    const auto keepsColumn = [](const PlacedText& t) {
        return t.role == TextRole::Label || t.role == TextRole::Column;
    };
    // For each text, the next text that keeps its column (or `count`) and where the texts up to it
    // end at the latest; for a column's value, its size; for a value, the least size it may take
    // (0 until known).
    std::vector<std::size_t> next(count);
    std::vector<std::int64_t> limit(count);
    std::vector<int> columnPoints(count, points);
    std::vector<int> least(count, 0);
    // Where a value starts at the latest, so that it and the values after it, up to the next text
    // that keeps its column, fit in `size`, two blanks apart.
    const auto latestIn = [&](std::size_t value, int size) {
        std::int64_t x = limit[value];
        for (std::size_t u = next[value]; u != value;) {
            --u;
            if (MovesAsValue(texts[u]))
                x -= width(WholePart(texts[u]), size);
            if (u != value)
                x -= gap;
        }
        return x;
    };
    const auto latest = [&](std::size_t value) { return latestIn(value, least[value]); };
    // The least size of the values from `first` up to the next text that keeps its column: the
    // smallest size, where they fit from `start` in it, the text before them giving up its room;
    // otherwise the largest size below it, 1 point at the least, at which they fit there, so that
    // they stay inside the sheet.
    const auto fitFrom = [&](std::size_t first, std::int64_t start) {
        int size = smallest;
        while (size > 1 && latestIn(first, size) < start)
            --size;
        for (std::size_t v = first; v < next[first]; ++v)
            least[v] = size;
    };
    const auto valueAfter = [&](std::size_t i) { return i + 1 != next[i] && MovesAsValue(texts[i + 1]); };
    // Where a value's room ends: it leaves the values after it what they need in their least size.
    const auto roomEnd = [&](std::size_t i) {
        return valueAfter(i) ? std::min(limit[i], latest(i + 1) - gap) : limit[i];
    };
    for (std::size_t i = count; i-- > 0;) {
        std::size_t n = i + 1;
        while (n < count && !keepsColumn(texts[n]))
            ++n;
        next[i] = n;
    }
    // A column's value starts at its column and prints in the largest size, however small, at which
    // it and two blanks of that size fit before the next column, and at which its own blanks fit
    // after the value before it.
    for (std::size_t i = 0; i < count; ++i) {
        if (texts[i].role != TextRole::Column)
            continue;
        const std::size_t n = next[i];
        const std::int64_t x = columnX(i);
        const std::int64_t room = (n == count ? grid.width : columnX(n)) - x;
        const auto fits = [&](int size) {
            const std::int64_t after = n == count ? 0 : texts[n].role == TextRole::Label ? gap : gapAt(size);
            return width(texts[i].text, size) + after <= room;
        };
        int size = points;
        while (size > 1 && !fits(size))
            --size;
        if (i > 0 && texts[i - 1].role == TextRole::Column) {
            const std::int64_t free = x - columnX(i - 1) - width(texts[i - 1].text, columnPoints[i - 1]);
            while (size > 1 && gapAt(size) > free)
                --size;
        }
        columnPoints[i] = size;
    }
    // Where the texts up to the next text that keeps its column end at the latest.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = next[i];
        if (n == count)
            limit[i] = grid.width;
        else if (texts[n].role == TextRole::Label)
            limit[i] = std::min(grid.width, columnX(n) - gap);
        else
            limit[i] = std::min(grid.width, columnX(n) - gapAt(columnPoints[n]));
    }
    std::vector<std::optional<PrintedText>> out(count);
    std::int64_t end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PlacedText& t = texts[i];
        std::int64_t x = columnX(i);
        if (MovesAsValue(t) && least[i] == 0)
            fitFrom(i, i > 0 ? end + gap : x);
        if (i > 0 && MovesAsValue(t))
            x = std::max(end + gap, std::min(x, latest(i)));
        else if (i > 0 && t.role == TextRole::Column)
            x = std::max(end + gapAt(columnPoints[i]), x);
        else if (i > 0 && MovesAsValue(texts[i - 1]) && end + gap > x) {
            // A value that has no room before this label's column even in 1 point, once the label
            // before it has given up all its room, runs on whole: the label moves clear of it.
            x = end + gap;
        }
        PrintedText shown{x, grid.y(t.line), t.text, points};
        if (t.role == TextRole::Label) {
            // The values after a label share its room; the label leaves them what they need in the
            // smallest size they can take. Where they would not fit even in 1 point, the label gives
            // them all its room: a value then runs on whole, a path is cut to fit.
            std::int64_t room = std::max<std::int64_t>(0, limit[i] - x);
            if (valueAfter(i))
                fitFrom(i + 1, x + gap);
            if (valueAfter(i))
                room = std::max<std::int64_t>(0, std::min(limit[i], latest(i + 1) - gap) - x);
            // A label between values that keeps no character leaves its blanks to the values after
            // it: they may start at its column, or two blanks after the value before it.
            if (valueAfter(i) && i > 0 && MovesAsValue(texts[i - 1]) &&
                KeepStart(t.text, room, t.points > 0 ? std::min(t.points, points) : points, width).empty()) {
                x = std::max(columnX(i) - gap, end);
                fitFrom(i + 1, x + gap);
                room = 0;
            }
            if (t.points > 0)
                shown.points = std::min(t.points, points);
            shown.text = KeepStart(t.text, room, shown.points, width);
        } else if (t.role == TextRole::Column) {
            shown.points = columnPoints[i];
        } else {
            shown.points = LargestFittingSize(WholePart(t), roomEnd(i) - x, points, width, least[i]);
            // A path's folders give way to its file name: it keeps as much of its end as fits.
            if (t.role == TextRole::Path)
                shown.text = KeepEnd(t.text, roomEnd(i) - x, shown.points, width);
        }
        if (shown.points < points)
            shown.y += height(points).ascent - height(shown.points).ascent;
        end = shown.text.empty() ? x : x + width(shown.text, shown.points);
        // A text cut to nothing leaves no mark; an empty one prints as it is.
        if (!shown.text.empty() || t.text.empty())
            out[i] = std::move(shown);
    }
    return out;
}

} // namespace

std::vector<PrintedText> LayOutLine(const std::vector<PlacedText>& texts, const PageGrid& grid, int points,
                                    const TextWidth& width, const TextHeight& height) {
    std::vector<PrintedText> out;
    for (std::optional<PrintedText>& t : LayOutPlaced(texts, grid, points, width, height))
        if (t)
            out.push_back(std::move(*t));
    return out;
}

std::int64_t WordGap(int pointsBefore, int pointsAfter, const TextWidth& width) {
    return width(" ", std::min(pointsBefore, pointsAfter));
}

std::vector<PrintedText> LayOutHeadings(const std::vector<PlacedText>& headings,
                                        const std::vector<std::vector<std::string>>& below,
                                        const PageGrid& grid, int points, const TextWidth& width,
                                        const TextHeight& height) {
    std::vector<PrintedText> out;
    // Where the texts under the heading before leave the next one room to start.
    std::int64_t clear = 0;
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const PlacedText& h = headings[c];
        const std::int64_t column = std::max(h.x.value_or(grid.x(h.column)), clear);
        const std::int64_t end =
            c + 1 < headings.size() ? grid.x(headings[c + 1].column) - width(" ", points) : grid.width;
        // A heading starts a word space after the one before, which reaches into its column only
        // where it has no room even in 1 point.
        const auto start = [&](int size) {
            if (out.empty())
                return column;
            const PrintedText& before = out.back();
            return std::max(column, before.x + width(before.text, before.points) +
                                        WordGap(before.points, size, width));
        };
        int size = points;
        while (size > 1 && width(h.text, size) > end - start(size))
            --size;
        const std::int64_t x = start(size);
        std::int64_t y = grid.y(h.line);
        if (size < points)
            y += height(points).ascent - height(size).ascent;
        clear = 0;
        if (c < below.size())
            for (const std::string& t : below[c])
                clear = std::max(clear, x + width(t, 1) + width("  ", 1));
        out.push_back({x, y, h.text, size});
    }
    return out;
}

std::vector<bool> ReadApart(const std::vector<std::string>& printed, const std::vector<std::string>& whole) {
    std::vector<bool> apart(printed.size(), true);
    for (std::size_t k = 0; k < printed.size(); ++k) {
        if (printed[k] == whole[k])
            continue;
        apart[k] = !printed[k].empty();
        for (std::size_t j = 0; apart[k] && j < whole.size(); ++j)
            if (j != k && whole[j].starts_with(printed[k]))
                apart[k] = false;
    }
    return apart;
}

namespace {

// Where a text of a line is: the line, and the text on it.
struct TextAt {
    std::size_t line, text;
};

// Lines laid out so that the texts `named` read apart (ReadApart): a named text that does not
// prints smaller, a point at a time, until it does, or prints whole, or prints in 1 point. The
// sizes it takes stay in `lines`.
std::vector<std::vector<std::optional<PrintedText>>>
LayOutReadingApart(std::vector<std::vector<PlacedText>>& lines, const std::vector<TextAt>& named,
                   const PageGrid& grid, int points, const TextWidth& width, const TextHeight& height) {
    std::vector<std::vector<std::optional<PrintedText>>> laid(lines.size());
    std::vector<std::string> whole;
    for (const TextAt& n : named)
        whole.push_back(lines[n.line][n.text].text);
    for (bool smaller = true; smaller;) {
        for (std::size_t k = 0; k < lines.size(); ++k)
            laid[k] = LayOutPlaced(lines[k], grid, points, width, height);
        std::vector<std::string> printed;
        for (const TextAt& n : named) {
            const std::optional<PrintedText>& shown = laid[n.line][n.text];
            printed.push_back(shown ? shown->text : std::string());
        }
        const std::vector<bool> apart = ReadApart(printed, whole);
        smaller = false;
        for (std::size_t k = 0; k < named.size(); ++k) {
            PlacedText& t = lines[named[k].line][named[k].text];
            const int size = t.points > 0 ? t.points : points;
            if (!apart[k] && size > 1) {
                t.points = size - 1;
                smaller = true;
            }
        }
    }
    return laid;
}

std::vector<PrintedText> Printed(const std::vector<std::optional<PrintedText>>& line) {
    std::vector<PrintedText> out;
    for (const std::optional<PrintedText>& t : line)
        if (t)
            out.push_back(*t);
    return out;
}

// Where the columns of a table start by ColumnRule::ClearOfLabels: where a line of the widest label
// and the widest text of each column, at the line's size, puts them, so that every row prints as
// the widest would alone. The label is what tells a row from the others: it shares the line's room
// as a value does, whole, rather than giving it up to the values. A first column moved `shift`
// right takes the columns after it along where its texts leave them no room even in 1 point.
std::vector<std::int64_t> ColumnsClearOfLabels(const PlacedTable& table, std::int64_t shift,
                                               const PageGrid& grid, int points, const TextWidth& width,
                                               const TextHeight& height) {
    const auto widest = [&](const std::vector<const PlacedText*>& texts) {
        const PlacedText* w = texts.front();
        for (const PlacedText* t : texts)
            if (width(t->text, points) > width(w->text, points))
                w = t;
        return *w;
    };
    const std::size_t columns = table.rows.front().size() - 1;
    std::vector<const PlacedText*> labels;
    for (const std::vector<PlacedText>& row : table.rows)
        labels.push_back(&row.front());
    std::vector<PlacedText> line{widest(labels)};
    line.front().role = TextRole::Value;
    std::vector<std::string> widestTexts;
    for (std::size_t c = 0; c < columns; ++c) {
        std::vector<const PlacedText*> texts;
        for (const std::vector<PlacedText>& row : table.rows)
            texts.push_back(&row[c + 1]);
        PlacedText value = widest(texts);
        value.role = TextRole::Value;
        widestTexts.push_back(value.text);
        line.push_back(std::move(value));
    }
    const std::vector<std::optional<PrintedText>> laid = LayOutPlaced(line, grid, points, width, height);
    std::vector<std::int64_t> starts;
    for (std::size_t c = 0; c < columns; ++c)
        starts.push_back(laid[c + 1]->x);
    if (shift > 0) {
        starts[0] = std::max(starts[0], grid.x(line[1].column) + shift);
        for (std::size_t c = 1; c < columns; ++c)
            starts[c] = std::max(starts[c], starts[c - 1] + width(widestTexts[c - 1], 1) + width("  ", 1));
    }
    return starts;
}

} // namespace

PrintedTable LayOutTable(const PlacedTable& table, ColumnRule rule, const PageGrid& grid, int points,
                         const TextWidth& width, const TextHeight& height) {
    const std::size_t columns = table.rows.empty() ? table.headings.size() : table.rows.front().size() - 1;
    std::vector<std::vector<std::string>> below(columns);
    for (const std::vector<PlacedText>& row : table.rows)
        for (std::size_t c = 0; c < columns; ++c)
            below[c].push_back(row[c + 1].text);
    const auto endsInside = [&](const std::vector<PrintedText>& line) {
        return line.empty() || line.back().x + width(line.back().text, line.back().points) <= grid.width;
    };
    PrintedTable out;
    for (std::int64_t shift = 0;; shift += std::max<std::int64_t>(1, grid.colStep)) {
        PrintedTable laid;
        std::vector<std::int64_t> starts;
        if (rule == ColumnRule::AtWholeHeadings) {
            std::vector<PlacedText> headings = table.headings;
            headings.front().x = grid.x(headings.front().column) + shift;
            laid.headings = LayOutHeadings(headings, below, grid, points, width, height);
            for (const PrintedText& h : laid.headings)
                starts.push_back(h.x);
        } else {
            if (!table.rows.empty())
                starts = ColumnsClearOfLabels(table, shift, grid, points, width, height);
            // A heading stands at its column's start as a label does; one that cannot be told from
            // the others there prints smaller.
            std::vector<std::vector<PlacedText>> headingLine{table.headings};
            std::vector<TextAt> named;
            for (std::size_t c = 0; c < table.headings.size(); ++c) {
                if (c < starts.size())
                    headingLine[0][c].x = starts[c];
                named.push_back({0, c});
            }
            laid.headings =
                Printed(LayOutReadingApart(headingLine, named, grid, points, width, height).front());
        }
        // Each row's texts start where their columns do; its label gives way to them.
        std::vector<std::vector<PlacedText>> rows = table.rows;
        std::vector<TextAt> labels;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            for (std::size_t c = 0; c < columns; ++c) {
                rows[k][c + 1].role = TextRole::Column;
                rows[k][c + 1].x = starts[c];
            }
            labels.push_back({k, 0});
        }
        const auto laidRows = LayOutReadingApart(rows, labels, grid, points, width, height);
        for (const auto& row : laidRows)
            laid.rows.push_back(Printed(row));
        const bool inside =
            endsInside(laid.headings) && std::all_of(laid.rows.begin(), laid.rows.end(), endsInside);
        if (shift > 0 && !inside)
            break;
        out = std::move(laid);
        // Where labels cannot be told apart even in 1 point, the columns give way to them: the first
        // column starts later, a grid column at a time, as long as the table keeps inside the sheet.
        std::vector<std::string> printed, whole;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            printed.push_back(laidRows[k].front() ? laidRows[k].front()->text : std::string());
            whole.push_back(rows[k].front().text);
        }
        const std::vector<bool> apart = ReadApart(printed, whole);
        if (std::all_of(apart.begin(), apart.end(), [](bool a) { return a; }))
            break;
    }
    return out;
}

} // namespace karvo
