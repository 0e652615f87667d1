#pragma once

#include "frame/workbench.h"
#include "model/app_state.h"
#include "platform/qt_translation.h"
#include "shell/main_window.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QPrinter;

namespace karvo {

namespace tuning {
class TestForm;
}

class ChannelEditForm;
class ChannelForm;
class FileCommands;
class RadioInfoCommand;
class TransferCommands;

// The whole program: the main window with every command connected to the piece that carries it
// out, and the channel table window plugged in as its entry 0. It is the one workbench the
// commands and windows ask for what they do not own.
class Program : public QObject, public Workbench, public MainCommands {
    Q_OBJECT
public:
    explicit Program(AppState& state, QObject* parent = nullptr);
    ~Program() override;

    MDIForm1& window() { return *window_; }
    ChannelForm* channelForm() const;
    FileCommands& files() { return *files_; }
    TransferCommands& transfer() { return *transfer_; }
    RadioInfoCommand& radioInfo() { return *radioInfo_; }
    // The test console while it is open.
    tuning::TestForm* testConsole() const;
    // The printer every printout goes to.
    QPrinter& printer() { return *printer_; }

    // The start-up: the process made ready for failing saves, the main window's load step, then the
    // window is shown.
    void start();

    // Puts a channel into the channel editor while it is loaded.
    void SetEditChannel(int channel);
    // The channel editor while it is open; a closed one is never created by asking.
    ChannelEditForm* openChannelEditor() const;

    // Workbench
    void unloadEditors() override;
    void restoreChannelWindowPlace() override;
    void layoutChannelGrid() override;
    void layoutAfterTransfer() override;
    void refreshChannelGrid() override;
    void showChannelWindow() override;
    bool channelWindowOpen() const override;
    void hideChannelCellEditors() override;
    void showChannelCaption(int channel) override;
    void selectFirstChannelCell() override;
    void restoreChannelWindowItem() override;
    void showChannelWindowItem(const QString& caption) override;
    void setMainTitle(const QString& title) override;
    void retranslate() override;
    int rewritePttIdColumn(int type, bool fullRule) override;
    void rebuildPttIdList() override;

    // MainCommands
    void fileNew() override;
    void fileOpen() override;
    void fileSave() override;
    void fileSaveAs() override;
    void print() override;
    void modelInformation() override;
    void memoryMap() override;
    void testMode() override;
    void programRead() override;
    void programWrite() override;
    void radioInformation() override;
    void communicationPort() override;
    void languageFileSetup() override;
    void about() override;
    bool queryUnload() override;
    void unload() override;
    void readSettings() override;
    void startChannelWindow() override;

private:
    void createChannelWindow();
    // The test-mode entry has put the radio into test mode: the console takes over until its exit
    // has ended, and only then is the main window enabled again.
    void openTestConsole();
    void showTestConsole();

    AppState& state_;
    MDIForm1* window_;
    QPointer<ChannelForm> channelForm_;
    platform::QtTranslation qtTranslation_;
    FileCommands* files_;
    TransferCommands* transfer_;
    RadioInfoCommand* radioInfo_;
    // The printer the print dialog's setup chooses, kept for the whole run.
    std::unique_ptr<QPrinter> printer_;
    QPointer<tuning::TestForm> testConsole_;
    // A close of the main window waits for the console to leave test mode.
    bool exitAfterConsole_ = false;
};

} // namespace karvo
