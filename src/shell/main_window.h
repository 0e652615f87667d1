#pragma once

#include "model/app_state.h"

#include <QMainWindow>

class QMdiArea;

namespace karvo {

class ChannelForm;
class WindowManager;

// The main window: the parent of every editor window.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(AppState& state, QWidget* parent = nullptr);

    AppState& state() { return state_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // The start-up of the whole program.
    void Load();

    WindowManager* windowManager() const { return windows_; }
    ChannelForm* channelForm() const { return channelForm_; }

private:
    AppState& state_;
    QMdiArea* mdi_;
    WindowManager* windows_;
    ChannelForm* channelForm_ = nullptr;
};

} // namespace karvo
