/*
 * Drives FrmTest's tuning-data Read and Write against a SimRadio attached as a COM port. Each test
 * checks the exact bytes the radio received, the boxes ScriptedDialogs answered, and what tuneData
 * and tuneDataBackup hold afterwards. init gives every test function a fresh radio with the VHF
 * identity. stateFor builds an AppState for a band and points its session at that port. startWrite
 * makes the reference copy equal before clicking Write. The error cases script one reply for one
 * message kind and check where the exchange stopped; some also rerun the same reply against a
 * TuneDataExchange that has no time-out.
 */
#include "link/link_guard.h"
#include "link/tune_data_exchange.h"
#include "link/tune_data_protocol.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "tuning/frm_test.h"

#include "link/link_test_support.h"
#include "support/fixtures.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <utility>

using namespace karvo;
using karvo::test::hex;
using karvo::test::ScriptedDialogs;
using karvo::test::SimRadio;
using platform::MsgButton;
using platform::MsgIcon;

// The tuning-data window's read and write against the simulated radio: the bytes on the wire, the
// boxes the window shows for the exchange's questions, and what the two TuneData copies hold after.
namespace {

// The number the SimRadio attaches as in init and that stateFor writes into session.comPort, so
// the form's link reaches that radio. The lone-exchange check uses Port + 1 for its second radio.
constexpr int Port = 6;
// The text of the link error box, expected in every error case whether it is answered with Retry
// or Cancel.
const QString LinkErrorText = "please check all connections and communication port settings.";
// The opening every transfer sends before its first Read or Write command. A radio that refuses
// partway receives only a prefix of it, as the wrongRepliesAndCancel rows show.
const QByteArray Handshake = hex("50524F4752414D"
                                 "02"
                                 "06");
// The two identities differ in one byte. With stateFor(0x01), VhfIdentity draws no model question
// and UhfIdentity draws one on a write, as theModelQuestion shows.
const QByteArray VhfIdentity = hex("4A3538313401F8FF");
const QByteArray UhfIdentity = hex("4A3538313421F8FF");

// Sets the image's model and band codes before InitAllFrameData runs on the document and testMode.
// It then points the session at Port, so a click on Read or Write opens the SimRadio that init
// attached.
AppState stateFor(std::uint8_t band) {
    AppState state;
    state.document.image.setModelCode(0xF8);
    state.document.image.setBandCode(band);
    InitAllFrameData(state.document, state.testMode);
    state.session.comPort = Port;
    return state;
}

// Element (j, k) holds 0xA0 + 16j + k; the marker is the VHF one.
TuneRows patternRows() {
    TuneRows rows{};
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 16; ++k)
            rows[j][k] = static_cast<std::uint8_t>(0xA0 + 16 * j + k);
    // Replaces the pattern's 0xA0 at (0, 0) with 0xAA. The read test shows that a first byte of
    // 0x20 gives BandUhf, so (0, 0) is where the marker goes.
    rows[0][0] = 0xAA;
    return rows;
}

// Copies the 16 raw bytes of row j, in the order they go on the wire.
QByteArray rowBytes(const TuneRows& rows, int j) {
    return QByteArray(reinterpret_cast<const char*>(rows[j].data()), 16);
}

// The whole stream of a successful write: Handshake, a header and row 0, a header and row 1, then
// the closing byte. The memory check in the write test shows row 0 landing at 0x380 and row 1 at
// 0x390.
QByteArray writeBytes(const TuneRows& rows) {
    return Handshake + hex("57038010") + rowBytes(rows, 0) + hex("57039010") + rowBytes(rows, 1) + hex("45");
}

// The five tools that must all be disabled while a transfer runs and all enabled again once it
// ends.
const QList<int> LockedTools = {FrmTest::ToolRead, FrmTest::ToolWrite, FrmTest::ToolClose, FrmTest::ToolOpen,
                                FrmTest::ToolSave};

// Returns true only if every tool in LockedTools matches enabled. toolsEnabled(form, false)
// therefore means all five are locked, not just that one of them is.
bool toolsEnabled(const FrmTest& form, bool enabled) {
    for (int tool : LockedTools)
        if (form.cmdTool(tool)->isEnabled() != enabled)
            return false;
    return true;
}

} // namespace

// init and cleanup give each test function its own SimRadio, so scripted replies and received
// bytes never carry over between tests.
class TestTuneTransfer : public QObject {
    Q_OBJECT
    std::unique_ptr<SimRadio> radio_;

    // Valid only between init and cleanup, while radio_ holds a radio.
    SimRadio& radio() { return *radio_; }

    // A Write with TuneData as the window shows it and the reference copy equal, so no change
    // question comes first.
    void startWrite(FrmTest& form, AppState& state, const TuneRows& rows) {
        // SynchronizeArray runs after tuneData is set, so the backup matches the rows about to be
        // written.
        state.testMode.tune.tuneData = rows;
        SynchronizeArray(state.testMode.tune);
        form.ShowTuneData();
        // The click only starts the exchange. Callers wait on transferRunning before checking
        // bytes or dialogs.
        form.cmdTool(FrmTest::ToolWrite)->click();
    }

private slots:
    void init() {
        radio_ = std::make_unique<SimRadio>();
        radio_->setIdentity(VhfIdentity);
        radio_->attachAsPort(Port);
    }
    void cleanup() { radio_.reset(); }

    // The radio holds 64 bytes from 0x380, but only the first 32 (two rows of 16) should end up in
    // tuneData.
    void aReadTakesTheTuningBytesAndMakesThemTheReference() {
        for (int i = 0; i < 64; ++i)
            radio().memory().set(0x380 + i, static_cast<std::uint8_t>(0x20 + i));
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        form.tunGrid()->setFocus();
        script.expectMessage("Reading Completed", MsgButton::Ok);
        form.cmdTool(FrmTest::ToolRead)->click();
        // Checked straight after the click: the read runs asynchronously, and the tools stay
        // locked until it ends.
        QVERIFY(form.transferRunning());
        QVERIFY(toolsEnabled(form, false));
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        const platform::MsgSpec& box = script.messages().back();
        // The completion box has an empty title and the Information icon.
        QCOMPARE(box.title, QString());
        QCOMPARE(box.icon, MsgIcon::Information);
        // Handshake, one read command, then a single byte and the same closing byte that
        // writeBytes ends with.
        QCOMPARE(radio().received(), Handshake + hex("52038040"
                                                     "06"
                                                     "45"));
        QCOMPARE(state.session.transferMode, TransferMode::Read);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(int(state.testMode.tune.tuneData[i / 16][i % 16]), 0x20 + i);
        // The data just read becomes the reference copy, so the form sees no unsaved change.
        QVERIFY(state.testMode.tune.tuneDataBackup == state.testMode.tune.tuneData);
        // Cells show decimal text: cell (1, 1) shows 0x21 as "33", and cell (4, 3) shows 0x2C as
        // "44".
        QCOMPARE(form.cellText(1, 1), QString::number(0x21));
        QCOMPARE(form.cellText(4, 3), QString::number(0x2C));
        QCOMPARE(form.tuneBand(), int(tunegrid::BandUhf)); // 0x20 is not the VHF marker
        QVERIFY(toolsEnabled(form, true));
        // The exchange has released the link guard, so another exchange could start.
        QVERIFY(!LinkGuard::busy());
    }

    void aWriteSendsTwoPacketsAndEndCommand() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        // With languageChinese set, the completion box carries the Chinese text scripted next.
        state.session.languageChinese = true;
        FrmTest form(state.document, state.session, state.testMode);
        const TuneRows rows = patternRows();
        script.expectMessage("写入完毕", MsgButton::Ok);
        startWrite(form, state, rows);
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(radio().received(), writeBytes(rows));
        // Row 1's bytes land 16 bytes on; for example, rows[1][0] is at 0x390.
        for (int i = 0; i < 32; ++i)
            QCOMPARE(radio().memory().at(0x380 + i), rows[i / 16][i % 16]);
        QCOMPARE(state.session.transferMode, TransferMode::Write);
        QVERIFY(state.testMode.tune.tuneData == rows);
        QVERIFY(state.testMode.tune.tuneDataBackup == rows);
    }

    // A reply to the identity request that arrives 300 ms late keeps the exchange running long
    // enough to try leaving the window.
    void whileRunningTheWindowCannotBeLeftNorItsFileTouched() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        radio().script(SimRadio::Msg::Identity, 1, SimRadio::Reply::late(300));
        script.expectMessage("Writing Completed", MsgButton::Ok);
        startWrite(form, state, patternRows());
        // Non-empty received bytes show the exchange has started before the window is probed.
        QTRY_VERIFY(!radio().received().isEmpty()); // the exchange is on the line
        QVERIFY(form.transferRunning());
        QVERIFY(toolsEnabled(form, false));
        // Only the tools lock; the grid stays enabled during the transfer.
        QVERIFY(form.tunGrid()->isEnabled());
        // close() returning false means the close was refused. Escape next must not hide the
        // window either.
        QVERIFY(!form.close()); // the close box
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        QVERIFY(toolsEnabled(form, true));
        // Once the transfer has ended, the same close goes through.
        QVERIFY(form.close());
    }

    // A wrong reply brings up LinkErrorBox at once; Cancel sends nothing more, not even EndCommand.
    void wrongRepliesAndCancel_data() {
        // write chooses the direction, message is the SimRadio::Msg to answer wrongly, answer is
        // the bytes given, and sent is everything the radio should have received.
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("message");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("sent");
        // The first packet is refused, so neither the second header nor the closing byte follows.
        QTest::newRow("first packet refused") << true << int(SimRadio::Msg::Write) << hex("15")
                                              << Handshake + hex("57038010") + rowBytes(patternRows(), 0);
        // Refused at once: only the seven bytes before the rest of Handshake are sent.
        QTest::newRow("program refused")
            << false << int(SimRadio::Msg::Program) << hex("15") << hex("50524F4752414D");
        // Refused after the whole Handshake, before any read command.
        QTest::newRow("confirm refused") << false << int(SimRadio::Msg::Ack) << hex("15") << Handshake;
        // In reply to Read, a header that differs from the read request's, followed by 64 bytes of
        // 0x11.
        QByteArray otherBlock = hex("57039040") + QByteArray(64, char(0x11));
        QTest::newRow("another block")
            << false << int(SimRadio::Msg::Read) << otherBlock << Handshake + hex("52038040");
    }
    void wrongRepliesAndCancel() {
        QFETCH(bool, write);
        QFETCH(int, message);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, sent);
        radio().script(SimRadio::Msg(message), 1, SimRadio::Reply::with(answer));
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        // A snapshot taken before the transfer, used to show that a failed read leaves tuneData
        // untouched.
        const TuneDataState before = state.testMode.tune;
        script.expectMessage(LinkErrorText, MsgButton::Cancel);
        if (write)
            startWrite(form, state, patternRows());
        else
            form.cmdTool(FrmTest::ToolRead)->click();
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        const platform::MsgSpec& box = script.messages().back();
        QCOMPARE(box.title, QString("Error"));
        QCOMPARE(box.icon, MsgIcon::Critical);
        // The box offers Retry and Cancel, in that order.
        QCOMPARE(box.buttons, (QList<MsgButton>{MsgButton::Retry, MsgButton::Cancel}));
        // Leaves time for any late bytes, so the comparison shows nothing at all followed the
        // Cancel.
        QTest::qWait(100);
        QCOMPARE(radio().received(), sent);
        QVERIFY(toolsEnabled(form, true));
        QVERIFY(!LinkGuard::busy());
        // Only reads are checked here, since startWrite has already changed tuneData for a write.
        if (!write)
            QVERIFY(state.testMode.tune.tuneData == before.tuneData);

        // The same reply to the exchange on its own, with no time-out that could come in a test's
        // lifetime: the box still comes, so the wrong reply brought it, not the time-out.
        SimRadio lone;
        // A second radio on Port + 1, with a session pointed there, so it doesn't collide with the
        // one from init.
        lone.setIdentity(VhfIdentity);
        lone.attachAsPort(Port + 1);
        lone.script(SimRadio::Msg(message), 1, SimRadio::Reply::with(answer));
        AppState alone = stateFor(0x01);
        alone.session.comPort = Port + 1;
        alone.testMode.tune.tuneData = patternRows();
        using Direction = TuneDataExchange::Direction;
        // Runs the exchange outside the form. WithoutTimeOut wraps it, so any box that comes can
        // only be the reply's doing.
        test::WithoutTimeOut<TuneDataExchange> exchange(alone.document, alone.session, alone.testMode,
                                                        write ? Direction::Write : Direction::Read);
        // Exactly one question, LinkError, must be the first the exchange asks; the bytes sent up
        // to that point match the form's run.
        QCOMPARE(test::QuestionsUpToTheFirst(exchange, tunerw::StepPacingMs),
                 QList<LinkQuestion::Kind>{LinkQuestion::Kind::LinkError});
        QCOMPARE(lone.received(), sent);
    }

    // Retry goes on where the radio stands. One that answered "PROGRAM", however wrongly, waits for
    // the identity request. Where nothing came back (the box 1000 ms after the send), the radio may
    // not have heard "PROGRAM", or heard it and its Ack was lost: the first Retry sends "PROGRAM"
    // again, the next one asks the identity. A radio switched off and on under the box after it
    // answered ignores the identity request its answers called for: the silent Retry after it sends
    // "PROGRAM". Both directions complete.
    void aRetryGoesOnWhereTheRadioStands_data() {
        // answer selects a case in the switch below, and boxes is the number of error boxes
        // answered with Retry. before plus the normal stream from its eighth byte on must equal
        // all the radio received. For example, the wrong-answer row's "PROGRAM" restores exactly
        // the normal stream, so its Retry repeated nothing.
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("answer");        // how the radio meets the transfer, below
        QTest::addColumn<QByteArray>("before"); // sent before the identity request that completes
        QTest::addColumn<int>("boxes");
        for (const bool write : {false, true}) {
            const char* name = write ? "write" : "read";
            QTest::addRow("%s, no answer: PROGRAM again", name)
                << write << 0 << QByteArray("PROGRAMPROGRAM") << 1;
            QTest::addRow("%s, wrong answer: identity request", name)
                << write << 1 << QByteArray("PROGRAM") << 1;
            QTest::addRow("%s, PROGRAM heard and its Ack lost: PROGRAM again, then identity request", name)
                << write << 2 << QByteArray("PROGRAMPROGRAM") << 2;
            QTest::addRow("%s, identity reply lost, radio off and on: identity request, then PROGRAM", name)
                << write << 3 << QByteArray("PROGRAM\x02\x02PROGRAM") << 2;
            QTest::addRow("%s, radio on under the box with a stray byte: identity request, then PROGRAM",
                          name)
                << write << 4 << QByteArray("PROGRAM\x02PROGRAM") << 2;
        }
    }
    void aRetryGoesOnWhereTheRadioStands() {
        QFETCH(bool, write);
        QFETCH(int, answer);
        QFETCH(QByteArray, before);
        QFETCH(int, boxes);
        // Preloaded so the read's final check can expect 0x21 at [0][1].
        for (int i = 0; i < 64; ++i)
            radio().memory().set(0x380 + i, static_cast<std::uint8_t>(0x20 + i));
        switch (answer) {
        case 0: // silence
        // Case 4 shares case 0's silence; the two differ only in the stray byte that the switch
        // under the box adds below.
        case 4: // silence, then the radio is switched on under the box with a stray byte
            radio().script(SimRadio::Msg::Program, 1, SimRadio::Reply::silence());
            break;
        case 1: // a wrong answer
            radio().script(SimRadio::Msg::Program, 1, SimRadio::Reply::with(hex("15")));
            break;
        case 2: // "PROGRAM" heard, its Ack lost
            radio().script(SimRadio::Msg::Program, 1, SimRadio::Reply::lost());
            break;
        case 3: // the identity reply lost, then the radio is switched off and on under the box
            radio().script(SimRadio::Msg::Identity, 1, SimRadio::Reply::lost());
            break;
        }
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        // One Retry for each error box the row expects.
        for (int i = 0; i < boxes; ++i)
            script.expectMessage(LinkErrorText, MsgButton::Retry);
        bool switched = false;
        // The callback may run each time the box is open. std::exchange sets switched and returns
        // its old value, so the radio is switched only on the first run. Case 4 injects the stray
        // 0x00; case 3 injects nothing.
        if (answer >= 3)
            script.whileOpen(LinkErrorText, [&] {
                if (!std::exchange(switched, true))
                    radio().switchOffAndOn(answer == 4 ? hex("00") : QByteArray());
            });
        script.expectMessage(write ? "Writing Completed" : "Reading Completed", MsgButton::Ok);
        QElapsedTimer clock;
        clock.start();
        const TuneRows rows = patternRows();
        if (write)
            startWrite(form, state, rows);
        else
            form.cmdTool(FrmTest::ToolRead)->click();
        QTRY_VERIFY(!script.messages().empty());
        // Every case except the wrong answer brings the box only after the reply time-out has
        // passed since the click. The wrong answer brings it at once.
        if (answer != 1)
            QVERIFY2(clock.elapsed() >= tuneproto::ReplyTimeoutMs,
                     qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
        // The normal stream from its eighth byte on; before supplies the first seven bytes plus
        // whatever the Retries repeated.
        const QByteArray rest = write ? writeBytes(rows).mid(7)
                                      : Handshake.mid(7) + hex("52038040"
                                                               "06"
                                                               "45");
        QCOMPARE(switched, answer >= 3);
        QCOMPARE(radio().received(), before + rest);
        // The closing byte reached the radio, so it left program mode.
        QVERIFY(!radio().inProgramMode());
        if (write) {
            // Two Write messages mean no packet was sent twice. 0x391 holds rows[1][1], which is
            // 0xB1.
            QCOMPARE(radio().count(SimRadio::Msg::Write), 2);
            QCOMPARE(int(radio().memory().at(0x391)), int(rows[1][1]));
        } else {
            QCOMPARE(int(state.testMode.tune.tuneData[0][1]), 0x21);
        }
    }

    // Only four of the identity's eight bytes arrive. The exchange waits for the rest, so the box
    // comes only at the time-out, and nothing is sent after the identity request.
    void aShortReplyIsLeftToTheTimeOut() {
        radio().script(SimRadio::Msg::Identity, 1, SimRadio::Reply::with(hex("4A353831")));
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectMessage(LinkErrorText, MsgButton::Cancel);
        QElapsedTimer clock;
        clock.start();
        form.cmdTool(FrmTest::ToolRead)->click();
        // A wider bound than the default, since the time-out alone has to pass.
        QTRY_VERIFY_WITH_TIMEOUT(!form.transferRunning(), 3000);
        QVERIFY(clock.elapsed() >= tuneproto::ReplyTimeoutMs);
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(radio().received(), hex("50524F4752414D"
                                         "02"));
    }

    // A radio of another band: the main write's model question; Cancel ends with EndCommand only.
    void theModelQuestion_data() {
        // The answer given to the model question, and whether the rows are then written.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK writes on") << int(MsgButton::Ok) << true;
        QTest::newRow("Cancel ends with E") << int(MsgButton::Cancel) << false;
    }
    void theModelQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        // The radio reports another band than stateFor(0x01), which brings the model question on a
        // write.
        radio().setIdentity(UhfIdentity);
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectMessage("Model type is wrong.Overwrite?", MsgButton(answer));
        if (written)
            script.expectMessage("Writing Completed", MsgButton::Ok);
        const TuneRows rows = patternRows();
        startWrite(form, state, rows);
        QTRY_VERIFY(!form.transferRunning());
        // Leaves time for late bytes, so a Cancel that sent more would be seen.
        QTest::qWait(50);
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(script.messages().front().title, QString("Warning"));
        // After Cancel only Handshake and the closing byte are sent; after OK the full write is
        // sent.
        QCOMPARE(radio().received(), written ? writeBytes(rows) : Handshake + hex("45"));
        QVERIFY(toolsEnabled(form, true));
    }

    // Against the same mismatched radio, only the completion box is scripted for a read.
    void aReadAsksNoModelQuestion() {
        radio().setIdentity(UhfIdentity);
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        script.expectMessage("Reading Completed", MsgButton::Ok);
        form.cmdTool(FrmTest::ToolRead)->click();
        QTRY_VERIFY(!form.transferRunning());
        KARVO_VERIFY_DIALOGS(script);
    }

    // The address of a local stands as the other owner. The guard is released right after the
    // click, so the click alone has to have refused.
    void theLinkHeldByAnotherExchangeStartsNothing() {
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        const int other = 0;
        QVERIFY(LinkGuard::acquire(&other));
        form.cmdTool(FrmTest::ToolRead)->click();
        LinkGuard::release(&other);
        QVERIFY(!form.transferRunning());
        QVERIFY(toolsEnabled(form, true));
        QTest::qWait(100);
        // Checked after a wait, so an exchange that started late would still show up in the bytes.
        QVERIFY(radio().received().isEmpty());
        KARVO_VERIFY_DIALOGS(script);
    }

    // The line goes while the error box stands: the window tells of it only once the box has been
    // answered, whichever answer, and is left ready for the next transfer or its Close.
    void aLineLostUnderTheErrorBoxIsToldOnceItIsAnswered_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Retry") << int(MsgButton::Retry);
        QTest::newRow("Cancel") << int(MsgButton::Cancel);
    }
    void aLineLostUnderTheErrorBoxIsToldOnceItIsAnswered() {
        QFETCH(int, answer);
        // The identity request gets no answer, so the error box arrives at the time-out.
        radio().script(SimRadio::Msg::Identity, 1, SimRadio::Reply::silence());
        ScriptedDialogs script;
        // The seam records port failure reports alongside the script's message boxes.
        test::LinkDialogs seam(script);
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.show();
        script.expectMessage(LinkErrorText, MsgButton(answer));
        int shownInTheBox = -1;
        // While the box stands, the radio vanishes. shownInTheBox counts every box and port
        // failure seen so far, and must equal 1 (the error box alone).
        seam.whileOpen(LinkErrorText, [&] {
            QVERIFY(form.exchange());
            radio().vanish();
            // The exchange notes the loss under the box: it closes the port and says nothing yet.
            QTRY_VERIFY(!form.exchange()->port().isOpen());
            QCoreApplication::processEvents(); // whatever the loss posted has run
            shownInTheBox = static_cast<int>(script.messages().size() + seam.portFailures().size());
        });
        // Exactly one port failure report, shown after the box has been answered.
        seam.expectPortFailure();
        form.cmdTool(FrmTest::ToolRead)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.transferRunning(), 5000);
        KARVO_VERIFY_LINK_DIALOGS(seam);
        QCOMPARE(shownInTheBox, 1);
        // At most one box stood at any moment, so the failure never stacked on the error box.
        QCOMPARE(script.mostStanding(), 1);
        QVERIFY(form.isVisible());
        QVERIFY(toolsEnabled(form, true));
        QVERIFY(!LinkGuard::busy());
        QVERIFY(form.close());
    }

    void aPortThatCannotBeOpenedIsReported() {
        // Maps this COM number to a path that cannot be opened.
        qputenv("KARVO_COM" + QByteArray::number(Port), "/nonexistent/tty");
        ScriptedDialogs script;
        AppState state = stateFor(0x01);
        FrmTest form(state.document, state.session, state.testMode);
        form.cmdTool(FrmTest::ToolRead)->click();
        // Counted without waiting: the failure box is shown within the click itself.
        QCOMPARE(script.messages().size(), std::size_t(1));
        const platform::MsgSpec& box = script.messages().back();
        QVERIFY(!box.text.isEmpty());
        QCOMPARE(box.title, QString("Error"));
        // An Exclamation icon, unlike the link error box's Critical one.
        QCOMPARE(box.icon, MsgIcon::Exclamation);
        QVERIFY(!form.transferRunning());
        QVERIFY(toolsEnabled(form, true));
        QVERIFY(!LinkGuard::busy());
    }
};

QTEST_MAIN(TestTuneTransfer)
#include "tst_tune_transfer.moc"
