#include "shell/program.h"

#include "channels/channel_edit_form.h"
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "link/com_form.h"
#include "link/dov_info_form.h"
#include "link/radio_info_command.h"
#include "link/transfer_commands.h"
#include "model/channel_codec.h"
#include "model/data_file.h"
#include "model/model_band_table.h"
#include "platform/help_service.h"
#include "platform/settings_store.h"
#include "platform/text.h"
#include "shell/about_form.h"
#include "shell/cpu_form.h"
#include "shell/exit_flow.h"
#include "shell/file_commands.h"
#include "shell/language_switch.h"
#include "shell/main_window.h"
#include "shell/memory_map_gesture.h"
#include "shell/model_type_form.h"
#include "shell/status_bar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace karvo {

Program::Program(AppState& state, QObject* parent)
    : QObject(parent), state_(state), window_(new MDIForm1(state)),
      files_(new FileCommands(state, window_, this)), transfer_(new TransferCommands(state, window_)) {
    // The optional features editor reaches the channel windows through the program.
    window_->windows().setFactory(EntryOptional, [this] {
        return new OptionalForm(state_, window_->windowManager(), this);
    });
    // The scan editor and the channel editor share the priority channel through the program.
    window_->windows().setFactory(EntryScan,
                                  [this] { return new ScanForm(state_, window_->windowManager(), this); });
    window_->windows().setFactory(EntryChannelEdit, [this] {
        auto* editor = new ChannelEditForm(state_, window_->windowManager());
        connect(editor, &ChannelEditForm::priorityChannelToggled, this, [this](int channelNo) {
            WindowManager& wm = window_->windowManager();
            if (auto* scan = qobject_cast<ScanForm*>(wm.window(EntryScan)); scan && wm.isOpen(EntryScan))
                scan->ShowPriorityChannelNo(channelNo);
        });
        return editor;
    });
    wireCommands();
}

Program::~Program() {
    delete window_;
}

ChannelForm* Program::channelForm() const {
    return channelForm_.data();
}

void Program::start() {
    window_->Load();
    window_->show();
}

void Program::createChannelWindow() {
    auto* form = new ChannelForm(state_, window_->windowManager());
    QMdiSubWindow* frame = window_->mdiArea()->addSubWindow(form);
    channelForm_ = form;
    window_->setChannelWindow(frame);
    connect(form, &ChannelForm::channelEditRequested, this, [this] {
        WindowManager& wm = window_->windowManager();
        wm.setOpen(EntryChannelEdit, true);
        wm.ShowWindowItem(EntryChannelEdit);
        wm.showWindow(EntryChannelEdit);
        if (auto* editor = qobject_cast<ChannelEditForm*>(wm.window(EntryChannelEdit)))
            editor->OpenChannelEditor();
    });
    connect(form, &ChannelForm::setEditChannelRequested, this, &Program::SetEditChannel);
    connect(form, &ChannelForm::unloadChannelEditorRequested, this,
            [this] { window_->windowManager().unloadWindow(EntryChannelEdit); });
    connect(form, &ChannelForm::hideChannelEditorRequested, this,
            [this] { window_->windowManager().hideWindow(EntryChannelEdit); });
    form->Load();
}

void Program::SetEditChannel(int channel) {
    if (auto* editor = qobject_cast<ChannelEditForm*>(window_->windowManager().window(EntryChannelEdit)))
        editor->SetEditChannel(channel);
}

ChannelGridView* Program::openChannelGrid() {
    if (!channelForm_ || !window_->windowManager().isOpen(EntryChannel))
        return nullptr;
    return channelForm_->grid();
}

void Program::RebuildPttIdList() {
    WindowManager& wm = window_->windowManager();
    if (!wm.isOpen(EntryChannelEdit))
        return;
    // The channel editor offers RebuildPttIdList once it has a PTT ID list to rebuild.
    QWidget* editor = wm.window(EntryChannelEdit);
    if (editor && editor->metaObject()->indexOfMethod("RebuildPttIdList()") >= 0)
        QMetaObject::invokeMethod(editor, "RebuildPttIdList", Qt::DirectConnection);
}

void Program::ShowPriorityEnabled() {
    WindowManager& wm = window_->windowManager();
    if (auto* editor = qobject_cast<ChannelEditForm*>(wm.window(EntryChannelEdit));
        editor && wm.isOpen(EntryChannelEdit))
        editor->ShowPriorityEnabled();
}

void Program::ShowPriorityState() {
    WindowManager& wm = window_->windowManager();
    if (auto* editor = qobject_cast<ChannelEditForm*>(wm.window(EntryChannelEdit));
        editor && wm.isOpen(EntryChannelEdit))
        editor->ShowPriorityState();
}

void Program::ShowChannelWindow() {
    if (!channelForm_)
        return;
    // A channel window on screen is an open one, or closing the last editor would take the Window
    // menu away from it.
    window_->windowManager().setOpen(EntryChannel, true);
    window_->windowManager().showWindow(EntryChannel);
}

void Program::UnloadEditorWindows() {
    window_->UnloadEditorWindows();
}

void Program::LayoutChannelGrid() {
    if (channelForm_)
        channelForm_->LayoutChannelGrid();
}

void Program::RefreshChannelGrid() {
    if (channelForm_)
        channelForm_->RefreshChannelGrid();
}

void Program::wireCommands() {
    MainCommands& c = window_->commands();
    WindowManager& wm = window_->windowManager();
    auto setTitle = [this](const QString& title) { window_->setWindowTitle(title); };

    c.readSettings = [this] {
        SettingsStore store;
        ReadStartupSettings(state_, store);
    };
    c.showChannelWindow = [this] {
        if (!channelForm_)
            createChannelWindow();
        ShowChannelWindow();
    };
    c.queryUnload = [this] {
        return QueryUnload(
            state_, [this] { files_->OnFileSave(); }, window_);
    };
    c.unload = [this] {
        SettingsStore store;
        StoreSettingsAtExit(state_, store);
        // The program ends with its main window; the windows without an owner (the About box, the
        // radio information window) are not taken along by it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AboutForm*>(w) || qobject_cast<DOVInfoForm*>(w))
                w->close();
    };

    FileCommands::Hooks fh;
    fh.unloadEditorWindows = [this](const std::function<void()>& between) {
        window_->windows().UnloadEditorWindows(between);
    };
    fh.revealChannelWindow = [this] {
        if (!channelForm_)
            return;
        ShowChannelWindow();
        channelForm_->inputBox()->hide();
        channelForm_->inputList()->hide();
    };
    fh.layoutChannelGrid = [this] { LayoutChannelGrid(); };
    fh.refreshChannelGrid = [this] { RefreshChannelGrid(); };
    fh.setMainTitle = setTitle;
    fh.showChannelWindowItem = [&wm](const QString& caption) { wm.showEntry(EntryChannel, caption); };
    fh.selectFirstChannelCell = [this] {
        if (channelForm_)
            channelForm_->grid()->setCurrentGridCell(1, 1);
    };
    files_->setHooks(fh);
    c.fileNew = [this] { files_->NewData(); };
    c.fileOpen = [this] { files_->OpenDataFile(); };
    c.fileSave = [this] { files_->OnFileSave(); };
    c.fileSaveAs = [this] { files_->OnFileSaveAs(); };

    TransferHooks& th = transfer_->hooks;
    th.refreshChannelGrid = [this] { RefreshChannelGrid(); };
    th.setMainTitle = setTitle;
    th.unloadEditorWindows = [this] { UnloadEditorWindows(); };
    th.layoutChannelGrid = [this] {
        if (channelForm_)
            channelForm_->LayoutAfterTransfer();
    };
    th.restoreChannelWindowItem = [&wm] { wm.RestoreChannelWindowItem(); };
    th.showChannelWindow = [this] { ShowChannelWindow(); };
    c.programRead = [this] { transfer_->OnProgramRead(); };
    c.programWrite = [this] { transfer_->OnProgramWrite(); };

    c.modelInformation = [this, &wm, setTitle] {
        ModelCommandHooks h;
        h.unloadEditors = [this] { window_->windows().UnloadEditors(); };
        h.restoreChannelWindow = [this] { window_->windows().RestoreChannelWindowPlace(); };
        h.showChannelWindow = [this] { ShowChannelWindow(); };
        h.layoutChannelGrid = [this] { LayoutChannelGrid(); };
        h.refreshChannelGrid = [this] { RefreshChannelGrid(); };
        h.setMainTitle = setTitle;
        OnModelType(state_, wm, h, window_);
    };

    auto memoryMap = [this, setTitle] {
        MemoryMapHooks h;
        h.unloadEditorWindows = [this] { UnloadEditorWindows(); };
        h.layoutChannelGrid = [this] { LayoutChannelGrid(); };
        h.refreshChannelGrid = [this] { RefreshChannelGrid(); };
        h.setMainTitle = setTitle;
        OnMemoryMap(state_, h, window_);
    };
    c.memoryMap = memoryMap;
    auto* gesture = new MemoryMapGestureFilter(window_);
    window_->mdiArea()->viewport()->installEventFilter(gesture);
    connect(gesture, &MemoryMapGestureFilter::memoryMapRequested, this, memoryMap);

    c.languageFileSetup = [this, &wm, setTitle] {
        LanguageSwitchHooks h;
        h.unloadEditorWindows = [this] { UnloadEditorWindows(); };
        h.setMainTitle = setTitle;
        h.applyMainCaptions = [this] { window_->ApplyMainCaptions(); };
        h.setGridHeaders = [this](const QStringList& headers) {
            if (!channelForm_)
                return;
            for (int col = 0; col < headers.size(); ++col)
                channelForm_->grid()->setCellText(0, col, ss(headers[col]));
        };
        h.setChannelWindowTexts = [this](const ChannelWindowTexts& t) {
            if (!channelForm_)
                return;
            channelForm_->setWindowTitle(t.caption);
            channelForm_->host()->setWindowTitle(t.caption);
            channelForm_->closeButton()->setText(t.close);
            channelForm_->helpButton()->setText(t.help);
            channelForm_->channelEditButton()->setText(t.channelEdit);
            channelForm_->freeAreaCaption()->setText(t.freeArea);
        };
        h.cellText = [this](int row, int col) {
            return channelForm_ ? qs(channelForm_->grid()->cellText(row, col)) : QString();
        };
        h.setCellText = [this](int row, int col, const QString& text) {
            if (channelForm_)
                channelForm_->grid()->setCellText(row, col, ss(text));
        };
        h.columnWidth = [this](int col) {
            return channelForm_ ? channelForm_->grid()->gridColumnWidth(col) : 0;
        };
        SwitchLanguage(state_, wm, h, window_);
    };

    // Its Tools menu stays hidden; the command is there for whoever shows it.
    auto* radioInfo = new RadioInfoCommand(state_, window_, this);
    c.radioInformation = [radioInfo] { radioInfo->MnuToolRadioInformation(); };
    c.communicationPort = [this] {
        ComForm::Show(state_, window_,
                      [this](int comPort) { window_->mainStatusBar()->setPortPanel(comPort); });
    };

    c.about = [this] { AboutForm::Show(state_.languageChinese); };
}

} // namespace karvo
