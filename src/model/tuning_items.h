#pragma once

#include "model/document.h"
#include "model/test_mode_data.h"
#include "resources/string_id.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The 15 tuning items of a radio in test mode: the code that names each on the wire, the screen it
// opens, its frequency points with their point codes, and where each point's starting value is held.
namespace karvo::tuning {

constexpr int ItemCount = 15;
constexpr int FirstItem = 1;

enum class Screen { SixPoint, FourPoint, SingleValue, LevelCapture };

// The frequency points, in the order of the six-point screen's pages.
enum class Point { Test, Low, LowPrime, Center, HighPrime, High };

bool IsItem(int item);
// TuningItemCode: the first byte of TuningItemSelect and the Test point's code.
std::uint8_t ItemCode(int item);
// Chinese string id of the item's name in the console's list and the printout (a neutral id for
// VOX1, VOX10 and RSSI).
StringId ItemNameId(int item);
// The screen the console opens for the item in wide or narrow mode.
Screen ScreenFor(int item, bool narrowMode);

// The pages of a multi-point screen, in page order.
const std::vector<Point>& PagesOf(Screen screen);
int PageCount(Screen screen);
// Chinese string id of a point's page caption.
StringId PointCaptionId(Point point);

// The point code of item and point; none for a point the item is not tuned at.
std::optional<std::uint8_t> PointCode(int item, Point point);

// Where a point's starting value is held: a TestPointValues slot (1-9) or a TuningBlock address.
struct ValueSource {
    enum Kind { TestPointSlot, ImageAddress } kind;
    int where;
};
std::optional<ValueSource> PointValueSource(int item, Point point);
std::uint8_t ReadValue(const Document& document, const TestModeData& testMode, const ValueSource& source);

// One item's row on a multi-point screen: caption, point codes and starting values, by page.
struct MultiPointItem {
    StringId captionId;
    std::vector<std::uint8_t> codes;
    bool pttEnabled;
};
// Six-point (items 1, 2) or four-point (items 3-6, 8-10) row; none for other items.
std::optional<MultiPointItem> MultiPointRow(int item);
std::vector<std::uint8_t> StartingPointValues(const Document& document, const TestModeData& testMode,
                                              int item);

// The single-value screen: items 3-7 and 9-11; items 7 and 11 tune their wide or narrow value by
// the console's mode, the others only ever open it in narrow mode.
struct SingleValueItem {
    StringId captionId;
    std::uint8_t code;
    int address;
    bool pttEnabled;
};
std::optional<SingleValueItem> SingleValueRow(int item, bool narrowMode);

// The level capture screen: items 12-15.
struct LevelItem {
    StringId captionId;
    std::uint8_t code;
    int address;
};
std::optional<LevelItem> LevelRow(int item);

// What the console shows for test signalling 1-9: the receive and the transmit side, as Chinese
// string ids (neutral ids where both languages agree).
struct SignallingTexts {
    StringId rxId;
    StringId txId;
};
std::optional<SignallingTexts> SignallingRow(int signal);

} // namespace karvo::tuning
