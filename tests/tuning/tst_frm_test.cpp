/*
 * Tests the tuning window FrmTest: its captions in English and Chinese, the marker it loads from
 * the image's band code, and the grid editor's commit and move rules. It also covers the Write
 * change question, the Read and Write transfer requests, and opening, saving and refusing test
 * data files. Each test builds an AppState with stateFor and constructs FrmTest over that state's
 * document, session and testMode. It then drives the form through tool buttons, key clicks or
 * direct calls, and compares tuneData, tuneDataBackup, cell texts and signal counts.
 * ScriptedDialogs answers each message or file dialog in the order it was queued. A SimRadio is
 * attached on Port before every test and destroyed after it, so a Write that really runs has a
 * device to talk to.
 */
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "model/tune_data_file.h"
#include "tuning/frm_test.h"

#include "support/fixtures.h"
#include "support/popup_watch.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace karvo;
using karvo::test::ContextMenuOpens;
using karvo::test::readRaw;
using karvo::test::ScriptedDialogs;
using karvo::test::writeRaw;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// Read and Write run a real transfer: each test has a radio on this port.
constexpr int Port = 5;

// Builds a state for model code 0xF8 and the given band code before InitAllFrameData runs, because
// the load takes the tune marker from the band. In these tests bands 0x01 and 9 give marker 0xAA
// and band 0x21 gives 0x55.
AppState stateFor(std::uint8_t band, bool chinese = false) {
    AppState state;
    state.document.image.setModelCode(0xF8);
    state.document.image.setBandCode(band);
    InitAllFrameData(state.document, state.testMode);
    state.session.languageChinese = chinese;
    // Must match the port the fixture's SimRadio is attached to, or a Write that reaches the
    // transfer has no radio.
    state.session.comPort = Port;
    return state;
}

// Opens the editor on a cell by a click and replaces its text with `keys`.
void typeInto(FrmTest& form, int row, int col, const QString& keys, Qt::Key finish = Qt::Key_Return) {
    // The cell must be current before EditTuneCell, which opens the editor on the current cell.
    form.setCurrentCell(row, col);
    form.EditTuneCell();
    // The "cleared gives 1" row relies on this one Backspace leaving the editor empty before
    // `keys` are typed.
    QTest::keyClick(form.txtTun(), Qt::Key_Backspace);
    QTest::keyClicks(form.txtTun(), keys);
    // Return commits and moves down a row; the arrow tests pass their own key here instead.
    QTest::keyClick(form.txtTun(), finish);
}

// Builds file content 48 bytes long: a six-byte header text, ten 0xFF bytes, the marker at offset
// 16, then fill+1 through fill+31. For example, tdf(0x55, 0x10) puts 0x11 at offset 17 and 0x2F at
// offset 47. openLoadsBothCopies reads these back as cell (1,1) and tuneData[1][15].
QByteArray tdf(std::uint8_t marker, std::uint8_t fill) {
    QByteArray content("HOBMEK");
    content.append(QByteArray(10, char(0xFF)));
    content.append(char(marker));
    // Starts at 1 because index 0 of the tune bytes is the marker, already appended.
    for (int i = 1; i < 32; ++i)
        content.append(char(fill + i));
    return content;
}

} // namespace

// Each private slot is one Qt Test case; init and cleanup run around every case, including each
// data row.
class TestFrmTest : public QObject {
    Q_OBJECT
    std::unique_ptr<karvo::test::SimRadio> radio_;

private slots:
    // A fresh simulated radio per test, so no transfer state carries over from one test to the
    // next.
    void init() {
        radio_ = std::make_unique<karvo::test::SimRadio>();
        radio_->attachAsPort(Port);
    }
    // Destroying the radio detaches it before the next test attaches a new one.
    void cleanup() { radio_.reset(); }

    void captionsInBothLanguages_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("texts"); // title, Open, Save, Read, Write, Close
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("English") << false
                                 << QStringList{"Test Mode", "Open", "Save", "Read", "Write", "&Close"}
                                 << QStringList{"LowPoint", "CenterPoint", "HighPoint"}
                                 << QStringList{"QT Deviation(67.0Hz)", "QT Deviation(159.8Hz)",
                                                "QT Deviation(254.1Hz)", "DQT Deviation"};
        QTest::newRow("Chinese") << true
                                 << QStringList{"测试模式", "打开", "保存", "读取", "写入", "关闭(&C)"}
                                 << QStringList{"低频点", "中心频点", "高频点"}
                                 << QStringList{"QT频偏(67.0Hz)", "QT频偏(159.8Hz)", "QT频偏(254.1Hz)",
                                                "DQT频偏"};
    }
    // Row 0 and column 0 of the grid hold the captions, and the values sit in rows 1 to 4 and
    // columns 1 to 3. Hence the 1-based loops against the 0-based lists.
    void captionsInBothLanguages() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        AppState state = stateFor(0x01, chinese);
        FrmTest form(state.document, state.session, state.testMode);
        QCOMPARE(form.windowTitle(), texts[0]);
        QCOMPARE(form.cmdTool(FrmTest::ToolOpen)->text(), texts[1]);
        QCOMPARE(form.cmdTool(FrmTest::ToolSave)->text(), texts[2]);
        QCOMPARE(form.cmdTool(FrmTest::ToolRead)->text(), texts[3]);
        QCOMPARE(form.cmdTool(FrmTest::ToolWrite)->text(), texts[4]);
        QCOMPARE(form.cmdTool(FrmTest::ToolClose)->text(), texts[5]);
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(form.headerText(0, c), columns[c - 1]);
        for (int r = 1; r <= 4; ++r)
            QCOMPARE(form.headerText(r, 0), rows[r - 1]);
        // Visibility is only meaningful once the form is shown; before that every child reports
        // itself hidden.
        form.show();
        QVERIFY(form.cmdTool(FrmTest::ToolClose)->isVisible());
        // The band tool exists and has a caption, but it is not shown. The editor stays hidden
        // until an edit starts.
        QVERIFY(!form.cmdTool(FrmTest::ToolBand)->isVisible());
        QVERIFY(!form.txtTun()->isVisible());
    }

    // Band 9 is included to show that it selects the same marker and caption as 0x01.
    void loadSetsTheMarkerFromTheImageOnly_data() {
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<int>("marker");
        QTest::addColumn<QString>("bandCaption");
        QTest::newRow("VHF") << 0x01 << 0xAA << "VHF->UHF";
        QTest::newRow("band 9") << 9 << 0xAA << "VHF->UHF";
        QTest::newRow("UHF") << 0x21 << 0x55 << "UHF->VHF";
    }
    void loadSetsTheMarkerFromTheImageOnly() {
        QFETCH(int, bandCode);
        QFETCH(int, marker);
        QFETCH(QString, bandCaption);
        AppState state = stateFor(std::uint8_t(bandCode));
        FrmTest form(state.document, state.session, state.testMode);
        // The working copy gets the band's marker, while the reference copy keeps 0x80. Because of
        // that mismatch, the first Write after opening asks the change question.
        QCOMPARE(int(state.testMode.tune.tuneData[0][0]), marker);
        QCOMPARE(int(state.testMode.tune.tuneDataBackup[0][0]), 0x80);
        QCOMPARE(form.cmdTool(FrmTest::ToolBand)->text(), bandCaption);
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(form.cellText(r, c), QString("128"));
        // After loading, the current cell is the first value cell, not a caption cell.
        QCOMPARE(form.tuneRow(), 1);
        QCOMPARE(form.tuneCol(), 1);
    }

    // Rows give the keys typed and the text left after commit. Empty or 0 becomes 1, anything
    // above 255 becomes 255, and leading zeros are dropped. Letters are ignored, and only three
    // digits are taken, so "1234" stops at "123".
    void editsCommitByTheRules_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0 gives 1") << "0"
                                   << "1";
        QTest::newRow("cleared gives 1") << ""
                                         << "1";
        QTest::newRow("999 gives 255") << "999"
                                       << "255";
        QTest::newRow("007 gives 7") << "007"
                                     << "7";
        QTest::newRow("letters are swallowed") << "1a2b"
                                               << "12";
        QTest::newRow("four digits keep three") << "1234"
                                                << "123";
    }
    void editsCommitByTheRules() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        // Snapshot taken to prove that committing an edit changes only the grid and never
        // tuneData.
        const TuneRows before = state.testMode.tune.tuneData;
        typeInto(form, 2, 3, keys);
        QCOMPARE(form.cellText(2, 3), shown);
        QVERIFY(!form.isEditing());
        QVERIFY(state.testMode.tune.tuneData == before); // only Write and Save collect
        QCOMPARE(form.tuneRow(), 3);                     // Enter went on to the next row
        QCOMPARE(form.tuneCol(), 1);
    }

    // A digit typed on the grid opens the editor with that digit as its text. Further keys append
    // to it, so 5 then 7 gives "57"; Enter commits just like Return.
    void aDigitOnTheGridStartsAnEdit() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.tunGrid()->setFocus();
        form.setCurrentCell(3, 2);
        QTest::keyClick(form.tunGrid(), Qt::Key_5);
        QVERIFY(form.isEditing());
        QCOMPARE(form.txtTun()->text(), QString("5"));
        QTest::keyClicks(form.txtTun(), "7");
        QTest::keyClick(form.txtTun(), Qt::Key_Enter);
        QCOMPARE(form.cellText(3, 2), QString("57"));
        QTest::keyClick(form.tunGrid(), Qt::Key_X); // other keys on the grid do nothing
        QVERIFY(!form.isEditing());
    }

    // Return on the last cell (4,3) wraps to (1,1), both when pressed on the grid without an
    // editor and when it commits an edit.
    void enterFromTheLastCellWraps() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.tunGrid()->setFocus();
        form.setCurrentCell(4, 3);
        QTest::keyClick(form.tunGrid(), Qt::Key_Return);
        QCOMPARE(form.tuneRow(), 1);
        QCOMPARE(form.tuneCol(), 1);
        typeInto(form, 4, 3, "9");
        QCOMPARE(form.cellText(4, 3), QString("9"));
        QCOMPARE(form.tuneRow(), 1);
        QCOMPARE(form.tuneCol(), 1);
    }

    // An arrow key commits the edit and moves the current cell. Up from row 2 goes to row 1, and
    // Right on column 3 stays on column 3 because there is no further value column.
    void arrowsCommitAndMove() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        typeInto(form, 2, 2, "44", Qt::Key_Up);
        QCOMPARE(form.cellText(2, 2), QString("44"));
        QCOMPARE(form.tuneRow(), 1);
        typeInto(form, 1, 3, "45", Qt::Key_Right); // not past the last column
        QCOMPARE(form.cellText(1, 3), QString("45"));
        QCOMPARE(form.tuneCol(), 3);
        QVERIFY(!form.txtTun()->isVisible());
    }

    // Escape puts back the text the editor opened with, "128", and leaves the editor open. It does
    // not reach the form, which stays visible.
    void escPutsTheOldTextBackAndKeepsEditing() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.setCurrentCell(1, 1);
        form.EditTuneCell();
        QTest::keyClicks(form.txtTun(), "3");
        QTest::keyClick(form.txtTun(), Qt::Key_Escape);
        QVERIFY(form.isEditing());
        QVERIFY(form.isVisible());
        QCOMPARE(form.txtTun()->text(), QString("128"));
    }

    void leavingTheEditorCommits() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        // Focus only changes inside the active window, so the click can take focus from the editor
        // only if the form is active.
        form.activateWindow();
        form.setCurrentCell(1, 2);
        form.EditTuneCell();
        form.txtTun()->setText("300");
        // A click on the form's free area moves focus off the editor, and losing focus commits
        // "300" clamped to 255.
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(5, 5)); // the free area
        QCOMPARE(form.cellText(1, 2), QString("255"));
        QVERIFY(!form.isEditing());
    }

    // Only a context menu asked for by the keyboard opens; one asked for by the mouse is
    // swallowed.
    void theEditorOpensNoMenuForTheMouse_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("menuShown");
        QTest::newRow("mouse") << int(QContextMenuEvent::Mouse) << false;
        QTest::newRow("keyboard") << int(QContextMenuEvent::Keyboard) << true;
    }
    void theEditorOpensNoMenuForTheMouse() {
        QFETCH(int, reason);
        QFETCH(bool, menuShown);
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.EditTuneCell();
        QCOMPARE(ContextMenuOpens(form.txtTun(), QContextMenuEvent::Reason(reason)), menuShown);
    }

    // Write: the change question's three answers, and no question without a change.
    void writeAsksAboutChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("requested");
        // Grid cells map to tune byte indexes as read back by these tests: (1,1)→1, (1,2)→4,
        // (4,1)→10, (4,2)→11, (4,3)→12. So cell (1,2) edited here is tuneData[0][4].
        QTest::addColumn<int>("dataCell");      // (0,4) afterwards
        QTest::addColumn<int>("referenceCell"); // its reference copy
        QTest::addColumn<QString>("shown");     // cell (1, 2) afterwards
        // Yes collects the grid into both copies and requests a Write. No requests a Write but
        // puts the reference bytes back on the grid, so 128 is shown and sent. Cancel requests
        // nothing and leaves the typed 77 on the grid.
        QTest::newRow("Yes") << int(MsgButton::Yes) << true << 77 << 77 << "77";
        QTest::newRow("No") << int(MsgButton::No) << true << 0x80 << 0x80 << "128";
        QTest::newRow("Cancel") << int(MsgButton::Cancel) << false << 0x80 << 0x80 << "77";
    }
    void writeAsksAboutChanges() {
        QFETCH(int, answer);
        QFETCH(bool, requested);
        QFETCH(int, dataCell);
        QFETCH(int, referenceCell);
        QFETCH(QString, shown);
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        // Makes the two copies agree before construction, so that only the marker set by the load
        // and the typed 77 differ afterwards.
        SynchronizeArray(state.testMode.tune);
        FrmTest form(state.document, state.session, state.testMode);
        SynchronizeArray(state.testMode.tune); // the marker the load set counts as no change here
        // Created after construction, so the spy counts only requests made by the Write click
        // below.
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        form.show();
        typeInto(form, 1, 2, "77");
        // Queues the answer before the click; the question is asked inside the click handler.
        script.expectMessage("Datas have been modified,go on?", MsgButton(answer));
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        const platform::MsgSpec& box = script.messages().back();
        QCOMPARE(box.title, QString("KARVO"));
        QCOMPARE(box.icon, MsgIcon::Question);
        QCOMPARE(box.buttons, (QList<MsgButton>{MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
        QCOMPARE(transfers.count(), requested ? 1 : 0);
        if (requested)
            QCOMPARE(transfers.at(0).at(0).value<TransferMode>(), TransferMode::Write);
        QCOMPARE(int(state.testMode.tune.tuneData[0][4]), dataCell);
        QCOMPARE(int(state.testMode.tune.tuneDataBackup[0][4]), referenceCell);
        QCOMPARE(form.cellText(1, 2), shown);
    }

    // Right after construction the marker differs from the reference 0x80, so the first Write asks
    // even though no cell was typed. Yes sends it, and the SimRadio completes it with "Writing
    // Completed".
    void theFirstWriteAfterStartAsksForTheMarker() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectMessage("Datas have been modified,go on?", MsgButton::Yes);
        script.expectMessage("Writing Completed", MsgButton::Ok);
        form.cmdTool(FrmTest::ToolWrite)->click();
        // Waits for the real transfer to finish and clear the running flag before the second
        // click.
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        // Unchanged since: no question.
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        // The completed write left the two copies equal, so this Write queues no message and
        // requests a transfer at once.
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(transfers.count(), 1);
        QCOMPARE(state.session.transferMode, TransferMode::Write);
    }

    // Cancel leaves the reference copy unchanged, so the same difference makes the next Write ask
    // again. Yes then stores the typed 9 at tuneData[0][11], which is cell (4,2).
    void afterCancelTheNextWriteAsksAgain() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        SynchronizeArray(state.testMode.tune);
        typeInto(form, 4, 2, "9");
        script.expectMessage("Datas have been modified,go on?", MsgButton::Cancel);
        form.cmdTool(FrmTest::ToolWrite)->click();
        // Created between the clicks, so the count of 1 belongs to the second Write alone.
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        script.expectMessage("Datas have been modified,go on?", MsgButton::Yes);
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(transfers.count(), 1);
        QCOMPARE(int(state.testMode.tune.tuneData[0][11]), 9);
    }

    // The file carries marker 0x80, which is neither 0xAA nor 0x55, and the form treats it as UHF.
    // On Write the marker is set from that band to 0x55, which differs from what was loaded, so
    // the question is asked.
    void aFileMarkerOfNeitherBandCountsAsUhfAndAsAChange() {
        ScriptedDialogs script;
        QTemporaryDir dir;
        const QString path = dir.filePath("odd.tdf");
        QVERIFY(writeRaw(path, tdf(0x80, 0x20)));
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectFile(path);
        form.cmdTool(FrmTest::ToolOpen)->click();
        QCOMPARE(form.tuneBand(), int(tunegrid::BandUhf));
        QCOMPARE(form.cmdTool(FrmTest::ToolBand)->text(), QString("UHF->VHF"));
        script.expectMessage("Datas have been modified,go on?", MsgButton::Yes);
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(int(state.testMode.tune.tuneData[0][0]), 0x55);
    }

    // Read needs no question: it switches the session's transferMode from Write to Read and
    // requests one transfer.
    void readAsksForATransfer() {
        AppState state = stateFor(0x01);
        state.session.transferMode = TransferMode::Write;
        FrmTest form(state.document, state.session, state.testMode);
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        form.cmdTool(FrmTest::ToolRead)->click();
        QCOMPARE(transfers.count(), 1);
        QCOMPARE(state.session.transferMode, TransferMode::Read);
    }

    // While a transfer runs, all five tools are disabled but the grid stays usable. The close box
    // is refused and Escape does not hide the form. Once the flag is cleared, Close hides the
    // form.
    void whileATransferRunsTheWindowCannotBeLeft() {
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.setTransferRunning(true);
        for (int tool : {FrmTest::ToolRead, FrmTest::ToolWrite, FrmTest::ToolClose, FrmTest::ToolOpen,
                         FrmTest::ToolSave})
            QVERIFY2(!form.cmdTool(tool)->isEnabled(), qPrintable(QString::number(tool)));
        QVERIFY(form.tunGrid()->isEnabled());
        QVERIFY(!form.close()); // the close box
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        form.setTransferRunning(false);
        for (int tool : {FrmTest::ToolRead, FrmTest::ToolWrite, FrmTest::ToolClose, FrmTest::ToolOpen,
                         FrmTest::ToolSave})
            QVERIFY(form.cmdTool(tool)->isEnabled());
        form.cmdTool(FrmTest::ToolClose)->click();
        QVERIFY(!form.isVisible());
    }

    // The read bytes count 0 to 31 across the two rows, with the marker 0x55 at index 0. Through
    // the cell mapping, (1,1) shows 1 and (4,3) shows 12, and 0x55 selects UHF.
    void aCompletedReadIsShownAndBecomesTheReference() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.setTransferRunning(true);
        // Value-initialised, so any byte the loop did not set is zero.
        TuneRows read{};
        for (int i = 0; i < 32; ++i)
            read[i / 16][i % 16] = std::uint8_t(i);
        read[0][0] = 0x55;
        form.TuneReadCompleted(read);
        QVERIFY(!form.transferRunning());
        QCOMPARE(form.cellText(1, 1), QString("1"));
        QCOMPARE(form.cellText(4, 3), QString("12"));
        QCOMPARE(form.tuneBand(), int(tunegrid::BandUhf));
        // The read bytes become the reference copy, so the Write below finds no change to ask
        // about.
        QVERIFY(state.testMode.tune.tuneDataBackup == read);
        // So a Write of what was read asks nothing, and a No could never send stale bytes.
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(transfers.count(), 1);
        QVERIFY(state.testMode.tune.tuneData == read);
    }

    // TuneWriteCompleted clears the running flag. AskModelQuestion returns true only for Ok, and
    // its box is worded and titled in Chinese when the session language is Chinese.
    void writeCompletedAndTheModelQuestion() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01, true);
        FrmTest form(state.document, state.session, state.testMode);
        form.setTransferRunning(true);
        form.TuneWriteCompleted();
        QVERIFY(!form.transferRunning());
        script.expectMessage("机型类型错误。是否改写？", MsgButton::Cancel);
        QVERIFY(!form.AskModelQuestion());
        script.expectMessage("机型类型错误。是否改写？", MsgButton::Ok);
        QVERIFY(form.AskModelQuestion());
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().back().title, QString("警告"));
    }

    // Opening a file fills both copies from it and sets the band from its marker. It leaves the
    // radio image and the document's file path as they were, so the file does not become the
    // document.
    void openLoadsBothCopies() {
        ScriptedDialogs script;
        QTemporaryDir dir;
        const QString path = dir.filePath("uhf.tdf");
        QVERIFY(writeRaw(path, tdf(0x55, 0x10)));
        AppState state = stateFor(0x01);
        // Copied before construction to show that nothing during or after the open touches the
        // image.
        const RadioImage image = state.document.image;
        FrmTest form(state.document, state.session, state.testMode);
        script.expectFile(path);
        form.cmdTool(FrmTest::ToolOpen)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.files().back().mode, platform::FileSpec::Mode::Open);
        QCOMPARE(script.files().back().filter, QString("Test Data File (*.tdf)"));
        QCOMPARE(int(state.testMode.tune.tuneData[0][0]), 0x55);
        QCOMPARE(int(state.testMode.tune.tuneData[1][15]), 0x10 + 31);
        QVERIFY(state.testMode.tune.tuneDataBackup == state.testMode.tune.tuneData);
        QCOMPARE(form.tuneBand(), int(tunegrid::BandUhf));
        QCOMPARE(form.cellText(1, 1), QString::number(0x11));
        QVERIFY(state.document.image == image);
        QCOMPARE(state.document.filePath, std::string(DefaultFileName));
        // Nothing changed since the open: a Write asks nothing.
        QSignalSpy transfers(&form, &FrmTest::tuneTransferRequested);
        form.cmdTool(FrmTest::ToolWrite)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(transfers.count(), 1);
    }

    // Rows cover content one byte short of 48, a header in small letters and a missing file. The
    // first two give the program's own message with a critical icon; a missing file gives the
    // system's reason with an exclamation icon.
    void openRefusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("47 bytes") << tdf(0xAA, 0).left(47) << true << false << "Incorrect File Type."
                                  << int(MsgIcon::Critical);
        QByteArray lower = tdf(0xAA, 0);
        lower.replace(0, 6, "hobmek");
        QTest::newRow("small letters")
            << lower << true << false << "Incorrect File Type." << int(MsgIcon::Critical);
        QTest::newRow("small letters, Chinese")
            << lower << true << true << QString::fromUtf8("文件类型不正确。") << int(MsgIcon::Critical);
        // The system's reason, in the program's language.
        QTest::newRow("missing") << QByteArray() << false << false << "No such file or directory"
                                 << int(MsgIcon::Exclamation);
        QTest::newRow("missing, Chinese")
            << QByteArray() << false << true << QString::fromUtf8("没有那个文件或目录")
            << int(MsgIcon::Exclamation);
    }
    void openRefusals() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(bool, chinese);
        QFETCH(QString, text);
        QFETCH(int, icon);
        ScriptedDialogs script;
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.tdf");
        if (exists)
            QVERIFY(writeRaw(path, content));
        AppState state = stateFor(0x01, chinese);
        FrmTest form(state.document, state.session, state.testMode);
        // Taken after construction, so the comparison checks only what the refused open might have
        // changed.
        const TuneDataState before = state.testMode.tune;
        // The typed 5 must survive the refusal, showing that a refused open leaves the grid alone
        // too.
        typeInto(form, 1, 1, "5");
        script.expectFile(path);
        form.cmdTool(FrmTest::ToolOpen)->click();
        // Exactly one box: a refusal or a failure does not also bring up the change question.
        QCOMPARE(script.messages().size(), std::size_t(1));
        const platform::MsgSpec& box = script.messages().back();
        QCOMPARE(box.text, text);
        // A file box, refusal or failure, is titled in the program's language.
        QCOMPARE(box.title, chinese ? QString::fromUtf8("错误") : QString("Error"));
        QCOMPARE(int(box.icon), icon);
        QVERIFY(state.testMode.tune.tuneData == before.tuneData);
        QVERIFY(state.testMode.tune.tuneDataBackup == before.tuneDataBackup);
        QCOMPARE(form.cellText(1, 1), QString("5"));
        // The refused open neither creates the missing file nor removes the one that exists.
        QCOMPARE(QFileInfo::exists(path), exists);
    }

    // The dialogs name the file type in the program's language; cancelled, they change nothing.
    void cancelledDialogsChangeNothing_data() {
        // The English filters differ between the Open and Save dialogs, while the Chinese filter
        // is the same for both.
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("openFilter");
        QTest::addColumn<QString>("saveFilter");
        QTest::newRow("English") << false << "Test Data File (*.tdf)"
                                 << "TEST Data Files (*.tdf)";
        const QString chineseFilter = QString::fromUtf8("测试数据文件 (*.tdf)");
        QTest::newRow("Chinese") << true << chineseFilter << chineseFilter;
    }
    void cancelledDialogsChangeNothing() {
        QFETCH(bool, chinese);
        QFETCH(QString, openFilter);
        QFETCH(QString, saveFilter);
        ScriptedDialogs script;
        AppState state = stateFor(0x01, chinese);
        FrmTest form(state.document, state.session, state.testMode);
        const TuneDataState before = state.testMode.tune;
        // nullopt answers the file dialog as cancelled.
        script.expectFile(std::nullopt);
        form.cmdTool(FrmTest::ToolOpen)->click();
        script.expectFile(std::nullopt);
        form.cmdTool(FrmTest::ToolSave)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.files().size(), std::size_t(2));
        QCOMPARE(script.files().front().mode, platform::FileSpec::Mode::Open);
        QCOMPARE(script.files().front().filter, openFilter);
        QCOMPARE(script.files().back().mode, platform::FileSpec::Mode::Save);
        QCOMPARE(script.files().back().filter, saveFilter);
        QVERIFY(state.testMode.tune.tuneDataBackup == before.tuneDataBackup);
    }

    // The target already holds 500 bytes, and the save replaces them with exactly 48. Band 0x21
    // puts marker 0x55 at offset 16, and the typed 200 for cell (4,1) lands at offset 26. The 0x33
    // set in the second row, which is not on the grid, is carried over from tuneData to offset 35.
    void saveWritesWhatTheGridShows() {
        ScriptedDialogs script;
        QTemporaryDir dir;
        const QString path = dir.filePath("s.tdf");
        QVERIFY(writeRaw(path, QByteArray(500, 'x')));
        AppState state = stateFor(0x21);
        // Set before construction so the load sees it; the grid shows only part of the bytes, and
        // this one must come from tuneData.
        state.testMode.tune.tuneData[1][3] = 0x33;
        FrmTest form(state.document, state.session, state.testMode);
        const TuneRows reference = state.testMode.tune.tuneDataBackup;
        typeInto(form, 4, 1, "200");
        script.expectFile(path);
        form.cmdTool(FrmTest::ToolSave)->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.files().back().mode, platform::FileSpec::Mode::Save);
        QCOMPARE(script.files().back().filter, QString("TEST Data Files (*.tdf)"));
        QVERIFY(script.files().back().confirmOverwrite);
        const QByteArray saved = readRaw(path);
        QCOMPARE(saved.size(), 48);
        QCOMPARE(saved.left(16), QByteArray("HOBMEK") + QByteArray(10, char(0xFF)));
        QCOMPARE(int(std::uint8_t(saved.at(16))), 0x55);
        QCOMPARE(int(std::uint8_t(saved.at(16 + 10))), 200);
        QCOMPARE(int(std::uint8_t(saved.at(32 + 3))), 0x33);
        QVERIFY(state.testMode.tune.tuneDataBackup == reference); // a save leaves the reference copy
    }

    // The system's reason and the title in the program's language.
    void aFailedSaveIsReported_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("no folder") << false << "no/such/folder/t.tdf"
                                   << "No such file or directory";
        QTest::newRow("no folder, Chinese")
            << true << "no/such/folder/t.tdf" << QString::fromUtf8("没有那个文件或目录");
        QTest::newRow("a folder in its place") << false << "folder.tdf"
                                               << "Is a directory";
        QTest::newRow("a folder in its place, Chinese")
            << true << "folder.tdf" << QString::fromUtf8("是一个目录");
    }
    // Save fails either because the folder does not exist or because a directory has the target's
    // name. Each failure gives one box with the system's reason and an exclamation icon.
    void aFailedSaveIsReported() {
        QFETCH(bool, chinese);
        QFETCH(QString, name);
        QFETCH(QString, text);
        ScriptedDialogs script;
        QTemporaryDir dir;
        // Creates the directory that the "a folder in its place" rows name as their target.
        QVERIFY(QDir(dir.path()).mkdir("folder.tdf"));
        AppState state = stateFor(0x01, chinese);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectFile(dir.filePath(name));
        form.cmdTool(FrmTest::ToolSave)->click();
        QCOMPARE(script.messages().size(), std::size_t(1));
        const platform::MsgSpec& box = script.messages().back();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, chinese ? QString::fromUtf8("错误") : QString("Error"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
    }
};

// QTEST_MAIN builds the QApplication that the widget tests need before running each slot.
QTEST_MAIN(TestFrmTest)
#include "tst_frm_test.moc"
