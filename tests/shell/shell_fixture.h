#pragma once

#include "frame/editor_window.h"
#include "model/app_state.h"
#include "shell/main_window.h"
#include "support/recording_workbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace karvo::test {

// The main window's commands, written down by name. The start-up ones do what the program's do
// for a stand-in channel window; the close request answers with `allowClose`.
struct ShellCommands : MainCommands {
    QStringList ran;
    std::function<bool()> allowClose = [] { return true; };
    std::function<void()> onReadSettings, onStartChannelWindow;

    void fileNew() override { ran << "fileNew"; }
    void fileOpen() override { ran << "fileOpen"; }
    void fileSave() override { ran << "fileSave"; }
    void fileSaveAs() override { ran << "fileSaveAs"; }
    void print() override { ran << "print"; }
    void modelInformation() override { ran << "modelInformation"; }
    void memoryMap() override { ran << "memoryMap"; }
    void testMode() override { ran << "testMode"; }
    void programRead() override { ran << "programRead"; }
    void programWrite() override { ran << "programWrite"; }
    void radioInformation() override { ran << "radioInformation"; }
    void communicationPort() override { ran << "communicationPort"; }
    void languageFileSetup() override { ran << "languageFileSetup"; }
    void about() override { ran << "about"; }
    bool queryUnload() override { return allowClose(); }
    void unload() override {}
    void readSettings() override {
        if (onReadSettings)
            onReadSettings();
    }
    void startChannelWindow() override {
        if (onStartChannelWindow)
            onStartChannelWindow();
    }
};

// A main window after its start-up, with a plain widget standing in for the channel table.
struct Shell {
    AppState state;
    ShellCommands commands;
    RecordingWorkbench bench;
    std::unique_ptr<MDIForm1> window;
    QWidget* channel = nullptr;
    QMdiSubWindow* channelFrame = nullptr;

    explicit Shell(bool chinese = false) {
        state.session.languageChinese = chinese;
        window = std::make_unique<MDIForm1>(state.document, state.session, state.cursor, state.codec,
                                            state.testMode, commands, bench);
        channel = new QWidget;
        channel->setObjectName("ChannelStandIn");
        channelFrame = new QMdiSubWindow;
        channelFrame->setWidget(channel);
        // The channel table is created and shown by the start-up, as the real one is.
        commands.onStartChannelWindow = [this] {
            window->setChannelWindow(channelFrame);
            reg().showWindow(EntryChannel);
        };
        commands.onReadSettings = [this, chinese] { state.session.languageChinese = chinese; };
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Load();
    }

    WindowMenu& wm() { return window->windowMenu(); }
    ChildWindows& reg() { return window->childWindows(); }

    // The channel table's Close button, as the stand-in has none.
    void closeChannelWindow() { wm().CloseChannelWindow(); }
    // The channel table's Channel Edit button: the window step the program takes for it.
    void openChannelEditor() { wm().OpenChannelEditWindow(); }
    void clickClose(int index) {
        if (auto* w = reg().window(index))
            QTest::mouseClick(w->findChild<QPushButton*>(index == EntryChannelEdit ? "cmdOK" : "cmdClose"),
                              Qt::LeftButton);
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The folder of the shipped help pages, found from the test data folder.
inline QString helpRoot() {
    return QDir::cleanPath(qEnvironmentVariable("KARVO_TEST_DATA") + "/../../../help");
}
inline QString sourceRoot() {
    return QDir::cleanPath(qEnvironmentVariable("KARVO_TEST_DATA") + "/../../../src");
}

} // namespace karvo::test
