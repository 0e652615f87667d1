#pragma once

#include "platform/print_surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace karvo::test {

// A print surface that keeps every text with its page, position and font, and every line. Each
// character of a text is 6 twips per point of the font size wide (60 at 10 points), and a font's
// ascent, descent and capitals are 18, 4 and 14 twips per point, and a text's glyphs reach from the
// top of the capitals to the foot of the descent, so that positions can be worked out by hand; or
// the sheet, the widths and the heights are those of a real printer's surface. Faults can be set for
// the n-th new page or text.
class RecordingSurface final : public platform::PrintSurface {
public:
    struct Text {
        int page;
        std::int64_t x, y;
        int points;
        bool bold;
        std::string text;
    };
    struct Line {
        int page;
        double x1, y1, x2, y2;
    };

    RecordingSurface(std::int64_t width = 11000, std::int64_t height = 15000)
        : width_(width), height_(height) {}
    // Measures on `measure`, a started surface that prints nothing of this document.
    explicit RecordingSurface(platform::PrintSurface& measure)
        : measure_(&measure), width_(measure.printableWidth()), height_(measure.printableHeight()) {}

    std::int64_t printableWidth() const override { return width_; }
    std::int64_t printableHeight() const override { return height_; }
    void setFont(int points, bool bold) override;
    double textWidth(const std::string& text) const override;
    Heights heights() const override;
    Reach glyphReach(const std::string& text) const override;
    void printAt(std::int64_t x, std::int64_t y, const std::string& text) override;
    void line(double x1, double y1, double x2, double y2) override {
        lines.push_back({page_, x1, y1, x2, y2});
    }
    int pageNumber() const override { return page_; }
    void newPage() override;
    void end() override { ++ends; }
    void abort() override { ++aborts; }

    // The texts of one page, in the order printed.
    std::vector<Text> page(int p) const;
    // The first text at exactly (x, y) on page p; empty Text (page 0) when none.
    Text at(int p, std::int64_t x, std::int64_t y) const;
    int pages() const { return page_; }

    std::vector<Text> texts;
    std::vector<Line> lines;
    int ends = 0;
    int aborts = 0;
    int newPages = 0;
    // 0: never; n: the n-th new page (or the n-th text) fails.
    int failNewPage = 0;
    int failText = 0;

private:
    platform::PrintSurface* measure_ = nullptr;
    std::int64_t width_, height_;
    int points_ = 10;
    bool bold_ = false;
    int page_ = 1;
};

// Number of characters (code points) of a UTF-8 text.
int CodePoints(const std::string& text);

} // namespace karvo::test
