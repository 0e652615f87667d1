#pragma once

#include <QString>

#include <functional>

namespace karvo {

// What the end of a read or write does to the other windows. The main window connects these;
// an empty hook is skipped.
struct TransferHooks {
    std::function<void()> refreshChannelGrid;         // the whole image into the channel grid
    std::function<void(const QString&)> setMainTitle; // the text of BuildMainTitle
    std::function<void()> unloadEditorWindows;        // every editor window but the channel window
    std::function<void()> layoutChannelGrid;          // rows by EightChannelModel, ten-column header
    std::function<void()> restoreChannelWindowItem;   // Window entry 0 back
    std::function<void()> showChannelWindow;          // the channel window made visible
};

} // namespace karvo
