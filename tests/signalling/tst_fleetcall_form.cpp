/*
 * Qt Test suite for the fleet-call form, driven through a fresh Fixture in each test so that no
 * test depends on another's run order. Each test seeds chosen bytes into the document image, opens
 * the form, and acts through keys, mouse clicks, the clipboard or direct calls. It then checks the
 * shown texts and the bytes at fixed addresses. The first page of boxes and the second tab's
 * fleet-list grid with its cell editor are both covered. Each _data function declares named
 * columns that its test reads back with QFETCH or QTEST, so names and types must match exactly.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/image_defaults.h"
#include "signalling/fleetcall_form.h"
#include "signalling/signal_widgets.h"
#include "support/recording_workbench.h"

#include "support/editor_fixture.h"
#include "support/fixtures.h"
#include "support/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::focus;
using karvo::test::hex;
using karvo::test::typeAndLeave;

namespace {

using Bytes = QList<QPair<int, int>>;

// Wraps the generic editor fixture for this form and adds short accessors to the fleet-list grid
// and its cell editor.
struct Fixture : test::EditorFixture<FleetcallForm> {
    using EditorFixture::EditorFixture;
    // Loading reads the image at this point, so set() calls must come before open(), as every test
    // here orders them.
    void open() { openAs(EntryFleetcall); }
    EntryGrid* grid() const { return form->msgFleetList(); }
    CellEditor* editor() const { return form->txtFleetList(); }
    // Returns the fleet cell and the ID cell of row r, which are grid columns 1 and 2. These are
    // the same indices that setCurrentGridCell and ShowFleetListEditor take.
    QStringList row(int r) const { return {grid()->cell(r, 1), grid()->cell(r, 2)}; }
};

} // namespace

// Each private slot is one test that QtTest runs on its own. A slot with a matching _data slot
// runs once per newRow.
class TestFleetcallForm : public QObject {
    Q_OBJECT
private slots:
    // Two loads that give every control a different value, a baud rate outside the list among them;
    // the texts each byte loads as are the view's table.
    void loadShowsEveryField_data() {
        // Bytes are address/value pairs written before open. Addresses not listed keep the
        // fixture's default image.
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QStringList>("texts"); // fleet, ID, delay, timer
        QTest::addColumn<int>("baud");
        QTest::addColumn<bool>("sideTone");
        QTest::addColumn<QStringList>("row1");
        // Every first-page control gets a distinct value here, so that a field loading from the
        // wrong address would show.
        QTest::newRow("values") << Bytes{{0x170, 51},   {0x171, 0xE9}, {0x172, 0x03}, {0x173, 0x70},
                                         {0x174, 0x17}, {0x175, 1},    {0x176, 0},    {0x177, 0},
                                         {0x178, 0},    {0x1C0, 0},    {0x1C1, 0x01}, {0x1C2, 0x00}}
                                << QStringList{"150", "2000", "6000", "Off"} << 1 << false
                                << QStringList{"All", "1000"};
        // Expects baud index -1, meaning no list item is selected, for the out-of-list rate. Side
        // tone is expected on, the opposite of the first row.
        QTest::newRow("odd bytes") << Bytes{{0x170, 0},    {0x172, 0x20}, {0x175, 7},
                                            {0x1C0, 0xFA}, {0x1C1, 0},    {0x1C2, 0}}
                                   << QStringList{"99", "9191", "400", "10"} << -1 << true
                                   << QStringList{"349", "All"};
    }
    void loadShowsEveryField() {
        QFETCH(Bytes, bytes);
        Fixture f;
        f.set(bytes);
        const RadioImage before = f.state.document.image;
        f.open();
        FleetcallForm* w = f.form;
        const QStringList shown{w->txtFleet()->box()->text(), w->txtID()->box()->text(),
                                w->txtDelayTime()->box()->text(), w->txtMsgModeTimer()->box()->text()};
        QTEST(shown, "texts");
        QTEST(w->cboBaudRate()->listIndex(), "baud");
        QTEST(w->chkSideTone()->value(), "sideTone");
        QTEST(f.row(1), "row1");
        QVERIFY(f.state.document.image == before);
    }

    void captionsFollowTheLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << false << QStringList{" FleetCall",
                                                         "FleetCall",
                                                         "Fleet List",
                                                         "Fleet(own)",
                                                         "Data TX Modulation Delay Timer [ms]",
                                                         "&Close",
                                                         "No.",
                                                         "Fleet"};
        QTest::newRow("Chinese") << true
                                 << QStringList{
                                        " FleetCall(队列呼叫)",        "队列呼叫", "队列表", "队列(自身)",
                                        "2数据发射调制延迟时间[毫秒]", "关闭(&C)", "编号",   "队列"};
    }
    void captionsFollowTheLanguage() {
        QFETCH(bool, chinese);
        // The bool passed to the inherited constructor picks the language before open builds the
        // captions.
        Fixture f(chinese);
        f.open();
        FleetcallForm* w = f.form;
        const QStringList shown{w->windowTitle(),
                                w->SSTab1()->tabText(0),
                                w->SSTab1()->tabText(1),
                                w->findChild<QLabel*>("lblFleet")->text(),
                                w->findChild<QLabel*>("lblDelayTime")->text(),
                                w->closeButton()->text(),
                                f.grid()->cornerLabel()->text(),
                                f.grid()->horizontalHeaderItem(0)->text()};
        QTEST(shown, "captions");
        // The baud list's second item reads 2400 whatever the language, so it is checked outside
        // the data table.
        QCOMPARE(w->cboBaudRate()->list()->itemText(1), QString("2400"));
        QCOMPARE(w->txtMsgModeTimer()->control()->property("helpContext").toInt(), 4609);
        // The help button exists as a child named cmdHelp but must stay hidden in both languages.
        QVERIFY(!w->findChild<QPushButton*>("cmdHelp")->isVisible());
    }

    // One store per box, and the ID box's length; the stored values are the view's table.
    void leavingABoxStoresIt_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::addColumn<QByteArray>("bytes");
        // A fleet of 50 is shown as 100, so values under the range are raised when the box is
        // left.
        QTest::newRow("fleet 50") << "txtFleet"
                                  << "50"
                                  << "100" << 0x170 << hex("01");
        QTest::newRow("ID 999") << "txtID"
                                << "999"
                                << "1000" << 0x171 << hex("0100");
        // The ID box keeps only four characters, so typing 12345 leaves 1234, and that is what
        // gets stored.
        QTest::newRow("ID fifth digit dropped") << "txtID"
                                                << "12345"
                                                << "1234" << 0x171 << hex("eb00");
        // 9999 is cut back to 6000, the same value a Down step wraps to in
        // stepsNeverWriteTheImage.
        QTest::newRow("delay 9999") << "txtDelayTime"
                                    << "9999"
                                    << "6000" << 0x173 << hex("7017");
        // A timer of 0 is shown as Off rather than as a digit.
        QTest::newRow("timer 0") << "txtMsgModeTimer"
                                 << "0"
                                 << "Off" << 0x176 << hex("0000");
    }
    void leavingABoxStoresIt() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        Fixture f;
        f.open();
        f.state.session.fleetOwnIdInvalid = true;
        auto* edit = f.form->findChild<QLineEdit*>(box);
        // typeAndLeave types into the box and then moves focus away, and leaving the box is what
        // triggers the store.
        typeAndLeave(f, edit, typed);
        QTEST(edit->text(), "shown");
        QFETCH(int, address);
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytesAt(f.state.document.image, address, static_cast<int>(bytes.size())), bytes);
        QCOMPARE(f.state.session.fleetOwnIdInvalid, box != "txtFleet" && box != "txtID");
    }

    // Stepping an empty own ID starts the pair at once; leaving then stores the ID.
    void aStepStartsThePair() {
        // With no own ID loaded, an Up step shows 1000 in the ID box and fills the fleet box with
        // 100. The fleet byte is stored at once, but the ID bytes wait until focus leaves the box.
        Fixture f;
        f.open();
        QLineEdit* id = f.form->txtID()->box();
        focus(id);
        QTest::keyClick(id, Qt::Key_Up);
        QCOMPARE(id->text(), QString("1000"));
        QCOMPARE(f.form->txtFleet()->box()->text(), QString("100"));
        QCOMPARE(f.at(0x170), 0x01);
        // Moving focus to the Close button is the leave that stores the ID bytes next to the fleet
        // byte.
        focus(f.form->closeButton());
        QCOMPARE(bytesAt(f.state.document.image, 0x170, 3), hex("010100"));
    }

    void emptyingOneBoxEmptiesThePair() {
        Fixture f;
        // Seeds a complete own fleet/ID pair so that emptying the ID has a fleet value to clear as
        // well.
        f.set({{0x170, 51}, {0x171, 0xE9}, {0x172, 0x03}});
        f.open();
        typeAndLeave(f, f.form->txtID()->box(), "");
        QCOMPARE(f.form->txtFleet()->box()->text(), QString());
        // An empty pair is stored as 0xFF in the fleet byte and zero in both ID bytes.
        QCOMPARE(bytesAt(f.state.document.image, 0x170, 3), hex("ff0000"));
    }

    // Steps and button clicks change the box only; typing not yet stored is not their base. One row
    // per box; where a step wraps is the view's table.
    void stepsNeverWriteTheImage_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed 200 over 150, Up") << "txtFleet"
                                                << "150"
                                                << "200" << false << true << "151";
        QTest::newRow("timer Down at 1") << "txtMsgModeTimer"
                                         << "1"
                                         << "" << false << false << "Off";
        QTest::newRow("delay button Down at 0") << "txtDelayTime"
                                                << "0"
                                                << "" << true << false << "6000";
    }
    void stepsNeverWriteTheImage() {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        Fixture f;
        f.open();
        auto* edit = f.form->findChild<QLineEdit*>(box);
        // The start value is stored first by leaving the box, and only then is the snapshot taken.
        // A step must change the box's text and nothing else.
        typeAndLeave(f, edit, start);
        const RadioImage before = f.state.document.image;
        focus(edit);
        // Rows with typed text overwrite the box without leaving it. The "typed 200 over 150" row
        // shows that Up steps from the stored 150 to 151, not from the typed 200.
        if (!typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        // Picks the stepped field that owns the box. Any name other than fleet or delay is treated
        // as the timer.
        SteppedField* field = box == "txtFleet"       ? f.form->txtFleet()
                              : box == "txtDelayTime" ? f.form->txtDelayTime()
                                                      : f.form->txtMsgModeTimer();
        QFETCH(bool, button);
        QFETCH(bool, up);
        // The button path clicks the field's up/down arrows; the key path sends Up or Down to the
        // box itself.
        if (button)
            test::clickArrow(field->upDown(), up);
        else
            QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
        QTEST(edit->text(), "shown");
        QVERIFY(f.state.document.image == before);
    }

    void pastedNumbersAreCutBack() {
        Fixture f;
        f.open();
        QLineEdit* fleet = f.form->txtFleet()->box();
        focus(fleet);
        fleet->selectAll();
        // Twenty nines on the clipboard are cut back to three characters on paste. The store
        // happens only when focus moves to Close.
        QApplication::clipboard()->setText("99999999999999999999");
        fleet->paste();
        QCOMPARE(fleet->text(), QString("999"));
        focus(f.form->closeButton());
        QCOMPARE(f.at(0x170), 0xFA);
    }

    // The worked example: 2, 5, 0 in the fleet cell of an empty row 1, then Enter.
    void typingIntoAnEmptyRow() {
        Fixture f;
        f.open();
        // The grid is on the second tab, so tests switch to it before touching cells.
        f.form->SSTab1()->setCurrentIndex(1);
        focus(f.grid());
        f.grid()->setCurrentGridCell(1, 1);
        // A digit key on the grid opens the editor already holding that digit. The entry is
        // written to the image at once, before Enter.
        QTest::keyClick(f.grid(), Qt::Key_2);
        QCOMPARE(f.row(1), (QStringList{"2", "All"}));
        QCOMPARE(bytesAt(f.state.document.image, 0x1C0, 3), hex("010000"));
        QTest::keyClicks(f.editor(), "5");
        // Each keystroke rewrites the entry. After 2 then 5 the first byte is still 0x01, and the
        // third digit changes it to 0x97.
        QCOMPARE(f.at(0x1C0), 0x01);
        QTest::keyClicks(f.editor(), "0");
        QCOMPARE(f.at(0x1C0), 0x97);
        // Enter commits "250" and moves to the ID cell of the same row. Focus returns to the grid,
        // not the editor.
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.row(1), (QStringList{"250", "All"}));
        QCOMPARE(f.grid()->currentGridRow(), 1);
        QCOMPARE(f.grid()->currentGridColumn(), 2);
        QVERIFY(f.grid()->hasFocus());
    }

    // Cell, key, bytes and the next cell at commit; what each entry stores is the list view's table.
    void editorCommits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QByteArray>("bytes");
        // next is the (row, column) current after commit. From column 1 the move is to column 2 of
        // the same row; from column 2 it is to column 1 of the next row. On row 8 the current cell
        // stays at (8, 2).
        QTest::addColumn<QPoint>("next");
        QTest::newRow("fleet 50") << 1 << 1 << "50" << QStringList{"100", "All"} << hex("010000")
                                  << QPoint(1, 2);
        // Five digits are typed but the ID editor keeps four, so 6000 is stored and shown as 4999.
        QTest::newRow("ID 6000 cut at 4")
            << 2 << 2 << "60009" << QStringList{"All", "4999"} << hex("00a00f") << QPoint(3, 1);
        QTest::newRow("ID 2000 row 5")
            << 5 << 2 << "2000" << QStringList{"All", "2000"} << hex("00e903") << QPoint(6, 1);
        // A letter makes the rest of the input ignored, and the entry stays at its All/All bytes.
        QTest::newRow("digit after A dropped")
            << 4 << 1 << "A5" << QStringList{"All", "All"} << hex("000000") << QPoint(4, 2);
        QTest::newRow("row 8 ID stays")
            << 8 << 2 << "1500" << QStringList{"All", "1500"} << hex("00f501") << QPoint(8, 2);
    }
    void editorCommits() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, keys);
        Fixture f;
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        // Opens the cell editor on the given cell directly, skipping the clicks or keys that would
        // otherwise place it.
        f.form->ShowFleetListEditor(row, col);
        QTest::keyClicks(f.editor(), keys);
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QTEST(f.row(row), "cells");
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytesAt(f.state.document.image, addr::fleetListEntry(row), 3), bytes);
        QFETCH(QPoint, next);
        QCOMPARE(QPoint(f.grid()->currentGridRow(), f.grid()->currentGridColumn()), next);
        // After Enter the editor must be hidden, not merely unfocused.
        QVERIFY(!f.editor()->isVisible());
    }

    void deletingEmptiesTheEntry() {
        Fixture f;
        // The bytes seeded at 0x1C3 are the ones that row 2 loads from.
        f.set({{0x1C3, 51}, {0x1C4, 0xE9}, {0x1C5, 0x03}});
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        f.form->ShowFleetListEditor(2, 2);
        // Backspace in the freshly opened editor empties the whole entry. Both cells go blank and
        // all three bytes become 0xFF.
        QTest::keyClick(f.editor(), Qt::Key_Backspace);
        QCOMPARE(f.row(2), (QStringList{"", ""}));
        QCOMPARE(bytesAt(f.state.document.image, 0x1C3, 3), hex("ffffff"));
    }

    // Esc after 150 -> 200 brings 150 back in the cell and the image.
    void escBringsTheCellBack() {
        Fixture f;
        f.set({{0x1C0, 51}, {0x1C1, 0}, {0x1C2, 0}});
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        f.form->ShowFleetListEditor(1, 1);
        // Typing stores live: after "200" the fleet byte already holds 101, and Esc is what undoes
        // it.
        QTest::keyClicks(f.editor(), "200");
        QCOMPARE(f.at(0x1C0), 101);
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        QCOMPARE(f.row(1), (QStringList{"150", "All"}));
        // Esc restores both the loaded byte and the cell text, and the current column does not
        // move.
        QCOMPARE(f.at(0x1C0), 0x33);
        QCOMPARE(f.grid()->currentGridColumn(), 1);
    }

    // A click, Enter or Esc over a cell stores nothing: an entry with odd bytes is left as it is.
    void placingTheEditorStoresNothing() {
        Fixture f;
        // Row 1 gets bytes outside what the editors produce, and row 5 (at 0x1D0) shows 104 with
        // an empty ID. If the editor stored anything on placement, these bytes would be rewritten.
        f.set({{0x1C0, 0}, {0x1C1, 0x50}, {0x1C2, 0x20}, {0x1D0, 0x05}, {0x1D1, 0xFF}, {0x1D2, 0xFF}});
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        const RadioImage before = f.state.document.image;
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(1, 2).center());
        QVERIFY(f.editor()->isVisible());
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(5, 1).center());
        QCOMPARE(f.grid()->currentGridRow(), 5);
        // Enter in the editor with nothing typed, then Enter on the grid, then Esc: none of them
        // may store.
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        focus(f.form->closeButton());
        QVERIFY(f.state.document.image == before);
        QCOMPARE(f.row(5), (QStringList{"104", ""}));
    }

    // A change stores into the cell the editor was opened on, whatever cell is current by then.
    void aChangeStoresIntoTheCellOpenedOn() {
        Fixture f;
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        f.form->ShowFleetListEditor(3, 2);
        // The current cell is moved after the editor opens. The typed ID must still land in row
        // 3's entry while row 6 stays empty.
        f.grid()->setCurrentGridCell(6, 1);
        QTest::keyClicks(f.editor(), "1234");
        QCOMPARE(bytesAt(f.state.document.image, addr::fleetListEntry(3), 3), hex("00eb00"));
        QCOMPARE(bytesAt(f.state.document.image, addr::fleetListEntry(6), 3), hex("ffffff"));
    }

    void pasteIntoTheGridEditor() {
        Fixture f;
        f.open();
        f.form->SSTab1()->setCurrentIndex(1);
        f.form->ShowFleetListEditor(1, 1);
        // The leading letter is dropped and the fleet editor keeps three digits, so "123" is
        // shown. Because the paste counts as typing, the byte becomes 24 at once.
        QApplication::clipboard()->setText("x12345");
        f.editor()->paste();
        QCOMPARE(f.editor()->text(), QString("123"));
        QCOMPARE(f.at(0x1C0), 24);
    }

    // Emptying one half of the own fleet / own ID pair empties the other, but only when the user
    // emptied it: a box merely passed, empty as loaded, stores nothing.
    void pairRuleOnlyForABoxTheUserEmptied() {
        Fixture f;
        // Case one: the fleet is empty as loaded and the ID is set. Only tabbing past the fleet
        // box and closing must leave all three bytes untouched.
        f.set({{0x170, 0xFF}, {0x171, 0xE9}, {0x172, 0x03}});
        f.open();
        QVERIFY(f.form->txtFleet()->box()->hasFocus());
        QTest::keyClick(f.form->txtFleet()->box(), Qt::Key_Tab);
        // QTRY_VERIFY polls until the Tab's focus change has been processed.
        QTRY_VERIFY(f.form->txtID()->box()->hasFocus());
        QTest::mouseClick(f.form->closeButton(), Qt::LeftButton);
        QCOMPARE(bytesAt(f.state.document.image, 0x170, 3), hex("ffe903"));

        Fixture g;
        // Case two: both halves are empty. Typing a fleet and tabbing away stores the fleet byte,
        // and closing must not undo it through the pair rule.
        g.set({{0x170, 0xFF}, {0x171, 0xFF}, {0x172, 0xFF}});
        g.open();
        QTest::keyClicks(g.form->txtFleet()->box(), "200");
        QTest::keyClick(g.form->txtFleet()->box(), Qt::Key_Tab);
        QTRY_VERIFY(g.form->txtID()->box()->hasFocus());
        QCOMPARE(g.at(0x170), 101);
        QTest::mouseClick(g.form->closeButton(), Qt::LeftButton);
        QCOMPARE(g.at(0x170), 101);

        Fixture h;
        h.set({{0x170, 51}, {0x171, 0xE9}, {0x172, 0x03}});
        h.open();
        // Case three: the user deletes the loaded fleet by keys. Leaving the box empties the ID
        // box and stores the empty pair.
        test::emptyByKeys(h.form->txtFleet()->box());
        QTest::keyClick(h.form->txtFleet()->box(), Qt::Key_Tab);
        QTRY_VERIFY(h.form->txtID()->box()->hasFocus());
        QCOMPARE(h.form->txtID()->box()->text(), QString());
        QCOMPARE(bytesAt(h.state.document.image, 0x170, 3), hex("ff0000"));
    }

    // Esc gives the entry back its bytes as loaded: an ID word above the range is not clamped.
    void escGivesBackTheLoadedBytes() {
        Fixture f;
        f.set({{0x1C0, 5}, {0x1C1, 0x00}, {0x1C2, 0x10}});
        f.open();
        QTabBar* tabs = f.form->SSTab1()->tabBar();
        // The tab is switched by a real click on the tab bar so the page change goes through the
        // same path as the user's.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // The loaded ID word is above the range an editor would accept, yet it is shown as 5095
        // unchanged.
        QCOMPARE(f.row(1), (QStringList{"104", "5095"}));
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(1, 2).center());
        QVERIFY(f.editor()->hasFocus());
        QTest::keyClicks(f.editor(), "1");
        // Confirms that the keystroke really rewrote the entry, so the following Esc has something
        // to undo.
        QVERIFY(bytesAt(f.state.document.image, 0x1C0, 3) != hex("050010"));
        QTest::keyClick(f.editor(), Qt::Key_Escape);
        // Esc restores the exact loaded bytes rather than re-encoding the shown value, which would
        // clamp it.
        QCOMPARE(bytesAt(f.state.document.image, 0x1C0, 3), hex("050010"));
        QCOMPARE(f.row(1), (QStringList{"104", "5095"}));
    }

    // Delete is an editing key in the boxes and in the list's editor.
    void deleteWorks() {
        Fixture f;
        f.open();
        QLineEdit* delay = f.form->txtDelayTime()->box();
        focus(delay);
        // The helper types "1234" and then removes the first character with Delete, leaving "234".
        test::typeAndDeleteFirst(delay, "1234");
        QCOMPARE(delay->text(), QString("234"));
        QTabBar* tabs = f.form->SSTab1()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(2, 2).center());
        QTest::keyClicks(f.editor(), "1234");
        // Home puts the cursor before the first digit so that Delete removes the 1, as in the box
        // above.
        QTest::keyClick(f.editor(), Qt::Key_Home);
        QTest::keyClick(f.editor(), Qt::Key_Delete);
        QCOMPARE(f.editor()->text(), QString("234"));
    }

    void gridTabStopFollowsThePage() {
        Fixture f;
        f.open();
        // While the first page shows, the hidden grid must not take Tab focus. It gains Tab focus
        // once page 1 is current.
        QVERIFY(!(f.grid()->focusPolicy() & Qt::TabFocus));
        f.form->SSTab1()->setCurrentIndex(1);
        QVERIFY(f.grid()->focusPolicy() & Qt::TabFocus);
    }
};

// Creates the QApplication that the widgets and clipboard need and runs every slot. The moc
// include that follows is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestFleetcallForm)
#include "tst_fleetcall_form.moc"
