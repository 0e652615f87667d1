#pragma once

#include "frame/image_changes.h"

#include <QString>

namespace karvo {

// What commands and windows ask of the rest of the program: the channel window, the main window
// and the editors they do not own. Program implements it once; tests record the calls.
class Workbench {
public:
    virtual ~Workbench() = default;

    // Every editor window but the channel window unloaded (each runs its unload step).
    virtual void unloadEditors() = 0;
    // The channel window back to its normal state at the top left of the work area.
    virtual void restoreChannelWindowPlace() = 0;
    // UnloadEditorWindows: both of the above, in that order.
    void unloadEditorWindows() {
        unloadEditors();
        restoreChannelWindowPlace();
    }

    // Rows and geometry of the channel grid for the document's model.
    virtual void layoutChannelGrid() = 0;
    // The grid as a transfer leaves it: rows by the model, every column shown with its title.
    virtual void layoutAfterTransfer() = 0;
    // The whole image into the channel grid.
    virtual void refreshChannelGrid() = 0;
    // The channel window made visible, and counted as open by the Window menu.
    virtual void showChannelWindow() = 0;
    // Whether the Window menu counts the channel window as open.
    virtual bool channelWindowOpen() const = 0;
    // The channel window's in-place cell editors hidden.
    virtual void hideChannelCellEditors() = 0;
    // The channel window's caption and Window entry 0 name this channel; its current row stays.
    virtual void showChannelCaption(int channel) = 0;
    // Row 1, column 1 made the current cell of the channel grid.
    virtual void selectFirstChannelCell() = 0;
    // Window entry 0 back (open, captioned for channel 1 when it was hidden) with the menu shown.
    virtual void restoreChannelWindowItem() = 0;
    // The Window menu and entry 0 shown with this caption; ticks stay as they are.
    virtual void showChannelWindowItem(const QString& caption) = 0;

    virtual void setMainTitle(const QString& title) = 0;
    // Menus, toolbar and the channel window in the language now in force.
    virtual void retranslate() = 0;

    // Column 9 of the open channel window rewritten for this PTT ID type, by the type pass or the
    // full rule; returns how many cells were written (none while the channel window is closed).
    virtual int rewritePttIdColumn(int type, bool fullRule) = 0;
    // The channel editor's PTT ID list after the PTT ID type changed.
    virtual void rebuildPttIdList() = 0;

    // Where stores of one editor are announced to the others.
    ImageChanges& imageChanges() { return imageChanges_; }

private:
    ImageChanges imageChanges_;
};

} // namespace karvo
