#pragma once

#include "model/radio_image.h"
#include "platform/print_surface.h"
#include "print/report_sections.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A text where it prints, in printer units.
struct PrintedText {
    std::int64_t x, y;
    std::string text;
    bool operator==(const PrintedText&) const = default;
};

// The texts of one line, in column order, where they print. A value moves right, clear of the text
// before it by the width of two blanks; a label or heading keeps its column. Each text ends two
// blanks before the next text that keeps its column, and at the sheet's edge; a wider one is cut
// there, whole characters at a time, so nothing runs over a neighbour or off the sheet.
std::vector<PrintedText> LayOutLine(const std::vector<PlacedText>& texts, const PageGrid& grid,
                                    const std::function<std::int64_t(const std::string&)>& width);

// What one report prints.
struct ReportRequest {
    const RadioImage* image = nullptr;
    std::string filePath;
    bool chinese = false;
    std::string dateTime; // the current date and time, as the system shows them
    std::array<bool, ReportSectionCount> sections{};
};

// The report title of the page header.
std::string ReportTitle(bool chinese);

// Prints the ticked sections, each on fresh pages, and ends the document. A printer failure
// (platform::PrintFailure) leaves the document to the caller to abort.
void PrintConfigurationReport(platform::PrintSurface& surface, const ReportRequest& request);

// Prints the report on a started surface. On a failure the document is aborted, so nothing half
// printed is left, and the failure's description comes back.
std::optional<std::string> RunConfigurationReport(platform::PrintSurface& surface,
                                                  const ReportRequest& request);

} // namespace karvo
