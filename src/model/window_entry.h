#pragma once

namespace karvo {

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

} // namespace karvo
