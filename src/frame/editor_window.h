#pragma once

#include "frame/window_menu.h"
#include "frame/workbench.h"
#include "model/channel_cursor.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"
#include "resources/string_id.h"

#include <QPushButton>
#include <QWidget>

namespace karvo {

// What an editor window is handed when it is created: the document and the session every editor
// uses, the channel cursor and the codec's scratch the channel editor works on, the Window menu,
// and the workbench for what it does not own.
struct EditorContext {
    Document& document;
    Session& session;
    ChannelCursor& cursor;
    ChannelScratch& codec;
    WindowMenu& windowMenu;
    Workbench& bench;
};

// The shape every editor child window shares: one Window entry k and its open flag. The window is
// created on its first reference and its load step runs then; activation ticks entry k; the Close
// button hides entry k and unloads the window; the unload step (any close) hides entry k too.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(const EditorContext& context, int entry, StringId captionId, QWidget* parent = nullptr);

    int entry() const { return entry_; }
    QPushButton* closeButton() const { return cmdClose_; }

    // The load step: caption in the current language. Editors add their own controls.
    Q_INVOKABLE virtual void Load();
    // Runs when the window becomes the active child window.
    virtual void Activate();
    // Shows this area of the image again after another window stored into it; runs only while the
    // window is open. Editors that show an area another one stores override it.
    virtual void ShowImageChange(ImageArea) {}

protected:
    // The Close button's own work, once the field that held the focus has been left.
    virtual void cmdCloseClick();
    // The unload step, run by every close of the window.
    virtual void UnloadStep();
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go round this window's own controls.
    bool focusNextPrevChild(bool next) override;

    Document& document_;
    Session& session_;
    WindowMenu& windowMenu_;
    Workbench& bench_;

private:
    void closePressed();

    int entry_;
    StringId captionId_;
    QPushButton* cmdClose_;
};

} // namespace karvo
