/*
 * Prints the configuration report onto a print surface, one or more pages for each ticked section.
 * The printer first measures every text the ticked sections will print and picks one set of font
 * sizes for the whole report. It then prints each section as a page header, the section title, the
 * section's lines and tables, and a page-number footer. Measuring sets the surface's font as it
 * goes, so each printing step sets the font it needs again before it prints. A failure thrown
 * while printing ends the job and comes back as text.
 */
#include "print/config_report.h"

#include "resources/strings.h"

#include <cmath>

namespace karvo {

using platform::PrintSurface;

namespace {

// The one way this file names a string-table text.
std::string S(StringId chineseId, bool chinese) {
    return Strings::get(chineseId, chinese);
}

class ReportPrinter {
public:
    ReportPrinter(PrintSurface& surface, const ReportRequest& request)
        : s_(surface), r_(request), zh_(request.chinese),
          grid_(PageGrid::ForPage(surface.printableWidth(), surface.printableHeight())) {}

    // Sizes come first and from the whole report, so every page prints at the same sizes; a new
    // page starts only before a later ticked section, so none is left blank at the end.
    void run() {
        sizes_ =
            SizesForPage(grid_, pageTexts(), widthIn(true), heightIn(true), reachIn(true), reachIn(false));
        for (int k = 0; k < ReportSectionCount; ++k) {
            if (!r_.sections[static_cast<std::size_t>(k)])
                continue;
            if (k == SectionChannelInformation)
                channelSection();
            else
                section(k);
            if (laterSectionTicked(k))
                s_.newPage();
        }
        s_.end();
    }

private:
    bool laterSectionTicked(int k) const {
        for (int j = k + 1; j < ReportSectionCount; ++j)
            if (r_.sections[static_cast<std::size_t>(j)])
                return true;
        return false;
    }

    // The measure sets the surface's font as a side effect and rounds the width up to a whole
    // unit; the lambda keeps this printer and is for use only while it lives.
    TextWidth widthIn(bool bold) {
        return [this, bold](const std::string& text, int points) {
            s_.setFont(points, bold);
            return static_cast<std::int64_t>(std::ceil(s_.textWidth(text)));
        };
    }

    TextHeight heightIn(bool bold) {
        return [this, bold](int points) { return platform::LayoutHeights(s_, points, bold); };
    }

    TextReach reachIn(bool bold) {
        return [this, bold](const std::string& text, int points) {
            return platform::LayoutReach(s_, text, points, bold);
        };
    }

    // Everything the ticked sections print on the lines of the grid, for the sizes the report takes.
    PageTexts pageTexts() const {
        // These texts must follow what the pages print, in the same order of sections and the same
        // slot for each channel block, or the chosen sizes may not fit what is printed.
        PageTexts texts{ReportTitle(zh_), r_.dateTime, {}, {}};
        for (const PlacedText& t : headerBlock())
            texts.header.push_back(t.text);
        const auto add = [&texts](const std::vector<PlacedText>& lines) {
            for (const PlacedText& t : lines)
                texts.body.push_back(t.text);
        };
        for (int k = 0; k < ReportSectionCount; ++k) {
            if (!r_.sections[static_cast<std::size_t>(k)])
                continue;
            texts.body.push_back(ReportSectionTitle(k, zh_));
            if (k != SectionChannelInformation) {
                add(ReportSectionLines(k, *r_.image, zh_));
                continue;
            }
            const std::vector<int> list = ReportChannelList(*r_.image);
            for (std::size_t i = 0; i < list.size(); ++i)
                add(ReportChannelBlock(*r_.image, list[i], static_cast<int>(i % 4), zh_));
        }
        return texts;
    }

    // Each line laid out on its own; the font is left at `points` and `bold`.
    void printLines(const std::vector<PlacedText>& texts, int points, bool bold) {
        // Texts of one line must stand next to each other: a run of equal line numbers is laid out
        // together, and the same line met again after another would be laid out apart.
        for (auto first = texts.begin(); first != texts.end();) {
            auto last = first;
            while (last != texts.end() && last->line == first->line)
                ++last;
            printTexts(LayOutLine({first, last}, grid_, points, widthIn(bold), heightIn(bold)), bold);
            first = last;
        }
        s_.setFont(points, bold);
    }

    void printTexts(const std::vector<PrintedText>& texts, bool bold) {
        for (const PrintedText& t : texts) {
            // Each text carries its own size, which the layout may have made smaller than the rest
            // of its line.
            s_.setFont(t.points, bold);
            s_.printAt(t.x, t.y, t.text);
        }
    }

    // A section's lines, each laid out on its own, but for those of a table, which is laid out
    // whole where its first line stands; the font is left at the body's size.
    void printSection(int k) {
        const std::vector<PlacedText> lines = ReportSectionLines(k, *r_.image, zh_);
        const std::vector<PlacedTable> tables = ReportSectionTables(k, lines);
        // A table is found by its heading line or by the first line of any of its rows.
        const auto tableOn = [&tables](int line) -> const PlacedTable* {
            for (const PlacedTable& t : tables) {
                if (!t.headings.empty() && t.headings.front().line == line)
                    return &t;
                for (const std::vector<PlacedText>& row : t.rows)
                    if (row.front().line == line)
                        return &t;
            }
            return nullptr;
        };
        const PlacedTable* printed = nullptr;
        for (auto first = lines.begin(); first != lines.end();) {
            auto last = first;
            while (last != lines.end() && last->line == first->line)
                ++last;
            const PlacedTable* table = tableOn(first->line);
            if (!table) {
                printLines({first, last}, sizes_.body, false);
            } else if (table != printed) {
                const PrintedTable laid = LayOutTable(*table, ColumnRule::ClearOfLabels, grid_, sizes_.body,
                                                      widthIn(false), heightIn(false));
                printTexts(laid.headings, false);
                for (const std::vector<PrintedText>& row : laid.rows)
                    printTexts(row, false);
                printed = table;
            }
            first = last;
        }
        s_.setFont(sizes_.body, false);
    }

    void header() {
        const auto width = static_cast<double>(grid_.width);
        const std::string title = ReportTitle(zh_);
        s_.setFont(sizes_.title, true);
        // Centred by half the text's width: on a width of 10000, a title 3000 wide starts at 3500.
        s_.printAt(RoundHalfEven(width / 2 - s_.textWidth(title) / 2), grid_.topMargin, title);
        s_.setFont(sizes_.date, true);
        s_.printAt(RoundHalfEven(0.9 * width - s_.textWidth(r_.dateTime)), grid_.y(2), r_.dateTime);
        rule(RuleUnderLine(grid_.topMargin + 3.5 * static_cast<double>(grid_.lineStep), grid_, 2,
                           {r_.dateTime}, sizes_.date, heightIn(true), reachIn(true)));
        const std::vector<PlacedText> block = headerBlock();
        printLines(block, sizes_.header, true);
        std::vector<std::string> lastLine;
        for (const PlacedText& t : block)
            if (t.line == 7)
                lastLine.push_back(t.text);
        rule(RuleUnderLine(static_cast<double>(grid_.y(8)), grid_, 7, lastLine, sizes_.header, heightIn(true),
                           reachIn(true)));
        s_.setFont(sizes_.body, false);
    }

    // The header block of lines 4 to 7.
    std::vector<PlacedText> headerBlock() const {
        const ReportModelTexts model = ReportModelTextsFor(r_.image->modelCode(), r_.image->bandCode());
        const std::pair<StringId, std::string> rows[] = {{StringId::ModelType, model.model},
                                                         {StringId::RadioType, model.radioType},
                                                         {StringId::RadioFrequency, model.frequency},
                                                         {StringId::FileName, r_.filePath}};
        std::vector<PlacedText> block;
        int line = 4;
        for (const auto& [label, value] : rows) {
            block.push_back({line, 4, S(label, zh_)});
            // Labels stand at column 4 and values at column 30; the file name is laid out as a
            // path rather than a value.
            block.push_back(
                {line, 30, value, label == StringId::FileName ? TextRole::Path : TextRole::Value});
            ++line;
        }
        return block;
    }

    void rule(double y) {
        const auto left = static_cast<double>(grid_.leftMargin);
        s_.line(left, y, 9 * left, y);
    }

    void footer() {
        // Printed in the font the body left behind, centred near the foot of the page, as in - 3 -
        // on the third page.
        const std::string text = "- " + std::to_string(s_.pageNumber()) + " -";
        const auto width = static_cast<double>(grid_.width);
        s_.printAt(RoundHalfEven(width / 2 - s_.textWidth(text) / 2),
                   RoundHalfEven(0.95 * static_cast<double>(grid_.height)), text);
    }

    void pageStart(int k) {
        header();
        // A title prints whole, as a value does: smaller where the sheet is too narrow for it.
        printLines({{10, 0, ReportSectionTitle(k, zh_), TextRole::Value}}, sizes_.body, false);
    }

    void section(int k) {
        pageStart(k);
        printSection(k);
        footer();
    }

    void channelSection() {
        const std::vector<int> list = ReportChannelList(*r_.image);
        // Four channel blocks fill a page: 9 channels give (9 + 3) / 4 = 3 pages holding 4, 4 and
        // 1, and an empty list still gives one page with the title.
        const std::size_t pages = list.empty() ? 1 : (list.size() + 3) / 4;
        for (std::size_t p = 0; p < pages; ++p) {
            pageStart(SectionChannelInformation);
            for (std::size_t slot = 0; slot < 4 && 4 * p + slot < list.size(); ++slot)
                printLines(ReportChannelBlock(*r_.image, list[4 * p + slot], static_cast<int>(slot), zh_),
                           sizes_.body, false);
            footer();
            // Only between this section's own pages; the page after its last one comes from run.
            if (p + 1 < pages)
                s_.newPage();
        }
    }

    PrintSurface& s_;
    const ReportRequest& r_;
    bool zh_;
    PageGrid grid_;
    // Replaced in run before anything is printed.
    PageSizes sizes_ = FullSizes;
};

} // namespace

std::string ReportTitle(bool chinese) {
    return chinese ? "沃朗 KARVO 对讲机编程信息" : "Zarq KARVO Radio Programming Information";
}

void PrintConfigurationReport(PrintSurface& surface, const ReportRequest& request) {
    ReportPrinter(surface, request).run();
}

std::optional<std::string> RunConfigurationReport(PrintSurface& surface, const ReportRequest& request) {
    try {
        PrintConfigurationReport(surface, request);
        return std::nullopt;
    } catch (const std::exception& failure) {
        // The started job is abandoned rather than ended, and the exception's text is handed back
        // instead of passing on.
        surface.abort();
        return failure.what();
    }
}

} // namespace karvo
