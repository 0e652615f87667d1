#pragma once

#include "frame/child_windows.h"
#include "frame/editor_window.h"
#include "frame/window_menu.h"
#include "model/channel_cursor.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

#include <QMainWindow>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace karvo {

class MainStatusBar;
class MainToolbar;

// The commands that other parts of the program carry out. The menus, toolbar and shortcuts call
// these; Program implements them.
class MainCommands {
public:
    virtual ~MainCommands() = default;
    virtual void fileNew() = 0;
    virtual void fileOpen() = 0;
    virtual void fileSave() = 0;
    virtual void fileSaveAs() = 0;
    virtual void print() = 0;
    virtual void modelInformation() = 0;
    virtual void memoryMap() = 0;
    virtual void testMode() = 0;
    virtual void programRead() = 0;
    virtual void programWrite() = 0;
    virtual void radioInformation() = 0;
    virtual void communicationPort() = 0;
    virtual void languageFileSetup() = 0;
    virtual void about() = 0;
    // The close request: true lets the main window close.
    virtual bool queryUnload() = 0;
    // The unload after a close request went on: the settings are stored here.
    virtual void unload() = 0;
    // Start-up: reads the kept settings (model and language) into the document and the session
    // before the captions.
    virtual void readSettings() = 0;
    // Start-up: the channel table's load and first showing, once the image is ready.
    virtual void startChannelWindow() = 0;
};

// The main window: the parent of every editor window, with the menu bar, toolbar and the Window
// menu rendered from the window manager.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
             TestModeData& testMode, MainCommands& commands, Workbench& bench, QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    WindowMenu& windowMenu() { return windowMenu_; }
    ChildWindows& childWindows() { return childWindows_; }
    MainCommands& commands() { return commands_; }

    // The start-up of the whole program.
    void Load();

    // Captions of every menu and menu item and the toolbar tooltips, in the current language.
    void ApplyMainCaptions();

    // The menu item or menu (its action) with this name, e.g. "MnuFileSave"; Window entries are
    // "MnuWindowSub0" to "MnuWindowSub8".
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    MainToolbar* toolbar() const { return toolbar_; }
    MainStatusBar* mainStatusBar() const { return statusBar_; }

    // The channel table's frame, created by the channel window's own code.
    void setChannelWindow(QMdiSubWindow* window);

    // Window-menu operations (see ChildWindows).
    void OpenEditor(int k) { childWindows_.OpenEditor(k); }
    void OpenTreeView() { childWindows_.OpenTreeView(); }
    void CloseAllWindows() { childWindows_.CloseAll(); }
    void UnloadEditorWindows() { childWindows_.UnloadEditorWindows(); }
    void WindowEntryClick(int k) { childWindows_.EntryClick(k); }
    void RestoreChannelWindowItem() { windowMenu_.RestoreChannelWindowItem(); }

    // Commits the field that holds the focus in the active editor window, so that a value typed
    // and not yet left is part of what Save, Save As, Write, Print, the language switch, the memory
    // map and the exit take from the image, and is not lost when Open or Read unload the editors
    // and keep the image.
    void CommitActiveEditor();

    // Help > Help Topics.
    void OnHelpTopics();
    // The toolbar dropped at a point of the work area: it docks at the edge the point is near.
    // Nothing in the program starts such a drag; the rule stays with the window that owns it.
    void ToolbarDropped(const QPoint& position);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    EditorContext editorContext() { return {document_, session_, cursor_, codec_, windowMenu_, bench_}; }
    void buildMenus();
    void buildToolbar();
    void renderWindowMenu();

    Document& document_;
    Session& session_;
    ChannelCursor& cursor_;
    ChannelScratch& codec_;
    TestModeData& testMode_;
    QMdiArea* mdi_;
    WindowMenu windowMenu_;
    ChildWindows childWindows_;
    MainCommands& commands_;
    Workbench& bench_;
    MainToolbar* toolbar_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
};

} // namespace karvo
