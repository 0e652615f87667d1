#pragma once

#include "model/channel_cursor.h"
#include "model/session.h"
#include "model/window_entry.h"

#include <QObject>
#include <QString>

#include <array>

class QWidget;

namespace karvo {

// What the Window menu needs of the child windows themselves; the main window's window registry
// provides it. Index 0-8 is a Window entry, WindowHost::TreeIndex the navigation tree.
class WindowHost {
public:
    static constexpr int TreeIndex = 9;
    virtual ~WindowHost() = default;
    virtual bool isLoaded(int index) const = 0;
    // The window's own widget, or nullptr while it is not loaded.
    virtual QWidget* window(int index) const = 0;
    // Loads the window on first reference, shows it and makes it the active child window.
    virtual void showWindow(int index) = 0;
    virtual void hideWindow(int index) = 0;
    // Runs the window's unload step and destroys it; a window put away without its window loaded
    // only has its flag cleared.
    virtual void unloadWindow(int index) = 0;
};

// The Window menu as a model: which entries are visible, their captions and ticks, whether the menu
// itself shows, and the open flags of the editor windows and the navigation tree. The QMenu is rendered
// from this; the windows themselves are shown and unloaded by the main window.
class WindowMenu : public QObject {
    Q_OBJECT
public:
    struct Entry {
        bool visible = false;
        bool checked = false;
        QString caption;
    };

    WindowMenu(const Session& session, ChannelCursor& cursor, QObject* parent = nullptr);

    const Entry& entry(int k) const { return entries_.at(static_cast<std::size_t>(k)); }
    bool menuVisible() const { return menuVisible_; }
    void setMenuVisible(bool visible);

    // The open flag of entry k; the navigation tree's flag has no entry.
    bool isOpen(int k) const { return open_.at(static_cast<std::size_t>(k)); }
    void setOpen(int k, bool open) { open_.at(static_cast<std::size_t>(k)) = open; }
    bool treeOpen() const { return treeOpen_; }
    void setTreeOpen(bool open) { treeOpen_ = open; }
    // Set once the user has confirmed the exit: only then does the channel window let itself close.
    bool exitConfirmed() const { return exitConfirmed_; }
    void setExitConfirmed(bool confirmed) { exitConfirmed_ = confirmed; }

    // Entry k visible, captioned in the current language, ticked; other visible entries unticked.
    void ShowWindowItem(int k);
    // Tick entry k, untick every other visible entry.
    void CheckWindowItem(int k);
    // Flag k := 0, entry k hidden, then HideWindowMenuIfIdle.
    void HideWindowItem(int k);
    // Hides the Window menu when none of the ten open flags is set.
    void HideWindowMenuIfIdle();
    // Window menu shown; a hidden entry 0 comes back unticked, captioned for channel 1.
    void RestoreChannelWindowItem();

    // The channel table's Close: the table hidden, entry 0 off, and the channel editor unloaded
    // when it is open.
    void CloseChannelWindow();
    // The window step of the table's Channel Edit: the editor's flag set, its entry shown and
    // ticked, and the editor loaded if need be and made the active child window.
    void OpenChannelEditWindow();

    void hideEntry(int k);
    // Shows the Window menu and entry k with this caption, leaving every tick as it is.
    void showEntry(int k, const QString& caption);
    void setEntryCaption(int k, const QString& caption);
    // The caption entry k gets when it is shown.
    QString entryCaption(int k) const;

    // The child windows behind the entries; without a host these do nothing.
    void setHost(WindowHost* host) { host_ = host; }
    WindowHost* host() const { return host_; }
    bool isLoaded(int index) const { return host_ && host_->isLoaded(index); }
    QWidget* window(int index) const { return host_ ? host_->window(index) : nullptr; }
    void showWindow(int index) {
        if (host_)
            host_->showWindow(index);
    }
    void hideWindow(int index) {
        if (host_)
            host_->hideWindow(index);
    }
    void unloadWindow(int index) {
        if (host_)
            host_->unloadWindow(index);
    }

signals:
    void changed();

private:
    WindowHost* host_ = nullptr;
    const Session& session_;
    ChannelCursor& cursor_;
    std::array<Entry, WindowEntryCount> entries_{};
    std::array<bool, WindowEntryCount> open_{};
    bool treeOpen_ = false;
    bool exitConfirmed_ = false;
    bool menuVisible_ = true;
};

} // namespace karvo
