/*
 * Fills the PTT ID column of the channel grid from the low four bits of byte 14 of each channel
 * record, worded by the PTT ID type. Each call uses one of two wordings: the type pass only tells
 * sending from not sending, while the full rule also names fleet list entries. A nullopt from
 * either leaves the cell untouched and uncounted.
 */
#include "model/ptt_id_column.h"

#include "model/channel_codec.h"
#include "model/optional_features_view.h"

namespace karvo {

namespace {

constexpr int PttIdByte = 14;

} // namespace

std::optional<std::string> PttIdTypePassText(int type, int selection, bool chinese) {
    // Selections 0 and 11 to 15 count as not sending: for DTMF, 10 gives On and 11 gives Off.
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
        // Channels whose RX cell in the grid is empty are skipped and not counted.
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
