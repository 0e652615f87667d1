/*
 * Tests for QueryUnload, the exit check that asks whether to leave the program and then whether to
 * save the changed document. ScriptedDialogs answers each expected message box or file dialog in
 * turn and records what was shown. Each table row drives one path: the exit answer, whether the
 * document changed, the save answer, and what the save run through FileCommands::OnFileSave meets.
 * The row then checks whether the close goes ahead and whether the target file was written.
 * Further tests cover the Chinese questions, changes that do not count as changes, and a refused
 * exit followed by another.
 */
#include "model/app_state.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "platform/text.h"
#include "shell/exit_flow.h"
#include "shell/file_commands.h"
#include "support/recording_workbench.h"
#include "support/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;
using platform::MsgIcon;
using test::ScriptedDialogs;

namespace {

// The question ends in a full-width question mark. The string is built from UTF-8 so the exact
// text of the dialog matches.
const QString ExitQuestion = QString::fromUtf8("Do you wish to exit KARVO program？");

// What the save run by the exit question meets.
enum SaveStep {
    NoSave,          // the save question is not answered Yes
    DialogOk,        // never saved: the Save dialog returns a name
    DialogCancel,    // never saved: the Save dialog is cancelled
    OverwriteOk,     // saved before: the overwrite warning is answered OK
    OverwriteCancel, // saved before: the overwrite warning is cancelled
    WriteFails,      // never saved: the chosen folder does not exist
};

} // namespace

class TestExitFlow : public QObject {
    Q_OBJECT
private slots:
    void closeRequest_data() {
        QTest::addColumn<MsgButton>("exitAnswer");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<MsgButton>("saveAnswer");
        QTest::addColumn<int>("saveStep");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");

        // The document is changed, yet no save question is scripted: refusing to exit ends the
        // check before saving is considered.
        QTest::newRow("No") << MsgButton::No << true << MsgButton::None << int(NoSave) << false << false;
        QTest::newRow("Yes, unmodified")
            << MsgButton::Yes << false << MsgButton::None << int(NoSave) << true << false;
        QTest::newRow("Yes, modified, No")
            << MsgButton::Yes << true << MsgButton::No << int(NoSave) << true << false;
        QTest::newRow("Yes, modified, Cancel")
            << MsgButton::Yes << true << MsgButton::Cancel << int(NoSave) << false << false;
        // Answering Yes to the save question calls the save callback. Only when that save succeeds
        // does the close go ahead.
        QTest::newRow("Yes, Yes, saved by name")
            << MsgButton::Yes << true << MsgButton::Yes << int(DialogOk) << true << true;
        QTest::newRow("Yes, Yes, Save dialog cancelled")
            << MsgButton::Yes << true << MsgButton::Yes << int(DialogCancel) << false << false;
        QTest::newRow("Yes, Yes, overwritten")
            << MsgButton::Yes << true << MsgButton::Yes << int(OverwriteOk) << true << true;
        QTest::newRow("Yes, Yes, overwrite warning cancelled")
            << MsgButton::Yes << true << MsgButton::Yes << int(OverwriteCancel) << false << false;
        QTest::newRow("Yes, Yes, write fails")
            << MsgButton::Yes << true << MsgButton::Yes << int(WriteFails) << false << false;
    }
    void closeRequest() {
        QFETCH(MsgButton, exitAnswer);
        QFETCH(bool, modified);
        QFETCH(MsgButton, saveAnswer);
        QFETCH(int, saveStep);
        QFETCH(bool, closes);
        QFETCH(bool, written);

        // The document is initialised and then snapshotted, so it differs from the snapshot only
        // after the channel-record write below.
        AppState state;
        state.document.image.setBandCode(0x01);
        state.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state.document, state.testMode);
        SnapshotImage(state.document);
        test::RecordingWorkbench bench;
        FileCommands files(state.document, state.session, state.testMode, bench, nullptr);
        QTemporaryDir dir;
        const QString target = dir.filePath("site 1.dat");
        // Giving the document a path sends the save to the overwrite warning instead of the Save
        // dialog. The save question then names that file rather than KARVO.dat.
        if (saveStep == OverwriteOk || saveStep == OverwriteCancel)
            state.document.filePath = ss(target);
        if (modified)
            state.document.image.set(addr::channelRecord(1), 0x00);

        ScriptedDialogs script;
        script.expectMessage(ExitQuestion, exitAnswer);
        // The save question is scripted only for rows whose exit answer is Yes and whose document
        // was changed.
        if (saveAnswer != MsgButton::None) {
            const QString name =
                saveStep == OverwriteOk || saveStep == OverwriteCancel ? "site 1.dat" : "KARVO.dat";
            script.expectMessage("Do you wish to save the changes in \"" + name + "\" ?", saveAnswer);
        }
        switch (saveStep) {
        case DialogOk:
            script.expectFile(target);
            break;
        case DialogCancel:
            script.expectFile(std::nullopt);
            break;
        case OverwriteOk:
            script.expectMessage("Overwrite Warning!\nSave File Name:site 1.dat", MsgButton::Ok);
            break;
        case OverwriteCancel:
            script.expectMessage("Overwrite Warning!\nSave File Name:site 1.dat", MsgButton::Cancel);
            break;
        // The expected error text comes from writing to the same missing folder first. value_or
        // supplies an empty FileError if that write returns no error. The braces scope the local
        // name to this case.
        case WriteFails: {
            const QString bad = dir.filePath("missing/x.dat");
            script.expectFile(bad);
            script.expectMessage(
                WriteDataFileTo(bad, state.document.image).value_or(platform::FileError{}).text(false),
                MsgButton::Ok);
            break;
        }
        default:
            break;
        }

        // OnFileSave is passed as the save callback, so the dialogs it opens come from the same
        // script.
        const bool result =
            QueryUnload(state.document, state.session, [&files] { return files.OnFileSave(); });
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(result, closes);
        // The file must exist only in rows where it was saved to target. In the failing-write row
        // the name chosen lies in a missing folder, and target is left untouched.
        QCOMPARE(QFile::exists(target), written);

        // The exit question is always the first message. Its layout is checked in every row, and
        // the save question's layout is checked only where it was asked.
        const auto& exitBox = script.messages().front();
        QCOMPARE(exitBox.title, QString("Confirmation"));
        QCOMPARE(exitBox.icon, MsgIcon::Question);
        QCOMPARE(exitBox.buttons, (QList<MsgButton>{MsgButton::Yes, MsgButton::No}));
        QCOMPARE(exitBox.defaultButton, MsgButton::Yes);
        if (saveAnswer != MsgButton::None) {
            const auto& saveBox = script.messages().at(1);
            QCOMPARE(saveBox.title, QString("KARVO"));
            QCOMPARE(saveBox.icon, MsgIcon::Exclamation);
            QCOMPARE(saveBox.buttons, (QList<MsgButton>{MsgButton::Yes, MsgButton::No, MsgButton::Cancel}));
            QCOMPARE(saveBox.defaultButton, MsgButton::Yes);
        }
    }

    // The Chinese save question does not name the file. The empty callback is safe here because
    // Cancel never starts a save.
    void chineseQuestions() {
        AppState state;
        state.session.languageChinese = true;
        state.document.image.set(0x300, 'A');
        ScriptedDialogs script;
        script.expectMessage(QString::fromUtf8("是否要退出KARVO程序？"), MsgButton::Yes);
        script.expectMessage(QString::fromUtf8("文件已更改,是否保存?"), MsgButton::Cancel);
        QVERIFY(!QueryUnload(state.document, state.session, {}));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().at(0).title, QString::fromUtf8("确认"));
        QCOMPARE(script.messages().at(1).title, QString::fromUtf8("警告"));
    }

    // The snapshot is taken before the two writes. The script holds only the exit question, so
    // changes at PttIdType and ModelCode alone do not count as changes needing a save.
    void changesOnlyToPttIdTypeAndModelCodeAskNothingMore() {
        AppState state;
        SnapshotImage(state.document);
        state.document.image.set(addr::PttIdType, 0x02);
        state.document.image.set(addr::ModelCode, code::ModelF9);
        ScriptedDialogs script;
        script.expectMessage(ExitQuestion, MsgButton::Yes);
        QVERIFY(QueryUnload(state.document, state.session, {}));
        KARVO_VERIFY_DIALOGS(script);
    }

    // Cancel keeps the program open and leaves the changes in place, so the second call asks both
    // questions again. No then lets the exit go ahead without calling the empty save callback.
    void aRefusedExitCanBeFollowedByAnother() {
        AppState state;
        state.document.image.set(0x300, 'A');
        ScriptedDialogs script;
        script.expectMessage(ExitQuestion, MsgButton::Yes);
        script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton::Cancel);
        script.expectMessage(ExitQuestion, MsgButton::Yes);
        script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton::No);
        QVERIFY(!QueryUnload(state.document, state.session, {}));
        QVERIFY(QueryUnload(state.document, state.session, {}));
        KARVO_VERIFY_DIALOGS(script);
    }
};

QTEST_MAIN(TestExitFlow)
#include "tst_exit_flow.moc"
