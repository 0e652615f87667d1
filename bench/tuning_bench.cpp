// Times the test console's and a tuning screen's exchanges through the console window on the
// program's port against the simulated radio at the link's line rate, and sets each against the
// least time the exchange can take: the bytes that cross the line one after the other and the
// pacing the console and screen logic asks for. Exits 1 when an exchange does not send what it must.

#include "protocol_minimum.h"

#include "link/port_tuning_link.h"
#include "link/protocol.h"
#include "model/app_state.h"
#include "model/test_mode_driver.h"
#include "model/tuning_items.h"
#include "model/tuning_screen_logic.h"
#include "platform/dialogs.h"
#include "support/sim_radio.h"
#include "tuning/point_value_form.h"
#include "tuning/test_form.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include <cstdio>
#include <functional>

using namespace karvo;
using namespace karvo::testmode;

namespace {

constexpr int Port = 8;
constexpr int GiveUpMs = 10000;
constexpr int QuietMs = 300;

// Any box is a failure of the run.
class NoBoxes final : public platform::DialogSeam {
public:
    NoBoxes() { platform::setDialogSeam(this); }
    ~NoBoxes() override { platform::setDialogSeam(nullptr); }
    platform::MsgButton ask(const platform::MsgSpec& spec, QWidget*) override {
        unexpected << spec.text;
        return platform::MsgButton::Cancel;
    }
    std::optional<QString> chooseFile(const platform::FileSpec&, QWidget*) override { return {}; }
    int exec(QDialog&) override { return 0; }
    QStringList unexpected;
};

// The least time of one action, from the logic's own trace: every pacing interval before a
// message, every message, and the reply to each but the last (the clock stops when the radio has
// heard the last message).
struct Minimum {
    int programBytes = 0, radioBytes = 0, waitMs = 0;
    QString bytes;
    double totalMs(double byteMs) const { return (programBytes + radioBytes) * byteMs + waitMs; }
};

template <typename Logic> Minimum minimumOf(Logic& logic, Request request) {
    const test::TestModeRadio radio;
    const test::Trace t = test::run(logic, request, radio);
    Minimum m;
    m.bytes = t.sent.join(' ');
    for (int d : t.delays)
        m.waitMs += d;
    for (int i = 0; i < t.sent.size(); ++i) {
        const auto message = test::bytesOf(t.sent[i].toLatin1().constData());
        m.programBytes += static_cast<int>(message.size());
        if (i + 1 < t.sent.size())
            if (auto reply = radio(message))
                m.radioBytes += static_cast<int>(reply->size());
    }
    return m;
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

void quiet(const test::SimRadio& radio) {
    for (int i = 0; i < 50; ++i) {
        const auto n = radio.received().size();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < QuietMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (radio.received().size() == n)
            return;
    }
}

QString hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

// Runs `action` on the console and times it until the radio has heard `expected`.
bool measure(const char* name, test::SimRadio& radio, const Minimum& m, double byteMs,
             const std::function<void()>& action) {
    radio.clearLog();
    QElapsedTimer clock;
    clock.start();
    action();
    const QByteArray want = QByteArray::fromHex(m.bytes.toLatin1());
    const bool heard = waitFor([&] { return radio.received().size() >= want.size(); }, GiveUpMs);
    const double measuredMs = clock.nsecsElapsed() / 1e6;
    quiet(radio);
    // A screen opened by the action goes on talking; only the action's own bytes are judged.
    if (!heard || !radio.received().startsWith(want)) {
        std::printf("%-28s FAILED: sent %s, expected %s\n", name, qPrintable(hex(radio.received())),
                    qPrintable(m.bytes));
        return false;
    }
    const double minimumMs = m.totalMs(byteMs);
    std::printf(
        "%-28s measured %7.1f ms, minimum %7.1f ms (%d bytes on the line + pacing %d ms), ratio %.3f\n", name,
        measuredMs, minimumMs, m.programBytes + m.radioBytes, m.waitMs, measuredMs / minimumMs);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto settings = platform::SerialPort::linkSettings();
    const double byteMs = bench::ByteTimeMs(settings);
    std::printf("line: %d baud, %.4f ms a byte\n", settings.baudRate, byteMs);

    test::SimRadio radio;
    radio.paceAtLineRate(settings.baudRate, static_cast<int>(bench::BitsPerByte(settings)));
    radio.attachAsPort(Port);
    {
        // The radio is in test mode as the entry exchange leaves it.
        platform::SerialPort port;
        port.open(radio.devicePath());
        port.write(protocol::TuningModeRequest());
        waitFor([&] { return port.available() >= 1; }, 1000);
    }
    NoBoxes seam;
    AppState st;
    st.session.comPort = Port;
    st.document.image.setModelCode(0xF8);
    st.document.image.setBandCode(0x01);
    st.testMode.testChannels[0] = {"146.52000", "146.55000"};
    st.testMode.testChannels[2] = {"155.00000", "155.10000"};
    PortTuningLink link(st.session);
    QPrinter printer;
    tuning::TestForm form(st.document, st.session, st.testMode, link, printer);
    form.show();
    quiet(radio);

    TestConsoleLogic c;
    test::run(c, c.load(1, 1), test::TestModeRadio{});
    bool ok = true;
    ok &= measure("console: test channel 3", radio, minimumOf(c, c.chooseChannel(3)), byteMs, [&] {
        const int index = form.ComChannel->findText("3");
        form.ComChannel->setCurrentIndex(index);
        emit form.ComChannel->activated(index);
    });
    ok &= measure("console: PTT", radio, minimumOf(c, c.togglePtt()), byteMs, [&] { form.CmdPTT->click(); });
    ok &= measure("console: wide while keyed", radio, minimumOf(c, c.setWide()), byteMs,
                  [&] { form.cmdWide->click(); });
    ok &= measure("console: tuning of item 1", radio, minimumOf(c, c.enterTuning(1)), byteMs, [&] {
        form.LvwTuneSel->setCurrentRow(0);
        form.CmdTune->click();
    });
    if (!waitFor([&] { return form.screen() != nullptr; }, GiveUpMs)) {
        std::printf("no tuning screen\n");
        return 1;
    }
    quiet(radio);
    auto* screen = form.screen();
    auto sixPoint =
        TuningScreenLogic::multiPoint(1, tuning::StartingPointValues(st.document, st.testMode, 1));
    test::run(sixPoint, sixPoint.selectPage(0), test::TestModeRadio{});
    ok &= measure("screen: six-point Cancel", radio, minimumOf(sixPoint, sixPoint.cancel()), byteMs,
                  [&] { screen->CmdCancel->click(); });
    form.close();
    quiet(radio);
    if (!seam.unexpected.isEmpty()) {
        std::printf("unexpected box: %s\n", qPrintable(seam.unexpected.join(", ")));
        return 1;
    }
    return ok ? 0 : 1;
}
