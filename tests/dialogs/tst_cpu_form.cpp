/*
 * Tests the CPUForm memory-map dialog and the OnMemoryMap command that runs it. CPUForm shows the
 * whole image as a 64 by 16 grid of two-digit hex bytes, one byte per cell. Edits go through a
 * line-edit overlay that can be opened by Enter, a hex key or a left click, and can be committed,
 * normalised or cancelled. OK copies every cell back into the document. The command tests script
 * the modal dialog through ScriptedDialogs and record the workbench hooks it calls in order. They
 * also check whether a changed model or band code makes the command reinitialise the document.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "shell/cpu_form.h"
#include "support/recording_workbench.h"
#include "support/scripted_dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

using namespace karvo;

namespace {

// The model and band codes are set before InitAllFrameData so that the frame data is built for
// them. savedImage and eightChannelModel are then taken from the result, so each test starts with
// the saved and live images equal.
AppState stateFor(std::uint8_t model, std::uint8_t band) {
    AppState state;
    state.document.image.setModelCode(model);
    state.document.image.setBandCode(band);
    InitAllFrameData(state.document, state.testMode);
    state.document.savedImage = state.document.image;
    state.document.eightChannelModel = IsEightChannelModel(state.document.image);
    return state;
}

// An image where every address holds a byte that tells it apart from its neighbours.
AppState patternState() {
    // BandCode and ModelCode are skipped so the 0xF8/0x01 codes survive. Every other byte is
    // (a*7+3)&0xFF, so neighbouring addresses differ by 7 modulo 256 and never match. For example,
    // address 0x010 (16) holds 115, which is 0x73.
    AppState state = stateFor(0xF8, 0x01);
    for (int a = 0; a < addr::ImageSize; ++a)
        if (a != addr::BandCode && a != addr::ModelCode)
            state.document.image.set(a, static_cast<std::uint8_t>((a * 7 + 3) & 0xFF));
    return state;
}

// The static_cast relies on each script registering its callback only for the "CPUForm" dialog.
CPUForm* cpu(QDialog& d) {
    return static_cast<CPUForm*>(&d);
}

// Opens the editor on a cell by the grid's Enter key and types keys into it.
void typeInto(CPUForm& form, int row, int column, const QString& keys, Qt::Key finish = Qt::Key_Return) {
    // Return opens the editor with the old text selected, and Backspace clears it, so the typed
    // keys replace the old value outright; empty keys leave the box empty. The default finish key,
    // Return, commits the edit, while passing Escape cancels it.
    form.setCurrentCell(row, column);
    QTest::keyClick(form.msgMemory(), Qt::Key_Return); // the cell's text comes up selected
    QTest::keyClick(form.txtMemory(), Qt::Key_Backspace);
    QTest::keyClicks(form.txtMemory(), keys);
    QTest::keyClick(form.txtMemory(), finish);
}

using HookLog = test::RecordingWorkbench;

} // namespace

class TestCpuForm : public QObject {
    Q_OBJECT
private slots:
    void gridShowsTheWholeImage() {
        AppState state = patternState();
        CPUForm form(state.session, state.document);
        // The form's row and column arguments are 1-based, and 64 × 16 gives all 1024 bytes.
        // Column header c shows c-1 in hex, so column 11 shows "A". Row label r shows (r-1)*16 as
        // three hex digits plus "_", so row 27 shows "01A_".
        QCOMPARE(form.msgMemory()->rowCount(), 64);
        QCOMPARE(form.msgMemory()->columnCount(), 16);
        QCOMPARE(form.columnHeader(1), QString("0"));
        QCOMPARE(form.columnHeader(11), QString("A"));
        QCOMPARE(form.columnHeader(16), QString("F"));
        QCOMPARE(form.rowLabel(1), QString("000_"));
        QCOMPARE(form.rowLabel(27), QString("01A_"));
        QCOMPARE(form.rowLabel(64), QString("03F_"));
        for (int r = 1; r <= 64; ++r)
            for (int c = 1; c <= 16; ++c) {
                // The cell-to-address mapping is checked for every cell. For example, row 2,
                // column 12 gives 16*1 + 11 = 27, which is 0x1B.
                const int a = 16 * (r - 1) + (c - 1);
                const QString expected = QString::asprintf("%02X", state.document.image.at(a));
                QVERIFY2(form.cellText(r, c) == expected, qPrintable(QString::number(a, 16)));
            }
        QCOMPARE(form.currentRow(), 1);
        QCOMPARE(form.currentColumn(), 1);
        QCOMPARE(form.lblAddr()->text(), QString("0000"));
        QVERIFY(form.txtMemory()->isHidden());
        // Column 0 twice as wide as each cell column.
        const int unit = form.msgMemory()->columnWidth(0);
        // The row-label column may differ from two cell widths by up to one pixel, allowing for
        // rounding.
        QVERIFY(qAbs(form.msgMemory()->verticalHeader()->width() - 2 * unit) <= 1);
        QCOMPARE(form.windowTitle(), QString("Memory Map"));
    }

    void chineseCaptions() {
        AppState state = stateFor(0xF8, 0x01);
        state.session.languageChinese = true;
        CPUForm form(state.session, state.document);
        QCOMPARE(form.windowTitle(), QString("内存指针图"));
        QCOMPARE(form.findChild<QPushButton*>("cmdOK")->text(), QString("确定(&O)"));
        QCOMPARE(form.findChild<QPushButton*>("cmdCancel")->text(), QString("取消(&C)"));
    }

    void addressLabel_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("address");
        QTest::newRow("first") << 1 << 1 << "0000";
        QTest::newRow("row 2, column B") << 2 << 12 << "001B";
        // Row 28, column 15 gives 16*27 + 14 = 446, which is 0x1BE, the model code's address.
        QTest::newRow("model code") << 28 << 15 << "01BE";
        QTest::newRow("last") << 64 << 16 << "03FF";
    }
    void addressLabel() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, address);
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.setCurrentCell(row, column);
        QCOMPARE(form.lblAddr()->text(), address);
    }

    void editsAreNormalised_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        // Each committed entry becomes exactly two upper-case hex digits. One digit is padded with
        // a leading zero, an empty entry becomes FF, digits after the second are dropped, and
        // non-hex characters are removed ("g-4 z" leaves "4", shown as "04").
        QTest::newRow("one digit") << "7"
                                   << "07";
        QTest::newRow("nothing") << ""
                                 << "FF";
        QTest::newRow("lower case") << "ab"
                                    << "AB";
        QTest::newRow("third digit dropped") << "123"
                                             << "12";
        QTest::newRow("non-hex dropped") << "g-4 z"
                                         << "04";
    }
    void editsAreNormalised() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        typeInto(form, 3, 5, typed);
        QCOMPARE(form.cellText(3, 5), cell);
        QVERIFY(form.txtMemory()->isHidden());
        QVERIFY(!form.isEditing());
    }

    void enterAdvances_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextColumn");
        // Committing with Enter moves one column right. At column 16 it wraps to column 1 of the
        // next row, and at the last cell, 64/16, it stays put.
        QTest::newRow("next column") << 4 << 7 << 4 << 8;
        QTest::newRow("row 10 column 16") << 10 << 16 << 11 << 1;
        QTest::newRow("last cell stays") << 64 << 16 << 64 << 16;
    }
    void enterAdvances() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, nextRow);
        QFETCH(int, nextColumn);
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        typeInto(form, row, column, "5A");
        QCOMPARE(form.cellText(row, column), QString("5A"));
        QCOMPARE(form.currentRow(), nextRow);
        QCOMPARE(form.currentColumn(), nextColumn);
    }

    void escapeRestoresAndNeverCloses() {
        AppState state = stateFor(0xF8, 0x01);
        const RadioImage before = state.document.image;
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString old = form.cellText(2, 2);
        // Escape in the box brings back the cell's old text, hides the box and returns focus to
        // the grid. The two further Escapes, on the grid and then on the dialog, must not close
        // it; the image stays untouched because nothing was committed.
        typeInto(form, 2, 2, "3", Qt::Key_Escape);
        QCOMPARE(form.cellText(2, 2), old);
        QVERIFY(form.txtMemory()->isHidden());
        QVERIFY(form.msgMemory()->hasFocus());
        QTest::keyClick(form.msgMemory(), Qt::Key_Escape);
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(state.document.image == before);
    }

    void keysThatStartAnEdit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<bool>("selected");
        // Enter, keypad Enter and the keypad separator open the box on the cell's current text,
        // "F8", selected. A hex digit or letter instead opens the box holding just that character,
        // with the cursor after it.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "F8" << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "F8" << true;
        QTest::newRow("keypad separator") << int(Qt::Key_Comma) << int(Qt::KeypadModifier) << "F8" << true;
        QTest::newRow("digit") << int(Qt::Key_4) << int(Qt::NoModifier) << "4" << false;
        QTest::newRow("keypad digit") << int(Qt::Key_9) << int(Qt::KeypadModifier) << "9" << false;
        QTest::newRow("letter") << int(Qt::Key_C) << int(Qt::NoModifier) << "C" << false;
    }
    void keysThatStartAnEdit() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, boxText);
        QFETCH(bool, selected);
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.setCurrentCell(28, 15); // ModelCode, F8
        QTest::keyClick(form.msgMemory(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(form.isEditing());
        QVERIFY(form.txtMemory()->isVisible());
        QVERIFY(form.txtMemory()->hasFocus());
        QCOMPARE(form.txtMemory()->text(), boxText);
        QCOMPARE(form.txtMemory()->hasSelectedText(), selected);
        if (!selected)
            QCOMPARE(form.txtMemory()->cursorPosition(), 1);
        // The box lies exactly over the cell.
        const QRect cell = form.msgMemory()->visualItemRect(form.msgMemory()->currentItem());
        // The grid's item rect is in viewport coordinates, so it is mapped to the form's
        // coordinates before being compared with the box's geometry.
        QCOMPARE(form.txtMemory()->geometry(),
                 QRect(form.msgMemory()->viewport()->mapTo(&form, cell.topLeft()), cell.size()));
    }

    void otherKeysMoveTheGrid() {
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.setCurrentCell(5, 5);
        QTest::keyClick(form.msgMemory(), Qt::Key_Right);
        QTest::keyClick(form.msgMemory(), Qt::Key_Down);
        // G is not a hex key, so it neither opens an edit nor moves the grid. The arrow keys take
        // the cursor from (5,5) to (6,6), which is address 16*5 + 5 = 85, or 0x55.
        QTest::keyClick(form.msgMemory(), Qt::Key_G);
        QVERIFY(!form.isEditing());
        QCOMPARE(form.currentRow(), 6);
        QCOMPARE(form.currentColumn(), 6);
        QCOMPARE(form.lblAddr()->text(), QString("0055"));
    }

    void mouseReleaseStartsAnEdit() {
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWidget* viewport = form.msgMemory()->viewport();
        // item() takes 0-based indices, so item(1, 2) is the form's row 2, column 3, at address 16
        // + 2 = 0x12. A right click must not open the editor; only the left click does.
        const QPoint third = form.msgMemory()->visualItemRect(form.msgMemory()->item(1, 2)).center();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, third);
        QVERIFY(!form.isEditing());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, third);
        QVERIFY(form.isEditing());
        QCOMPARE(form.currentRow(), 2);
        QCOMPARE(form.currentColumn(), 3);
        QCOMPARE(form.lblAddr()->text(), QString("0012"));
    }

    void leavingTheBoxCommits() {
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.setCurrentCell(6, 2);
        // The key B opens the box holding "B". Moving focus to Cancel commits it, and the one
        // digit is padded to "0B".
        QTest::keyClick(form.msgMemory(), Qt::Key_B);
        form.findChild<QPushButton*>("cmdCancel")->setFocus();
        QVERIFY(!form.isEditing());
        QCOMPARE(form.cellText(6, 2), QString("0B"));
    }

    void clickingAnotherCellCommitsToTheEditedOne() {
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString other = form.cellText(3, 7);
        form.setCurrentCell(2, 2);
        QTest::keyClick(form.msgMemory(), Qt::Key_E);
        QWidget* viewport = form.msgMemory()->viewport();
        // item(2, 6) is the form's row 3, column 7, at address 32 + 6 = 0x26. The click first
        // commits "E" to the edited cell (2,2) as "0E", then opens the clicked cell with its own
        // unchanged text.
        const QPoint target = form.msgMemory()->visualItemRect(form.msgMemory()->item(2, 6)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, target);
        QCOMPARE(form.cellText(2, 2), QString("0E"));
        QCOMPARE(form.cellText(3, 7), other);
        // The click opened the clicked cell for editing.
        QVERIFY(form.isEditing());
        QCOMPARE(form.lblAddr()->text(), QString("0026"));
        QCOMPARE(form.txtMemory()->text(), other);
    }

    void scrollingCancelsTheEdit() {
        AppState state = stateFor(0xF8, 0x01);
        CPUForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QString old = form.cellText(1, 4);
        form.setCurrentCell(1, 4);
        QTest::keyClick(form.msgMemory(), Qt::Key_7);
        QScrollBar* bar = form.msgMemory()->verticalScrollBar();
        // The grid must be scrollable for this test to mean anything. Scrolling closes the box
        // without committing, so cell (1,4) keeps its old text.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->value() + 5);
        QVERIFY(!form.isEditing());
        QVERIFY(form.txtMemory()->isHidden());
        QCOMPARE(form.cellText(1, 4), old);
    }

    void okStoresEveryCell() {
        AppState state = patternState();
        RadioImage expected = state.document.image;
        CPUForm form(state.session, state.document);
        typeInto(form, 2, 1, "C3");
        typeInto(form, 64, 16, "");
        // 0x010 is row 2, column 1, and 0x3FF is row 64, column 16. The empty entry at the last
        // cell becomes FF, following the normalisation rule.
        expected.set(0x010, 0xC3);
        expected.set(0x3FF, 0xFF);
        state.document.image.fill(0, addr::ImageSize, 0x00); // OK writes all 1024 bytes, changed or not
        form.findChild<QPushButton*>("cmdOK")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(state.document.image == expected);
    }

    // Cancel and the window's close box both end with Rejected, and neither writes to the image.
    // Each form lives in its own scope, so the first is destroyed before the second is made over
    // the same document.
    void cancelAndCloseBoxStoreNothing() {
        AppState state = patternState();
        const RadioImage before = state.document.image;
        {
            CPUForm form(state.session, state.document);
            form.show();
            typeInto(form, 2, 1, "00");
            form.findChild<QPushButton*>("cmdCancel")->click();
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        {
            CPUForm form(state.session, state.document);
            form.show();
            typeInto(form, 2, 1, "00");
            form.close();
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        QVERIFY(state.document.image == before);
    }

    // The command

    void okWithSameCodesKeepsEditsAndRefreshesTheGrid() {
        // With the codes unchanged, OnMemoryMap returns false. It calls only the unload, restore
        // and refresh hooks, keeps the typed bytes and leaves the file path as it was.
        AppState state = stateFor(0xF8, 0x01);
        state.document.filePath = "/home/user/radio.dat";
        HookLog log;
        test::ScriptedDialogs script;
        script.expectDialog("CPUForm", [](QDialog& d) {
            // Row 2, columns 1–4, are addresses 0x010–0x013; the check below compares them with
            // the four bytes at channelRecord(1).
            typeInto(*cpu(d), 2, 1, "00"); // channel 1 RX, byte 0
            typeInto(*cpu(d), 2, 2, "20");
            typeInto(*cpu(d), 2, 3, "65");
            typeInto(*cpu(d), 2, 4, "14");
            d.findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(!OnMemoryMap(state.document, state.session, state.testMode, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(log.calls,
                 (QStringList{"unloadEditors", "restoreChannelWindowPlace", "refreshChannelGrid"}));
        const std::array<std::uint8_t, 4> rx = {0x00, 0x20, 0x65, 0x14};
        QVERIFY(
            std::equal(rx.begin(), rx.end(), state.document.image.range(addr::channelRecord(1), 4).begin()));
        QCOMPARE(state.document.filePath, std::string("/home/user/radio.dat"));
    }

    void cancelOnlyUnloadsTheEditors() {
        AppState state = stateFor(0xF8, 0x01);
        const RadioImage before = state.document.image;
        HookLog log;
        test::ScriptedDialogs script;
        script.expectDialog("CPUForm", [](QDialog& d) {
            // The changed model code is typed but then cancelled, so the command returns false,
            // skips the grid refresh and leaves the image as it was.
            typeInto(*cpu(d), 28, 15, "F9");
            d.findChild<QPushButton*>("cmdCancel")->click();
        });
        QVERIFY(!OnMemoryMap(state.document, state.session, state.testMode, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(log.calls, (QStringList{"unloadEditors", "restoreChannelWindowPlace"}));
        QVERIFY(state.document.image == before);
    }

    void changedCodesResetToTheNewModel() {
        AppState state = stateFor(0xF8, 0x01);
        state.document.filePath = "/home/user/radio.dat";
        HookLog log;
        test::ScriptedDialogs script;
        script.expectDialog("CPUForm", [](QDialog& d) {
            // Changing the model and band codes makes the command return true and reinitialise the
            // document for the new codes. The extra hooks layoutChannelGrid and setMainTitle
            // follow the refresh.
            typeInto(*cpu(d), 28, 15, "F9"); // 0x1BE ModelCode
            typeInto(*cpu(d), 28, 14, "21"); // 0x1BD BandCode
            typeInto(*cpu(d), 2, 1, "00");
            typeInto(*cpu(d), 49, 1, "12"); // 0x300, the embedded message
            d.findChild<QPushButton*>("cmdOK")->click();
        });
        QVERIFY(OnMemoryMap(state.document, state.session, state.testMode, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(log.calls, (QStringList{"unloadEditors", "restoreChannelWindowPlace", "layoutChannelGrid",
                                         "refreshChannelGrid", "setMainTitle"}));
        QCOMPARE(int(state.document.image.modelCode()), 0xF9);
        QCOMPARE(int(state.document.image.bandCode()), 0x21);
        const QByteArray identity(
            reinterpret_cast<const char*>(state.document.image.range(addr::ModelIdentity, 5).data()), 5);
        QCOMPARE(identity, QByteArray("J6819"));
        // The edits at 0x010 and 0x300 do not survive the reset; both bytes read back as 0xFF.
        // savedImage again equals the image, and the file path and title take the default file
        // name.
        QCOMPARE(state.document.image.at(0x010), std::uint8_t{0xFF});
        QCOMPARE(state.document.image.at(0x300), std::uint8_t{0xFF});
        QVERIFY(state.document.savedImage == state.document.image);
        QVERIFY(state.document.eightChannelModel);
        QCOMPARE(state.document.hardwareUpperMHz, 550);
        QCOMPARE(state.document.filePath, std::string("KARVO.dat"));
        QCOMPARE(log.title, QString("KARVO: [UHF: 450-490 MHz(M)] [ File Name:KARVO.dat]"));
    }
};

QTEST_MAIN(TestCpuForm)
#include "tst_cpu_form.moc"
