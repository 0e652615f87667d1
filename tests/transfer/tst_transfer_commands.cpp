/*
 * Tests TransferCommands, which checks the document before a write, then prepares and runs the
 * ConnectForm read or write dialog and finally asks the workbench to rebuild the editors. Each
 * test builds a Bench: a simulated radio on port 2, an AppState aimed at it, scripted dialogs that
 * stand in for message boxes and ConnectForm, and a RecordingWorkbench that logs the names of the
 * calls it receives. Write checks are tested through OnProgramWrite, where a refusal shows an
 * error box and stops before the dialog. They are also tested directly through WriteCheckRefusal,
 * which rewrites the session's missing-code value from the image. The dialog tests drive
 * ConnectForm from inside the script callback and then compare the captured state and the
 * workbench call order.
 */
#include "link/link_test_support.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "support/fixtures.h"
#include "support/recording_workbench.h"
#include "support/sim_radio.h"
#include "transfer/connect_form.h"
#include "transfer/transfer_commands.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {
// Port number the simulated radio attaches to; the constructor stores the same number in
// session.comPort so the commands open this radio.
constexpr int Port = 2;

// Members are built in declaration order, so the dialog seam comes after the script it wraps and
// the commands come after the state and the workbench they are given.
struct Bench {
    SimRadio radio;
    AppState st;
    ScriptedDialogs script;
    LinkDialogs seam{script};
    RecordingWorkbench bench;
    TransferCommands commands{st.document, st.session, st.testMode, bench, nullptr};
    // Alias so tests can compare the workbench call log directly.
    QStringList& calls = bench.calls;

    Bench() {
        radio.attachAsPort(Port);
        // The codes are set before InitAllFrameData runs on the document; F8 with 01 is a pair
        // GetModelBandText accepts.
        st.document.image.setBandCode(0x01);
        st.document.image.setModelCode(0xF8);
        InitAllFrameData(st.document, st.testMode);
        st.session.comPort = Port;
    }
    // Writes 0xB1, a byte ChannelShowsPttId accepts, into byte 14 of the channel's record, so that
    // channel counts as sending a PTT ID.
    void setPttId(int channel) { st.document.image.set(addr::channelRecord(channel) + 14, 0xB1); }
};

} // namespace

class TestTransferCommands : public QObject {
    Q_OBJECT
private slots:
    void channelShowsPttId_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("shows");
        // The rows show the rule: bit 0 must be set, so B0 and B2 fail, and a byte whose low bits
        // are all set, as BF and the empty FF, does not count.
        QTest::newRow("B1") << 0xB1 << true;
        QTest::newRow("B3") << 0xB3 << true;
        QTest::newRow("03") << 0x03 << true;
        QTest::newRow("B0 bit 0 clear") << 0xB0 << false;
        QTest::newRow("B2") << 0xB2 << false;
        QTest::newRow("BF low bits all set") << 0xBF << false;
        QTest::newRow("FF empty") << 0xFF << false;
    }
    void channelShowsPttId() {
        QFETCH(int, value);
        QFETCH(bool, shows);
        RadioImage image;
        // Only byte 14 of channel 7 is written; the rest of a fresh image is left as constructed.
        image.set(addr::channelRecord(7) + 14, static_cast<std::uint8_t>(value));
        QCOMPARE(TransferCommands::ChannelShowsPttId(image, 7), shows);
    }

    void writeChecks_data() {
        QTest::addColumn<bool>("priorityInvalid");
        QTest::addColumn<bool>("checkPtt");
        QTest::addColumn<int>("missing");
        QTest::addColumn<int>("pttChannel"); // 0: none shows a PTT ID
        QTest::addColumn<bool>("eight");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("refusal"); // empty: the write goes on
        QTest::addColumn<bool>("checkPttAfter");
        const QString en = "The following setting is incorrect.";
        const QString zh = "以下设置错误。";
        // The missing value works as a bit mask: 1 names the begin code, 2 the end code and 3
        // both. The priority refusal wins over missing codes, and it is preceded by a blank line,
        // as is a lone end code.
        QTest::newRow("priority channel")
            << true << false << 0 << 0 << false << false << en + "\n\n\"Priority Channel\"" << false;
        // checkPttAfter is true only when checking was on and a channel within the model's count
        // shows a PTT ID; it is recomputed even when the priority refusal stops the write.
        QTest::newRow("priority channel before a missing code")
            << true << true << 3 << 1 << false << false << en + "\n\n\"Priority Channel\"" << true;
        QTest::newRow("begin code missing")
            << false << true << 1 << 1 << false << false << en + "\n\"Begin of TX code\"" << true;
        QTest::newRow("end code missing")
            << false << true << 2 << 16 << false << false << en + "\n\n\"End of TX code\"" << true;
        QTest::newRow("both codes missing") << false << true << 3 << 4 << false << false
                                            << en + "\n\"Begin of TX code\"\n\"End of TX code\"" << true;
        QTest::newRow("codes present") << false << true << 0 << 4 << false << false << QString() << true;
        QTest::newRow("no channel sends a PTT ID")
            << false << true << 3 << 0 << false << false << QString() << false;
        // With the eight-channel flag, channel 12 lies beyond the channels checked, so there is no
        // refusal and the check flag turns off.
        QTest::newRow("8 channels, PTT ID only beyond them")
            << false << true << 3 << 12 << true << false << QString() << false;
        QTest::newRow("16 channels, PTT ID on channel 12")
            << false << true << 3 << 12 << false << false << en + "\n\"Begin of TX code\"\n\"End of TX code\""
            << true;
        QTest::newRow("check off") << false << false << 3 << 1 << false << false << QString() << false;
        QTest::newRow("Chinese priority channel")
            << true << false << 0 << 0 << false << true << zh + "\n\n\"优先信道\"" << false;
        QTest::newRow("Chinese begin code")
            << false << true << 1 << 2 << false << true << zh + "\n\"发射开始代码\"" << true;
        QTest::newRow("Chinese end code")
            << false << true << 2 << 2 << false << true << zh + "\n\n\"发射结束代码\"" << true;
        QTest::newRow("Chinese both codes") << false << true << 3 << 2 << false << true
                                            << zh + "\n\"发射开始代码\"\n\"发射结束代码\"" << true;
    }
    void writeChecks() {
        QFETCH(bool, priorityInvalid);
        QFETCH(bool, checkPtt);
        QFETCH(int, missing);
        QFETCH(int, pttChannel);
        QFETCH(bool, eight);
        QFETCH(bool, chinese);
        QFETCH(QString, refusal);
        QFETCH(bool, checkPttAfter);
        Bench b;
        b.st.session.priorityChannelInvalid = priorityInvalid;
        b.st.session.checkPttIdCode = checkPtt;
        b.st.session.pttIdCodeMissing = missing;
        b.st.document.eightChannelModel = eight;
        b.st.session.languageChinese = chinese;
        // Starting from Finished shows whether the command moved on to Write or stopped at the
        // check.
        b.st.session.transferMode = TransferMode::Finished;
        // The image gets codes that match missing, since the check recomputes the missing value
        // from the image.
        test::setPttCodesMissing(b.st.document.image, missing);
        if (pttChannel)
            b.setPttId(pttChannel);
        // With no refusal, the next thing shown must be ConnectForm; otherwise an error box with
        // exactly this text is expected and is answered with OK.
        if (refusal.isEmpty())
            b.script.expectDialog("ConnectForm");
        else
            b.script.expectMessage(refusal, MsgButton::Ok);
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.st.session.checkPttIdCode, checkPttAfter);
        QCOMPARE(b.st.session.priorityChannelInvalid, priorityInvalid);
        // The missing value survives because the image was made to agree with it.
        QCOMPARE(b.st.session.pttIdCodeMissing, missing);
        if (!refusal.isEmpty()) {
            const platform::MsgSpec& box = b.script.messages().front();
            QCOMPARE(box.title, chinese ? QString("错误") : QString("Error"));
            QCOMPARE(box.icon, platform::MsgIcon::Critical);
            QCOMPARE(box.buttons, QList<MsgButton>{MsgButton::Ok});
            QCOMPARE(b.st.session.transferMode, TransferMode::Finished);
            // A refused write reaches no workbench call.
            QVERIFY(b.calls.isEmpty());
        } else {
            QCOMPARE(b.st.session.transferMode, TransferMode::Write);
        }
    }

    // The missing-code value is taken from the image at Write, whatever an editor left in the state
    // for an image that has since been replaced.
    void writeCheckJudgesTheCodesOfTheImage_data() {
        QTest::addColumn<int>("stale");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("missing");
        const QString head = "The following setting is incorrect.";
        QTest::addColumn<QString>("refusal");
        // Mode 2 judges both codes, mode 0 only the begin code and mode 1 only the end code; 0xFF
        // counts as missing and 0x31 as present, and an unknown mode judges neither.
        QTest::newRow("stale 3, both codes present") << 3 << 2 << 0x31 << 0x31 << 0 << QString();
        QTest::newRow("stale 0, both missing, Both")
            << 0 << 2 << 0xFF << 0xFF << 3 << head + "\n\"Begin of TX code\"\n\"End of TX code\"";
        QTest::newRow("stale 0, BOT, begin missing")
            << 0 << 0 << 0xFF << 0x31 << 1 << head + "\n\"Begin of TX code\"";
        // Worked example: mode 0 with begin 0x31 and end 0xFF gives missing 0, since only the
        // begin code counts, and the stale 1 is overwritten.
        QTest::newRow("BOT, only the end missing") << 1 << 0 << 0x31 << 0xFF << 0 << QString();
        QTest::newRow("EOT, both missing") << 0 << 1 << 0xFF << 0xFF << 2 << head + "\n\n\"End of TX code\"";
        QTest::newRow("unknown mode") << 3 << 7 << 0xFF << 0xFF << 0 << QString();
    }
    void writeCheckJudgesTheCodesOfTheImage() {
        QFETCH(int, stale);
        QFETCH(int, mode);
        QFETCH(int, begin);
        QFETCH(int, end);
        QFETCH(int, missing);
        QFETCH(QString, refusal);
        Bench b;
        b.st.session.checkPttIdCode = true;
        b.st.session.pttIdCodeMissing = stale;
        // Some channel must show a PTT ID, or the code check is skipped.
        b.setPttId(4);
        b.st.document.image.set(addr::PttIdMode, static_cast<std::uint8_t>(mode));
        b.st.document.image.set(addr::BeginTxCode, static_cast<std::uint8_t>(begin));
        b.st.document.image.set(addr::EndTxCode, static_cast<std::uint8_t>(end));
        QCOMPARE(TransferCommands::WriteCheckRefusal(b.st.document, b.st.session), refusal);
        QCOMPARE(b.st.session.pttIdCodeMissing, missing);
    }

    // The own fleet and ID flag refuses the write in both languages; the FleetCall editor clears it.
    void writeCheckRefusesAnInvalidOwnFleetAndId_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("English") << false
                                 << "The following setting is incorrect.\n\n\"Fleet(Own)\"\n\"ID(Own)\"";
        QTest::newRow("Chinese") << true << "以下设置错误。\n\n\"队列（自身）\"\n\"ID（自身）\"";
    }
    void writeCheckRefusesAnInvalidOwnFleetAndId() {
        QFETCH(bool, chinese);
        Bench b;
        b.st.session.languageChinese = chinese;
        b.st.session.fleetOwnIdInvalid = true;
        // QTEST compares against the current row's refusal column without a separate QFETCH; the
        // fleet refusal, like the priority one, begins with a blank line.
        QTEST(TransferCommands::WriteCheckRefusal(b.st.document, b.st.session), "refusal");
        b.st.session.fleetOwnIdInvalid = false;
        QCOMPARE(TransferCommands::WriteCheckRefusal(b.st.document, b.st.session), QString());
    }

    void windowIsPreparedForTheCommand_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("helpPage"); // of the hidden Help button
        // Read and write differ in caption, progress maximum, the help context stored on the
        // Cancel button and the help page; the OK text differs only by language.
        QTest::newRow("read") << false << false << "Read data from radio" << 16 << 5100 << "&OK"
                              << "KARVO_e/html/readradio.htm";
        QTest::newRow("write") << true << false << "Write data to radio" << 49 << 5200 << "&OK"
                               << "KARVO_e/html/writeradio.htm";
        QTest::newRow("read, Chinese") << false << true << "从对讲机读取数据" << 16 << 5100 << "确定(&O)"
                                       << "KARVO_c/html/readradio.htm";
        QTest::newRow("write, Chinese") << true << true << "向对讲机写入数据" << 49 << 5200 << "确定(&O)"
                                        << "KARVO_c/html/writeradio.htm";
    }
    void windowIsPreparedForTheCommand() {
        QFETCH(bool, write);
        QFETCH(bool, chinese);
        QFETCH(QString, caption);
        QFETCH(int, maximum);
        QFETCH(int, helpContext);
        QFETCH(QString, okText);
        QFETCH(QString, helpPage);
        Bench b;
        RecordingHelp help;
        b.st.session.languageChinese = chinese;
        QString seenCaption, seenOk;
        int seenMax = -1, seenValue = -1, seenHelp = -1;
        bool helpHidden = false;
        // The callback runs while the dialog is open; it records the starting state, presses the
        // hidden Help button and then Cancel, so no exchange starts.
        b.script.expectDialog("ConnectForm", [&](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            seenCaption = form.windowTitle();
            seenMax = form.PrgValue->maximum();
            seenValue = form.PrgValue->value();
            seenOk = form.cmdOK->text();
            seenHelp = form.cmdCancel->property("helpContext").toInt();
            helpHidden = form.CmdHelp->isHidden();
            form.CmdHelp->click();
            form.cmdCancel->click();
        });
        if (write)
            b.commands.OnProgramWrite();
        else
            b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenMax, maximum);
        QCOMPARE(seenValue, 0);
        QCOMPARE(seenHelp, helpContext);
        QCOMPARE(seenOk, okText);
        QVERIFY(helpHidden);
        QCOMPARE(help.opened, QStringList{helpPage});
        // The transfer mode is set before the dialog opens and stays after Cancel; the radio
        // received nothing because OK was never pressed.
        QCOMPARE(b.st.session.transferMode, write ? TransferMode::Write : TransferMode::Read);
        QVERIFY(b.radio.received().isEmpty());
    }

    void closingBeforeOk_data() {
        QTest::addColumn<bool>("viaCancel");
        QTest::addColumn<QStringList>("calls");
        // Cancel keeps the editors. Closing through reject first unloads them and restores the
        // channel window place. Both paths then lay out and show the channel window.
        QTest::newRow("Cancel keeps the editors")
            << true << QStringList({"layoutAfterTransfer", "restoreChannelWindowItem", "showChannelWindow"});
        QTest::newRow("close box unloads the editors")
            << false
            << QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                            "restoreChannelWindowItem", "showChannelWindow"});
    }
    void closingBeforeOk() {
        QFETCH(bool, viaCancel);
        QFETCH(QStringList, calls);
        Bench b;
        // An 8-channel model whose flag is stale: closing the window recomputes it.
        b.st.document.image.setModelCode(0xF9);
        b.st.document.eightChannelModel = false;
        b.script.expectDialog("ConnectForm", [&](QDialog& d) {
            if (viaCancel)
                static_cast<ConnectForm&>(d).cmdCancel->click();
            else
                d.reject(); // what the close box and Esc do
        });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.calls, calls);
        // Either way of closing recomputes the eight-channel flag from model 0xF9.
        QVERIFY(b.st.document.eightChannelModel);
    }

    void closeBoxIsRefusedWhileTheExchangeRuns() {
        Bench b;
        bool stayedOpen = false;
        b.script.expectDialog("ConnectForm", [&](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            QSignalSpy finished(&form, &QDialog::finished);
            // Pressing OK starts the exchange; the wait makes sure the radio has seen a read
            // request before the attempts to close.
            form.cmdOK->click();
            QTRY_VERIFY(b.radio.count(SimRadio::Msg::Read) >= 1);
            // Both reject and close must be ignored while the exchange runs: there is no finished
            // signal, the exchange is still running and OK is disabled.
            form.reject();
            form.close();
            stayedOpen = finished.isEmpty() && form.exchange()->running() && !form.cmdOK->isEnabled();
            // A local event loop lets the exchange run to its end and the dialog finish by itself,
            // with a ten-second cap so a stall fails instead of hanging.
            QEventLoop loop;
            QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        });
        // A completed read shows this message. The workbench then refreshes the grid and title and
        // rebuilds the editors in the same order as the close-box path.
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(stayedOpen);
        QCOMPARE(b.calls, QStringList({"refreshChannelGrid", "setMainTitle", "unloadEditors",
                                       "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
    }
};

QTEST_MAIN(TestTransferCommands)
#include "tst_transfer_commands.moc"
