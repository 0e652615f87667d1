/*
 * Records a print job: each text and line is stored with the current page and font. Measures come
 * from a real measuring surface when one was given, else from fixed figures per point of the font
 * size. A PrintFailure is thrown at a chosen text or new page.
 */
#include "support/recording_surface.h"

namespace karvo::test {

int CodePoints(const std::string& text) {
    int n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

void RecordingSurface::setFont(int points, bool bold) {
    points_ = points;
    bold_ = bold;
    // Keeps the measuring surface's font in step with the texts recorded.
    if (measure_)
        measure_->setFont(points, bold);
}

double RecordingSurface::textWidth(const std::string& text) const {
    // Without a measuring surface, "ABC" at 10 points is 3 × 6 × 10 = 180 twips.
    return measure_ ? measure_->textWidth(text) : CodePoints(text) * 6.0 * points_;
}

platform::PrintSurface::Heights RecordingSurface::heights() const {
    return measure_ ? measure_->heights() : Heights{18.0 * points_, 4.0 * points_, 14.0 * points_};
}

platform::PrintSurface::Reach RecordingSurface::glyphReach(const std::string& text) const {
    if (measure_)
        return measure_->glyphReach(text);
    return text.empty() ? Reach{} : Reach{14.0 * points_, 4.0 * points_};
}

void RecordingSurface::printAt(std::int64_t x, std::int64_t y, const std::string& text) {
    // With failText 3, the third text throws and is not recorded, so texts holds two.
    if (failText && static_cast<int>(texts.size()) + 1 == failText)
        throw platform::PrintFailure("The printer is out of paper.");
    texts.push_back({page_, x, y, points_, bold_, text});
}

void RecordingSurface::newPage() {
    // Counted before the check, so a failing new page shows in newPages while the page number
    // stays.
    ++newPages;
    if (failNewPage == newPages)
        throw platform::PrintFailure("The printer went offline.");
    ++page_;
}

std::vector<RecordingSurface::Text> RecordingSurface::page(int p) const {
    std::vector<Text> out;
    for (const Text& t : texts)
        if (t.page == p)
            out.push_back(t);
    return out;
}

RecordingSurface::Text RecordingSurface::at(int p, std::int64_t x, std::int64_t y) const {
    for (const Text& t : texts)
        if (t.page == p && t.x == x && t.y == y)
            return t;
    // Page 0 marks that nothing was found, since pages start at 1.
    return {0, 0, 0, 0, false, {}};
}

} // namespace karvo::test
