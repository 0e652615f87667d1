#include "shell/program.h"

#include "channels/channel_edit_form.h"
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "link/port_tuning_link.h"
#include "model/model_band_table.h"
#include "model/ptt_id_column.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/focused_wheel.h"
#include "platform/keyboard_window.h"
#include "platform/settings_store.h"
#include "platform/whole_file.h"
#include "platform/window_keys.h"
#include "print/print_list_form.h"
#include "shell/about_form.h"
#include "shell/cpu_form.h"
#include "shell/exit_flow.h"
#include "shell/file_commands.h"
#include "shell/language_switch.h"
#include "shell/memory_map_gesture.h"
#include "shell/model_type_form.h"
#include "shell/status_bar.h"
#include "transfer/com_form.h"
#include "transfer/dov_info_form.h"
#include "transfer/radio_info_command.h"
#include "transfer/transfer_commands.h"
#include "tuning/frm_test.h"
#include "tuning/test_form.h"
#include "tuning/tuning_screen.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace karvo {

namespace {
// The font comes before any window: each one measures its texts in it.
MDIForm1* newMainWindow(AppState& state, MainCommands& commands, Workbench& bench) {
    platform::UseWindowFont();
    return new MDIForm1(state.document, state.session, state.cursor, state.codec, state.testMode, commands,
                        bench);
}
} // namespace

Program::Program(AppState& state, QObject* parent)
    : QObject(parent), state_(state), window_(newMainWindow(state, *this, *this)),
      files_(new FileCommands(state.document, state.session, state.testMode, *this, window_, this)),
      transfer_(new TransferCommands(state.document, state.session, state.testMode, *this, window_)),
      // Its Tools menu stays hidden; the command is there for whoever shows it.
      radioInfo_(new RadioInfoCommand(state.document, state.session, state.testMode, window_, this)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    new platform::WindowKeys(this);
    new platform::KeyboardWindow(this);
    new platform::FocusedWheel(this);
    auto* gesture = new MemoryMapGestureFilter(window_);
    window_->mdiArea()->viewport()->installEventFilter(gesture);
    // The gesture chooses the hidden menu item, as Ctrl+M does.
    connect(gesture, &MemoryMapGestureFilter::memoryMapRequested, this,
            [this] { window_->action("MnuProgramMemoryMap")->trigger(); });
    connect(radioInfo_, &RadioInfoCommand::testConsoleRequested, this, &Program::openTestConsole);
}

Program::~Program() {
    delete testConsole_;
    // Hidden while whole: an open cell editor loses the focus and commits now, while the windows
    // it reports to still stand, not halfway through their destruction.
    window_->hide();
    delete window_;
}

ChannelForm* Program::channelForm() const {
    return channelForm_.data();
}

void Program::start() {
    // main has done this already; a program started without main, as in its tests, needs it too.
    platform::KeepRunningAtFileSizeLimit();
    window_->Load();
    window_->show();
}

void Program::createChannelWindow() {
    auto* form =
        new ChannelForm(state_.document, state_.session, state_.cursor, state_.codec, window_->windowMenu());
    auto* frame = new ChildSubWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose); // as the area gives the frames it makes
    frame->setWidget(form);
    window_->mdiArea()->addSubWindow(frame);
    channelForm_ = form;
    window_->setChannelWindow(frame);
    connect(form, &ChannelForm::channelEditRequested, this, [this] {
        WindowMenu& wm = window_->windowMenu();
        wm.OpenChannelEditWindow();
        if (auto* editor = qobject_cast<ChannelEditForm*>(wm.window(EntryChannelEdit)))
            editor->OpenChannelEditor();
    });
    connect(form, &ChannelForm::setEditChannelRequested, this, &Program::SetEditChannel);
    connect(form, &ChannelForm::hideChannelEditorRequested, this,
            [this] { window_->windowMenu().hideWindow(EntryChannelEdit); });
    // The table shows every store of the channel editor in its channel's row.
    connect(&imageChanges(), &ImageChanges::channelChanged, form,
            [form](ChannelChange change, const QObject*) { form->ShowChannelChange(change); });
    // The open channel editor shows every edit of its channel's row.
    connect(form, &ChannelForm::tableRowLoaded, this, [this](int row) {
        if (ChannelEditForm* editor = openChannelEditor())
            editor->ShowTableRowLoaded(row);
    });
    connect(form, &ChannelForm::tableCellStored, this, [this](int row, int col) {
        if (ChannelEditForm* editor = openChannelEditor())
            editor->ShowTableCellStored(row, col);
    });
    window_->childWindows().LoadChannelWindow();
}

ChannelEditForm* Program::openChannelEditor() const {
    if (!window_->windowMenu().isOpen(EntryChannelEdit))
        return nullptr;
    return qobject_cast<ChannelEditForm*>(window_->windowMenu().window(EntryChannelEdit));
}

void Program::SetEditChannel(int channel) {
    if (auto* editor = qobject_cast<ChannelEditForm*>(window_->windowMenu().window(EntryChannelEdit)))
        editor->SetEditChannel(channel);
}

tuning::TestForm* Program::testConsole() const {
    return testConsole_;
}

void Program::openTestConsole() {
    // Not under a box that stands over the main window (it would be disabled with the window):
    // once the last one has been answered.
    platform::WhenWindowFree(window_, [this] {
        // An exit answered meanwhile has closed the main window: the program has ended.
        if (!testConsole_ && window_->isVisible())
            showTestConsole();
    });
}

void Program::showTestConsole() {
    window_->setEnabled(false);
    auto* link = new PortTuningLink(state_.session);
    // A window of its own: the disabled main window must not take it along.
    testConsole_ = new tuning::TestForm(state_.document, state_.session, state_.testMode, *link, *printer_);
    link->setParent(testConsole_);
    testConsole_->setAttribute(Qt::WA_DeleteOnClose);
    // Above the disabled main window: a click on that must not bury the console, nor the
    // transmitter it may have keyed.
    platform::KeepAbove(testConsole_, window_->windowHandle());
    connect(testConsole_, &tuning::TestForm::closed, this, [this] {
        window_->setEnabled(true);
        window_->activateWindow();
    });
    testConsole_->show();
}

// ----- Workbench -----------------------------------------------------------------------------

void Program::unloadEditors() {
    window_->childWindows().UnloadEditors();
}

void Program::restoreChannelWindowPlace() {
    window_->childWindows().RestoreChannelWindowPlace();
}

void Program::layoutChannelGrid() {
    if (channelForm_)
        channelForm_->LayoutChannelGrid();
}

void Program::layoutAfterTransfer() {
    if (channelForm_)
        channelForm_->LayoutAfterTransfer();
}

void Program::refreshChannelGrid() {
    if (channelForm_)
        channelForm_->RefreshChannelGrid();
}

void Program::showChannelWindow() {
    if (!channelForm_)
        return;
    // A channel window on screen is an open one, or closing the last editor would take the Window
    // menu away from it.
    window_->windowMenu().setOpen(EntryChannel, true);
    window_->windowMenu().showWindow(EntryChannel);
}

bool Program::channelWindowOpen() const {
    return window_->windowMenu().isOpen(EntryChannel);
}

void Program::hideChannelCellEditors() {
    if (channelForm_)
        channelForm_->HideCellEditors();
}

void Program::showChannelCaption(int channel) {
    if (channelForm_)
        channelForm_->ShowChannelCaption(channel);
}

void Program::selectFirstChannelCell() {
    if (channelForm_)
        channelForm_->SelectFirstCell();
}

void Program::restoreChannelWindowItem() {
    window_->windowMenu().setOpen(EntryChannel, true);
    window_->windowMenu().RestoreChannelWindowItem();
}

void Program::showChannelWindowItem(const QString& caption) {
    window_->windowMenu().showEntry(EntryChannel, caption);
}

void Program::setMainTitle(const QString& title) {
    window_->setWindowTitle(title);
}

void Program::retranslate() {
    qtTranslation_.apply(state_.session.languageChinese);
    window_->ApplyMainCaptions();
    if (channelForm_)
        channelForm_->ApplyLanguage();
}

int Program::rewritePttIdColumn(int type, bool fullRule) {
    if (!channelForm_ || !window_->windowMenu().isOpen(EntryChannel))
        return 0;
    return RewritePttIdColumn(*channelForm_->grid(), state_.document.image, type, fullRule,
                              state_.document.channelCount(), state_.session.languageChinese);
}

void Program::rebuildPttIdList() {
    if (ChannelEditForm* editor = openChannelEditor())
        editor->RebuildPttIdList();
}

// ----- MainCommands --------------------------------------------------------------------------

void Program::fileNew() {
    files_->NewData();
}

void Program::fileOpen() {
    files_->OpenDataFile();
}

void Program::fileSave() {
    files_->OnFileSave();
}

void Program::fileSaveAs() {
    files_->OnFileSaveAs();
}

void Program::modelInformation() {
    OnModelType(state_.document, state_.session, state_.testMode, window_->windowMenu(), *this, window_);
}

void Program::memoryMap() {
    OnMemoryMap(state_.document, state_.session, state_.testMode, *this, window_);
}

void Program::testMode() {
    FrmTest form(state_.document, state_.session, state_.testMode, window_);
    platform::execDialog(form);
}

void Program::programRead() {
    transfer_->OnProgramRead();
}

void Program::programWrite() {
    transfer_->OnProgramWrite();
}

void Program::radioInformation() {
    radioInfo_->MnuToolRadioInformation();
}

void Program::communicationPort() {
    ComForm::Show(state_.session, window_,
                  [this](int comPort) { window_->mainStatusBar()->setPortPanel(comPort); });
}

void Program::languageFileSetup() {
    SwitchLanguage(state_.document, state_.session, state_.codec, window_->windowMenu(), *this, window_);
}

void Program::about() {
    AboutForm::Show(state_.session.languageChinese);
}

bool Program::queryUnload() {
    if (!testConsole_) {
        bool goOn = false;
        {
            // The exit's questions come one after another: what waits for the main window to be
            // free waits for all of them.
            const platform::WindowHold hold(window_);
            goOn = QueryUnload(
                state_.document, state_.session, [this] { return files_->OnFileSave(); }, window_);
        }
        if (!goOn)
            return false;
    }
    // The console may have opened once the questions were answered.
    if (testConsole_) {
        // The program may not end with the radio in test mode, or transmitting: the console leaves
        // test mode first (closing an open tuning screen before), and the exit comes back after.
        if (!exitAfterConsole_) {
            exitAfterConsole_ = true;
            connect(
                testConsole_, &tuning::TestForm::closed, window_,
                [this] {
                    exitAfterConsole_ = false;
                    window_->close();
                },
                Qt::QueuedConnection);
        }
        testConsole_->close();
        return false;
    }
    return true;
}

void Program::unload() {
    SettingsStore store;
    StoreSettingsAtExit(state_.session, state_.document, store);
    // The program ends with its main window; the windows without an owner (the About box, the
    // radio information window) are not taken along by it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AboutForm*>(w) || qobject_cast<DOVInfoForm*>(w))
            w->close();
}

void Program::readSettings() {
    SettingsStore store;
    ReadStartupSettings(state_.session, state_.document, store);
    qtTranslation_.apply(state_.session.languageChinese);
}

void Program::startChannelWindow() {
    if (!channelForm_)
        createChannelWindow();
    showChannelWindow();
}

void Program::print() {
    PrintListForm::Show(state_.document, state_.session, *printer_, window_);
}

} // namespace karvo
