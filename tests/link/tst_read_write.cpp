#include "link/link_exchange.h"
#include "link/link_guard.h"
#include "link/protocol.h"
#include "link/transfer_commands.h"
#include "link_test_support.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"
#include "support/sim_radio.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

namespace {

const QString LinkErrorText = "please check all connections and communication port settings.";
constexpr int Port = 3;

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

QByteArray handshake() { return QByteArray("PROGRAM") + bytes({0x02, 0x06}); }

// Every byte a complete read sends: handshake, 17 requests each followed by its Ack, 'E'.
QByteArray fullReadBytes() {
    QByteArray b = handshake();
    for (int r = 1; r <= 17; ++r) {
        const int a = std::min(r, 16) * 0x40 - 0x40;
        b += bytes({0x52, a >> 8, a & 0xFF, 0x40, 0x06});
    }
    return b + bytes({0x45});
}

QByteArray fullWriteBytes(const RadioImage& image) {
    QByteArray b = handshake();
    for (int p = 1; p <= 49; ++p)
        b += protocol::BuildWritePacket(p, image);
    return b + bytes({0x45});
}

QByteArray blockRequests(int from, int to) {
    QByteArray b;
    for (int r = from; r <= to; ++r) {
        const int a = std::min(r, 16) * 0x40 - 0x40;
        b += bytes({0x52, a >> 8, a & 0xFF, 0x40});
        if (r < to)
            b += bytes({0x06});
    }
    return b;
}

QByteArray packets(const RadioImage& image, int from, int to) {
    QByteArray b;
    for (int p = from; p <= to; ++p)
        b += protocol::BuildWritePacket(p, image);
    return b;
}

int progressValue() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* bar = qobject_cast<QProgressBar*>(w); bar && bar->objectName() == "PrgValue")
            return bar->value();
    return -1;
}

AppState freshState() {
    AppState st;
    st.image.setBandCode(0x01);
    st.image.setModelCode(0xF8);
    InitAllFrameData(st);
    st.comPort = Port;
    return st;
}

// A whole Read or Write command against the radio, with every hook recorded in order.
struct Bench {
    SimRadio radio;
    AppState st = freshState();
    ScriptedDialogs script;
    LinkDialogs seam{script};
    TransferCommands commands{st, nullptr};
    QStringList calls;

    Bench() {
        radio.attachAsPort(Port);
        commands.hooks.refreshChannelGrid = [this] { calls << "refresh"; };
        commands.hooks.setMainTitle = [this](const QString& t) { calls << "title " + t; };
        commands.hooks.unloadEditorWindows = [this] { calls << "unload"; };
        commands.hooks.layoutChannelGrid = [this] { calls << "layout"; };
        commands.hooks.restoreChannelWindowItem = [this] { calls << "restore"; };
        commands.hooks.showChannelWindow = [this] { calls << "show"; };
    }
    void expectWindow() {
        script.expectDialog("ConnectForm", [](QDialog& d) { clickOkAndWait(d); });
    }
};

} // namespace

class TestReadWrite : public QObject {
    Q_OBJECT
private slots:
    void fullReadReplacesImageWithRadioMemory() {
        Bench b;
        b.st.filePath = "/home/user/old.dat";
        b.st.priorityChannelInvalid = true;
        b.expectWindow();
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        int progressAtEnd = -1;
        b.seam.whileOpen("Reading Completed", [&] { progressAtEnd = progressValue(); });
        QElapsedTimer clock;
        clock.start();
        b.commands.OnProgramRead();
        const qint64 took = clock.elapsed();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);

        QCOMPARE(b.radio.received(), fullReadBytes());
        QVERIFY(b.st.image == b.radio.memory());
        QCOMPARE(b.st.transferMode, int(TransferFinished));
        QCOMPARE(b.st.filePath, std::string("KARVO.dat"));
        QVERIFY(!b.st.priorityChannelInvalid);
        QCOMPARE(b.calls, QStringList({"refresh", "title " + qs(BuildMainTitle(b.st)), "unload", "layout",
                                       "restore", "show"}));
        const platform::MsgSpec& done = b.script.messages().back();
        QCOMPARE(done.icon, platform::MsgIcon::Information);
        QVERIFY(done.title.isEmpty());
        QVERIFY(!LinkGuard::busy());
        QCOMPARE(progressAtEnd, 16);
        // 17 blocks at 40 + 15 ms pacing, the 250 ms before 'E' and the closing waits.
        QVERIFY2(took < 2500, qPrintable(QString::number(took)));
    }

    void fullWriteSendsThePlanAndLeavesTheRestOfTheRadio() {
        Bench b;
        for (int a = 0; a < addr::ImageSize; ++a)
            if (a != addr::BandCode && a != addr::ModelCode)
                b.st.image.set(a, static_cast<std::uint8_t>(0xA0 ^ (a & 0x3F)));
        b.st.checkPttIdCode = true;
        b.st.image.set(addr::channelRecord(5) + 14, 0xB1); // channel 5 sends a PTT ID
        b.st.pttIdCodeMissing = 0;
        const RadioImage before = b.st.image;
        const RadioImage radioBefore = b.radio.memory();
        b.expectWindow();
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        int progressAtEnd = -1;
        b.seam.whileOpen("Writing Completed", [&] { progressAtEnd = progressValue(); });
        QElapsedTimer clock;
        clock.start();
        b.commands.OnProgramWrite();
        const qint64 took = clock.elapsed();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);

        QCOMPARE(b.radio.received(), fullWriteBytes(before));
        QVERIFY(b.st.image == before);
        for (int a = 0; a < addr::ImageSize; ++a) {
            std::uint8_t expected = before.at(a);
            if (a < 0x10)
                expected = protocol::FixedFirstPacket.at(static_cast<std::size_t>(a));
            else if ((a >= 0x180 && a < 0x1B8) || a >= 0x340)
                expected = radioBefore.at(a);
            QVERIFY2(b.radio.memory().at(a) == expected, qPrintable(QString::number(a, 16)));
        }
        QCOMPARE(b.st.transferMode, int(TransferFinished));
        QVERIFY(!b.st.checkPttIdCode);
        QCOMPARE(progressAtEnd, 49);
        QCOMPARE(b.calls, QStringList({"unload", "layout", "restore", "show"}));
        QVERIFY2(took < 1500, qPrintable(QString::number(took)));
    }

    void repliesInPiecesAreGathered_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("read: identity in two parts") << 0 << int(Msg::Identity) << 1 << 2 << 30;
        QTest::newRow("read: identity byte by byte") << 0 << int(Msg::Identity) << 1 << 8 << 10;
        QTest::newRow("read: every block in three parts") << 0 << int(Msg::Read) << 0 << 3 << 10;
        QTest::newRow("read: the last block in two slow parts") << 0 << int(Msg::Read) << 17 << 2 << 150;
        QTest::newRow("write: identity in two parts") << 1 << int(Msg::Identity) << 1 << 2 << 40;
    }
    void repliesInPiecesAreGathered() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(int, pieces);
        QFETCH(int, gapMs);
        Bench b;
        b.radio.script(Msg(kind), nth, SimRadio::Reply::inPieces(pieces, gapMs));
        b.expectWindow();
        b.script.expectMessage(mode == 0 ? "Reading Completed" : "Writing Completed", MsgButton::Ok);
        const RadioImage image = b.st.image;
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        if (mode == 0) {
            QCOMPARE(b.radio.received(), fullReadBytes());
            QVERIFY(b.st.image == b.radio.memory());
        } else {
            QCOMPARE(b.radio.received(), fullWriteBytes(image));
        }
    }

    void retryAfterNoAnswerToProgramSendsProgramAgain() {
        Bench b;
        b.radio.script(Msg::Program, 1, SimRadio::Reply::silence());
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), "PROGRAM" + fullReadBytes());
        QVERIFY(b.st.image == b.radio.memory());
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
        QVERIFY(b.st.image == b.radio.memory());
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
        QCOMPARE(b.radio.received(),
                 handshake() + packets(b.st.image, 1, 10) + bytes({0x02, 0x06}) + packets(b.st.image, 1, 49) +
                     bytes({0x45}));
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
        QTest::newRow("read: block 5 wrong first byte")
            << 0 << int(Msg::Read) << 5 << QByteArray(68, 'X');
        QTest::newRow("read: block 17 wrong first byte")
            << 0 << int(Msg::Read) << 17 << QByteArray(68, 'X');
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
        b.radio.script(Msg(kind), nth, answer.isEmpty() ? SimRadio::Reply::silence() : SimRadio::Reply::with(answer));
        b.st.filePath = "/data/radio.dat";
        b.st.checkPttIdCode = true;
        b.st.image.set(addr::channelRecord(1) + 14, 0xB1);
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
        QVERIFY(b.st.image == before.image);
        QCOMPARE(b.st.filePath, before.filePath);
        QCOMPARE(b.st.transferMode, mode);
        QVERIFY(b.st.checkPttIdCode);
        QCOMPARE(b.calls, QStringList({"unload", "layout", "restore", "show"}));
        QVERIFY(!LinkGuard::busy());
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
        QVERIFY(b.st.image == b.radio.memory());
    }

    void modelMismatchCheck_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("warns");
        QTest::newRow("same model") << 0x01 << 0xF8 << false;
        QTest::newRow("other band") << 0x02 << 0xF8 << true;
        QTest::newRow("other model") << 0x01 << 0xF9 << true;
        QTest::newRow("model 0x33 fits any") << 0x01 << 0x33 << false;
        QTest::newRow("model 0x33, other band") << 0x21 << 0x33 << true;
    }
    void modelMismatchCheck() {
        QFETCH(int, band);
        QFETCH(int, model);
        QFETCH(bool, warns);
        RadioImage image;
        image.setBandCode(0x01);
        image.setModelCode(0xF8);
        QCOMPARE(ModelMismatchCheck(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, band, model, 0xFF}), image), warns);
    }

    void modelWarningCancelEndsWithEndCommandOnly() {
        Bench b;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x02, 0xF8, 0xFF}));
        b.st.checkPttIdCode = true;
        b.st.image.set(addr::channelRecord(2) + 14, 0xB1);
        const RadioImage radioBefore = b.radio.memory();
        b.expectWindow();
        b.script.expectMessage("Model type is wrong.Overwrite?", MsgButton::Cancel);
        QByteArray atOpen, atClose;
        b.seam.whileOpen("Model type is wrong.Overwrite?", [&] {
            atOpen = b.radio.received();
            msleepLoop(250); // longer than the write's time-out
            atClose = b.radio.received();
        });
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(atClose, atOpen);
        QCOMPARE(b.radio.received(), handshake() + bytes({0x45}));
        QVERIFY(b.radio.memory() == radioBefore);
        QVERIFY(b.st.checkPttIdCode);
        QCOMPARE(b.st.transferMode, int(TransferWrite));
        const platform::MsgSpec& warning = b.script.messages().front();
        QCOMPARE(warning.title, QString("Warning"));
        QCOMPARE(warning.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(warning.defaultButton, MsgButton::Cancel);
        QCOMPARE(b.calls, QStringList({"unload", "layout", "restore", "show"}));
    }

    void modelWarningOkWritesAnyway() {
        Bench b;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x01, 0xF9, 0xFF}));
        b.expectWindow();
        b.script.expectMessage("Model type is wrong.Overwrite?", MsgButton::Ok);
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), fullWriteBytes(b.st.image));
    }

    void vanishedPortEndsTheExchange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("inBox"); // the line goes while the link error box is open
        QTest::newRow("read: at block 5") << 0 << int(Msg::Read) << 5 << false;
        QTest::newRow("read: at identity") << 0 << int(Msg::Identity) << 1 << false;
        QTest::newRow("write: at packet 10") << 1 << int(Msg::Write) << 10 << false;
        QTest::newRow("read: while the error box is open") << 0 << int(Msg::Read) << 3 << true;
    }
    void vanishedPortEndsTheExchange() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(bool, inBox);
        Bench b;
        const AppState before = b.st;
        b.expectWindow();
        if (inBox) {
            b.radio.script(Msg(kind), nth, SimRadio::Reply::silence());
            b.script.expectMessage(LinkErrorText, MsgButton::Retry);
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
        QVERIFY(!b.seam.portFailures().front().isEmpty());
        QVERIFY(b.st.image == before.image);
        QCOMPARE(b.calls, QStringList({"unload", "layout", "restore", "show"}));
        QVERIFY(!LinkGuard::busy());
    }

    void portThatCannotBeOpenedLeavesTheWindowReady() {
        Bench b;
        qputenv("KARVO_COM7", "/nonexistent/ttyKARVO");
        b.st.comPort = 7;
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
        QCOMPARE(b.calls, QStringList({"layout", "restore", "show"}));
        qunsetenv("KARVO_COM7");
    }

    void onlyOneExchangeHoldsTheLink() {
        Bench b;
        auto* first = new ReadExchange(b.st, b.commands.hooks, nullptr);
        QVERIFY(first->start(rw::StartDelayMs));
        WriteExchange second(b.st, nullptr);
        QVERIFY(!second.start(rw::StartDelayMs));
        QCOMPARE(second.outcome(), LinkExchange::Outcome::LinkBusy);
        b.commands.OnProgramRead();
        b.commands.OnProgramWrite();
        QVERIFY(b.script.dialogsShown().isEmpty());
        QVERIFY(b.script.messages().empty());
        QTRY_VERIFY(b.radio.count(Msg::Read) >= 2);
        delete first; // an exchange that goes away gives the link back
        QVERIFY(!LinkGuard::busy());
        b.script.expectDialog("ConnectForm");
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
    }
};

QTEST_MAIN(TestReadWrite)
#include "tst_read_write.moc"
