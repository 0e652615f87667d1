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
        QCOMPARE(b.calls, QStringList({"unload", "layout", "restore", "show"}));
        QVERIFY2(took < 1500, qPrintable(QString::number(took)));
    }
};

QTEST_MAIN(TestReadWrite)
#include "tst_read_write.moc"
