/*
 * Builds the exact bytes a complete read or write puts on the line, and a Bench that joins a
 * simulated radio on port Port to the transfer commands through scripted dialogs and a recording
 * workbench, so a test can run a whole command and compare what the radio heard.
 */
#pragma once

#include "link/protocol.h"
#include "link_test_support.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "support/recording_workbench.h"
#include "support/sim_radio.h"
#include "transfer/transfer_commands.h"

#include <QApplication>
#include <QProgressBar>

#include <algorithm>

namespace karvo::test {

inline const QString LinkErrorText = "please check all connections and communication port settings.";
constexpr int Port = 3;

inline QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

inline QByteArray handshake() {
    return QByteArray("PROGRAM") + bytes({0x02, 0x06});
}

// Every byte a complete read sends: handshake, 17 requests each followed by its Ack, 'E'.
inline QByteArray fullReadBytes() {
    QByteArray b = handshake();
    for (int r = 1; r <= 17; ++r) {
        // Block r is asked at 0x40 × (r − 1), capped at block 16: r = 1 gives 0x000, while r = 16
        // and r = 17 both give 0x3C0, so the seventeenth request repeats the sixteenth's address.
        const int a = std::min(r, 16) * 0x40 - 0x40;
        b += bytes({0x52, a >> 8, a & 0xFF, 0x40, 0x06});
    }
    return b + bytes({0x45});
}

inline QByteArray fullWriteBytes(const RadioImage& image) {
    QByteArray b = handshake();
    for (int p = 1; p <= 49; ++p)
        b += protocol::BuildWritePacket(p, image);
    return b + bytes({0x45});
}

inline QByteArray blockRequests(int from, int to) {
    QByteArray b;
    for (int r = from; r <= to; ++r) {
        const int a = std::min(r, 16) * 0x40 - 0x40;
        b += bytes({0x52, a >> 8, a & 0xFF, 0x40});
        // No Ack follows the last request, since its reply is still awaited; the bytes stop where
        // a failure at block `to` leaves them.
        if (r < to)
            b += bytes({0x06});
    }
    return b;
}

inline QByteArray packets(const RadioImage& image, int from, int to) {
    QByteArray b;
    for (int p = from; p <= to; ++p)
        b += protocol::BuildWritePacket(p, image);
    return b;
}

inline int progressValue() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* bar = qobject_cast<QProgressBar*>(w); bar && bar->objectName() == "PrgValue")
            return bar->value();
    // -1 when no bar named PrgValue exists.
    return -1;
}

inline AppState freshState() {
    AppState st;
    st.document.image.setBandCode(0x01);
    st.document.image.setModelCode(0xF8);
    InitAllFrameData(st.document, st.testMode);
    // Port is the number Bench attaches the radio to, so the commands open the simulated radio.
    st.session.comPort = Port;
    return st;
}

// A whole Read or Write command against the radio, with every hook recorded in order.
struct Bench {
    SimRadio radio;
    AppState st = freshState();
    ScriptedDialogs script;
    // Declared after script because members are built in order, and LinkDialogs keeps a reference
    // to the ScriptedDialogs it wraps.
    LinkDialogs seam{script};
    RecordingWorkbench bench;
    TransferCommands commands{st.document, st.session, st.testMode, bench, nullptr};
    QStringList& calls = bench.calls;

    Bench() { radio.attachAsPort(Port); }
    void expectWindow() {
        script.expectDialog("ConnectForm", [](QDialog& d) { clickOkAndWait(d); });
    }
};

} // namespace karvo::test
