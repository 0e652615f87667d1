#pragma once

#include "model/radio_image.h"
#include "model/tune_data.h"
#include "model/wire_bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

// One test channel as the radio reports it at test-mode entry: "000.00000" texts, "0" when empty.
struct TestChannelRecord {
    std::string rxText, txText;
};

constexpr int TestPointValueCount = 9;
using wire::RadioInfoLength;

// What the main window's own exchange (test-mode entry or radio information) gathers from the
// radio, kept apart from the image.
struct TestModeData {
    TuneDataState tune;
    // The radio's test channels, the Test-point values of the tuning dump, and the number of the
    // test channel whose record was just received.
    std::array<TestChannelRecord, addr::TestFreqRecordCount> testChannels{};
    std::array<std::uint8_t, TestPointValueCount> testPointValues{};
    int blockCounter = 0;
    // An entry that has read all sixteen records.
    bool testEntryDone = false;
    // The radio's last complete information reply (zeros until one arrives).
    std::array<std::uint8_t, RadioInfoLength> radioInfo{};
};

} // namespace karvo
