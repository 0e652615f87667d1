#pragma once

#include "model/document.h"
#include "model/page_layout.h"
#include "model/test_mode_data.h"

#include <functional>
#include <string>
#include <vector>

// The one-page printout of every tuning value the program holds, as a list of drawing operations
// in twips that a print surface replays in order.
namespace karvo::tuning {

struct PrintOp {
    enum Kind { Text, Line } kind = Text;
    double x = 0, y = 0;   // top-left of a text; start of a line
    double x2 = 0, y2 = 0; // end of a line
    std::string text;
    int pointSize = 10;
    bool bold = false;
};

struct PrintPage {
    int printableWidth = 0;  // twips
    int printableHeight = 0; // twips
    std::string dateTime;    // date, two blanks, time, in the system's forms
    // Printed width in twips of a text in the given font.
    std::function<double(const std::string& text, int pointSize, bool bold)> textWidth;
    // Ascent and height of the capitals in twips of the given font; no limit when not given.
    std::function<TextHeights(int pointSize, bool bold)> textHeights;
    // How far the glyphs of a text reach above and below the baseline, in twips of the given font;
    // nothing when not given.
    std::function<GlyphReach(const std::string& text, int pointSize, bool bold)> textReach;
};

struct PrintoutResult {
    std::vector<PrintOp> ops;
    std::string error; // empty when the page could be laid out
};

// Lays out the page for the image's model, FilePath, the language, TuningBlock and TestPointValues.
PrintoutResult BuildTuningPrintout(const Document& document, bool languageChinese,
                                   const TestModeData& testMode, const PrintPage& page);

// The band text of the printout's "Radio Type" line; empty for a pair the model table does not list.
std::string PrintoutBandText(std::uint8_t modelCode, std::uint8_t bandCode);

} // namespace karvo::tuning
