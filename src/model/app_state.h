#pragma once

#include "model/channel_cursor.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"
#include "model/window_entry.h"

namespace karvo {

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
