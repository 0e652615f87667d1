#include "exchange_bench.h"
#include "link/link_exchange.h"
#include "link/link_guard.h"
#include "model/app_state.h"
#include "model/model_band_table.h"
#include "platform/text.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

namespace {

// A read on its own, with no window, against the radio answering `kind`'s `nth` message as scripted:
// the questions it asks are noted in order, and left unanswered.
struct LoneRead {
    LoneRead(Msg kind, int nth, const SimRadio::Reply& reply) {
        radio.attachAsPort(Port);
        radio.script(kind, nth, reply);
        QObject::connect(&exchange, &LinkExchange::question, &exchange,
                         [this](const LinkQuestion& q) { asked << q.kind; });
    }
    SimRadio radio;
    AppState st = freshState();
    ReadExchange exchange{st.document, st.session};
    QList<LinkQuestion::Kind> asked;
};

} // namespace

// Silence, wrong and late replies, and a lost port, during reads and writes.
class TestLinkFaults : public QObject {
    Q_OBJECT
private slots:
    // An exchange runs without any window: it asks, stands still until answered, and goes on from
    // the answer. Nothing is sent and nothing arriving is taken while the question is open.
    void anExchangeAloneStandsStillWhileItAsks() {
        LoneRead read(Msg::Read, 2, SimRadio::Reply::silence());
        auto& [radio, st, exchange, asked] = read;
        QVERIFY(exchange.start(rw::StartDelayMs));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
        QCOMPARE(asked.front(), LinkQuestion::Kind::LinkError);
        QCOMPARE(exchange.state(), LinkExchange::State::Asking);
        const QByteArray sentBeforeAnswer = radio.received();
        msleepLoop(400); // longer than any time-out: nothing moves without an answer
        QCOMPARE(radio.received(), sentBeforeAnswer);
        QCOMPARE(exchange.state(), LinkExchange::State::Asking);

        exchange.answer(MsgButton::Retry);
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 10000);
        QCOMPARE(asked.back(), LinkQuestion::Kind::Completed);
        QVERIFY(st.document.image == radio.memory()); // replaced once complete, before the last box
        QVERIFY(exchange.running());
        exchange.answer(MsgButton::Ok);
        QCOMPARE(exchange.outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(!exchange.running());
    }

    // A machine too busy to turn the event loop in time: the radio's reply reaches the line well
    // before the time-out, but the program comes round to the line only after it. The reply is
    // the reply, not silence: the read goes on to its end with no box.
    void aReplyOnTheLineWhenTheTimeOutFiresIsTaken_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::newRow("PROGRAM's Ack") << int(Msg::Program) << 1;
        QTest::newRow("the identity") << int(Msg::Identity) << 1;
        QTest::newRow("block 3") << int(Msg::Read) << 3;
        QTest::newRow("the Ack after block 3") << int(Msg::Ack) << 4;
    }
    void aReplyOnTheLineWhenTheTimeOutFiresIsTaken() {
        QFETCH(int, kind);
        QFETCH(int, nth);
        LoneRead read(Msg(kind), nth, SimRadio::Reply::late(rw::ReadTimeoutMs / 3));
        auto& [radio, st, exchange, asked] = read;
        QVERIFY(exchange.start(rw::StartDelayMs));
        QVERIFY(QTest::qWaitFor([&] { return radio.count(Msg(kind)) == nth; }, 10000));
        // The radio has the message; the machine stalls past the time-out. The radio's answer
        // comes due first, then the time-out, both on the same turn of the loop.
        QThread::msleep(rw::ReadTimeoutMs + 100);
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 10000);
        QCOMPARE(asked, QList<LinkQuestion::Kind>{LinkQuestion::Kind::Completed});
        QVERIFY(st.document.image == radio.memory());
        exchange.answer(MsgButton::Ok);
        QCOMPARE(exchange.outcome(), LinkExchange::Outcome::Finished);
    }

    // Only a radio that may not have heard "PROGRAM" is sent it again; one that answered, however
    // wrongly, is in its handshake and ignores a second one, so Retry goes on at the identity.
    void retryAfterAFailedProgramRequest_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("no answer: PROGRAM again") << false << QByteArray("PROGRAM") + fullReadBytes();
        QTest::newRow("wrong answer: identity request") << true << fullReadBytes();
    }
    void retryAfterAFailedProgramRequest() {
        QFETCH(bool, answered);
        QFETCH(QByteArray, wire);
        Bench b;
        b.radio.script(Msg::Program, 1,
                       answered ? SimRadio::Reply::with(bytes({0x15})) : SimRadio::Reply::silence());
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), wire);
        QVERIFY(b.st.document.image == b.radio.memory());
        QVERIFY(!b.st.session.radioInProgramMode);
    }

    // The radio itself: a second "PROGRAM" in its handshake gets no answer; the identity request
    // does, and after EndCommand "PROGRAM" is answered again.
    void theSimulatedRadioIgnoresASecondProgram() {
        SimRadio radio;
        platform::SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        auto exchange = [&](const QByteArray& message, int waitMs) {
            port.takeUpTo(port.available());
            port.write(message);
            msleepLoop(waitMs);
            return port.takeUpTo(port.available());
        };
        QCOMPARE(exchange("PROGRAM", 100), bytes({0x06}));
        QCOMPARE(exchange("PROGRAM", 200), QByteArray());
        QCOMPARE(exchange(bytes({0x02}), 100), radio.identity());
        QCOMPARE(exchange(bytes({0x45}), 100), bytes({0x06}));
        QCOMPARE(exchange("PROGRAM", 100), bytes({0x06}));
        QCOMPARE(radio.count(Msg::Program), 3);
    }

    void retryAfterSilentBlockResumesAtIdentityAndRereads() {
        Bench b;
        b.radio.script(Msg::Read, 3, SimRadio::Reply::silence());
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        int progressInBox = -1;
        b.seam.whileOpen(LinkErrorText, [&] { progressInBox = progressValue(); });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), handshake() + blockRequests(1, 3) + fullReadBytes().mid(7));
        QVERIFY(b.st.document.image == b.radio.memory());
        QCOMPARE(progressInBox, 2);
        const platform::MsgSpec& box = b.script.messages().front();
        QCOMPARE(box.title, QString("Error"));
        QCOMPARE(box.icon, platform::MsgIcon::Critical);
        QCOMPARE(box.buttons, QList<MsgButton>({MsgButton::Retry, MsgButton::Cancel}));
        QCOMPARE(box.defaultButton, MsgButton::Retry);
    }

    void retryAfterRefusedPacketRestartsAtPacketOne() {
        Bench b;
        b.radio.script(Msg::Write, 10, SimRadio::Reply::with(bytes({0x15})));
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        int progressInBox = -1;
        b.seam.whileOpen(LinkErrorText, [&] { progressInBox = progressValue(); });
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), handshake() + packets(b.st.document.image, 1, 10) + bytes({0x02, 0x06}) +
                                         packets(b.st.document.image, 1, 49) + bytes({0x45}));
        QCOMPARE(progressInBox, 10); // the refused packet has moved the bar already
    }

    void cancelInLinkErrorBoxSendsOnlyEndAndKeepsImage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QByteArray>("answer"); // empty: silence
        QTest::newRow("read: no Ack to PROGRAM") << 0 << int(Msg::Program) << 1 << QByteArray();
        QTest::newRow("read: no identity") << 0 << int(Msg::Identity) << 1 << QByteArray();
        QTest::newRow("read: short identity") << 0 << int(Msg::Identity) << 1 << bytes({0x4A, 0x35, 0x38});
        QTest::newRow("read: block 3 silent") << 0 << int(Msg::Read) << 3 << QByteArray();
        QTest::newRow("read: block 5 wrong first byte") << 0 << int(Msg::Read) << 5 << QByteArray(68, 'X');
        QTest::newRow("read: block 17 wrong first byte") << 0 << int(Msg::Read) << 17 << QByteArray(68, 'X');
        QTest::newRow("read: no Ack after block 4") << 0 << int(Msg::Ack) << 5 << QByteArray();
        QTest::newRow("write: packet 10 silent") << 1 << int(Msg::Write) << 10 << QByteArray();
        QTest::newRow("write: packet 49 refused") << 1 << int(Msg::Write) << 49 << bytes({0x15});
    }
    void cancelInLinkErrorBoxSendsOnlyEndAndKeepsImage() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(QByteArray, answer);
        Bench b;
        b.radio.script(Msg(kind), nth,
                       answer.isEmpty() ? SimRadio::Reply::silence() : SimRadio::Reply::with(answer));
        b.st.document.filePath = "/data/radio.dat";
        b.st.session.checkPttIdCode = true;
        b.st.document.image.set(addr::channelRecord(1) + 14, 0xB1);
        const AppState before = b.st;
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        QByteArray sentBeforeBox;
        b.seam.whileOpen(LinkErrorText, [&] { sentBeforeBox = b.radio.received(); });
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        msleepLoop(50);
        QCOMPARE(b.radio.received(), sentBeforeBox + bytes({0x45}));
        QVERIFY(b.st.document.image == before.document.image);
        QCOMPARE(b.st.document.filePath, before.document.filePath);
        QCOMPARE(b.st.session.transferMode, mode == 0 ? TransferMode::Read : TransferMode::Write);
        QVERIFY(b.st.session.checkPttIdCode);
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
        QVERIFY(!LinkGuard::busy());
    }

    // A reply is judged only once it is complete: a short one, whatever its first byte, waits for the
    // time-out; a complete wrong one fails at once.
    void wrongBlockRepliesAreJudgedWhenComplete_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("NAK to a block request") << bytes({0x15}) << false;
        QTest::newRow("ten bytes with a wrong first byte") << QByteArray(10, 'X') << false;
        QTest::newRow("68 bytes with a wrong first byte") << QByteArray(68, 'X') << true;
    }
    void wrongBlockRepliesAreJudgedWhenComplete() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, atOnce);
        Bench b;
        QElapsedTimer clock;
        clock.start();
        qint64 requestAt = -1, boxAt = -1;
        connect(&b.radio, &SimRadio::messageReceived, this, [&](Msg kind) {
            if (kind == Msg::Read && b.radio.count(Msg::Read) == 4)
                requestAt = clock.elapsed();
        });
        b.radio.script(Msg::Read, 4, SimRadio::Reply::with(answer));
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        b.seam.whileOpen(LinkErrorText, [&] { boxAt = clock.elapsed(); });
        const RadioImage before = b.st.document.image;
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        const qint64 waited = boxAt - requestAt;
        const qint64 timeOut = rw::ReadTimeoutMs + LinkExchange::ErrorPauseMs;
        if (atOnce)
            QVERIFY2(waited < timeOut - 50, qPrintable(QString::number(waited)));
        else
            QVERIFY2(waited >= timeOut - 5, qPrintable(QString::number(waited)));
        QVERIFY(b.st.document.image == before);
    }

    void lateReplyWhileBoxIsOpenIsDropped() {
        Bench b;
        b.radio.script(Msg::Identity, 1, SimRadio::Reply::late(450));
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        QByteArray atOpen, atClose;
        int stepAtOpen = 0, stepAtClose = 0;
        b.seam.whileOpen(LinkErrorText, [&] {
            auto* form = qobject_cast<ConnectForm*>(QApplication::activeModalWidget());
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<ConnectForm*>(w))
                    form = f;
            atOpen = b.radio.received();
            stepAtOpen = form->exchange()->step();
            msleepLoop(300); // the late identity arrives now
            atClose = b.radio.received();
            stepAtClose = form->exchange()->step();
        });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(atClose, atOpen);
        QCOMPARE(stepAtOpen, int(IdentifyStep));
        QCOMPARE(stepAtClose, int(IdentifyStep));
        QCOMPARE(b.radio.received(), QByteArray("PROGRAM") + bytes({0x02}) + fullReadBytes().mid(7));
        QVERIFY(b.st.document.image == b.radio.memory());
    }

    void vanishedPortEndsTheExchange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        // The line goes while the link error box is open, answered so; empty: no box.
        QTest::addColumn<QString>("inBox");
        QTest::newRow("read: at block 5") << 0 << int(Msg::Read) << 5 << QString();
        QTest::newRow("read: at identity") << 0 << int(Msg::Identity) << 1 << QString();
        QTest::newRow("write: at packet 10") << 1 << int(Msg::Write) << 10 << QString();
        QTest::newRow("read: while the error box is open, Retry") << 0 << int(Msg::Read) << 3 << "Retry";
        QTest::newRow("write: while the error box is open, Cancel") << 1 << int(Msg::Write) << 4 << "Cancel";
    }
    void vanishedPortEndsTheExchange() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(QString, inBox);
        Bench b;
        const AppState before = b.st;
        b.expectWindow();
        if (!inBox.isEmpty()) {
            b.radio.script(Msg(kind), nth, SimRadio::Reply::silence());
            b.script.expectMessage(LinkErrorText, inBox == "Retry" ? MsgButton::Retry : MsgButton::Cancel);
            b.seam.whileOpen(LinkErrorText, [&] {
                b.radio.vanish();
                msleepLoop(30);
            });
        } else {
            b.radio.script(Msg(kind), nth, SimRadio::Reply::lineGone());
        }
        b.seam.expectPortFailure();
        QElapsedTimer clock;
        clock.start();
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(clock.elapsed() < 3000);
        // What ended the exchange, not a system text left over from an earlier call.
        QCOMPARE(b.seam.portFailures(),
                 QStringList{"The device " + b.radio.devicePath() + " has been removed."});
        QVERIFY(b.st.document.image == before.document.image);
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
        QVERIFY(!LinkGuard::busy());
        // The port's box came after the error box, not over it.
        QCOMPARE(b.script.mostStanding(), 1);
    }

    void portThatCannotBeOpenedLeavesTheWindowReady() {
        Bench b;
        qputenv("KARVO_COM7", "/nonexistent/ttyKARVO");
        b.st.session.comPort = 7;
        b.seam.expectPortFailure(2); // the trial open at load, then OK
        bool okStillEnabled = false;
        b.script.expectDialog("ConnectForm", [&](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            form.cmdOK->click();
            okStillEnabled = form.cmdOK->isEnabled() && form.cmdCancel->isEnabled() && !form.exchangeBusy();
            form.cmdCancel->click();
        });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(okStillEnabled);
        QVERIFY(!LinkGuard::busy());
        QCOMPARE(b.calls,
                 QStringList({"layoutAfterTransfer", "restoreChannelWindowItem", "showChannelWindow"}));
        qunsetenv("KARVO_COM7");
    }

    void chineseBoxesOfAWrite() {
        Bench b;
        b.st.session.languageChinese = true;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x01, 0xF9, 0xFF}));
        b.radio.script(Msg::Write, 3, SimRadio::Reply::silence());
        const QString warning = "机型类型错误。是否改写？";
        b.expectWindow();
        b.script.expectMessage(warning, MsgButton::Ok);
        b.script.expectMessage("检查所有连接及通信端口设置。", MsgButton::Retry);
        b.script.expectMessage(warning, MsgButton::Ok); // the identity is asked again on Retry
        b.script.expectMessage("写入完毕", MsgButton::Ok);
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        const auto& shown = b.script.messages();
        QCOMPARE(shown.at(0).title, QString("警告"));
        QCOMPARE(shown.at(1).title, QString("错误"));
        QVERIFY(shown.at(3).title.isEmpty());
        QCOMPARE(b.radio.received(), handshake() + packets(b.st.document.image, 1, 3) + bytes({0x02, 0x06}) +
                                         packets(b.st.document.image, 1, 49) + bytes({0x45}));
    }
};

QTEST_MAIN(TestLinkFaults)
#include "tst_link_faults.moc"
