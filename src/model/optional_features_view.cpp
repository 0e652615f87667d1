#include "model/optional_features_view.h"

#include "model/channel_codec.h"
#include "resources/strings.h"

namespace karvo {

namespace {

constexpr int PttIdByte = 14;
constexpr int OffText = 1085;
constexpr int OnText = 1089;
constexpr int OwnText = 1253;
constexpr int FleetListText = 1177;

const std::string& text(int id, bool chinese) {
    return Strings::get(id, chinese);
}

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

int PttIdCodeMissing(const RadioImage& image) {
    const OptionalFeaturesView v;
    return PttIdMissingValue(image.at(addr::BeginTxCode) == code::Empty,
                             image.at(addr::EndTxCode) == code::Empty, v.pttIdMode.get(image));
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
    switch (type) {
    case PttIdTypeDtmf:
        return text(sends ? OnText : OffText, chinese);
    case PttIdTypeFleetCall:
        return text(sends ? OwnText : OffText, chinese);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> PttIdFullText(int type, int selection, bool chinese) {
    switch (type) {
    case PttIdTypeDtmf:
        return text(selection != 0 ? OnText : OffText, chinese);
    case PttIdTypeFleetCall:
        if (selection == 0)
            return text(OffText, chinese);
        if (selection == 1)
            return text(OwnText, chinese);
        if (selection <= 9)
            return text(FleetListText, chinese) + " " + std::to_string(selection - 1);
        return std::nullopt;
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
