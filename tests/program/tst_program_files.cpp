/*
 * Drives the running editor through its file commands (New, Open, Save, Save As and Exit) and
 * checks what the user would see afterwards: the channel table, the editor windows, the Window
 * menu, the title bar and the bytes on disk. Each test builds a Running program whose script is
 * loaded with the file choices and message answers it will meet, in the order the program asks for
 * them, before the menu item, toolbar button or shortcut is used. The file helpers compare written
 * files with the image through asBytes and with images built by defaultImage or programmedImage,
 * so these checks rest on DataFileBytes laying out the file.
 */
#include "model/app_state.h"
#include "program_fixture.h"

#include "frame/editor_window.h"
#include "support/file_limits.h"

#include <QLineEdit>

#include <cerrno>
#include <cstring>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {
const QString DefaultTitle = "KARVO: [VHF: 136-174 MHz(M)] [ File Name:KARVO.dat]";
const QString NewQuestion = "All data will be cleared.";
const QString NewEntryCaption = " Channel Information [ Channel-1 ]";

// Builds the image that New should leave behind. It uses a fresh AppState with band code 0x01 and
// model code 0xF8, then InitAllFrameData, and returns only the image.
RadioImage defaultImage() {
    AppState s;
    // The codes are set before InitAllFrameData runs, so the frame data is filled in for this band
    // and model, which is the pair the default title shows.
    s.document.image.setBandCode(0x01);
    s.document.image.setModelCode(0xF8);
    InitAllFrameData(s.document, s.testMode);
    return s.document.image;
}

// Copies DataFileBytes into a QByteArray so that it can be compared with fileContent; the cast
// only reinterprets std::uint8_t as char.
QByteArray asBytes(const RadioImage& image) {
    const std::vector<std::uint8_t> b = DataFileBytes(image);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}
// File > Open of `path`, or File > New confirmed.
void openOrNew(Running& p, bool open, const QString& path) {
    // The answer has to be queued before the trigger, because the program asks for it while the
    // menu command is still running.
    if (open) {
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
    } else {
        p.script.expectMessage(NewQuestion, MsgButton::Ok);
        p.trigger("MnuFileNew");
    }
}

} // namespace

// New, Open and Save as the user reaches them, seen in the main window and the channel table.
class TestProgramFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before every test function, so settings a test leaves behind (such as Language
    // or LastModel) do not reach the next test.
    void init() { removeSettings(); }

    // Fills channel 1 through the memory map, opens the optional-features editor and closes the
    // channel window. It then checks that Cancel at the New question keeps all three as they were
    // and that Ok resets all three.
    void newResetsTheImageAndBringsBackTheChannelWindow() {
        Running p;
        p.script.expectDialog("CPUForm",
                              editMemory({{0x10, "00"}, {0x11, "20"}, {0x12, "65"}, {0x13, "14"}}));
        p.trigger("MnuProgramMemoryMap");
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));
        p.trigger("MnuEditOptionalFeatures");
        QVERIFY(p.entryVisible(EntryOptional));
        p.channels().closeButton()->click();
        QVERIFY(!p.channelFrame()->isVisible());

        // Cancel changes nothing.
        p.script.expectMessage(NewQuestion, MsgButton::Cancel);
        p.trigger("MnuFileNew");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));
        // The optional-features editor is still loaded after Cancel, even though it is not checked
        // for visibility here.
        QVERIFY(p.window().childWindows().isLoaded(EntryOptional));
        QVERIFY(!p.channelFrame()->isVisible());

        p.script.expectMessage(NewQuestion, MsgButton::Ok);
        // This is the same New command reached from the toolbar. The question is queued again
        // because every New asks before it clears anything.
        p.clickToolbar(MainToolbar::PosNew);
        KARVO_VERIFY_DIALOGS(p.script);
        // The last scripted message is the Ok-answered New question, so its title and default
        // button are the ones the program chose.
        const platform::MsgSpec& asked = p.script.messages().back();
        QCOMPARE(asked.title, QString("Warning"));
        QCOMPARE(asked.defaultButton, MsgButton::Cancel);

        // Both comparisons hold, so the new image counts as unmodified, which means a later Exit
        // would not offer to save.
        QVERIFY(p.state.document.image == defaultImage());
        QVERIFY(p.state.document.savedImage == p.state.document.image);
        QVERIFY(p.cell(1, ColRxFreq).isEmpty());
        QCOMPARE(p.channelRows(), 16);
        QVERIFY(!p.window().childWindows().isLoaded(EntryOptional));
        // Sixteen empty channel rows of 16 bytes each give 16 × 16 = 256 free bytes.
        QCOMPARE(p.freeBytes(), QString("256"));
        QVERIFY(!p.entryVisible(EntryOptional));
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(!p.channels().inputBox()->isVisible());
        QVERIFY(p.windowMenuVisible());
        QVERIFY(p.entryVisible(EntryChannel));
        QCOMPARE(p.entryCaption(EntryChannel), NewEntryCaption);
        QCOMPARE(p.window().windowTitle(), DefaultTitle);
        QCOMPARE(p.grid().currentGridRow(), 1);
        QCOMPARE(p.grid().currentGridColumn(), 1);
    }

    // The channel window that New or Open brings back counts as open: closing the last editor
    // afterwards leaves the Window menu with its entry 0.
    void channelWindowBroughtBackCountsAsOpen_data() {
        // Each row runs the same check once through New and once through Open, using the openOrNew
        // helper.
        QTest::addColumn<bool>("open");
        QTest::newRow("New") << false;
        QTest::newRow("Open") << true;
    }
    void channelWindowBroughtBackCountsAsOpen() {
        QFETCH(bool, open);
        QTemporaryDir dir;
        const QString path =
            writeDataFile(dir.filePath("a.dat"), programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}}));
        Running p;
        // Closing the channel window first empties the Window menu. This way the menu entries seen
        // afterwards can only come from New or Open.
        p.channels().closeButton()->click();
        QVERIFY(!p.windowMenuVisible());
        openOrNew(p, open, path);
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.windowMenuVisible());
        QVERIFY(p.entryVisible(EntryChannel));

        p.trigger("MnuEditOptionalFeatures");
        // qobject_cast yields null if the window is missing or is not an EditorWindow, and the
        // QVERIFY after it stops the test before the dereference.
        auto* optional = qobject_cast<EditorWindow*>(p.window().childWindows().window(EntryOptional));
        QVERIFY(optional);
        optional->closeButton()->click();
        QVERIFY(!p.entryVisible(EntryOptional));
        QVERIFY(p.windowMenuVisible());
        QVERIFY(p.entryVisible(EntryChannel));
        // The channel entry has to be both visible and open in the Window menu, so closing the
        // optional-features editor leaves it as the only open window.
        QVERIFY(p.windowMenu().isOpen(EntryChannel));
    }

    void newAndOpenPutTheChannelWindowBackInItsCorner_data() {
        QTest::addColumn<bool>("open");
        // The state is carried as an int and turned back into Qt::WindowStates in the test.
        QTest::addColumn<int>("state"); // Qt::WindowState of the channel window before
        QTest::newRow("New, maximised") << false << int(Qt::WindowMaximized);
        QTest::newRow("Open, minimised") << true << int(Qt::WindowMinimized);
        QTest::newRow("New, moved") << false << int(Qt::WindowNoState);
    }
    void newAndOpenPutTheChannelWindowBackInItsCorner() {
        QFETCH(bool, open);
        QFETCH(int, state);
        QTemporaryDir dir;
        const QString path = writeDataFile(dir.filePath("a.dat"), programmedImage(0xF8, 0x01, {}));
        Running p;
        // The window is moved away from (0, 0) before the state is set, so the position check also
        // catches a window that was restored without being moved back.
        p.channelFrame()->move(40, 30);
        p.channelFrame()->setWindowState(Qt::WindowStates(state));
        openOrNew(p, open, path);
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(!p.channelFrame()->isMaximized());
        QVERIFY(!p.channelFrame()->isMinimized());
        QCOMPARE(p.channelFrame()->pos(), QPoint(0, 0));
    }

    void newTakesTheCurrentCellBackToChannel1() {
        QTemporaryDir dir;
        const QString path =
            writeDataFile(dir.filePath("five.dat"),
                          programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}, {5, SimplexQtRecord}}));
        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        // Moving the current cell to row 5 retitles both the channel window and its Window-menu
        // entry to channel 5.
        p.grid().setCurrentGridCell(5, ColTxFreq);
        const QString channel5 = " Channel Information [ Channel - 5 ]";
        QCOMPARE(p.entryCaption(EntryChannel), channel5);
        QCOMPARE(p.channelFrame()->windowTitle(), channel5);

        p.script.expectMessage(NewQuestion, MsgButton::Ok);
        p.press(QKeySequence("Ctrl+N"));
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.state.cursor.currentRow, 1);
        QCOMPARE(p.grid().currentGridRow(), 1);
        QCOMPARE(p.channelFrame()->windowTitle(), QString(" Channel Information [ Channel - 1 ]"));
        // Right after New, the menu caption uses the "Channel-1" form, which has no spaces around
        // the dash. The caption after a cell move uses "Channel - 5". Only the ending is checked,
        // so either form passes.
        QVERIFY(p.entryCaption(EntryChannel).contains("1 ]"));
        // Channel 5 was programmed in the opened file, and it is empty now because New replaces
        // the whole image.
        QVERIFY(p.cell(5, ColRxFreq).isEmpty());
    }

    // Covers the first Save, which asks for a name and offers the default KARVO.dat. Every later
    // Save to that name shows the overwrite warning, where Cancel writes nothing and Ok writes the
    // current image. The file written this way opens again with the same data.
    void saveAsksForANameThenWarnsBeforeOverwriting() {
        QTemporaryDir dir;
        const QString path = dir.filePath("site 1.dat");
        Running p;

        // Never saved: the save dialog, offering the default name.
        p.script.expectFile(path);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);
        // files().back() is the dialog request the Save just made. Its mode, name and filter are
        // what the program offered.
        QCOMPARE(p.script.files().back().mode, platform::FileSpec::Mode::Save);
        QCOMPARE(p.script.files().back().initialName, QString("KARVO.dat"));
        QCOMPARE(p.script.files().back().filter, QString("DQL Data Files(*.dat)"));
        QCOMPARE(fileContent(path), asBytes(p.state.document.image));
        QCOMPARE(p.window().windowTitle(), QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:site 1.dat]"));

        // Channel 6 gets 146.52 MHz receive, the message area two letters.
        p.script.expectDialog(
            "CPUForm",
            editMemory(
                {{0x300, "48"}, {0x301, "49"}, {0x60, "00"}, {0x61, "20"}, {0x62, "65"}, {0x63, "14"}}));
        p.trigger("MnuProgramMemoryMap");
        QCOMPARE(p.cell(6, ColRxFreq), QString("146.52000"));
        const QString overwrite = "Overwrite Warning!\nSave File Name:site 1.dat";

        // Cancel at the warning writes nothing.
        p.script.expectMessage(overwrite, MsgButton::Cancel);
        p.press(QKeySequence("Ctrl+S"));
        KARVO_VERIFY_DIALOGS(p.script);
        // The data starts after the file's 16-byte header, so image address 0x300 is at file
        // offset 16 + 0x300. Both bytes still hold the 0xFF written by the first save.
        QCOMPARE(fileContent(path).mid(16 + 0x300, 2), QByteArray("\xff\xff"));

        p.script.expectMessage(overwrite, MsgButton::Ok);
        p.clickToolbar(MainToolbar::PosSave);
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(fileContent(path), asBytes(p.state.document.image));
        QCOMPARE(fileContent(path).mid(16 + 0x300, 2), QByteArray("HI"));
        // After a successful save, the saved copy matches the image, so the document no longer
        // counts as changed.
        QVERIFY(p.state.document.savedImage == p.state.document.image);

        // The saved file opens again as it was written.
        p.script.expectMessage(NewQuestion, MsgButton::Ok);
        // Clearing first proves that channel 6 and the message bytes come back from the file and
        // not from memory.
        p.trigger("MnuFileNew");
        QVERIFY(p.cell(6, ColRxFreq).isEmpty());
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.state.document.image.at(0x300), std::uint8_t('H'));
        QCOMPARE(p.cell(6, ColRxFreq), QString("146.52000"));
        // One of the 16 channels is now programmed, so 256 − 16 = 240 bytes are free.
        QCOMPARE(p.freeBytes(), QString("240"));
        QCOMPARE(p.window().windowTitle(), QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:site 1.dat]"));
    }

    // A file-size limit (ulimit -f) below the data file's 1040 bytes: the program's start-up has
    // made such a write fail, so the save is refused with the system's reason, the old file stays,
    // and the program goes on with the edits still there to be saved.
    void aSaveBeyondTheFileSizeLimitIsRefusedAndTheProgramGoesOn() {
        QTemporaryDir dir;
        // The file starts as the default image, so a failed save can be detected by comparing it
        // with the old bytes byte for byte.
        const QString path = writeDataFile(dir.filePath("site.dat"), defaultImage());
        const QByteArray old = fileContent(path);
        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        p.script.expectDialog("CPUForm", editMemory({{0x300, "48"}}));
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);

        p.script.expectMessage("Overwrite Warning!\nSave File Name:site.dat", MsgButton::Ok);
        // The second message carries the system's text for EFBIG, and it is answered after the
        // overwrite warning.
        p.script.expectMessage(QString::fromLocal8Bit(std::strerror(EFBIG)), MsgButton::Ok);
        {
            // The limit holds only inside this block. It covers just the first Ctrl+S, and the
            // second save below runs without it.
            FileSizeLimit limit(1024);
            p.press(QKeySequence("Ctrl+S"));
        }
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.messages().back().title, QString("KARVO"));
        QCOMPARE(fileContent(path), old);
        // Only site.dat remains in the directory, with no hidden or leftover file next to it after
        // the refused write.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"site.dat"});
        QVERIFY(p.window().isVisible());
        // The image still differs from the saved copy, so the edit at 0x300 is kept and can still
        // be saved.
        QVERIFY(!(p.state.document.savedImage == p.state.document.image));

        p.script.expectMessage("Overwrite Warning!\nSave File Name:site.dat", MsgButton::Ok);
        // Once the limit is lifted, the same save writes the whole image, including the 'H' at
        // offset 16 + 0x300.
        p.press(QKeySequence("Ctrl+S"));
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(fileContent(path), asBytes(p.state.document.image));
        QCOMPARE(fileContent(path).at(16 + 0x300), 'H');
    }

    void openShowsTheFilesChannels_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("title");
        QTest::newRow("16-channel VHF")
            << 0xF8 << 0x01 << 16 << 16 << "KARVO: [VHF: 136-174 MHz(M)] [ File Name:radio.dat]";
        // For the UHF row, only the end of the title is checked.
        QTest::newRow("8-channel UHF") << 0xF9 << 0x21 << 8 << 8 << "File Name:radio.dat]";
    }
    void openShowsTheFilesChannels() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(int, channel);
        QFETCH(int, channels);
        QFETCH(QString, title);
        const char* uhf = "00000045 00000045 9e02 9e02 81 df b0 f8"; // 450.00000
        // The band code decides which record is written into channel 1 and into the last channel
        // of the model.
        const char* record = band == 0x01 ? SimplexQtRecord : uhf;
        QTemporaryDir dir;
        const QString path =
            writeDataFile(dir.filePath("radio.dat"), programmedImage(std::uint8_t(model), std::uint8_t(band),
                                                                     {{1, record}, {channel, record}}));

        Running p;
        // The key-assignment editor is loaded first, and the channel window is then closed. Open
        // has to unload the first and bring back the second.
        p.trigger("MnuEditKeyAssignment");
        p.channels().closeButton()->click();
        p.script.expectFile(path);
        p.clickToolbar(MainToolbar::PosOpen);
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.files().back().mode, platform::FileSpec::Mode::Open);

        QCOMPARE(p.channelRows(), channels);
        const QString rx = band == 0x01 ? "146.52000" : "450.00000";
        QCOMPARE(p.row(1), (QStringList{rx, rx, "67.0", "67.0", "Low", "Wide"}));
        QCOMPARE(p.row(channel), (QStringList{rx, rx, "67.0", "67.0", "Low", "Wide"}));
        QVERIFY(p.cell(2, ColRxFreq).isEmpty());
        QVERIFY2(p.window().windowTitle().endsWith(title), qPrintable(p.window().windowTitle()));
        // Two channels are programmed, so the free space is channels × 16 − 32. That is 224 for
        // the 16-channel model and 96 for the 8-channel one.
        QCOMPARE(p.freeBytes(), QString::number(channels * 16 - 32));
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(!p.window().childWindows().isLoaded(EntryKeyAssign));
        QVERIFY(!p.entryVisible(EntryKeyAssign));
        QCOMPARE(p.entryCaption(EntryChannel), NewEntryCaption);

        // Opened data is not modified: the exit asks only whether to leave; Save warns at once.
        p.script.expectMessage("Overwrite Warning!\nSave File Name:radio.dat", MsgButton::Cancel);
        // The opened file already has a name, so Save goes straight to the overwrite warning
        // without showing a file dialog. Cancel is chosen so that nothing is written.
        p.trigger("MnuFileSave");
        // Only the leave question is queued. A save question would mean the opened data counted as
        // modified.
        p.script.expectMessage(QString::fromUtf8("Do you wish to exit KARVO program？"), MsgButton::Yes);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        // Exit stores the opened band and model in LastModel as two hex pairs. For example, band
        // 0x21 and model 0xF9 give "21:F9", and band 0x01 and model 0xF8 give "01:F8".
        QCOMPARE(storedSetting("LastModel").mid(15, 5),
                 QString("%1:%2").arg(band, 2, 16, QChar('0')).arg(model, 2, 16).toUpper());
    }

    // Which files are refused is the data file's table, what Open does then is the file commands'
    // table; here, what the running program shows after a refused file.
    void openRefusesAWrongFile() {
        const QByteArray good = asBytes(programmedImage(0xF8, 0x01, {{2, SimplexQtRecord}}));
        // Only the first six bytes differ from a good file; the header is written in lower case,
        // and everything after it is valid data.
        const QByteArray content = QByteArray("rv2281") + good.mid(6);
        QTemporaryDir dir;
        const QString path = dir.filePath("other.dat");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Running p;
        p.script.expectDialog("CPUForm",
                              editMemory({{0x10, "00"}, {0x11, "20"}, {0x12, "65"}, {0x13, "14"}}));
        p.trigger("MnuProgramMemoryMap");
        // The scan editor is opened so the test can check that it is unloaded even though the Open
        // fails.
        p.trigger("MnuEditScanInformation");
        const RadioImage before = p.state.document.image;
        const QString title = p.window().windowTitle();

        p.script.expectFile(path);
        p.script.expectMessage("Incorrect File Type.", MsgButton::Ok);
        p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.messages().back().title, QString("Error"));
        QCOMPARE(p.script.messages().back().icon, platform::MsgIcon::Critical);
        QVERIFY(p.state.document.image == before);
        QCOMPARE(p.window().windowTitle(), title);
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));
        QVERIFY(p.cell(2, ColRxFreq).isEmpty());
        QVERIFY(!p.window().childWindows().isLoaded(EntryScan)); // unloaded before the file was read
        // The document keeps its default name, and no path is taken from the refused file.
        QCOMPARE(p.state.document.filePath, std::string("KARVO.dat"));
    }

    void openCancelledLeavesEverythingOpen() {
        Running p;
        p.trigger("MnuEditEmbeddedMessage");
        // nullopt stands for the user cancelling the Open dialog.
        p.script.expectFile(std::nullopt);
        p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(p.script);
        // A cancelled Open leaves the loaded editors alone, so the embedded-message editor stays
        // loaded and visible.
        QVERIFY(p.window().childWindows().isLoaded(EntryEmbedInfo));
        QVERIFY(p.entryVisible(EntryEmbedInfo));
        QCOMPARE(p.window().windowTitle(), DefaultTitle);
    }

    void saveAsWritesACopyUnderAnotherName() {
        QTemporaryDir dir;
        const QString first =
            writeDataFile(dir.filePath("first.dat"), programmedImage(0xF8, 0x01, {{2, SimplexQtRecord}}));
        const QString copy = dir.filePath("copy.dat");
        Running p;
        p.script.expectFile(first);
        p.trigger("MnuFileOpen");

        // The first Save As is cancelled. This shows that it offers the current file's full path
        // and folder without writing or renaming anything.
        p.script.expectFile(std::nullopt);
        p.trigger("MnuFileSaveAs");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.files().back().initialName, first);
        QCOMPARE(p.script.files().back().initialDir, dir.path());
        QVERIFY(!QFile::exists(copy));
        QVERIFY(p.window().windowTitle().endsWith("File Name:first.dat]"));

        p.script.expectFile(copy);
        p.trigger("MnuFileSaveAs");
        KARVO_VERIFY_DIALOGS(p.script);
        // Nothing was edited since the Open, so the copy holds exactly the bytes of the first
        // file.
        QCOMPARE(fileContent(copy), fileContent(first));
        QVERIFY(p.window().windowTitle().endsWith("File Name:copy.dat]"));
        // Save now goes to the copy, after the warning.
        p.script.expectMessage("Overwrite Warning!\nSave File Name:copy.dat", MsgButton::Cancel);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);
    }

    void chineseFileCommandsSpeakChinese() {
        // The language setting is stored before the program starts, so that it starts in Chinese.
        presetSettings({{"Language", "1"}});
        QTemporaryDir dir;
        const QString path = dir.filePath("a.dat");
        Running p;
        p.script.expectMessage(QString::fromUtf8("所有数据将被清除."), MsgButton::Ok);
        p.trigger("MnuFileNew");
        QCOMPARE(p.entryCaption(EntryChannel), QString::fromUtf8(" 信道信息 [ 信道 - 1 ]"));
        p.script.expectFile(path);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.files().back().filter, QString::fromUtf8("DQL 数据文件 (*.dat)"));
        QVERIFY2(p.window().windowTitle().endsWith(QString::fromUtf8("文件名:a.dat]")),
                 qPrintable(p.window().windowTitle()));
        p.script.expectMessage(QString::fromUtf8("改写警告!\n保存文件名:a.dat"), MsgButton::Cancel);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);

        const QString wrong = dir.filePath("wrong.dat");
        {
            QFile f(wrong);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This file holds only the six header letters and nothing else, and the program
            // refuses it with the Chinese wrong-type message.
            f.write("RV2281");
        }
        p.script.expectFile(wrong);
        p.script.expectMessage(QString::fromUtf8("文件类型不正确。"), MsgButton::Ok);
        p.trigger("MnuFileOpen");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.messages().back().title, QString::fromUtf8("错误"));

        // One edited byte marks the document as changed, so Exit asks a second question, whether
        // to save.
        p.script.expectDialog("CPUForm", editMemory({{0x300, "41"}}));
        p.trigger("MnuProgramMemoryMap");
        p.script.expectMessage(QString::fromUtf8("是否要退出KARVO程序？"), MsgButton::Yes);
        // Cancel at the save question stops the exit, and the window stays visible.
        p.script.expectMessage(QString::fromUtf8("文件已更改,是否保存?"), MsgButton::Cancel);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.messages().back().title, QString::fromUtf8("警告"));
        QVERIFY(p.window().isVisible());
    }

    // The default data of the start-up model, saved, is the header and then the defaults byte for
    // byte, every spare byte included.
    void savedDefaultDataIsTheExpected1040Bytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("defaults.dat");
        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);

        // The expected file is the six header letters and ten 0xFF bytes, followed by every image
        // byte in address order.
        QByteArray expected("RV2281");
        expected.append(QByteArray(10, char(0xFF)));
        const RadioImage defaults = defaultImage();
        for (int a = 0; a < addr::ImageSize; ++a)
            expected.append(char(defaults.at(a)));
        const QByteArray written = fileContent(path);
        // The size is 16 header bytes plus the image, 1040 bytes in all.
        QCOMPARE(written.size(), 1040);
        // Comparing the hex forms makes a failure print readable bytes.
        QCOMPARE(written.toHex(' '), expected.toHex(' '));
        // A few bytes known without the defaults table: address 0, the identity, test record 1,
        // the zero spare byte 0x13F and the last address.
        QCOMPARE(written.mid(16, 1), QByteArray("\xff"));
        QCOMPARE(written.mid(16 + 0x1B8, 8).toHex(' '), QByteArray("4a 35 38 31 34 01 f8 ff"));
        QCOMPARE(written.mid(16 + 0x280, 8).toHex(' '), QByteArray("00 50 50 15 00 00 51 15"));
        QCOMPARE(written.at(16 + 0x13F), char(0x00));
        QCOMPARE(written.at(1039), char(0xFF));
    }

    // Bytes the program gives no meaning to (the image header, spare bytes, the tuning block)
    // come back unchanged; only the file's own header is written anew.
    void everyImageByteSurvivesOpenAndSave() {
        RadioImage image;
        for (int a = 0; a < addr::ImageSize; ++a)
            image.set(a, static_cast<std::uint8_t>((a * 29 + 11) & 0xFF));
        // Band and model are set after the fill, so these addresses hold a band and model the
        // program knows.
        image.setBandCode(0x01);
        image.setModelCode(code::ModelF8);
        QTemporaryDir dir;
        const QString path = dir.filePath("odd.dat");
        QByteArray original = asBytes(image);
        // The ten header bytes after the six letters are filled with digits. Save has to rewrite
        // them as 0xFF.
        original.replace(6, 10, "0123456789");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The write has to store all 1040 bytes, otherwise the Open would read a short file.
            QCOMPARE(f.write(original), qint64(1040));
        }

        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        p.script.expectMessage("Overwrite Warning!\nSave File Name:odd.dat", MsgButton::Ok);
        p.trigger("MnuFileSave");
        KARVO_VERIFY_DIALOGS(p.script);

        const QByteArray written = fileContent(path);
        QCOMPARE(written.size(), 1040);
        QCOMPARE(written.left(16), QByteArray("RV2281") + QByteArray(10, char(0xFF)));
        // Every image byte comes back unchanged after Open and Save. Only the first 16 bytes are
        // compared against the fixed header.
        QCOMPARE(written.mid(16).toHex(' '), original.mid(16).toHex(' '));

        // Nothing counts as changed: the exit asks only whether to leave.
        p.script.expectMessage(QString::fromUtf8("Do you wish to exit KARVO program？"), MsgButton::Yes);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        // Exit answered Yes, and no save question was queued, so the window closes.
        QVERIFY(!p.window().isVisible());
    }
};

// KARVO_PROGRAM_TEST_MAIN gives TestProgramFiles its main, and the moc include after it is needed
// because the class uses Q_OBJECT.
KARVO_PROGRAM_TEST_MAIN(TestProgramFiles)
#include "tst_program_files.moc"
