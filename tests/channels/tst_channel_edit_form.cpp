#include "channels/channel_edit_form.h"

#include "frame/fields.h"
#include "link/link_test_support.h"
#include "model/priority_link.h"
#include "program/program_fixture.h"
#include "support/fixtures.h"
#include "support/plain_grid.h"
#include "support/recording_workbench.h"
#include "support/sim_radio.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

using namespace karvo;
using namespace karvo::test;

namespace {

// 146.52 MHz, no tone, DTMF signalling off: compander off, busy lock Carrier, SP unmute code 00,
// narrow and high power, beat shift off, PTT ID on (DTMF), auto-dial memory 3.
constexpr const char* CarrierRecord = "00206514 00256514 ffff ffff 08 af b1 fa";

// 146.52 MHz typed into the table for an empty channel: the defaults over the cleared record's bits
// (busy lock code 3, speaker unmute code 3, compander and beat shift on).
constexpr const char* TableTypedRecord = "00206514 ffffffff ffff ffff f9 ff b0 f8";

// The program with a data file of these channels opened, and the channel editor at hand.
struct Editing {
    QTemporaryDir dir;
    Running p;

    explicit Editing(const std::vector<std::pair<int, const char*>>& channels, std::uint8_t model = 0xF8,
                     std::uint8_t band = 0x01, int pttIdType = 0) {
        RadioImage image = programmedImage(model, band, channels);
        image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        const QString path = writeDataFile(dir.filePath("edit.dat"), image);
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        QApplication::setActiveWindow(&p.window());
    }

    // These channels read from the simulated radio; the table then shows every column.
    void readFromRadio(const std::vector<std::pair<int, const char*>>& channels) {
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, channels);
        LinkDialogs seam(p.script);
        p.script.expectDialog("ConnectForm", [](QDialog& d) { clickOkAndWait(d); });
        p.script.expectMessage("Reading Completed", platform::MsgButton::Ok);
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
    }

    // The Channel Edit button on a row of the table.
    ChannelEditForm* open(int row) {
        p.grid().setCurrentGridCell(row, ColRxFreq);
        p.channels().channelEditButton()->click();
        return editor();
    }
    ChannelEditForm* editor() {
        return qobject_cast<ChannelEditForm*>(p.window().windowMenu().window(EntryChannelEdit));
    }
    QByteArray record(int channel) {
        return bytesAt(p.state.document.image, addr::channelRecord(channel), 16);
    }
    int byte(int channel, int k) { return p.state.document.image.at(addr::channelRecord(channel) + k); }
    // A frequency typed into the table's own box over a cell, left with Enter.
    void typeInTable(int row, int col, const QString& typed) {
        p.channels().BeginCellEdit(row, col);
        QLineEdit* box = p.channels().inputBox();
        QVERIFY(box->isVisible());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(box->isHidden());
    }
    QStringList items(QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }
};

// Every field of a channel set, in four channels of a FleetCall-type image:
// 1 QT 100.0 both ways, busy Carrier, compander, speaker unmute code 3, beat shift, low, narrow;
// 2 DQT D023N / D754I, DTMF signalling, busy QT/DQT, unmute code 1, fleet list 3, memory 5, the
//   priority channel;
// 3 D023N / QT 88.4, FleetCall signalling, busy QT/DQT, unmute code 2, Own, memory 8, no scan add;
// 4 no decode tone, DQT D023I encode, busy Option Signalling (no signalling), high, wide, memory 2.
const std::vector<std::pair<int, const char*>> EveryFieldSet = {
    {1, "00206514 00206514 e803 e803 e9 cf b0 f8"},
    {2, "00256514 00306514 1328 eca9 33 ef b4 fc"},
    {3, "00506514 00001615 1328 7403 55 9f b1 ff"},
    {4, "00756514 00756514 ffff 13a8 18 bf b0 f9"},
};
constexpr std::uint8_t EveryFieldSetScanAdd = 0x0B; // channels 1, 2 and 4

// What the channel editor shows, one line a control: its text, its selection and the items it
// offers, its tick, and whether it is enabled. Where the focus or the caret stands is no part of it.
QStringList shownControls(const ChannelEditForm* ed) {
    QStringList out;
    for (const char* name : {"txtChannel", "txtRxFreq", "txtTxFreq", "ComDecode", "ComEncode", "ComTxPower",
                             "ComWideNarrow", "ComBusyLock", "ComSelSignal", "ComSPMute", "ComPTTID",
                             "ComAutoDial", "ChkShift", "ChkScanAdd", "ChkPriorityChannel", "ChkYaKuo"}) {
        const QWidget* w = ed->findChild<QWidget*>(name);
        QString line = QString(name) + (w->isEnabled() ? " enabled" : " disabled");
        if (auto* box = qobject_cast<const QLineEdit*>(w)) {
            line += " '" + box->text() + "'";
        } else if (auto* list = qobject_cast<const QComboBox*>(w)) {
            line += QString(" %1 '%2'").arg(list->currentIndex()).arg(list->currentText());
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->itemText(i);
            // A disabled list cannot be opened: its items are no part of what it shows.
            if (list->isEnabled())
                line += list->isEditable() ? QString(" %1 items").arg(items.size())
                                           : " [" + items.join('|') + "]";
        } else if (auto* check = qobject_cast<const QCheckBox*>(w)) {
            line += check->isChecked() ? " ticked" : " unticked";
        }
        out << line;
    }
    return out;
}

// The image as it stands, loaded afresh and apart from the program: the table's rows and free
// bytes as a refresh after Open shows them, and a channel editor of its own opened on one channel
// as the Channel Edit button opens it. Nothing of it is shown, and it shares no state with the
// program.
struct FreshLoad {
    AppState state;
    WindowMenu windows{state.session, state.cursor};
    RecordingWorkbench bench;
    PlainGrid grid;
    std::unique_ptr<ChannelEditForm> editor;

    FreshLoad(const AppState& live, const ChannelGrid& liveGrid, int channel) {
        state.document = live.document;
        state.session = live.session;
        state.cursor.signallingColumnsShown = live.cursor.signallingColumnsShown;
        for (int c = 0; c < ChannelGridColumns; ++c)
            grid.setGridColumnWidth(c, liveGrid.gridColumnWidth(c));
        state.codec.buildToneLists(state.session.languageChinese);
        RefreshChannelGrid(state.document, state.session.languageChinese, state.cursor, state.codec, grid,
                           false);
        if (channel < 1)
            return;
        state.cursor.currentChannel = channel;
        editor = std::make_unique<ChannelEditForm>(
            EditorContext{state.document, state.session, state.cursor, state.codec, windows, bench});
        editor->Load();
        editor->OpenChannelEditor();
    }
    ~FreshLoad() {
        if (editor)
            for (Field* field : editor->findChildren<Field*>())
                field->stopCommitting();
    }
    QStringList row(int r) const {
        QStringList out;
        for (const std::string& text : grid.row(r))
            out << qs(text);
        return out;
    }
};

// The focus leaves a control for the next one as the Tab key moves it.
void leave(QWidget* to) {
    to->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// A click into a control; the focus is there once the click has been handled.
void clickInto(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), w);
    // Entering a box selects its text after the click.
    if (auto* box = qobject_cast<QLineEdit*>(w))
        QTRY_COMPARE(box->selectedText(), box->text());
}

// A key into the widget that has the focus.
void pressKey(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

void enter(QWidget* box) {
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// The control of the channel editor that a step names.
QWidget* namedControl(ChannelEditForm* ed, const QString& name) {
    const QHash<QString, QWidget*> controls = {
        {"channel", ed->channelBox()},   {"rx", ed->rxBox()},          {"tx", ed->txBox()},
        {"decode", ed->decodeList()},    {"encode", ed->encodeList()}, {"power", ed->txPowerList()},
        {"width", ed->wideNarrowList()}, {"busy", ed->busyLockList()}, {"shift", ed->beatShiftBox()},
        {"scan", ed->scanAddBox()}};
    return controls.value(name);
}

// What a row of the table shows in columns 1 to 9: a column without width shows nothing.
QStringList shownRow(const ChannelGrid& grid, int row) {
    QStringList out;
    for (int col = ColRxFreq; col <= ColPttId; ++col)
        out << (grid.gridColumnWidth(col) > 0 ? qs(grid.cellText(row, col)) : QString());
    return out;
}

// Waits until a text box or tone list that has just been entered has its whole text selected.
void awaitEntered() {
    QWidget* focus = QApplication::focusWidget();
    QLineEdit* box = qobject_cast<QLineEdit*>(focus);
    if (auto* list = qobject_cast<QComboBox*>(focus); list && list->lineEdit())
        box = list->lineEdit();
    if (box)
        QTRY_COMPARE(box->selectedText(), box->text());
}

// The editor and the table show what the same image, loaded afresh, shows: every control of the
// editor, every row of the table and the free bytes. Loading it afresh writes nothing.
void verifyAsLoadedAfresh(Editing& e) {
    ChannelEditForm* ed = e.editor();
    const RadioImage image = e.p.state.document.image;
    const FreshLoad fresh(e.p.state, e.p.grid(), ed ? ed->channel() : 0);
    if (ed)
        QCOMPARE(shownControls(ed), shownControls(fresh.editor.get()));
    for (int r = 1; r <= e.p.state.document.channelCount(); ++r)
        QCOMPARE(shownRow(e.p.grid(), r), fresh.row(r));
    QCOMPARE(e.p.freeBytes(), qs(fresh.grid.freeBytes));
    QVERIFY(fresh.state.document.image == image);
}

// One step of a user's sequence, by mouse and keys into the control that has the focus:
//   open N            the Channel Edit button on channel N of the table
//   click C           a click into the editor's control C
//   key K             a key (Tab, Return, Backspace, Up, Down, Ctrl+A)
//   type T            characters typed
//   up, down          the channel up-down's arrows
//   pick C T          item T of the editor's list C chosen in its popup by the mouse
//   table R C T       a click on the table's cell (R, C), T typed over its text ("-" empties it), Enter
//   tablepick R C T   a click on the table's cell (R, C), the arrow keys to item T, Enter
//   cell R C          a click on the table's cell (R, C)
//   save              Ctrl+S, the overwrite answered OK; a cell box of the table closes
//   reopen            the saved file opened again: the free bytes it counts are those shown before
//   free N            the table shows N free bytes
//   check             the editor and the table as the image loaded afresh shows them
//   record N B        channel N's record holds the bytes B (hex, blanks ignored)
//   scan-add B        the scan-add byte of channels 1 to 8 is B (hex)
//   close             the editor's Close button, which writes nothing
//   close typed       the editor's Close button, which stores what was typed
void runStep(Editing& e, const QString& step) {
    const QStringList w = step.split(' ');
    const QString& verb = w[0];
    ChannelEditForm* ed = e.editor();
    ChannelGrid& grid = e.p.grid();
    if (verb == "open") {
        ed = e.open(w[1].toInt());
        QVERIFY(ed);
    } else if (verb == "click") {
        QWidget* control = namedControl(ed, w[1]);
        auto* list = qobject_cast<QComboBox*>(control);
        QWidget* target = list && list->lineEdit() ? list->lineEdit() : control;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), control);
        awaitEntered();
    } else if (verb == "key") {
        QWidget* before = QApplication::focusWidget();
        if (w[1] == "Ctrl+A")
            QTest::keyClick(before, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(before, QHash<QString, Qt::Key>{{"Tab", Qt::Key_Tab},
                                                            {"Return", Qt::Key_Return},
                                                            {"Backspace", Qt::Key_Backspace},
                                                            {"Up", Qt::Key_Up},
                                                            {"Down", Qt::Key_Down}}
                                        .value(w[1]));
        if (w[1] == "Tab" || w[1] == "Return") {
            QTRY_VERIFY(QApplication::focusWidget() != before);
            awaitEntered();
        }
    } else if (verb == "type") {
        QTest::keyClicks(QApplication::focusWidget(), w[1]);
    } else if (verb == "up" || verb == "down") {
        QTest::mouseClick(verb == "up" ? ed->upButton() : ed->downButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    } else if (verb == "pick") {
        auto* list = qobject_cast<QComboBox*>(namedControl(ed, w[1]));
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(list->findText(w[2]), 0);
        QVERIFY(item.isValid());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        // The window manager gives the main window its activation back once the popup is gone; the
        // offscreen platform leaves it with the closed popup.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&e.p.window());
        QVERIFY(QTest::qWaitForWindowActive(&e.p.window()));
        QTRY_COMPARE(QApplication::focusWidget(), list);
    } else if (verb == "table" || verb == "tablepick") {
        const int row = w[1].toInt();
        const int col = w[2].toInt();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(row, col).center());
        QWidget* cellEditor =
            col <= ColTxFreq ? static_cast<QWidget*>(e.p.channels().inputBox()) : e.p.channels().inputList();
        QTRY_COMPARE(QApplication::focusWidget(), cellEditor);
        if (verb == "tablepick") {
            auto* list = e.p.channels().inputList();
            for (int i = 0; i < list->count() && list->currentText() != w[3]; ++i)
                pressKey(Qt::Key_Down);
            for (int i = 0; i < list->count() && list->currentText() != w[3]; ++i)
                pressKey(Qt::Key_Up);
            QCOMPARE(list->currentText(), w[3]);
        } else if (w[3] == "-") {
            pressKey(Qt::Key_Backspace); // the whole text is selected
        } else {
            QTest::keyClicks(QApplication::focusWidget(), w[3]);
        }
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!cellEditor->isVisible());
    } else if (verb == "cell") {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.cellRect(w[1].toInt(), w[2].toInt()).center());
        QTRY_COMPARE(e.p.window().mdiArea()->activeSubWindow(), e.p.channelFrame());
    } else if (verb == "reopen") {
        const QString shown = e.p.freeBytes();
        e.p.script.expectFile(e.dir.filePath("edit.dat"));
        e.p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(e.p.script);
        QVERIFY(!e.editor());
        QCOMPARE(e.p.freeBytes(), shown);
    } else if (verb == "free") {
        QCOMPARE(e.p.freeBytes(), w[1]);
    } else if (verb == "save") {
        // Saving leaves the keys where they are, but a cell box of the table ends its edit.
        QWidget* focus = QApplication::focusWidget();
        if (focus == e.p.channels().inputBox() || focus == e.p.channels().inputList())
            focus = &grid;
        e.p.script.expectMessage(e.p.state.session.languageChinese
                                     ? "改写警告!\n保存文件名:edit.dat"
                                     : "Overwrite Warning!\nSave File Name:edit.dat",
                                 platform::MsgButton::Ok);
        e.p.press(QKeySequence("Ctrl+S"));
        KARVO_VERIFY_DIALOGS(e.p.script);
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QVERIFY(e.p.state.document.savedImage == e.p.state.document.image);
    } else if (verb == "check") {
        verifyAsLoadedAfresh(e);
    } else if (verb == "record") {
        QCOMPARE(e.record(w[1].toInt()).toHex(' '), hex(qPrintable(w.mid(2).join(""))).toHex(' '));
    } else if (verb == "scan-add") {
        QCOMPARE(e.p.state.document.image.at(addr::ScanAddBits), w[1].toInt(nullptr, 16));
    } else if (verb == "close") {
        const RadioImage before = e.p.state.document.image;
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!e.editor());
        if (w.value(1) != "typed")
            QVERIFY(e.p.state.document.image == before);
    } else {
        QFAIL(qPrintable("no step " + step));
    }
}
} // namespace

class TestChannelEditForm : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void openingLoadsTheTablesCurrentChannel() {
        Editing e({{1, SimplexQtRecord}, {2, CarrierRecord}});
        const QByteArray before = e.record(2);
        ChannelEditForm* ed = e.open(2);
        QVERIFY(ed);
        QVERIFY(ed->isVisible());
        QCOMPARE(ed->channelBox()->text(), QString("2"));
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QCOMPARE(ed->txBox()->text(), QString("146.52500"));
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QCOMPARE(ed->encodeList()->currentText(), QString("None"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("High"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Narrow"));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Carrier"));
        QCOMPARE(ed->pttIdList()->currentText(), QString("On"));
        QCOMPARE(ed->autoDialList()->currentText(), QString("3"));
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QVERIFY(!ed->companderBox()->isChecked());
        QVERIFY(ed->txBox()->isEnabled());
        QVERIFY(ed->encodeList()->isEnabled());
        QVERIFY(!ed->priorityBox()->isEnabled());
        // Hidden for good, yet loaded.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ed->optSignalList(), ed->spUnmuteList(), ed->pttIdList(),
                                             ed->autoDialList(), ed->companderBox()})
            QVERIFY(!w->isVisible());
        QVERIFY(e.p.entryVisible(EntryChannelEdit));
        QVERIFY(e.p.entryChecked(EntryChannelEdit));
        // Loading writes back what it read.
        QCOMPARE(e.record(2), before);

        // The button again on the channel already shown refreshes the controls and selects the number.
        ed->busyLockList()->setCurrentIndex(-1);
        ed->channelBox()->deselect();
        e.p.channels().channelEditButton()->click();
        QCOMPARE(e.editor(), ed);
        QCOMPARE(ed->busyLockList()->currentText(), QString("Carrier"));
        QCOMPARE(ed->channelBox()->selectedText(), QString("2"));
        QCOMPARE(e.record(2), before);
    }

    // The channel box: clamp, wrap, Enter, keys dropped; the caption follows, the current row stays.
    void channelNumberBox() {
        Editing e({{1, SimplexQtRecord}, {5, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QLineEdit* box = ed->channelBox();
        enter(box);

        box->setText("17");
        QCOMPARE(box->text(), QString("16"));
        box->setText("5");
        QCOMPARE(ed->channel(), 5);
        QCOMPARE(e.p.state.cursor.currentRow, 1);
        QVERIFY(e.p.entryCaption(EntryChannel).endsWith(" - 5 ]"));
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));

        box->setText("1");
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->text(), QString("16"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("1"));
        QTest::mouseClick(ed->downButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("16"));
        QTest::mouseClick(ed->upButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("1"));

        // Typing over the selected number, then Up.
        box->selectAll();
        QTest::keyClicks(box, "5");
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("6"));

        // A third digit and Backspace are dropped; Enter corrects.
        box->setText("12");
        box->deselect();
        QTest::keyClick(box, Qt::Key_3);
        QCOMPARE(box->text(), QString("12"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("12"));
        box->setText("0");
        QCOMPARE(box->text(), QString("1"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QString("1"));
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(box->text(), QString("1"));
    }

    // The frequency boxes take digits and a point up to nine characters; the tone lists take
    // digits, the point and D, I, N (made capitals) up to five.
    void keyFilters() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QLineEdit* tx = ed->txBox();
        enter(tx);
        tx->clear();
        QTest::keyClicks(tx, "14a6.5-2500123");
        QCOMPARE(tx->text(), QString("146.52500"));
        QLineEdit* tone = ed->decodeList()->lineEdit();
        enter(ed->decodeList());
        tone->clear();
        QTest::keyClicks(ed->decodeList(), "d0x2i3n9");
        QCOMPARE(tone->text(), QString("D02I3"));
        tone->selectAll();
        QTest::keyClicks(ed->decodeList(), "88.5");
        QCOMPARE(tone->text(), QString("88.5"));
        leave(ed->encodeList());
        QCOMPARE(e.p.cell(1, ColDecode), QString("88.5"));
        QCOMPARE(e.p.cell(1, ColTxFreq), QString("146.52500"));
    }

    // A frequency typed and left for another child window is stored as well.
    void switchingToTheTableCommitsTheBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        enter(ed->txBox());
        QTest::keyClicks(ed->txBox(), "147");
        e.p.window().mdiArea()->setActiveSubWindow(e.p.channelFrame());
        QCoreApplication::processEvents();
        QCOMPARE(e.p.cell(1, ColTxFreq), QString("147.00000"));
        QCOMPARE(e.byte(1, 6), 0x70);
    }

    void eightChannelModelWrapsAtEight() {
        Editing e({{1, SimplexQtRecord}}, 0xF9, 0x01);
        QVERIFY(e.p.state.document.eightChannelModel);
        ChannelEditForm* ed = e.open(1);
        QLineEdit* box = ed->channelBox();
        box->setText("12");
        QCOMPARE(box->text(), QString("8"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->text(), QString("1"));
        QTest::mouseClick(ed->downButton(), Qt::LeftButton);
        QCOMPARE(box->text(), QString("8"));
    }

    // Stepping onto an empty channel clears the controls and writes nothing into its record.
    void browsingAnEmptyChannelWritesNothing() {
        Editing e({{1, "00206514 00206514 9e02 9e02 41 ff b0 fc"}});
        QByteArray oddEmpty = hex("ffffffff ffffffff ffff ffff 7f ff b3 00");
        setRecord(e.p.state, 2, oddEmpty);
        const RadioImage before = e.p.state.document.image;
        ChannelEditForm* ed = e.open(1);
        QVERIFY(ed->beatShiftBox()->isChecked());
        ed->channelBox()->setText("2");
        QVERIFY(ed->rxBox()->text().isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 ed->txBox(), ed->decodeList(), ed->encodeList(), ed->txPowerList(), ed->busyLockList(),
                 ed->beatShiftBox(), ed->scanAddBox(), ed->priorityBox()})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QCOMPARE(ed->autoDialList()->currentIndex(), -1);
        QVERIFY(e.p.state.document.image == before);
        // And back: channel 1 as it was.
        ed->channelBox()->setText("1");
        QVERIFY(ed->beatShiftBox()->isChecked());
        QVERIFY(e.p.state.document.image == before);
    }

    // Each control's store: the record bits, the table cell, at once.
    void fieldStores() {
        Editing e({{3, SimplexQtRecord}, {12, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(12);
        auto& s = e.p.state;

        ed->txPowerList()->setCurrentIndex(0); // High
        QCOMPARE(e.byte(12, 13) & 0x20, 0x20);
        QCOMPARE(e.p.cell(12, ColPower), QString("High"));
        ed->wideNarrowList()->setCurrentIndex(0); // Narrow
        QCOMPARE(e.byte(12, 13) & 0x10, 0x00);
        QCOMPARE(e.p.cell(12, ColWidth), QString("Narrow"));
        ed->beatShiftBox()->setChecked(false);
        QCOMPARE(e.byte(12, 13) & 0x40, 0x00);
        ed->beatShiftBox()->setChecked(true);
        QCOMPARE(e.byte(12, 13) & 0x40, 0x40);
        ed->companderBox()->setChecked(false);
        QCOMPARE(e.byte(12, 12) & 0x01, 0x00);

        // Decode 67.0 with the signalling column blank: Off, Carrier, QT/DQT, Option Signalling.
        QCOMPARE(e.items(ed->busyLockList()), (QStringList{"Off", "Carrier", "QT/DQT", "Option Signalling"}));
        ed->busyLockList()->setCurrentIndex(3);
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 3);
        ed->busyLockList()->setCurrentIndex(2);
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 2);
        ed->busyLockList()->setCurrentIndex(-1); // no selection: the byte stays
        QCOMPARE((e.byte(12, 12) >> 3) & 3, 2);
        ed->spUnmuteList()->setCurrentIndex(2);
        QCOMPARE((e.byte(12, 12) >> 5) & 3, 2);
        ed->autoDialList()->setCurrentIndex(7);
        QCOMPARE(e.byte(12, 15), 0xFF);
        ed->autoDialList()->setCurrentIndex(-1);
        QCOMPARE(e.byte(12, 15), 0xF8);

        // Scan add: channel 12 is bit 3 of 0x17F, channel 3 bit 2 of 0x17E.
        s.document.image.set(addr::ScanAddBitsHigh, 0x00);
        s.document.image.set(addr::ScanAddBits, 0x00);
        ed->scanAddBox()->setChecked(false);
        ed->scanAddBox()->setChecked(true);
        QCOMPARE(int(s.document.image.at(addr::ScanAddBitsHigh)), 0x08);
        QCOMPARE(e.p.cell(12, ColScanAdd), QString("Yes"));
        ed->channelBox()->setText("3");
        ed->scanAddBox()->setChecked(false);
        ed->scanAddBox()->setChecked(true);
        QCOMPARE(int(s.document.image.at(addr::ScanAddBits)), 0x04);
    }

    // TX power and wide/narrow stay when the window is closed by its close box.
    void powerAndWidthSurviveTheCloseBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        ed->txPowerList()->setCurrentIndex(0);
        ed->wideNarrowList()->setCurrentIndex(0);
        e.p.window().childWindows().subWindow(EntryChannelEdit)->close();
        QVERIFY(!e.editor());
        QCOMPARE(e.byte(1, 13) & 0x30, 0x20);
    }

    // The hidden lists show the record on a load and a browse, and store none of it.
    void hiddenListsNeverResetTheRecord_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<QString>("record");
        QTest::newRow("sp unmute 01 in a one-item list, auto-dial byte 00, DTMF on")
            << 0 << "00206514 00206514 9e02 9e02 20 ff b1 00";
        QTest::newRow("fleet list 3") << 1 << "00206514 00206514 ffff ffff 42 ff b4 fb";
    }
    void hiddenListsNeverResetTheRecord() {
        QFETCH(int, pttIdType);
        QFETCH(QString, record);
        const QByteArray rec = QByteArray(record.toLatin1());
        Editing e({{1, rec.constData()}, {2, SimplexQtRecord}}, 0xF8, 0x01, pttIdType);
        const QByteArray before = e.record(1);
        ChannelEditForm* ed = e.open(1);
        QCOMPARE(e.record(1), before);
        ed->channelBox()->setText("2");
        ed->channelBox()->setText("1");
        QCOMPARE(e.record(1), before);
        ed->closeButton()->click();
        QCOMPARE(e.record(1), before);
    }

    // Emptying RX in the editor empties the channel as the table does, and unticks its scan add;
    // emptying it in the table, with the editor open on it, leaves the scan-add bit alone.
    void emptiedRxClearsTheChannel_data() {
        QTest::addColumn<bool>("inEditor");
        QTest::addColumn<int>("scanAddBits");
        QTest::newRow("in the editor") << true << 0x01;
        QTest::newRow("in the table") << false << 0x03;
    }
    void emptiedRxClearsTheChannel() {
        QFETCH(bool, inEditor);
        Editing e({{1, SimplexQtRecord}, {2, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(2);
        e.p.state.document.image.set(addr::ScanAddBits, 0x03);
        if (inEditor) {
            enter(ed->rxBox());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // over the selected text
            QVERIFY(ed->rxBox()->text().isEmpty());
            QVERIFY(!ed->txBox()->isEnabled());
            QVERIFY(!ed->scanAddBox()->isChecked());
            QTest::mouseClick(ed->channelBox(), Qt::LeftButton, {}, ed->channelBox()->rect().center());
            QTRY_COMPARE(QApplication::focusWidget(), ed->channelBox());
        } else {
            QTest::mouseClick(e.p.grid().viewport(), Qt::LeftButton, {}, e.p.grid().cellRect(2, 1).center());
            QTRY_VERIFY(e.p.channels().inputBox()->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // the whole text is selected
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(ed->rxBox()->text().isEmpty());
        }
        QCOMPARE(e.record(2), QByteArray(16, char(0xFF)));
        QCOMPARE(e.p.row(2, ColRxFreq, ColPttId), QStringList(9, QString()));
        QTEST(int(e.p.state.document.image.at(addr::ScanAddBits)), "scanAddBits");
    }

    // The Close button on an empty RX box clears the channel; on an empty channel it writes nothing.
    void closeWithEmptyRxClearsTheChannel() {
        Editing e({{1, SimplexQtRecord}, {2, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(2);
        ed->rxBox()->clear();
        ed->closeButton()->click();
        QVERIFY(!e.editor());
        QCOMPARE(e.record(2), QByteArray(16, char(0xFF)));
        QVERIFY(e.p.cell(2, ColRxFreq).isEmpty());

        setRecord(e.p.state, 3, hex("ffffffff ffffffff ffff ffff 7f ff b3 00"));
        const RadioImage before = e.p.state.document.image;
        ed = e.open(3);
        ed->closeButton()->click();
        QVERIFY(e.p.state.document.image == before);
    }

    // A new channel typed into an empty RX box gets its defaults and is stored.
    void newChannelFromTheRxBox() {
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(5);
        e.p.state.document.image.set(addr::ScanAddBits, 0x00);
        enter(ed->rxBox());
        QTest::keyClicks(ed->rxBox(), "146.52");
        QTest::keyClicks(ed->rxBox(), "x");
        QCOMPARE(ed->rxBox()->text(), QString("146.52"));
        QVERIFY(!ed->txBox()->isEnabled());
        leave(ed->channelBox());
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QVERIFY(ed->scanAddBox()->isChecked());
        QVERIFY(!ed->beatShiftBox()->isChecked());
        QVERIFY(!ed->companderBox()->isChecked());
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("High"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Wide"));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Off"));
        QCOMPARE(e.record(5), hex("00206514 ffffffff ffff ffff 80 bf b0 f8"));
        QCOMPARE(e.p.row(5, ColRxFreq, ColScanAdd),
                 (QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes"}));
        QCOMPARE(int(e.p.state.document.image.at(addr::ScanAddBits)), 0x10);
    }

    // New-channel defaults go only to the empty channel whose RX box was entered. Entered, then
    // another channel loaded, or never entered: a frequency typed into a programmed channel keeps
    // its busy lock, compander, signalling, speaker unmute and beat shift, however the box is left.
    void newChannelDefaultsStayOnTheirChannel_data() {
        QTest::addColumn<bool>("emptyRxEntered");
        QTest::addColumn<QString>("way");
        for (bool entered : {true, false})
            for (const char* way : {"Tab", "Close"})
                QTest::addRow("%s, left by %s",
                              entered ? "empty RX entered, another channel loaded" : "not entered", way)
                    << entered << QString(way);
    }
    void newChannelDefaultsStayOnTheirChannel() {
        QFETCH(bool, emptyRxEntered);
        QFETCH(QString, way);
        const char* programmed = "00206514 00206514 ffff ffff f9 ff b1 f8";
        Editing e({{1, programmed}, {2, programmed}, {3, programmed}, {4, programmed}});
        ChannelEditForm* ed = e.open(4);
        auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        auto click = [](QWidget* w) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            QTRY_COMPARE(QApplication::focusWidget(), w);
        };
        click(ed->channelBox());
        key(Qt::Key_Up);
        QCOMPARE(ed->channelBox()->text(), QString("5"));
        if (emptyRxEntered) {
            key(Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), ed->rxBox());
            QVERIFY(ed->rxBox()->text().isEmpty());
            click(ed->channelBox());
        }
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(ed->channelBox()->text(), QString("3"));
        click(ed->rxBox());
        QTRY_COMPARE(ed->rxBox()->selectedText(), QString("146.52000"));
        QTest::keyClicks(QApplication::focusWidget(), "147");
        QCOMPARE(ed->rxBox()->text(), QString("147"));
        if (way == "Tab") {
            key(Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != ed->rxBox());
        } else {
            QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!e.editor());
        }
        QCOMPARE(e.record(3).toHex(' '), hex("00007014 00206514 ffff ffff f9 ff b1 f8").toHex(' '));
        QCOMPARE(e.record(5), QByteArray(16, char(0xFF)));
    }

    // An RX entry on a channel that is empty in the record gives it the new-channel defaults, however
    // its box came to be empty; on a programmed channel it keeps the channel's own settings and its
    // scan add, also when the box was emptied on the way. Stepping to an empty channel with the focus
    // in another box writes nothing. The window shows what the record holds, so an untouched Close
    // stores nothing more. Channel 1 was typed in the table; channels 2 and 3 are empty.
    void rxEntryOnANewOrAProgrammedChannel_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("channel"); // the channel entered, or the one stepped from
        QTest::addColumn<QByteArray>("channel1");
        QTest::addColumn<QByteArray>("channel2");
        QTest::addColumn<QByteArray>("channel3");
        QTest::addColumn<int>("scanAddBits"); // channels 1 to 3
        QTest::addColumn<QString>("shown");   // beat shift, scan add, busy lock
        const QByteArray typed = hex(TableTypedRecord), empty(16, char(0xFF));
        const QByteArray retyped = hex("00007014 ffffffff ffff ffff f9 ff b0 f8");
        const QByteArray newChannel = hex("00007014 ffffffff ffff ffff 80 bf b0 f8");
        const QByteArray newChannel146 = hex("00206514 ffffffff ffff ffff 80 bf b0 f8");
        for (const char* way :
             {"click, typed over the selection", "click, Backspace, typed", "Tab from the channel box",
              "Enter in the channel box", "up-down with the focus in RX"}) {
            QTest::addRow("%s, programmed", way) << QString(way) << 1 << retyped << empty << empty << 0b001
                                                 << "ticked, ticked, Option Signalling";
            QTest::addRow("%s, empty", way)
                << QString(way) << 2 << typed << newChannel << empty << 0b011 << "unticked, ticked, Off";
        }
        // Left empty, the box has emptied the channel: the frequency typed next makes a new one.
        QTest::newRow("click, Backspace, left empty, typed, programmed")
            << "click, Backspace, left empty, typed" << 1 << newChannel << empty << empty << 0b001
            << "unticked, ticked, Off";
        for (const char* way : {"focus in TX, up-down", "focus in the decode list, up-down"}) {
            QTest::addRow("%s, from programmed", way)
                << QString(way) << 1 << typed << empty << empty << 0b001 << "unticked, unticked, ";
            QTest::addRow("%s, from a new channel", way)
                << QString(way) << 2 << typed << newChannel146 << empty << 0b011 << "unticked, unticked, ";
        }
    }
    void rxEntryOnANewOrAProgrammedChannel() {
        QFETCH(QString, way);
        QFETCH(int, channel);
        Editing e({});
        e.typeInTable(1, ColRxFreq, "146.52");
        QTRY_COMPARE(e.p.grid().currentGridColumn(), int(ColTxFreq)); // Enter moves on to TX
        QCOMPARE(e.record(1), hex(TableTypedRecord));
        auto& image = e.p.state.document.image;
        // Channels 2 and 3 start outside the scan list.
        image.set(addr::ScanAddBits, static_cast<std::uint8_t>(image.at(addr::ScanAddBits) & ~0x06));
        QCOMPARE(image.at(addr::ScanAddBits) & 0x07, 0x01);

        const bool stepping = way.endsWith(", up-down");
        const bool throughUpDown = way.startsWith("up-down");
        // The up-down brings the entered channel into the box that has the focus.
        ChannelEditForm* ed = e.open(throughUpDown ? 3 - channel : channel);
        if (way.startsWith("click") || throughUpDown) {
            clickInto(ed->rxBox());
        } else if (way.startsWith("Tab") || way.startsWith("Enter")) {
            clickInto(ed->channelBox());
            pressKey(way.startsWith("Tab") ? Qt::Key_Tab : Qt::Key_Return);
            QTRY_COMPARE(QApplication::focusWidget(), ed->rxBox());
        } else {
            // Into the box the focus stays in as the channel changes.
            if (channel == 2) {
                clickInto(ed->rxBox());
                QTest::keyClicks(QApplication::focusWidget(), "146.52");
                pressKey(Qt::Key_Tab);
                QTRY_COMPARE(QApplication::focusWidget(), ed->txBox());
            } else {
                clickInto(ed->txBox());
            }
            if (way.contains("decode")) {
                pressKey(Qt::Key_Tab);
                QTRY_COMPARE(QApplication::focusWidget(), ed->decodeList());
            }
        }
        if (throughUpDown) {
            QTest::mouseClick(channel == 2 ? ed->upButton() : ed->downButton(), Qt::LeftButton);
            QCOMPARE(ed->channel(), channel);
            QCOMPARE(QApplication::focusWidget(), ed->rxBox());
        }
        if (stepping) {
            QTest::mouseClick(ed->upButton(), Qt::LeftButton);
            QCOMPARE(ed->channel(), channel + 1);
            QCoreApplication::processEvents();
        } else {
            if (way.contains("Backspace") || throughUpDown)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            if (way.contains("Backspace")) {
                pressKey(Qt::Key_Backspace);
                QVERIFY(ed->rxBox()->text().isEmpty());
            }
            if (way.contains("left empty")) {
                pressKey(Qt::Key_Tab);
                QTRY_VERIFY(QApplication::focusWidget() != ed->rxBox());
                QCOMPARE(e.record(1), QByteArray(16, char(0xFF)));
                clickInto(ed->rxBox());
            }
            QTest::keyClicks(QApplication::focusWidget(), "147");
            QCOMPARE(ed->rxBox()->text(), QString("147"));
            pressKey(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), ed->txBox());
        }

        QFETCH(QByteArray, channel1);
        QFETCH(QByteArray, channel2);
        QFETCH(QByteArray, channel3);
        QCOMPARE(e.record(1).toHex(' '), channel1.toHex(' '));
        QCOMPARE(e.record(2).toHex(' '), channel2.toHex(' '));
        QCOMPARE(e.record(3).toHex(' '), channel3.toHex(' '));
        QTEST(image.at(addr::ScanAddBits) & 0x07, "scanAddBits");
        auto tick = [](QCheckBox* box) { return box->isChecked() ? QString("ticked") : QString("unticked"); };
        QTEST(
            QStringList({tick(ed->beatShiftBox()), tick(ed->scanAddBox()), ed->busyLockList()->currentText()})
                .join(", "),
            "shown");

        const RadioImage shown = image;
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!e.editor());
        QVERIFY(image == shown);
    }

    // After every entry the editor and the table show what the image, loaded afresh, shows; a box
    // emptied and refilled before it is left changes only what was typed; an untouched Close writes
    // nothing. Each sequence runs on a file's image (signalling columns hidden) and after a read
    // (shown), on channels with every field set.
    void everyEntryShowsWhatAFreshLoadShows_data() {
        QTest::addColumn<bool>("columnsShown");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("steps");
        const QList<QPair<const char*, const char*>> sequences = {
            {"RX retyped after Ctrl+A and Backspace, saved",
             "open 1, check, click rx, key Ctrl+A, key Backspace, type 147, key Tab, check, "
             "record 1 00007014 00206514 e803 e803 e9 cf b0 f8, scan-add 0b, save, check, close"},
            {"RX emptied by Tab and Backspace, the same frequency typed again",
             "open 3, click channel, key Tab, key Backspace, type 146.55, key Tab, check, "
             "record 3 00506514 00001615 1328 7403 55 9f b1 ff, scan-add 0b, close"},
            {"RX retyped after Backspace, left by a click",
             "open 2, click rx, key Backspace, type 146.6, click channel, check, "
             "record 2 00006614 00306514 1328 eca9 33 ef b4 fc, close"},
            {"RX retyped after Backspace, left by Enter",
             "open 4, click rx, key Backspace, type 146.575, key Return, check, "
             "record 4 00756514 00756514 ffff 13a8 18 bf b0 f9, close"},
            {"RX typed over the selection", "open 2, click rx, type 147.5, key Tab, check, record 2 00007514 "
                                            "00306514 1328 eca9 33 ef b4 fc, "
                                            "close"},
            {"RX emptied and left", "open 2, click rx, key Backspace, key Tab, check, close"},
            {"new channel from the RX box", "open 6, click rx, type 146.8, key Tab, check, close"},
            {"TX emptied and refilled",
             "open 3, click tx, key Ctrl+A, key Backspace, type 151, key Tab, check, "
             "record 3 00506514 00001015 1328 7403 55 9f b1 ff, close"},
            {"TX emptied and left, then refilled",
             "open 3, click tx, key Backspace, key Tab, check, record 3 00506514 ffffffff 1328 ffff 55 9f b1 "
             "ff, "
             "click tx, type 151, key Tab, check, record 3 00506514 00001015 1328 ffff 55 9f b1 ff, close"},
            {"TX typed over the selection", "open 2, click tx, type 146.6, key Tab, check, close"},
            {"RX emptied, the up-down there and back", "open 1, click rx, key Backspace, up, check, down, "
                                                       "check, key Ctrl+A, type 147, key Tab, check, close"},
            {"TX emptied, the up-down there and back",
             "open 3, click tx, key Backspace, down, check, up, check, close"},
            {"channel box arrows onto an empty channel and back",
             "open 2, click channel, key Up, check, key Up, check, key Up, check, key Down, check, key Down, "
             "check, "
             "close"},
            {"decode chosen, None and a tone", "open 3, click decode, pick decode None, key Tab, check, "
                                               "record 3 00506514 00001615 ffff 7403 45 9f b1 ff, "
                                               "click decode, pick decode D023N, key Tab, check, record 3 "
                                               "00506514 00001615 1328 7403 45 9f b1 ff, "
                                               "close"},
            {"decode typed, emptied, typed",
             "open 1, click decode, key Backspace, type 100, key Tab, check, "
             "record 1 00206514 00206514 e803 e803 e9 cf b0 f8, click decode, key Backspace, key Tab, check, "
             "record 1 00206514 00206514 ffff e803 e9 cf b0 f8, click decode, type 88.5, key Tab, check, "
             "record 1 00206514 00206514 7503 e803 e9 cf b0 f8, close"},
            {"decode typed where there was none", "open 4, click decode, type 67, key Tab, check, close"},
            {"encode chosen, typed and emptied",
             "open 2, click encode, pick encode 88.5, key Tab, check, click encode, key Backspace, type "
             "d754i, "
             "key Tab, check, record 2 00256514 00306514 1328 eca9 33 ef b4 fc, click encode, key Backspace, "
             "key Tab, check, record 2 00256514 00306514 1328 ffff 33 ef b4 fc, close"},
            {"encode emptied and refilled",
             "open 4, click encode, key Ctrl+A, key Backspace, type D023I, key Tab, check, "
             "record 4 00756514 00756514 ffff 13a8 18 bf b0 f9, close"},
            {"table entries on the editor's channel",
             "open 1, table 1 1 147, check, table 1 2 -, check, table 1 2 151, check, table 1 3 D023, check, "
             "tablepick 1 4 88.5, check, tablepick 1 5 High, check, close"},
            {"table entries on other channels",
             "open 1, table 3 1 146.55, check, table 3 2 -, check, table 3 1 -, check, "
             "table 3 1 146.7, check, table 4 3 100, check, close"},
            {"decode emptied, the up-down there and back",
             "open 1, click decode, key Backspace, up, check, down, check, "
             "record 1 00206514 00206514 ffff e803 e9 cf b0 f8, close"},
            {"RX emptied in the editor, typed in the table",
             "open 1, click rx, key Backspace, table 1 1 147, check, close"},
            {"TX emptied in the table, typed in the editor",
             "open 3, table 3 2 -, check, click tx, type 151, key Tab, check, "
             "record 3 00506514 00001015 1328 ffff 55 9f b1 ff, close"},
        };
        for (bool shown : {false, true})
            for (const auto& [name, steps] : sequences)
                QTest::addRow("%s, %s", name, shown ? "signalling shown" : "signalling hidden")
                    << shown << false << QString(steps);
        // The words of the other language: the sequences that name no list item.
        for (const auto& [name, steps] : sequences)
            if (!QString(steps).contains("pick"))
                QTest::addRow("%s, Chinese", name) << false << true << QString(steps);
    }
    void everyEntryShowsWhatAFreshLoadShows() {
        QFETCH(bool, columnsShown);
        QFETCH(bool, chinese);
        QFETCH(QString, steps);
        Editing e(EveryFieldSet, 0xF8, 0x01, 1);
        e.p.state.document.image.set(addr::ScanAddBits, EveryFieldSetScanAdd);
        e.p.state.session.priorityFixed = true;
        e.p.state.session.priorityChannelNo = 2;
        if (chinese) {
            e.p.script.expectDialog("LanguageForm", chooseLanguage(true));
            e.p.trigger("MnuSetupLanguageFileSetup");
            KARVO_VERIFY_DIALOGS(e.p.script);
        }
        if (columnsShown)
            e.p.channels().LayoutAfterTransfer();
        e.p.channels().RefreshChannelGrid();
        for (const QString& step : steps.split(", ")) {
            runStep(e, step);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("at the step: " + step));
        }
    }

    // The free channel memory follows every way a channel gets or loses its RX frequency, in the
    // editor and in the table: what the table shows is what the saved file, opened again, counts.
    // Four of the 16 channels are programmed (192 free bytes).
    void freeBytesFollowEveryChannelMadeOrEmptied_data() {
        QTest::addColumn<QString>("steps");
        const QList<QPair<const char*, const char*>> ways = {
            {"editor: new channel, Tab", "open 6, click rx, type 146.8, key Tab, free 176"},
            {"editor: new channel, Enter", "open 6, click rx, type 146.8, key Return, free 176"},
            {"editor: new channel, a click on the table", "open 6, click rx, type 146.8, cell 8 2, free 176"},
            {"editor: new channel, Close", "open 6, click rx, type 146.8, close typed, free 176"},
            {"editor: new channel, Ctrl+S", "open 6, click rx, type 146.8, save, free 176"},
            {"editor: RX emptied, Tab", "open 2, click rx, key Backspace, key Tab, free 208"},
            {"editor: RX emptied, the up-down", "open 2, click rx, key Backspace, up, free 208"},
            {"editor: RX emptied, a click on the table",
             "open 2, click rx, key Backspace, cell 8 2, free 208"},
            {"editor: RX emptied, Close", "open 2, click rx, key Backspace, close typed, free 208"},
            {"editor: RX emptied, Ctrl+S", "open 2, click rx, key Backspace, save, free 208"},
            {"table: RX typed, Enter", "table 6 1 146.8, free 176"},
            {"table: RX typed, a click on another cell", "cell 6 1, type 146.8, cell 8 3, free 176"},
            {"table: RX typed to the ninth character", "cell 6 1, type 146.80000, free 176"},
            {"table: RX typed, Ctrl+S", "cell 6 1, type 146.8, save, free 176"},
            {"table: RX typed, editor open", "open 1, table 6 1 146.8, free 176"},
            {"table: RX emptied, Enter", "table 2 1 -, free 208"},
            {"table: RX emptied, a click on another cell", "cell 2 1, key Backspace, cell 8 3, free 208"},
            {"table: RX emptied, editor open", "open 2, table 2 1 -, free 208"},
        };
        for (const auto& [name, steps] : ways)
            QTest::newRow(name) << QString(steps);
    }
    void freeBytesFollowEveryChannelMadeOrEmptied() {
        QFETCH(QString, steps);
        Editing e(EveryFieldSet, 0xF8, 0x01, 1);
        QCOMPARE(e.p.freeBytes(), QString("192"));
        QStringList all = steps.split(", ");
        all << "check";
        for (const QString& step : all) {
            runStep(e, step);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable("at the step: " + step));
        }
        if (e.p.state.document.savedImage != e.p.state.document.image)
            runStep(e, "save");
        runStep(e, "reopen");
    }

    // A channel typed into the table shows in the editor with its record's own settings, whatever
    // another channel, a read or a language switch left behind: the busy list shows the record's
    // code, and an untouched Close writes nothing. Channels 1 to 3 hold tones and other byte-12 codes;
    // channel 3 is edited before the language goes to Chinese and back.
    void tableTypedChannelShowsItsOwnRecord_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("editorOpen"); // the editor is open while the table entry is made
        for (bool read : {false, true})
            for (bool open : {false, true})
                QTest::addRow("%s, editor %s", read ? "read from the radio" : "opened from a file",
                              open ? "open during the entry" : "opened afterwards")
                    << read << open;
    }
    void tableTypedChannelShowsItsOwnRecord() {
        QFETCH(bool, read);
        QFETCH(bool, editorOpen);
        const std::vector<std::pair<int, const char*>> channels = {
            {1, "00206514 00206514 9e02 9e02 53 df b1 f8"}, // 67.0, DTMF, busy QT/DQT, unmute code 2
            {2, "00206514 00206514 ffff ffff 2b af b0 f9"}, // no tone, DTMF, busy Carrier, unmute code 1
            {3, "00206514 00206514 1328 1328 15 df b1 fa"}, // D023N, FleetCall, busy QT/DQT
        };
        Editing e(channels);
        if (read) {
            e.readFromRadio(channels);
            QCOMPARE(e.p.cell(3, ColOptSignal), QString("FleetCall"));
        }
        ChannelEditForm* ed = e.open(3);
        // From RX past TX, the tone lists, power and width to the busy list.
        clickInto(ed->rxBox());
        for (int i = 0; i < 6; ++i)
            pressKey(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ed->busyLockList());
        pressKey(Qt::Key_Down); // QT/DQT to Option Signalling
        QCOMPARE(e.byte(3, 12), 0x1D);
        pressKey(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ed->beatShiftBox());
        for (bool chinese : {true, false}) {
            e.p.script.expectDialog("LanguageForm", chooseLanguage(chinese));
            e.p.trigger("MnuSetupLanguageFileSetup");
            KARVO_VERIFY_DIALOGS(e.p.script);
        }
        QVERIFY(!e.editor());
        if (editorOpen)
            e.open(3);

        // Into the table's RX cell of channel 4 by a click, 140 and Enter, then Esc in its TX cell.
        ChannelGrid& grid = e.p.grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4, ColRxFreq).center());
        QTRY_VERIFY(e.p.channels().inputBox()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "140");
        pressKey(Qt::Key_Return);
        QTRY_COMPARE(grid.currentGridColumn(), int(ColTxFreq));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(4, ColTxFreq).center());
        QTRY_VERIFY(e.p.channels().inputBox()->hasFocus());
        pressKey(Qt::Key_Escape);
        QTRY_COMPARE(grid.currentGridColumn(), int(ColDecode));
        const QByteArray typed = hex("00000014 ffffffff ffff ffff f9 ff b0 f8");
        QCOMPARE(e.record(4).toHex(' '), typed.toHex(' '));

        ed = editorOpen ? e.editor() : e.open(4);
        QCOMPARE(ed->channel(), 4);
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        QVERIFY(ed->beatShiftBox()->isChecked());
        QVERIFY(ed->scanAddBox()->isChecked());
        const RadioImage before = e.p.state.document.image;
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!e.editor());
        QCOMPARE(e.record(4).toHex(' '), typed.toHex(' '));
        QVERIFY(e.p.state.document.image == before);
    }

    // A decode or signalling choice made in the table stores what the table stores and no more,
    // whether the editor is open on the channel or not; the editor's lists follow the choice and
    // show the record's busy lock as it stands, and an untouched Close writes nothing.
    void tableChoiceKeepsTheOtherCodes_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<int>("byte12");
        QTest::addColumn<QString>("squelch"); // the first speaker-unmute item
        for (bool open : {false, true}) {
            const char* editor = open ? "editor open" : "editor opened afterwards";
            QTest::addRow("signalling None, %s", editor) << int(ColOptSignal) << open << 0x18 << "Carrier";
            QTest::addRow("decode 67.0, %s", editor) << int(ColDecode) << open << 0x1A << "QT/DQT";
        }
    }
    void tableChoiceKeepsTheOtherCodes() {
        QFETCH(int, col);
        QFETCH(bool, editorOpen);
        // No tone, DTMF signalling, busy lock on option signalling.
        Editing e({{1, SimplexQtRecord}, {3, "00206514 00206514 ffff ffff 1a af b0 f8"}});
        e.p.channels().LayoutAfterTransfer();
        e.p.channels().RefreshChannelGrid();
        if (editorOpen)
            QCOMPARE(e.open(3)->busyLockList()->currentText(), QString("Option Signalling"));
        e.p.channels().BeginCellEdit(3, col);
        QTRY_COMPARE(QApplication::focusWidget(), e.p.channels().inputList());
        if (col == ColDecode)
            QTest::keyClicks(QApplication::focusWidget(), "67");
        else
            pressKey(Qt::Key_Up); // DTMF to None
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!e.p.channels().inputList()->isVisible());
        QCOMPARE(e.p.cell(3, col), QString(col == ColDecode ? "67.0" : "None"));
        QTEST(e.byte(3, 12), "byte12");

        ChannelEditForm* ed = editorOpen ? e.editor() : e.open(3);
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        QTEST(ed->spUnmuteList()->itemText(0), "squelch");
        const RadioImage before = e.p.state.document.image;
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!e.editor());
        QVERIFY(e.p.state.document.image == before);
    }

    // The editor's choices reach the table row of the editor's own channel.
    void editorChoicesReachTheTable() {
        Editing e({{1, SimplexQtRecord}, {4, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        e.p.grid().setCurrentGridCell(4, ColTxFreq);
        QCOMPARE(ed->channel(), 4);
        // A decode tone picked after stepping goes to the editor's channel, not the table's row.
        ed->channelBox()->setText("1");
        QComboBox* list = ed->decodeList();
        enter(list);
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(list->findText("88.5"), 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(e.p.cell(1, ColDecode), QString("88.5"));
        QCOMPARE(e.p.cell(4, ColDecode), QString("67.0"));
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(e.byte(1, 8), 0x75);
        QCOMPARE(e.byte(1, 9), 0x03);
    }

    // The table's frequency entries, made in its own box, reach the open editor.
    void tableFrequencyEntriesReachTheEditor() {
        Editing e({{1, SimplexQtRecord}, {4, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);

        e.typeInTable(1, ColTxFreq, "");
        QVERIFY(ed->txBox()->text().isEmpty());
        QVERIFY(!ed->encodeList()->isEnabled());
        QCOMPARE(ed->encodeList()->currentText(), QString("None"));
        QCOMPARE(e.p.cell(1, ColEncode), QString("None"));

        e.typeInTable(1, ColTxFreq, "151.0125");
        QCOMPARE(ed->txBox()->text(), QString("151.01250"));
        QVERIFY(ed->encodeList()->isEnabled());

        e.typeInTable(1, ColRxFreq, "150");
        QCOMPARE(ed->rxBox()->text(), QString("150.00000"));
        QCOMPARE(ed->txBox()->text(), QString("151.01250"));
        QCOMPARE(ed->decodeList()->currentText(), QString("67.0"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("Low"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Wide"));
        QVERIFY(!ed->scanAddBox()->isChecked());
        QCOMPARE(e.p.row(1, ColRxFreq, ColScanAdd),
                 (QStringList{"150.00000", "151.01250", "67.0", "None", "Low", "Wide", "No"}));

        // RX emptied in the table: the channel is gone and the controls are cleared.
        e.typeInTable(1, ColRxFreq, "");
        QVERIFY(ed->rxBox()->text().isEmpty());
        QVERIFY(!ed->txBox()->isEnabled());
        QVERIFY(!ed->decodeList()->isEnabled());
        QVERIFY(!ed->txPowerList()->isEnabled());
        QCOMPARE(e.record(1), QByteArray(16, char(0xFF)));
        QCOMPARE(e.p.row(1, ColRxFreq, ColPttId), QStringList(9, QString()));
    }

    // A change of the priority mode or channel elsewhere reaches the open editor's box, and only its box.
    void priorityStateReachesTheOpenEditor() {
        Editing e({{1, SimplexQtRecord}, {2, SimplexQtRecord}});
        // No editor: none is created.
        e.p.program->imageChanges().announce(ImageArea::PriorityChannel, nullptr);
        QVERIFY(!e.editor());
        ChannelEditForm* ed = e.open(2);
        QVERIFY(!ed->priorityBox()->isEnabled());
        const RadioImage before = e.p.state.document.image;
        e.p.state.session.priorityFixed = true;
        e.p.state.session.priorityChannelNo = 2;
        e.p.program->imageChanges().announce(ImageArea::PriorityChannel, nullptr);
        QVERIFY(ed->priorityBox()->isEnabled());
        QVERIFY(ed->priorityBox()->isChecked());
        QVERIFY(e.p.state.document.image == before);
    }

    // A new channel typed into the table while the editor shows it: enabled, on its defaults, and
    // offered as the priority channel when it is the one.
    void tableNewChannelReachesTheEditor() {
        Editing e({{1, SimplexQtRecord}});
        e.p.state.session.priorityFixed = true;
        e.p.state.session.priorityChannelNo = 5;
        ChannelEditForm* ed = e.open(1);
        e.p.grid().setCurrentGridCell(5, ColRxFreq);
        QCOMPARE(ed->channel(), 5);
        QVERIFY(!ed->txBox()->isEnabled());
        QVERIFY(!ed->priorityBox()->isEnabled());

        e.typeInTable(5, ColRxFreq, "146.52");
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QVERIFY(ed->txBox()->isEnabled());
        QVERIFY(!ed->encodeList()->isEnabled());
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QCOMPARE(ed->encodeList()->currentText(), QString("None"));
        QCOMPARE(ed->txPowerList()->currentText(), QString("High"));
        QCOMPARE(ed->wideNarrowList()->currentText(), QString("Wide"));
        QVERIFY(ed->scanAddBox()->isEnabled());
        QVERIFY(ed->scanAddBox()->isChecked());
        QCOMPARE(ed->autoDialList()->currentText(), QString("1"));
        QVERIFY(ed->priorityBox()->isEnabled());
        QVERIFY(ed->priorityBox()->isChecked());
        QCOMPARE(e.p.state.session.priorityChannelNo, 5);
        QCOMPARE(e.p.row(5, ColRxFreq, ColScanAdd),
                 (QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes"}));
    }

    // Opening a table cell editor shows that row in the editor; an empty row clears it.
    void tableCellEditorShowsItsRow() {
        Editing e({{1, SimplexQtRecord}, {2, CarrierRecord}});
        ChannelEditForm* ed = e.open(1);
        e.p.channels().BeginCellEdit(2, ColDecode);
        QCOMPARE(ed->channel(), 2);
        QCOMPARE(ed->rxBox()->text(), QString("146.52000"));
        QCOMPARE(ed->txBox()->text(), QString("146.52500"));
        QCOMPARE(ed->decodeList()->currentText(), QString("None"));
        QTest::keyClick(e.p.channels().inputList(), Qt::Key_Escape);

        e.p.channels().BeginCellEdit(6, ColRxFreq);
        QCOMPARE(ed->channel(), 6);
        QVERIFY(ed->rxBox()->text().isEmpty());
        QVERIFY(!ed->decodeList()->isEnabled());
        QTest::keyClick(e.p.channels().inputBox(), Qt::Key_Escape);
        QVERIFY(e.record(6) == QByteArray(16, char(0xFF)));
    }

    // A choice in the table's list editor, or a tone typed into it, shows in the editor's control,
    // whose own handling then runs as for a choice made there.
    void tableListChoicesReachTheEditor_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decode") << int(ColDecode) << "88.5" << false << "ComDecode"
                                << "88.5";
        QTest::newRow("decode typed") << int(ColDecode) << "88.57" << true << "ComDecode"
                                      << "88.5";
        QTest::newRow("encode") << int(ColEncode) << "D023N" << false << "ComEncode"
                                << "D023N";
        QTest::newRow("encode typed") << int(ColEncode) << "d8.9" << true << "ComEncode"
                                      << "D707N";
        QTest::newRow("power") << int(ColPower) << "High" << false << "ComTxPower"
                               << "High";
        QTest::newRow("width") << int(ColWidth) << "Narrow" << false << "ComWideNarrow"
                               << "Narrow";
        QTest::newRow("scan add") << int(ColScanAdd) << "No" << false << "ChkScanAdd"
                                  << "unticked";
        QTest::newRow("signalling") << int(ColOptSignal) << "DTMF" << false << "ComSelSignal"
                                    << "DTMF";
        QTest::newRow("ptt id") << int(ColPttId) << "On" << false << "ComPTTID"
                                << "On";
    }
    void tableListChoicesReachTheEditor() {
        QFETCH(int, col);
        QFETCH(QString, input);
        QFETCH(bool, typed);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        Editing e({{1, SimplexQtRecord}, {3, SimplexQtRecord}});
        e.p.state.document.image.set(addr::ScanAddBits, 0x05);
        e.p.channels().LayoutAfterTransfer();
        e.p.channels().RefreshChannelGrid();
        ChannelEditForm* ed = e.open(3);
        e.p.channels().BeginCellEdit(3, col);
        QComboBox* list = e.p.channels().inputList();
        QVERIFY(list->isVisible());
        if (typed) {
            QTRY_COMPARE(QApplication::focusWidget(), list);
            QTest::keyClicks(list, input); // the list opens with its text selected
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            // A choice is stored and shown at once; the list is still open.
            list->setCurrentIndex(list->findText(input));
        }
        QWidget* w = ed->findChild<QWidget*>(control);
        QVERIFY(w);
        if (auto* box = qobject_cast<QCheckBox*>(w))
            QCOMPARE(box->isChecked() ? QString("ticked") : QString("unticked"), shown);
        else
            QCOMPARE(qobject_cast<QComboBox*>(w)->currentText(), shown);
        QCOMPARE(e.p.cell(3, col), shown == "unticked" ? input : shown);
        if (col == ColScanAdd)
            QCOMPARE(int(e.p.state.document.image.at(addr::ScanAddBits)), 0x01);
        // Channel 1 is not touched by an edit of row 3.
        QCOMPARE(e.record(1), hex(SimplexQtRecord));
    }

    // The editor's frequency boxes: the entry rule's result shown in the box and stored in the row,
    // the range warning, and a result no record can hold refused.
    void editorFrequencyEntry_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rx on the raster") << int(ColRxFreq) << "146.5123" << 0x01 << false << "146.51250";
        QTest::newRow("rx past the window") << int(ColRxFreq) << "300" << 0x01 << true << "174.00000";
        QTest::newRow("tx outside the band") << int(ColTxFreq) << "174.005" << 0x01 << true << "174.00500";
        QTest::newRow("tx letters dropped") << int(ColTxFreq) << "1x47.5" << 0x01 << false << "147.50000";
        QTest::newRow("unknown band: refused") << int(ColRxFreq) << "146.52" << 0x99 << true << "146.52000";
    }
    void editorFrequencyEntry() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, bandCode);
        QFETCH(bool, warns);
        QFETCH(QString, shown);
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        e.p.state.document.image.setBandCode(static_cast<std::uint8_t>(bandCode));
        const QByteArray before = e.record(1);
        if (warns)
            e.p.script.expectMessage("Frequency is out of range.", platform::MsgButton::Ok);
        QLineEdit* box = col == ColRxFreq ? ed->rxBox() : ed->txBox();
        enter(box);
        box->selectAll();
        QTest::keyClicks(box, typed);
        leave(ed->channelBox());
        QCOMPARE(box->text(), shown);
        QCOMPARE(e.p.cell(1, col), shown);
        KARVO_VERIFY_DIALOGS(e.p.script);
        if (warns)
            QCOMPARE(e.p.script.messages().back().title, QString("Caution"));
        if (bandCode == 0x99)
            QCOMPARE(e.record(1), before);
        else
            QVERIFY(e.record(1) != before);
    }

    // The editor's tone lists: the entry rule's result shown in the list and stored in the row.
    void editorToneEntry_data() {
        QTest::addColumn<bool>("decode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("word"); // the record's two tone bytes
        QTest::newRow("decode cut to its decimal") << true << "88.57"
                                                   << "88.5" << hex("7503");
        QTest::newRow("decode emptied") << true << ""
                                        << "None" << hex("ffff");
        QTest::newRow("encode above the top tone") << false << "254.2"
                                                   << "254.1" << hex("ed09");
        QTest::newRow("encode code completed") << false << "d8.9"
                                               << "D707N" << hex("c729");
        QTest::newRow("encode emptied") << false << ""
                                        << "None" << hex("ffff");
    }
    void editorToneEntry() {
        QFETCH(bool, decode);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QComboBox* list = decode ? ed->decodeList() : ed->encodeList();
        enter(list);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Backspace); // entering the list selected its text
        QTest::keyClicks(list, typed);
        leave(ed->txPowerList());
        QCOMPARE(list->currentText(), shown);
        QCOMPARE(e.p.cell(1, decode ? ColDecode : ColEncode), shown);
        QFETCH(QByteArray, word);
        QCOMPARE(e.record(1).mid(decode ? 8 : 10, 2).toHex(' '), word.toHex(' '));
    }

    // Every way of leaving the frequency boxes and the tone lists, with a value typed over the text
    // or untouched: the image after it. What was typed is stored however the control is left (the
    // close box takes the focus to the window's frame first), an untouched control stores nothing.
    // Storing writes the whole channel, the PTT ID byte in its own form; so does the Close button,
    // by mouse or access key, also after an untouched control, but not the close box.
    void waysOfLeavingTheEntryControls_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("edit");
        struct Control {
            const char* name;
            const char* typed;
            int offset;
            const char* bytes;
        };
        const Control controls[] = {{"txtRxFreq", "146.5", 0, "00006514"},
                                    {"txtTxFreq", "155.9", 4, "00005915"},
                                    {"ComDecode", "88.5", 8, "7503"},
                                    {"ComEncode", "100", 10, "e803"}};
        const char* ways[] = {
            "Tab",       "Enter", "click on another control", "another window", "Close clicked", "Alt+C",
            "close box", "Ctrl+S"};
        for (const Control& c : controls)
            for (const char* way : ways)
                for (bool edit : {true, false})
                    QTest::addRow("%s, %s, %s", c.name, way, edit ? "typed" : "untouched")
                        << QString(c.name) << QString(c.typed) << c.offset << hex(c.bytes) << QString(way)
                        << edit;
    }
    void waysOfLeavingTheEntryControls() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, way);
        QFETCH(bool, edit);
        // An odd PTT ID byte that a needless store would rewrite.
        Editing e({{1, "00206514 00206514 9e02 9e02 81 df be f8"}});
        ChannelEditForm* ed = e.open(1);
        const RadioImage before = e.p.state.document.image;
        QWidget* w = ed->findChild<QWidget*>(control);
        QVERIFY(w);
        // Into the control by Tab from the one before it: its text is selected.
        QWidget* previous =
            w == ed->rxBox() ? static_cast<QWidget*>(ed->channelBox()) : w->previousInFocusChain();
        enter(previous);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        if (edit)
            QTest::keyClicks(w, typed);
        QVERIFY(e.p.state.document.image == before); // nothing yet
        if (way == "Ctrl+S")
            e.p.script.expectMessage("Overwrite Warning!\nSave File Name:edit.dat", platform::MsgButton::Ok);

        if (way == "Tab") {
            QTest::keyClick(w, Qt::Key_Tab);
        } else if (way == "Enter") {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (way == "click on another control") {
            QTest::mouseClick(ed->channelBox(), Qt::LeftButton, {}, ed->channelBox()->rect().center());
        } else if (way == "another window") {
            QTest::mouseClick(e.p.grid().viewport(), Qt::LeftButton, {}, e.p.grid().cellRect(4, 1).center());
        } else if (way == "Close clicked") {
            QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        } else if (way == "Alt+C") {
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        } else if (way == "close box") {
            test::clickCloseBox(e.p.window().childWindows().subWindow(EntryChannelEdit));
        } else if (way == "Ctrl+S") {
            e.p.press(QKeySequence("Ctrl+S"));
        }
        if (way.startsWith("Close") || way == "Alt+C" || way == "close box")
            QTRY_VERIFY(!e.editor());
        else if (way == "Ctrl+S")
            QTRY_COMPARE(QApplication::focusWidget(), w); // saving leaves the focus where it is
        else
            QTRY_VERIFY(QApplication::focusWidget() != w);
        KARVO_VERIFY_DIALOGS(e.p.script);

        RadioImage expected = before;
        const bool stored = edit;
        if (stored)
            expected.write(addr::channelRecord(1) + offset,
                           std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        if (stored || way == "Close clicked" || way == "Alt+C")
            expected.set(addr::channelRecord(1) + 14, 0xB1); // DTMF 14 means On
        QCOMPARE(e.record(1).toHex(' '), bytesAt(expected, addr::channelRecord(1), 16).toHex(' '));
        QVERIFY(expected == e.p.state.document.image);
    }

    // Ctrl+S with a cell editor of the table open: what was typed there is stored before the image
    // is saved, and the edit ends as Enter ends it, the grid holding the keys; an untouched editor
    // stores nothing.
    void saveTakesWhatIsTypedInTheTable_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("TX typed") << int(ColTxFreq) << "147.1" << 4 << hex("00007114");
        QTest::newRow("TX untouched") << int(ColTxFreq) << "" << 4 << hex("00206514");
        QTest::newRow("decode typed") << int(ColDecode) << "88.5" << 8 << hex("7503");
        QTest::newRow("decode untouched") << int(ColDecode) << "" << 8 << hex("9e02");
    }
    void saveTakesWhatIsTypedInTheTable() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        Editing e({{1, "00206514 00206514 9e02 9e02 81 df be f8"}});
        const RadioImage before = e.p.state.document.image;
        QTest::mouseClick(e.p.grid().viewport(), Qt::LeftButton, {}, e.p.grid().cellRect(1, col).center());
        QWidget* editor =
            col == ColTxFreq ? static_cast<QWidget*>(e.p.channels().inputBox()) : e.p.channels().inputList();
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QTest::keyClicks(editor, typed);
        e.p.script.expectMessage("Overwrite Warning!\nSave File Name:edit.dat", platform::MsgButton::Ok);
        e.p.press(QKeySequence("Ctrl+S"));
        KARVO_VERIFY_DIALOGS(e.p.script);
        QVERIFY(editor->isHidden());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&e.p.grid()));
        QCOMPARE(e.record(1).mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
        if (typed.isEmpty())
            QVERIFY(e.p.state.document.image == before);
        QVERIFY(e.p.state.document.savedImage == e.p.state.document.image);
    }

    // The tone lists' keys, typed into the list that has the focus: entering it (by Tab or by a
    // click) selects its text; digits, the point and D, I, N (raised) go in up to five characters;
    // Enter moves on to the next control, which stores the tone.
    void editorToneListKeys_data() {
        QTest::addColumn<bool>("decode");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("decode by Tab: typing replaces") << true << false << "88.5"
                                                        << "88.5"
                                                        << "88.5";
        QTest::newRow("decode by click: typing replaces") << true << true << "100"
                                                          << "100"
                                                          << "100.0";
        QTest::newRow("decode: other characters dropped") << true << false << " xz!8a8.5"
                                                          << "88.5"
                                                          << "88.5";
        QTest::newRow("encode: a sixth character dropped") << false << false << "d023n7"
                                                           << "D023N"
                                                           << "D023N";
        QTest::newRow("encode by click: a code") << false << true << "D754I"
                                                 << "D754I"
                                                 << "D754I";
    }
    void editorToneListKeys() {
        QFETCH(bool, decode);
        QFETCH(bool, byClick);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QComboBox* list = decode ? ed->decodeList() : ed->encodeList();
        QWidget* next = decode ? static_cast<QWidget*>(ed->encodeList()) : ed->txPowerList();
        if (byClick) {
            QTest::mouseClick(list->lineEdit(), Qt::LeftButton, {},
                              QPoint(4, list->lineEdit()->height() / 2));
        } else {
            enter(decode ? static_cast<QWidget*>(ed->txBox()) : ed->decodeList());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QTRY_COMPARE(list->lineEdit()->selectedText(), QString("67.0"));
        for (QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCOMPARE(list->currentText(), shown);
        QCOMPARE(e.p.cell(1, decode ? ColDecode : ColEncode), QString("67.0")); // nothing stored yet
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), next);
        QCOMPARE(list->currentText(), stored);
        QCOMPARE(e.p.cell(1, decode ? ColDecode : ColEncode), stored);
        if (stored == "88.5")
            QCOMPARE(e.record(1).mid(8, 2), hex("7503"));
    }

    // A paste goes in as the keys would type it: the frequency boxes and the tone lists keep the
    // characters their keys take, up to their length, and leaving stores the result.
    void editorPasteGoesInAsTyped_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("TX: digits and the point") << "txtTxFreq"
                                                  << "TX 147.5 MHz"
                                                  << "147.5"
                                                  << "147.50000";
        QTest::newRow("RX: cut to nine characters") << "txtRxFreq"
                                                    << "146.5250000"
                                                    << "146.52500"
                                                    << "146.52500";
        QTest::newRow("decode: letters dropped, small ones raised") << "ComDecode"
                                                                    << "d0x2 3i"
                                                                    << "D023I"
                                                                    << "D023I";
        QTest::newRow("encode: cut to five characters") << "ComEncode"
                                                        << "123.45"
                                                        << "123.4"
                                                        << "123.4";
    }
    void editorPasteGoesInAsTyped() {
        QFETCH(QString, control);
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Editing e({{1, SimplexQtRecord}});
        ChannelEditForm* ed = e.open(1);
        QWidget* w = ed->findChild<QWidget*>(control);
        QVERIFY(w);
        QGuiApplication::clipboard()->setText(clipboard);
        enter(w);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier); // over the selected text
        auto shownText = [w] {
            if (auto* box = qobject_cast<QLineEdit*>(w))
                return box->text();
            return qobject_cast<QComboBox*>(w)->currentText();
        };
        QCOMPARE(shownText(), shown);
        QTest::keyClick(w, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != w);
        QCOMPARE(shownText(), stored);
        const int col = control == "txtRxFreq"   ? ColRxFreq
                        : control == "txtTxFreq" ? ColTxFreq
                        : control == "ComDecode" ? ColDecode
                                                 : ColEncode;
        QCOMPARE(e.p.cell(1, col), stored);
    }

    // The list rules through the window: picking a decode tone rebuilds both lists from byte 12.
    void decodeChoiceRebuildsTheLists() {
        Editing e({{1, "00206514 00206514 ffff ffff 18 ff b0 f8"}});
        ChannelEditForm* ed = e.open(1);
        // The signalling column is blank, so the lists take the signalling-on rows.
        QCOMPARE(e.items(ed->spUnmuteList()),
                 (QStringList{"Carrier", "Carrier + Opt.Sig.", "Carrier or Opt.Sig."}));
        QCOMPARE(e.items(ed->busyLockList()), (QStringList{"Off", "Carrier", "Option Signalling"}));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        ed->decodeList()->setCurrentIndex(1); // 67.0
        QCOMPARE(e.items(ed->spUnmuteList()),
                 (QStringList{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig."}));
        QCOMPARE(ed->busyLockList()->currentText(), QString("Option Signalling"));
        QCOMPARE((e.byte(1, 12) >> 3) & 3, 3);
    }

    // The priority link: the program's ticks only show, the user's tick stores 0x161.
    void priorityChannelBox() {
        Editing e({{3, SimplexQtRecord}, {4, SimplexQtRecord}, {7, SimplexQtRecord}});
        auto& s = e.p.state;
        s.session.priorityFixed = true;
        s.session.priorityChannelNo = 3;
        s.document.image.set(addr::ScanPriorityChannel, 3);
        ChannelEditForm* ed = e.open(3);
        QVERIFY(ed->priorityBox()->isEnabled());
        QVERIFY(ed->priorityBox()->isChecked());
        ed->channelBox()->setText("4");
        QVERIFY(!ed->priorityBox()->isChecked());
        QCOMPARE(s.session.priorityChannelNo, 3);
        ed->channelBox()->setText("3");
        QVERIFY(ed->priorityBox()->isChecked());

        ed->channelBox()->setText("7");
        s.session.priorityChannelInvalid = true;
        QTest::mouseClick(ed->priorityBox(), Qt::LeftButton);
        QCOMPARE(s.session.priorityChannelNo, 7);
        QVERIFY(!s.session.priorityChannelInvalid);
        QCOMPARE(int(s.document.image.at(addr::ScanPriorityChannel)), 7);
        QTest::mouseClick(ed->priorityBox(), Qt::LeftButton);
        QCOMPARE(s.session.priorityChannelNo, 0);
        QVERIFY(s.session.priorityChannelInvalid);
        QCOMPARE(int(s.document.image.at(addr::ScanPriorityChannel)), 0xFF);

        // The scan editor accepts channel 4 while the editor shows it: the box only shows the tick.
        ed->channelBox()->setText("4");
        priority_link::ChannelAccepted(s.document, s.session, 4);
        ed->ShowPriorityState();
        QVERIFY(ed->priorityBox()->isChecked());
        QCOMPARE(s.session.priorityChannelNo, 4);

        // Outside the Fixed mode the box is not offered.
        priority_link::ModeChosen(s.document, s.session, priority_link::PriorityMode::Selected);
        ed->ShowPriorityState();
        QVERIFY(!ed->priorityBox()->isEnabled());
        QVERIFY(!ed->priorityBox()->isChecked());
        ed->channelBox()->setText("3");
        QVERIFY(!ed->priorityBox()->isEnabled());
    }

    // The list rebuilt for the type in force: a new type selects On or Own for 1 to 10 only; the
    // same type chosen again selects what the channel means.
    void rebuildPttIdList_data() {
        QTest::addColumn<int>("before"); // the type the editor opened under
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("fleet list 3") << 0 << 1 << 0xB4 << 10 << 4;
        QTest::newRow("dtmf on") << 0 << 0 << 0xB4 << 2 << 1;
        QTest::newRow("dtmf off") << 0 << 0 << 0xB0 << 2 << 0;
        QTest::newRow("no type") << 0 << 0xFF << 0xB1 << 0 << -1;
        QTest::newRow("to FleetCall, 10 off") << 0 << 1 << 0xBA << 10 << 0;
        QTest::newRow("to DTMF, 10 on") << 1 << 0 << 0xBA << 2 << 1;
        QTest::newRow("to DTMF, 11 off") << 1 << 0 << 0xBB << 2 << 0;
        QTest::newRow("DTMF again, 11 on") << 0 << 0 << 0xBB << 2 << 1;
        QTest::newRow("FleetCall again, 10 off") << 1 << 1 << 0xBA << 10 << 0;
    }
    void rebuildPttIdList() {
        QFETCH(int, before);
        QFETCH(int, type);
        QFETCH(int, byte14);
        Editing e({{1, SimplexQtRecord}}, 0xF8, 0x01, before);
        ChannelEditForm* ed = e.open(1);
        e.p.state.document.image.set(addr::channelRecord(1) + 14, static_cast<std::uint8_t>(byte14));
        e.p.state.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(type));
        ed->RebuildPttIdList();
        QTEST(ed->pttIdList()->count(), "count");
        QTEST(ed->pttIdList()->currentIndex(), "index");
        if (ed->pttIdList()->currentIndex() >= 0)
            QCOMPARE(e.p.cell(1, ColPttId), ed->pttIdList()->currentText());
        // On an empty channel the list has its items and no selection.
        ed->channelBox()->setText("2");
        ed->RebuildPttIdList();
        QTEST(ed->pttIdList()->count(), "count");
        QCOMPARE(ed->pttIdList()->currentIndex(), -1);
    }

    // The PTT ID type changed to DTMF and back, with the editor open: the table and the editor
    // still show the channel's fleet list, and the editor's Close stores it unchanged.
    void pttIdTypeThereAndBackKeepsTheFleetList() {
        Editing e({{1, "00206514 00206514 9e02 9e02 81 df b4 f8"}}, 0xF8, 0x01, 1);
        ChannelEditForm* ed = e.open(1);
        QCOMPARE(ed->pttIdList()->currentIndex(), 4);
        e.p.trigger("MnuEditOptionalFeatures");
        auto* type = e.p.window().findChild<QComboBox*>("cboPTTIDType");
        QVERIFY(type);
        enter(type);
        QTRY_VERIFY(type->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(e.p.state.document.image.at(addr::PttIdType), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(e.p.state.document.image.at(addr::PttIdType), 1);
        QCOMPARE(e.p.cell(1, ColPttId), QString("Fleet List 3"));
        QCOMPARE(ed->pttIdList()->currentIndex(), 4);

        e.p.window().OpenEditor(EntryChannelEdit);
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QVERIFY(!e.editor());
        QCOMPARE(e.byte(1, 14), 0xB4);
    }

    // A channel whose DTMF PTT ID is On by its low half 11 stays On when it is visited (Channel
    // Edit, the channel typed into the editor's box, Tab and Close) or stored by a choice in the
    // table, with the PTT ID column hidden (after Open) or shown (after a read).
    void visitKeepsThePttIdOn_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("table");
        for (bool read : {false, true})
            for (bool table : {false, true})
                QTest::addRow("%s, %s", read ? "column shown after a read" : "column hidden after Open",
                              table ? "table store" : "editor's Close")
                    << read << table;
    }
    void visitKeepsThePttIdOn() {
        QFETCH(bool, read);
        QFETCH(bool, table);
        const std::vector<std::pair<int, const char*>> channels = {
            {1, SimplexQtRecord}, {7, "00009014 00009014 ec29 3e06 1e 8f 0b 07"}};
        Editing e(channels);
        if (read) {
            e.readFromRadio(channels);
            QCOMPARE(e.p.cell(7, ColPttId), QString("On"));
        } else {
            QCOMPARE(e.p.grid().gridColumnWidth(ColPttId), 0);
        }
        QCOMPARE(e.byte(7, 14), 0x0B);
        // The table store makes the channel high power; the editor's Close changes nothing.
        const QByteArray kept = hex(table ? "00009014 00009014 ec29 3e06 1e af b1 07"
                                          : "00009014 00009014 ec29 3e06 1e 8f b1 07");

        if (table) {
            runStep(e, "tablepick 7 5 High");
        } else {
            ChannelGrid& grid = e.p.grid();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(1, ColRxFreq).center());
            QTest::mouseClick(e.p.channels().channelEditButton(), Qt::LeftButton);
            ChannelEditForm* ed = e.editor();
            QVERIFY(ed);
            QTRY_COMPARE(QApplication::focusWidget(), ed->channelBox());
            QCOMPARE(ed->channelBox()->selectedText(), QString("1"));
            QTest::keyClicks(QApplication::focusWidget(), "7");
            pressKey(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), ed->rxBox());
            QCOMPARE(ed->channel(), 7);
            QCOMPARE(ed->pttIdList()->currentText(), QString("On"));
            QCOMPARE(e.byte(7, 14), 0x0B); // a load stores nothing
            QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
            QTRY_VERIFY(!e.editor());
        }
        QCOMPARE(e.record(7).toHex(' '), kept.toHex(' '));
        QCOMPARE(shownRow(e.p.grid(), 7).last(), QString(read ? "On" : ""));
    }

    // The optional features editor opened and left as it stands while the channel editor shows a
    // channel whose DTMF PTT ID is On by its low half 11: its load chooses the type in force again,
    // and the channel editor's Close keeps the PTT ID On.
    void optionalFeaturesVisitKeepsThePttIdOn() {
        Editing e({{1, SimplexQtRecord}, {7, "00009014 00009014 ec29 3e06 1e 8f 0b 07"}});
        ChannelEditForm* ed = e.open(7);
        QCOMPARE(ed->pttIdList()->currentText(), QString("On"));
        e.p.trigger("MnuEditOptionalFeatures");
        QVERIFY(e.p.window().findChild<QComboBox*>("cboPTTIDType"));
        QCOMPARE(ed->pttIdList()->currentText(), QString("On"));
        QCOMPARE(e.byte(7, 14), 0x0B);
        e.p.window().OpenEditor(EntryChannelEdit);
        QTest::mouseClick(ed->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!e.editor());
        QCOMPARE(e.byte(7, 14), 0xB1);
    }

    // Every control of the window fits inside its frame in both languages.
    void windowShowsEveryControl_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void windowShowsEveryControl() {
        QFETCH(bool, chinese);
        Editing e({{1, SimplexQtRecord}});
        e.p.state.session.languageChinese = chinese;
        ChannelEditForm* ed = e.open(1);
        QCOMPARE(ed->windowTitle(), chinese ? QString(" 信道编辑") : QString(" Channel Edit"));
        const QRect inside = ed->rect();
        for (QWidget* w : ed->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->parentWidget() != ed->findChild<QWidget*>("Picture1"))
                continue;
            QVERIFY2(inside.contains(w->geometry()), qPrintable(w->objectName()));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestChannelEditForm)
#include "tst_channel_edit_form.moc"
