#pragma once

namespace karvo {

// Where the channel windows stand: the row named in the channel table's caption, the channel both
// channel windows work on, and the grid column last entered.
struct ChannelCursor {
    int currentRow = 1;
    int currentChannel = 1;
    int currentColumn = 1;
    // Whether the channel table shows its optional-signalling and PTT ID columns (after a transfer);
    // a hidden column shows no text.
    bool signallingColumnsShown = false;
};

} // namespace karvo
