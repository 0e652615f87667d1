/*
 * Tests the New, Open, Save and Save As commands end to end. A Bench wires a real AppState to a
 * workbench that records every call, and ScriptedDialogs hands queued answers to message boxes and
 * file dialogs. Each test scripts the answers, runs one or more commands, then checks the dialog
 * texts, titles, icons and buttons in English and Chinese. It also checks the document's image,
 * snapshot and file path afterwards, the folder the next dialog starts in, and the exact order of
 * workbench calls. Real files in temporary folders drive the success and failure paths of reading
 * and writing.
 */
#include "model/app_state.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"
#include "shell/file_commands.h"
#include "support/recording_workbench.h"
#include "support/scripted_dialogs.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;
using platform::FileSpec;
using platform::MsgButton;
using platform::MsgIcon;
using test::ScriptedDialogs;

using karvo::test::readRaw;
using karvo::test::writeRaw;

namespace {

// The workbench of the file commands; the grid layout also notes the channel count it sees.
struct FileWorkbench : test::RecordingWorkbench {
    // Set by the Bench constructor. The grid layout reads it, so it must not be called before
    // then.
    const AppState* state = nullptr;
    // Logs the channel count the document reports at layout time, e.g. "layoutChannelGrid 8" after
    // an eight-channel file opens.
    void layoutChannelGrid() override {
        calls << QString("layoutChannelGrid %1").arg(state->document.channelCount());
    }
};

// The file commands with every workbench call recorded.
struct Bench {
    // The state and workbench are declared before the commands because members are built in
    // declaration order. The commands are constructed from references to both.
    AppState state;
    FileWorkbench bench;
    FileCommands commands{state.document, state.session, state.testMode, bench, nullptr};
    // Starts as Cancelled, so a test that never stores a result does not read as a save.
    SaveResult lastSave = SaveResult::Cancelled;
    // These references point into the workbench's own recording, so tests read the log and the
    // title it received directly.
    QStringList& log = bench.calls;
    QString& title = bench.title;

    // Fills the model's defaults for band 0x01 and the F8 model, then snapshots them. A fresh
    // Bench counts as unmodified, and tests change a byte when they need modified data.
    Bench() {
        bench.state = &state;
        state.document.image.setBandCode(0x01);
        state.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state.document, state.testMode);
        SnapshotImage(state.document);
    }
};

QByteArray fileWith(const RadioImage& image) {
    const auto bytes = DataFileBytes(image);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A second document built for band 0x21 and the F9 model. Zeroing the first byte of channel 1
// keeps the result from matching the Bench's own defaults. Opening it yields an eight-channel
// model with a 327–550 MHz hardware range.
RadioImage eightChannelUhfImage() {
    AppState other;
    other.document.image.setBandCode(0x21);
    other.document.image.setModelCode(code::ModelF9);
    InitAllFrameData(other.document, other.testMode);
    other.document.image.set(addr::channelRecord(1), 0x00);
    return other.document.image;
}

} // namespace

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    // Cancelling the warning leaves the image, the path and the workbench untouched. The box
    // offers OK and Cancel, with Cancel as the default.
    void newCancelledChangesNothing() {
        Bench b;
        b.state.document.image.set(0x300, 'A');
        const RadioImage before = b.state.document.image;
        b.state.document.filePath = "/data/site.dat";
        ScriptedDialogs script;
        script.expectMessage("All data will be cleared.", MsgButton::Cancel);
        b.commands.NewData();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().front();
        QCOMPARE(box.title, QString("Warning"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, (QList<MsgButton>{MsgButton::Ok, MsgButton::Cancel}));
        QCOMPARE(box.defaultButton, MsgButton::Cancel);
        QVERIFY(b.state.document.image == before);
        QCOMPARE(b.state.document.filePath, std::string("/data/site.dat"));
        QVERIFY(b.log.isEmpty());
    }

    void newResetsToTheModelsDefaults_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("caption");
        QTest::newRow("English") << false << "All data will be cleared."
                                 << " Channel Information [ Channel-1 ]";
        QTest::newRow("Chinese") << true << "所有数据将被清除."
                                 << " 信道信息 [ 信道 - 1 ]";
    }
    // New must bring back the exact defaults the Bench started from, snapshot them, and reset the
    // path to "KARVO.dat". It then redraws the channel window in the logged order, with the
    // caption in the session's language.
    void newResetsToTheModelsDefaults() {
        QFETCH(bool, chinese);
        QFETCH(QString, question);
        QFETCH(QString, caption);
        Bench b;
        b.state.session.languageChinese = chinese;
        const RadioImage defaults = b.state.document.image;
        b.state.document.image.set(addr::channelRecord(2), 0x12);
        b.state.document.filePath = "/data/site.dat";
        ScriptedDialogs script;
        script.expectMessage(question, MsgButton::Ok);
        b.commands.NewData();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().front().title, chinese ? QString("警告") : QString("Warning"));
        QVERIFY(b.state.document.image == defaults);
        QVERIFY(b.state.document.savedImage == b.state.document.image);
        QCOMPARE(b.state.document.filePath, std::string("KARVO.dat"));
        QCOMPARE(b.title, qs(BuildMainTitle(b.state.document, b.state.session.languageChinese)));
        QCOMPARE(b.log, (QStringList{"unloadEditors", "showChannelWindow", "hideChannelCellEditors",
                                     "restoreChannelWindowPlace", "refreshChannelGrid", "setMainTitle",
                                     "showChannelWindowItem:" + caption, "selectFirstChannelCell"}));
    }

    // With no file chosen, nothing reaches the workbench and the remembered folder stays empty.
    // The editors are unloaded only once a file has been picked.
    void openCancelledLeavesEditorsOpen() {
        Bench b;
        ScriptedDialogs script;
        script.expectFile(std::nullopt);
        b.commands.OpenDataFile();
        KARVO_VERIFY_DIALOGS(script);
        const FileSpec& spec = script.files().front();
        QCOMPARE(spec.mode, FileSpec::Mode::Open);
        QCOMPARE(spec.filter, QString("DQL Data Files(*.dat)"));
        QCOMPARE(spec.initialDir, QDir::homePath());
        QCOMPARE(spec.initialName, QString());
        QVERIFY(b.log.isEmpty());
        QVERIFY(b.commands.lastDir().isEmpty());
    }

    // A successful open takes both the image and the snapshot from the file. It also sets the
    // model flags and hardware range, the path, the title and the remembered folder. Compared with
    // New, its log adds a grid layout with the new channel count.
    void openLoadsAnEightChannelFile() {
        Bench b;
        QTemporaryDir dir;
        const QString path = dir.filePath("site 1.dat");
        const RadioImage image = eightChannelUhfImage();
        QVERIFY(writeRaw(path, fileWith(image)));
        ScriptedDialogs script;
        script.expectFile(path);
        b.commands.OpenDataFile();
        KARVO_VERIFY_DIALOGS(script);
        QVERIFY(b.state.document.image == image);
        QVERIFY(b.state.document.savedImage == image);
        QVERIFY(!IsImageModified(b.state.document));
        QVERIFY(b.state.document.eightChannelModel);
        QCOMPARE(b.state.document.hardwareUpperMHz, 550);
        QCOMPARE(b.state.document.hardwareLowerMHz, 327);
        QCOMPARE(b.state.document.filePath, ss(path));
        QCOMPARE(b.commands.lastDir(), dir.path());
        QVERIFY(b.title.contains("site 1.dat"));
        QCOMPARE(b.log,
                 (QStringList{"unloadEditors", "showChannelWindow", "hideChannelCellEditors",
                              "restoreChannelWindowPlace", "layoutChannelGrid 8", "refreshChannelGrid",
                              "setMainTitle", "showChannelWindowItem: Channel Information [ Channel-1 ]",
                              "selectFirstChannelCell"}));

        // The next dialog starts in the folder of that file.
        script.expectFile(std::nullopt);
        // Both the Open and the Save As dialogs start in the folder remembered from the file just
        // opened.
        b.commands.OpenDataFile();
        QCOMPARE(script.files().back().initialDir, dir.path());
        script.expectFile(std::nullopt);
        b.commands.OnFileSaveAs();
        QCOMPARE(script.files().back().initialDir, dir.path());
        KARVO_VERIFY_DIALOGS(script);
    }

    // The filler bytes play no part in loading. Only the image part decides what the document
    // holds.
    void openAcceptsAnyBytesAtOffsets6To15() {
        Bench b;
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QByteArray content = fileWith(eightChannelUhfImage());
        content.replace(6, 10, "ABCDEFGHIJ");
        QVERIFY(writeRaw(path, content));
        ScriptedDialogs script;
        script.expectFile(path);
        b.commands.OpenDataFile();
        KARVO_VERIFY_DIALOGS(script);
        QVERIFY(b.state.document.image == eightChannelUhfImage());
    }

    void openRefusesOtherFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("chinese");
        // Which contents are refused is the data file's own table; here, what the command does then.
        const QByteArray good = fileWith(eightChannelUhfImage());
        QTest::newRow("English") << (good + 'x') << false;
        // The rows cover one byte too many, in English, and a file cut to its 16-byte header, in
        // Chinese.
        QTest::newRow("Chinese") << good.left(16) << true;
    }
    void openRefusesOtherFiles() {
        QFETCH(QByteArray, content);
        QFETCH(bool, chinese);
        Bench b;
        b.state.session.languageChinese = chinese;
        b.state.document.filePath = "/data/before.dat";
        b.state.document.image.set(0x300, 'Q');
        const RadioImage image = b.state.document.image;
        const RadioImage saved = b.state.document.savedImage;
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.dat");
        QVERIFY(writeRaw(path, content));
        ScriptedDialogs script;
        script.expectFile(path);
        script.expectMessage(chinese ? "文件类型不正确。" : "Incorrect File Type.", MsgButton::Ok);
        b.commands.OpenDataFile();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().back();
        QCOMPARE(box.title, chinese ? QString("错误") : QString("Error"));
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(box.buttons, QList<MsgButton>{MsgButton::Ok});
        QCOMPARE(script.files().front().filter,
                 chinese ? QString("DQL 数据文件 (*.dat)") : QString("DQL Data Files(*.dat)"));
        QVERIFY(b.state.document.image == image);
        QVERIFY(b.state.document.savedImage == saved);
        QCOMPARE(b.state.document.filePath, std::string("/data/before.dat"));
        // A refused file changes neither the folder, the image, the snapshot nor the path, and the
        // critical box and the filter text follow the language.
        QVERIFY(b.commands.lastDir().isEmpty());
        // The editors are already unloaded; nothing else ran.
        QCOMPARE(b.log, (QStringList{"unloadEditors", "showChannelWindow", "hideChannelCellEditors",
                                     "restoreChannelWindowPlace"}));
    }

    // The system's reason is told in the program's language.
    void openReportsAFileThatCannotBeRead_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("description");
        QTest::newRow("English") << false << "No such file or directory";
        QTest::newRow("Chinese") << true << QString::fromUtf8("没有那个文件或目录");
    }
    // The chosen file is never created, so the read fails with the system's reason. Here the box
    // uses the exclamation icon, unlike the critical one for a wrong file type.
    void openReportsAFileThatCannotBeRead() {
        QFETCH(bool, chinese);
        QFETCH(QString, description);
        Bench b;
        b.state.session.languageChinese = chinese;
        b.state.document.image.set(0x300, 'Q');
        const RadioImage image = b.state.document.image;
        const RadioImage saved = b.state.document.savedImage;
        QTemporaryDir dir;
        const QString path = dir.filePath("vanished.dat");
        ScriptedDialogs script;
        script.expectFile(path);
        script.expectMessage(description, MsgButton::Ok);
        b.commands.OpenDataFile();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().back();
        QCOMPARE(box.title, chinese ? QString("错误") : QString("Error"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QVERIFY(b.state.document.image == image);
        QVERIFY(b.state.document.savedImage == saved);
        // The path stays at the Bench's starting value, so a failed open does not take over the
        // chosen name.
        QCOMPARE(b.state.document.filePath, std::string("KARVO.dat"));
        QVERIFY(b.commands.lastDir().isEmpty());
    }

    // While the path is still the default "KARVO.dat", Save opens a Save dialog offering that name
    // instead of warning about overwriting.
    void saveOfNeverSavedDataAsksForAName() {
        Bench b;
        b.state.document.image.set(addr::channelRecord(1), 0x00);
        QTemporaryDir dir;
        const QString path = dir.filePath("first.dat");
        ScriptedDialogs script;
        script.expectFile(path);
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        const FileSpec& spec = script.files().front();
        QCOMPARE(spec.mode, FileSpec::Mode::Save);
        QCOMPARE(spec.initialName, QString("KARVO.dat"));
        // No dialog yet: it starts where the program's folder stood, the home folder here.
        QCOMPARE(spec.initialDir, FileCommands::startFolder());
        QCOMPARE(spec.filter, QString("DQL Data Files(*.dat)"));
        QVERIFY(spec.confirmOverwrite);
        QCOMPARE(b.lastSave, SaveResult::Saved);
        QCOMPARE(b.state.document.filePath, ss(path));
        // The written file must match the document's image byte for byte in the data-file layout.
        QCOMPARE(readRaw(path), fileWith(b.state.document.image));
        QVERIFY(b.state.document.savedImage == b.state.document.image);
        QVERIFY(b.title.contains("first.dat"));
        QVERIFY(b.commands.lastDir().isEmpty()); // only Open and Save As move it
    }

    // A cancelled Save dialog returns Cancelled, keeps the default path and leaves the image
    // marked as modified, with nothing sent to the workbench.
    void saveDialogCancelledMarksTheSaveCancelled() {
        Bench b;
        b.state.document.image.set(addr::channelRecord(1), 0x00);
        ScriptedDialogs script;
        script.expectFile(std::nullopt);
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(b.lastSave, SaveResult::Cancelled);
        QCOMPARE(b.state.document.filePath, std::string("KARVO.dat"));
        QVERIFY(IsImageModified(b.state.document));
        QVERIFY(b.log.isEmpty());
    }

    // Sequence Open, New, Save. The Save dialog is the second file dialog and starts in the home
    // folder, not the opened file's folder. The remembered folder still holds the opened folder
    // afterwards.
    void saveDialogKeepsTheFolderOfTheLastOpenDialog() {
        Bench b;
        QTemporaryDir dir;
        const QString path = dir.filePath("a.dat");
        QVERIFY(writeRaw(path, fileWith(b.state.document.image)));
        ScriptedDialogs script;
        script.expectFile(path); // Open, given the start folder
        script.expectMessage("All data will be cleared.", MsgButton::Ok);
        script.expectFile(std::nullopt); // Save of the new data
        b.commands.OpenDataFile();
        b.commands.NewData();
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.files().at(1).initialDir, QDir::homePath());
        QCOMPARE(b.commands.lastDir(), dir.path());
    }

    void saveOfASavedFileAsksBeforeOverwriting_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << false << "Overwrite Warning!\nSave File Name:site 1.dat"
                                 << "Warning";
        QTest::newRow("Chinese") << true << "改写警告!\n保存文件名:site 1.dat"
                                 << "警告";
    }
    // With a real path already set, Save goes straight to the overwrite warning, which names only
    // the file and defaults to Cancel.
    void saveOfASavedFileAsksBeforeOverwriting() {
        QFETCH(bool, chinese);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Bench b;
        b.state.session.languageChinese = chinese;
        QTemporaryDir dir;
        const QString path = dir.filePath("site 1.dat");
        QVERIFY(writeRaw(path, "old"));
        b.state.document.filePath = ss(path);
        b.state.document.image.set(0x3FF, 0x00);

        ScriptedDialogs script;
        script.expectMessage(text, MsgButton::Cancel);
        // Cancel must return Cancelled and leave the old three bytes on disk. The same script then
        // answers OK and the save goes through.
        b.lastSave = b.commands.OnFileSave();
        QCOMPARE(b.lastSave, SaveResult::Cancelled);
        QCOMPARE(readRaw(path), QByteArray("old"));

        script.expectMessage(text, MsgButton::Ok);
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().back();
        QCOMPARE(box.title, title);
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.defaultButton, MsgButton::Cancel);
        QCOMPARE(b.lastSave, SaveResult::Saved);
        // After the confirmed save the file holds the image and the snapshot matches it again.
        QCOMPARE(readRaw(path), fileWith(b.state.document.image));
        QVERIFY(!IsImageModified(b.state.document));
    }

    // A cancelled Save As leaves the path and the remembered folder alone. A chosen name without
    // an extension is written as given, with no ".dat" added.
    void saveAsWritesTheChosenFile() {
        Bench b;
        QTemporaryDir dir;
        const QString path = dir.filePath("noext");
        ScriptedDialogs script;
        script.expectFile(std::nullopt);
        b.commands.OnFileSaveAs();
        QCOMPARE(b.state.document.filePath, std::string("KARVO.dat"));
        QVERIFY(b.commands.lastDir().isEmpty());

        script.expectFile(path);
        b.commands.OnFileSaveAs();
        KARVO_VERIFY_DIALOGS(script);
        const FileSpec& first = script.files().front();
        QCOMPARE(first.mode, FileSpec::Mode::Save);
        QCOMPARE(first.initialName, QString("KARVO.dat"));
        QCOMPARE(first.initialDir, QDir::homePath());
        QVERIFY(first.confirmOverwrite);
        QCOMPARE(b.state.document.filePath, ss(path));
        QCOMPARE(b.commands.lastDir(), dir.path());
        QVERIFY(QFile::exists(path));
        // The title shows the file name followed by "]", which shows that the name went in
        // unchanged.
        QVERIFY(b.title.contains("noext]"));

        // The next Save As offers the full path.
        script.expectFile(std::nullopt);
        // Once a file has been chosen, the next Save As offers its full path as the name, starting
        // in its folder.
        b.commands.OnFileSaveAs();
        QCOMPARE(script.files().back().initialName, path);
        QCOMPARE(script.files().back().initialDir, dir.path());
        KARVO_VERIFY_DIALOGS(script);
    }

    // Writing into a folder that does not exist fails after the dialog. The box titled "KARVO"
    // gives the system's reason, the path goes back to the default, the result counts as
    // Cancelled, the snapshot stays and the title is never reset.
    void failedWriteRestoresThePathAndCountsAsCancelled() {
        Bench b;
        b.state.document.image.set(addr::channelRecord(1), 0x00);
        const RadioImage saved = b.state.document.savedImage;
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/a.dat");
        const QString description = QStringLiteral("No such file or directory");
        ScriptedDialogs script;
        script.expectFile(path);
        script.expectMessage(description, MsgButton::Ok);
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().back();
        QCOMPARE(box.title, QString("KARVO"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, QList<MsgButton>{MsgButton::Ok});
        QCOMPARE(b.state.document.filePath, std::string("KARVO.dat"));
        QCOMPARE(b.lastSave, SaveResult::Cancelled);
        QVERIFY(b.state.document.savedImage == saved);
        QVERIFY(!b.log.contains("setMainTitle"));
    }

    // Confirming the overwrite does not make a failed write count as saved. The path stays the one
    // the document already had.
    void failedWriteAfterTheOverwriteWarningCountsAsCancelled() {
        Bench b;
        QTemporaryDir dir;
        const QString path = dir.filePath("gone/a.dat");
        b.state.document.filePath = ss(path);
        ScriptedDialogs script;
        script.expectMessage("Overwrite Warning!\nSave File Name:a.dat", MsgButton::Ok);
        script.expectMessage("No such file or directory", MsgButton::Ok);
        b.lastSave = b.commands.OnFileSave();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(b.lastSave, SaveResult::Cancelled);
        QCOMPARE(b.state.document.filePath, ss(path));
    }

    // A file the program may not replace (refused to the superuser too): the reason comes in the
    // program's language, in the same box.
    void saveFailureIsToldInTheProgramsLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("description");
        QTest::newRow("English") << false << "Permission denied";
        QTest::newRow("Chinese") << true << QString::fromUtf8("没有权限");
    }
    // Save As onto a file with only read bits set must report the refusal and leave the file's old
    // content in place.
    void saveFailureIsToldInTheProgramsLanguage() {
        QFETCH(bool, chinese);
        QFETCH(QString, description);
        Bench b;
        b.state.session.languageChinese = chinese;
        QTemporaryDir dir;
        const QString path = dir.filePath("read-only.dat");
        QVERIFY(writeRaw(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ScriptedDialogs script;
        script.expectFile(path);
        script.expectMessage(description, MsgButton::Ok);
        b.commands.OnFileSaveAs();
        KARVO_VERIFY_DIALOGS(script);
        const auto& box = script.messages().back();
        QCOMPARE(box.title, QString("KARVO"));
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QCOMPARE(box.buttons, QList<MsgButton>{MsgButton::Ok});
        QCOMPARE(readRaw(path), QByteArray("old"));
    }

    // A failed Save As puts the previous path back, so the document does not point at a file that
    // was never written.
    void failedSaveAsRestoresThePath() {
        Bench b;
        b.state.document.filePath = "/data/kept.dat";
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/b.dat");
        ScriptedDialogs script;
        script.expectFile(path);
        script.expectMessage("No such file or directory", MsgButton::Ok);
        b.commands.OnFileSaveAs();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(b.state.document.filePath, std::string("/data/kept.dat"));
        QVERIFY(!b.log.contains("setMainTitle"));
    }
};

// This test runs with an application object created by QTEST_MAIN, unlike the data-file test.
QTEST_MAIN(TestFileCommands)
#include "tst_file_commands.moc"
