#pragma once

#include "model/channel_cursor.h"
#include "model/document.h"
#include "model/radio_image.h"
#include "model/session.h"
#include "model/test_mode_data.h"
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

// The channel codec's working state: the records as numbers, one channel's texts, the tone lists.
// Only the codec and the channel windows that run it touch these.
struct ChannelScratch {
    ChannelTable channelTable{};
    CurrentChannelTexts texts;
    ToneList decodeToneList, encodeToneList;
};

// The Window-menu entries (0-8); their open flags live in the WindowMenu.
enum WindowEntry {
    EntryChannel = 0,
    EntryOptional = 1,
    EntryKeyAssign = 2,
    EntryScan = 3,
    EntryDtmf = 4,
    EntryFleetcall = 5,
    EntryTestChannel = 6,
    EntryEmbedInfo = 7,
    EntryChannelEdit = 8,
    WindowEntryCount = 9
};

// The program's state, each part with its own owner; Program holds one and hands each window only
// the parts it uses.
struct AppState {
    Document document;
    Session session;
    ChannelCursor cursor;
    ChannelScratch codec;
    TestModeData testMode;
};

} // namespace karvo
