#include "model/optional_features_view.h"

#include "model/channel_codec.h"
#include "resources/strings.h"

namespace karvo {

namespace {

constexpr int PttIdByte = 14;

bool isCodeCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

} // namespace

int PttIdMissingValue(bool beginMissing, bool endMissing, int mode) {
    int value = 0;
    if (beginMissing && (mode == PttIdModeBot || mode == PttIdModeBoth))
        value += 1;
    if (endMissing && (mode == PttIdModeEot || mode == PttIdModeBoth))
        value += 2;
    return value;
}

int PttIdCodeMissing(const RadioImage& image, int mode) {
    const OptionalFeaturesView v;
    return PttIdMissingValue(v.beginTxCode.empty(image), v.endTxCode.empty(image), mode);
}

int PttIdCodeMissing(const RadioImage& image) {
    return PttIdCodeMissing(image, OptionalFeaturesView{}.pttIdMode.get(image));
}

std::string LoadedPttCode(const RadioImage& image, int index) {
    const int first = index == 0 ? addr::BeginTxCode : addr::EndTxCode;
    std::string s;
    for (int i = 0; i < addr::TxCodeLength; ++i) {
        const std::uint8_t b = image.at(first + i);
        if (b != code::Empty)
            s += static_cast<char>(b);
    }
    return s;
}

void StorePttCode(RadioImage& image, int index, const std::string& code) {
    OptionalFeaturesView{}.txCode(index).set(image, code);
}

std::string FilterPttCode(const std::string& input) {
    std::string out;
    for (char c : input) {
        if (c >= 'a' && c <= 'd')
            c = static_cast<char>(c - 'a' + 'A');
        if (isCodeCharacter(c) && out.size() < static_cast<std::size_t>(addr::TxCodeLength))
            out += c;
    }
    return out;
}

std::optional<std::string> PttIdTypePassText(int type, int selection, bool chinese) {
    const bool sends = selection >= 1 && selection <= 10;
    const ChannelWords w = ChannelWords::of(chinese);
    switch (type) {
    case PttIdTypeDtmf:
        return sends ? w.on : w.off;
    case PttIdTypeFleetCall:
        return sends ? w.own : w.off;
    default:
        return std::nullopt;
    }
}

std::optional<std::string> PttIdFullText(int type, int selection, bool chinese) {
    const ChannelWords w = ChannelWords::of(chinese);
    switch (type) {
    case PttIdTypeDtmf:
        return selection != 0 ? w.on : w.off;
    case PttIdTypeFleetCall:
        // 10-15 name no fleet entry: the cell stays as it is.
        if (selection > 9)
            return std::nullopt;
        return FleetCallPttIdWord(selection, w);
    default:
        return std::nullopt;
    }
}

int RewritePttIdColumn(ChannelGridView& grid, const RadioImage& image, int type, bool fullRule, int channels,
                       bool chinese) {
    int written = 0;
    for (int n = 1; n <= channels; ++n) {
        if (grid.cellText(n, ColRxFreq).empty())
            continue;
        const int selection = image.at(addr::channelRecord(n) + PttIdByte) & 0x0F;
        const auto cell =
            fullRule ? PttIdFullText(type, selection, chinese) : PttIdTypePassText(type, selection, chinese);
        if (!cell)
            continue;
        grid.setCellText(n, ColPttId, *cell);
        ++written;
    }
    return written;
}

} // namespace karvo
