#include "shell/main_window.h"

#include "channels/channel_edit_form.h"
#include "frame/fields.h"
#include "model/channel_codec.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/help_service.h"
#include "platform/hook.h"
#include "platform/text.h"
#include "settings/embed_info_form.h"
#include "settings/key_assign.h"
#include "settings/optional_form.h"
#include "settings/scan_form.h"
#include "settings/test_channel_form.h"
#include "shell/about_form.h"
#include "shell/main_toolbar.h"
#include "shell/status_bar.h"
#include "shell/tree_view_form.h"
#include "signalling/dtmf_form.h"
#include "signalling/fleetcall_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace karvo {

namespace {

enum class Kind { Menu, Item, Separator, Entries };

// The menu bar, top to bottom. Help context 0 means none.
struct MenuRow {
    Kind kind;
    const char* name;
    int stringId;
    const char* shortcut;
    bool visible;
    int help;
    bool checkable = false;
};

// clang-format off
const MenuRow kMenuRows[] = {
    {Kind::Menu, "MnuFile", 1001, "", true, 2},
    {Kind::Item, "MnuFileNew", 1002, "Ctrl+N", true, 2100},
    {Kind::Item, "MnuFileOpen", 1003, "Ctrl+O", true, 2200},
    {Kind::Item, "MnuFileSave", 1004, "Ctrl+S", true, 2300},
    {Kind::Item, "MnuFileSaveAs", 1005, "", true, 2400},
    {Kind::Separator, "MnuFileBlank1", 0, "", false, 0},
    {Kind::Item, "MnuFilePrint", 1006, "Ctrl+P", false, 2500},
    {Kind::Item, "MnuFilePreview", 1007, "", false, 2600},
    {Kind::Separator, "MnuFileBlank2", 0, "", true, 0},
    {Kind::Item, "MnuFileExit", 1008, "", true, 2700},
    {Kind::Menu, "MnuModel", 1009, "", true, 2},
    {Kind::Item, "MnuModelInformation", 1010, "", true, 3},
    {Kind::Menu, "MnuEdit", 1011, "", true, 2},
    {Kind::Item, "MnuEditChannelInformation", 1012, "", true, 4100},
    {Kind::Separator, "MnuEditBlank1", 0, "", true, 0},
    {Kind::Item, "MnuEditOptionalFeatures", 1013, "", true, 4200},
    {Kind::Item, "MnuEditKeyAssignment", 1014, "", true, 4300},
    {Kind::Item, "MnuEditScanInformation", 1015, "", true, 4400},
    {Kind::Separator, "MnuEditBlank2", 0, "", false, 0},
    {Kind::Item, "MnuEditDTMF", 1016, "", false, 4500},
    {Kind::Item, "MnuEditFleetCall", 1017, "", false, 4600},
    {Kind::Separator, "MnuEditBlank3", 0, "", true, 0},
    {Kind::Item, "MnuEditTestFrequency", 1018, "", true, 4700},
    {Kind::Item, "MnuEditEmbeddedMessage", 1019, "", true, 4800},
    {Kind::Menu, "MnuProgram", 1020, "", true, 2},
    {Kind::Item, "MnuProgramRead", 1021, "Ctrl+R", true, 5100},
    {Kind::Item, "MnuProgramWrite", 1022, "Ctrl+W", true, 5200},
    {Kind::Item, "MnuProgramTestMode", 1023, "Ctrl+T", false, 5200},
    {Kind::Item, "MnuProgramMemoryMap", 1024, "Ctrl+M", false, 0},
    {Kind::Menu, "MnuTool", 1025, "", false, 2},
    {Kind::Item, "MnuToolRadioInformation", 1026, "", true, 6100},
    {Kind::Menu, "MnuSetup", 1027, "", true, 2},
    {Kind::Item, "MnuSetupCommunicationPort", 1028, "", true, 7100},
    {Kind::Item, "MnuSetupLanguageFileSetup", 1029, "", true, 7200},
    {Kind::Menu, "MnuView", 1030, "", true, 2},
    {Kind::Item, "MnuViewTreeView", 1031, "", true, 8100},
    {Kind::Separator, "MnuViewBlank", 0, "", true, 0},
    {Kind::Item, "MnuViewToolbar", 1032, "", true, 8200, true},
    {Kind::Item, "MnuViewStatusBar", 1033, "", true, 8300, true},
    {Kind::Menu, "MnuWindow", 1034, "", true, 2},
    {Kind::Item, "MnuWindowCascade", 1035, "", true, 9100},
    {Kind::Item, "MnuWindowHorizontally", 1036, "", true, 9200},
    {Kind::Item, "MnuWindowVertically", 1037, "", true, 9300},
    {Kind::Item, "MnuWindowArrangeIcon", 1038, "", true, 9400},
    {Kind::Separator, "MnuWindowBlank1", 0, "", true, 0},
    {Kind::Item, "MnuWindowCloseAll", 1039, "", true, 9500},
    {Kind::Separator, "MnuWindowBlank2", 0, "", true, 0},
    {Kind::Entries, "MnuWindowSub", 0, "", false, 0},
    {Kind::Menu, "MnuHelp", 1049, "", true, 2},
    {Kind::Item, "MnuHelpTopics", 1050, "", false, 0},
    {Kind::Separator, "MnuHelpBlank", 0, "", false, 0},
    {Kind::Item, "MnuHelpAbout", 1051, "", true, 0},
};
// clang-format on

} // namespace

MDIForm1::MDIForm1(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), mdi_(new QMdiArea(this)), windows_(state),
      registry_(state, windows_, mdi_) {
    setObjectName("MDIForm1");
    setCentralWidget(mdi_);
    resize(800, 600);

    registry_.setFactory(EntryOptional, [this] { return new OptionalForm(state_, windows_); });
    registry_.setFactory(EntryKeyAssign, [this] { return new KeyAssign(state_, windows_); });
    registry_.setFactory(EntryScan, [this] { return new ScanForm(state_, windows_); });
    registry_.setFactory(EntryDtmf, [this] { return new DTMFForm(state_, windows_); });
    registry_.setFactory(EntryFleetcall, [this] { return new FleetcallForm(state_, windows_); });
    registry_.setFactory(EntryTestChannel, [this] { return new TestChannelForm(state_, windows_); });
    registry_.setFactory(EntryEmbedInfo, [this] { return new EmbedInfoForm(state_, windows_); });
    registry_.setFactory(EntryChannelEdit, [this] { return new ChannelEditForm(state_, windows_); });
    registry_.setFactory(WindowHost::TreeIndex, [this] { return new TreeViewForm(state_, windows_); });

    buildMenus();
    buildToolbar();
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    connect(&windows_, &WindowManager::changed, this, &MDIForm1::renderWindowMenu);
    renderWindowMenu();
    ApplyMainCaptions();

    // F1 on a highlighted menu item or a control that carries a help context number.
    qApp->installEventFilter(new platform::HelpKeyFilter(this));
}

void MDIForm1::buildMenus() {
    const std::map<QString, std::function<void()>> handlers = {
        {"MnuFileNew", [this] { callHook(commands_.fileNew); }},
        {"MnuFileOpen", [this] { callHook(commands_.fileOpen); }},
        {"MnuFileSave",
         [this] {
             CommitActiveEditor();
             callHook(commands_.fileSave);
         }},
        {"MnuFileSaveAs",
         [this] {
             CommitActiveEditor();
             callHook(commands_.fileSaveAs);
         }},
        {"MnuFilePrint", [this] { callHook(commands_.print); }},
        {"MnuFileExit", [this] { close(); }},
        {"MnuModelInformation", [this] { callHook(commands_.modelInformation); }},
        {"MnuEditChannelInformation", [this] { OpenEditor(EntryChannel); }},
        {"MnuEditOptionalFeatures", [this] { OpenEditor(EntryOptional); }},
        {"MnuEditKeyAssignment", [this] { OpenEditor(EntryKeyAssign); }},
        {"MnuEditScanInformation", [this] { OpenEditor(EntryScan); }},
        {"MnuEditDTMF", [this] { OpenEditor(EntryDtmf); }},
        {"MnuEditFleetCall", [this] { OpenEditor(EntryFleetcall); }},
        {"MnuEditTestFrequency", [this] { OpenEditor(EntryTestChannel); }},
        {"MnuEditEmbeddedMessage", [this] { OpenEditor(EntryEmbedInfo); }},
        {"MnuProgramRead", [this] { callHook(commands_.programRead); }},
        {"MnuProgramWrite",
         [this] {
             CommitActiveEditor();
             callHook(commands_.programWrite);
         }},
        {"MnuProgramTestMode", [this] { callHook(commands_.testMode); }},
        {"MnuProgramMemoryMap", [this] { callHook(commands_.memoryMap); }},
        {"MnuToolRadioInformation", [this] { callHook(commands_.radioInformation); }},
        {"MnuSetupCommunicationPort", [this] { callHook(commands_.communicationPort); }},
        {"MnuSetupLanguageFileSetup", [this] { callHook(commands_.languageFileSetup); }},
        {"MnuViewTreeView", [this] { OpenTreeView(); }},
        {"MnuWindowCascade", [this] { registry_.Cascade(); }},
        {"MnuWindowHorizontally", [this] { registry_.TileHorizontally(); }},
        {"MnuWindowVertically", [this] { registry_.TileVertically(); }},
        {"MnuWindowArrangeIcon", [this] { registry_.ArrangeIcons(); }},
        {"MnuWindowCloseAll", [this] { CloseAllWindows(); }},
        {"MnuHelpTopics", [this] { OnHelpTopics(); }},
        {"MnuHelpAbout", [this] { callHook(commands_.about); }},
    };

    QMenu* current = nullptr;
    for (const auto& row : kMenuRows) {
        const QString name = row.name;
        switch (row.kind) {
        case Kind::Menu: {
            current = menuBar()->addMenu(name);
            current->setObjectName(name);
            current->menuAction()->setObjectName(name);
            current->menuAction()->setVisible(row.visible);
            current->menuAction()->setProperty("helpContext", row.help);
            current->setProperty("helpContext", row.help);
            break;
        }
        case Kind::Separator: {
            QAction* sep = current->addSeparator();
            sep->setObjectName(name);
            sep->setText("-");
            sep->setVisible(row.visible);
            break;
        }
        case Kind::Entries:
            for (int k = 0; k < WindowEntryCount; ++k) {
                QAction* entry = current->addAction(QString());
                entry->setObjectName(name + QString::number(k));
                entry->setProperty("index", k);
                entry->setCheckable(true);
                entry->setVisible(false);
                connect(entry, &QAction::triggered, this, [this, k] { WindowEntryClick(k); });
            }
            break;
        case Kind::Item: {
            QAction* item = current->addAction(name);
            item->setObjectName(name);
            item->setVisible(row.visible);
            if (row.help)
                item->setProperty("helpContext", row.help);
            if (row.checkable) {
                item->setCheckable(true);
                item->setChecked(true);
            }
            if (*row.shortcut) {
                item->setShortcut(QKeySequence(row.shortcut));
                if (!row.visible) {
                    // A hidden item's own shortcut is inactive; this one stands in while it is hidden.
                    auto* stand = new QShortcut(QKeySequence(row.shortcut), this);
                    stand->setObjectName(name + "Shortcut");
                    connect(stand, &QShortcut::activated, item, &QAction::trigger);
                    connect(item, &QAction::changed, stand,
                            [stand, item] { stand->setEnabled(!item->isVisible()); });
                }
            }
            if (const auto it = handlers.find(name); it != handlers.end())
                connect(item, &QAction::triggered, this, it->second);
            break;
        }
        }
    }

    connect(action("MnuViewToolbar"), &QAction::triggered, this,
            [this](bool on) { toolbar_->setVisible(on); });
    connect(action("MnuViewStatusBar"), &QAction::triggered, this,
            [this](bool on) { statusBar()->setVisible(on); });
}

void MDIForm1::buildToolbar() {
    toolbar_ = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    const std::map<int, QString> sameAs = {
        {MainToolbar::PosNew, "MnuFileNew"},      {MainToolbar::PosOpen, "MnuFileOpen"},
        {MainToolbar::PosSave, "MnuFileSave"},    {MainToolbar::PosPrint, "MnuFilePrint"},
        {MainToolbar::PosRead, "MnuProgramRead"}, {MainToolbar::PosWrite, "MnuProgramWrite"},
        {MainToolbar::PosAbout, "MnuHelpAbout"}};
    connect(toolbar_, &MainToolbar::buttonClicked, this, [this, sameAs](int position) {
        if (const auto it = sameAs.find(position); it != sameAs.end())
            action(it->second)->trigger();
    });
}

void MDIForm1::CommitActiveEditor() {
    if (QMdiSubWindow* active = mdi_->activeSubWindow())
        Field::CommitFocusedField(active->widget());
}

QAction* MDIForm1::action(const QString& name) const {
    return findChild<QAction*>(name);
}

QMenu* MDIForm1::menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

void MDIForm1::ApplyMainCaptions() {
    const bool chinese = state_.languageChinese;
    for (const auto& row : kMenuRows) {
        if (!row.stringId)
            continue;
        if (row.kind == Kind::Menu)
            menu(row.name)->setTitle(str(row.stringId, chinese));
        else
            action(row.name)->setText(str(row.stringId, chinese));
    }
    toolbar_->ApplyTooltips(chinese);
}

void MDIForm1::renderWindowMenu() {
    action("MnuWindow")->setVisible(windows_.menuVisible());
    for (int k = 0; k < WindowEntryCount; ++k) {
        QAction* item = action("MnuWindowSub" + QString::number(k));
        const auto& e = windows_.entry(k);
        item->setText(e.caption);
        item->setChecked(e.checked);
        item->setVisible(e.visible);
    }
}

void MDIForm1::setChannelWindow(QMdiSubWindow* window) {
    registry_.setChannelWindow(window);
}

void MDIForm1::OnHelpTopics() {
    OpenHelpTopic(this, "general", state_.languageChinese);
}

void MDIForm1::Load() {
    action("MnuFilePreview")->setVisible(false);
    state_.exitConfirmed = false;
    state_.priorityChannelInvalid = false;
    state_.checkPttIdCode = false;
    for (int k = 1; k < WindowEntryCount; ++k)
        windows_.hideEntry(k);
    // Icon 101: every window but the About box shows the program's picture.
    QApplication::setWindowIcon(QIcon(AboutForm::programPicture()));
    setWindowIcon(QApplication::windowIcon());
    state_.comPort = 1;
    statusBar_->setPortPanel(state_.comPort);
    statusBar_->clock().start();

    state_.image.setBandCode(0x01);
    state_.image.setModelCode(code::ModelF8);
    callHook(commands_.readSettings);
    ApplyMainCaptions();

    windows_.setOpen(EntryChannel, true);
    windows_.RestoreChannelWindowItem();
    state_.eightChannelModel = IsEightChannelModel(state_.image);
    InitAllFrameData(state_);
    LoadChannelTable(state_);
    SnapshotImage(state_);
    state_.filePath = DefaultFileName;
    setWindowTitle(qs(BuildMainTitle(state_)));
    if (commands_.showChannelWindow)
        commands_.showChannelWindow();
    else
        registry_.showWindow(EntryChannel);
    platform::help().selectHelpFile(state_.languageChinese);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    if (commands_.queryUnload && !commands_.queryUnload()) {
        event->ignore();
        return;
    }
    // The child windows close first (the channel window lets itself go once the exit is confirmed),
    // then the settings are stored.
    mdi_->closeAllSubWindows();
    callHook(commands_.unload);
    event->accept();
}

} // namespace karvo
