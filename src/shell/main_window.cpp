/*
 * Builds the main window: a table-driven menu bar, a toolbar whose buttons trigger the matching
 * menu actions, and a status bar around a QMdiArea. That area hosts editor windows made by
 * factories registered with ChildWindows. Menus and items are later found by object name through
 * action() and menu(), so the names in kMenuRows are the keys for captions, handlers, the toolbar
 * mapping and help contexts. Commands go to MainCommands; several first commit the focused field,
 * and all but Exit run under a platform::WindowHold. Load runs start-up in a fixed order, and
 * closeEvent asks MainCommands before closing child windows and unloading.
 */
#include "shell/main_window.h"

#include "channels/channel_edit_form.h"
#include "frame/fields.h"
#include "model/channel_codec.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "model/model_identity_view.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/text.h"
#include "platform/twips.h"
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

// Menu starts a top-level menu that later rows go into; Entries expands into WindowEntryCount
// window-list actions.
enum class Kind { Menu, Item, Separator, Entries };

// The menu bar, top to bottom. Help context 0 means none.
struct MenuRow {
    Kind kind;
    // Object name of the menu or action, and the key into the handlers map in buildMenus.
    const char* name;
    StringId stringId; // StringId{} for none
    const char* shortcut;
    // A hidden row is still created, so it can be found by name and shown later.
    bool visible;
    // Stored as the "helpContext" property for F1; items with 0 get no property.
    int help;
    // Checkable rows are created ticked.
    bool checkable = false;
};

// clang-format off
const MenuRow kMenuRows[] = {
    {Kind::Menu, "MnuFile", StringId::MenuFile, "", true, 2},
    {Kind::Item, "MnuFileNew", StringId::MenuNew, "Ctrl+N", true, 2100},
    {Kind::Item, "MnuFileOpen", StringId::MenuOpen, "Ctrl+O", true, 2200},
    {Kind::Item, "MnuFileSave", StringId::MenuSave, "Ctrl+S", true, 2300},
    {Kind::Item, "MnuFileSaveAs", StringId::MenuSaveAs, "", true, 2400},
    {Kind::Separator, "MnuFileBlank1", StringId{}, "", false, 0},
    {Kind::Item, "MnuFilePrint", StringId::MenuPrint, "Ctrl+P", false, 2500},
    {Kind::Item, "MnuFilePreview", StringId::MenuPrintPreview, "", false, 2600},
    {Kind::Separator, "MnuFileBlank2", StringId{}, "", true, 0},
    {Kind::Item, "MnuFileExit", StringId::MenuExit, "", true, 2700},
    {Kind::Menu, "MnuModel", StringId::MenuModel, "", true, 2},
    {Kind::Item, "MnuModelInformation", StringId::MenuModelInformation, "", true, 3},
    {Kind::Menu, "MnuEdit", StringId::MenuEdit, "", true, 2},
    {Kind::Item, "MnuEditChannelInformation", StringId::MenuChannelInformation, "", true, 4100},
    {Kind::Separator, "MnuEditBlank1", StringId{}, "", true, 0},
    {Kind::Item, "MnuEditOptionalFeatures", StringId::MenuOptionalFeatures, "", true, 4200},
    {Kind::Item, "MnuEditKeyAssignment", StringId::MenuKeyAssignment, "", true, 4300},
    {Kind::Item, "MnuEditScanInformation", StringId::MenuScanInformation, "", true, 4400},
    {Kind::Separator, "MnuEditBlank2", StringId{}, "", false, 0},
    {Kind::Item, "MnuEditDTMF", StringId::MenuDTMF, "", false, 4500},
    {Kind::Item, "MnuEditFleetCall", StringId::MenuFleetCall, "", false, 4600},
    {Kind::Separator, "MnuEditBlank3", StringId{}, "", true, 0},
    {Kind::Item, "MnuEditTestFrequency", StringId::MenuTestFrequency, "", true, 4700},
    {Kind::Item, "MnuEditEmbeddedMessage", StringId::MenuEmbeddedMessage, "", true, 4800},
    {Kind::Menu, "MnuProgram", StringId::MenuProgram, "", true, 2},
    {Kind::Item, "MnuProgramRead", StringId::MenuReadFromRadio, "Ctrl+R", true, 5100},
    {Kind::Item, "MnuProgramWrite", StringId::MenuWriteToRadio, "Ctrl+W", true, 5200},
    {Kind::Item, "MnuProgramTestMode", StringId::MenuTestMode, "Ctrl+T", false, 5200},
    {Kind::Item, "MnuProgramMemoryMap", StringId::MenuMemoryMap, "Ctrl+M", false, 0},
    {Kind::Menu, "MnuTool", StringId::MenuTools, "", false, 2},
    {Kind::Item, "MnuToolRadioInformation", StringId::MenuRadioInformation, "", true, 6100},
    {Kind::Menu, "MnuSetup", StringId::MenuSetup, "", true, 2},
    {Kind::Item, "MnuSetupCommunicationPort", StringId::MenuCommunicationPort, "", true, 7100},
    {Kind::Item, "MnuSetupLanguageFileSetup", StringId::MenuLanguageFileSetup, "", true, 7200},
    {Kind::Menu, "MnuView", StringId::MenuView, "", true, 2},
    {Kind::Item, "MnuViewTreeView", StringId::MenuTreeView, "", true, 8100},
    {Kind::Separator, "MnuViewBlank", StringId{}, "", true, 0},
    {Kind::Item, "MnuViewToolbar", StringId::MenuToolbar, "", true, 8200, true},
    {Kind::Item, "MnuViewStatusBar", StringId::MenuStatusBar, "", true, 8300, true},
    {Kind::Menu, "MnuWindow", StringId::MenuWindow, "", true, 2},
    {Kind::Item, "MnuWindowCascade", StringId::MenuCascade, "", true, 9100},
    {Kind::Item, "MnuWindowHorizontally", StringId::MenuTileWindowsHorizontally, "", true, 9200},
    {Kind::Item, "MnuWindowVertically", StringId::MenuTileWindowsVertically, "", true, 9300},
    {Kind::Item, "MnuWindowArrangeIcon", StringId::MenuArrangeIcons, "", true, 9400},
    {Kind::Separator, "MnuWindowBlank1", StringId{}, "", true, 0},
    {Kind::Item, "MnuWindowCloseAll", StringId::MenuCloseAllWindows, "", true, 9500},
    {Kind::Separator, "MnuWindowBlank2", StringId{}, "", true, 0},
    {Kind::Entries, "MnuWindowSub", StringId{}, "", false, 0},
    {Kind::Menu, "MnuHelp", StringId::MenuHelp, "", true, 2},
    {Kind::Item, "MnuHelpTopics", StringId::MenuHelpTopics, "", false, 0},
    {Kind::Separator, "MnuHelpBlank", StringId{}, "", false, 0},
    {Kind::Item, "MnuHelpAbout", StringId::MenuAbout, "", true, 0},
};
// clang-format on

} // namespace

MDIForm1::MDIForm1(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
                   TestModeData& testMode, MainCommands& commands, Workbench& bench, QWidget* parent)
    : QMainWindow(parent), document_(document), session_(session), cursor_(cursor), codec_(codec),
      testMode_(testMode), mdi_(new QMdiArea(this)), windowMenu_(session, cursor),
      childWindows_(windowMenu_, mdi_), commands_(commands), bench_(bench) {
    setObjectName("MDIForm1");
    setCentralWidget(mdi_);
    resize(800, 600);

    // Each factory builds a new form when its window is opened, from a fresh EditorContext of
    // references to the shared document, session, cursor, codec, window menu and workbench.
    childWindows_.setFactory(EntryOptional, [this] { return new OptionalForm(editorContext()); });
    childWindows_.setFactory(EntryKeyAssign, [this] { return new KeyAssign(editorContext()); });
    childWindows_.setFactory(EntryScan, [this] { return new ScanForm(editorContext()); });
    childWindows_.setFactory(EntryDtmf, [this] { return new DTMFForm(editorContext()); });
    childWindows_.setFactory(EntryFleetcall, [this] { return new FleetcallForm(editorContext()); });
    childWindows_.setFactory(EntryTestChannel, [this] { return new TestChannelForm(editorContext()); });
    childWindows_.setFactory(EntryEmbedInfo, [this] { return new EmbedInfoForm(editorContext()); });
    childWindows_.setFactory(EntryChannelEdit, [this] { return new ChannelEditForm(editorContext()); });
    childWindows_.setFactory(WindowHost::TreeIndex,
                             [this] { return new TreeViewForm(session_, document_, windowMenu_); });

    // Menus and toolbar come first. ConnectViewToggle dereferences toolbar_ and statusBar_, and
    // ApplyMainCaptions looks up every named action and calls toolbar_->ApplyTooltips.
    buildMenus();
    buildToolbar();
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    ConnectViewToggle(*action("MnuViewToolbar"), *toolbar_);
    ConnectViewToggle(*action("MnuViewStatusBar"), *statusBar_);
    connect(&windowMenu_, &WindowMenu::changed, this, &MDIForm1::renderWindowMenu);
    // Rendered once here so the Window menu matches windowMenu_ before its first change signal.
    renderWindowMenu();
    ApplyMainCaptions();

    // F1 on a highlighted menu item or a control that carries a help context number.
    qApp->installEventFilter(new platform::HelpKeyFilter(this));
}

void MDIForm1::buildMenus() {
    // A command that takes the image as it stands (Save, Print, Write, the memory map), or that
    // unloads the editors (Open and Read also when they leave the image, the language switch),
    // first leaves the focused field, so that what was typed there is stored.
    const auto leavingFirst = [this](std::function<void()> command) {
        return [this, command = std::move(command)] {
            CommitActiveEditor();
            command();
        };
    };
    // Items whose name is not in this map, such as MnuFilePreview, get no triggered connection;
    // menus and Window entries are wired elsewhere.
    const std::map<QString, std::function<void()>> handlers = {
        {"MnuFileNew", [this] { commands_.fileNew(); }},
        {"MnuFileOpen", leavingFirst([this] { commands_.fileOpen(); })},
        {"MnuFileSave", leavingFirst([this] { commands_.fileSave(); })},
        {"MnuFileSaveAs", leavingFirst([this] { commands_.fileSaveAs(); })},
        {"MnuFilePrint", leavingFirst([this] { commands_.print(); })},
        {"MnuFileExit", [this] { close(); }},
        {"MnuModelInformation", [this] { commands_.modelInformation(); }},
        {"MnuEditChannelInformation", [this] { OpenEditor(EntryChannel); }},
        {"MnuEditOptionalFeatures", [this] { OpenEditor(EntryOptional); }},
        {"MnuEditKeyAssignment", [this] { OpenEditor(EntryKeyAssign); }},
        {"MnuEditScanInformation", [this] { OpenEditor(EntryScan); }},
        {"MnuEditDTMF", [this] { OpenEditor(EntryDtmf); }},
        {"MnuEditFleetCall", [this] { OpenEditor(EntryFleetcall); }},
        {"MnuEditTestFrequency", [this] { OpenEditor(EntryTestChannel); }},
        {"MnuEditEmbeddedMessage", [this] { OpenEditor(EntryEmbedInfo); }},
        {"MnuProgramRead", leavingFirst([this] { commands_.programRead(); })},
        {"MnuProgramWrite", leavingFirst([this] { commands_.programWrite(); })},
        {"MnuProgramTestMode", [this] { commands_.testMode(); }},
        {"MnuProgramMemoryMap", leavingFirst([this] { commands_.memoryMap(); })},
        {"MnuToolRadioInformation", [this] { commands_.radioInformation(); }},
        {"MnuSetupCommunicationPort", [this] { commands_.communicationPort(); }},
        {"MnuSetupLanguageFileSetup", leavingFirst([this] { commands_.languageFileSetup(); })},
        {"MnuViewTreeView", [this] { OpenTreeView(); }},
        {"MnuWindowCascade", [this] { childWindows_.Cascade(); }},
        {"MnuWindowHorizontally", [this] { childWindows_.TileHorizontally(); }},
        {"MnuWindowVertically", [this] { childWindows_.TileVertically(); }},
        {"MnuWindowArrangeIcon", [this] { childWindows_.ArrangeIcons(); }},
        {"MnuWindowCloseAll", [this] { CloseAllWindows(); }},
        {"MnuHelpTopics", [this] { OnHelpTopics(); }},
        {"MnuHelpAbout", [this] { commands_.about(); }},
    };

    // The table starts with a Menu row, so current is set before any separator or item uses it.
    QMenu* current = nullptr;
    for (const auto& row : kMenuRows) {
        const QString name = row.name;
        switch (row.kind) {
        case Kind::Menu: {
            // The menu is titled with its object name until ApplyMainCaptions sets the real
            // caption.
            current = menuBar()->addMenu(name);
            current->setObjectName(name);
            current->menuAction()->setObjectName(name);
            current->menuAction()->setVisible(row.visible);
            // Set on both the menu's action and the menu itself, so F1 can find it from either.
            current->menuAction()->setProperty("helpContext", row.help);
            current->setProperty("helpContext", row.help);
            break;
        }
        case Kind::Separator: {
            QAction* sep = current->addSeparator();
            sep->setObjectName(name);
            sep->setVisible(row.visible);
            break;
        }
        case Kind::Entries:
            // Creates WindowEntryCount hidden, checkable actions named MnuWindowSub0 onward;
            // renderWindowMenu later fills in their text, tick and visibility.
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
                // Ticked at first; ConnectViewToggle then sets the tick to whether the bar is
                // shown.
                item->setChecked(true);
            }
            // An empty shortcut string starts with '\0', so such rows get no key.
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
            // A command's boxes come one after another over the main window: what waits for the
            // window to be free (an exchange's end that disables it) waits for the whole command,
            // or the next box would stand disabled with it. The exit holds it for its questions
            // itself, so that what waited comes before the window goes.
            if (const auto it = handlers.find(name); it != handlers.end() && name == "MnuFileExit")
                connect(item, &QAction::triggered, this, it->second);
            else if (it != handlers.end())
                connect(item, &QAction::triggered, this, [this, command = it->second] {
                    // The hold lives until command() returns.
                    const platform::WindowHold hold(this);
                    command();
                });
            break;
        }
        }
    }
}

void MDIForm1::buildToolbar() {
    toolbar_ = new MainToolbar(this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    // Each button triggers the menu action of the same command, so it gets that item's field
    // commit and window hold.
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

void MDIForm1::ToolbarDropped(const QPoint& position) {
    using platform::Twips;
    const QSize inner = mdi_->size();
    // Both the drop point and the work area's size are converted from pixels to twips before the
    // edge rule is applied.
    const int alignment = ToolbarDropAlignment(Twips::fromPx(position.x()), Twips::fromPx(position.y()),
                                               Twips::fromPx(inner.width()), Twips::fromPx(inner.height()));
    ApplyToolbarAlignment(*this, *toolbar_, alignment);
}

void MDIForm1::CommitActiveEditor() {
    // With no active editor window, there is nothing to commit.
    if (QMdiSubWindow* active = mdi_->activeSubWindow())
        Field::CommitFocusedField(active->widget());
}

QAction* MDIForm1::action(const QString& name) const {
    // Recursive search by object name. A Menu row's name is also on its menuAction, so
    // action("MnuWindow") returns that menu's action, which renderWindowMenu uses to hide the
    // whole menu.
    return findChild<QAction*>(name);
}

QMenu* MDIForm1::menu(const QString& name) const {
    return findChild<QMenu*>(name);
}

void MDIForm1::ApplyMainCaptions() {
    const bool chinese = session_.languageChinese;
    for (const auto& row : kMenuRows) {
        // Separator and Entries rows carry StringId{} and get no caption.
        if (row.stringId == StringId{})
            continue;
        if (row.kind == Kind::Menu)
            menu(row.name)->setTitle(str(row.stringId, chinese));
        else
            action(row.name)->setText(str(row.stringId, chinese));
    }
    toolbar_->ApplyTooltips(chinese);
}

void MDIForm1::renderWindowMenu() {
    // The whole Window menu is shown or hidden from windowMenu_; then each entry copies its
    // caption, tick and visibility.
    action("MnuWindow")->setVisible(windowMenu_.menuVisible());
    for (int k = 0; k < WindowEntryCount; ++k) {
        QAction* item = action("MnuWindowSub" + QString::number(k));
        const auto& e = windowMenu_.entry(k);
        item->setText(e.caption);
        item->setChecked(e.checked);
        item->setVisible(e.visible);
    }
}

void MDIForm1::setChannelWindow(QMdiSubWindow* window) {
    childWindows_.setChannelWindow(window);
}

void MDIForm1::OnHelpTopics() {
    OpenHelpTopic(this, "general", session_.languageChinese);
}

void MDIForm1::Load() {
    action("MnuFilePreview")->setVisible(false);
    windowMenu_.setExitConfirmed(false);
    session_.priorityChannelInvalid = false;
    session_.checkPttIdCode = false;
    // Entries 1 onward are hidden; entry 0 keeps its state.
    for (int k = 1; k < WindowEntryCount; ++k)
        windowMenu_.hideEntry(k);
    // Icon 101: every window but the About box shows the program's picture.
    QApplication::setWindowIcon(QIcon(AboutForm::programPicture()));
    setWindowIcon(QApplication::windowIcon());
    session_.comPort = 1;
    statusBar_->setPortPanel(session_.comPort);
    statusBar_->clock().start();

    // The image gets its band and model codes before readSettings, which reads the kept model into
    // the document, and captions follow once the language is known.
    ModelIdentityView::bandCode.set(document_.image, 0x01);
    ModelIdentityView::modelCode.set(document_.image, code::ModelF8);
    commands_.readSettings();
    ApplyMainCaptions();

    windowMenu_.setOpen(EntryChannel, true);
    windowMenu_.RestoreChannelWindowItem();
    // The frame data and channel table are built from the image. SnapshotImage runs only after the
    // image is fully loaded, and the default file name and title follow.
    document_.eightChannelModel = IsEightChannelModel(document_.image);
    InitAllFrameData(document_, testMode_);
    LoadChannelTable(document_, codec_);
    SnapshotImage(document_);
    document_.filePath = DefaultFileName;
    setWindowTitle(qs(BuildMainTitle(document_, session_.languageChinese)));
    // The channel window starts last, once the image and table are ready; then the help file is
    // chosen for the language.
    commands_.startChannelWindow();
    platform::help().selectHelpFile(session_.languageChinese);
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    // A value typed and not yet left is part of the image that the exit asks to save.
    CommitActiveEditor();
    // A refused close leaves the window and its child windows as they are.
    if (!commands_.queryUnload()) {
        event->ignore();
        return;
    }
    // Set before closing the sub-windows, because the channel window lets itself close only once
    // the exit is confirmed.
    windowMenu_.setExitConfirmed(true);
    // The child windows close first (the channel window lets itself go once the exit is confirmed),
    // then the settings are stored.
    mdi_->closeAllSubWindows();
    commands_.unload();
    event->accept();
}

} // namespace karvo
