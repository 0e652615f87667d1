#pragma once

#include "model/app_state.h"
#include "settings/optional_form.h"
#include "settings/scan_form.h"

#include <QObject>
#include <QPointer>

namespace karvo {

class ChannelForm;
class FileCommands;
class MDIForm1;
class TransferCommands;

// The whole program: the main window with every command connected to the piece that carries it
// out, and the channel table window plugged in as its entry 0.
class Program : public QObject, public ChannelWindowsLink, public PriorityBoxLink {
    Q_OBJECT
public:
    explicit Program(AppState& state, QObject* parent = nullptr);
    ~Program() override;

    MDIForm1& window() { return *window_; }
    ChannelForm* channelForm() const;
    FileCommands& files() { return *files_; }
    TransferCommands& transfer() { return *transfer_; }

    // The start-up: the main window's load step, then the window is shown.
    void start();

    // What several commands do to the channel table and the main window.
    void UnloadEditorWindows();
    void LayoutChannelGrid();
    void RefreshChannelGrid();
    void ShowChannelWindow();
    // Puts a channel into the channel editor while it is loaded.
    void SetEditChannel(int channel);

    // What the optional features editor asks of the channel windows.
    ChannelGridView* openChannelGrid() override;
    void RebuildPttIdList() override;

    // What the scan editor asks of the channel editor.
    void ShowPriorityEnabled() override;
    void ShowPriorityState() override;

private:
    void wireCommands();
    void createChannelWindow();

    AppState& state_;
    MDIForm1* window_;
    QPointer<ChannelForm> channelForm_;
    FileCommands* files_;
    TransferCommands* transfer_;
};

} // namespace karvo
