/*
 * Builds the one-page tuning printout as an ordered list of text and line drawing operations. The
 * page has a centred title, the date, a header block of model, band and file path set between two
 * rules, and a table whose rows are the 15 tuning items and whose seven columns are Test, the five
 * band points and Narrow. Each cell is read from either a TestPointValues slot or a TuningBlock
 * address in the image. Font sizes come from SizesForPage and positions from the page grid,
 * LayOutLine and LayOutTable, all measured through Layout's wrappers of the PrintPage callbacks. A
 * position that fails the 32-bit check throws, and BuildTuningPrintout turns that into an error
 * text.
 */
#include "model/tuning_printout.h"

#include "model/model_band_table.h"
#include "model/page_layout.h"
#include "resources/strings.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace karvo::tuning {

namespace {

const std::string& text(StringId chineseId, bool chinese) {
    return Strings::get(chineseId, chinese);
}

constexpr const char* ChineseTitle = "沃朗 KARVO 对讲机编程信息";
constexpr const char* EnglishTitle = "Zarq KARVO Radio Programming Information";
constexpr const char* ModelText = "KARVO";
constexpr const char* NoPoint = "---";
constexpr const char* Footer = "- 1 -";

constexpr int LabelColumn = 4;
constexpr int ValueColumn = 30;
constexpr int TitleLine = 10;
constexpr int HeadingLine = 12;
constexpr int FirstItemLine = 13;

// A None cell prints as "---". Slot negates the slot number so that one int can hold either kind
// of cell: Slot(3) is -3, read from TestPointValues index 2, while a positive cell is an image
// address.
constexpr int None = 0;
constexpr int Slot(int s) {
    return -s; // a TestPointValues slot (1-9), told apart from an address
}

struct ValueRow {
    StringId nameId;
    std::array<int, 7> cells; // Test, Low, Low', Center, High', High, Narrow
};

// Cells follow the order of kHeadingIds. Items tuned at three band points hold None at Low' and
// High'. Single-value items hold their one address under Test, plus one under Narrow where they
// have one.
constexpr std::array<ValueRow, 15> kRows = {{
    {StringId::RFHighPower, {Slot(1), 0x185, 0x184, 0x183, 0x182, 0x181, None}},
    {StringId::RFLowPower, {Slot(2), 0x18A, 0x189, 0x188, 0x187, 0x186, None}},
    {StringId::DQTBalance, {Slot(3), 0x18E, None, 0x18D, None, 0x18C, 0x18B}},
    {StringId::MaxDeviation, {Slot(4), 0x192, None, 0x191, None, 0x190, 0x18F}},
    {StringId::QTFineDeviation, {Slot(5), 0x196, None, 0x195, None, 0x194, 0x193}},
    {StringId::DQTFineDeviation, {Slot(6), 0x19A, None, 0x199, None, 0x198, 0x197}},
    {StringId::DTMFFineDeviation, {0x19C, None, None, None, None, None, 0x19B}},
    {StringId::Sensitivity, {Slot(7), 0x19F, None, 0x19E, None, 0x19D, None}},
    {StringId::SquelchTight, {Slot(9), 0x1A3, None, 0x1A2, None, 0x1A1, 0x1A0}},
    {StringId::SquelchOpen, {Slot(8), 0x1A7, None, 0x1A6, None, 0x1A5, 0x1A4}},
    {StringId::MSKFineDeviation, {0x1AA, None, None, None, None, None, 0x1A8}},
    {StringId::BatteryWarningLevel, {0x1AC, None, None, None, None, None, None}},
    {StringId::TestVOX1, {0x1AE, None, None, None, None, None, None}},
    {StringId::TestVOX10, {0x1AF, None, None, None, None, None, None}},
    {StringId::TestRSSI, {addr::RssiValue, None, None, None, None, None, None}},
}};

// Grid columns of the seven cells: the point columns are 10 apart, and Narrow stands further off
// at 95.
constexpr std::array<int, 7> kColumns = {25, 35, 45, 55, 65, 75, 95};
constexpr std::array<StringId, 7> kHeadingIds = {StringId::Test,   StringId::Low,       StringId::LowPrime,
                                                 StringId::Center, StringId::HighPrime, StringId::High,
                                                 StringId::Narrow};

std::string cellText(const Document& document, const TestModeData& testMode, int cell) {
    if (cell == None)
        return NoPoint;
    // A negative cell reads TestPointValues at index -cell - 1; a positive cell reads the image
    // byte at that address. The value is printed in decimal.
    const std::uint8_t v =
        cell < 0 ? testMode.testPointValues.at(static_cast<std::size_t>(-cell - 1)) : document.image.at(cell);
    return std::to_string(v);
}

// Rounded to the nearest whole twip, a half going to the even neighbour; a position outside a
// signed 32-bit number cannot be printed.
long long whole(double v) {
    // A NaN or an infinite position also throws here, through the isfinite test.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r > std::numeric_limits<std::int32_t>::max() ||
        r < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Overflow");
    return static_cast<long long>(r);
}

long long checked(long long v) {
    // Integer positions from the grid and the layout pass through this check, so they are held to
    // the same signed 32-bit limit as the rounded ones.
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
        throw std::overflow_error("Overflow");
    return v;
}

// Appends operations to ops in call order, stamping each with the current point size and weight.
// The measure adapters wrap the page's callbacks, so a missing callback yields a width of 0,
// default heights, or an empty reach.
class Layout {
public:
    Layout(const PrintPage& page, std::vector<PrintOp>& ops) : page_(page), ops_(ops) {}

    void font(int size, bool bold) {
        size_ = size;
        bold_ = bold;
    }
    double width(const std::string& s) const {
        return page_.textWidth ? page_.textWidth(s, size_, bold_) : 0.0;
    }
    TextWidth widthIn(bool bold) const {
        return [this, bold](const std::string& s, int points) {
            // Widths are rounded up to whole twips, so the layout never gives a text less room
            // than it measures.
            return static_cast<std::int64_t>(
                std::ceil(page_.textWidth ? page_.textWidth(s, points, bold) : 0.0));
        };
    }
    TextHeight heightIn(bool bold) const {
        return [this, bold](int points) {
            return page_.textHeights ? page_.textHeights(points, bold) : TextHeights{};
        };
    }
    TextReach reachIn(bool bold) const {
        return [this, bold](const std::string& s, int points) {
            return page_.textReach ? page_.textReach(s, points, bold) : GlyphReach{};
        };
    }
    void at(double x, double y, const std::string& s) {
        PrintOp op;
        op.kind = PrintOp::Text;
        op.x = x;
        op.y = y;
        op.text = s;
        op.pointSize = size_;
        op.bold = bold_;
        ops_.push_back(op);
    }
    // One line of texts, kept clear of each other as the report keeps its lines; the font stays.
    void texts(const PageGrid& grid, const std::vector<PlacedText>& line) {
        printed(LayOutLine(line, grid, size_, widthIn(bold_), heightIn(bold_)));
    }
    void printed(const std::vector<PrintedText>& line) {
        // Each laid-out text carries its own point size, which may be smaller than the font's. The
        // size is switched for each text and restored afterwards; the weight is left unchanged.
        const int size = size_;
        for (const PrintedText& t : line) {
            size_ = t.points;
            at(static_cast<double>(checked(t.x)), static_cast<double>(checked(t.y)), t.text);
        }
        size_ = size;
    }
    void line(double x1, double y, double x2) {
        PrintOp op;
        op.kind = PrintOp::Line;
        op.x = x1;
        op.y = y;
        op.x2 = x2;
        op.y2 = y;
        op.pointSize = size_;
        op.bold = bold_;
        ops_.push_back(op);
    }

private:
    const PrintPage& page_;
    std::vector<PrintOp>& ops_;
    int size_ = 10;
    bool bold_ = false;
};

// The texts of the table from line 10 on: its title, the headings and each item's name and values.
void addTableTexts(const Document& document, bool zh, const TestModeData& testMode,
                   std::vector<std::string>& texts) {
    // Collects the table's strings in the order they print. layOut passes them, together with the
    // title, date and header, to SizesForPage, which chooses the font sizes from them.
    texts.push_back(text(StringId::AllTuningData, zh));
    for (const StringId id : kHeadingIds)
        texts.push_back(text(id, zh));
    for (const ValueRow& row : kRows) {
        texts.push_back(text(row.nameId, zh));
        for (const int cell : row.cells)
            texts.push_back(cellText(document, testMode, cell));
    }
}

void layOut(const Document& document, bool languageChinese, const TestModeData& testMode,
            const PrintPage& page, std::vector<PrintOp>& ops) {
    const bool zh = languageChinese;
    const double w = page.printableWidth, h = page.printableHeight;
    const PageGrid g = PageGrid::ForPage(page.printableWidth, page.printableHeight);
    const auto gx = [&g](int column) { return static_cast<double>(checked(g.x(column))); };
    const auto gy = [&g](int line) { return static_cast<double>(checked(g.y(line))); };
    Layout out(page, ops);

    const std::string title = zh ? ChineseTitle : EnglishTitle;
    const std::string band = PrintoutBandText(document.image.modelCode(), document.image.bandCode());
    // The model text prints only when a band text exists; for an unknown pair both are empty, and
    // the header lines below then print their labels alone.
    const std::string model = band.empty() ? "" : ModelText;
    const std::array<std::pair<StringId, std::string>, 4> header = {{
        {StringId::ModelType, model},
        {StringId::RadioType, band},
        {StringId::RadioFrequency, ""}, // the band text above already names the frequency range
        {StringId::FileName, document.filePath},
    }};
    PageTexts texts{title, page.dateTime, {}, {}};
    for (const auto& [label, value] : header) {
        texts.header.push_back(text(label, zh));
        texts.header.push_back(value);
    }
    addTableTexts(document, zh, testMode, texts.body);
    const PageSizes sizes =
        SizesForPage(g, texts, out.widthIn(true), out.heightIn(true), out.reachIn(true), out.reachIn(false));
    out.font(sizes.title, true);
    // Centring places x at half the width less half the measured text width; with no width
    // callback, the title starts at the middle.
    out.at(static_cast<double>(whole(w / 2 - out.width(title) / 2)), gy(0), title);
    out.font(sizes.date, true);
    out.at(static_cast<double>(whole(0.9 * w - out.width(page.dateTime))), gy(2), page.dateTime);
    out.font(sizes.header, true);
    const double firstRule =
        RuleUnderLine(static_cast<double>(g.topMargin) + 3.5 * static_cast<double>(g.lineStep), g, 2,
                      {page.dateTime}, sizes.date, out.heightIn(true), out.reachIn(true));
    out.line(gx(0), firstRule, static_cast<double>(checked(9 * g.leftMargin)));

    for (std::size_t i = 0; i < header.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        std::vector<PlacedText> line{{row, LabelColumn, text(header[i].first, zh)}};
        if (!header[i].second.empty())
            line.push_back({row, ValueColumn, header[i].second,
                            header[i].first == StringId::FileName ? TextRole::Path : TextRole::Value});
        out.texts(g, line);
    }
    const std::vector<std::string> lastLine{text(header.back().first, zh), header.back().second};
    out.line(gx(0), RuleUnderLine(gy(8), g, 7, lastLine, sizes.header, out.heightIn(true), out.reachIn(true)),
             static_cast<double>(checked(9 * g.leftMargin)));

    out.font(sizes.body, false);
    // The title prints whole, as a value does: smaller where the sheet is too narrow for it.
    out.texts(g, {{TitleLine, 0, text(StringId::AllTuningData, zh), TextRole::Value}});
    // Headings stand at their columns, each ending one blank before the next. A heading is never
    // cut, since a cut one can read as another ("High'" as "High"): where its column is too narrow
    // it prints smaller, on the line's baseline, and where it has no room even in 1 point, the
    // next heading and its column give way to it. Each value starts at its heading's column and the
    // item's name gives way to it; names cut alike print smaller, and where they read alike even
    // in 1 point, the columns give way to them.
    PlacedTable table;
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        table.headings.push_back({HeadingLine, kColumns[c], text(kHeadingIds[c], zh), TextRole::Column});
    for (std::size_t k = 0; k < kRows.size(); ++k) {
        const int row = FirstItemLine + static_cast<int>(k);
        // Each row is the item's name at column 0 followed by its seven cells at the heading
        // columns.
        std::vector<PlacedText> line{{row, 0, text(kRows[k].nameId, zh)}};
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            line.push_back(
                {row, kColumns[c], cellText(document, testMode, kRows[k].cells[c]), TextRole::Column});
        table.rows.push_back(std::move(line));
    }
    const PrintedTable laid = LayOutTable(table, ColumnRule::AtWholeHeadings, g, sizes.body,
                                          out.widthIn(false), out.heightIn(false));
    out.printed(laid.headings);
    for (const std::vector<PrintedText>& line : laid.rows)
        out.printed(line);
    // The footer is centred at 95% of the printable height.
    out.at(static_cast<double>(whole(w / 2 - out.width(Footer) / 2)), static_cast<double>(whole(0.95 * h)),
           Footer);
}

} // namespace

std::string PrintoutBandText(std::uint8_t modelCode, std::uint8_t bandCode) {
    // A text is returned only for a pair the model table lists, and then it is chosen by band code
    // alone, so a listed pair whose code is not in this switch still gets none.
    if (!FindModelBand(modelCode, bandCode))
        return {};
    switch (bandCode) {
    case 0x01:
        return "VHF: 136-174 MHz(M)";
    case 0x02:
        return "VHF: 136-150 MHz";
    case 0x03:
        return "VHF: 150-174 MHz";
    case 0x21:
        return "UHF: 450-490 MHz(M)";
    case 0x33:
        return "UHF: 440-480 MHz(C)";
    case 0x43:
        return "UHF: 400-430 MHz(C2)";
    case 0x63:
        return "UHF: 370-390 MHz(C5)";
    case 0x53:
        return "UHF: 350-370 MHz(C6)";
    case 0x73:
        return "UHF: 400-470 MHz(C7)";
    case 0x83:
        return modelCode == code::ModelF8 ? "UHF: 490-512 MHz)" : "UHF: 490-512 MHz";
    default:
        return {};
    }
}

PrintoutResult BuildTuningPrintout(const Document& document, bool languageChinese,
                                   const TestModeData& testMode, const PrintPage& page) {
    PrintoutResult result;
    try {
        // Operations are appended while layOut runs, so after an exception result.ops may already
        // hold the part drawn before it; a non-empty error marks the layout as failed.
        layOut(document, languageChinese, testMode, page, result.ops);
    } catch (const std::overflow_error&) {
        // Shown in the failure box, so in the program's language.
        result.error = languageChinese ? "溢出" : "Overflow";
    } catch (const std::exception& e) {
        // Any other failure reports its own message, untranslated.
        result.error = e.what();
    }
    return result;
}

} // namespace karvo::tuning
