#pragma once

#include "link/link_test_support.h"
#include "program/program_fixture.h"
#include "support/sim_radio.h"
#include "transfer/radio_info_command.h"
#include "tuning/test_form.h"
#include "tuning/tuning_screen.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

// The whole program with the console open on the simulated radio, and what its tests do with it.
namespace karvo::test {

using tuning::TestForm;

inline constexpr int Port = 1;
inline const QString LinkErrorText = "please check all connections and communication port settings.";
inline const QString TransmittingWarning = "The radio may still be transmitting: switch it off.";

inline QString hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

// A click as a user gives it, at the middle of the control.
inline void clickOn(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The whole program against a radio whose test records equal the image's: the entry exchange
// puts it into test mode and the console opens on the program's port.
struct ConsoleBench {
    SimRadio radio;
    Running p;
    LinkDialogs seam{p.script};

    ConsoleBench() {
        RadioImage& image = p.state.document.image;
        image.setBandCode(0x01);
        image.setModelCode(0xF8);
        p.state.session.comPort = Port;
        const std::uint8_t record1[] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14};
        const std::uint8_t record2[] = {0x00, 0x50, 0x45, 0x15, 0x00, 0x00, 0x46, 0x15};
        const std::uint8_t record3[] = {0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x60, 0x13};
        image.write(addr::testFreqRecord(1), record1);
        image.write(addr::testFreqRecord(2), record2);
        image.write(addr::testFreqRecord(3), record3);
        for (int n = 4; n <= 16; ++n)
            image.fill(addr::testFreqRecord(n), addr::TestFreqRecordLength, 0xFF);
        for (int a = addr::testFreqRecord(1); a < addr::testFreqRecord(1) + 16 * 8; ++a)
            radio.memory().set(a, image.at(a));
        QByteArray dump;
        for (int i = 0; i < 62; ++i)
            dump.append(static_cast<char>(0x40 + i));
        radio.setTuningDump(dump);
        radio.attachAsPort(Port);
    }

    // The entry runs to the console, which has done its first exchanges.
    TestForm* enter() {
        if (!p.program->radioInfo().StartMainExchange(RadioInfoCommand::Mode::TestModeEntry)) {
            qWarning("entry did not start");
            return nullptr;
        }
        if (!QTest::qWaitFor([this] { return p.program->testConsole() != nullptr; }, 8000)) {
            qWarning("no console: %s", qPrintable(received()));
            return nullptr;
        }
        // The console opens on test channel 1 and signalling 1, after a pacing delay that a slow
        // build can stretch past a quiet spell. The entry's own reads hold "10 01" too, so the
        // signalling command that ends the opening is what is waited for.
        if (!QTest::qWaitFor([this] { return received().endsWith("11 01"); }, 5000))
            qWarning("no opening signalling command: %s", qPrintable(received()));
        quiet();
        radio.clearLog();
        return p.program->testConsole();
    }
    // Item `item` clicked in the console's list, then Tuning Mode; the screen once it is up and has
    // sent what it sends at opening.
    tuning::TuningScreen* openScreen(TestForm& f, int item) {
        QListWidget* list = f.LvwTuneSel;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(item - 1)).center());
        clickOn(f.CmdTune);
        if (!QTest::qWaitFor([&] { return f.screen() != nullptr && f.screen()->isVisible(); }, 3000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !f.screen()->logic().outstanding(); }, 3000))
            return nullptr;
        quiet(50);
        return f.screen();
    }
    // Waits until the radio has heard nothing for a while.
    void quiet(int quietMs = 150) {
        for (int i = 0; i < 60; ++i) {
            const auto n = radio.received().size();
            QTest::qWait(quietMs);
            if (radio.received().size() == n)
                return;
        }
    }
    QString received() const { return hex(radio.received()); }
    // What the radio has heard since it had heard `from` bytes.
    QString receivedSince(qsizetype from) const { return hex(radio.received().mid(from)); }
    // Waits until the radio has heard at least as much as `expected` since it had heard `from`
    // bytes (a slow build can place a quiet spell before a paced first byte), then for quiet; the
    // caller compares what came.
    void heard(const QString& expected, qsizetype from = 0) {
        const qsizetype length = std::max<qsizetype>(1, expected.size());
        if (!QTest::qWaitFor([&] { return receivedSince(from).size() >= length; }, 5000))
            qWarning("heard only: %s", qPrintable(receivedSince(from)));
        quiet();
    }
};

} // namespace karvo::test
