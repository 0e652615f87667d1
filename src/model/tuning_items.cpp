/*
 * Describes the tuning items for the tuning screens. Each item has its name, its item code and the
 * screen it uses in wide and in narrow mode. Items with points also have a code for each point and
 * a place to read that point's starting value: either a TestPointValues slot, filled by the tuning
 * dump, or an image address. Lookups go by item number through separate tables for point,
 * single-value, level and signalling screens, and an item missing from a table yields nullopt or
 * nullptr.
 */
#include "model/tuning_items.h"

#include <algorithm>

namespace karvo::tuning {

namespace {

// There is one row per item, in item order, so row(item) finds an item by its position.
struct ItemRow {
    StringId nameId;
    std::uint8_t code;
    Screen wide;
    Screen narrow;
};

constexpr std::array<ItemRow, ItemCount> kItems = {{
    {StringId::RFHighPower, 0x12, Screen::SixPoint, Screen::SixPoint},
    {StringId::RFLowPower, 0x14, Screen::SixPoint, Screen::SixPoint},
    {StringId::DQTBalance, 0x18, Screen::FourPoint, Screen::SingleValue},
    {StringId::MaxDeviation, 0x17, Screen::FourPoint, Screen::SingleValue},
    {StringId::QTFineDeviation, 0x19, Screen::FourPoint, Screen::SingleValue},
    {StringId::DQTFineDeviation, 0x1A, Screen::FourPoint, Screen::SingleValue},
    {StringId::DTMFFineDeviation, 0x1D, Screen::SingleValue, Screen::SingleValue},
    {StringId::Sensitivity, 0x1F, Screen::FourPoint, Screen::FourPoint},
    {StringId::SquelchTight, 0x0D, Screen::FourPoint, Screen::SingleValue},
    {StringId::SquelchOpen, 0x0C, Screen::FourPoint, Screen::SingleValue},
    {StringId::MSKFineDeviation, 0x1B, Screen::SingleValue, Screen::SingleValue},
    {StringId::BatteryWarningLevel, 0x1C, Screen::LevelCapture, Screen::LevelCapture},
    {StringId::TestVOX1, 0x21, Screen::LevelCapture, Screen::LevelCapture},
    {StringId::TestVOX10, 0x23, Screen::LevelCapture, Screen::LevelCapture},
    {StringId::TestRSSI, 0x22, Screen::LevelCapture, Screen::LevelCapture},
}};

// at() throws std::out_of_range for an item number below FirstItem or past the end of the table.
const ItemRow& row(int item) {
    return kItems.at(static_cast<std::size_t>(item - FirstItem));
}

constexpr int No = -1; // the item has no such point
// Slot(1) is -101 and every slot is at -101 or below, so slots never collide with No (-1) or with
// the positive image addresses.
constexpr int Slot(int s) {
    return -100 - s; // a TestPointValues slot, told apart from an address
}

// Per item with points: caption, PTT allowed, then per point (Test, Low, Low', Center, High', High)
// the point code and the value source.
struct PointRow {
    int item;
    StringId captionId;
    bool pttEnabled;
    std::array<int, 6> codes;
    std::array<int, 6> sources;
};

// Items 7 and 11-15 have no row here. In the four-point rows the primed points are No. Item 10
// reads slot 8 and item 9 reads slot 9, the same slots the tuning dump fills from its squelch
// positions.
constexpr std::array<PointRow, 9> kPointRows = {{
    {1,
     StringId::RFHighPower,
     true,
     {0x12, 0x30, 0x33, 0x31, 0x34, 0x32},
     {Slot(1), 0x185, 0x184, 0x183, 0x182, 0x181}},
    {2,
     StringId::RFLowPower,
     true,
     {0x14, 0x60, 0x63, 0x61, 0x64, 0x62},
     {Slot(2), 0x18A, 0x189, 0x188, 0x187, 0x186}},
    {3,
     StringId::DQTBalanceWide,
     true,
     {0x18, 0x65, No, 0x66, No, 0x67},
     {Slot(3), 0x18E, No, 0x18D, No, 0x18C}},
    {4,
     StringId::MaxDeviationWide,
     true,
     {0x17, 0x24, No, 0x25, No, 0x26},
     {Slot(4), 0x192, No, 0x191, No, 0x190}},
    {5,
     StringId::QTFineDeviationWide,
     true,
     {0x19, 0x6A, No, 0x6B, No, 0x6C},
     {Slot(5), 0x196, No, 0x195, No, 0x194}},
    {6,
     StringId::DQTFineDeviationWide,
     true,
     {0x1A, 0x6F, No, 0x70, No, 0x71},
     {Slot(6), 0x19A, No, 0x199, No, 0x198}},
    {8,
     StringId::Sensitivity,
     false,
     {0x1F, 0x35, No, 0x36, No, 0x37},
     {Slot(7), 0x19F, No, 0x19E, No, 0x19D}},
    {9,
     StringId::SquelchTightWide,
     false,
     {0x0D, 0x75, No, 0x76, No, 0x77},
     {Slot(9), 0x1A3, No, 0x1A2, No, 0x1A1}},
    {10,
     StringId::SquelchOpenWide,
     false,
     {0x0C, 0x72, No, 0x73, No, 0x74},
     {Slot(8), 0x1A7, No, 0x1A6, No, 0x1A5}},
}};

const PointRow* pointRow(int item) {
    auto it = std::find_if(kPointRows.begin(), kPointRows.end(),
                           [item](const PointRow& r) { return r.item == item; });
    return it == kPointRows.end() ? nullptr : &*it;
}

// The arrays in this file list the points as Test, Low, Low', Center, High', High, and the
// enumerator's value is used directly as the index.
std::size_t pointIndex(Point point) {
    return static_cast<std::size_t>(point);
}

struct SingleRow {
    int item;
    bool narrow;
    SingleValueItem value;
};

// Items 3-6, 9 and 10 have only a narrow row; items 7 and 11 have one row per mode.
constexpr std::array<SingleRow, 10> kSingleRows = {{
    {3, true, {StringId::DQTBalanceNarrow, 0x18, 0x18B, true}},
    {4, true, {StringId::MaxDeviationNarrow, 0x17, 0x18F, true}},
    {5, true, {StringId::QTFineDeviationNarrow, 0x19, 0x193, true}},
    {6, true, {StringId::DQTFineDeviationNarrow, 0x1A, 0x197, true}},
    {7, true, {StringId::DTMFFineDeviationNarrow, 0x1D, 0x19B, true}},
    {7, false, {StringId::DTMFFineDeviationWide, 0x1D, 0x19C, true}},
    {9, true, {StringId::SquelchTightNarrow, 0x0D, 0x1A0, false}},
    {10, true, {StringId::SquelchOpenNarrow, 0x0C, 0x1A4, false}},
    {11, true, {StringId::MSKFineDeviationNarrow, 0x1B, 0x1A8, true}},
    {11, false, {StringId::MSKFineDeviationWide, 0x1B, 0x1AA, true}},
}};

// Indexed by test signal minus one, for signals 1-9. Where the two ids differ, the pair holds two
// different texts.
constexpr std::array<SignallingTexts, 9> kSignalling = {{
    {StringId::None, StringId::None},
    {StringId::None, StringId::TestN100HzSW},
    {StringId::TestQT670Hz, StringId::TestQT670Hz},
    {StringId::TestQT1514Hz, StringId::TestQT1514Hz},
    {StringId::TestQT2503Hz, StringId::TestQT2503Hz},
    {StringId::TestDQTD023N, StringId::TestDQTD023N},
    {StringId::TestDQTD754I, StringId::TestDQTD754I},
    {StringId::TestDTMFDEC159D, StringId::TestDTMFENC159D},
    {StringId::None, StringId::DTMFTone9},
}};

} // namespace

bool IsItem(int item) {
    return item >= FirstItem && item < FirstItem + ItemCount;
}

std::uint8_t ItemCode(int item) {
    return row(item).code;
}

StringId ItemNameId(int item) {
    return row(item).nameId;
}

Screen ScreenFor(int item, bool narrowMode) {
    return narrowMode ? row(item).narrow : row(item).wide;
}

// The vectors are function statics, so the returned references stay valid for the whole run.
// SingleValue, LevelCapture and any other screen get the one-page list.
const std::vector<Point>& PagesOf(Screen screen) {
    static const std::vector<Point> six = {Point::Test,   Point::Low,       Point::LowPrime,
                                           Point::Center, Point::HighPrime, Point::High};
    static const std::vector<Point> four = {Point::Test, Point::Low, Point::Center, Point::High};
    static const std::vector<Point> one = {Point::Test};
    switch (screen) {
    case Screen::SixPoint:
        return six;
    case Screen::FourPoint:
        return four;
    default:
        return one;
    }
}

int PageCount(Screen screen) {
    return static_cast<int>(PagesOf(screen).size());
}

StringId PointCaptionId(Point point) {
    static constexpr std::array<StringId, 6> ids = {StringId::Test,   StringId::Low,       StringId::LowPrime,
                                                    StringId::Center, StringId::HighPrime, StringId::High};
    return ids.at(pointIndex(point));
}

// Items without a point row have only a Test point, whose code is the item's own: Test for item 7
// gives 0x1D. A No entry, such as LowPrime for item 3, gives nullopt.
std::optional<std::uint8_t> PointCode(int item, Point point) {
    const PointRow* r = pointRow(item);
    if (!r) {
        if (IsItem(item) && point == Point::Test)
            return ItemCode(item);
        return std::nullopt;
    }
    const int code = r->codes.at(pointIndex(point));
    if (code == No)
        return std::nullopt;
    return static_cast<std::uint8_t>(code);
}

std::optional<ValueSource> PointValueSource(int item, Point point) {
    const PointRow* r = pointRow(item);
    if (!r)
        return std::nullopt;
    const int where = r->sources.at(pointIndex(point));
    if (where == No)
        return std::nullopt;
    // Negative values other than No are slots: Slot(7) = -107 gives back -100 - (-107) = 7.
    if (where < 0)
        return ValueSource{ValueSource::TestPointSlot, -100 - where};
    return ValueSource{ValueSource::ImageAddress, where};
}

// Slot numbers are 1-based, so slot 8 reads testPointValues[7].
std::uint8_t ReadValue(const Document& document, const TestModeData& testMode, const ValueSource& source) {
    if (source.kind == ValueSource::TestPointSlot)
        return testMode.testPointValues.at(static_cast<std::size_t>(source.where - 1));
    return document.image.at(source.where);
}

std::optional<MultiPointItem> MultiPointRow(int item) {
    const PointRow* r = pointRow(item);
    if (!r)
        return std::nullopt;
    // The screen follows the item number, not the mode: items 1 and 2 get six pages and the rest
    // get four. Four-page screens skip the primed points, so no No code is ever cast. Item 3 gives
    // 0x18, 0x65, 0x66 and 0x67.
    const Screen screen = item <= 2 ? Screen::SixPoint : Screen::FourPoint;
    MultiPointItem out{r->captionId, {}, r->pttEnabled};
    for (Point p : PagesOf(screen))
        out.codes.push_back(static_cast<std::uint8_t>(r->codes.at(pointIndex(p))));
    return out;
}

std::vector<std::uint8_t> StartingPointValues(const Document& document, const TestModeData& testMode,
                                              int item) {
    std::vector<std::uint8_t> values;
    if (!pointRow(item))
        return values;
    const Screen screen = item <= 2 ? Screen::SixPoint : Screen::FourPoint;
    // Walks the same pages as MultiPointRow, so each value lines up with its code. Every point on
    // those pages has a source, so the dereference always finds a value. Item 10 reads slot 8,
    // then 0x1A7, 0x1A6 and 0x1A5.
    for (Point p : PagesOf(screen))
        values.push_back(ReadValue(document, testMode, *PointValueSource(item, p)));
    return values;
}

std::optional<SingleValueItem> SingleValueRow(int item, bool narrowMode) {
    // Only items 7 and 11 choose their row by mode. The other items return their single narrow row
    // whatever narrowMode says, so item 3 in wide mode still gets DQTBalanceNarrow.
    const bool byMode = item == 7 || item == 11;
    for (const SingleRow& r : kSingleRows)
        if (r.item == item && (!byMode || r.narrow == narrowMode))
            return r.value;
    return std::nullopt;
}

std::optional<LevelItem> LevelRow(int item) {
    // Only items 12-15 have a level row; any other number gives nullopt.
    switch (item) {
    case 12:
        return LevelItem{StringId::BatteryWarningLevel, 0x1C, 0x1AC};
    case 13:
        return LevelItem{StringId::TestVOX1, 0x21, 0x1AE};
    case 14:
        return LevelItem{StringId::TestVOX10, 0x23, 0x1AF};
    case 15:
        return LevelItem{StringId::TestRSSI, 0x22, addr::RssiValue};
    default:
        return std::nullopt;
    }
}

std::optional<SignallingTexts> SignallingRow(int signal) {
    // Signals outside 1-9 give nullopt; signal 1 reads entry 0.
    if (signal < 1 || signal > static_cast<int>(kSignalling.size()))
        return std::nullopt;
    return kSignalling.at(static_cast<std::size_t>(signal - 1));
}

} // namespace karvo::tuning
