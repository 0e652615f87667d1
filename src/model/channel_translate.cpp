#include "model/channel_translate.h"

#include "model/channel_codec.h"
#include "resources/strings.h"

namespace karvo {

namespace {

// A word of the channel table, known in both languages.
struct Word {
    StringId id;
    bool matches(const std::string& text) const {
        return text == Strings::get(id, true) || text == Strings::get(id, false);
    }
    const std::string& in(bool chinese) const { return Strings::get(id, chinese); }
};

constexpr Word kNone{StringId::None}, kOff{StringId::Off}, kWide{StringId::Wide}, kNarrow{StringId::Narrow},
    kYes{StringId::Yes}, kOn{StringId::On}, kHigh{StringId::High}, kLow{StringId::Low}, kNo{StringId::No},
    kFleetList{StringId::FleetList}, kOwn{StringId::Own};

std::string pttIdText(const std::string& current, int pttIdType, int byte14, bool chinese) {
    if (pttIdType == 0)
        return kOn.matches(current) ? kOn.in(chinese) : kOff.in(chinese);
    if (pttIdType != 1)
        return current;
    const int v = byte14 & 0x0F;
    if (v == 1)
        return kOwn.in(chinese);
    if (v >= 2 && v <= 9)
        return kFleetList.in(chinese) + ' ' + std::to_string(v - 1);
    if (v == 15)
        return {};
    // 0, and 10-14, which the channel decoder shows as Off as well.
    return kOff.in(chinese);
}

} // namespace

std::vector<std::string> ChannelGridHeaders(bool chinese, bool optSignalShown, bool pttIdShown) {
    std::vector<std::string> headers =
        chinese ? std::vector<std::string>{"信道编号",   "接收频率", "发射频率", "QT/DQT解码",
                                           "QT/DQT编码", "发射功率", "宽/窄",    "扫描添加"}
                : std::vector<std::string>{"Channel No.", "RX Frequency", "TX Frequency", "QT/DQT Dec",
                                           "QT/DQT Enc",  "TX Power",     "W/N",          "Scan Add"};
    headers.push_back(optSignalShown ? (chinese ? "可选信令" : " Opt Signal ") : "");
    headers.push_back(pttIdShown ? "PTT ID" : "");
    return headers;
}

void TranslateChannelGrid(const AppState& state, ChannelGridView& grid) {
    const bool chinese = state.session.languageChinese;
    const auto shown = [&grid](int column) { return grid.gridColumnWidth(column) > 0; };
    const auto headers = ChannelGridHeaders(chinese, shown(ColOptSignal), shown(ColPttId));
    for (std::size_t col = 0; col < headers.size(); ++col)
        grid.setCellText(0, static_cast<int>(col), headers[col]);

    const int rows = state.document.channelCount();
    const int pttIdType = state.document.image.at(addr::PttIdType);
    auto keepWord = [&](int r, int c, const Word& word) {
        if (word.matches(grid.cellText(r, c)))
            grid.setCellText(r, c, word.in(chinese));
    };
    auto eitherWord = [&](int r, int c, const Word& word, const Word& otherwise) {
        grid.setCellText(r, c, word.matches(grid.cellText(r, c)) ? word.in(chinese) : otherwise.in(chinese));
    };
    for (int r = 1; r <= rows; ++r) {
        if (grid.cellText(r, ColRxFreq).empty())
            continue;
        keepWord(r, ColDecode, kNone);
        keepWord(r, ColEncode, kNone);
        eitherWord(r, ColPower, kHigh, kLow);
        eitherWord(r, ColWidth, kWide, kNarrow);
        eitherWord(r, ColScanAdd, kYes, kNo);
        keepWord(r, ColOptSignal, kNone);
        grid.setCellText(r, ColPttId,
                         pttIdText(grid.cellText(r, ColPttId), pttIdType,
                                   state.document.image.at(addr::channelRecord(r) + 14), chinese));
        // Hidden columns keep their cells empty, as the channel codec does.
        for (int c = ColRxFreq; c < ChannelGridColumns; ++c)
            if (grid.gridColumnWidth(c) == 0)
                grid.setCellText(r, c, "");
    }
}

} // namespace karvo
