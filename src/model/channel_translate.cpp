/*
 * Moves the channel grid into the chosen language. The title row is rewritten, and each programmed
 * row's word cells are recognised in either language and replaced by the chosen language's word.
 * Frequency and tone values pass through as they are, the PTT ID cell is rebuilt from the image,
 * and hidden columns end up empty.
 */
#include "model/channel_translate.h"

#include "model/channel_codec.h"

namespace karvo {

namespace {

// A word of the channel table in both languages.
using Word = std::string ChannelWords::*;

// Holds the words of both languages so a cell written in either can be recognised; matches
// compares a cell with one word through a pointer to member.
struct BothLanguages {
    ChannelWords chinese = ChannelWords::of(true);
    ChannelWords english = ChannelWords::of(false);

    bool matches(const std::string& text, Word word) const {
        return text == chinese.*word || text == english.*word;
    }
    const ChannelWords& in(bool languageChinese) const { return languageChinese ? chinese : english; }
};

// PTT ID type 0 keeps On in either language and turns anything else into Off. Type 1 ignores the
// cell and reads the fleet number from the low nibble of the record's byte 14. Any other type
// keeps the cell as it is.
std::string pttIdText(const BothLanguages& words, const std::string& current, int pttIdType, int byte14,
                      bool chinese) {
    const ChannelWords& w = words.in(chinese);
    if (pttIdType == 0)
        return words.matches(current, &ChannelWords::on) ? w.on : w.off;
    if (pttIdType != 1)
        return current;
    const int v = byte14 & 0x0F;
    // The grid shows nothing for 15 after a language change, though the decoder shows Off.
    return v == 15 ? std::string() : FleetCallPttIdWord(v, w);
}

} // namespace

// Eight fixed titles come first, then the OptSignal and PTT ID titles, each empty while its column
// is hidden: ten in all, matching ChannelGridColumns.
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

void TranslateChannelGrid(const Document& document, bool languageChinese, ChannelGridView& grid) {
    const bool chinese = languageChinese;
    // Column widths are read before any title is written, so the optional titles follow the
    // columns as currently shown.
    const auto shown = [&grid](int column) { return grid.gridColumnWidth(column) > 0; };
    const auto headers = ChannelGridHeaders(chinese, shown(ColOptSignal), shown(ColPttId));
    for (std::size_t col = 0; col < headers.size(); ++col)
        grid.setCellText(0, static_cast<int>(col), headers[col]);

    const int rows = document.channelCount();
    const int pttIdType = document.image.at(addr::PttIdType);
    const BothLanguages words;
    const ChannelWords& now = words.in(chinese);
    // keepWord translates only a cell holding None, leaving tone values alone. eitherWord turns
    // any cell that is not the first word into the second, so a power cell other than High becomes
    // Low.
    auto keepWord = [&](int r, int c, Word word) {
        if (words.matches(grid.cellText(r, c), word))
            grid.setCellText(r, c, now.*word);
    };
    auto eitherWord = [&](int r, int c, Word word, Word otherwise) {
        grid.setCellText(r, c, words.matches(grid.cellText(r, c), word) ? now.*word : now.*otherwise);
    };
    for (int r = 1; r <= rows; ++r) {
        // Rows with an empty RX cell are unprogrammed channels and stay blank.
        if (grid.cellText(r, ColRxFreq).empty())
            continue;
        keepWord(r, ColDecode, &ChannelWords::none);
        keepWord(r, ColEncode, &ChannelWords::none);
        eitherWord(r, ColPower, &ChannelWords::high, &ChannelWords::low);
        eitherWord(r, ColWidth, &ChannelWords::wide, &ChannelWords::narrow);
        eitherWord(r, ColScanAdd, &ChannelWords::yes, &ChannelWords::no);
        keepWord(r, ColOptSignal, &ChannelWords::none);
        grid.setCellText(r, ColPttId,
                         pttIdText(words, grid.cellText(r, ColPttId), pttIdType,
                                   document.image.at(addr::channelRecord(r) + 14), chinese));
        // Hidden columns keep their cells empty, as the channel codec does.
        for (int c = ColRxFreq; c < ChannelGridColumns; ++c)
            if (grid.gridColumnWidth(c) == 0)
                grid.setCellText(r, c, "");
    }
}

} // namespace karvo
