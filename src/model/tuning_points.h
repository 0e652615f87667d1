#pragma once

#include "model/tuning_items.h"

#include <cstdint>
#include <optional>
#include <string>

// The frequencies of the tuning points and the value arithmetic of the tuning screens.
namespace karvo::tuning {

// A point's receive and transmit frequency in 10 Hz units.
struct PointFrequency {
    long long rx = 0;
    long long tx = 0;
};

// Band limits in 10 Hz units of the (ModelCode, BandCode) pair; 0 and 0 for a pair the model
// table does not list.
struct BandLimits {
    long long lower = 0;
    long long upper = 0;
};
BandLimits TuningBandLimits(std::uint8_t modelCode, std::uint8_t bandCode);

// Low, Low', Center, High' and High of the band; the Test point comes from the test channel.
PointFrequency BandPointFrequency(const BandLimits& band, Point point);

// "000.00000MHz" of a frequency in 10 Hz units.
std::string PointFrequencyText(long long units);
// The frequency of a test channel's text ("146.52000", "0" when empty) in 10 Hz units; none when
// the text is no number.
std::optional<long long> TestChannelUnits(const std::string& text);
// A test channel's text in the same form; a text that is not a number is shown as it is.
std::string TestChannelFrequencyText(const std::string& text);

// The RX and TX label texts of every page of a screen (the Test page from the chosen test channel).
struct PointLabels {
    std::string rx, tx;
};
PointLabels PointLabelTexts(const Document& document, const TestModeData& testMode, Point point,
                            int testChannelNo);

// The value a text box shows as a number 0-255: its leading decimal number, 0 when it has none.
int TuningValueOfText(const std::string& text);
// The level capture screen's level label: the level in decimal after one blank (" 25").
std::string LevelLabelText(std::uint8_t level);
// One arrow-key or up-down step from `value`; none when the value is already at that end, so
// nothing changes and nothing is sent.
std::optional<int> StepTuningValue(int value, int delta);

} // namespace karvo::tuning
