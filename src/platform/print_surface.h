#pragma once

#include "model/page_layout.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace karvo::platform {

// What a printed page needs of a printer, in twips (1440 per inch) from the top-left corner of the
// printable area. Texts are UTF-8. The document begins with the first output and ends with end();
// abort() drops it instead, so that no half document is left behind.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual std::int64_t printableWidth() const = 0;
    virtual std::int64_t printableHeight() const = 0;

    // The printer's default face; only the size and the weight change.
    virtual void setFont(int points, bool bold) = 0;
    // Width of a text in the current font.
    virtual double textWidth(const std::string& text) const = 0;
    // Heights of the current font: from the top of a text to its baseline, below the baseline, and
    // of its capitals and digits above the baseline.
    struct Heights {
        double ascent = 0, descent = 0, capitals = 0;
    };
    virtual Heights heights() const = 0;
    // How far the glyphs of a text reach above and below the baseline in the current font: its own
    // glyphs, those another face lends it (Chinese characters) included.
    struct Reach {
        double above = 0, below = 0;
    };
    virtual Reach glyphReach(const std::string& text) const = 0;
    // A text with its top-left corner at (x, y), in the current font.
    virtual void printAt(std::int64_t x, std::int64_t y, const std::string& text) = 0;
    // A thin black line.
    virtual void line(double x1, double y1, double x2, double y2) = 0;

    // 1 on the first page, one more after each new page.
    virtual int pageNumber() const = 0;
    virtual void newPage() = 0;
    virtual void end() = 0;
    virtual void abort() = 0;
};

// A face's heights as the line layout takes them: whole twips, rounded up.
inline TextHeights LayoutHeights(PrintSurface& surface, int points, bool bold) {
    surface.setFont(points, bold);
    const PrintSurface::Heights h = surface.heights();
    return {static_cast<std::int64_t>(std::ceil(h.ascent)), static_cast<std::int64_t>(std::ceil(h.capitals))};
}

// A text's glyphs as a page's sizes take them: whole twips, rounded up.
inline GlyphReach LayoutReach(PrintSurface& surface, const std::string& text, int points, bool bold) {
    surface.setFont(points, bold);
    const PrintSurface::Reach r = surface.glyphReach(text);
    return {static_cast<std::int64_t>(std::ceil(r.above)), static_cast<std::int64_t>(std::ceil(r.below))};
}

// A printer failure while a document is under way; what() is the description the user sees.
class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace karvo::platform
