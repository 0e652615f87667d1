/*
 * Qt Test suite that drives the channel window the way the main window holds it, as the widget of
 * an MDI subwindow, and checks it through its grid, captions, signals and the shared cursor and
 * window menu. Each test builds a fresh Fixture, which prepares the image, constructs the form,
 * loads it and refreshes the grid before anything is shown. The tests then act through grid calls,
 * key clicks and mouse clicks, and read back results from the cursor state, the WindowMenu entries
 * and QSignalSpy records. initTestCase pins the DPI first, so every Twips::toPx comparison has
 * fixed pixel values.
 */
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/captions.h"
#include "model/channel_codec.h"
#include "model/channel_grid_geometry.h"
#include "model/image_defaults.h"
#include "platform/twips.h"

#include "support/fixtures.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace karvo;
using platform::Twips;

using karvo::test::hex;
using karvo::test::setRecord;

namespace {

// The channel window as the main window holds it: in a subwindow of an MDI area.
struct Fixture {
    // Order matters here: the image is set up before the form exists, and the window menu entry is
    // opened and shown before Load. Load runs before RefreshChannelGrid, and the subwindow is
    // shown before the area. The default is the English, sixteen-channel model.
    explicit Fixture(bool chinese = false, bool eight = false) : windows(state.session, state.cursor) {
        state.session.languageChinese = chinese;
        state.document.image.setBandCode(0x01);
        state.document.image.setModelCode(eight ? code::ModelF9 : code::ModelF8);
        // 256 bytes from the first channel record are filled with 0xFF, so every row starts empty
        // and the free-area label reads 256 (or 128 on the eight-channel model).
        state.document.image.fill(addr::channelRecord(1), 256, 0xFF);
        state.document.image.set(addr::PttIdType, 0);
        // The flag is derived from the image, as a loaded document would have it;
        // loadLaysOutTheGridForTheModel checks it against the model parameter.
        state.document.eightChannelModel = IsEightChannelModel(state.document.image);
        mdi.resize(1000, 700);
        // The form only gets references into state and windows. addSubWindow reparents it into a
        // new subwindow owned by the MDI area.
        form = new ChannelForm(state.document, state.session, state.cursor, state.codec, windows);
        sub = mdi.addSubWindow(form);
        windows.setOpen(EntryChannel, true);
        windows.ShowWindowItem(EntryChannel);
        form->Load();
        form->RefreshChannelGrid();
        sub->show();
        mdi.show();
    }
    // Declaration order is load-bearing: members are destroyed in reverse, so mdi, and with it the
    // subwindow and form, goes before the windows and state the form refers to.
    AppState state;
    WindowMenu windows;
    QMdiArea mdi;
    ChannelForm* form;
    QMdiSubWindow* sub;

    ChannelGrid* grid() const { return form->grid(); }
    // Grid coordinates count the title row and the channel-number column, so they are one ahead of
    // Qt's item coordinates in both directions: cell(2, 1) is item(1, 0), as
    // refreshFillsRowsAndKeepsHiddenColumnsEmpty shows.
    QString cell(int r, int c) const { return QString::fromStdString(grid()->cellText(r, c)); }
};

// The child windows behind the Window menu, written down by what is asked of them.
struct HostLog : WindowHost {
    // Each call is recorded as text such as "unload 3", so tests can ask whether a given window
    // index was shown, hidden or unloaded.
    QStringList calls;
    // Reports every window as not loaded and without a widget, so the menu logic runs with no real
    // child windows behind it.
    bool isLoaded(int) const override { return false; }
    QWidget* window(int) const override { return nullptr; }
    void showWindow(int index) override { calls << QString("show %1").arg(index); }
    void hideWindow(int index) override { calls << QString("hide %1").arg(index); }
    void unloadWindow(int index) override { calls << QString("unload %1").arg(index); }
};

// Builds the expected caption from the same function the form is checked against, rather than from
// spelled-out strings.
QString caption(int row, bool chinese) {
    return QString::fromStdString(ChannelWindowCaption(row, chinese));
}

} // namespace

class TestChannelForm : public QObject {
    Q_OBJECT
private slots:
    // A fixed DPI makes Twips::toPx give the same pixels on every machine, which the geometry and
    // width comparisons below depend on.
    void initTestCase() { Twips::setDpi(96); }

    // A store announced by the channel editor: the row shows the current-channel texts again (a
    // hidden column blank), or only the announced column's text; whether the table shows its
    // signalling columns follows the load and the layout after a transfer.
    void channelChangeShowsTheRow() {
        // Signalling columns start out hidden after load; LayoutAfterTransfer is what turns them
        // on below.
        Fixture f;
        QVERIFY(!f.state.cursor.signallingColumnsShown);
        CurrentChannelTexts t;
        t.rxFreqText = "146.52000";
        t.decodeText = "88.5";
        t.encodeText = "None";
        t.powerText = "High";
        t.widthText = "Wide";
        t.scanAddText = "Yes";
        t.optSignalText = "None";
        t.pttIdText = "Off";
        f.state.codec.setTexts(t);
        // Column 0 stands for the whole row, which is rewritten from the codec's current texts. TX
        // stays blank because no txFreqText was set, OptSignal stays blank because its column is
        // hidden, and row 2 is never touched.
        f.form->ShowChannelChange({3, 0});
        QCOMPARE(f.cell(3, ColRxFreq), QString("146.52000"));
        QCOMPARE(f.cell(3, ColTxFreq), QString());
        QCOMPARE(f.cell(3, ColScanAdd), QString("Yes"));
        QCOMPARE(f.cell(3, ColOptSignal), QString());
        QCOMPARE(f.cell(2, ColRxFreq), QString());

        f.state.codec.setText(ChannelText::Decode, "D023N");
        f.state.codec.setText(ChannelText::PttId, "On");
        // A non-zero column refreshes only that cell, so the PttId text just set does not reach
        // the row.
        f.form->ShowChannelChange({3, ColDecode});
        QCOMPARE(f.cell(3, ColDecode), QString("D023N"));
        QCOMPARE(f.cell(3, ColPttId), QString());

        // After the transfer layout, a whole-row change fills PttId from the text set earlier.
        f.form->LayoutAfterTransfer();
        QVERIFY(f.state.cursor.signallingColumnsShown);
        f.form->ShowChannelChange({3, 0});
        QCOMPARE(f.cell(3, ColPttId), QString("On"));

        // With the table texts cleared, a whole-row change blanks the cells it had filled.
        f.state.codec.clearTableTexts();
        f.form->ShowChannelChange({3, 0});
        QCOMPARE(f.cell(3, ColRxFreq), QString());
        QCOMPARE(f.cell(3, ColPttId), QString());
    }

    void loadLaysOutTheGridForTheModel_data() {
        QTest::addColumn<bool>("eight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("free");
        // rows includes the title row, so sixteen channels give 17 grid rows; height is in twips,
        // and free is the empty-image byte count.
        QTest::newRow("16 channels") << false << 17 << 4440 << "256";
        QTest::newRow("8 channels") << true << 9 << 2400 << "128";
    }
    void loadLaysOutTheGridForTheModel() {
        QFETCH(bool, eight);
        QFETCH(int, rows);
        QFETCH(int, height);
        QFETCH(QString, free);
        Fixture f(false, eight);
        // The layout carries the row count, height, left 120, top 75 and width 10650 in twips; the
        // geometry check below converts the same numbers to pixels.
        QCOMPARE(f.grid()->gridLayout(), (ChannelGridLayout{rows, height, 120, 75, 10650}));
        QCOMPARE(f.grid()->gridRowCount(), rows);
        // The Qt view has one row fewer, because the title row is its horizontal header rather
        // than a data row.
        QCOMPARE(f.grid()->rowCount(), rows - 1);
        QCOMPARE(f.grid()->geometry(),
                 QRect(Twips::toPx(120), Twips::toPx(75), Twips::toPx(10650), Twips::toPx(height)));
        QCOMPARE(f.state.document.eightChannelModel, eight);
        QCOMPARE(f.form->blankChannelLabel()->text(), free);
        QCOMPARE(f.state.cursor.currentChannel, 1);
        QCOMPARE(f.grid()->cellText(rows - 1, 0), std::to_string(rows - 1));
        // The first row is at least 250 twips tall; the check is a lower bound, not an exact
        // height.
        QVERIFY(f.grid()->verticalHeader()->sectionSize(0) >= Twips::toPx(250));
    }

    void loadCaptionsInBothLanguages_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("english") << false
                                 << QStringList{" Channel Information [ Channel - 1 ]", "&Close",
                                                "Channel &Edit", "&Help", "Free Area(Bytes):"};
        QTest::newRow("chinese") << true
                                 << QStringList{" 信道信息 [信道-1]", "关闭(&C)", "信道编辑(&E)", "帮助(&H)",
                                                "空位(Bytes):"};
    }
    void loadCaptionsInBothLanguages() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, texts);
        Fixture f(chinese);
        QCOMPARE(f.form->windowTitle(), texts[0]);
        QCOMPARE(f.sub->windowTitle(), texts[0]);
        QCOMPARE(f.form->closeButton()->text(), texts[1]);
        QCOMPARE(f.form->channelEditButton()->text(), texts[2]);
        QCOMPARE(f.form->helpButton()->text(), texts[3]);
        QCOMPARE(f.form->freeAreaCaption()->text(), texts[4]);
        // After Load the help button and both input widgets stay hidden until an edit needs them.
        QVERIFY(f.form->helpButton()->isHidden());
        QVERIFY(f.form->inputBox()->isHidden());
        QVERIFY(f.form->inputList()->isHidden());
        // Load sets help context 4101; entering a cell changes it to 4103, as
        // cellEntryFollowsTheCurrentCellOncePerChange checks.
        QCOMPARE(f.grid()->property("helpContext").toInt(), 4101);
        // Load also fills the codec's tone lists: 265 decode entries, with the encode list's first
        // entry in the session language.
        QCOMPARE(f.state.codec.decodeToneList().size(), std::size_t(265));
        QCOMPARE(f.state.codec.encodeToneList().front(), std::string(chinese ? "无" : "None"));
    }

    void loadSizesTheWindow() {
        Fixture f;
        // The subwindow, not the form, gets the 12000 by 6500 twip size.
        QCOMPARE(f.sub->size(), QSize(Twips::toPx(12000), Twips::toPx(6500)));
    }

    // The titles and widths themselves are tabled where the codec makes them; here the grid's own
    // header items must show them (Chinese titles carry trailing spaces that must survive).
    void headerItemsShowTheTitles() {
        Fixture f(true);
        // Row 0 holds the titles and column 0 holds the channel numbers, so cell(0, 0) is the
        // corner title that the corner label repeats.
        QCOMPARE(f.cell(0, 0), QString::fromUtf8("信道编号"));
        QCOMPARE(f.grid()->cornerLabel()->text(), f.cell(0, 0));
        // Title c sits in header section c - 1; the loop also covers the hidden signalling
        // columns, whose header items still carry text.
        for (int c = 1; c <= 9; ++c)
            QCOMPARE(f.grid()->horizontalHeaderItem(c - 1)->text(), f.cell(0, c));
        QCOMPARE(f.cell(0, ColEncode), QString::fromUtf8("QT/DQT编码 "));
        // The OptSignal title is three spaces, so a comparison that trimmed whitespace would pass
        // wrongly here.
        QCOMPARE(f.cell(0, ColOptSignal), QString("   "));
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(f.grid()->verticalHeaderItem(r - 1)->text(), QString::number(r));
    }

    void columnWidthsInTwips() {
        Fixture f;
        // The expected widths come from the same function the grid uses for a 10650-twip grid;
        // entry 0 is the channel-number column, which is the vertical header.
        const auto expected = InitialColumnWidths(10650);
        for (int c = 0; c < 10; ++c)
            QCOMPARE(f.grid()->gridColumnWidth(c), expected[static_cast<std::size_t>(c)]);
        QCOMPARE(f.grid()->verticalHeader()->width(), Twips::toPx(expected[0]));
        // Only sections 0 to 6 are compared because 7 and 8 are the hidden signalling columns.
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(f.grid()->horizontalHeader()->sectionSize(c - 1),
                     Twips::toPx(expected[static_cast<std::size_t>(c)]));
        QVERIFY(f.grid()->isColumnHidden(7));
        QVERIFY(f.grid()->isColumnHidden(8));

        // Giving a hidden column a width makes it visible, and the width in twips reads back
        // exactly.
        f.grid()->setGridColumnWidth(ColPttId, 1200);
        QVERIFY(!f.grid()->isColumnHidden(8));
        QCOMPARE(f.grid()->gridColumnWidth(ColPttId), 1200);
        QCOMPARE(f.grid()->horizontalHeader()->sectionSize(8), Twips::toPx(1200));
    }

    void refreshFillsRowsAndKeepsHiddenColumnsEmpty() {
        Fixture f;
        // The record is written straight into the image; the grid only shows it after the next
        // refresh.
        setRecord(f.state, 2, hex("00206514 00206514 9e02 1328 fb ff b1 f8"));
        f.form->RefreshChannelGrid();
        QCOMPARE(f.cell(2, 1), QString("146.52000"));
        QCOMPARE(f.cell(2, 4), QString("D023N"));
        // The record has signalling data, but hidden columns are kept empty by the refresh, not
        // merely hidden.
        QCOMPARE(f.cell(2, 8), QString());
        QCOMPARE(f.cell(2, 9), QString());
        QCOMPARE(f.grid()->item(1, 0)->text(), QString("146.52000"));
        // One programmed record lowers the free count from 256 to 240.
        QCOMPARE(f.form->blankChannelLabel()->text(), QString("240"));

        // Widening the hidden columns shows them, and the next refresh fills them from the same
        // record.
        f.grid()->setGridColumnWidth(ColOptSignal, 1000);
        f.grid()->setGridColumnWidth(ColPttId, 1000);
        f.form->RefreshChannelGrid();
        QCOMPARE(f.cell(2, 8), QString("DTMF"));
        QCOMPARE(f.cell(2, 9), QString("On"));
    }

    void refreshAfterATransferRelaysOut() {
        Fixture f;
        f.state.document.image.setModelCode(code::ModelF9);
        // A transfer still under way keeps the old sixteen rows even though the model code
        // changed.
        f.state.session.transferMode = TransferMode::Write; // under way: the rows stay
        f.form->RefreshChannelGrid();
        QCOMPARE(f.grid()->rowCount(), 16);
        // Once the transfer is Finished, the refresh relays out to the eight-channel layout and
        // height.
        f.state.session.transferMode = TransferMode::Finished;
        f.form->RefreshChannelGrid();
        QCOMPARE(f.grid()->rowCount(), 8);
        QCOMPARE(f.grid()->gridLayout().height, 2400);
        QCOMPARE(f.grid()->height(), Twips::toPx(2400));
        QCOMPARE(f.form->blankChannelLabel()->text(), QString("128"));
        // Writes beyond the current row count are dropped, so row 12 reads back empty.
        f.grid()->setCellText(12, 1, "146"); // beyond the rows: ignored
        QCOMPARE(f.cell(12, 1), QString());
    }

    void cellEntryFollowsTheCurrentCellOncePerChange() {
        Fixture f;
        // The edit-channel signal is only sent while the editor's menu entry is open.
        f.windows.setOpen(EntryChannelEdit, true);
        QSignalSpy entered(f.grid(), &ChannelGrid::cellEntered);
        QSignalSpy editChannel(f.form, &ChannelForm::setEditChannelRequested);
        QSignalSpy entry(&f.windows, &WindowMenu::changed);

        // One call sets the cursor's row, channel and column, the form and subwindow titles, the
        // menu entry caption and the help context, and requests the editor for channel 12.
        f.grid()->setCurrentGridCell(12, 3);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(f.state.cursor.currentRow, 12);
        QCOMPARE(f.state.cursor.currentChannel, 12);
        QCOMPARE(f.state.cursor.currentColumn, 3);
        QCOMPARE(f.form->windowTitle(), caption(12, false));
        QCOMPARE(f.sub->windowTitle(), caption(12, false));
        QVERIFY(f.form->windowTitle().endsWith(" - 12 ]"));
        QCOMPARE(f.windows.entry(EntryChannel).caption, caption(12, false));
        QCOMPARE(f.grid()->property("helpContext").toInt(), 4103);
        QCOMPARE(editChannel.count(), 1);
        QCOMPARE(editChannel.at(0).at(0).toInt(), 12);

        // Entry is only reported when the current cell changes.
        f.grid()->setCurrentGridCell(12, 3); // no change, no entry
        QCOMPARE(entered.count(), 1);

        f.grid()->setFocus();
        // A keyboard move counts as a cell change and goes through the same entry path.
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QCOMPARE(entered.count(), 2);
        QCOMPARE(f.state.cursor.currentRow, 13);
        QCOMPARE(f.form->windowTitle(), caption(13, false));

        f.windows.setOpen(EntryChannelEdit, false);
        // The editor entry is now closed, so this click enters row 2 but asks for no edit channel.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(2, 1).center());
        QCOMPARE(entered.count(), 3);
        QCOMPARE(f.state.cursor.currentRow, 2);
        // The two requests are from the first entry and the Key_Down move.
        QCOMPARE(editChannel.count(), 2); // not while the editor is closed
    }

    void chineseCaptionOnEntry() {
        Fixture f(true);
        f.grid()->setCurrentGridCell(7, 1);
        QCOMPARE(f.form->windowTitle(), caption(7, true));
        QCOMPARE(f.windows.entry(EntryChannel).caption, caption(7, true));
    }

    void cellEntryRecountsTheFreeArea() {
        Fixture f;
        f.grid()->setCellText(1, 1, "146.52000");
        f.grid()->setCellText(3, 1, "000.00000");
        f.grid()->setCellText(4, 1, "440");
        f.grid()->setCurrentGridCell(5, 1);
        // Setting cell text alone does not recount; entering a cell does. 224 is two 16-byte steps
        // below the empty 256, against one step to 240 for a single record.
        QCOMPARE(f.form->blankChannelLabel()->text(), QString("224"));
    }

    void titleClicksSelectNothing() {
        Fixture f;
        f.grid()->setCurrentGridCell(3, 2);
        QSignalSpy entered(f.grid(), &ChannelGrid::cellEntered);
        QHeaderView* top = f.grid()->horizontalHeader();
        QHeaderView* left = f.grid()->verticalHeader();
        // Clicks land five pixels inside the title of section 4 and the number of section 9.
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {},
                          QPoint(top->sectionViewportPosition(4) + 5, 5));
        QTest::mouseClick(left->viewport(), Qt::LeftButton, {},
                          QPoint(5, left->sectionViewportPosition(9) + 5));
        // Header clicks neither enter a cell nor select anything, and the current row stays at 3.
        QCOMPARE(entered.count(), 0);
        QVERIFY(f.grid()->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(f.grid()->currentGridRow(), 3);
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, f.grid()->cellRect(6, 2).center());
        // A click on a cell also leaves the selection empty; cells are entered, never selected.
        QVERIFY(f.grid()->selectionModel()->selectedIndexes().isEmpty());
    }

    void lettersDoNotJumpToRows() {
        Fixture f;
        f.grid()->setCellText(5, ColPower, "High");
        f.grid()->setCellText(9, ColPower, "Low");
        f.grid()->setCurrentGridCell(1, ColPower);
        f.grid()->setFocus();
        // A Qt item view by default jumps to a row whose text starts with the typed letters; here
        // the current cell must stay put.
        QTest::keyClicks(f.grid(), "HLhl");
        QCOMPARE(f.grid()->currentGridRow(), 1);
        QCOMPARE(f.grid()->currentGridColumn(), int(ColPower));
    }

    void clicksAndEnterRedirectToTheFieldThatMustComeFirst_data() {
        QTest::addColumn<bool>("programmed");
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("editColumn");
        // Each row gives the state of row 4 and the clicked column, and editColumn is where the
        // edit is expected to go. An unprogrammed channel always goes to RX (1), encode without TX
        // goes to TX (2), and decode is allowed without TX.
        QTest::newRow("unprogrammed TX") << false << false << 2 << 1;
        QTest::newRow("unprogrammed decode") << false << false << 3 << 1;
        QTest::newRow("unprogrammed power") << false << false << 5 << 1;
        QTest::newRow("encode without TX") << true << false << 4 << 2;
        QTest::newRow("encode with TX") << true << true << 4 << 4;
        QTest::newRow("decode without TX") << true << false << 3 << 3;
        QTest::newRow("width") << true << true << 6 << 6;
    }
    void clicksAndEnterRedirectToTheFieldThatMustComeFirst() {
        QFETCH(bool, programmed);
        QFETCH(bool, withTx);
        QFETCH(int, column);
        QFETCH(int, editColumn);
        // Each case runs twice, by mouse click and by Return on the current cell, with a fresh
        // Fixture each pass.
        for (bool byKey : {false, true}) {
            Fixture f;
            if (programmed)
                f.grid()->setCellText(4, 1, "146.52000");
            if (withTx)
                f.grid()->setCellText(4, 2, "146.52000");
            QSignalSpy edits(f.form, &ChannelForm::cellEditRequested);
            if (byKey) {
                f.grid()->setCurrentGridCell(4, column);
                f.grid()->setFocus();
                QTest::keyClick(f.grid(), Qt::Key_Return);
            } else {
                QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                                  f.grid()->cellRect(4, column).center());
            }
            QCOMPARE(edits.count(), 1);
            QCOMPARE(edits.at(0).at(0).toInt(), 4);
            QCOMPARE(edits.at(0).at(1).toInt(), editColumn);
            // The redirect moves the cursor and the grid's current column to the column being
            // edited, not the one clicked.
            QCOMPARE(f.state.cursor.currentColumn, editColumn);
            QCOMPARE(f.grid()->currentGridColumn(), editColumn);
        }
    }

    void typedKeysStartAnEdit_data() {
        QTest::addColumn<bool>("programmed");
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        // typed is the text passed with the edit request; it is empty whenever the key is not
        // carried to the redirected field.
        QTest::addColumn<int>("editColumn"); // 0: no edit
        QTest::addColumn<QString>("typed");
        QTest::newRow("digit on RX") << false << false << 1 << int(Qt::Key_5) << 1 << "5";
        // A digit on TX of an empty channel is carried over to RX, but the same digit on decode
        // (next row) is dropped while the edit still goes to RX.
        QTest::newRow("digit on TX of an empty channel") << false << false << 2 << int(Qt::Key_5) << 1 << "5";
        QTest::newRow("digit on TX") << true << false << 2 << int(Qt::Key_4) << 2 << "4";
        QTest::newRow("digit on decode of an empty channel")
            << false << false << 3 << int(Qt::Key_5) << 1 << "";
        QTest::newRow("D on decode") << true << false << 3 << int(Qt::Key_D) << 3 << "D";
        // D on encode without TX redirects to TX without the letter.
        QTest::newRow("D on encode without TX") << true << false << 4 << int(Qt::Key_D) << 2 << "";
        QTest::newRow("I on encode") << true << true << 4 << int(Qt::Key_I) << 4 << "I";
        // Power takes no typed keys at all, and RX takes no letters.
        QTest::newRow("D on power") << true << true << 5 << int(Qt::Key_D) << 0 << "";
        QTest::newRow("digit on power") << true << true << 5 << int(Qt::Key_1) << 0 << "";
        QTest::newRow("N on RX") << true << true << 1 << int(Qt::Key_N) << 0 << "";
    }
    void typedKeysStartAnEdit() {
        QFETCH(bool, programmed);
        QFETCH(bool, withTx);
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, editColumn);
        QFETCH(QString, typed);
        Fixture f;
        if (programmed)
            f.grid()->setCellText(6, 1, "146.52000");
        if (withTx)
            f.grid()->setCellText(6, 2, "146.52000");
        f.grid()->setCurrentGridCell(6, column);
        f.grid()->setFocus();
        QSignalSpy edits(f.form, &ChannelForm::cellEditRequested);
        QTest::keyClick(f.grid(), Qt::Key(key));
        // A typed key never changes the row, whether or not it starts an edit.
        QCOMPARE(f.grid()->currentGridRow(), 6);
        if (editColumn == 0) {
            QCOMPARE(edits.count(), 0);
            QCOMPARE(f.grid()->currentGridColumn(), column);
            return;
        }
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.at(0).at(1).toInt(), editColumn);
        QCOMPARE(edits.at(0).at(2).toString(), typed);
        QCOMPARE(f.grid()->currentGridColumn(), editColumn);
    }

    void keypadKeys_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("editColumn"); // 0: no edit
        QTest::addColumn<QString>("typed");
        const int keypad = int(Qt::KeypadModifier);
        // Keypad Enter acts like Return, and the keypad separator (sent as a comma with the keypad
        // modifier) also redirects without text. Only the keypad period types a decimal point; the
        // main period and comma do nothing.
        QTest::newRow("keypad Enter redirects") << 3 << int(Qt::Key_Enter) << keypad << 1 << "";
        QTest::newRow("keypad separator redirects") << 3 << int(Qt::Key_Comma) << keypad << 1 << "";
        QTest::newRow("keypad separator on RX") << 1 << int(Qt::Key_Comma) << keypad << 1 << "";
        QTest::newRow("keypad digit") << 1 << int(Qt::Key_7) << keypad << 1 << "7";
        QTest::newRow("keypad digit on TX of an empty channel") << 2 << int(Qt::Key_0) << keypad << 1 << "0";
        QTest::newRow("keypad decimal point") << 1 << int(Qt::Key_Period) << keypad << 1 << ".";
        QTest::newRow("main period") << 1 << int(Qt::Key_Period) << 0 << 0 << "";
        QTest::newRow("main comma") << 1 << int(Qt::Key_Comma) << 0 << 0 << "";
    }
    void keypadKeys() {
        QFETCH(int, column);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, editColumn);
        QFETCH(QString, typed);
        Fixture f;
        f.grid()->setCurrentGridCell(5, column);
        f.grid()->setFocus();
        QSignalSpy edits(f.form, &ChannelForm::cellEditRequested);
        QTest::keyClick(f.grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (editColumn == 0) {
            QCOMPARE(edits.count(), 0);
            QCOMPARE(f.grid()->currentGridColumn(), column);
            return;
        }
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.at(0).at(0).toInt(), 5);
        QCOMPARE(edits.at(0).at(1).toInt(), editColumn);
        QCOMPARE(edits.at(0).at(2).toString(), typed);
        // As with clicks, the cursor's column follows the column being edited.
        QCOMPARE(f.state.cursor.currentColumn, editColumn);
    }

    void activationTicksEntryZero() {
        Fixture f;
        // Showing another window item moves the tick to it, so the channel entry starts this test
        // unticked.
        f.windows.ShowWindowItem(EntryScan);
        QVERIFY(!f.windows.entry(EntryChannel).checked);
        // Activation ticks the channel entry and unticks every other one that was ticked.
        f.form->OnActivate();
        QVERIFY(f.windows.entry(EntryChannel).checked);
        QVERIFY(!f.windows.entry(EntryScan).checked);
    }

    void closeButtonHidesAndPutsTheEditorAway_data() {
        QTest::addColumn<bool>("editorOpen");
        QTest::newRow("editor closed") << false;
        QTest::newRow("editor open") << true;
    }
    void closeButtonHidesAndPutsTheEditorAway() {
        QFETCH(bool, editorOpen);
        HostLog host;
        Fixture f;
        // The host is attached after construction, so only calls made by the close are logged.
        f.windows.setHost(&host);
        f.windows.setOpen(EntryChannelEdit, editorOpen);
        QTest::mouseClick(f.form->closeButton(), Qt::LeftButton);
        // The close button hides the subwindow and marks the channel entry closed and not visible.
        QVERIFY(f.sub->isHidden());
        QVERIFY(!f.windows.isOpen(EntryChannel));
        QVERIFY(!f.windows.entry(EntryChannel).visible);
        // The menu stays visible only when the editor was open, and only then is the editor window
        // unloaded.
        QCOMPARE(f.windows.menuVisible(), editorOpen);
        QCOMPARE(host.calls.contains(QString("unload %1").arg(EntryChannelEdit)), editorOpen);

        // Hiding does not destroy anything, so showing again gives back the same 17-row grid.
        f.sub->show(); // shown again with its grid as it was
        QVERIFY(f.form->isVisible());
        QCOMPARE(f.grid()->gridRowCount(), 17);
    }

    void closeBoxHidesUntilTheExitIsConfirmed() {
        Fixture f;
        f.grid()->setCellText(3, 1, "146.52000");
        f.windows.setOpen(EntryChannelEdit, true);
        f.windows.ShowWindowItem(EntryChannelEdit);
        QSignalSpy hideEditor(f.form, &ChannelForm::hideChannelEditorRequested);
        QPointer<ChannelForm> form = f.form;

        // Without a confirmed exit, close() is refused: the form survives and the subwindow stays
        // in the MDI area, only hidden.
        QVERIFY(!f.sub->close());
        QVERIFY(form);
        QVERIFY(f.sub->isHidden());
        QVERIFY(f.mdi.subWindowList().contains(f.sub));
        // The form asks once for the editor to be hidden, and both entries are closed. The editor
        // entry stays visible in the menu while the menu itself is hidden.
        QCOMPARE(hideEditor.count(), 1);
        QVERIFY(!f.windows.isOpen(EntryChannel));
        QVERIFY(!f.windows.isOpen(EntryChannelEdit));
        QVERIFY(!f.windows.entry(EntryChannel).visible);
        QVERIFY(f.windows.entry(EntryChannelEdit).visible);
        QVERIFY(!f.windows.menuVisible());

        f.sub->show();
        // Cell text typed before the refused close is still there when shown again.
        QCOMPARE(f.cell(3, 1), QString("146.52000"));

        f.windows.setExitConfirmed(true);
        // With the exit confirmed the close is accepted and the form is destroyed; QTRY waits in
        // case the deletion is deferred to the event loop.
        QVERIFY(f.sub->close());
        QTRY_VERIFY(!form);
    }

    // Fewer rows move the grid's cell onto the last one; the cell entry follows it, so the cursor
    // and the caption never name a hidden channel.
    void relayoutEntersTheCellTheGridStandsOn() {
        Fixture f;
        // The grid stands on row 12 before the relayout to eight rows.
        f.grid()->setCurrentGridCell(12, 2);
        f.state.document.image.setModelCode(code::ModelF9);
        f.state.session.transferMode = TransferMode::Finished;
        f.form->RefreshChannelGrid();
        QCOMPARE(f.grid()->rowCount(), 8);
        // The current row is clamped to the last row, 8, and the cursor, caption and channel
        // follow it through a normal cell entry.
        QCOMPARE(f.grid()->currentGridRow(), 8);
        QCOMPARE(f.state.cursor.currentRow, 8);
        QCOMPARE(f.form->windowTitle(), caption(8, false));
        QCOMPARE(f.state.cursor.currentChannel, 8);
    }

    void titlesAndChannelNumbersStayPutWhileScrolling() {
        Fixture f;
        // Two 3000-twip columns make the content wider than the grid, so a horizontal scroll range
        // appears; QTRY waits for the layout.
        f.grid()->setGridColumnWidth(ColOptSignal, 3000); // wider than the grid: it scrolls
        f.grid()->setGridColumnWidth(ColPttId, 3000);
        QScrollBar* bar = f.grid()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        const QRect corner = f.grid()->cornerLabel()->geometry();
        const QPoint numbers = f.grid()->verticalHeader()->geometry().topLeft();
        const QPoint titles = f.grid()->horizontalHeader()->geometry().topLeft();
        const int rxLeft = f.grid()->cellRect(1, ColRxFreq).left();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        // The cells move left while the corner label and both headers keep their positions, and
        // the channel numbers stay visible.
        QVERIFY(f.grid()->cellRect(1, ColRxFreq).left() < rxLeft); // the cells moved
        QCOMPARE(f.grid()->cornerLabel()->geometry(), corner);
        QCOMPARE(f.grid()->verticalHeader()->geometry().topLeft(), numbers);
        QCOMPARE(f.grid()->horizontalHeader()->geometry().topLeft(), titles);
        QVERIFY(f.grid()->verticalHeader()->isVisible());
        QCOMPARE(f.grid()->cornerLabel()->text(), QString("Channel No."));
    }

    void scrollingSendsEscToTheOpenEditor() {
        struct KeyLog : QObject {
            QList<int> keys;
            // Records each key press reaching the input box and returns false, so the event still
            // reaches the box.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress)
                    keys << static_cast<QKeyEvent*>(e)->key();
                return false;
            }
        } log;
        Fixture f;
        f.grid()->setGridColumnWidth(ColOptSignal, 3000); // wider than the grid: it scrolls
        f.grid()->setGridColumnWidth(ColPttId, 3000);
        QScrollBar* bar = f.grid()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 3);
        bar->setValue(1);
        QCoreApplication::processEvents();
        QVERIFY(log.keys.isEmpty());

        QLineEdit* box = f.form->inputBox();
        box->installEventFilter(&log);
        box->show();
        // The area's window must be active before the box can take focus; QTRY waits until it has
        // it.
        f.mdi.activateWindow();
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // A scroll while the input box is open sends it exactly one Escape key.
        bar->setValue(3);
        QTRY_COMPARE(log.keys, QList<int>{Qt::Key_Escape});
    }

    void panelFollowsTheWindowSize() {
        Fixture f;
        // The panel is looked up by object name, which makes that name part of what the form must
        // keep.
        QFrame* panel = f.form->findChild<QFrame*>("Picture1");
        QVERIFY(panel);
        // The panel is inset 20 twips from the form in both directions and keeps that inset after
        // resizes.
        QCOMPARE(panel->width(), f.form->width() - Twips::toPx(20));
        QCOMPARE(panel->height(), f.form->height() - Twips::toPx(20));
        QCOMPARE(panel->frameShape(), QFrame::Box);
        f.sub->showMaximized();
        // Maximizing drops the panel's box frame; QTRY waits for the resize to reach the form.
        QTRY_COMPARE(panel->frameShape(), QFrame::NoFrame);
        QCOMPARE(panel->width(), f.form->width() - Twips::toPx(20));
    }

    void startsAtTheFirstChannelWithoutACellEntry() {
        Fixture f;
        // Load leaves the grid on RX of channel 1 and the title names channel 1, although no cell
        // entry has been made.
        QCOMPARE(f.grid()->currentGridRow(), 1);
        QCOMPARE(f.grid()->currentGridColumn(), 1);
        QCOMPARE(f.form->windowTitle(), QString(" Channel Information [ Channel - 1 ]"));
    }
};

// QTEST_MAIN supplies main and the QApplication the widgets need. The moc include is required
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestChannelForm)
#include "tst_channel_form.moc"
