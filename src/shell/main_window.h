#pragma once

#include "model/app_state.h"
#include "shell/window_manager.h"
#include "shell/window_registry.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace karvo {

class MainStatusBar;
class MainToolbar;

// The commands that other parts of the program carry out. The menus, toolbar and shortcuts call
// these; an empty one does nothing.
struct MainCommands {
    std::function<void()> fileNew, fileOpen, fileSave, fileSaveAs, print;
    std::function<void()> modelInformation, memoryMap, testMode;
    std::function<void()> programRead, programWrite, radioInformation;
    std::function<void()> communicationPort, languageFileSetup, about;
    // The close request: true lets the main window close.
    std::function<bool()> queryUnload;
    // The unload after a close request went on: the settings are stored here.
    std::function<void()> unload;
    // Start-up: reads the kept settings (model and language) into the state before the captions.
    std::function<void()> readSettings;
    // Start-up: the channel table's load and first showing, once the image is ready.
    std::function<void()> showChannelWindow;
};

// The main window: the parent of every editor window, with the menu bar, toolbar and the Window
// menu rendered from the window manager.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(AppState& state, QWidget* parent = nullptr);

    AppState& state() { return state_; }
    QMdiArea* mdiArea() const { return mdi_; }
    WindowManager& windowManager() { return windows_; }
    WindowRegistry& windows() { return registry_; }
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

    // Window-menu operations (see WindowRegistry).
    void OpenEditor(int k) { registry_.OpenEditor(k); }
    void OpenTreeView() { registry_.OpenTreeView(); }
    void CloseAllWindows() { registry_.CloseAll(); }
    void UnloadEditorWindows() { registry_.UnloadEditorWindows(); }
    void WindowEntryClick(int k) { registry_.EntryClick(k); }
    void RestoreChannelWindowItem() { windows_.RestoreChannelWindowItem(); }

    // Commits the field that holds the focus in the active editor window, so that a value typed
    // and not yet left is part of what Save, Save As, Write and Print take from the image.
    void CommitActiveEditor();

    // Help > Help Topics.
    void OnHelpTopics();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void renderWindowMenu();

    AppState& state_;
    QMdiArea* mdi_;
    WindowManager windows_;
    WindowRegistry registry_;
    MainCommands commands_;
    MainToolbar* toolbar_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
};

} // namespace karvo
