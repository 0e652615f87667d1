/*
 * Runs the whole program against a SimRadio attached as port 1 and drives Read and Write from the
 * Program menu, their shortcuts and the toolbar. Each test fills the radio's memory with
 * programmedImage before Running starts the program, then queues the dialogs and message boxes it
 * expects, with the answer to each, on p.script (wrapped by LinkDialogs for the port). Only after
 * that does it trigger the action. KARVO_VERIFY_LINK_DIALOGS then checks that every queued
 * expectation was met. The checks cover the program's image, table cells, session flags and window
 * state, and what the radio received or now stores.
 */
#include "program_fixture.h"

#include "link/link_test_support.h"
#include "link/protocol.h"
#include "support/fixtures.h"
#include "support/port_locks.h"
#include "support/sim_radio.h"

#include <QRegularExpression>

#include <optional>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {

// The channel record used for the UHF band 0x21; the VHF rows use SimplexQtRecord instead.
const char* UhfRecord = "00000045 00000545 9e02 9e02 81 df b0 f8"; // 450.00000 / 450.50000

// A named ConnectForm callback for expectDialog: it presses OK and waits for the exchange through
// clickOkAndWait.
void clickOk(QDialog& d) {
    clickOkAndWait(d);
}

} // namespace

// Read and Write from the Program menu, the keys and the toolbar, against a radio of our own on
// the program's port 1.
class TestProgramTransfer : public QObject {
    Q_OBJECT
private slots:
    // Stored settings are removed before each test, so a language or last model saved by one test
    // cannot reach the next.
    void init() { removeSettings(); }

    void readBringsTheRadiosChannelsIntoTheTable_data() {
        // Each row gives the model code, the band code, the channel count of that model, and the
        // receive and transmit texts its record shows.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::newRow("16-channel VHF") << 0xF8 << 0x01 << 16 << "146.52000"
                                        << "146.52000";
        QTest::newRow("8-channel UHF") << 0xF9 << 0x21 << 8 << "450.00000"
                                       << "450.50000";
    }
    void readBringsTheRadiosChannelsIntoTheTable() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(int, channels);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        // The VHF band 0x01 gets the simplex record and any other band the UHF record, matching
        // the rx and tx texts of the row.
        const char* record = band == 0x01 ? SimplexQtRecord : UhfRecord;
        SimRadio radio;
        radio.attachAsPort(1);
        // Only channel 2 and the model's last channel are programmed; channel 1 stays empty, which
        // is checked after the read.
        radio.memory() =
            programmedImage(std::uint8_t(model), std::uint8_t(band), {{2, record}, {channels, record}});

        Running p;
        LinkDialogs seam(p.script);
        // The flag is set beforehand so that the read's clearing of it can be seen.
        p.state.session.priorityChannelInvalid = true;
        // The optional features and tree view windows are opened and the channel window is closed.
        // After the read, the first two are unloaded and the channel window is shown again.
        p.trigger("MnuEditOptionalFeatures");
        p.trigger("MnuViewTreeView");
        p.channels().closeButton()->click();

        // Expectations are queued before the trigger: OK in the connect window, then the
        // completion box.
        p.script.expectDialog("ConnectForm", clickOk);
        p.script.expectMessage("Reading Completed", MsgButton::Ok);
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.script.dialogsShown(), QStringList{"ConnectForm"});

        QVERIFY(p.state.document.image == radio.memory());
        QVERIFY(!p.state.session.priorityChannelInvalid);
        QCOMPARE(p.channelRows(), channels);
        QCOMPARE(p.row(2), (QStringList{rx, tx, "67.0", "67.0", "Low", "Wide"}));
        QCOMPARE(p.row(channels), (QStringList{rx, tx, "67.0", "67.0", "Low", "Wide"}));
        QVERIFY(p.cell(1, ColRxFreq).isEmpty());
        // Each programmed channel takes 16 bytes out of channels × 16, less 32 for the two
        // programmed ones: 16 × 16 − 32 = 224 for VHF, 8 × 16 − 32 = 96 for UHF.
        QCOMPARE(p.freeBytes(), QString::number(channels * 16 - 32));
        // After a transfer every column shows, each with its title.
        for (int c = ColChannelNo; c <= ColPttId; ++c) {
            QVERIFY2(!p.cell(0, c).trimmed().isEmpty(), qPrintable(QString("title %1").arg(c)));
            QVERIFY2(p.grid().gridColumnWidth(c) > 0, qPrintable(QString("width %1").arg(c)));
        }
        QCOMPARE(p.cell(0, ColPttId), QString("PTT ID"));
        // The table was filled while those two columns were still hidden; shown, they are filled too.
        QCOMPARE(p.cell(2, ColOptSignal), QString("None"));
        QVERIFY2(p.window().windowTitle().endsWith("File Name:KARVO.dat]"),
                 qPrintable(p.window().windowTitle()));
        QCOMPARE(p.state.document.filePath, std::string("KARVO.dat"));
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(p.entryVisible(EntryChannel));
        QVERIFY(p.windowMenuVisible());
        QVERIFY(!p.window().childWindows().isLoaded(EntryOptional));
        QVERIFY(!p.window().childWindows().isLoaded(WindowHost::TreeIndex));
        QVERIFY(!p.entryVisible(EntryOptional));

        // A read takes no snapshot: leaving asks whether to save what was read.
        p.script.expectMessage(QString::fromUtf8("Do you wish to exit KARVO program？"), MsgButton::Yes);
        p.script.expectMessage("Do you wish to save the changes in \"KARVO.dat\" ?", MsgButton::No);
        p.trigger("MnuFileExit");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        // Characters 15 to 19 of the stored LastModel hold band and model in upper-case hex: 0x01,
        // 0xF8 gives "01:F8" and 0x21, 0xF9 gives "21:F9".
        QCOMPARE(storedSetting("LastModel").mid(15, 5),
                 QString("%1:%2").arg(band, 2, 16, QChar('0')).arg(model, 2, 16).toUpper());
    }

    // The optional signalling and PTT ID columns are hidden while the read writes its rows; once
    // they show, every programmed row shows what its record holds.
    void readShowsTheWidenedColumnsOfEveryChannel_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("channel2");
        QTest::addColumn<QStringList>("channel16");
        // Channel 2 shows DTMF with PTT ID on, channel 16 shows None and off, each in the chosen
        // language.
        QTest::newRow("English") << false << QStringList{"DTMF", "On"} << QStringList{"None", "Off"};
        QTest::newRow("Chinese") << true << QStringList{"DTMF", "开"} << QStringList{"无", "关"};
    }
    void readShowsTheWidenedColumnsOfEveryChannel() {
        QFETCH(bool, chinese);
        QFETCH(QStringList, channel2);
        QFETCH(QStringList, channel16);
        SimRadio radio;
        radio.attachAsPort(1);
        // The two records differ only in the bytes from which the optional-signalling and PTT ID
        // cells are read.
        radio.memory() = programmedImage(0xF8, 0x01,
                                         {{2, "00206514 00206514 9e02 9e02 83 df b1 f8"},
                                          {16, "00206514 00206514 9e02 9e02 81 df b0 f8"}});
        radio.memory().set(addr::PttIdType, 0); // DTMF
        // Language "1" is stored before the program starts, so it opens in Chinese.
        if (chinese)
            presetSettings({{"Language", "1"}});
        Running p;
        LinkDialogs seam(p.script);
        p.script.expectDialog("ConnectForm", clickOk);
        p.script.expectMessage(chinese ? "读取完毕" : "Reading Completed", MsgButton::Ok);
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.row(2, ColOptSignal, ColPttId), channel2);
        QCOMPARE(p.row(16, ColOptSignal, ColPttId), channel16);
        // The unprogrammed channel 1 shows empty cells in both columns.
        QCOMPARE(p.row(1, ColOptSignal, ColPttId), (QStringList{"", ""}));
        // The bytes stay as the radio gave them.
        QVERIFY(p.state.document.image == radio.memory());
    }

    void readFromToolbarInChinese() {
        presetSettings({{"Language", "1"}});
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}});
        Running p;
        LinkDialogs seam(p.script);
        QString caption;
        QWidget* owner = nullptr;
        // The connect window's title and parent are kept to check that it opens in Chinese and is
        // owned by the main window.
        p.script.expectDialog("ConnectForm", [&caption, &owner](QDialog& d) {
            caption = d.windowTitle();
            owner = d.parentWidget();
            clickOkAndWait(d);
        });
        p.script.expectMessage(QString::fromUtf8("读取完毕"), MsgButton::Ok);
        p.clickToolbar(MainToolbar::PosRead);
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(caption, QString::fromUtf8("从对讲机读取数据"));
        QCOMPARE(owner, &p.window());
        QCOMPARE(p.row(1), (QStringList{"146.52000", "146.52000", "67.0", "67.0", QString::fromUtf8("低"),
                                        QString::fromUtf8("宽带")}));
        QCOMPARE(p.cell(0, ColRxFreq), QString::fromUtf8("接收频率"));
        QVERIFY(p.window().windowTitle().endsWith(QString::fromUtf8("文件名:KARVO.dat]")));

        // Once shown, the optional-signalling and PTT ID columns are filled by the next read.
        p.script.expectDialog("ConnectForm", clickOk);
        p.script.expectMessage(QString::fromUtf8("读取完毕"), MsgButton::Ok);
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.cell(1, ColOptSignal), QString::fromUtf8("无"));
        QCOMPARE(p.cell(1, ColPttId), QString::fromUtf8("关"));
        QCOMPARE(p.cell(0, ColPttId), QString("PTT ID"));
    }

    void readCancelledBeforeOkKeepsTheImage() {
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}});
        Running p;
        LinkDialogs seam(p.script);
        // The key assignment window is opened and the channel window closed. After the cancelled
        // read, the first stays loaded and the channel window shows again.
        p.trigger("MnuEditKeyAssignment");
        p.channels().closeButton()->click();
        const RadioImage before = p.state.document.image;
        // Cancel is pressed before OK, so no exchange starts: the image stays as it was and the
        // radio receives nothing.
        p.script.expectDialog("ConnectForm",
                              [](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
        p.press(QKeySequence("Ctrl+R"));
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QVERIFY(p.state.document.image == before);
        QVERIFY(radio.received().isEmpty());
        QVERIFY(p.channelFrame()->isVisible()); // shown whatever the exchange did
        QVERIFY(p.window().childWindows().isLoaded(EntryKeyAssign));
    }

    void writeSendsTheImageToTheRadio() {
        QTemporaryDir dir;
        const QString path =
            writeDataFile(dir.filePath("fleet.dat"),
                          programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}, {16, SimplexQtRecord}}));
        SimRadio radio;
        radio.attachAsPort(1);
        Running p;
        LinkDialogs seam(p.script);
        // The data file is written first and answered in the open-file prompt, so the image comes
        // from it and the title names fleet.dat.
        p.script.expectFile(path);
        p.trigger("MnuFileOpen");
        // The memory map sets byte 0x300 to 4B, which must reach the radio through the write.
        p.script.expectDialog("CPUForm", editMemory({{0x300, "4B"}}));
        p.trigger("MnuProgramMemoryMap");
        // The PTT ID check is pending, but no channel sends a code: the write goes ahead and
        // clears the flag.
        p.state.session.checkPttIdCode = true; // an editor noted a PTT ID setting; no channel sends one
        p.state.session.pttIdCodeMissing = 3;
        QString caption;
        p.script.expectDialog("ConnectForm", [&caption](QDialog& d) {
            caption = d.windowTitle();
            clickOkAndWait(d);
        });
        p.script.expectMessage("Writing Completed", MsgButton::Ok);
        p.trigger("MnuProgramWrite");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(caption, QString("Write data to radio"));

        // Reads channel n's 16 bytes from the radio as space-separated hex. The expected text
        // takes SimplexQtRecord's spaces out and hex-encodes it again per byte, so both sides have
        // the same form, e.g. "00 20 65 14 …".
        const auto channel = [&radio](int n) {
            const auto r = radio.memory().range(addr::channelRecord(n), 16);
            return QByteArray(reinterpret_cast<const char*>(r.data()), 16).toHex(' ');
        };
        const QByteArray expected =
            QByteArray::fromHex(QByteArray(SimplexQtRecord).replace(' ', "")).toHex(' ');
        QCOMPARE(channel(1), expected);
        QCOMPARE(channel(16), expected);
        QCOMPARE(radio.memory().at(0x300), std::uint8_t(0x4B));
        // The radio's received bytes start with PROGRAM, so the write's exchange began with that
        // text.
        QVERIFY(radio.received().startsWith(QByteArray("PROGRAM")));
        QVERIFY(!p.state.session.checkPttIdCode);
        // The file and the table are as they were; the write changed nothing in the program.
        QVERIFY2(p.window().windowTitle().endsWith("File Name:fleet.dat]"),
                 qPrintable(p.window().windowTitle()));
        QCOMPARE(p.row(16), SimplexQtRow);
        QVERIFY(p.channelFrame()->isVisible());
    }

    // Every refusal and its text is the write command's table; here, that the toolbar's Write of the
    // running program stops before the read/write window and sends nothing.
    void writeIsRefusedWhileACheckFails() {
        // The priority channel is valid, so the only refusal left is the missing Begin and End of
        // TX codes.
        const bool priority = false;
        const int missing = 3;
        const QString text = "The following setting is incorrect.\n\"Begin of TX code\"\n\"End of TX code\"";
        SimRadio radio;
        radio.attachAsPort(1);
        Running p;
        LinkDialogs seam(p.script);
        // Channel 3 sends a PTT ID code.
        p.script.expectDialog(
            "CPUForm",
            editMemory({{0x30, "00"}, {0x31, "20"}, {0x32, "65"}, {0x33, "14"}, {0x30 + 14, "B1"}}));
        p.trigger("MnuProgramMemoryMap");
        p.state.session.priorityChannelInvalid = priority;
        p.state.session.checkPttIdCode = true;
        p.state.session.pttIdCodeMissing = missing;
        // The image's TX codes are made missing to match the session's count, so the check fails
        // with the expected text.
        test::setPttCodesMissing(p.state.document.image, missing);
        p.script.expectMessage(text, MsgButton::Ok);
        p.clickToolbar(MainToolbar::PosWrite);
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.script.messages().back().title, QString("Error"));
        // Only the memory map window was shown: the connect window never opened.
        QCOMPARE(p.script.dialogsShown(), QStringList{"CPUForm"}); // no read/write window
        QVERIFY(radio.received().isEmpty());
        QCOMPARE(p.state.session.priorityChannelInvalid, priority);
        QVERIFY(p.state.session.checkPttIdCode);
    }

    void languageSwitchAfterAReadTranslatesEveryColumn() {
        SimRadio radio;
        radio.attachAsPort(1);
        radio.memory() = programmedImage(0xF8, 0x01, {{3, SimplexQtRecord}});
        Running p;
        LinkDialogs seam(p.script);
        // Two reads in a row, so the second happens while every column is already shown.
        for (int read = 0; read < 2; ++read) {
            p.script.expectDialog("ConnectForm", clickOk);
            p.script.expectMessage("Reading Completed", MsgButton::Ok);
            p.trigger("MnuProgramRead");
        }
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.row(3, ColPower, ColPttId), (QStringList{"Low", "Wide", "No", "None", "Off"}));

        // The language window is answered with Chinese, and every cell of row 3 must change
        // language with it.
        p.script.expectDialog("LanguageForm", chooseLanguage(true));
        p.trigger("MnuSetupLanguageFileSetup");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(p.row(3, ColPower, ColPttId),
                 (QStringList{QString::fromUtf8("低"), QString::fromUtf8("宽带"), QString::fromUtf8("无"),
                              QString::fromUtf8("无"), QString::fromUtf8("关")}));
        QVERIFY(p.grid().gridColumnWidth(ColPttId) > 0);
        QCOMPARE(p.cell(0, ColScanAdd), QString::fromUtf8("扫描添加"));
        // Shown columns keep a title.
        QCOMPARE(p.cell(0, ColOptSignal), QString::fromUtf8("可选信令"));
        // The PTT ID title stays the same in both languages.
        QCOMPARE(p.cell(0, ColPttId), QString("PTT ID"));
    }

    // With the priority channel invalid, Write is refused at once in Chinese: there is no radio or
    // port, only the one error box.
    void writeRefusalInChinese() {
        presetSettings({{"Language", "1"}});
        Running p;
        p.state.session.priorityChannelInvalid = true;
        p.script.expectMessage(QString::fromUtf8("以下设置错误。\n\n\"优先信道\""), MsgButton::Ok);
        p.trigger("MnuProgramWrite");
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(p.script.messages().back().title, QString::fromUtf8("错误"));
    }

    // The box speaks the program's language whoever refused the port: the system, or Qt, whose lock
    // on a port another program holds is told in the words of Qt's serial port catalogue, which the
    // program loads with the language. (Each refusal's text has its own row where the port is.)
    void readWithAPortThatCannotBeOpened_data() {
        // held: another program holds a lock on the radio's port. chinese: the program runs in
        // Chinese.
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("missing") << false << false;
        QTest::newRow("held by another program, Chinese") << true << true;
    }
    void readWithAPortThatCannotBeOpened() {
        QFETCH(bool, held);
        QFETCH(bool, chinese);
        if (chinese)
            presetSettings({{"Language", "1"}});
        SimRadio radio;
        std::optional<HeldPort> holder; // another program's lock of the radio's port
        if (held) {
            radio.attachAsPort(1);
            // The lock is placed where Qt's serial port looks for it, so Qt itself refuses the
            // port.
            holder.emplace(qtLockPath(radio.devicePath()));
            QVERIFY(holder->marked());
        } else {
            // Port 1 is pointed at a path that does not exist, so the system refuses it with No
            // such file or directory.
            qputenv("KARVO_COM1", "/nonexistent/karvo-port");
        }
        Running p;
        LinkDialogs seam(p.script);
        const RadioImage before = p.state.document.image;
        // The failure is told twice, once when the connect window loads and once at OK.
        seam.expectPortFailure(2); // when the window loads, and again at OK
        p.script.expectDialog("ConnectForm", [](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            form.cmdOK->click();
            // After the failed OK, the button stays enabled, so the user can try again; then
            // Cancel ends the window.
            QVERIFY(form.cmdOK->isEnabled());
            form.cmdCancel->click();
        });
        p.trigger("MnuProgramRead");
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(seam.portFailures().size(), 2);
        for (const QString& told : seam.portFailures()) {
            QVERIFY(!told.isEmpty());
            if (chinese)
                QVERIFY2(!told.contains(QRegularExpression("[A-Za-z]")), qPrintable(told));
            else
                QCOMPARE(told, QString("No such file or directory"));
        }
        QVERIFY(p.state.document.image == before);
        QVERIFY(p.window().isVisible());
        QVERIFY(p.channelFrame()->isVisible());
        QVERIFY(radio.received().isEmpty());
        // The other program's lock must be left exactly as it was.
        if (held)
            QVERIFY(holder->untouched());
    }

    void writeToAnotherModelCanBeCalledOff() {
        SimRadio radio;
        radio.attachAsPort(1);
        // The radio holds an image of another model and band, so the write asks before overwriting
        // it.
        radio.memory() = programmedImage(0xF9, 0x21, {});
        const RadioImage radioBefore = radio.memory();
        Running p;
        LinkDialogs seam(p.script);
        p.script.expectDialog("ConnectForm", clickOk);
        // The overwrite question is answered Cancel.
        p.script.expectMessage("Model type is wrong.Overwrite?", MsgButton::Cancel);
        p.press(QKeySequence("Ctrl+W"));
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QVERIFY(radio.memory() == radioBefore);
        // No write message reaches the radio, and the exchange is still closed with one End
        // message.
        QCOMPARE(radio.count(SimRadio::Msg::Write), 0);
        QCOMPARE(radio.count(SimRadio::Msg::End), 1);
        QVERIFY(p.channelFrame()->isVisible());
    }
};

// The macro supplies main for this test class.
KARVO_PROGRAM_TEST_MAIN(TestProgramTransfer)
#include "tst_program_transfer.moc"
