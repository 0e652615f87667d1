#pragma once

#include "model/tone_list.h"

#include <array>
#include <string>

namespace karvo {

// One channel's fields as display texts (channel table columns 1-9, then the editor's fields).
struct CurrentChannelTexts {
    std::string rxFreqText, txFreqText, decodeText, encodeText, powerText, widthText, scanAddText,
        optSignalText, pttIdText, spUnmuteText, busyLockText, autoDialText;
    bool beatShiftOn = false;
    bool companderOn = false;
};

// 16 x 16 working copy of the channel records; element (c, k) is byte k of channel c + 1.
using ChannelTable = std::array<std::array<int, 16>, 16>;

// One of the current-channel texts, in the order of the channel table's columns 1-9, then the
// editor's own fields.
enum class ChannelText {
    RxFreq,
    TxFreq,
    Decode,
    Encode,
    Power,
    Width,
    ScanAdd,
    OptSignal,
    PttId,
    SpUnmute,
    BusyLock,
    AutoDial
};

// The channel codec's working state: the records as numbers, one channel's texts, the tone lists.
// Windows read it and set single texts; only the codec writes the table and decodes into the texts
// (through ChannelScratchAccess in model/channel_scratch_access.h).
class ChannelScratch {
public:
    const CurrentChannelTexts& texts() const { return texts_; }
    const std::string& text(ChannelText which) const;
    void setText(ChannelText which, std::string value);
    void setTexts(const CurrentChannelTexts& texts) { texts_ = texts; }
    void setBeatShift(bool on) { texts_.beatShiftOn = on; }
    void setCompander(bool on) { texts_.companderOn = on; }
    // Empties the texts of the channel table's nine columns; the editor's own fields stay.
    void clearTableTexts();

    const ChannelTable& channelTable() const { return channelTable_; }

    const ToneList& decodeToneList() const { return decodeToneList_; }
    const ToneList& encodeToneList() const { return encodeToneList_; }
    // Both tone lists for the language; position 0 is its None word.
    void buildToneLists(bool languageChinese);

private:
    friend struct ChannelScratchAccess;
    std::string& textRef(ChannelText which);

    ChannelTable channelTable_{};
    CurrentChannelTexts texts_;
    ToneList decodeToneList_, encodeToneList_;
};

} // namespace karvo
