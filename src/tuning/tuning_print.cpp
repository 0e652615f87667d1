/*
 * Turns the tuning printout into drawing calls on a print surface. MeasuredPage gives the layout
 * builder the page size, the timestamp and three measuring callbacks backed by the surface.
 * PrintTuningData replays the resulting list of lines and texts. It ends the document on success
 * and aborts it on a layout error or a PrintFailure, returning that error's text.
 */
#include "tuning/tuning_print.h"

#include "model/tuning_printout.h"

namespace karvo::tuning {

PrintPage MeasuredPage(platform::PrintSurface& surface, const std::string& dateTime) {
    PrintPage page;
    page.printableWidth = static_cast<int>(surface.printableWidth());
    page.printableHeight = static_cast<int>(surface.printableHeight());
    page.dateTime = dateTime;
    // The callbacks capture the surface by reference, so the page must not be used after the
    // surface is gone. Each callback sets the font first, because the surface measures in whatever
    // font it holds at the time.
    page.textWidth = [&surface](const std::string& text, int pointSize, bool bold) {
        surface.setFont(pointSize, bold);
        return surface.textWidth(text);
    };
    page.textHeights = [&surface](int pointSize, bool bold) {
        return platform::LayoutHeights(surface, pointSize, bold);
    };
    page.textReach = [&surface](const std::string& text, int pointSize, bool bold) {
        return platform::LayoutReach(surface, text, pointSize, bold);
    };
    return page;
}

std::optional<std::string> PrintTuningData(platform::PrintSurface& surface, const Document& document,
                                           bool languageChinese, const TestModeData& testMode,
                                           const std::string& dateTime) {
    try {
        const PrintoutResult layout =
            BuildTuningPrintout(document, languageChinese, testMode, MeasuredPage(surface, dateTime));
        // A layout error is found before anything is drawn, and the started document is aborted
        // rather than ended.
        if (!layout.error.empty()) {
            surface.abort();
            return layout.error;
        }
        for (const PrintOp& op : layout.ops) {
            if (op.kind == PrintOp::Line) {
                surface.line(op.x, op.y, op.x2, op.y2);
                continue;
            }
            surface.setFont(op.pointSize, op.bold);
            // Text positions are rounded to the nearest whole unit before printing.
            surface.printAt(std::llround(op.x), std::llround(op.y), op.text);
        }
        surface.end();
    } catch (const platform::PrintFailure& failure) {
        surface.abort();
        return std::string(failure.what());
    }
    return std::nullopt;
}

} // namespace karvo::tuning
