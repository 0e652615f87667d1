#pragma once

#include "model/test_mode_data.h"

#include <string>
#include <vector>

// What the test console lists and shows of the radio's test channels.
namespace karvo::testmode {

// The test channels the console offers, in ascending order: those whose RX frequency lies above
// 0 and below 600 MHz. Empty records ("0") and texts that are no number are left out.
std::vector<int> ListedTestChannels(const TestModeData& testMode);

struct ChannelLabelTexts {
    std::string rx, tx;
};
// The RX and TX labels of test channel 1-16: its texts followed at once by "MHz".
ChannelLabelTexts TestChannelLabelTexts(const TestModeData& testMode, int channel);
// The labels while no test channel can be listed (the list then offers "1" alone).
ChannelLabelTexts NoTestChannelLabelTexts(bool languageChinese);

} // namespace karvo::testmode
