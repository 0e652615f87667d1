// Times a full read and a full write through the read/write window, and the tuning-data window's
// read and write, against the simulated radio on a pseudo-terminal that runs at the link's line
// rate, and sets each against the least time the exchange can take. Exits 1 when an exchange does
// not finish with the right data.

#include "protocol_minimum.h"

#include "link/protocol.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/dialogs.h"
#include "platform/pacing_timer.h"
#include "support/recording_workbench.h"
#include "support/sim_radio.h"
#include "transfer/connect_form.h"
#include "tuning/frm_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace karvo;

namespace {

constexpr int Port = 7;
constexpr double TargetRatio = 1.05;
constexpr int MonitorIntervalMs = 2;
constexpr int GiveUpMs = 20000;

// Answers the completion box at once, as a user who is already waiting would; anything else is a
// failure of the run.
class CompletionOnly final : public platform::DialogSeam {
public:
    CompletionOnly() { platform::setDialogSeam(this); }
    ~CompletionOnly() override { platform::setDialogSeam(nullptr); }

    platform::MsgButton ask(const platform::MsgSpec& spec, QWidget*) override {
        if (spec.text == "Reading Completed" || spec.text == "Writing Completed") {
            completed = true;
            return platform::MsgButton::Ok;
        }
        unexpected << spec.text;
        return platform::MsgButton::Cancel;
    }
    std::optional<QString> chooseFile(const platform::FileSpec&, QWidget*) override { return {}; }
    int exec(QDialog&) override { return 0; }

    bool completed = false;
    QStringList unexpected;
};

// How late the event loop came round, at worst, to a timer that wants it every few milliseconds:
// the longest time the window could not have answered the user.
class StallMonitor {
public:
    using Clock = platform::PacingTimer::Clock;

    StallMonitor() {
        QObject::connect(&timer_, &platform::PacingTimer::timeout, [this] {
            const auto now = Clock::now();
            longest_ = std::max(longest_, now - due_);
            arm(now);
        });
    }
    void start() { arm(Clock::now()); }
    double stop() {
        timer_.stop();
        return std::chrono::duration<double, std::milli>(longest_).count();
    }

private:
    void arm(Clock::time_point now) {
        due_ = now + std::chrono::milliseconds(MonitorIntervalMs);
        timer_.startAt(due_);
    }

    platform::PacingTimer timer_;
    Clock::time_point due_;
    Clock::duration longest_{};
};

struct Result {
    double measuredMs = 0;
    double stallMs = 0;
    QString fault; // empty when the exchange finished with the right data
};

AppState benchState(const test::SimRadio& radio, TransferMode transferMode) {
    AppState st;
    // The image belongs to the radio's model, so the write goes on without a warning.
    const QByteArray identity = radio.identity();
    st.document.image.setBandCode(static_cast<std::uint8_t>(identity.at(protocol::IdentityBandCodeIndex)));
    st.document.image.setModelCode(static_cast<std::uint8_t>(identity.at(protocol::IdentityModelCodeIndex)));
    InitAllFrameData(st.document, st.testMode);
    st.session.comPort = Port;
    st.session.transferMode = transferMode;
    return st;
}

// True when every packet of the write plan but the fixed first one holds the image's bytes.
bool radioTookImage(const RadioImage& radio, const RadioImage& image) {
    for (const auto& packet : protocol::WritePlan())
        for (int a = packet.address; !packet.fixed && a < packet.address + packet.length; ++a)
            if (radio.at(a) != image.at(a))
                return false;
    return true;
}

// The simulated radio on the bench port, sending and taking bytes at the link's line rate.
void attachPaced(test::SimRadio& radio) {
    const auto settings = platform::SerialPort::linkSettings();
    radio.paceAtLineRate(settings.baudRate, static_cast<int>(bench::BitsPerByte(settings)));
    radio.attachAsPort(Port);
}

// What went wrong with an exchange apart from its data: a box other than the completion, no end,
// or other byte counts than the least ones plus the closing 'E' and the radio's Ack to it (which
// crosses the line although nothing waits for it). Empty when none of these.
QString exchangeFault(const CompletionOnly& seam, bool running, const char* unfinished,
                      const test::SimRadio& radio, const bench::ProtocolMinimum& minimum) {
    const qint64 fromProgram = minimum.programBytes + 1;
    const qint64 fromRadio = minimum.radioBytes + 1;
    if (!seam.unexpected.isEmpty())
        return "unexpected box: " + seam.unexpected.join(", ");
    if (!seam.completed || running)
        return unfinished;
    if (radio.received().size() != fromProgram || radio.bytesSent() != fromRadio)
        return QString("%1 bytes sent and %2 received, %3 and %4 expected")
            .arg(radio.received().size())
            .arg(radio.bytesSent())
            .arg(fromProgram)
            .arg(fromRadio);
    return {};
}

Result run(TransferMode transferMode, const bench::ProtocolMinimum& minimum) {
    test::SimRadio radio;
    attachPaced(radio);
    AppState st = benchState(radio, transferMode);
    const RadioImage written = st.document.image;
    CompletionOnly seam;
    test::RecordingWorkbench bench;
    ConnectForm form(st.document, st.session, st.testMode, bench);
    form.show();

    QEventLoop loop;
    QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(GiveUpMs, &loop, &QEventLoop::quit);
    StallMonitor monitor;
    QElapsedTimer clock;
    monitor.start();
    clock.start();
    form.cmdOK->click();
    if (form.exchangeBusy())
        loop.exec();
    Result r;
    r.measuredMs = clock.nsecsElapsed() / 1e6;
    r.stallMs = monitor.stop();

    r.fault = exchangeFault(seam, form.isVisible(), "the exchange did not finish", radio, minimum);
    if (!r.fault.isEmpty())
        return r;
    if (transferMode == TransferMode::Read && !(st.document.image == radio.memory()))
        r.fault = "the image read differs from the radio's memory";
    else if (transferMode == TransferMode::Write && !radioTookImage(radio.memory(), written))
        r.fault = "the radio's memory did not take the image";
    return r;
}

// The tuning-data window's transfer, from the click on Read or Write until the window has taken
// the completion box's answer.
Result runTune(TransferMode transferMode, const bench::ProtocolMinimum& minimum) {
    test::SimRadio radio;
    attachPaced(radio);
    for (int i = 0; i < 32; ++i)
        radio.memory().set(0x380 + i, static_cast<std::uint8_t>(0x40 + i));
    AppState st = benchState(radio, transferMode);
    CompletionOnly seam;
    FrmTest form(st.document, st.session, st.testMode);
    form.show();
    // Nothing changed since the load, so a Write asks no change question first.
    SynchronizeArray(st.testMode.tune);
    const TuneRows written = st.testMode.tune.tuneData;

    QEventLoop loop;
    QTimer done;
    done.setInterval(0);
    QObject::connect(&done, &QTimer::timeout, &loop, [&] {
        if (!form.transferRunning())
            loop.quit();
    });
    QTimer::singleShot(GiveUpMs, &loop, &QEventLoop::quit);
    StallMonitor monitor;
    QElapsedTimer clock;
    monitor.start();
    clock.start();
    form.cmdTool(transferMode == TransferMode::Read ? FrmTest::ToolRead : FrmTest::ToolWrite)->click();
    done.start();
    if (form.transferRunning())
        loop.exec();
    Result r;
    r.measuredMs = clock.nsecsElapsed() / 1e6;
    r.stallMs = monitor.stop();
    done.stop();

    bool radioHolds = true;
    for (int i = 0; i < 32; ++i)
        radioHolds =
            radioHolds && radio.memory().at(0x380 + i) == (transferMode == TransferMode::Read
                                                               ? st.testMode.tune.tuneData[i / 16][i % 16]
                                                               : written[i / 16][i % 16]);
    r.fault = exchangeFault(seam, form.transferRunning(), "the transfer did not finish", radio, minimum);
    if (r.fault.isEmpty() && !radioHolds)
        r.fault = "TuneData and the radio's tuning bytes differ";
    return r;
}

bool report(const char* name, const Result& r, const bench::ProtocolMinimum& m, double byteMs) {
    if (!r.fault.isEmpty()) {
        std::printf("%-10s FAILED: %s\n", name, qPrintable(r.fault));
        return false;
    }
    const double minimumMs = m.totalMs(byteMs);
    std::printf("%-10s measured %7.1f ms, minimum %7.1f ms (%d bytes on the line %.1f ms + pacing and "
                "waits %d ms), ratio %.3f, event loop late by %.1f ms at most\n",
                name, r.measuredMs, minimumMs, m.lineBytes(), m.lineMs(byteMs), m.waitMs,
                r.measuredMs / minimumMs, r.stallMs);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const auto settings = platform::SerialPort::linkSettings();
    const double byteMs = bench::ByteTimeMs(settings);
    std::printf("line: %d baud, %.0f bits a byte, %.4f ms a byte\n", settings.baudRate,
                bench::BitsPerByte(settings), byteMs);

    const bench::ProtocolMinimum readMin = bench::ReadMinimum();
    const Result read = run(TransferMode::Read, readMin);
    // The write sends the image the bench state starts with; its packets' lengths do not depend on it.
    const bench::ProtocolMinimum writeMin = bench::WriteMinimum(RadioImage{});
    const Result write = run(TransferMode::Write, writeMin);

    const bench::ProtocolMinimum tuneReadMin = bench::TuneReadMinimum();
    const Result tuneRead = runTune(TransferMode::Read, tuneReadMin);
    const bench::ProtocolMinimum tuneWriteMin = bench::TuneWriteMinimum();
    const Result tuneWrite = runTune(TransferMode::Write, tuneWriteMin);

    const bool readOk = report("read", read, readMin, byteMs);
    const bool writeOk = report("write", write, writeMin, byteMs);
    const bool tuneReadOk = report("tune read", tuneRead, tuneReadMin, byteMs);
    const bool tuneWriteOk = report("tune write", tuneWrite, tuneWriteMin, byteMs);
    if (!readOk || !writeOk || !tuneReadOk || !tuneWriteOk)
        return 1;
    const double worst =
        std::max({read.measuredMs / readMin.totalMs(byteMs), write.measuredMs / writeMin.totalMs(byteMs),
                  tuneRead.measuredMs / tuneReadMin.totalMs(byteMs),
                  tuneWrite.measuredMs / tuneWriteMin.totalMs(byteMs)});
    std::printf("target: ratio <= %.2f for all: %s\n", TargetRatio, worst <= TargetRatio ? "met" : "missed");
    return 0;
}
