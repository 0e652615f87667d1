#pragma once

#include "model/channel_scratch.h"

namespace karvo {

// The codec's own way into its scratch; only the codec's sources include this.
struct ChannelScratchAccess {
    static ChannelTable& table(ChannelScratch& scratch) { return scratch.channelTable_; }
    static CurrentChannelTexts& texts(ChannelScratch& scratch) { return scratch.texts_; }
};

} // namespace karvo
