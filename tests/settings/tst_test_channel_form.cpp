/*
 * Tests the test frequency editor: a 16-row grid of RX and TX frequencies over sixteen 8-byte
 * records starting at 0x280, edited in a line box that opens over the current cell. The fixture
 * writes records, opens the form, and uses type() to drive Enter, typing and Enter as a user
 * would. It then compares the shown cells from cellText with the stored bytes from record().
 * Messages are scripted ahead, and script.done() fails if any scripted message was never shown.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "settings/test_channel_form.h"
#include "support/editor_fixture.h"
#include "support/recording_workbench.h"

#include "program/program_fixture.h"
#include "support/fixtures.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;
using test::bytesAt;
using test::hex;

namespace {

const QString OutOfRange = "Frequency is out of range.";
// Shown on close when the records differ from their state at open.
const QString Changed = "Test Frequency data have changed.\n"
                        "please execute write to radio before entering into Test Mode.";

// The scripted answers outlive the window, so nothing it shows on its way out reaches a real box.
struct Scripted {
    test::ScriptedDialogs script;
};

struct Fixture : Scripted, test::EditorFixture<TestChannelForm> {
    using EditorFixture::EditorFixture;

    // 0x280 up to 0x2FF is 128 bytes, which is all 16 records of 8 bytes.
    void emptyAll() {
        for (int a = 0x280; a < 0x300; ++a)
            state.document.image.set(a, 0xFF);
    }
    // Record n starts at 0x280 + 8*(n-1), so record 7 starts at 0x2B0. The first four bytes are RX
    // and the last four TX. hexBytes must give at least eight bytes.
    void setRecord(int n, const char* hexBytes) {
        const QByteArray b = hex(hexBytes);
        for (int i = 0; i < 8; ++i)
            state.document.image.set(0x280 + 8 * (n - 1) + i, static_cast<std::uint8_t>(b[i]));
    }
    QByteArray record(int n) const { return bytesAt(state.document.image, 0x280 + 8 * (n - 1), 8); }
    void open() { openAs(EntryTestChannel); }
    QTableWidget* grid() const { return form->msgTestFreq(); }
    QLineEdit* box() const { return form->txtTestFreq(); }
    QString cell(int r, int c) const { return form->cellText(r, c); }
    QStringList row(int r) const { return {cell(r, 1), cell(r, 2)}; }
    // cellText counts the header as row 0 while the table's own rows start at 0 for channel 1,
    // hence r - 1: model row 1 is the fixture's row 2.
    void current(int r, int c) const { grid()->setCurrentCell(r - 1, c); }
    // Enter on a cell of the grid, the typed text over the selected one, Enter.
    void type(int r, int c, const QString& typed) {
        // Return on the grid opens the box. Select-all and Backspace clear it so the typed text
        // replaces the cell, and the second Return commits it; an empty typed string empties the
        // cell.
        focus(grid());
        current(r, c);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTRY_VERIFY(box()->hasFocus());
        box()->selectAll();
        QTest::keyClick(box(), Qt::Key_Backspace);
        QTest::keyClicks(box(), typed);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }
};

} // namespace

class TestTestChannelForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    void loadShowsTheTable() {
        Fixture f;
        // TX bytes all 0xFF, so row 7 shows only its RX.
        f.setRecord(7, "00206514 FFFFFFFF");
        f.open();
        QCOMPARE(f.cell(0, 0), QString("Channel"));
        QCOMPARE(f.cell(0, 1), QString(" RX [MHz]"));
        QCOMPARE(f.cell(0, 2), QString(" TX [MHz]"));
        QCOMPARE(f.cell(16, 0), QString("16"));
        QCOMPARE(f.row(1), QStringList({"155.05000", "155.10000"}));
        QCOMPARE(f.row(3), QStringList({"173.95000", "173.90000"}));
        // Rows 1 and 3 hold values from a default image, while row 8 is empty.
        QCOMPARE(f.row(8), QStringList({"", ""}));
        QCOMPARE(f.row(7), QStringList({"146.52000", ""})); // no 000.00000 for an unset TX
        QCOMPARE(f.form->currentCell(), (TestFreqCell{1, 1}));
        QVERIFY(f.grid()->hasFocus());
        QVERIFY(!f.box()->isVisible());
        QVERIFY(!f.form->findChild<QPushButton*>("cmdHelp")->isVisible());
        QCOMPARE(f.grid()->property("helpContext").toInt(), 4700);

        Fixture zh(true);
        zh.open();
        QCOMPARE(zh.cell(0, 1), QString(" 接收 [MHz]"));
        QCOMPARE(zh.form->windowTitle(), QString("测试频率"));
    }

    void typedRxFillsAnEmptyTx() {
        Fixture f;
        f.open();
        f.type(9, 1, "146.52");
        QCOMPARE(f.row(9), QStringList({"146.52000", "146.52000"}));
        QCOMPARE(f.record(9), hex("00206514 00206514"));
        // A committed RX moves the current cell on to that row's TX.
        QCOMPARE(f.form->currentCell(), (TestFreqCell{9, 2}));
        QVERIFY(!f.box()->isVisible());
        QVERIFY(f.script.done());
    }

    // The mended fault: a record whose TX bytes are all 0xFF never stores 0 MHz.
    void unsetTxTakesTheCommittedRx() {
        Fixture f;
        f.setRecord(7, "00206514 FFFFFFFF");
        f.open();
        f.type(7, 1, "146.525");
        // The third decimal is kept in the stored bytes and copied into the unset TX.
        QCOMPARE(f.record(7), hex("00256514 00256514"));
    }

    void outOfRangeWarnsAndTakesTheLimit() {
        Fixture f;
        f.open();
        f.script.expectMessage(OutOfRange, MsgButton::Ok);
        f.type(10, 2, "180"); // a TX cell of an empty row: Enter opened its RX cell
        // 180 is over this band's limit, so 174 is taken for RX and copied into the empty TX.
        QCOMPARE(f.row(10), QStringList({"174.00000", "174.00000"}));
        QVERIFY(f.script.done());
        QCOMPARE(f.script.messages().front().title, QString("Warning"));
        QCOMPARE(int(f.script.messages().front().icon), int(platform::MsgIcon::Exclamation));
    }

    void emptyingTheLastRecordRefills() {
        Fixture f;
        f.emptyAll();
        f.setRecord(2, "00206514 00206514");
        f.open();
        QCOMPARE(f.row(1), QStringList({"", ""}));
        // Emptying the only record's TX cell refills the default table: row 2 gets its default
        // instead of staying empty, and the current cell moves to the next row's RX.
        f.type(2, 2, "");
        QCOMPARE(f.row(2), QStringList({"136.05000", "136.10000"}));
        QCOMPARE(f.row(1), QStringList({"155.05000", "155.10000"}));
        QCOMPARE(f.row(6), QStringList({"155.40000", "155.40000"}));
        QCOMPARE(f.record(2), hex("00506013 00006113"));
        QCOMPARE(f.form->currentCell(), (TestFreqCell{3, 1}));
    }

    // A band with no limits refills nothing: no frequencies below 0.
    void unknownBandRefillsNothing() {
        Fixture f(false, 0x99);
        f.emptyAll();
        f.setRecord(2, "00206514 00206514");
        f.open();
        f.script.expectMessage(OutOfRange, MsgButton::Ok);
        // "1" is out of range, and the stored result is all-zero bytes.
        f.type(3, 1, "1");
        QCOMPARE(f.record(3), hex("00000000 00000000"));
        // Once both records are emptied, every record is left 0xFF and no default table is
        // written.
        f.type(3, 1, "");
        f.type(2, 1, "");
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(f.record(r), QByteArray(8, '\xFF'));
        QCOMPARE(f.row(1), QStringList({"", ""}));
        QVERIFY(f.script.done());
    }

    void enterMovesAndEscRestores() {
        Fixture f;
        f.open();
        f.type(16, 2, "150");
        // The last row has no next row, so the current cell stays on 16,2.
        QCOMPARE(f.form->currentCell(), (TestFreqCell{16, 2}));
        const QByteArray before = f.record(1);
        Fixture::focus(f.grid());
        f.current(1, 1);
        // A digit on the grid opens the box holding that digit, with the cursor after it.
        QTest::keyClick(f.grid(), Qt::Key_5);
        QCOMPARE(f.box()->text(), QString("5"));
        QCOMPARE(f.box()->cursorPosition(), 1);
        QCOMPARE(f.cell(1, 1), QString("5")); // the cell shows the box's text at once
        // Escape restores the cell's text, hides the box and returns focus to the grid without
        // storing anything.
        QTest::keyClick(f.box(), Qt::Key_Escape);
        QCOMPARE(f.cell(1, 1), QString("155.05000"));
        QVERIFY(!f.box()->isVisible());
        QVERIFY(f.grid()->hasFocus());
        QCOMPARE(f.record(1), before);
        QTest::keyClick(f.grid(), Qt::Key_A); // no jump by letter, no box
        QVERIFY(!f.box()->isVisible());
    }

    // The table of grids opens each box by a click; a box opened by a digit typed on the grid
    // keeps the keys it has no use for alike.
    void aKeyTheTypedBoxIgnoresLeavesTheGridWhereItIs() {
        Fixture f;
        f.open();
        const QByteArray second = f.record(2);
        Fixture::focus(f.grid());
        f.current(1, 1);
        QTest::keyClick(f.grid(), Qt::Key_1);
        QTRY_VERIFY(f.box()->hasFocus());
        // Down in a typed-open box neither moves the current cell nor closes the box; record 2
        // staying unchanged below confirms no other row was touched.
        QTest::keyClick(f.box(), Qt::Key_Down);
        QCOMPARE(f.form->currentCell(), (TestFreqCell{1, 1}));
        QVERIFY(f.box()->isVisible());
        // Appended to the "1", this makes "150".
        QTest::keyClicks(f.box(), "50");
        QTest::keyClick(f.box(), Qt::Key_Return);
        QCOMPARE(f.cell(1, 1), QString("150.00000"));
        QCOMPARE(f.record(2), second);
    }

    void boxKeyFilter() {
        Fixture f;
        f.open();
        Fixture::focus(f.grid());
        f.current(8, 1);
        // A period also opens the box.
        QTest::keyClick(f.grid(), Qt::Key_Period);
        QCOMPARE(f.box()->text(), QString("."));
        QTest::keyClicks(f.box(), "12345678x9");
        // The letter is refused, and so is the digit typed after it, leaving ".12345678".
        QCOMPARE(f.box()->text(), QString(".12345678"));
    }

    // A click on another cell commits the open edit and opens the box over the clicked cell.
    void clickCommitsAndOpens() {
        Fixture f;
        f.open();
        Fixture::focus(f.grid());
        f.current(11, 1);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QTest::keyClicks(f.box(), "160");
        const QRect target = f.grid()->visualRect(f.grid()->model()->index(1, 2));
        // Model row 1, column 2 is the fixture's row 2 TX. The click commits "160" into row 11, RX
        // and the copied TX, and opens the box there.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {}, target.center());
        QCOMPARE(f.record(11), hex("00000016 00000016"));
        QCOMPARE(f.row(11), QStringList({"160.00000", "160.00000"}));
        QTRY_VERIFY(f.box()->isVisible());
        QCOMPARE(f.form->currentCell(), (TestFreqCell{2, 2}));
        QCOMPARE(f.box()->text(), QString("136.10000"));
    }

    void closeWarnsOfChanges() {
        Fixture f;
        f.open();
        f.type(12, 1, "150");
        // Emptying row 12 again brings back its bytes as they were, so the close shows nothing.
        f.type(12, 1, "");
        f.form->closeButton()->click(); // every byte back as it was: no warning
        QVERIFY(f.script.done());

        Fixture g;
        g.open();
        g.type(12, 1, "150");
        // Row 12 now differs, so the warning appears and the window closes after Ok.
        g.script.expectMessage(Changed, MsgButton::Ok);
        g.form->closeButton()->click();
        QVERIFY(g.script.done());
        QVERIFY(!g.windows.isOpen(EntryTestChannel));
    }
};

KARVO_PROGRAM_TEST_MAIN(TestTestChannelForm)
#include "tst_test_channel_form.moc"
