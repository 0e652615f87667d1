/*
 * Holds the Window menu as plain state: each entry's visibility, caption and tick, the open flags
 * of the editor windows and the navigation tree, and whether the menu shows. Most edits end with
 * changed(), which listeners use to redraw the menu. Window-level work goes through the optional
 * WindowHost, and CloseChannelWindow and OpenChannelEditWindow pair each host call with the
 * matching entry update.
 */
#include "frame/window_menu.h"

#include "model/captions.h"
#include "platform/text.h"

namespace karvo {

WindowMenu::WindowMenu(const Session& session, ChannelCursor& cursor, QObject* parent)
    : QObject(parent), session_(session), cursor_(cursor) {}

void WindowMenu::setMenuVisible(bool visible) {
    // No signal when nothing changes, so listeners redraw only on a real toggle.
    if (menuVisible_ == visible)
        return;
    menuVisible_ = visible;
    emit changed();
}

QString WindowMenu::entryCaption(int k) const {
    // The channel entry's caption names the cursor's current row, so it is built fresh on each
    // call instead of coming from the table below.
    if (k == EntryChannel)
        return qs(ChannelWindowCaption(cursor_.currentRow, session_.languageChinese));
    // Indexed directly by k; the return above means the channel entry's slot is never read.
    static constexpr StringId captions[WindowEntryCount] = {StringId::WindowChannelInformation,
                                                            StringId::WindowOptionalFeatures,
                                                            StringId::WindowKeyAssignment,
                                                            StringId::WindowScanInformation,
                                                            StringId::WindowDTMF,
                                                            StringId::WindowFleetCall,
                                                            StringId::WindowTestFrequency,
                                                            StringId::WindowEmbeddedMessage,
                                                            StringId::WindowChannelEdit};
    return str(captions[k], session_.languageChinese);
}

void WindowMenu::ShowWindowItem(int k) {
    // at() throws std::out_of_range for a k outside the entries.
    auto& e = entries_.at(static_cast<std::size_t>(k));
    e.visible = true;
    e.caption = entryCaption(k);
    // CheckWindowItem's changed() also covers the visibility and caption set just above.
    CheckWindowItem(k);
}

void WindowMenu::CheckWindowItem(int k) {
    entries_.at(static_cast<std::size_t>(k)).checked = true;
    // Hidden entries keep their tick, so showEntry, which leaves ticks alone, can bring one back
    // still ticked.
    for (int j = 0; j < WindowEntryCount; ++j)
        if (j != k && entries_[static_cast<std::size_t>(j)].visible)
            entries_[static_cast<std::size_t>(j)].checked = false;
    emit changed();
}

void WindowMenu::HideWindowItem(int k) {
    // The flag is cleared before the idle check, so the closing window no longer holds the menu
    // open.
    setOpen(k, false);
    hideEntry(k);
    HideWindowMenuIfIdle();
}

void WindowMenu::HideWindowMenuIfIdle() {
    for (bool open : open_)
        if (open)
            return;
    // The tree counts as open even though it has no entry.
    if (treeOpen_)
        return;
    setMenuVisible(false);
}

void WindowMenu::RestoreChannelWindowItem() {
    setMenuVisible(true);
    auto& e = entries_[EntryChannel];
    // An entry that is already visible keeps its caption, tick and the cursor row; only the menu
    // is shown.
    if (e.visible)
        return;
    e.visible = true;
    // Row 1 is stored in the cursor so the caption and the grid's current row name the same
    // channel.
    cursor_.currentRow = 1;
    e.caption = qs(ChannelWindowCaption(1, session_.languageChinese));
    e.checked = false;
    emit changed();
}

void WindowMenu::CloseChannelWindow() {
    hideWindow(EntryChannel);
    HideWindowItem(EntryChannel);
    if (isOpen(EntryChannelEdit))
        unloadWindow(EntryChannelEdit);
}

void WindowMenu::OpenChannelEditWindow() {
    // The flag is set first, so listeners that react to ShowWindowItem's changed() already see the
    // editor as open.
    setOpen(EntryChannelEdit, true);
    ShowWindowItem(EntryChannelEdit);
    showWindow(EntryChannelEdit);
}

void WindowMenu::hideEntry(int k) {
    auto& e = entries_.at(static_cast<std::size_t>(k));
    if (!e.visible)
        return;
    e.visible = false;
    emit changed();
}

void WindowMenu::showEntry(int k, const QString& caption) {
    // Set directly, without setMenuVisible's own signal; the single changed() below covers both
    // edits.
    menuVisible_ = true;
    auto& e = entries_.at(static_cast<std::size_t>(k));
    e.visible = true;
    e.caption = caption;
    emit changed();
}

void WindowMenu::setEntryCaption(int k, const QString& caption) {
    entries_.at(static_cast<std::size_t>(k)).caption = caption;
    emit changed();
}

} // namespace karvo
