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

    void run() {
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

    void at(int line, int column, const std::string& text) {
        s_.printAt(grid_.x(column), grid_.y(line), text);
    }

    void header() {
        const auto width = static_cast<double>(grid_.width);
        s_.setFont(16, true);
        const std::string title = ReportTitle(zh_);
        s_.printAt(RoundHalfEven(width / 2 - s_.textWidth(title) / 2), grid_.topMargin, title);
        s_.setFont(11, true);
        s_.printAt(RoundHalfEven(0.9 * width - s_.textWidth(r_.dateTime)), grid_.y(2), r_.dateTime);
        rule(grid_.topMargin + 3.5 * static_cast<double>(grid_.lineStep));
        const ReportModelTexts model = ReportModelTextsFor(r_.image->modelCode(), r_.image->bandCode());
        const std::pair<StringId, std::string> rows[] = {{StringId::ModelType, model.model},
                                                         {StringId::RadioType, model.radioType},
                                                         {StringId::RadioFrequency, model.frequency},
                                                         {StringId::FileName, r_.filePath}};
        int line = 4;
        for (const auto& [label, value] : rows) {
            at(line, 4, S(label, zh_));
            at(line, 30, value);
            ++line;
        }
        rule(static_cast<double>(grid_.y(8)));
        s_.setFont(10, false);
    }

    void rule(double y) {
        const auto left = static_cast<double>(grid_.leftMargin);
        s_.line(left, y, 9 * left, y);
    }

    void footer() {
        const std::string text = "- " + std::to_string(s_.pageNumber()) + " -";
        const auto width = static_cast<double>(grid_.width);
        s_.printAt(RoundHalfEven(width / 2 - s_.textWidth(text) / 2),
                   RoundHalfEven(0.95 * static_cast<double>(grid_.height)), text);
    }

    void pageStart(int k) {
        header();
        at(10, 0, ReportSectionTitle(k, zh_));
    }

    void section(int k) {
        pageStart(k);
        // A label wider than its column would run under the value beside it: that value alone
        // moves right, clear of the label.
        const auto gap = static_cast<std::int64_t>(std::llround(s_.textWidth("  ")));
        int lastLine = -1;
        std::int64_t lastEnd = 0;
        for (const PlacedText& t : ReportSectionLines(k, *r_.image, zh_)) {
            std::int64_t x = grid_.x(t.column);
            if (t.line == lastLine && x < lastEnd + gap)
                x = lastEnd + gap;
            s_.printAt(x, grid_.y(t.line), t.text);
            lastLine = t.line;
            lastEnd = x + static_cast<std::int64_t>(std::llround(s_.textWidth(t.text)));
        }
        footer();
    }

    void channelSection() {
        const std::vector<int> list = ReportChannelList(*r_.image);
        const std::size_t pages = list.empty() ? 1 : (list.size() + 3) / 4;
        for (std::size_t p = 0; p < pages; ++p) {
            pageStart(SectionChannelInformation);
            for (std::size_t slot = 0; slot < 4 && 4 * p + slot < list.size(); ++slot)
                for (const PlacedText& t :
                     ReportChannelBlock(*r_.image, list[4 * p + slot], static_cast<int>(slot), zh_))
                    at(t.line, t.column, t.text);
            footer();
            if (p + 1 < pages)
                s_.newPage();
        }
    }

    PrintSurface& s_;
    const ReportRequest& r_;
    bool zh_;
    PageGrid grid_;
};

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
        surface.abort();
        return failure.what();
    }
}

} // namespace karvo
