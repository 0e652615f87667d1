#include "model/channel_edit_model.h"

#include "model/channel_entry.h"

namespace karvo {

void ChannelEditModel::setChannel(int channel) {
    if (channel != channel_)
        forgetRowTexts();
    channel_ = channel;
}

std::string ChannelEditModel::rowText(int col) const {
    if (col < ColRxFreq || col > ColPttId)
        return {};
    if (const auto& shown = shown_[static_cast<std::size_t>(col - 1)])
        return *shown;
    return RecordRowTexts(document_.image, session_.languageChinese, channel_,
                          cursor_.signallingColumnsShown)[static_cast<std::size_t>(col - 1)];
}

void ChannelEditModel::showTextInRow(int col) {
    if (col >= ColRxFreq && col <= ColPttId)
        shown_[static_cast<std::size_t>(col - 1)] = scratch_.text(static_cast<ChannelText>(col - ColRxFreq));
}

bool ChannelEditModel::storeChannel() {
    const bool stored = StoreChannelRecord(document_, session_, scratch_, channel_);
    LoadChannelTable(document_.image, scratch_);
    if (!stored)
        return false;
    for (int col = ColRxFreq; col <= ColPttId; ++col) {
        const bool hidden = !cursor_.signallingColumnsShown && (col == ColOptSignal || col == ColPttId);
        shown_[static_cast<std::size_t>(col - 1)] =
            hidden ? std::string() : scratch_.text(static_cast<ChannelText>(col - ColRxFreq));
    }
    return true;
}

void ChannelEditModel::clearChannel() {
    ClearChannelRecord(document_, scratch_, channel_);
    shown_.fill(std::string());
}

} // namespace karvo
