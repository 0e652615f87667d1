#pragma once

#include "model/radio_image.h"
#include "model/test_mode_data.h"
#include "model/wire_bytes.h"

#include <cstdint>
#include <span>
#include <string>

namespace karvo {

using wire::TuningDumpLength;

// Copies a 62-byte tuning dump into TuningBlock (0x181-0x1AF) and TestPointValues. A reply of any
// other length is incomplete or foreign and changes nothing.
void ParseTuningData(RadioImage& image, TestModeData& testMode, std::span<const std::uint8_t> reply);

// Stores an 8-byte test-frequency record as test channel BlockCounter (1-16) of TestChannels.
// Other lengths and counters outside 1-16 change nothing.
void ParseTestFreqRecord(TestModeData& testMode, std::span<const std::uint8_t> reply);

// True when the 8-byte record equals the image's test-frequency record BlockCounter. Two empty
// records (first byte 0xFF) are equal whatever their other bytes. A reply of another length or a
// counter outside 1-16 never matches.
bool CompareTestFreq(const RadioImage& image, const TestModeData& testMode,
                     std::span<const std::uint8_t> reply);

// The display text of one half of a test record (four bytes, least significant first): "000.00000"
// in MHz, or "0" when a nibble is not a decimal digit.
std::string TestFrequencyText(std::span<const std::uint8_t> half);

} // namespace karvo
