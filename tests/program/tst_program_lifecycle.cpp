/*
 * Drives the whole program from start to exit through the shared fixture and checks what it reads
 * from and writes to the stored settings. Each test begins with no stored settings and may preset
 * LastModel and Language. It then starts a Running program whose script must be told in advance of
 * every message box, dialog and file prompt it will meet; KARVO_VERIFY_DIALOGS checks that the
 * script was used up. The exit tests walk the chain of exit question, save question, file choice
 * and overwrite warning. They then check whether the window stays visible, what reached the disk
 * and which settings were written.
 */
#include "program_fixture.h"

#include "model/data_file.h"
#include "platform/help_service.h"
#include "shell/about_form.h"
#include "shell/status_bar.h"

#include <QRegularExpression>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {
// Every test that exits scripts the exit prompt by this exact text, full-width question mark
// included.
const QString ExitQuestion = QString::fromUtf8("Do you wish to exit KARVO program？");
// Title of the default model with the default data file, which any start without usable settings
// must show in full.
const QString DefaultTitle = "KARVO: [VHF: 136-174 MHz(M)] [ File Name:KARVO.dat]";
} // namespace

// The program from its start to its end, with the settings it keeps between runs.
class TestProgramLifecycle : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with no stored settings, so one test's exit cannot feed the next test's
    // start.
    void init() { removeSettings(); }

    // As the exit tests show, the sixth field of a LastModel string is the band code and the
    // seventh the model code.
    void startUpFollowsTheSettings_data() {
        QTest::addColumn<QString>("lastModel"); // "" for none
        QTest::addColumn<QString>("language");  // "" for none
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("titlePart");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("rxHeader");
        QTest::newRow("no settings") << ""
                                     << "" << 16 << DefaultTitle << "&File"
                                     << "RX Frequency";
        QTest::newRow("8-channel UHF") << "4A:36:38:31:39:21:F9:FF"
                                       << "0" << 8 << "UHF: 450-490 MHz(M)"
                                       << "&File"
                                       << "RX Frequency";
        QTest::newRow("16-channel UHF") << "4A:36:38:31:39:33:F9:FF"
                                        << "0" << 16 << "File Name:KARVO.dat"
                                        << "&File"
                                        << "RX Frequency";
        // An unlisted band and model pair still gives 8 channels; only the file name at the end of
        // the title is checked.
        QTest::newRow("8-channel VHF, unlisted pair") << "4A:35:38:31:34:01:F9:FF"
                                                      << "0" << 8 << "KARVO.dat]"
                                                      << "&File"
                                                      << "RX Frequency";
        // A model field the program doesn't know keeps the 16-channel layout.
        QTest::newRow("unknown model") << "4A:35:38:31:34:01:AA:FF"
                                       << "0" << 16 << "File Name:KARVO.dat]"
                                       << "&File"
                                       << "RX Frequency";
        // Lower-case hex counts as unusable, so this row starts exactly like having no settings.
        QTest::newRow("malformed model") << "4a:36:38:31:39:21:f9:ff"
                                         << "" << 16 << DefaultTitle << "&File"
                                         << "RX Frequency";
        // Language 1 switches the title, the menus and the grid headers to Chinese.
        QTest::newRow("Chinese") << ""
                                 << "1" << 16 << QString::fromUtf8("文件名:KARVO.dat")
                                 << QString::fromUtf8("文件(&F)") << QString::fromUtf8("接收频率");
    }
    void startUpFollowsTheSettings() {
        QFETCH(QString, lastModel);
        QFETCH(QString, language);
        QFETCH(int, channels);
        QFETCH(QString, titlePart);
        QFETCH(QString, fileMenu);
        QFETCH(QString, rxHeader);
        // Only non-empty columns become settings, so an empty string means the key is absent
        // rather than stored empty.
        QList<QPair<QString, QString>> values;
        if (!lastModel.isEmpty())
            values << qMakePair(QString("LastModel"), lastModel);
        if (!language.isEmpty())
            values << qMakePair(QString("Language"), language);
        if (!values.isEmpty())
            presetSettings(values);

        Running p;
        QVERIFY(p.window().isVisible());
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY2(p.window().windowTitle().contains(titlePart), qPrintable(p.window().windowTitle()));
        QCOMPARE(p.channelRows(), channels);
        QCOMPARE(p.window().menu("MnuFile")->title(), fileMenu);
        QCOMPARE(p.cell(0, ColRxFreq), rxHeader);
        // The help service follows the same language choice as the windows.
        QCOMPARE(platform::help().helpFileChinese(), language == "1");
        QCOMPARE(p.channelFrame()->windowTitle(), language == "1"
                                                      ? QString::fromUtf8(" 信道信息 [信道-1]")
                                                      : QString(" Channel Information [ Channel - 1 ]"));
        // The first tone in the list is the word for none, in whichever language the grid header
        // shows.
        QCOMPARE(QString::fromStdString(p.state.codec.decodeToneList().front()),
                 p.cell(0, ColRxFreq) == "RX Frequency" ? QString("None") : QString::fromUtf8("无"));
        // The last row is labelled with the channel count, and the free bytes are 16 per channel,
        // e.g. 128 for 8 channels.
        QCOMPARE(p.rowLabel(channels), QString::number(channels));
        QCOMPARE(p.freeBytes(), QString::number(channels * 16));
        // The defaults hold no channel.
        for (int r = 1; r <= channels; ++r)
            QVERIFY(p.cell(r, ColRxFreq).isEmpty());
        // After start the channel entry is listed and the window menu is shown, but no exit has
        // been confirmed yet.
        QVERIFY(p.entryVisible(EntryChannel));
        QVERIFY(p.windowMenuVisible());
        QVERIFY(!p.windowMenu().exitConfirmed());
        KARVO_VERIFY_DIALOGS(p.script);
    }

    // Every kind of unusable LastModel starts the default model, and the exit writes the model
    // that was in use back in its proper form.
    void malformedLastModelStartsTheDefaultModel_data() {
        QTest::addColumn<QString>("lastModel");
        QTest::newRow("empty") << "";
        // Each row breaks one rule: too short, lower-case hex in the band or model field, a
        // non-hex digit, or a blank.
        QTest::newRow("19 characters") << "4A:36:38:31:39:21:F";
        QTest::newRow("lower-case band") << "4A:36:38:31:39:2a:F9:FF";
        QTest::newRow("lower-case model") << "4A:36:38:31:39:21:f9:FF";
        QTest::newRow("not a hex digit") << "4A:36:38:31:39:2G:F9:FF";
        QTest::newRow("blank in the band") << "4A:36:38:31:39: 1:F9:FF";
    }
    void malformedLastModelStartsTheDefaultModel() {
        QFETCH(QString, lastModel);
        presetSettings({{"LastModel", lastModel}, {"Language", "0"}});
        {
            // The inner scope ends the program, so the settings read after it are the ones written
            // by the exit.
            Running p;
            // The fallback is band 0x01 and model 0xF8, the same pair the exit writes back below.
            QCOMPARE(int(p.state.document.image.bandCode()), 0x01);
            QCOMPARE(int(p.state.document.image.modelCode()), 0xF8);
            QCOMPARE(p.window().windowTitle(), DefaultTitle);
            QCOMPARE(p.channelRows(), 16);
            // Left as it was until the program ends.
            QCOMPARE(storedSetting("LastModel"), lastModel);
            p.script.expectMessage(ExitQuestion, MsgButton::Yes);
            p.trigger("MnuFileExit");
            KARVO_VERIFY_DIALOGS(p.script);
        }
        // The exit replaces the bad string with the canonical form of the model in use.
        QCOMPARE(storedSetting("LastModel"), QString("4A:35:38:31:34:01:F8:FF"));
        QCOMPARE(storedSetting("Language"), QString("0"));
    }

    void statusBarShowsPortDateAndTime() {
        // The date is taken on both sides of the start, so a change of day during start-up still
        // matches.
        const QString dayBefore = QDateTime::currentDateTime().toString("MM/dd/yy");
        Running p;
        const QString dayAfter = QDateTime::currentDateTime().toString("MM/dd/yy");
        MainStatusBar& bar = *p.window().mainStatusBar();
        QVERIFY(bar.isVisible());
        // Panel 1 holds the port, panel 2 the date as MM/dd/yy, and panel 3 a 12-hour time with AM
        // or PM.
        QCOMPARE(bar.panelText(1), QString("COM1"));
        QVERIFY2(bar.panelText(2) == dayBefore || bar.panelText(2) == dayAfter, qPrintable(bar.panelText(2)));
        QVERIFY2(
            QRegularExpression("^(0\\d|1[0-2]):[0-5]\\d:[0-5]\\d [AP]M$").match(bar.panelText(3)).hasMatch(),
            qPrintable(bar.panelText(3)));
        // The clock goes on once a second.
        QVERIFY(bar.clock().timer().isActive());
        QCOMPARE(bar.clock().timer().interval(), 1000);
    }

    void everyWindowCarriesTheProgramIcon() {
        Running p;
        // Comparing images at the picture's own size checks the pixels, not merely that some icon
        // is set.
        const QImage icon = AboutForm::programPicture().toImage();
        QCOMPARE(p.window().windowIcon().pixmap(icon.size()).toImage(), icon);
        QCOMPARE(p.channelFrame()->windowIcon().pixmap(icon.size()).toImage(), icon);
        p.script.expectDialog("ModelTypeForm", [&icon](QDialog& d) {
            QCOMPARE(d.windowIcon().pixmap(icon.size()).toImage(), icon);
        });
        p.trigger("MnuModelInformation");
        KARVO_VERIFY_DIALOGS(p.script);
    }

    void firstStartCreatesTheSettings() {
        Running p;
        QCOMPARE(p.window().windowTitle(), DefaultTitle);
        // The start already writes the default model in canonical form; storedSetting reports an
        // absent key as <missing>.
        QCOMPARE(storedSetting("LastModel"), QString("4A:35:38:31:34:01:F8:FF"));
        // The language is written by the first exit.
        QCOMPARE(storedSetting("Language"), QString("<missing>"));
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        // Answering Yes completes the exit, which stores the English language code 0.
        QCOMPARE(storedSetting("Language"), QString("0"));
    }

    void exitStoresModelAndLanguageForTheNextStart() {
        {
            Running p;
            p.script.expectDialog("ModelTypeForm", chooseModel(3, 4)); // KARVO(UHF2), 450-490MHz
            // Changing the model clears the frequencies and says so in this box.
            p.script.expectMessage("Frequency will be cleared.", MsgButton::Ok);
            p.trigger("MnuModelInformation");
            p.script.expectDialog("LanguageForm", chooseLanguage(true));
            p.trigger("MnuSetupLanguageFileSetup");
            // Nothing changed since the model's defaults: only the exit question.
            p.script.expectMessage(QString::fromUtf8("是否要退出KARVO程序？"), MsgButton::Yes);
            p.trigger("MnuFileExit");
            KARVO_VERIFY_DIALOGS(p.script);
            QVERIFY(!p.window().isVisible());
        }
        // The stored fields match what the next start reads back: band 0x21 and model 0xF9.
        QCOMPARE(storedSetting("LastModel"), QString("4A:36:38:31:39:21:F9:FF"));
        QCOMPARE(storedSetting("Language"), QString("1"));

        // A fresh Running instance starts from the settings the first one left.
        Running next;
        QCOMPARE(next.channelRows(), 8);
        QCOMPARE(next.window().menu("MnuFile")->title(), QString::fromUtf8("文件(&F)"));
        QVERIFY2(next.window().windowTitle().contains("450-490"), qPrintable(next.window().windowTitle()));
        QCOMPARE(int(next.state.document.image.modelCode()), 0xF9);
        QCOMPARE(int(next.state.document.image.bandCode()), 0x21);
    }

    // The program ends with its main window: no window of it stays on screen.
    void exitClosesTheAboutBoxToo() {
        Running p;
        p.clickToolbar(MainToolbar::PosAbout);
        // The QPointer becomes null if the about box is deleted, so the check below accepts the
        // box being either deleted or hidden.
        QPointer<QWidget> about = AboutForm::instance();
        QVERIFY(about && about->isVisible());
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        QTRY_VERIFY(!about || !about->isVisible());
        // Every top-level widget, dialogs included, must be hidden once the exit is done.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void exitQuestionAnsweredNoKeepsRunning() {
        Running p;
        p.script.expectMessage(ExitQuestion, MsgButton::No);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.window().isVisible());
        QVERIFY(!p.windowMenu().exitConfirmed());
        // Language is stored only by a completed exit, so its absence shows that this exit
        // stopped.
        QCOMPARE(storedSetting("Language"), QString("<missing>")); // the exit did not happen
    }

    // The image changed through the memory map (channel 1 gets an RX frequency), then Exit. Every
    // answer of the exit questions is the exit flow's table; here, one that ends the program with
    // the real save and one that keeps it running.
    void exitWithAModifiedImage_data() {
        QTest::addColumn<int>("saveAnswer"); // Yes / No / Cancel
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<bool>("exits");
        QTest::newRow("Cancel: keeps running") << int(MsgButton::Cancel) << false << false;
        QTest::newRow("Yes, saved: ends") << int(MsgButton::Yes) << true << true;
    }
    void exitWithAModifiedImage() {
        QFETCH(int, saveAnswer);
        QFETCH(bool, chooseFile);
        QFETCH(bool, exits);
        QTemporaryDir dir;
        const QString path = dir.filePath("site.dat");

        Running p;
        // The four bytes 00 20 65 14 at 0x10 to 0x13 show up as 146.52000 in channel 1's RX cell.
        p.script.expectDialog("CPUForm",
                              editMemory({{0x10, "00"}, {0x11, "20"}, {0x12, "65"}, {0x13, "14"}}));
        // Ctrl+M brings up the same CPUForm that the memory map menu entry opens in other tests.
        p.press(QKeySequence("Ctrl+M"));
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.cell(1, ColRxFreq), QString("146.52000"));

        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton(saveAnswer));
        // A file prompt is scripted only for Yes; with chooseFile false it would be answered with
        // nullopt, which cancels the choice.
        if (MsgButton(saveAnswer) == MsgButton::Yes)
            p.script.expectFile(chooseFile ? std::optional<QString>(path) : std::nullopt);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);

        QCOMPARE(p.window().isVisible(), !exits);
        // The file exists only when a path was chosen.
        QCOMPARE(QFile::exists(path), chooseFile);
        if (chooseFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            // The file holds 16 bytes ahead of a 1024-byte image, so address 0x10 sits at byte 32.
            QCOMPARE(content.size(), 1040);
            QCOMPARE(content.mid(16 + 0x10, 4), QByteArray::fromHex("00206514"));
        }
        if (exits) {
            QCOMPARE(storedSetting("Language"), QString("0"));
            return;
        }
        // Still running: the exit is no longer confirmed, so the channel window's close box only
        // hides it, and a later exit asks again.
        QVERIFY(!p.windowMenu().exitConfirmed());
        // close() returns false because the frame only hides itself, and the form object stays
        // alive.
        QVERIFY(!p.channelFrame()->close());
        QVERIFY(p.program->channelForm());
        QVERIFY(!p.channelFrame()->isVisible());
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        // This time No discards the changes and ends the program.
        p.script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton::No);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!p.window().isVisible());
    }

    void exitStopsAtTheOverwriteWarning() {
        QTemporaryDir dir;
        // The file starts from an image with no channels, so byte 0x300 reads 0xFF until a save
        // succeeds.
        const QString path = writeDataFile(dir.filePath("site.dat"), programmedImage(0xF8, 0x01, {}));
        Running p;
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        // 0x41 is written at 0x300; this is the byte 'A' looked for in the file later.
        p.script.expectDialog("CPUForm", editMemory({{0x300, "41"}}));
        p.trigger("MnuProgramMemoryMap");
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.script.expectMessage("Do you wish to save the changes in \"site.dat\" ?", MsgButton::Yes);
        // Cancel on the overwrite warning aborts both the save and the exit.
        p.script.expectMessage("Overwrite Warning!\nSave File Name:site.dat", MsgButton::Cancel);
        // The close box runs the same chain of exit questions as the menu entry.
        p.window().close(); // the main window's close box
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(p.window().isVisible());
        QVERIFY(!p.windowMenu().exitConfirmed());
        QCOMPARE(fileContent(path).at(16 + 0x300), char(0xFF));

        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.script.expectMessage("Do you wish to save the changes in \"site.dat\" ?", MsgButton::Yes);
        // Ok on the warning writes the file and lets the exit finish.
        p.script.expectMessage("Overwrite Warning!\nSave File Name:site.dat", MsgButton::Ok);
        p.window().close();
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!p.window().isVisible());
        QCOMPARE(fileContent(path).at(16 + 0x300), 'A');
    }

    // A save that could not be written must not let the data go with the program.
    void exitStopsWhenTheSaveFails() {
        QTemporaryDir dir;
        Running p;
        p.script.expectDialog("CPUForm", editMemory({{0x300, "41"}}));
        p.trigger("MnuProgramMemoryMap");
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton::Yes);
        // A path inside a folder that doesn't exist makes the write fail.
        p.script.expectFile(dir.filePath("missing folder/a.dat"));
        p.trigger("MnuFileExit");
        QVERIFY(p.window().isVisible());
        // The failure box carries the system's own words, so it is the one prompt not scripted.
        QCOMPARE(p.script.failures().size(), 1);
        // Three boxes in order: the exit question, the save question, then the failure box with
        // the program's title and an exclamation icon.
        QCOMPARE(p.script.messages().size(), std::size_t(3));
        QVERIFY(!p.script.messages().back().text.isEmpty());
        QCOMPARE(p.script.messages().back().title, QString("KARVO"));
        QCOMPARE(p.script.messages().back().icon, platform::MsgIcon::Exclamation);
        // Title and file path still name KARVO.dat, so a failed save doesn't rename the document.
        QCOMPARE(p.window().windowTitle(), DefaultTitle);
        QCOMPARE(p.state.document.filePath, std::string("KARVO.dat"));
    }

    void exitAfterASaveAsksNothingMore() {
        QTemporaryDir dir;
        const QString path = dir.filePath("kept.dat");
        Running p;
        p.script.expectDialog("CPUForm", editMemory({{0x300, "41"}}));
        p.trigger("MnuProgramMemoryMap");
        p.script.expectFile(path);
        // Saving clears the modified state, so the exit below asks only its own question.
        p.trigger("MnuFileSave");
        p.script.expectMessage(ExitQuestion, MsgButton::Yes);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!p.window().isVisible());
        QVERIFY(QFile::exists(path));
    }
};

// Runs these tests through the program fixture's own main.
KARVO_PROGRAM_TEST_MAIN(TestProgramLifecycle)
#include "tst_program_lifecycle.moc"
