/*
 * Integration tests that drive the whole program through its main window's menu actions, shortcut
 * keys and mouse, then check the document image, the channel grid and the state of the child
 * windows. These tests cover the model dialog, the memory map editor, the language switch, the
 * View toggles and the Window menu. Every test builds a Running fixture that holds the program
 * state and the main window. Dialogs, message boxes and file choices are answered from the
 * fixture's script, which must be primed with expectDialog, expectMessage or expectFile before the
 * trigger that raises them. KARVO_VERIFY_DIALOGS then checks the script's outcome. WithFile writes
 * a data file into a temporary directory and replays File > Open through that same script.
 */
#include "program_fixture.h"

#include "channels/channel_edit_form.h"
#include "platform/help_service.h"
#include "platform/twips.h"
#include "shell/about_form.h"
#include "shell/status_bar.h"
#include "shell/tree_view_form.h"

#include <QLabel>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {

// Warning raised when a model change is about to reset the data. Tests answer Ok to go ahead with
// the reset, or Cancel to go back to the model dialog with nothing changed.
const QString ModelWarning = "Frequency will be cleared.";

// A 16-channel VHF file with channels 1 and 4 programmed, opened through File > Open.
struct WithFile {
    // QTemporaryDir removes the directory when it is destroyed. Tests therefore declare WithFile
    // before Running, so the file outlives the program that reads and saves it.
    QTemporaryDir dir;
    QString path;
    WithFile() {
        // The returned path is later matched against the document's filePath and read back with
        // fileContent after a save.
        path = writeDataFile(dir.filePath("site.dat"),
                             programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}, {4, SimplexQtRecord}}));
    }
    // The file name is queued before the trigger because the open dialog is answered from the
    // script. Callers that need the check still run KARVO_VERIFY_DIALOGS themselves.
    void open(Running& p) const {
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
    }
};

// Returns the MDI sub-window that hosts the child window with this entry index, so tests can
// compare it with the area's active sub-window or read its geometry.
QMdiSubWindow* frameOf(Running& p, int index) {
    return p.window().childWindows().subWindow(index);
}

} // namespace

// The model dialog, the memory map, the language switch and the Window menu, driven from the main
// window with the real channel window in it.
class TestProgramCommands : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and before every data row, so settings preset by
    // one test never reach the next.
    void init() { removeSettings(); }

    // Model > Model Information

    void modelChangeResetsTheImageAndTheTable() {
        // WithFile is declared before Running, so its temporary file is still there while the
        // program holds it.
        WithFile file;
        Running p;
        file.open(p);
        // The scan window is opened and the channel window closed first, so the reset can be seen
        // to unload the first and bring the second back.
        p.trigger("MnuEditScanInformation");
        p.channels().closeButton()->click();
        QVERIFY(!p.windowMenu().isOpen(EntryChannel));

        p.script.expectDialog("ModelTypeForm", chooseModel(3, 4)); // KARVO(UHF2), 450-490MHz
        p.script.expectMessage(ModelWarning, MsgButton::Ok);
        p.trigger("MnuModelInformation");
        KARVO_VERIFY_DIALOGS(p.script);

        // The reset image matches a programmedImage built from the new model's two bytes with no
        // channel records. savedImage equals it, so the reset by itself leaves nothing marked as
        // changed.
        QVERIFY(p.state.document.image == programmedImage(0xF9, 0x21, {}));
        QVERIFY(p.state.document.savedImage == p.state.document.image);
        // Going from the 16-row VHF file to the chosen model leaves 8 rows, with every receive
        // frequency blank and row labels ending at 8.
        QCOMPARE(p.channelRows(), 8);
        for (int r = 1; r <= 8; ++r)
            QVERIFY(p.cell(r, ColRxFreq).isEmpty());
        QCOMPARE(p.rowLabel(8), QString("8"));
        QCOMPARE(p.freeBytes(), QString("128"));
        QVERIFY2(p.window().windowTitle().contains("UHF: 450-490 MHz(M)"),
                 qPrintable(p.window().windowTitle()));
        // The file name in the title falls back to the default name, because the reset drops the
        // opened file's path.
        QVERIFY(p.window().windowTitle().endsWith("File Name:KARVO.dat]"));
        QVERIFY(!p.window().childWindows().isLoaded(EntryScan));
        QVERIFY(!p.entryVisible(EntryScan));
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.entryVisible(EntryChannel));
        QVERIFY(p.windowMenuVisible());
        // The channel window comes back shown, listed in the Window menu, and placed at the
        // top-left corner of the MDI area.
        QCOMPARE(p.channelFrame()->pos(), QPoint(0, 0));

        // The reset data counts as never saved.
        QTemporaryDir dir;
        // Because the path was reset, Save asks for a file name through the scripted file dialog.
        // Saving to an opened path raises the overwrite message instead, as seen in
        // memoryMapEditsLandAndSurviveASave.
        p.script.expectFile(dir.filePath("uhf.dat"));
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);
    }

    void modelDialogWithoutAChangeKeepsTheData_data() {
        QTest::addColumn<int>("way"); // 0 OK untouched, 1 warning declined then Cancel, 2 Cancel
        QTest::newRow("OK without a choice") << 0;
        QTest::newRow("warning declined, then Cancel") << 1;
        QTest::newRow("Cancel") << 2;
    }
    // Each data row closes the model dialog without a change taking effect. Afterwards the image,
    // the title, row 4, the loaded key assignment editor and the file path must all be as they
    // were.
    void modelDialogWithoutAChangeKeepsTheData() {
        QFETCH(int, way);
        WithFile file;
        Running p;
        file.open(p);
        // An editor is opened first so the test can check that a dialog with no change leaves it
        // loaded; a real model change would unload it.
        p.trigger("MnuEditKeyAssignment");
        const RadioImage before = p.state.document.image;
        const QString title = p.window().windowTitle();
        // For way 1, picking index 2 and pressing OK raises the warning. The warning is declined
        // with Cancel, which leaves the dialog open, and the Cancel button then closes it. Ways 0
        // and 2 press a single button.
        p.script.expectDialog("ModelTypeForm", [way](QDialog& d) {
            if (way == 1) {
                d.findChild<QComboBox*>("cboModelType")->setCurrentIndex(2);
                d.findChild<QPushButton*>("cmdOK")->click();
            }
            d.findChild<QPushButton*>(way == 0 ? "cmdOK" : "cmdCancel")->click();
        });
        // The warning is only expected in way 1, because ways 0 and 2 never choose a different
        // model.
        if (way == 1)
            p.script.expectMessage(ModelWarning, MsgButton::Cancel);
        p.trigger("MnuModelInformation");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.state.document.image == before);
        QCOMPARE(p.window().windowTitle(), title);
        QCOMPARE(p.row(4), SimplexQtRow);
        QVERIFY(p.window().childWindows().isLoaded(EntryKeyAssign));
        QCOMPARE(p.state.document.filePath, ss(file.path));
    }

    void modelChangeFromAnEightChannelStart() {
        // The stored last-model setting makes the program start on a model whose table has 8 rows
        // instead of the default 16.
        presetSettings({{"LastModel", "4A:36:38:31:39:21:F9:FF"}});
        Running p;
        QCOMPARE(p.channelRows(), 8);
        p.script.expectDialog("ModelTypeForm", chooseModel(0, 0)); // KARVO(VHF)
        p.script.expectMessage(ModelWarning, MsgButton::Ok);
        p.trigger("MnuModelInformation");
        KARVO_VERIFY_DIALOGS(p.script);
        // After the change the table grows back to 16 rows. Every new row is labelled with its
        // number, from 1 through 16.
        QCOMPARE(p.channelRows(), 16);
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(p.rowLabel(r), QString::number(r));
        QCOMPARE(p.window().windowTitle(), QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:KARVO.dat]"));
    }

    // Program > Test Mode (hidden entry) and Ctrl+T

    void testModeOpensTheTuningDataWindowOverTheMainWindow_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Ctrl+T") << true;
        QTest::newRow("menu entry") << false;
    }
    void testModeOpensTheTuningDataWindowOverTheMainWindow() {
        QFETCH(bool, byKey);
        Running p;
        const RadioImage image = p.state.document.image;
        const QString title = p.window().windowTitle();
        QWidget* owner = nullptr;
        QString caption;
        // The handler records the dialog's parent and caption, then rejects it, so the checks
        // below run after the dialog is gone.
        p.script.expectDialog("FrmTest", [&owner, &caption](QDialog& d) {
            owner = d.parentWidget();
            caption = d.windowTitle();
            d.reject();
        });
        // The shortcut and the hidden menu entry must reach the same dialog.
        if (byKey)
            p.press(QKeySequence("Ctrl+T"));
        else
            p.trigger("MnuProgramTestMode");
        KARVO_VERIFY_DIALOGS(p.script);
        // The tuning data window has the main window as its parent, and dismissing it leaves the
        // image and the title untouched.
        QCOMPARE(owner, static_cast<QWidget*>(&p.window()));
        QCOMPARE(caption, QString("Test Mode"));
        QVERIFY(p.state.document.image == image);
        QCOMPARE(p.window().windowTitle(), title);
    }

    // Program > Memory Map (hidden entry), Ctrl+M and the mouse gesture

    void memoryMapEditShowsInTheTable() {
        WithFile file;
        Running p;
        file.open(p);
        // The optional features editor is opened first because a memory map edit that is accepted
        // must unload it, as checked below.
        p.trigger("MnuEditOptionalFeatures");
        const QString title = p.window().windowTitle();
        // Channel 4 moves to 146.55 MHz receive; channel 2 gets a receive-only 146.52 MHz.
        p.script.expectDialog(
            "CPUForm", editMemory({{0x41, "50"}, {0x20, "00"}, {0x21, "20"}, {0x22, "65"}, {0x23, "14"}}));
        // The edit list's comment gives what the bytes mean; the test only checks the decoded
        // cells that result.
        p.press(QKeySequence("Ctrl+M"));
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.cell(4, ColRxFreq), QString("146.55000"));
        QCOMPARE(p.cell(2, ColRxFreq), QString("146.52000"));
        QVERIFY(!p.window().childWindows().isLoaded(EntryOptional));
        // With channel 2 now programmed as well as 1 and 4, the free area drops to the value
        // shown.
        QCOMPARE(p.freeBytes(), QString("208"));
        QCOMPARE(p.window().windowTitle(), title);
        QCOMPARE(p.state.document.filePath, ss(file.path));
        // The edit marks the document as changed against savedImage, while the title and the
        // opened path stay the same.
        QVERIFY(p.state.document.savedImage != p.state.document.image);
    }

    void memoryMapEditsLandAndSurviveASave() {
        WithFile file;
        Running p;
        file.open(p);
        // expected starts as the opened image and receives the same byte writes the dialog is told
        // to make.
        RadioImage expected = p.state.document.image;
        // First and last byte, a byte no area owns, channel 4's TX, a test record, the message.
        const QList<QPair<int, QString>> edits = {{0x000, "5A"},
                                                  {0x3FF, "01"},
                                                  {0x13F, "C3"},
                                                  {addr::channelRecord(4) + 5, "50"},
                                                  {addr::testFreqRecord(3) + 2, "77"},
                                                  {addr::EmbeddedMessage + 15, "4B"}};
        // Each edit's text is parsed as hex into a single byte. For example "5A" becomes 0x5A,
        // which is 90, written at address 0.
        for (const auto& [address, digits] : edits)
            expected.set(address, static_cast<std::uint8_t>(digits.toInt(nullptr, 16)));
        p.script.expectDialog("CPUForm", editMemory(edits));
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.state.document.image == expected);
        // The byte written into channel 4's record shows up in the grid as a transmit frequency of
        // 146.55000.
        QCOMPARE(p.cell(4, ColTxFreq), QString("146.55000"));

        // A later store of that channel starts from the channel table, which holds the edit too.
        DecodeChannel(p.state.document, p.state.session.languageChinese, p.state.codec, 4);
        StoreChannelRow(p.state.document, p.state.session, p.state.codec, p.grid(), 4);
        QVERIFY(p.state.document.image == expected);

        // The path came from File > Open, so Save overwrites that file after the confirmation
        // message rather than asking for a name.
        p.script.expectMessage("Overwrite Warning!\nSave File Name:site.dat", MsgButton::Ok);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);
        const QByteArray saved = fileContent(file.path);
        // The saved file is 1040 bytes, and each image byte sits 16 bytes further on. For example,
        // address 0x3FF (the 1024th image byte) lands at file offset 1039, the file's last byte.
        QCOMPARE(saved.size(), 1040);
        for (const auto& [address, digits] : edits)
            QCOMPARE(QByteArray(1, saved.at(16 + address)).toHex().toUpper(), digits.toLatin1());
        // Apart from the byte-by-byte check, the whole file must equal DataFileBytes of the
        // expected image.
        const std::vector<std::uint8_t> bytes = DataFileBytes(expected);
        QCOMPARE(saved, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size())));

        // Opened again, the file gives the edited image back.
        p.script.expectMessage("All data will be cleared.", MsgButton::Ok);
        // New clears the document after its confirmation, so reopening the file proves the saved
        // bytes read back into the same image.
        p.trigger("MnuFileNew");
        file.open(p);
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.state.document.image == expected);
        QCOMPARE(p.cell(4, ColTxFreq), QString("146.55000"));
    }

    void memoryMapCodeChangeResetsToTheNewModel() {
        WithFile file;
        Running p;
        file.open(p);
        // Two of the edits write the same bytes that programmedImage takes as its first two
        // arguments below. The resulting image holds no channels, so the third edit does not
        // survive the reset.
        p.script.expectDialog("CPUForm", editMemory({{0x1BE, "F9"}, {0x1BD, "21"}, {0x300, "41"}}));
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.state.document.image == programmedImage(0xF9, 0x21, {}));
        QCOMPARE(p.channelRows(), 8);
        QVERIFY(p.cell(1, ColRxFreq).isEmpty());
        QVERIFY2(p.window().windowTitle().contains("UHF: 450-490 MHz(M)"),
                 qPrintable(p.window().windowTitle()));
        // As with the model dialog, the reset replaces the opened path with the default file name.
        QCOMPARE(p.state.document.filePath, std::string("KARVO.dat"));
    }

    void memoryMapCancelOnlyClosesTheEditors() {
        WithFile file;
        Running p;
        file.open(p);
        // The test frequency editor is opened so the test can check that even a cancelled memory
        // map unloads it.
        p.trigger("MnuEditTestFrequency");
        const RadioImage before = p.state.document.image;
        p.script.expectDialog("CPUForm", [](QDialog& d) {
            // A cell is typed into before Cancel, so the check below proves the typed value is
            // dropped rather than written to the image.
            typeMemoryCell(d, 0x10, "12");
            d.findChild<QPushButton*>("cmdCancel")->click();
        });
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.state.document.image == before);
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));
        QVERIFY(!p.window().childWindows().isLoaded(EntryTestChannel));
    }

    // The window is enlarged so the gesture point lies on the MDI background and not inside the
    // channel window.
    void memoryMapGestureOnTheBackground() {
        Running p;
        p.window().resize(1000, 700);
        QWidget* background = p.window().mdiArea()->viewport();
        const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // The point is given in twips and converted to pixels with the same helper the program
        // uses for its own layout.
        const QPoint inside(platform::Twips::toPx(12100), platform::Twips::toPx(100));
        // This guard makes sure the clicks reach the background viewport; if they landed on the
        // channel window, neither case below would test the gesture.
        QVERIFY(!p.channelFrame()->geometry().contains(inside));

        // Which releases open it is the gesture's table; here, one outside the spot opens nothing.
        QTest::mouseClick(background, Qt::RightButton, keys, QPoint(inside.x() + 20, inside.y()));
        KARVO_VERIFY_DIALOGS(p.script);

        p.script.expectDialog("CPUForm",
                              editMemory({{0x10, "00"}, {0x11, "20"}, {0x12, "65"}, {0x13, "14"}}));
        // The right click with Shift, Ctrl and Alt held at the exact spot opens the memory map.
        // Its edit gives channel 1 a receive frequency of 146.52000.
        QTest::mouseClick(background, Qt::RightButton, keys, inside);
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));
    }

    void dialogsAreModalToTheMainWindow() {
        Running p;
        QStringList owners;
        // Records each dialog's object name and whether its parent is the main window, then
        // rejects it. The order of the list therefore follows the order of the triggers.
        const auto note = [&](QDialog& d) {
            owners << d.objectName() + (d.parentWidget() == &p.window() ? " main" : " other");
            d.reject();
        };
        p.script.expectDialog("ModelTypeForm", note);
        p.trigger("MnuModelInformation");
        p.script.expectDialog("CPUForm", note);
        p.trigger("MnuProgramMemoryMap");
        p.script.expectDialog("LanguageForm", note);
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(owners, (QStringList{"ModelTypeForm main", "CPUForm main", "LanguageForm main"}));
    }

    // Setup > Language File Setup

    void languageSwitchRetitlesEverything() {
        WithFile file;
        Running p;
        file.open(p);
        p.trigger("MnuEditOptionalFeatures");
        // Row 4 is made current so the caption names channel 4 before the switch.
        p.grid().setCurrentGridCell(4, ColRxFreq);
        QCOMPARE(p.entryCaption(EntryChannel), QString(" Channel Information [ Channel - 4 ]"));

        p.script.expectDialog("LanguageForm", chooseLanguage(true));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.window().menu("MnuFile")->title(), QString::fromUtf8("文件(&F)"));
        QCOMPARE(p.window().action("MnuProgramRead")->text(), QString::fromUtf8("从对讲机读取数据(&R)"));
        QCOMPARE(p.headers(),
                 (QStringList{QString::fromUtf8("信道编号"), QString::fromUtf8("接收频率"),
                              QString::fromUtf8("发射频率"), QString::fromUtf8("QT/DQT解码"),
                              QString::fromUtf8("QT/DQT编码"), QString::fromUtf8("发射功率"),
                              QString::fromUtf8("宽/窄"), QString::fromUtf8("扫描添加"), "", ""}));
        // Frequencies and tone values stay as digits in Chinese; only the power and width words
        // are translated. Channels 1 and 4 hold the same record, so they show the same row.
        const QStringList chineseRow = {
            "146.52000", "146.52000", "67.0", "67.0", QString::fromUtf8("低"), QString::fromUtf8("宽带")};
        QCOMPARE(p.row(1), chineseRow);
        QCOMPARE(p.row(4), chineseRow);
        // Channel 2 has no record, so its cells stay empty in either language.
        QVERIFY(p.cell(2, ColPower).isEmpty());
        const QString chineseCaption = QString::fromUtf8(" 信道信息 [ 信道 - 1 ]");
        // After the switch the caption names channel 1, although the cursor is still on row 4, as
        // the check further down shows.
        QCOMPARE(p.entryCaption(EntryChannel), chineseCaption);
        QCOMPARE(p.channelFrame()->windowTitle(), chineseCaption);
        QCOMPARE(p.channels().closeButton()->text(), QString::fromUtf8("关闭(&C)"));
        QCOMPARE(p.channels().freeAreaCaption()->text(), QString::fromUtf8("空位(Bytes):"));
        QVERIFY2(p.window().windowTitle().endsWith(QString::fromUtf8("文件名:site.dat]")),
                 qPrintable(p.window().windowTitle()));
        // The decode tone list is rebuilt in the new language, starting with the word for no tone.
        QCOMPARE(QString::fromStdString(p.state.codec.decodeToneList().front()), QString::fromUtf8("无"));
        // Switching the language unloads and hides the open editors; the channel window stays
        // loaded and is re-captioned.
        QVERIFY(!p.window().childWindows().isLoaded(EntryOptional));
        QVERIFY(!p.entryVisible(EntryOptional));
        QCOMPARE(p.state.cursor.currentRow, 4);

        // Editors opened from now on are captioned in Chinese.
        p.trigger("MnuEditKeyAssignment");
        QCOMPARE(p.entryCaption(EntryKeyAssign), QString::fromUtf8(" 键设定"));

        p.script.expectDialog("LanguageForm", chooseLanguage(false));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.window().menu("MnuFile")->title(), QString("&File"));
        QCOMPARE(p.cell(0, ColRxFreq), QString("RX Frequency"));
        QCOMPARE(p.row(4), SimplexQtRow);
        // Switching back also captions channel 1, in a format without spaces around the dash,
        // until the grid moves again.
        QCOMPARE(p.entryCaption(EntryChannel), QString(" Channel Information [ Channel-1 ]"));
        QCOMPARE(p.window().windowTitle(), QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:site.dat]"));
        // The key assignment editor opened in Chinese is put away by the switch back.
        QVERIFY(!p.entryVisible(EntryKeyAssign));

        // The next move in the grid names the current channel again.
        QCOMPARE(p.state.cursor.currentRow, 4);
        p.grid().setCurrentGridCell(3, ColRxFreq);
        // A move to row 3 rebuilds the caption in its usual format with the new channel number.
        QCOMPARE(p.entryCaption(EntryChannel), QString(" Channel Information [ Channel - 3 ]"));
    }

    void qtTextsFollowTheLanguage() {
        // The words Qt draws itself: standard buttons and the file dialogs.
        auto qtWords = [] {
            return QStringList{QCoreApplication::translate("QPlatformTheme", "Cancel"),
                               QCoreApplication::translate("QPlatformTheme", "&Yes"),
                               QCoreApplication::translate("QFileDialog", "Look in:")};
        };
        const QStringList english{"Cancel", "&Yes", "Look in:"};
        const QStringList chinese{QString::fromUtf8("取消"), QString::fromUtf8("是(&Y)"),
                                  QString::fromUtf8("查找范围：")};
        // With Language set to 1 in the settings, the program starts in Chinese, as the first
        // check shows.
        presetSettings({{"Language", "1"}});
        {
            Running p;
            QCOMPARE(qtWords(), chinese);
            p.script.expectDialog("LanguageForm", chooseLanguage(false));
            p.trigger("MnuSetupLanguageFileSetup");
            KARVO_VERIFY_DIALOGS(p.script);
            QCOMPARE(qtWords(), english);
            p.script.expectDialog("LanguageForm", chooseLanguage(true));
            p.trigger("MnuSetupLanguageFileSetup");
            KARVO_VERIFY_DIALOGS(p.script);
            QCOMPARE(qtWords(), chinese);
        }
        // Once the settings are removed, a fresh program starts in English and installs no Chinese
        // Qt translation.
        removeSettings();
        Running p;
        QCOMPARE(qtWords(), english);
    }

    void languageRoundTripRestoresEveryGridWord() {
        // Low/Wide/QT, High/Narrow/no tones, scan add on channel 1 only.
        RadioImage image = programmedImage(0xF8, 0x01,
                                           {{1, SimplexQtRecord},
                                            {2, "00206514 00206514 ffff ffff 81 ef b0 f8"},
                                            {16, "00005014 00005014 1328 ffff 81 df b0 f8"}});
        // Both scan add bytes are set so that only channel 1 shows scan add as enabled, as the
        // comment above describes.
        image.set(addr::ScanAddBits, 0x01);
        image.set(addr::ScanAddBitsHigh, 0x00);
        QTemporaryDir dir;
        const QString path = writeDataFile(dir.filePath("words.dat"), image);
        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(p.script);
        // Collects the header row 0 and every channel row, from the channel number column through
        // the PTT ID column, so the two languages can be compared cell for cell.
        auto wholeGrid = [&p] {
            QList<QStringList> rows;
            for (int r = 0; r <= p.channelRows(); ++r)
                rows << p.row(r, ColChannelNo, ColPttId);
            return rows;
        };
        const QList<QStringList> english = wholeGrid();
        QCOMPARE(english.at(1).mid(ColDecode, 5), (QStringList{"67.0", "67.0", "Low", "Wide", "Yes"}));
        QCOMPARE(english.at(2).mid(ColDecode, 5), (QStringList{"None", "None", "High", "Narrow", "No"}));
        QCOMPARE(english.at(16).mid(ColDecode, 5), (QStringList{"D023N", "None", "Low", "Wide", "No"}));

        p.script.expectDialog("LanguageForm", chooseLanguage(true));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        const QList<QStringList> chinese = wholeGrid();
        QCOMPARE(chinese.at(1).mid(ColDecode, 5),
                 (QStringList{"67.0", "67.0", QString::fromUtf8("低"), QString::fromUtf8("宽带"),
                              QString::fromUtf8("有")}));
        QCOMPARE(chinese.at(2).mid(ColDecode, 5),
                 (QStringList{QString::fromUtf8("无"), QString::fromUtf8("无"), QString::fromUtf8("高"),
                              QString::fromUtf8("窄带"), QString::fromUtf8("无")}));
        // Receive and transmit frequencies must be identical in both languages for every row.
        for (int r = 1; r <= p.channelRows(); ++r)
            QCOMPARE(chinese.at(r).mid(ColRxFreq, 2), english.at(r).mid(ColRxFreq, 2));

        p.script.expectDialog("LanguageForm", chooseLanguage(false));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        // Switching back to English must restore every word in the grid, and no language switch
        // may change the image.
        QCOMPARE(wholeGrid(), english);
        QVERIFY(p.state.document.image == image);
    }

    void languageSwitchReachesToolbarWindowEntriesAndHelp() {
        Running p;
        // The help file follows the language: English at start, Chinese after the switch.
        QVERIFY(!platform::help().helpFileChinese());
        const QString englishTip = p.window().toolbar()->positionAction(MainToolbar::PosRead)->toolTip();
        p.script.expectDialog("LanguageForm", chooseLanguage(true));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(platform::help().helpFileChinese());
        const QString chineseTip = p.window().toolbar()->positionAction(MainToolbar::PosRead)->toolTip();
        QVERIFY(!chineseTip.isEmpty());
        QVERIFY(chineseTip != englishTip);
        QCOMPARE(p.window().menu("MnuWindow")->title(), QString::fromUtf8("窗口(&W)"));
        QCOMPARE(p.window().action("MnuWindowCloseAll")->text(), QString::fromUtf8("关闭所有窗口(&W)"));
        p.trigger("MnuEditOptionalFeatures");
        p.trigger("MnuEditTestFrequency");
        QCOMPARE(p.entryCaption(EntryOptional), QString::fromUtf8(" 可选功能"));
        QCOMPARE(p.entryCaption(EntryTestChannel), QString::fromUtf8(" 测试频率"));

        // The model dialog and the memory map load in Chinese too.
        p.script.expectDialog("ModelTypeForm", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString::fromUtf8("机型信息"));
            d.findChild<QComboBox*>("cboModelType")->setCurrentIndex(1);
            d.findChild<QPushButton*>("cmdOK")->click();
            d.findChild<QPushButton*>("cmdCancel")->click();
        });
        p.script.expectMessage(QString::fromUtf8("频率数据将被清除。"), MsgButton::Cancel);
        p.trigger("MnuModelInformation");
        // The memory map only has its caption checked and is then rejected, so nothing is written.
        p.script.expectDialog("CPUForm", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString::fromUtf8("内存指针图"));
            d.reject();
        });
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // A change announced while an editor is not loaded leaves it unloaded.
    void announcingAChangeNeverCreatesAnEditor() {
        Running p;
        // Changes are announced for two areas while no editor is loaded. Together with the PTT ID
        // rebuild, none of this may load the scan editor or the channel editor.
        for (ImageArea area : {ImageArea::PriorityMode, ImageArea::PriorityChannel})
            p.program->imageChanges().announce(area, nullptr);
        p.program->rebuildPttIdList();
        QCOMPARE(p.program->rewritePttIdColumn(0, true), 0);
        QVERIFY(!p.window().childWindows().isLoaded(EntryScan));
        QVERIFY(!p.window().childWindows().isLoaded(EntryChannelEdit));
        // Once the scan editor is opened, an announcement for one of its areas keeps it loaded.
        p.window().OpenEditor(EntryScan);
        p.program->imageChanges().announce(ImageArea::PriorityChannel, nullptr);
        QVERIFY(p.window().childWindows().isLoaded(EntryScan));
    }

    void viewMenuHidesAndShowsTheBars() {
        Running p;
        QVERIFY(p.window().toolbar()->isVisible());
        // The action's checked state follows the bar's visibility. A second trigger of each entry
        // shows the bar again.
        p.trigger("MnuViewToolbar");
        QVERIFY(!p.window().toolbar()->isVisible());
        QVERIFY(!p.window().action("MnuViewToolbar")->isChecked());
        p.trigger("MnuViewStatusBar");
        QVERIFY(!p.window().mainStatusBar()->isVisible());
        p.trigger("MnuViewToolbar");
        p.trigger("MnuViewStatusBar");
        QVERIFY(p.window().toolbar()->isVisible());
        QVERIFY(p.window().mainStatusBar()->isVisible());
    }

    void languageDialogWithoutAChangeDoesNothing_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK with the same language") << true;
    }
    void languageDialogWithoutAChangeDoesNothing() {
        QFETCH(bool, ok);
        Running p;
        // The scan editor is opened so the test can check that a dialog without a change neither
        // unloads it nor re-captions it.
        p.trigger("MnuEditScanInformation");
        p.script.expectDialog("LanguageForm", [ok](QDialog& d) {
            // Index 0 with OK keeps the current English, and index 1 with Cancel discards the
            // choice. Neither case may change the language.
            d.findChild<QComboBox*>("ComLanguage")->setCurrentIndex(ok ? 0 : 1);
            d.findChild<QPushButton*>(ok ? "CmdOK" : "CmdCancel")->click();
        });
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!p.state.session.languageChinese);
        QCOMPARE(p.window().menu("MnuFile")->title(), QString("&File"));
        QVERIFY(p.window().childWindows().isLoaded(EntryScan));
        QCOMPARE(p.entryCaption(EntryScan), QString(" Scan Information"));
    }

    // Window menu

    // The Window menu's sequences are its own table; here, that its entries bring the program's
    // real windows forward and that the channel window's buttons take part in it.
    void editMenuOpenersAndWindowEntries() {
        Running p;
        p.trigger("MnuEditOptionalFeatures");
        p.trigger("MnuEditScanInformation");
        QVERIFY(p.entryChecked(EntryScan));
        // The editor opened last is the active sub-window and its Window menu entry is checked.
        QCOMPARE(p.window().mdiArea()->activeSubWindow(), frameOf(p, EntryScan));

        // Sub0 brings the channel window forward. Sub1 reaches the optional features window, the
        // first editor opened in this test.
        p.trigger("MnuWindowSub0");
        QCOMPARE(p.window().mdiArea()->activeSubWindow(), p.channelFrame());
        QVERIFY(p.entryChecked(EntryChannel));

        p.trigger("MnuWindowSub1");
        QCOMPARE(p.window().mdiArea()->activeSubWindow(), frameOf(p, EntryOptional));
        QVERIFY(p.entryChecked(EntryOptional));

        // The channel window's Channel Edit button opens entry 8.
        p.channels().channelEditButton()->click();
        // The channel editor opens shown and checked in the Window menu. Bringing the channel
        // window forward moves the check back to its entry.
        QVERIFY(p.entryVisible(EntryChannelEdit));
        QVERIFY(p.entryChecked(EntryChannelEdit));
        QCOMPARE(p.entryCaption(EntryChannelEdit), QString(" Channel Edit"));
        QVERIFY(frameOf(p, EntryChannelEdit)->isVisible());
        p.trigger("MnuWindowSub0");
        QVERIFY(p.entryChecked(EntryChannel));
        QVERIFY(!p.entryChecked(EntryChannelEdit));

        // The channel window's Close button puts the channel editor away with it.
        p.channels().closeButton()->click();
        QVERIFY(!p.entryVisible(EntryChannel));
        QVERIFY(!p.window().childWindows().isLoaded(EntryChannelEdit));
        QVERIFY(!p.entryVisible(EntryChannelEdit));
        QVERIFY(p.windowMenuVisible()); // two editors still open
    }

    void channelEditorFollowsTheTablesCurrentRow() {
        WithFile file;
        Running p;
        file.open(p);
        p.grid().setCurrentGridCell(4, ColRxFreq);
        p.channels().channelEditButton()->click();
        // The channel editor is looked up through the window host, so the test holds the exact
        // instance the program shows.
        auto* editor = qobject_cast<ChannelEditForm*>(p.window().childWindows().window(EntryChannelEdit));
        QVERIFY(editor);
        QCOMPARE(editor->channel(), 4);

        // Every move of the grid's current cell updates the open editor's channel, whatever column
        // the move is in.
        p.grid().setCurrentGridCell(1, ColTxFreq);
        QCOMPARE(editor->channel(), 1);
        p.grid().setCurrentGridCell(16, ColRxFreq);
        QCOMPARE(editor->channel(), 16);

        // The button on an open editor puts the table's channel into it again.
        p.trigger("MnuWindowSub0");
        // The channel window is activated before the row change, so the button press comes from
        // the table and not from the editor.
        p.grid().setCurrentGridCell(3, ColRxFreq);
        p.channels().channelEditButton()->click();
        // Pressing the button again reuses the same editor instance and loads the table's current
        // channel into it.
        QCOMPARE(p.window().childWindows().window(EntryChannelEdit), editor);
        QCOMPARE(editor->channel(), 3);
        QVERIFY(p.entryChecked(EntryChannelEdit));
    }

    void closeAllPutsEverythingAway() {
        Running p;
        p.trigger("MnuEditKeyAssignment");
        p.trigger("MnuEditEmbeddedMessage");
        p.trigger("MnuViewTreeView");
        // Close All hides every window and the Window menu, but all of them still count as open in
        // the menu's bookkeeping.
        p.trigger("MnuWindowCloseAll");
        QVERIFY(!p.windowMenuVisible());
        // The editors are unloaded, to open again as on their first opening; the channel table and
        // the tree stay loaded, hidden. All of them still count as open.
        for (int k : {EntryChannel, EntryKeyAssign, EntryEmbedInfo}) {
            QVERIFY(!p.entryVisible(k));
            QVERIFY(p.windowMenu().isOpen(static_cast<std::size_t>(k)));
            // Only the channel window stays loaded among these entries; the editors are unloaded.
            QCOMPARE(p.window().childWindows().isLoaded(k), k == EntryChannel);
        }
        QVERIFY(!frameOf(p, EntryChannel)->isVisible());
        QVERIFY(p.windowMenu().treeOpen());
        QVERIFY(!frameOf(p, WindowHost::TreeIndex)->isVisible());

        // The channel window comes back from the Edit menu, as it was.
        p.trigger("MnuEditChannelInformation");
        QVERIFY(p.windowMenuVisible());
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.entryVisible(EntryChannel));
        QVERIFY(p.entryChecked(EntryChannel));
        QCOMPARE(p.entryCaption(EntryChannel), QString(" Channel Information [ Channel - 1 ]"));
        QVERIFY(!p.entryVisible(EntryKeyAssign));
        QVERIFY(!p.window().childWindows().isLoaded(EntryKeyAssign));

        // New unloads the windows that were put away.
        p.script.expectMessage("All data will be cleared.", MsgButton::Ok);
        // New also clears the open record of every window that was put away, so the tree and the
        // editors no longer count as open.
        p.trigger("MnuFileNew");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!p.window().childWindows().isLoaded(EntryKeyAssign));
        QVERIFY(!p.window().childWindows().isLoaded(EntryEmbedInfo));
        QVERIFY(!p.window().childWindows().isLoaded(WindowHost::TreeIndex));
        QVERIFY(!p.windowMenu().isOpen(EntryKeyAssign));
        QVERIFY(!p.windowMenu().treeOpen());
    }

    void channelWindowComesBackForTheChannelLastCurrent() {
        WithFile file;
        Running p;
        file.open(p);
        // Row 3 is made current before the close, so the reopened window's caption can prove the
        // row was kept.
        p.grid().setCurrentGridCell(3, ColRxFreq);
        p.channels().closeButton()->click();
        QVERIFY(!p.channelFrame()->isVisible());
        // With the channel window hidden and no other window open, the Window menu is hidden.
        QVERIFY(!p.windowMenuVisible()); // nothing else was open
        p.trigger("MnuEditChannelInformation");
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.windowMenuVisible());
        QCOMPARE(p.entryCaption(EntryChannel), QString(" Channel Information [ Channel - 3 ]"));
        QVERIFY(p.entryChecked(EntryChannel));
        // Hiding and reopening the channel window leaves the table's data as it was.
        QCOMPARE(p.row(1), SimplexQtRow);
    }

    void navigationTreeOpensTheChannelWindowAndEditors() {
        Running p;
        p.channels().closeButton()->click();
        QVERIFY(!p.windowMenuVisible());
        p.trigger("MnuViewTreeView");
        auto* tree = qobject_cast<TreeViewForm*>(p.window().childWindows().window(WindowHost::TreeIndex));
        QVERIFY(tree);
        QVERIFY(frameOf(p, WindowHost::TreeIndex)->isVisible());
        // The tree window alone does not make the Window menu visible; only the channel window and
        // the editors do.
        QVERIFY(!p.windowMenuVisible());

        // Return on node "C1" opens the channel window, and on "C4" the scan editor. The tree
        // keeps focus, so its frame stays the active sub-window.
        tree->tree()->setCurrentItem(tree->node("C1"));
        QTest::keyClick(tree->tree(), Qt::Key_Return);
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.windowMenuVisible());
        QVERIFY(p.entryVisible(EntryChannel));

        tree->tree()->setCurrentItem(tree->node("C4"));
        QTest::keyClick(tree->tree(), Qt::Key_Return);
        QVERIFY(frameOf(p, EntryScan)->isVisible());
        QVERIFY(p.entryVisible(EntryScan));
        QCOMPARE(p.window().mdiArea()->activeSubWindow(), frameOf(p, WindowHost::TreeIndex));
    }

    void aboutBoxInTheLanguageInForce() {
        presetSettings({{"Language", "1"}});
        Running p;
        p.trigger("MnuHelpAbout");
        // AboutForm::instance is held in a QPointer, which becomes null when the form is deleted.
        QPointer<AboutForm> about = AboutForm::instance();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QString::fromUtf8("关于 KARVO"));
        about->cmdClose->click();
        // QTRY_VERIFY polls until the form is deleted after Close, because the deletion does not
        // happen immediately.
        QTRY_VERIFY(!about);
    }

    void tilingSharesTheBackgroundBetweenTheShownWindows() {
        Running p;
        p.trigger("MnuEditOptionalFeatures");
        // Room for two of the larger window either way: every share holds its window.
        const QSize larger = frameOf(p, EntryOptional)->size().expandedTo(p.channelFrame()->size());
        // The window is resized so the viewport is exactly twice the larger of the two frames in
        // each direction. Each half of a vertical or horizontal tiling is then big enough for
        // either window.
        p.window().resize(p.window().size() - p.window().mdiArea()->viewport()->size() + larger * 2);
        p.trigger("MnuWindowVertically");
        const QRect area = p.window().mdiArea()->viewport()->rect();
        // Vertical tiling puts the active window, the one opened last, at the top-left. The
        // channel window fills the rest, up to the viewport's right edge, at full height.
        const QRect left = frameOf(p, EntryOptional)->geometry(); // the active window first
        const QRect right = p.channelFrame()->geometry();
        QCOMPARE(left.topLeft(), QPoint(0, 0));
        QCOMPARE(right.left(), left.right() + 1);
        QCOMPARE(right.right(), area.right());
        QCOMPARE(left.height(), area.height());
        // Horizontal tiling gives each window the full width, with the channel window reaching the
        // viewport's bottom.
        p.trigger("MnuWindowHorizontally");
        QCOMPARE(frameOf(p, EntryOptional)->geometry().width(), area.width());
        QCOMPARE(p.channelFrame()->geometry().bottom(), area.bottom());
    }

    void channelWindowCloseBoxOnlyHidesIt() {
        Running p;
        // QWidget::close returns false when the close is refused. The channel form must still
        // exist, only hidden and dropped from the Window menu.
        QVERIFY(!p.channelFrame()->close());
        QVERIFY(p.program->channelForm());
        QVERIFY(!p.channelFrame()->isVisible());
        QVERIFY(!p.entryVisible(EntryChannel));
        QVERIFY(!p.windowMenuVisible());
        // Cascading while the channel window is hidden must not break reopening it from the Edit
        // menu, which brings it back with its 16 rows.
        p.trigger("MnuWindowCascade");
        p.trigger("MnuEditChannelInformation");
        QVERIFY(p.channelFrame()->isVisible());
        QCOMPARE(p.channelRows(), 16);
    }
};

// The fixture's macro supplies the test's main function. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
KARVO_PROGRAM_TEST_MAIN(TestProgramCommands)
#include "tst_program_commands.moc"
