// Every way of leaving a field, in every editor, through the whole main window: a field the user
// changed is stored once, an untouched one stores nothing.
#include "frame/editor_window.h"
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/channel_entry.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "platform/twips.h"
#include "settings/test_channel_form.h"
#include "shell/cpu_form.h"
#include "shell/main_toolbar.h"
#include "shell/main_window.h"
#include "signalling/dtmf_form.h"

#include "link/link_test_support.h"
#include "program/program_fixture.h"
#include "shell/shell_fixture.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"
#include "support/user_input.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <vector>

namespace karvo {
namespace {

using Bytes = test::AddressBytes;

// One editor of the table: how the user gets into its field and what is typed there, and what a
// commit of that typing stores.
struct EditorCase {
    const char* name;
    int entry;
    Bytes loaded;                               // the image before the editor opens
    std::function<void(QWidget* editor)> enter; // puts the focus into the field as a user does
    std::function<void(QWidget* focused)> edit; // the user's change, into the focused field
    int address;
    QByteArray stored;                              // what the change stores from `address` on
    const char* other;                              // another control of the window, for the mouse
    const char* closeMessage = nullptr;             // what Close shows after the change, if anything
    std::function<void(test::Shell&)> prepare = {}; // what the editor needs besides the image
    // Keys that would change the field, or the one after it, if they reached it.
    std::function<void(QWidget* focused)> stray = {};
};

QWidget* child(QWidget* editor, const char* name) {
    auto* w = editor->findChild<QWidget*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Tab into a box: the focus arrives with its whole text selected.
std::function<void(QWidget*)> tabInto(const char* name) {
    return [name](QWidget* editor) {
        QWidget* w = child(editor, name);
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    };
}

std::function<void(QWidget*)> type(const char* text) {
    return [text](QWidget* focused) { QTest::keyClicks(focused, text); };
}

std::function<void(QWidget*)> keys(std::vector<Qt::Key> list) {
    return [list](QWidget* focused) {
        for (Qt::Key k : list)
            QTest::keyClick(focused, k);
    };
}

// The test frequency box opens over the RX cell of record 1 on a click.
void clickFirstRxCell(QWidget* editor) {
    auto* grid = editor->findChild<QTableWidget*>("msgTestFreq");
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "txtTestFreq");
}

QByteArray bytesAt(const RadioImage& image, int address, qsizetype length) {
    QByteArray out;
    for (int a = address; a < address + length; ++a)
        out += char(image.at(a));
    return out;
}

const std::vector<EditorCase>& editors() {
    static const std::vector<EditorCase> table = {
        {"optional features TOT",
         EntryOptional,
         {{0x130, 0xFF}},
         tabInto("txtTOT"),
         type("90"),
         0x130,
         QByteArray::fromHex("06"),
         "txtSQLevel",
         nullptr,
         {},
         keys({Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_9, Qt::Key_Tab})},
        {"scan dropout delay",
         EntryScan,
         {{0x160, 1}, {0x165, 0x90}, {0x166, 0x01}},
         tabInto("txtDropoutDelayTime"),
         type("20"),
         0x165,
         QByteArray::fromHex("1400"),
         "txtTXDwellTime",
         nullptr,
         {},
         keys({Qt::Key_5, Qt::Key_Tab})},
        {"key assignment PF1",
         EntryKeyAssign,
         {{0x11D, 1}},
         tabInto("cboKey0"),
         keys({Qt::Key_Down, Qt::Key_Up}),
         0x11D,
         QByteArray::fromHex("00"),
         "picKey",
         nullptr,
         {},
         keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down})},
        {"test frequency RX",
         EntryTestChannel,
         {{0x280, 0x90},
          {0x281, 0x19},
          {0x282, 0x65},
          {0x283, 0x14},
          {0x284, 0x00},
          {0x285, 0x00},
          {0x286, 0x00},
          {0x287, 0x00}},
         clickFirstRxCell,
         type("150"),
         0x280,
         QByteArray::fromHex("0000001500000000"),
         "msgTestFreq",
         "Test Frequency data have changed.\n"
         "please execute write to radio before entering into Test Mode.",
         {},
         keys({Qt::Key_9, Qt::Key_Return})},
        {"embedded message line 1",
         EntryEmbedInfo,
         {{0x300, 'A'}, {0x301, 'B'}, {0x302, 0xFF}, {0x303, 'C'}},
         tabInto("txtMsg0"),
         type("HI"),
         0x300,
         QByteArray("HI") + QByteArray(30, '\xFF'),
         "txtMsg1",
         nullptr,
         {},
         keys({Qt::Key_Z, Qt::Key_Z, Qt::Key_Tab})},
        {"DTMF speed",
         EntryDtmf,
         {{0x110, 0xFF}},
         tabInto("txtDTMFSpeed"),
         type("9"),
         0x110,
         QByteArray::fromHex("01"),
         "txtFstDigitTime",
         nullptr,
         {},
         keys({Qt::Key_5, Qt::Key_Tab})},
        {"FleetCall data delay",
         EntryFleetcall,
         {{0x173, 0xFF}, {0x174, 0xFF}},
         tabInto("txtDelayTime"),
         type("1234"),
         0x173,
         QByteArray::fromHex("d204"),
         "txtMsgModeTimer",
         nullptr,
         {},
         keys({Qt::Key_7, Qt::Key_7, Qt::Key_Tab})},
        {"channel editor TX",
         EntryChannelEdit,
         test::channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         tabInto("txtTxFreq"),
         type("155.9"),
         0x14,
         QByteArray::fromHex("00005915"),
         "txtChannel",
         nullptr,
         {},
         keys({Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Tab})},
    };
    return table;
}

enum Way { Tab, ClickOther, CloseByMouse, CloseByKey, CloseBox, SaveKey, CloseAll };

const char* wayName(Way w) {
    switch (w) {
    case Tab:
        return "Tab";
    case ClickOther:
        return "click on another control";
    case CloseByMouse:
        return "Close clicked";
    case CloseByKey:
        return "Alt+C";
    case CloseBox:
        return "close box";
    case SaveKey:
        return "Ctrl+S";
    case CloseAll:
        return "Close All";
    }
    return "";
}

// The window is gone after these ways of leaving.
bool windowGoes(Way w) {
    return w == CloseByMouse || w == CloseByKey || w == CloseBox || w == CloseAll;
}

enum ProgramWay {
    ExitCommand,
    LanguageSwitch,
    MemoryMapKey,
    MemoryMapGesture,
    OpenWrongFile,
    ReadClosed,
    TableCloseBox,
    TableCloseAll
};

const char* programWayName(ProgramWay w) {
    switch (w) {
    case ExitCommand:
        return "File > Exit";
    case LanguageSwitch:
        return "language switch";
    case MemoryMapKey:
        return "memory map by Ctrl+M, Cancel";
    case MemoryMapGesture:
        return "memory map by the mouse gesture, OK";
    case OpenWrongFile:
        return "Ctrl+O on a file of another type";
    case ReadClosed:
        return "Ctrl+R, read window closed";
    case TableCloseBox:
        return "close box";
    case TableCloseAll:
        return "Close All";
    }
    return "";
}

// The memory map's cell of an address, as its grid numbers the cells.
QString memoryCell(QDialog& map, int address) {
    return static_cast<CPUForm&>(map).cellText(address / 16 + 1, address % 16 + 1);
}

// The spot on the main window's background where Shift+Ctrl+Alt and the right button open the
// memory map.
QPoint memoryMapSpot() {
    return {platform::Twips::toPx(12100), platform::Twips::toPx(100)};
}

// Enter on channel 1's RX cell opens its box; 146.52 typed there.
const EditorCase& channelTableCase() {
    static const EditorCase c{
        "channel table RX",
        EntryChannel,
        {},
        [](QWidget* table) {
            QWidget* grid = child(table, "ChannelGrid");
            grid->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(grid->hasFocus());
            QTest::keyClick(grid, Qt::Key_Return);
            QTRY_VERIFY(QApplication::focusWidget() &&
                        QApplication::focusWidget()->objectName() == "txtInputBox");
        },
        type("146.52"),
        addr::channelRecord(1),
        QByteArray::fromHex("00206514"),
        "ChannelGrid",
        nullptr,
        {},
        keys({Qt::Key_9, Qt::Key_Return}),
    };
    return c;
}

// A menu command chosen with the keyboard: Alt and the menu's key, then the item's key.
void chooseByKeys(Qt::Key menu, Qt::Key item) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, menu, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), item);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Keys go where the keyboard is, the main window when no control has it.
QWidget* keyboard(QWidget* mainWindow) {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : mainWindow;
}

// No hidden window has the keyboard: the focus is on something the user can see, or, once Tab
// has found nothing to go to, on nothing (the keys go to the main window itself).
bool focusVisible() {
    QWidget* focus = QApplication::focusWidget();
    return !focus || focus->isVisible();
}

// Channel 1 as a radio or an older file may hold it, and the table's cell the user opens on it
// (a cell of a channel without RX opens the RX box instead).
struct TableCell {
    const char* name;
    const char* record;
    int col;
};

const std::vector<TableCell>& tableCells() {
    static const std::vector<TableCell> table = {
        {"decode 40.0, below the lowest tone", "00206514 00206514 9001 b80b e9 cf b0 07", ColDecode},
        {"decode 300.0, above the highest tone", "00206514 00206514 b80b 9001 e9 cf b0 07", ColDecode},
        {"decode 76.7, a tone of no list", "00206514 00206514 ff02 9e02 e9 cf b0 07", ColDecode},
        {"encode 40.0", "00206514 00206514 b80b 9001 e9 cf b0 07", ColEncode},
        {"encode 300.0", "00206514 00206514 9001 b80b e9 cf b0 07", ColEncode},
        {"encode 76.7", "00206514 00206514 9e02 ff02 e9 cf b0 07", ColEncode},
        {"RX, auto-dial memory 8", "00206514 00206514 9001 b80b e9 cf b0 07", ColRxFreq},
        {"RX outside the band", "00000030 00206514 9e02 9e02 e9 cf b0 07", ColRxFreq},
        {"TX off the raster", "00206514 34126514 9e02 9e02 e9 cf b0 07", ColTxFreq},
        {"TX empty, an encode tone kept", "00206514 ffffffff 9e02 9e02 e9 cf b0 07", ColTxFreq},
        {"power, flag bits clear", "00206514 00206514 9e02 9e02 00 10 00 00", ColPower},
        {"W/N, flag bits clear", "00206514 00206514 9e02 9e02 00 10 00 00", ColWidth},
        {"scan add, flag bits clear", "00206514 00206514 9e02 9e02 00 10 00 00", ColScanAdd},
        {"empty channel", "ffffffff ffffffff ffff ffff ff ff ff ff", ColDecode},
        {"unprogrammed, not cleared", "00000000 12345678 9001 b80b e9 cf b0 07", ColPower},
    };
    return table;
}

enum CellOpening { ByMouse, ByKeys };

enum CellWay {
    CellReturn,
    CellEsc,
    CellTab,
    CellClickOtherCell,
    CellOtherChildWindow,
    CellOtherApplication,
    CellCloseAll,
    CellCloseBox,
    CellSave,
    CellWrite,
    CellPrint,
};

const char* cellWayName(CellWay w) {
    switch (w) {
    case CellReturn:
        return "Return";
    case CellEsc:
        return "Esc";
    case CellTab:
        return "Tab";
    case CellClickOtherCell:
        return "click on another cell";
    case CellOtherChildWindow:
        return "click into another child window";
    case CellOtherApplication:
        return "another application";
    case CellCloseAll:
        return "Close All";
    case CellCloseBox:
        return "close box";
    case CellSave:
        return "Ctrl+S";
    case CellWrite:
        return "Ctrl+W, write window closed";
    case CellPrint:
        return "Print on the toolbar, list closed";
    }
    return "";
}

// Every way of leaving for an editor opened by a click; the keys that leave it also after Enter
// opened it.
QList<QPair<CellOpening, CellWay>> cellLeavings() {
    QList<QPair<CellOpening, CellWay>> out;
    for (CellWay w : {CellReturn, CellEsc, CellTab, CellClickOtherCell, CellOtherChildWindow,
                      CellOtherApplication, CellCloseAll, CellCloseBox, CellSave, CellWrite, CellPrint})
        out << qMakePair(ByMouse, w);
    for (CellWay w : {CellReturn, CellEsc, CellTab})
        out << qMakePair(ByKeys, w);
    return out;
}

QString cellLeavingName(CellOpening opening, CellWay way) {
    return QString("%1, %2").arg(opening == ByMouse ? "clicked" : "Enter", cellWayName(way));
}

QByteArray recordHex(const RadioImage& image, int channel) {
    return bytesAt(image, addr::channelRecord(channel), addr::ChannelRecordLength).toHex(' ');
}

QByteArray spacedHex(const char* record) {
    return QByteArray::fromHex(QByteArray(record).replace(' ', "")).toHex(' ');
}

// The program with a data file opened, the channel table active and another child window beside
// it; then the editor of cell `col` of channel `row`, opened by a click, or by the arrow keys and
// Enter on the grid (channel 1 only).
void openChannelCell(test::Running& p, const QString& file, CellOpening opening, int col, int row = 1) {
    QVERIFY(opening == ByMouse || row == 1);
    p.window().resize(1000, 800);
    p.script.expectFile(file);
    p.press(QKeySequence(Qt::CTRL | Qt::Key_O));
    QMdiSubWindow* table = p.channelFrame();
    QMdiSubWindow* other = p.openChild(EntryOptional);
    QVERIFY(table && other);
    table->setGeometry(0, 0, 900, 330);
    other->setGeometry(0, 340, 900, 300);
    QApplication::setActiveWindow(&p.window());
    QVERIFY(QTest::qWaitForWindowActive(&p.window()));
    p.window().mdiArea()->setActiveSubWindow(table);
    ChannelGrid& grid = p.grid();
    if (opening == ByMouse) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
    } else {
        grid.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid.hasFocus());
        QTest::keyClick(&grid, Qt::Key_Home);
        QTest::keyClick(&grid, Qt::Key_Up);
        for (int c = ColRxFreq; c < col; ++c)
            QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.currentGridColumn(), col);
        QTest::keyClick(&grid, Qt::Key_Return);
    }
    QTRY_VERIFY(QApplication::focusWidget() == p.channels().inputBox() ||
                QApplication::focusWidget() == p.channels().inputList());
}

// Leaves the open cell editor one way; `saved` is the data file, which Save writes again.
void leaveChannelCell(test::Running& p, CellWay way, const QString& saved) {
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor);
    QWidget elsewhere;
    switch (way) {
    case CellReturn:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case CellEsc:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    case CellTab:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case CellClickOtherCell:
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, p.grid().cellRect(2, ColRxFreq).center());
        break;
    case CellOtherChildWindow: {
        QWidget* tot = child(p.window().childWindows().subWindow(EntryOptional)->widget(), "txtTOT");
        QTest::mouseClick(tot, Qt::LeftButton, {}, tot->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), tot);
        break;
    }
    case CellOtherApplication:
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &elsewhere);
        break;
    case CellCloseAll:
        chooseByKeys(Qt::Key_W, Qt::Key_W);
        QTRY_VERIFY(!p.channelFrame()->isVisible());
        break;
    case CellCloseBox:
        test::clickCloseBox(p.channelFrame());
        QTRY_VERIFY(!p.channelFrame()->isVisible());
        break;
    case CellSave:
        p.script.expectMessage("Overwrite Warning!\nSave File Name:" + QFileInfo(saved).fileName(),
                               platform::MsgButton::Ok);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(saved));
        break;
    case CellWrite: {
        test::SimRadio radio; // a port the write window can open
        radio.attachAsPort(1);
        p.script.expectDialog("ConnectForm");
        QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier);
        break;
    }
    case CellPrint:
        p.script.expectDialog("frmPrintList");
        p.clickToolbar(MainToolbar::PosPrint);
        break;
    }
    QTest::qWait(20); // a move posted by Enter or Esc, and the cell it reaches
}

// The commands that take the values as they stand before they act, as the user reaches them.
enum TakingCommand {
    TakeSave,
    TakeSaveCancelled,
    TakeSaveAs,
    TakePrint,
    TakeWrite,
    TakeWriteRefused,
    TakeRead,
    TakeReadClosed,
    TakeOpen,
    TakeOpenCancelled,
    TakeMemoryMap,
    TakeMemoryMapGesture,
    TakeCloseAll,
    TakeLanguage,
    TakeExitNo,
};

const char* takingCommandName(TakingCommand c) {
    static constexpr const char* names[] = {
        "Ctrl+S, overwrite OK",
        "Ctrl+S, overwrite cancelled",
        "File > Save As by keys",
        "Print on the toolbar, list closed",
        "Ctrl+W, written",
        "Write on the toolbar, refused by a check",
        "Read on the toolbar, read",
        "Ctrl+R, read window closed",
        "Ctrl+O, another file",
        "Open on the toolbar, cancelled",
        "memory map by Ctrl+M, Cancel",
        "memory map by the mouse gesture, OK",
        "Close All",
        "language switch",
        "File > Exit, No",
    };
    static_assert(std::size(names) == TakeExitNo + 1);
    return names[c];
}

// Read and Open bring another image; the others keep the one the value went into.
bool replacesImage(TakingCommand c) {
    return c == TakeRead || c == TakeOpen;
}

// An editor window with a cell box stays loaded through these (the others unload it).
bool keepsEditors(TakingCommand c) {
    return c == TakeSave || c == TakeSaveCancelled || c == TakeSaveAs || c == TakePrint ||
           c == TakeWriteRefused || c == TakeExitNo;
}

// A cell box with a text typed into it, and what the cell shows once the text is taken.
struct TakenCell {
    const char* name;
    int entry; // the channel table or the test frequencies
    int row;
    int col;
    const char* typed;
    const char* shown;
    const char* warning; // the range warning the text brings, if any
};

const std::vector<TakenCell>& takenCells() {
    static const std::vector<TakenCell> table = {
        {"table RX 300 on an empty channel, the band's upper limit", EntryChannel, 2, ColRxFreq, "300",
         "174.00000", "Frequency is out of range."},
        {"table RX 146.5 on an empty channel, in the band", EntryChannel, 2, ColRxFreq, "146.5", "146.50000",
         nullptr},
        {"table TX 300, the band's upper limit", EntryChannel, 1, ColTxFreq, "300", "174.00000",
         "Frequency is out of range."},
        {"table TX 150.0125, in the band", EntryChannel, 1, ColTxFreq, "150.0125", "150.01250", nullptr},
        {"table decode 300 typed, the highest tone", EntryChannel, 1, ColDecode, "300", "254.1", nullptr},
        {"test frequency RX 300, the band's upper limit", EntryTestChannel, 1, 1, "300", "174.00000",
         "Frequency is out of range."},
        {"test frequency RX 150, in the band", EntryTestChannel, 1, 1, "150", "150.00000", nullptr},
    };
    return table;
}

// What the commands meet: the data file the program opened, another one to open, and a radio on
// port 1 that holds other channels again.
struct CommandWorld {
    QTemporaryDir dir;
    QString file;
    QString other;
    QString savedAs;
    test::SimRadio radio;

    CommandWorld() {
        const char* other150 = "00000015 00000015 9e02 9e02 81 df b0 f8";
        file = test::writeDataFile(dir.filePath("channels.dat"),
                                   test::programmedImage(code::ModelF8, 0x01, {{1, test::SimplexQtRecord}}));
        other = test::writeDataFile(dir.filePath("other.dat"),
                                    test::programmedImage(code::ModelF8, 0x01, {{1, other150}}));
        savedAs = dir.filePath("saved as.dat");
        radio.attachAsPort(1);
        radio.memory() = test::programmedImage(code::ModelF8, 0x01, {{1, other150}});
    }
};

QByteArray dataFile(const RadioImage& image) {
    const std::vector<std::uint8_t> bytes = DataFileBytes(image);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Runs a command as the user does, its boxes answered; the range warning of the taken text comes
// first when `warning` is given.
void takeByCommand(test::Running& p, TakingCommand command, CommandWorld& world, const char* warning) {
    using platform::MsgButton;
    test::ScriptedDialogs& script = p.script;
    if (warning)
        script.expectMessage(warning, MsgButton::Ok);
    const QString overwrite = "Overwrite Warning!\nSave File Name:" + QFileInfo(world.file).fileName();
    QWidget* keys = keyboard(&p.window());
    switch (command) {
    case TakeSave:
        script.expectMessage(overwrite, MsgButton::Ok);
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        break;
    case TakeSaveCancelled:
        script.expectMessage(overwrite, MsgButton::Cancel);
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        break;
    case TakeSaveAs:
        script.expectFile(world.savedAs);
        chooseByKeys(Qt::Key_F, Qt::Key_A);
        break;
    case TakePrint:
        script.expectDialog("frmPrintList");
        p.clickToolbar(MainToolbar::PosPrint);
        break;
    case TakeWrite:
        script.expectDialog("ConnectForm", [](QDialog& d) { test::clickOkAndWait(d); });
        script.expectMessage("Writing Completed", MsgButton::Ok);
        QTest::keyClick(keys, Qt::Key_W, Qt::ControlModifier);
        break;
    case TakeWriteRefused:
        p.state.session.priorityChannelInvalid = true;
        script.expectMessage("The following setting is incorrect.\n\n\"Priority Channel\"", MsgButton::Ok);
        p.clickToolbar(MainToolbar::PosWrite);
        break;
    case TakeRead:
        script.expectDialog("ConnectForm", [](QDialog& d) { test::clickOkAndWait(d); });
        script.expectMessage("Reading Completed", MsgButton::Ok);
        p.clickToolbar(MainToolbar::PosRead);
        break;
    case TakeReadClosed:
        script.expectDialog("ConnectForm"); // closed before reading, as its close box does
        QTest::keyClick(keys, Qt::Key_R, Qt::ControlModifier);
        break;
    case TakeOpen:
        script.expectFile(world.other);
        QTest::keyClick(keys, Qt::Key_O, Qt::ControlModifier);
        break;
    case TakeOpenCancelled:
        script.expectFile(std::nullopt);
        p.clickToolbar(MainToolbar::PosOpen);
        break;
    case TakeMemoryMap:
        script.expectDialog("CPUForm", [](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
        QTest::keyClick(keys, Qt::Key_M, Qt::ControlModifier);
        break;
    case TakeMemoryMapGesture: {
        script.expectDialog("CPUForm", [](QDialog& d) { d.findChild<QPushButton*>("cmdOK")->click(); });
        // The gesture is made on the background, which the windows leave free there.
        for (QMdiSubWindow* w : p.window().mdiArea()->subWindowList())
            if (w->isVisible() && w->geometry().contains(memoryMapSpot()))
                w->resize(memoryMapSpot().x() - w->x() - 10, w->height());
        QTest::mouseClick(p.window().mdiArea()->viewport(), Qt::RightButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, memoryMapSpot());
        break;
    }
    case TakeCloseAll:
        chooseByKeys(Qt::Key_W, Qt::Key_W);
        QTRY_VERIFY(!p.channelFrame()->isVisible());
        break;
    case TakeLanguage:
        script.expectDialog("LanguageForm", test::chooseLanguage(true));
        chooseByKeys(Qt::Key_S, Qt::Key_L);
        break;
    case TakeExitNo:
        script.expectMessage("Do you wish to exit KARVO program？", MsgButton::No);
        chooseByKeys(Qt::Key_F, Qt::Key_X);
        break;
    }
}

// Every channel row shows what its record holds, as the codec decodes it.
void tableShowsTheRecords(test::Running& p) {
    const Document& document = p.state.document;
    for (int r = 1; r <= document.channelCount(); ++r) {
        const ChannelRowTexts texts = RecordRowTexts(document, p.state.session.languageChinese, r,
                                                     p.state.cursor.signallingColumnsShown);
        // A column the table hides shows nothing, whatever its cells hold.
        QStringList shown, expected;
        for (int c = ColRxFreq; c <= ColPttId; ++c)
            if (p.grid().gridColumnWidth(c) > 0) {
                shown << p.cell(r, c);
                expected << QString::fromStdString(texts[static_cast<std::size_t>(c - ColRxFreq)]);
            }
        QCOMPARE(shown, expected);
    }
}

// The test frequency grid shows what its records hold.
void testFrequenciesShowTheRecords(test::Running& p, TestChannelForm& form) {
    for (int r = 1; r <= TestFreqView::recordCount; ++r) {
        const TestFreqRow row = TestFreqRowText(p.state.document.image, r);
        QCOMPARE((QStringList{form.cellText(r, 1), form.cellText(r, 2)}),
                 (QStringList{QString::fromStdString(row.rx), QString::fromStdString(row.tx)}));
    }
}
} // namespace

class TestLeavingFields : public QObject {
    Q_OBJECT
private slots:
    void leaving_data() {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("typed");
        for (std::size_t e = 0; e < editors().size(); ++e)
            for (Way w : {Tab, ClickOther, CloseByMouse, CloseByKey, CloseBox, SaveKey, CloseAll})
                for (bool typed : {true, false})
                    QTest::addRow("%s, %s, %s", editors()[e].name, wayName(w), typed ? "typed" : "untouched")
                        << int(e) << int(w) << typed;
    }

    void leaving() {
        QFETCH(int, editor);
        QFETCH(int, way);
        QFETCH(bool, typed);
        const EditorCase& c = editors()[static_cast<std::size_t>(editor)];
        test::ScriptedDialogs dialogs;
        if (typed && c.closeMessage && (way == CloseByMouse || way == CloseByKey))
            dialogs.expectMessage(c.closeMessage, platform::MsgButton::Ok);
        test::Shell s;
        RadioImage& image = s.state.document.image;
        for (const auto& [a, v] : c.loaded)
            image.set(a, static_cast<std::uint8_t>(v));
        const QByteArray loaded = bytesAt(image, c.address, c.stored.size());
        if (c.prepare)
            c.prepare(s);

        s.window->OpenEditor(c.entry);
        auto* form = qobject_cast<EditorWindow*>(s.reg().window(c.entry));
        QVERIFY(form);
        auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(frame);
        QApplication::setActiveWindow(s.window.get());
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QTRY_COMPARE(s.window->mdiArea()->activeSubWindow(), frame);

        c.enter(form);
        QWidget* field = QApplication::focusWidget();
        QVERIFY(field && form->isAncestorOf(field));
        if (typed)
            c.edit(field);
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), loaded); // nothing yet

        switch (Way(way)) {
        case Tab:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != field);
            break;
        case ClickOther: {
            QWidget* other = child(form, c.other);
            if (auto* grid = qobject_cast<QTableWidget*>(other))
                other = grid->viewport();
            QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
            if (QWidget* popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            break;
        }
        case CloseByMouse:
            QTest::mouseClick(form->closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!s.wm().isOpen(c.entry));
            break;
        case CloseByKey:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!s.wm().isOpen(c.entry));
            break;
        case CloseBox:
            test::clickCloseBox(frame);
            QTRY_VERIFY(!s.wm().isOpen(c.entry));
            break;
        case SaveKey:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(s.commands.ran.contains("fileSave"));
            break;
        case CloseAll:
            chooseByKeys(Qt::Key_W, Qt::Key_W);
            QTRY_VERIFY(!frame->isVisible());
            QVERIFY(s.wm().isOpen(c.entry)); // put away, not closed
            break;
        }
        // Pressing the close box takes the focus to the window's frame first: that is leaving the
        // field too, so a typed value is not lost with the window.
        const bool stores = typed;
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), stores ? c.stored : loaded);
        if (windowGoes(Way(way))) {
            // What is typed next goes to what the user sees, never to the window that went.
            QVERIFY(focusVisible());
            const RadioImage left = image;
            c.stray(keyboard(s.window.get()));
            QTest::qWait(20);
            QVERIFY(image == left);
            QVERIFY(focusVisible());
        }
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
        test::Shell::flushDeletes();
    }

    // The ways of leaving that belong to the whole program: the exit and the language switch for
    // every editor, and for the channel table also its close box and Close All.
    void leavingTheProgram_data() {
        QTest::addColumn<int>("editor"); // -1: the channel table
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("typed");
        for (int e = -1; e < int(editors().size()); ++e) {
            QList<ProgramWay> ways{ExitCommand,      LanguageSwitch, MemoryMapKey,
                                   MemoryMapGesture, OpenWrongFile,  ReadClosed};
            if (e < 0)
                ways << TableCloseBox << TableCloseAll;
            for (ProgramWay w : ways)
                for (bool typed : {true, false})
                    QTest::addRow("%s, %s, %s", e < 0 ? "channel table RX" : editors()[std::size_t(e)].name,
                                  programWayName(w), typed ? "typed" : "untouched")
                        << e << int(w) << typed;
        }
    }

    void leavingTheProgram() {
        QFETCH(int, editor);
        QFETCH(int, way);
        QFETCH(bool, typed);
        const EditorCase& c = editor < 0 ? channelTableCase() : editors()[static_cast<std::size_t>(editor)];
        QTemporaryDir dir;
        const QString saved = dir.filePath("left.dat");
        test::removeSettings();
        test::SimRadio radio; // a port the read window can open
        radio.attachAsPort(1);
        test::Running p;
        test::ScriptedDialogs& dialogs = p.script;
        // Room for the spot of the memory map's gesture on the background.
        p.window().resize(1000, 700);
        RadioImage& image = p.state.document.image;
        for (const auto& [a, v] : c.loaded)
            image.set(a, static_cast<std::uint8_t>(v));
        const QByteArray loaded = bytesAt(image, c.address, c.stored.size());

        QMdiSubWindow* frame = p.openChild(c.entry);
        QVERIFY(frame);
        QApplication::setActiveWindow(&p.window());
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QTRY_COMPARE(p.window().mdiArea()->activeSubWindow(), frame);
        c.enter(frame->widget());
        QWidget* field = QApplication::focusWidget();
        QVERIFY(field && frame->isAncestorOf(field));
        SnapshotImage(p.state.document); // as saved just now: only the typing changes it
        if (typed)
            c.edit(field);
        QSignalSpy tableStores(p.program->channelForm(), &ChannelForm::tableCellStored);
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), loaded);
        QString mapShows; // the memory map's cell at the field's first byte

        switch (ProgramWay(way)) {
        case ExitCommand:
            dialogs.expectMessage("Do you wish to exit KARVO program？", platform::MsgButton::Yes);
            if (typed) {
                dialogs.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?",
                                      platform::MsgButton::Yes);
                dialogs.expectFile(saved);
            }
            chooseByKeys(Qt::Key_F, Qt::Key_X);
            QTRY_VERIFY(!p.window().isVisible());
            break;
        case LanguageSwitch:
            dialogs.expectDialog("LanguageForm", test::chooseLanguage(true));
            chooseByKeys(Qt::Key_S, Qt::Key_L);
            QVERIFY(p.state.session.languageChinese);
            break;
        case MemoryMapKey:
            dialogs.expectDialog("CPUForm", [&](QDialog& d) {
                mapShows = memoryCell(d, c.address);
                d.findChild<QPushButton*>("cmdCancel")->click();
            });
            QTest::keyClick(keyboard(&p.window()), Qt::Key_M, Qt::ControlModifier);
            break;
        case MemoryMapGesture: {
            dialogs.expectDialog("CPUForm", [&](QDialog& d) {
                mapShows = memoryCell(d, c.address);
                d.findChild<QPushButton*>("cmdOK")->click();
            });
            QWidget* background = p.window().mdiArea()->viewport();
            for (QMdiSubWindow* w : p.window().mdiArea()->subWindowList())
                QVERIFY(!w->isVisible() || !w->geometry().contains(memoryMapSpot()));
            QTest::mouseClick(background, Qt::RightButton,
                              Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, memoryMapSpot());
            break;
        }
        case OpenWrongFile: {
            QFile other(dir.filePath("other.dat"));
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write("not a data file");
            other.close();
            dialogs.expectFile(other.fileName());
            dialogs.expectMessage("Incorrect File Type.", platform::MsgButton::Ok);
            QTest::keyClick(keyboard(&p.window()), Qt::Key_O, Qt::ControlModifier);
            break;
        }
        case ReadClosed:
            dialogs.expectDialog("ConnectForm"); // closed before reading, as its close box does
            QTest::keyClick(keyboard(&p.window()), Qt::Key_R, Qt::ControlModifier);
            break;
        case TableCloseBox:
            test::clickCloseBox(frame);
            QTRY_VERIFY(!frame->isVisible());
            break;
        case TableCloseAll:
            chooseByKeys(Qt::Key_W, Qt::Key_W);
            QTRY_VERIFY(!frame->isVisible());
            break;
        }
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), typed ? c.stored : loaded);
        if (ProgramWay(way) == MemoryMapKey || ProgramWay(way) == MemoryMapGesture)
            QCOMPARE(mapShows, QString((typed ? c.stored : loaded).left(1).toHex().toUpper()));
        if (ProgramWay(way) != ExitCommand && ProgramWay(way) != LanguageSwitch &&
            ProgramWay(way) != TableCloseBox && ProgramWay(way) != TableCloseAll && c.entry != EntryChannel)
            QVERIFY(!p.window().childWindows().isLoaded(c.entry)); // the editors went
        if (c.entry == EntryChannel)
            QCOMPARE(tableStores.count(), typed ? 1 : 0); // once, and nothing for an untouched box
        if (ProgramWay(way) == ExitCommand && typed)
            QCOMPARE(test::fileContent(saved),
                     QByteArray(reinterpret_cast<const char*>(DataFileBytes(image).data()),
                                qsizetype(DataFileBytes(image).size())));
        if (ProgramWay(way) != ExitCommand) {
            QVERIFY(focusVisible());
            // Nothing is left on screen after these: the keys go to the main window and do nothing.
            if (ProgramWay(way) == TableCloseBox || ProgramWay(way) == TableCloseAll) {
                QCOMPARE(QApplication::focusWidget(), &p.window());
                const RadioImage left = image;
                c.stray(keyboard(&p.window()));
                QTest::qWait(20);
                QVERIFY(image == left);
            }
        }
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
    }

    // A cell editor of the channel table opened and left without a change to its text stores
    // nothing, however it is left: no tone is brought into range, no frequency onto the raster or
    // into the band, and no auto-dial memory goes back to 1.
    void aChannelCellLeftUnchangedStoresNothing_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("way");
        for (std::size_t c = 0; c < tableCells().size(); ++c)
            for (const auto& [o, w] : cellLeavings())
                QTest::addRow("%s, %s", tableCells()[c].name, qPrintable(cellLeavingName(o, w)))
                    << int(c) << int(o) << int(w);
    }
    void aChannelCellLeftUnchangedStoresNothing() {
        QFETCH(int, cell);
        QFETCH(int, opening);
        QFETCH(int, way);
        const TableCell& c = tableCells()[static_cast<std::size_t>(cell)];
        QTemporaryDir dir;
        const QString file = test::writeDataFile(dir.filePath("channels.dat"),
                                                 test::programmedImage(code::ModelF8, 0x01, {{1, c.record}}));
        QVERIFY(!file.isEmpty());
        test::removeSettings();
        test::Running p;
        openChannelCell(p, file, CellOpening(opening), c.col);
        if (QTest::currentTestFailed())
            return;
        const RadioImage& image = p.state.document.image;
        QCOMPARE(recordHex(image, 1), spacedHex(c.record));
        const RadioImage before = image;
        QFile::remove(file); // Save writes it again

        leaveChannelCell(p, CellWay(way), file);
        QCOMPARE(recordHex(image, 1), spacedHex(c.record));
        QVERIFY(image == before);
        if (CellWay(way) == CellSave) {
            const std::vector<std::uint8_t> unchanged = DataFileBytes(before);
            QCOMPARE(test::fileContent(file), QByteArray(reinterpret_cast<const char*>(unchanged.data()),
                                                         qsizetype(unchanged.size())));
        }
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // A changed RX is stored with the new-channel defaults, which set the auto-dial memory back to 1;
    // Esc puts the old text back, and that stores nothing.
    void aChangedRxResetsTheAutoDialMemory_data() {
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("way");
        for (const auto& [o, w] : cellLeavings())
            QTest::addRow("%s", qPrintable(cellLeavingName(o, w))) << int(o) << int(w);
    }
    void aChangedRxResetsTheAutoDialMemory() {
        QFETCH(int, opening);
        QFETCH(int, way);
        const char* record = "00206514 00206514 9001 b80b e9 cf b0 07";
        QTemporaryDir dir;
        const QString file = test::writeDataFile(dir.filePath("channels.dat"),
                                                 test::programmedImage(code::ModelF8, 0x01, {{1, record}}));
        test::removeSettings();
        test::Running p;
        openChannelCell(p, file, CellOpening(opening), ColRxFreq);
        if (QTest::currentTestFailed())
            return;
        RadioImage expected = p.state.document.image;
        QFile::remove(file);
        QTest::keyClicks(QApplication::focusWidget(), "146.5");

        leaveChannelCell(p, CellWay(way), file);
        const char* stored = CellWay(way) == CellEsc ? record : "00006514 00206514 9001 b80b e9 cf b0 f8";
        expected.write(addr::channelRecord(1), test::recordBytes(stored));
        QCOMPARE(recordHex(p.state.document.image, 1), spacedHex(stored));
        QVERIFY(p.state.document.image == expected);
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // A command that takes the values as they stand takes a cell box's text as Enter does: the box
    // is hidden, the cell shows what its record holds (a text out of the entry window as the band
    // limit stored for it), whether the command then goes on, is cancelled or refused, and an Esc
    // that follows has nothing to put back.
    void aCommandThatTakesACellEndsItsEdit_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("command");
        for (std::size_t c = 0; c < takenCells().size(); ++c)
            for (int k = TakeSave; k <= TakeExitNo; ++k)
                if (takenCells()[c].entry == EntryChannel || keepsEditors(TakingCommand(k)))
                    QTest::addRow("%s, %s", takenCells()[c].name, takingCommandName(TakingCommand(k)))
                        << int(c) << k;
    }
    void aCommandThatTakesACellEndsItsEdit() {
        QFETCH(int, cell);
        QFETCH(int, command);
        const TakenCell& c = takenCells()[static_cast<std::size_t>(cell)];
        const TakingCommand k = TakingCommand(command);
        test::removeSettings();
        CommandWorld world;
        test::Running p;
        TestChannelForm* testFreqs = nullptr;
        if (c.entry == EntryChannel) {
            openChannelCell(p, world.file, ByMouse, c.col, c.row);
        } else {
            p.script.expectFile(world.file);
            p.press(QKeySequence(Qt::CTRL | Qt::Key_O));
            QMdiSubWindow* frame = p.openChild(EntryTestChannel);
            QVERIFY(frame);
            QApplication::setActiveWindow(&p.window());
            QVERIFY(QTest::qWaitForWindowActive(&p.window()));
            QTRY_COMPARE(p.window().mdiArea()->activeSubWindow(), frame);
            testFreqs = qobject_cast<TestChannelForm*>(frame->widget());
            clickFirstRxCell(testFreqs);
        }
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QFile::remove(world.file); // Save writes it again

        takeByCommand(p, k, world, c.warning);
        if (QTest::currentTestFailed())
            return;
        KARVO_VERIFY_DIALOGS(p.script);
        const RadioImage& image = p.state.document.image;
        if (c.entry == EntryChannel) {
            QVERIFY(p.channels().inputBox()->isHidden());
            QVERIFY(p.channels().inputList()->isHidden());
            if (!replacesImage(k))
                QCOMPARE(p.cell(c.row, c.col), QString(c.shown));
            tableShowsTheRecords(p);
        } else {
            QVERIFY(testFreqs->txtTestFreq()->isHidden());
            QCOMPARE(testFreqs->cellText(c.row, c.col), QString(c.shown));
            testFrequenciesShowTheRecords(p, *testFreqs);
        }
        if (k == TakeSave)
            QCOMPARE(test::fileContent(world.file), dataFile(image));
        if (k == TakeSaveAs)
            QCOMPARE(test::fileContent(world.savedAs), dataFile(image));
        if (k == TakeRead)
            QVERIFY(image == world.radio.memory());
        if (k == TakeWrite) // the radio holds what the cells show
            for (int channel = 1; channel <= p.state.document.channelCount(); ++channel)
                QCOMPARE(recordHex(world.radio.memory(), channel), recordHex(image, channel));

        // The keys are back where the edit ended them, and Esc next puts nothing back: no byte
        // changes, and every cell still shows its record.
        QWidget* grid = c.entry == EntryChannel ? static_cast<QWidget*>(&p.grid()) : testFreqs->msgTestFreq();
        QTRY_COMPARE(QApplication::focusWidget(), grid->isVisible() ? grid : &p.window());
        const RadioImage taken = image;
        QTest::keyClick(keyboard(&p.window()), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(image == taken);
        if (c.entry == EntryChannel)
            tableShowsTheRecords(p);
        else
            testFrequenciesShowTheRecords(p, *testFreqs);
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // New and a model change replace the image under a cell box they did not take: the box goes
    // without storing, the grid gets the keys, and what was typed for channel 12 never reaches the
    // new image (with a model of eight channels, never channel 8).
    void anImageReplacedDropsAnOpenCellBox_data() {
        QTest::addColumn<bool>("modelChange");
        QTest::newRow("New") << false;
        QTest::newRow("model with 8 channels") << true;
    }
    void anImageReplacedDropsAnOpenCellBox() {
        QFETCH(bool, modelChange);
        test::removeSettings();
        CommandWorld world;
        test::Running p;
        openChannelCell(p, world.file, ByMouse, ColRxFreq, 12);
        if (QTest::currentTestFailed())
            return;
        QTest::keyClicks(QApplication::focusWidget(), "146.5");
        if (modelChange) {
            p.script.expectDialog("ModelTypeForm", test::chooseModel(3, 4)); // KARVO(UHF2), 450-490MHz
            p.script.expectMessage("Frequency will be cleared.", platform::MsgButton::Ok);
            chooseByKeys(Qt::Key_M, Qt::Key_M);
        } else {
            p.script.expectMessage("All data will be cleared.", platform::MsgButton::Ok);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        }
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.channelRows(), modelChange ? 8 : 16);
        QVERIFY(p.channels().inputBox()->isHidden());
        tableShowsTheRecords(p);

        // Enter opens the current cell's box and leaves it again: nothing is stored.
        const RadioImage fresh = p.state.document.image;
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&p.grid()));
        QTest::keyClick(&p.grid(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.channels().inputBox()));
        QTest::keyClick(p.channels().inputBox(), Qt::Key_Return);
        QVERIFY(p.state.document.image == fresh);
        tableShowsTheRecords(p);
    }

    // A code the check refuses when the exit leaves it: the refusal is shown and the box gets its
    // stored code back before the exit question, as when Save leaves it; No keeps the program.
    void aRefusedCodeIsShownBeforeTheExitQuestion() {
        test::removeSettings();
        test::Running p;
        RadioImage& image = p.state.document.image;
        for (int i = 0; i < 3; ++i)
            image.set(0x120 + i, static_cast<std::uint8_t>('1' + i));
        QMdiSubWindow* frame = p.openChild(EntryDtmf);
        QVERIFY(frame);
        static_cast<DTMFForm*>(frame->widget())->SSTab1()->setCurrentIndex(1);
        QApplication::setActiveWindow(&p.window());
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        tabInto("txtIDCode")(frame->widget());
        QWidget* box = QApplication::focusWidget();
        test::emptyByKeys(static_cast<QLineEdit*>(box));
        QTest::keyClicks(box, "45"); // too short for an ID code

        p.script.expectMessage("Invalid Data.", platform::MsgButton::Ok);
        p.script.expectMessage("Do you wish to exit KARVO program？", platform::MsgButton::No);
        chooseByKeys(Qt::Key_F, Qt::Key_X);
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.window().isVisible());
        QCOMPARE(bytesAt(image, 0x120, 3), QByteArray("123"));
        QCOMPARE(static_cast<QLineEdit*>(box)->text(), QString("123"));
        // The box gets the keyboard back once the main window is active again, its code selected.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QCOMPARE(static_cast<QLineEdit*>(box)->selectedText(), QString("123"));
    }

    // Close All with the focus in a field the user has not changed: the windows go, the keyboard
    // goes to the main window, and the keys that follow change nothing.
    void closeAllTakesTheKeyboardAway_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("optional features TOT")
            << int(EntryOptional) << "txtTOT"
            << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_9, Qt::Key_Tab};
        QTest::newRow("key assignment PF2") << int(EntryKeyAssign) << "cboKey1" << QList<int>{Qt::Key_Down};
        QTest::newRow("message line 2")
            << int(EntryEmbedInfo) << "txtMsg1" << QList<int>{Qt::Key_Z, Qt::Key_Z, Qt::Key_Tab};
        QTest::newRow("test frequency cell")
            << int(EntryTestChannel) << "msgTestFreq" << QList<int>{Qt::Key_9, Qt::Key_Return};
    }
    void closeAllTakesTheKeyboardAway() {
        QFETCH(int, entry);
        QFETCH(QString, control);
        QFETCH(QList<int>, keys);
        test::ScriptedDialogs dialogs;
        test::Shell s;
        // Another window open behind the one with the focus: it goes too.
        s.window->OpenEditor(entry == EntryScan ? EntryOptional : EntryScan);
        s.window->OpenEditor(entry);
        QWidget* form = s.reg().window(entry);
        QApplication::setActiveWindow(s.window.get());
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        if (control == "msgTestFreq")
            clickFirstRxCell(form);
        else
            tabInto(qPrintable(control))(form);
        const RadioImage before = s.state.document.image;

        chooseByKeys(Qt::Key_W, Qt::Key_W);
        for (int k = 0; k < WindowEntryCount; ++k)
            if (QWidget* w = s.reg().window(k))
                QVERIFY2(!w->isVisible(), qPrintable(QString("window %1 still shows").arg(k)));
        QCOMPARE(QApplication::focusWidget(), s.window.get());

        for (int key : keys)
            QTest::keyClick(keyboard(s.window.get()), Qt::Key(key));
        QTest::qWait(20);
        QVERIFY(s.state.document.image == before);
        QVERIFY(focusVisible());
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
    }

    // A window closed or hidden with the keyboard in it hands the keyboard to a child window still
    // on screen, which becomes the active one; with none left, to the main window.
    void aWindowThatGoesHandsTheKeyboardOn() {
        test::ScriptedDialogs dialogs;
        test::Shell s;
        s.window->OpenEditor(EntryOptional);
        s.window->OpenEditor(EntryKeyAssign);
        QApplication::setActiveWindow(s.window.get());
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QWidget* keysWindow = s.reg().window(EntryKeyAssign);
        tabInto("cboKey0")(keysWindow);

        // Alt+C on the focused list closes the key assignment window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!s.wm().isOpen(EntryKeyAssign));
        const auto keyboardIn = [](QMdiSubWindow* frame) {
            QWidget* focus = QApplication::focusWidget();
            return frame->isVisible() && focus && (focus == frame || frame->isAncestorOf(focus));
        };
        QMdiSubWindow* active = s.window->mdiArea()->activeSubWindow();
        QVERIFY(active == s.reg().subWindow(EntryOptional) || active == s.channelFrame);
        QVERIFY(keyboardIn(active));

        // The optional features window by its Close button: the channel window is the one left.
        s.window->OpenEditor(EntryOptional);
        QTest::mouseClick(s.reg().window(EntryOptional)->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        QTRY_VERIFY(!s.wm().isOpen(EntryOptional));
        QCOMPARE(s.window->mdiArea()->activeSubWindow(), s.channelFrame);
        QVERIFY(keyboardIn(s.channelFrame));

        // Hidden with nothing else on screen.
        s.closeChannelWindow();
        QCOMPARE(QApplication::focusWidget(), s.window.get());
        QString why;
        QVERIFY2(dialogs.done(&why), qPrintable(why));
        test::Shell::flushDeletes();
    }
};

} // namespace karvo

KARVO_PROGRAM_TEST_MAIN(karvo::TestLeavingFields)
#include "tst_leaving_fields.moc"
