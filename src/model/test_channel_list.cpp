/*
 * Decides which test channel records the console lists and builds their RX and TX labels: a record
 * is listed when its RX text reads as a frequency above zero and below 600 MHz.
 */
#include "model/test_channel_list.h"

#include "model/tuning_points.h"
#include "resources/strings.h"

#include <algorithm>

namespace karvo::testmode {

namespace {
const std::string& text(StringId chineseId, bool chinese) {
    return Strings::get(chineseId, chinese);
}

constexpr StringId NoneId = StringId::None;
// 60,000,000 units of 10 Hz, so a record at 600.00000 MHz or above is left out.
constexpr long long ListedBelow = 600LL * 100000; // 600 MHz in 10 Hz units
} // namespace

std::vector<int> ListedTestChannels(const TestModeData& testMode) {
    std::vector<int> listed;
    for (int n = 1; n <= addr::TestFreqRecordCount; ++n) {
        const auto units =
            tuning::TestChannelUnits(testMode.testChannels.at(static_cast<std::size_t>(n - 1)).rxText);
        if (units && *units > 0 && *units < ListedBelow)
            listed.push_back(n);
    }
    return listed;
}

ChannelLabelTexts TestChannelLabelTexts(const TestModeData& testMode, int channel) {
    // Clamping keeps at() within the records: channel 0 labels record 1, and a number above the
    // count labels the last record.
    const int n = std::clamp(channel, 1, addr::TestFreqRecordCount);
    const TestChannelRecord& r = testMode.testChannels.at(static_cast<std::size_t>(n - 1));
    return {r.rxText + "MHz", r.txText + "MHz"};
}

ChannelLabelTexts NoTestChannelLabelTexts(bool languageChinese) {
    return {"FFF.FFFFFMHz", text(NoneId, languageChinese)};
}

} // namespace karvo::testmode
