/*
 * Tests the model dialog ModelTypeForm and the OnModelType command that runs it. Form tests
 * construct the form on a session and document, set its two combo boxes and press buttons found by
 * object name. Command tests queue the dialog answer and the warning reply on ScriptedDialogs, and
 * use a RecordingWorkbench to check the order of workbench calls. The range list follows the
 * chosen model, the form opens on the positions matching the image's model and band codes, and a
 * clear-frequencies warning is asked only when OK is pressed on a different pair. The command
 * resets and rebuilds only when the pair changed.
 */
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "shell/model_type_form.h"
#include "support/recording_workbench.h"
#include "support/scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;

namespace {

AppState stateFor(std::uint8_t model, std::uint8_t band, bool chinese = false) {
    AppState state;
    state.session.languageChinese = chinese;
    state.document.image.setModelCode(model);
    state.document.image.setBandCode(band);
    InitAllFrameData(state.document, state.testMode);
    // savedImage starts equal to the image, so the command tests can check that a reset stores its
    // new image as the saved one.
    state.document.savedImage = state.document.image;
    state.document.eightChannelModel = IsEightChannelModel(state.document.image);
    return state;
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// qFatal aborts the whole test run, so a renamed control stops the tests at once instead of
// crashing later through a null pointer.
template <typename T> T* child(QDialog& dialog, const char* name) {
    T* w = dialog.findChild<T*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Chooses positions in the model dialog and presses OK.
std::function<void(QDialog&)> choose(int model, int range) {
    // The model is set first because picking a model refills the range list at index 0; setting
    // the range afterwards keeps it.
    return [=](QDialog& d) {
        child<QComboBox>(d, "cboModelType")->setCurrentIndex(model);
        child<QComboBox>(d, "cboFreq")->setCurrentIndex(range);
        child<QPushButton>(d, "cmdOK")->click();
    };
}

// Expected warnings are matched by this exact text.
const QString kWarning = "Frequency will be cleared.";

// Records the order in which the command calls out.
using HookLog = test::RecordingWorkbench;

} // namespace

class TestModelTypeForm : public QObject {
    Q_OBJECT
private slots:
    void rangeListFollowsModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("ranges");
        const QStringList uhf = {"350-370MHz", "370-390MHz", "400-430MHz",
                                 "440-480MHz", "450-490MHz", "490-512MHz"};
        QTest::newRow("VHF") << 0 << QStringList{"136-174MHz"};
        QTest::newRow("UHF") << 1 << uhf;
        QTest::newRow("VHF2") << 2 << QStringList{"136-150MHz", "150-174MHz"};
        QTest::newRow("UHF2") << 3 << uhf;
        QTest::newRow("VHF3") << 4 << QStringList{"136-174MHz"};
        QTest::newRow("UHF3") << 5 << QStringList{"350-370MHz", "370-390MHz", "400-430MHz", "440-480MHz",
                                                  "450-490MHz", "400-470MHz", "490-512MHz"};
    }
    void rangeListFollowsModel() {
        QFETCH(int, model);
        QFETCH(QStringList, ranges);
        AppState state = stateFor(0xF8, 0x01);
        ModelTypeForm form(state.session, state.document);
        // The six model entries take positions 0-5, the indices the other tests use.
        QCOMPARE(itemsOf(form.cboModelType()), (QStringList{"KARVO(VHF)", "KARVO(UHF)", "KARVO(VHF2)",
                                                            "KARVO(UHF2)", "KARVO(VHF3)", "KARVO(UHF3)"}));
        // Start from another model with a range chosen, so the list must be refilled and reset.
        form.cboModelType()->setCurrentIndex(model == 5 ? 1 : 5);
        form.cboFreq()->setCurrentIndex(3);
        form.cboModelType()->setCurrentIndex(model);
        QCOMPARE(itemsOf(form.cboFreq()), ranges);
        QCOMPARE(form.cboFreq()->currentIndex(), 0);
    }

    void pickingTheSameModelAgainResetsTheRange() {
        AppState state = stateFor(0xF8, 0x33);
        ModelTypeForm form(state.session, state.document);
        QCOMPARE(form.cboFreq()->currentIndex(), 3);
        // Setting the same index again would not signal a change, so activated() is emitted as a
        // user's pick would. The form resets the range even though the model is unchanged; this
        // pair opens at range 3.
        emit form.cboModelType()->activated(1); // the user picks "KARVO(UHF)" again from the list
        QCOMPARE(form.cboFreq()->currentIndex(), 0);
    }

    void opensOnTheImagePair_data() {
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        // Each row maps an image code pair to list positions; -1 means the pair is not offered,
        // and then neither list has a selection.
        QTest::newRow("F8 136-174") << 0xF8 << 0x01 << 0 << 0;
        QTest::newRow("F8 450-490") << 0xF8 << 0x21 << 1 << 4;
        QTest::newRow("F8 350-370") << 0xF8 << 0x53 << 1 << 0;
        QTest::newRow("F9 150-174") << 0xF9 << 0x03 << 2 << 1;
        QTest::newRow("F9 490-512") << 0xF9 << 0x83 << 3 << 5;
        QTest::newRow("FC 136-174") << 0xFC << 0x01 << 4 << 0;
        QTest::newRow("FC 400-470") << 0xFC << 0x73 << 5 << 5;
        QTest::newRow("FC 490-512") << 0xFC << 0x83 << 5 << 6;
        QTest::newRow("F9 with a band it lacks") << 0xF9 << 0x01 << -1 << -1;
        QTest::newRow("F8 with the UHF3-only band") << 0xF8 << 0x73 << -1 << -1;
        QTest::newRow("FC with a VHF2 band") << 0xFC << 0x02 << -1 << -1;
        QTest::newRow("unknown model") << 0x12 << 0x01 << -1 << -1;
        QTest::newRow("unset model, listed band") << 0xFF << 0x21 << -1 << -1;
    }
    void opensOnTheImagePair() {
        QFETCH(int, modelCode);
        QFETCH(int, bandCode);
        QFETCH(int, model);
        QFETCH(int, range);
        AppState state = stateFor(static_cast<std::uint8_t>(modelCode), static_cast<std::uint8_t>(bandCode));
        ModelTypeForm form(state.session, state.document);
        QCOMPARE(form.cboModelType()->currentIndex(), model);
        QCOMPARE(form.cboFreq()->currentIndex(), range);
        QCOMPARE(form.openingModelPosition(), model);
        QCOMPARE(form.openingRangePosition(), range);
        // With no model selected, the range list is left empty.
        if (model < 0)
            QCOMPARE(form.cboFreq()->count(), 0);
    }

    void captionsByLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << false
                                 << QStringList{"Model Information", "Model Type", "Frequency", "&OK",
                                                "&Cancel"};
        QTest::newRow("Chinese") << true
                                 << QStringList{"机型信息", "机型类型", "频率", "确定(&O)", "取消(&C)"};
    }
    void captionsByLanguage() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, texts);
        AppState state = stateFor(0xF8, 0x01, chinese);
        ModelTypeForm form(state.session, state.document);
        QCOMPARE(
            (QStringList{form.windowTitle(), child<QLabel>(form, "lblModelType")->text(),
                         child<QLabel>(form, "lblFreq")->text(), child<QPushButton>(form, "cmdOK")->text(),
                         child<QPushButton>(form, "cmdCancel")->text()}),
            texts);
        // The Help button exists but stays hidden in both languages.
        QVERIFY(child<QPushButton>(form, "cmdHelp")->isHidden());
    }

    void enterMovesBetweenTheLists() {
        AppState state = stateFor(0xF8, 0x01);
        ModelTypeForm form(state.session, state.document);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.cboModelType()->setFocus();
        // Return in the model list moves focus to the range list, and Enter in the range list
        // moves it back.
        QTest::keyClick(form.cboModelType(), Qt::Key_Return);
        QVERIFY(form.cboFreq()->hasFocus());
        QTest::keyClick(form.cboFreq(), Qt::Key_Enter);
        QVERIFY(form.cboModelType()->hasFocus());
        QVERIFY(form.isVisible()); // Enter in a list never presses a button
    }

    void okWithoutChangeAsksNothing_data() {
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<int>("detourModel"); // another model picked before going back, or -1
        QTest::newRow("untouched") << 0xF8 << 0x21 << false << -1;
        QTest::newRow("other range and back") << 0xF8 << 0x21 << true << -1;
        // 0xF9 0x01 opens with nothing selected, and OK there still writes nothing and asks
        // nothing.
        QTest::newRow("nothing selected") << 0xF9 << 0x01 << false << -1;
        // The range list is refilled on the way, so the opening range must be picked again.
        QTest::newRow("other model and back") << 0xF8 << 0x21 << false << 5;
        // 0xF9 0x03 opens on model 2; picking model 2 again resets the range to 0, so the test
        // must choose range 1 again before OK.
        QTest::newRow("same model picked again, range back") << 0xF9 << 0x03 << false << 2;
    }
    void okWithoutChangeAsksNothing() {
        QFETCH(int, modelCode);
        QFETCH(int, bandCode);
        QFETCH(bool, roundTrip);
        QFETCH(int, detourModel);
        AppState state = stateFor(static_cast<std::uint8_t>(modelCode), static_cast<std::uint8_t>(bandCode));
        const AppState before = state;
        test::ScriptedDialogs script;
        ModelTypeForm form(state.session, state.document);
        if (roundTrip) {
            // Moves away from the opening range 4 and back, to show that only the final pair
            // counts.
            form.cboFreq()->setCurrentIndex(1);
            form.cboFreq()->setCurrentIndex(4);
        }
        if (detourModel >= 0) {
            const int model = form.openingModelPosition();
            const int range = form.openingRangePosition();
            form.cboModelType()->setCurrentIndex(detourModel);
            // Each pick is emitted as activated() so the form refills the range list as it would
            // for a user.
            emit form.cboModelType()->activated(detourModel);
            form.cboModelType()->setCurrentIndex(model);
            emit form.cboModelType()->activated(model);
            QCOMPARE(form.cboFreq()->currentIndex(), 0);
            form.cboFreq()->setCurrentIndex(range);
        }
        child<QPushButton>(form, "cmdOK")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(state.document.image == before.document.image);
        // No message is queued here, so this check confirms that no warning was asked.
        KARVO_VERIFY_DIALOGS(script);
    }

    void warningDeclinedKeepsTheDialogOpen() {
        AppState state = stateFor(0xF8, 0x01);
        const AppState before = state;
        test::ScriptedDialogs script;
        script.expectMessage(kWarning, MsgButton::Cancel);
        ModelTypeForm form(state.session, state.document);
        form.show();
        // UHF2 at range 4 differs from the opening pair, so OK raises the warning; answering
        // Cancel keeps the dialog open with both choices intact.
        form.cboModelType()->setCurrentIndex(3);
        form.cboFreq()->setCurrentIndex(4);
        child<QPushButton>(form, "cmdOK")->click();
        QVERIFY(form.isVisible());
        QCOMPARE(form.cboModelType()->currentIndex(), 3);
        QCOMPARE(form.cboFreq()->currentIndex(), 4);
        QVERIFY(state.document.image == before.document.image);

        child<QPushButton>(form, "cmdCancel")->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(state.document.image == before.document.image);
        QCOMPARE(state.document.hardwareUpperMHz, before.document.hardwareUpperMHz);
        KARVO_VERIFY_DIALOGS(script);

        // The recorded message spec shows the warning's title, exclamation icon, OK and Cancel
        // buttons, and Cancel as the default.
        const platform::MsgSpec& box = script.messages().front();
        QCOMPARE(box.title, QString("Warning"));
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(box.buttons, (QList<MsgButton>{MsgButton::Ok, MsgButton::Cancel}));
        QCOMPARE(box.defaultButton, MsgButton::Cancel);
    }

    void warningInChinese() {
        AppState state = stateFor(0xF8, 0x01, true);
        test::ScriptedDialogs script;
        script.expectMessage("频率数据将被清除。", MsgButton::Cancel);
        ModelTypeForm form(state.session, state.document);
        // Only the model is changed; the range resets to 0, so the pair still differs and the
        // Chinese warning is asked.
        form.cboModelType()->setCurrentIndex(1);
        child<QPushButton>(form, "cmdOK")->click();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().front().title, QString("警告"));
    }

    void okWritesTheChosenPair_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("modelCode");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        // Each row gives list positions and the model code, band code and hardware limits that OK
        // must write. The starting pair 0xF9 0x03 is not among them, so the warning is always
        // asked.
        QTest::newRow("UHF 370-390") << 1 << 1 << 0xF8 << 0x63 << 550 << 327;
        QTest::newRow("VHF2 136-150") << 2 << 0 << 0xF9 << 0x02 << 280 << 100;
        QTest::newRow("UHF2 450-490") << 3 << 4 << 0xF9 << 0x21 << 550 << 327;
        QTest::newRow("VHF3 136-174") << 4 << 0 << 0xFC << 0x01 << 280 << 100;
        QTest::newRow("UHF3 400-470") << 5 << 5 << 0xFC << 0x73 << 550 << 327;
        QTest::newRow("UHF3 490-512") << 5 << 6 << 0xFC << 0x83 << 550 << 327;
    }
    void okWritesTheChosenPair() {
        QFETCH(int, model);
        QFETCH(int, range);
        QFETCH(int, modelCode);
        QFETCH(int, bandCode);
        QFETCH(int, upper);
        QFETCH(int, lower);
        AppState state = stateFor(0xF9, 0x03);
        test::ScriptedDialogs script;
        script.expectMessage(kWarning, MsgButton::Ok);
        ModelTypeForm form(state.session, state.document);
        form.cboModelType()->setCurrentIndex(model);
        form.cboFreq()->setCurrentIndex(range);
        child<QPushButton>(form, "cmdOK")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(int(state.document.image.modelCode()), modelCode);
        QCOMPARE(int(state.document.image.bandCode()), bandCode);
        QCOMPARE(state.document.hardwareUpperMHz, upper);
        QCOMPARE(state.document.hardwareLowerMHz, lower);
        KARVO_VERIFY_DIALOGS(script);
    }

    void escapeAndCloseBoxWriteNothing() {
        AppState state = stateFor(0xF8, 0x01);
        const AppState before = state;
        test::ScriptedDialogs script;
        {
            ModelTypeForm form(state.session, state.document);
            form.show();
            form.cboModelType()->setCurrentIndex(3);
            QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(!form.isVisible());
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        {
            ModelTypeForm form(state.session, state.document);
            form.show();
            form.cboModelType()->setCurrentIndex(3);
            form.close();
            QCOMPARE(form.result(), int(QDialog::Rejected));
        }
        QVERIFY(state.document.image == before.document.image);
        KARVO_VERIFY_DIALOGS(script);
    }

    // The command

    void modelChangeResetsAndRebuilds() {
        AppState state = stateFor(0xF8, 0x01);
        // A first byte of 0 marks channel 1 as programmed, so the test can see the reset put 0xFF
        // back.
        state.document.image.set(addr::channelRecord(1), 0x00); // a programmed channel, to be lost
        state.document.filePath = "/home/user/radio.dat";
        state.cursor.currentRow = 5;
        WindowMenu windows(state.session, state.cursor);
        windows.setOpen(EntryChannel, true);
        windows.ShowWindowItem(EntryChannel);
        HookLog log;
        test::ScriptedDialogs script;
        // UHF2 at range 4 is the pair 0xF9 0x21.
        script.expectDialog("ModelTypeForm", choose(3, 4));
        script.expectMessage(kWarning, MsgButton::Ok);

        QVERIFY(OnModelType(state.document, state.session, state.testMode, windows, log));
        KARVO_VERIFY_DIALOGS(script);
        // The command unloads editors first, then hides cell editors, restores the window's place,
        // lays out and refreshes the grid, and sets the title last.
        QCOMPARE(log.calls,
                 (QStringList{"unloadEditors", "hideChannelCellEditors", "restoreChannelWindowPlace",
                              "layoutChannelGrid", "refreshChannelGrid", "setMainTitle"}));
        QCOMPARE(int(state.document.image.modelCode()), 0xF9);
        QCOMPARE(int(state.document.image.bandCode()), 0x21);
        const QByteArray identity(
            reinterpret_cast<const char*>(state.document.image.range(addr::ModelIdentity, 5).data()), 5);
        QCOMPARE(identity, QByteArray("J6819"));
        QCOMPARE(state.document.image.at(addr::channelRecord(1)), std::uint8_t{0xFF});
        // The reset image becomes the saved image, and the file path falls back to the default
        // file name.
        QVERIFY(state.document.savedImage == state.document.image);
        QVERIFY(state.document.eightChannelModel);
        QCOMPARE(state.document.filePath, std::string("KARVO.dat"));
        QCOMPARE(log.title, QString("KARVO: [UHF: 450-490 MHz(M)] [ File Name:KARVO.dat]"));
        QVERIFY(windows.menuVisible());
        // The cursor row is kept because the channel window was shown.
        QCOMPARE(state.cursor.currentRow, 5); // entry 0 was visible, so it keeps its channel
    }

    void sameModelOtherPositionStillResets() {
        // VHF3 136-174 has the same BandCode as VHF 136-174: only the model code changes.
        AppState state = stateFor(0xF8, 0x01);
        // Channel 2 is marked programmed so the reset can be seen even though the band code stays
        // 0x01.
        state.document.image.set(addr::channelRecord(2), 0x00);
        WindowMenu windows(state.session, state.cursor);
        windows.setOpen(EntryChannel, true);
        HookLog log;
        test::ScriptedDialogs script;
        script.expectDialog("ModelTypeForm", choose(4, 0));
        script.expectMessage(kWarning, MsgButton::Ok);
        QVERIFY(OnModelType(state.document, state.session, state.testMode, windows, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(int(state.document.image.modelCode()), 0xFC);
        QCOMPARE(int(state.document.image.bandCode()), 0x01);
        QCOMPARE(state.document.image.at(addr::channelRecord(2)), std::uint8_t{0xFF});
        // Model code 0xFC is not an eight-channel model.
        QVERIFY(!state.document.eightChannelModel);
    }

    void closedChannelWindowComesBackOpen() {
        AppState state = stateFor(0xF8, 0x01);
        WindowMenu windows(state.session, state.cursor);
        windows.setOpen(EntryChannel, true);
        windows.ShowWindowItem(EntryChannel);
        // After the channel window is closed, the window menu is hidden, as the next check
        // confirms.
        windows.CloseChannelWindow(); // the channel window's Close button
        state.cursor.currentRow = 7;
        QVERIFY(!windows.menuVisible());
        HookLog log;
        // channelOpen starts false, so the command must call showChannelWindow, and the log
        // records it before the rebuild calls.
        log.channelOpen = false;
        test::ScriptedDialogs script;
        script.expectDialog("ModelTypeForm", choose(1, 2));
        script.expectMessage(kWarning, MsgButton::Ok);
        QVERIFY(OnModelType(state.document, state.session, state.testMode, windows, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(log.calls, (QStringList{"unloadEditors", "showChannelWindow", "hideChannelCellEditors",
                                         "restoreChannelWindowPlace", "layoutChannelGrid",
                                         "refreshChannelGrid", "setMainTitle"}));
        QVERIFY(log.channelOpen);
        QVERIFY(windows.menuVisible());
        QVERIFY(windows.entry(EntryChannel).visible);
        QVERIFY(!windows.entry(EntryChannel).checked);
        // Reopening a closed window moves the cursor to row 1, and the caption names channel 1.
        QCOMPARE(state.cursor.currentRow, 1);
        QCOMPARE(windows.entry(EntryChannel).caption, QString(" Channel Information [ Channel - 1 ]"));
    }

    void unchangedModelOnlyRetitles_data() {
        QTest::addColumn<bool>("declineWarning");
        QTest::newRow("OK untouched") << false;
        QTest::newRow("warning declined, then Cancel") << true;
    }
    void unchangedModelOnlyRetitles() {
        QFETCH(bool, declineWarning);
        AppState state = stateFor(0xF8, 0x01);
        state.document.image.set(addr::channelRecord(1), 0x00);
        state.document.filePath = "/home/user/radio.dat";
        const AppState before = state;
        WindowMenu windows(state.session, state.cursor);
        windows.setOpen(EntryChannel, true);
        windows.ShowWindowItem(EntryChannel);
        windows.CloseChannelWindow();
        HookLog log;
        test::ScriptedDialogs script;
        if (declineWarning) {
            // Picks model 2 and presses OK; the declined warning leaves the dialog unaccepted, and
            // Cancel then closes it.
            script.expectDialog("ModelTypeForm", [](QDialog& d) {
                child<QComboBox>(d, "cboModelType")->setCurrentIndex(2);
                child<QPushButton>(d, "cmdOK")->click();
                // A failing QVERIFY here only returns from this lambda, but the failure is still
                // recorded for the test.
                QVERIFY(d.result() != QDialog::Accepted);
                child<QPushButton>(d, "cmdCancel")->click();
            });
            script.expectMessage(kWarning, MsgButton::Cancel);
        } else {
            script.expectDialog("ModelTypeForm", [](QDialog& d) { child<QPushButton>(d, "cmdOK")->click(); });
        }
        // With no change the command returns false and only resets the title. The title shows just
        // the file name from the path.
        QVERIFY(!OnModelType(state.document, state.session, state.testMode, windows, log));
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(log.calls, QStringList{"setMainTitle"});
        QCOMPARE(log.title, QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:radio.dat]"));
        QVERIFY(state.document.image == before.document.image);
        QCOMPARE(state.document.filePath, before.document.filePath);
        QCOMPARE(state.document.hardwareUpperMHz, before.document.hardwareUpperMHz);
        // Window entry 0 is restored in every case; the window itself was not shown.
        QVERIFY(windows.menuVisible());
        QVERIFY(windows.entry(EntryChannel).visible);
        // The menu entry is restored, but the channel window itself is not reopened.
        QVERIFY(!windows.isOpen(EntryChannel));
    }
};

// The .moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestModelTypeForm)
#include "tst_model_type_form.moc"
