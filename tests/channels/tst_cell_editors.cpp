/*
 * Exercises the channel grid's cell editors end to end. A Fixture builds a document with channel 3
 * programmed and opens a ChannelForm in an MDI area beside a second window. Each test clicks or
 * types into the grid with QTest, then checks the editor shown, the grid's cells, the cursor and
 * the channel record's 16 bytes. ScriptedDialogs answers and records each expected message box, so
 * a range warning is checked by its text, title and count.
 */
#include "channels/cell_editors.h"
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "channels/frequency_warning.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/channel_codec.h"
#include "model/image_defaults.h"
#include "platform/twips.h"

#include "support/fixtures.h"
#include "support/popup_watch.h"
#include "support/scripted_dialogs.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;
using platform::Twips;

using karvo::test::ContextMenuOpens;
using karvo::test::hex;
using karvo::test::ScriptedDialogs;
using karvo::test::setRecord;

namespace {

// Channel 3: 146.52 both ways, QT 67.0 / DQT D023N, high, narrow, DTMF signalling and PTT ID On
// (both in the hidden columns), auto-dial memory 5.
constexpr const char* Programmed = "00206514 00206514 9e02 1328 fb ef b1 fc";

struct Fixture {
    // Builds the state before the form exists: band and model codes, and the 256 bytes from
    // channel 1's record (sixteen records of 16 bytes) filled with 0xFF. It also sets the PTT ID
    // type from the argument and channel 3 from Programmed; Load and RefreshChannelGrid then show
    // it.
    explicit Fixture(int pttIdType = 0, bool chinese = false) : windows(state.session, state.cursor) {
        state.session.languageChinese = chinese;
        state.document.image.setBandCode(0x01);
        state.document.image.setModelCode(code::ModelF8);
        state.document.image.fill(addr::channelRecord(1), 256, 0xFF);
        state.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        state.document.image.set(addr::ScanAddBits, 0x04);
        state.document.eightChannelModel = false;
        setRecord(state, 3, hex(Programmed));
        mdi.resize(1000, 700);
        form = new ChannelForm(state.document, state.session, state.cursor, state.codec, windows);
        sub = mdi.addSubWindow(form);
        // A second sub-window holding a bare QLineEdit gives the "another window" case somewhere
        // to move the activation to.
        other = mdi.addSubWindow(new QLineEdit);
        windows.setOpen(EntryChannel, true);
        form->Load();
        form->RefreshChannelGrid();
        other->show();
        sub->show();
        mdi.show();
        mdi.activateWindow();
        mdi.setActiveSubWindow(sub);
    }
    AppState state;
    WindowMenu windows;
    ScriptedDialogs dialogs;
    QMdiArea mdi;
    ChannelForm* form;
    QMdiSubWindow* sub;
    QMdiSubWindow* other;

    ChannelGrid* grid() const { return form->grid(); }
    QLineEdit* box() const { return form->inputBox(); }
    QComboBox* list() const { return form->inputList(); }
    QString cell(int r, int c) const { return QString::fromStdString(grid()->cellText(r, c)); }
    // The channel's record as spaced hex, so a failed comparison prints readable bytes and bytes()
    // literals compare directly.
    QByteArray record(int channel) const {
        const auto r = state.document.image.range(addr::channelRecord(channel), 16);
        return QByteArray(reinterpret_cast<const char*>(r.data()), 16).toHex(' ');
    }
    // Clicks the centre of the cell in the grid's viewport, the way a user opens its editor.
    void click(int row, int col) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(row, col).center());
    }
    // LayoutAfterTransfer brings in the columns after scan add, signalling and PTT ID, which are
    // hidden as loaded.
    void showAllColumns() { form->LayoutAfterTransfer(); }
};

// Normalises a literal written with any spacing to the single-spaced form record() returns.
QByteArray bytes(const char* text) {
    return hex(text).toHex(' ');
}

// Where a text field's caret stands, as the field tells an input method.
qreal caretX(QLineEdit* field) {
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x();
}

// Whether a text field shows the whole of its text: with the caret at the end the text has not
// scrolled, so the caret stands as far from where it stands at the start as the text is wide. The
// field settles its scrolling when it paints.
bool showsWholeText(QLineEdit* field) {
    field->home(false);
    // grab() forces that paint without showing anything new.
    field->grab();
    const qreal start = caretX(field);
    field->end(false);
    field->grab();
    const qreal end = caretX(field);
    const qreal width = QFontMetricsF(field->font()).horizontalAdvance(field->text());
    // The one-pixel tolerance absorbs rounding of the caret rectangle; the caret at the end must
    // also stay inside the field.
    return qAbs(end - start - width) < 1 && end < field->width();
}

} // namespace

class TestCellEditors : public QObject {
    Q_OBJECT
private slots:
    // Fixes the twips-to-pixel scale for all tests, so the geometry checked does not follow the
    // screen's DPI.
    void initTestCase() { Twips::setDpi(96); }

    void eachColumnOpensItsEditor_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("textBox");
        QTest::addColumn<QStringList>("firstItems");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        // Rows give the PTT ID type, the column clicked on channel 3, which editor should appear,
        // the list's first items and size, and the text it should open with.
        QTest::newRow("RX") << 0 << 1 << true << QStringList{} << 0 << "146.52000";
        QTest::newRow("TX") << 0 << 2 << true << QStringList{} << 0 << "146.52000";
        QTest::newRow("decode") << 0 << 3 << false << QStringList{"None", "67.0"} << 265 << "67.0";
        QTest::newRow("encode") << 0 << 4 << false << QStringList{"None", "67.0"} << 265 << "D023N";
        QTest::newRow("power") << 0 << 5 << false << QStringList{"High", "Low"} << 2 << "High";
        QTest::newRow("width") << 0 << 6 << false << QStringList{"Narrow", "Wide"} << 2 << "Narrow";
        QTest::newRow("scan add") << 0 << 7 << false << QStringList{"Yes", "No"} << 2 << "Yes";
        QTest::newRow("signalling") << 0 << 8 << false << QStringList{"None", "DTMF", "FleetCall"} << 3
                                    << "DTMF";
        QTest::newRow("PTT ID, DTMF") << 0 << 9 << false << QStringList{"Off", "On"} << 2 << "On";
        QTest::newRow("PTT ID, FleetCall")
            << 1 << 9 << false << QStringList{"Off", "Own", "Fleet List 1"} << 10 << "Own";
        // With a PTT ID type other than 0 or 1 the column still opens a list, but an empty one
        // with no text.
        QTest::newRow("PTT ID, other type") << 2 << 9 << false << QStringList{} << 0 << "";
    }
    void eachColumnOpensItsEditor() {
        QFETCH(int, pttIdType);
        QFETCH(int, col);
        QFETCH(bool, textBox);
        QFETCH(QStringList, firstItems);
        QFETCH(int, count);
        QFETCH(QString, text);
        Fixture f(pttIdType);
        // All columns are shown so the signalling and PTT ID columns can be clicked.
        f.showAllColumns();
        f.form->RefreshChannelGrid();
        f.click(3, col);
        QCOMPARE(f.box()->isVisible(), textBox);
        QCOMPARE(f.list()->isVisible(), !textBox);
        QWidget* editor = textBox ? static_cast<QWidget*>(f.box()) : f.list();
        QTRY_VERIFY(editor->hasFocus());
        // Each editor carries its column's help context, 4100 plus the column number: 4103 for
        // decode, for example.
        QCOMPARE(editor->property("helpContext").toInt(), 4100 + col);
        // Over the cell; a list too wide for it stands wider, to the left where the grid ends.
        const QRect cell = f.grid()->cellRect(3, col);
        QCOMPARE(editor->y(), cell.top());
        // Only an editor exactly as wide as the cell must start at its left edge; a wider list may
        // start further left, but it always covers the cell.
        if (editor->width() == cell.width())
            QCOMPARE(editor->x(), cell.left());
        QVERIFY(editor->geometry().left() <= cell.left() && editor->geometry().right() >= cell.right());
        if (textBox) {
            QCOMPARE(f.box()->text(), text);
            // The box opens with its text all selected, so typing replaces it.
            QCOMPARE(f.box()->selectedText(), text);
            return;
        }
        QCOMPARE(f.list()->count(), count);
        for (int i = 0; i < firstItems.size(); ++i)
            QCOMPARE(f.list()->itemText(i), firstItems[i]);
        QCOMPARE(f.list()->currentText(), text);
        QCOMPARE(f.state.cursor.currentColumn, col);
        // oldCellText holds the cell text as it was when the editor opened.
        QCOMPARE(f.form->cellEditors()->oldCellText(), text);
    }

    // Typed into the RX or TX box of channel 3, then Enter or Esc.
    void frequencyBox_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<int>("nextCol");
        // Each row gives the column, the text typed after clearing and the key that ends it. It
        // then gives the seven visible cells afterwards, the record bytes, whether a range warning
        // appears and the column the grid moves to.
        QTest::newRow("RX snapped; hidden fields and the record kept")
            << 1 << "146.5123" << int(Qt::Key_Return)
            << QStringList{"146.51250", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes"}
            << bytes("50126514 00206514 9e02 1328 fb ef b1 f8") << false << 2;
        // A frequency of 300 warns and is stored as 174.00000, the value the row then shows.
        QTest::newRow("RX outside the band and the window")
            << 1 << "300" << int(Qt::Key_Return)
            << QStringList{"174.00000", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes"}
            << bytes("00004017 00206514 9e02 1328 fb ef b1 f8") << true << 2;
        // The box takes only digits and the point, so typing 1a4b7 leaves 147, shown as 147.00000;
        // keypad Enter ends the edit like Return.
        QTest::newRow("RX letters are never typed")
            << 1 << "1a4b7" << int(Qt::Key_Enter)
            << QStringList{"147.00000", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes"}
            << bytes("00007014 00206514 9e02 1328 fb ef b1 f8") << false << 2;
        // Emptying RX clears the whole channel: all seven cells blank and all 16 bytes 0xFF.
        QTest::newRow("RX emptied empties the channel")
            << 1 << "" << int(Qt::Key_Return) << QStringList(7, "")
            << bytes("ffffffff ffffffff ffff ffff ff ff ff ff") << false << 2;
        // Emptying TX blanks only TX and drops the encode tone to None; RX, decode and the rest
        // stay.
        QTest::newRow("TX emptied: encode None")
            << 2 << "" << int(Qt::Key_Return)
            << QStringList{"146.52000", "", "67.0", "None", "High", "Narrow", "Yes"}
            << bytes("00206514 ffffffff 9e02 ffff fb ef b1 fc") << false << 3;
        QTest::newRow("Esc puts the old text back")
            << 2 << "15" << int(Qt::Key_Escape)
            << QStringList{"146.52000", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes"}
            << bytes(Programmed) << false << 3;
    }
    void frequencyBox() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QStringList, row);
        QFETCH(QByteArray, record);
        QFETCH(bool, warns);
        QFETCH(int, nextCol);
        Fixture f;
        if (warns)
            f.dialogs.expectMessage("Frequency is out of range.", MsgButton::Ok);
        f.click(3, col);
        QTRY_VERIFY(f.box()->hasFocus());
        QTest::keyClick(f.box(), Qt::Key_Backspace); // the whole text is selected
        QTest::keyClicks(f.box(), typed);
        QCOMPARE(f.cell(3, col), f.box()->text()); // the cell follows the typing
        QTest::keyClick(f.box(), Qt::Key(key));
        QVERIFY(f.box()->isHidden());
        // Return, Enter and Esc each move the grid one column right, RX to TX or TX to decode, and
        // the keyboard goes back to the grid.
        QTRY_COMPARE(f.grid()->currentGridColumn(), nextCol);
        QCOMPARE(f.grid()->currentGridRow(), 3);
        QVERIFY(f.grid()->hasFocus());
        QStringList shown;
        for (int c = 1; c <= 7; ++c)
            shown << f.cell(3, c);
        QCOMPARE(shown, row);
        QCOMPARE(f.record(3), record);
        KARVO_VERIFY_DIALOGS(f.dialogs);
        if (warns)
            QCOMPARE(f.dialogs.messages().front().title, QString("Caution"));
        // The blank-channel label reads 256 once channel 3 is emptied and 240 while it holds a
        // frequency.
        QCOMPARE(f.form->blankChannelLabel()->text(), QString(row[0].isEmpty() ? "256" : "240"));
    }

    // Each editor shows the whole of its text in either language, every item of a list included:
    // a list wider than its cell stands wider, within the grid.
    void editorsShowTheirWholeText_data() {
        // Every combination of language and layout: as loaded, the columns run from RX to scan
        // add; after a transfer they run on to PTT ID.
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("afterTransfer");
        QTest::addColumn<int>("col");
        for (bool chinese : {false, true})
            for (bool afterTransfer : {false, true})
                for (int col = ColRxFreq; col <= (afterTransfer ? ColPttId : ColScanAdd); ++col)
                    QTest::addRow("%s, %s, column %d", chinese ? "Chinese" : "English",
                                  afterTransfer ? "all columns shown" : "as loaded", col)
                        << chinese << afterTransfer << col;
    }
    void editorsShowTheirWholeText() {
        QFETCH(bool, chinese);
        QFETCH(bool, afterTransfer);
        QFETCH(int, col);
        // PTT ID type 1 gives the PTT ID column its ten-item list, with Own and the fleet lists.
        Fixture f(1, chinese);
        if (afterTransfer)
            f.showAllColumns();
        f.form->RefreshChannelGrid();
        f.click(3, col);
        if (col <= ColTxFreq) {
            QTRY_COMPARE(QApplication::focusWidget(), f.box());
            QCOMPARE(f.box()->text(), f.cell(3, col));
            QVERIFY(showsWholeText(f.box()));
            return;
        }
        QTRY_COMPARE(QApplication::focusWidget(), f.list());
        const QRect cell = f.grid()->cellRect(3, col);
        const QRect editor = f.list()->geometry();
        QVERIFY(editor.width() >= cell.width());
        QVERIFY(editor.left() <= cell.left());
        // The widened list must stay within the grid's viewport on both sides.
        QVERIFY(editor.left() >= 0 && editor.right() < f.grid()->viewport()->width());
        QLineEdit* field = f.list()->lineEdit();
        QCOMPARE(field->text(), f.cell(3, col));
        QVERIFY2(showsWholeText(field), qPrintable(field->text()));
        // Every item, as the arrow keys step to it.
        for (int i = f.list()->currentIndex(); i > 0; --i)
            QTest::keyClick(f.list(), Qt::Key_Up);
        QCOMPARE(f.list()->currentIndex(), 0);
        // Down from item 0 steps through each item in turn, and each must fit in the field.
        for (int i = 0; i < f.list()->count(); ++i) {
            if (i > 0)
                QTest::keyClick(f.list(), Qt::Key_Down);
            QCOMPARE(field->text(), f.list()->itemText(i));
            QVERIFY2(showsWholeText(field), qPrintable(field->text()));
        }
    }

    // Neither editor's text field opens a context menu for the mouse.
    void editorsOpenNoContextMenu() {
        Fixture f;
        // Only the decode cell is opened; the frequency box's field is checked as well as the
        // list's own field.
        f.form->BeginCellEdit(3, ColDecode);
        for (QLineEdit* field : {f.box(), f.list()->lineEdit()})
            QVERIFY2(!ContextMenuOpens(field), qPrintable(field->objectName()));
    }

    void rangeWarningInBothLanguages() {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Frequency is out of range.", MsgButton::Ok);
        dialogs.expectMessage("频率超出范围。", MsgButton::Ok);
        // The second argument picks the language: false gives the English box, true the Chinese
        // one, in that order.
        ShowFrequencyRangeWarning(nullptr, false);
        ShowFrequencyRangeWarning(nullptr, true);
        KARVO_VERIFY_DIALOGS(dialogs);
        QCOMPARE(dialogs.messages()[0].title, QString("Caution"));
        QCOMPARE(dialogs.messages()[1].title, QString("注意"));
        QCOMPARE(dialogs.messages()[1].icon, platform::MsgIcon::Exclamation);
    }

    void ninthCharacterStoresWhileTheBoxStaysOpen() {
        Fixture f;
        f.click(5, 1);
        QTRY_VERIFY(f.box()->hasFocus());
        // Eight characters store nothing: the record of empty channel 5 stays all 0xFF.
        QTest::keyClicks(f.box(), "146.5123");
        QCOMPARE(f.record(5), bytes("ffffffff ffffffff ffff ffff ff ff ff ff"));
        QTest::keyClicks(f.box(), "4");
        QVERIFY(f.box()->isVisible());
        QCOMPARE(f.box()->text(), QString("146.51234"));
        // At the ninth character the frequency is stored while the box stays open. The cell shows
        // the snapped 146.51250 while the box keeps 146.51234, and the rest of the row is filled,
        // decode showing None.
        QCOMPARE(f.cell(5, 1), QString("146.51250"));
        QCOMPARE(f.cell(5, 3), QString("None"));
        QCOMPARE(f.record(5), bytes("50126514 ffffffff ffff ffff f9 ff b0 f8"));
        // oldCellText follows the stored value, not the text typed.
        QCOMPARE(f.form->cellEditors()->oldCellText(), QString("146.51250"));
        QTest::keyClicks(f.box(), "5"); // the box holds nine characters at most
        QCOMPARE(f.box()->text(), QString("146.51234"));
    }

    // The warning at the ninth character is a real box that takes the keyboard: afterwards the box
    // is still open with what was typed and the keyboard back, and leaving it warns again.
    void ninthCharacterWarningGivesTheBoxBackItsKeyboard() {
        Fixture f;
        f.dialogs.expectMessage("Frequency is out of range.", MsgButton::Ok);
        f.click(5, 1);
        QTRY_VERIFY(f.box()->hasFocus());
        // 180.00000 is nine characters and out of range, so the warning comes while typing;
        // afterwards the box must still be visible and hold the keyboard.
        QTest::keyClicks(f.box(), "180.00000");
        QVERIFY(f.box()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.box()));
        QCOMPARE(f.box()->text(), QString("180.00000"));
        QCOMPARE(f.dialogs.messages().size(), std::size_t(1));
        // Leaving with Return checks the frequency again, so a second warning is expected.
        f.dialogs.expectMessage("Frequency is out of range.", MsgButton::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.box()->isHidden());
        QTRY_VERIFY(f.grid()->hasFocus());
        KARVO_VERIFY_DIALOGS(f.dialogs);
    }

    void digitTypedOnTheGridOpensTheBoxWithIt() {
        Fixture f;
        // With the cursor on row 7, column 2, a digit typed on the grid opens that row's RX box,
        // not TX. The box holds the digit with the caret after it.
        f.grid()->setCurrentGridCell(7, 2);
        f.grid()->setFocus();
        QTest::keyClick(f.grid(), Qt::Key_4);
        QVERIFY(f.box()->isVisible());
        QCOMPARE(f.box()->text(), QString("4"));
        QCOMPARE(f.box()->cursorPosition(), 1);
        QCOMPARE(f.cell(7, 1), QString("4"));
        QCOMPARE(f.state.cursor.currentColumn, 1);
    }

    // Each way of leaving the box stores what was typed, so the cell shows what the record holds.
    void leavingTheBoxCommits_data() {
        // Three ways the box loses the keyboard: a click on another cell, activating the other
        // sub-window, and another top-level window taking activation.
        QTest::addColumn<QString>("how");
        QTest::newRow("click on another cell") << "cell";
        QTest::newRow("another window") << "window";
        QTest::newRow("application deactivated") << "application";
    }
    void leavingTheBoxCommits() {
        QFETCH(QString, how);
        Fixture f;
        f.click(3, 2);
        QTRY_VERIFY(f.box()->hasFocus());
        QTest::keyClicks(f.box(), "147.1");
        QCOMPARE(f.cell(3, 2), QString("147.1"));
        // Declared outside the branches so the window for the application-deactivated case lives
        // until the checks are done.
        QWidget elsewhere;
        if (how == "cell") {
            f.click(3, 6);
        } else if (how == "window") {
            f.mdi.setActiveSubWindow(f.other);
        } else {
            elsewhere.show();
            elsewhere.activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == &elsewhere);
        }
        QTRY_VERIFY(f.box()->isHidden());
        // 147.1 is padded to five decimals once stored.
        QCOMPARE(f.cell(3, 2), QString("147.10000"));
        QCOMPARE(f.record(3), bytes("00206514 00007114 9e02 1328 fb ef b1 fc"));
        if (how == "cell") {
            QVERIFY(f.list()->isVisible()); // then the clicked cell opens
            QCOMPARE(f.state.cursor.currentColumn, 6);
        }
    }

    // PTT ID type 1 with a record whose PTT ID is Off; each Down stores at once, as the record's
    // byte 14 shows.
    void listStepsStoreEachChoice() {
        Fixture f(1);
        f.showAllColumns();
        f.form->RefreshChannelGrid();
        setRecord(f.state, 3, hex("00206514 00206514 9e02 1328 fb ef b0 fc"));
        f.form->RefreshChannelGrid();
        f.click(3, 9);
        QTRY_VERIFY(f.list()->hasFocus());
        QCOMPARE(f.list()->currentText(), QString("Off"));
        QTest::keyClick(f.list(), Qt::Key_Down);
        QCOMPARE(f.cell(3, 9), QString("Own"));
        QCOMPARE(int(f.state.document.image.at(addr::channelRecord(3) + 14)), 0xB1);
        QVERIFY(f.list()->isVisible());
        // The list has ten items, so twelve steps from Own stop at the last one, Fleet List 8.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(f.list(), Qt::Key_Down);
        QCOMPARE(f.cell(3, 9), QString("Fleet List 8"));
        QCOMPARE(int(f.state.document.image.at(addr::channelRecord(3) + 14)), 0xB9);
        QTest::keyClick(f.list(), Qt::Key_Escape); // keeps the choice and moves on like Enter
        QVERIFY(f.list()->isHidden());
        // Moving on from PTT ID, the last column shown, goes to RX of the next channel.
        QCOMPARE(f.grid()->currentGridRow(), 4);
        QCOMPARE(f.grid()->currentGridColumn(), 1);
        QCOMPARE(f.cell(3, 9), QString("Fleet List 8"));
    }

    void popupChoiceIsStored() {
        Fixture f;
        f.click(3, 5);
        QTRY_VERIFY(f.list()->hasFocus());
        // The popup is opened from code and its second item clicked, choosing Low for power.
        f.list()->showPopup();
        QAbstractItemView* view = f.list()->view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(f.list()->isVisible()); // opening its popup does not leave the list
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(f.cell(3, 5), QString("Low"));
        QCOMPARE(f.record(3), bytes("00206514 00206514 9e02 1328 fb cf b1 fc"));
        QVERIFY(f.list()->isVisible());
    }

    void toneTypedIsNormalisedAndStored() {
        Fixture f;
        f.click(3, 3);
        QTRY_VERIFY(f.list()->hasFocus());
        f.list()->lineEdit()->selectAll();
        QTest::keyClicks(f.list(), "d0x2899"); // lower case raised, x refused, sixth character refused
        QCOMPARE(f.list()->currentText(), QString("D0289"));
        QTest::keyClick(f.list(), Qt::Key_Return);
        QVERIFY(f.list()->isHidden());
        // On Return the typed D0289 is stored and shown as D027N, and the decode bytes of the
        // record change.
        QCOMPARE(f.cell(3, 3), QString("D027N"));
        QCOMPARE(f.record(3), bytes("00206514 00206514 1728 1328 fb ef b1 fc"));
        QCOMPARE(f.grid()->currentGridColumn(), 4);
    }

    // Typing into a tone cell's list, opened by a click, by Enter on the grid or by the typed key
    // itself: a list opened without a key has its text selected, so the typing replaces it.
    void toneListTyping_data() {
        // Row 4 has no tones, so its cells show None. Each row gives how the list opens, what is
        // typed one key at a time, what the field then shows and what the cell shows once stored.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("click over None") << 4 << 3 << "click"
                                         << "88.5"
                                         << "88.5"
                                         << "88.5";
        QTest::newRow("click over a five-character code") << 3 << 4 << "click"
                                                          << "d754i"
                                                          << "D754I"
                                                          << "D754I";
        // A typed 100 is shown back as 100.0 once stored.
        QTest::newRow("Enter on the grid") << 3 << 3 << "enter"
                                           << "100"
                                           << "100"
                                           << "100.0";
        QTest::newRow("the typed key opens it") << 3 << 3 << "key"
                                                << "88.5"
                                                << "88.5"
                                                << "88.5";
        QTest::newRow("other characters dropped") << 4 << 3 << "click"
                                                  << " xz!8a8.5"
                                                  << "88.5"
                                                  << "88.5";
        QTest::newRow("a sixth character dropped") << 4 << 4 << "click"
                                                   << "D023N7"
                                                   << "D023N"
                                                   << "D023N";
    }
    void toneListTyping() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, opening);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        setRecord(f.state, 4, hex("00206514 00206514 ffff ffff fb ef b1 fc")); // no tones
        f.form->RefreshChannelGrid();
        if (opening == "click") {
            f.click(row, col);
        } else {
            f.grid()->setCurrentGridCell(row, col);
            f.grid()->setFocus();
            QTRY_VERIFY(f.grid()->hasFocus());
            if (opening == "enter")
                QTest::keyClick(f.grid(), Qt::Key_Return);
            else // the first character opens the list
                QTest::keyClicks(f.grid(), typed.left(1));
        }
        QTRY_VERIFY(f.list()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), f.list());
        // A list opened by a key already holds that key, so only the rest is typed; otherwise the
        // whole cell text starts selected.
        if (opening == "key") {
            QCOMPARE(f.list()->currentText(), typed.left(1));
            typed = typed.mid(1);
        } else {
            QCOMPARE(f.list()->lineEdit()->selectedText(), f.cell(row, col));
        }
        // Each key goes to whichever widget holds the keyboard at that moment, as a user's keys
        // would.
        for (QChar c : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCOMPARE(f.list()->currentText(), shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(f.list()->isHidden());
        QCOMPARE(f.cell(row, col), stored);
        // In spaced hex each byte takes three characters, so mid(24, 5) is bytes 8 and 9.
        if (stored == "88.5" && col == ColDecode) // the tone word of 88.5 Hz
            QCOMPARE(f.record(row).mid(8 * 3, 5), QByteArray("75 03"));
    }

    // A paste goes in as the keys would type it, in the tone lists and in the frequency box.
    void pasteGoesInAsTyped_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Each row sets the clipboard and pastes with Ctrl+V into the editor of channel 3's
        // column. It then checks the text shown and what the cell holds after Return.
        QTest::newRow("tone: letters dropped, small ones raised") << 3 << "d0x2 3i!"
                                                                  << "D023I"
                                                                  << "D023I";
        QTest::newRow("tone: cut to five characters") << 4 << "123.456"
                                                      << "123.4"
                                                      << "123.4";
        // Only digits and the point survive, giving 1470.5, which is out of range and stored as
        // 174.00000 with a warning.
        QTest::newRow("frequency: only digits and the point") << 2 << "MHz 147-0.5"
                                                              << "1470.5"
                                                              << "174.00000";
        QTest::newRow("frequency: cut to nine characters") << 1 << "146.5200000"
                                                           << "146.52000"
                                                           << "146.52000";
    }
    void pasteGoesInAsTyped() {
        QFETCH(int, col);
        QFETCH(QString, clipboard);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        // Only the out-of-range row expects the warning box.
        if (stored == "174.00000")
            f.dialogs.expectMessage("Frequency is out of range.", MsgButton::Ok);
        QGuiApplication::clipboard()->setText(clipboard);
        f.click(3, col);
        QWidget* editor = col <= ColTxFreq ? static_cast<QWidget*>(f.box()) : f.list();
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(col <= ColTxFreq ? f.box()->text() : f.list()->currentText(), shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.cell(3, col), stored);
        KARVO_VERIFY_DIALOGS(f.dialogs);
    }

    // Clearing the encode list's text and clicking RX stores None: bytes 10 and 11 of the record
    // become ff ff.
    void emptiedToneStoresNone() {
        Fixture f;
        f.click(3, 4);
        QTRY_VERIFY(f.list()->hasFocus());
        f.list()->lineEdit()->selectAll();
        QTest::keyClick(f.list(), Qt::Key_Backspace);
        f.click(3, 1); // leaving by a click validates too
        QTRY_VERIFY(f.list()->isHidden());
        QCOMPARE(f.cell(3, 4), QString("None"));
        QCOMPARE(f.record(3), bytes("00206514 00206514 9e02 ffff fb ef b1 fc"));
    }

    void fixedChoicesCannotBeTyped() {
        Fixture f;
        f.click(3, 5);
        QTRY_VERIFY(f.list()->hasFocus());
        // Power takes no typing: the keys leave High and the record untouched.
        QTest::keyClicks(f.list(), "Low1");
        QCOMPARE(f.list()->currentText(), QString("High"));
        QCOMPARE(f.record(3), bytes(Programmed));
    }

    void enterMovesOn_data() {
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        // Without a TX frequency, Return on decode skips encode and lands on power. Return on scan
        // add, with the later columns hidden, goes to RX of the next channel, but on channel 16 it
        // moves to column 8.
        QTest::newRow("decode without TX skips encode") << false << 3 << 3 << 3 << 5;
        QTest::newRow("scan add before hidden columns") << true << 3 << 7 << 4 << 1;
        QTest::newRow("scan add on the last channel") << true << 16 << 7 << 16 << 8;
    }
    void enterMovesOn() {
        QFETCH(bool, withTx);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        Fixture f;
        setRecord(f.state, row, hex(withTx ? Programmed : "00206514 ffffffff 9e02 ffff fb ef b1 fc"));
        f.form->RefreshChannelGrid();
        f.click(row, col);
        QTRY_VERIFY(f.list()->hasFocus());
        QTest::keyClick(f.list(), Qt::Key_Return);
        QCOMPARE(f.grid()->currentGridRow(), toRow);
        QCOMPARE(f.grid()->currentGridColumn(), toCol);
        QVERIFY(f.list()->isHidden());
        QCOMPARE(f.state.cursor.currentRow, toRow);
    }

    // The list over a cell keeps the keys it has no use for; its Up and Down are its own steps.
    // The boxes of every grid, this table's frequency box among them, are in the table of
    // tests/frame/tst_grid_editor_keys.cpp.
    void keysTheListIgnoresLeaveTheTableWhereItIs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0;
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier);
    }
    void keysTheListIgnoresLeaveTheTableWhereItIs() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Fixture f;
        setRecord(f.state, 2, hex(Programmed));
        setRecord(f.state, 4, hex(Programmed));
        f.form->RefreshChannelGrid();
        // Records 2 and 4 are programmed so that a key that moved the row or changed a neighbour
        // would show here.
        const QByteArray others = f.record(2) + f.record(4);
        f.click(3, 5);
        QTRY_VERIFY(f.list()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.grid()->currentGridRow(), 3);
        QCOMPARE(f.grid()->currentGridColumn(), 5);
        QCOMPARE(f.state.cursor.currentRow, 3);
        QVERIFY(f.list()->isVisible());
        QTest::keyClick(f.list(), Qt::Key_Return);
        // Return after the ignored key stores what the list shows, which must match the text
        // RecordRowTexts derives from the record.
        QCOMPARE(f.cell(3, 5), QString::fromStdString(RecordRowTexts(f.state.document, false, 3, false)[4]));
        QCOMPARE(f.record(2) + f.record(4), others);
    }

    void scrollingClosesTheList() {
        Fixture f;
        f.grid()->setGridColumnWidth(ColOptSignal, 3000); // wider than the grid: it scrolls
        f.grid()->setGridColumnWidth(ColPttId, 3000);
        QScrollBar* bar = f.grid()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 3);
        f.click(3, 5);
        QTRY_VERIFY(f.list()->hasFocus());
        // Scrolling the grid closes the open list with the record unchanged, and the current
        // column ends on 6, one past power.
        bar->setValue(3);
        QTRY_VERIFY(f.list()->isHidden());
        QCOMPARE(f.grid()->currentGridColumn(), 6);
        QCOMPARE(f.record(3), bytes(Programmed));
    }

    void newOrOpenHidesTheEditorsWithoutStoring() {
        Fixture f;
        f.click(3, 1);
        QTRY_VERIFY(f.box()->hasFocus());
        QTest::keyClicks(f.box(), "15");
        // hideEditors drops the typed 15 without storing it.
        f.form->cellEditors()->hideEditors();
        QVERIFY(f.box()->isHidden());
        QCOMPARE(f.record(3), bytes(Programmed));
    }
};

QTEST_MAIN(TestCellEditors)
#include "tst_cell_editors.moc"
