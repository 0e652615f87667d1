#pragma once

#include "model/test_console_logic.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Drives the plain console and screen logic against a radio given as a function, the way the link
// will: send, answer, judge, and on to the next step, recording the bytes and the pacing.
namespace karvo::test {

inline QString hexOf(const testmode::Bytes& bytes) {
    QByteArray b(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

inline std::vector<std::uint8_t> bytesOf(const char* hexText) {
    const QByteArray b = QByteArray::fromHex(hexText);
    return std::vector<std::uint8_t>(b.begin(), b.end());
}

// The answer of a radio in test mode: a test record to 10 n, the dump to 05, the point values to 07,
// a level to a measurement, nothing to the end command, 06 to everything else.
struct TestModeRadio {
    int readLength = 6;
    std::uint8_t level = 0x42;
    std::vector<std::uint8_t> pointValues = {11, 22, 33, 44, 55, 66};
    std::function<std::optional<std::vector<std::uint8_t>>(const testmode::Bytes&)> override;

    std::optional<std::vector<std::uint8_t>> operator()(const testmode::Bytes& m) const {
        if (override)
            if (auto r = override(m))
                return r->empty() ? std::nullopt : r;
        if (m.size() == 2 && m[0] == testmode::TestChannelPrefix)
            return std::vector<std::uint8_t>(8, 0x11);
        if (m.size() == 1 && m[0] == testmode::TuningDumpRequest)
            return std::vector<std::uint8_t>(62, 0x22);
        if (m.size() == 1 && m[0] == testmode::PointReadRequest)
            return std::vector<std::uint8_t>(pointValues.begin(), pointValues.begin() + readLength);
        if (m.size() == 1 && m[0] == testmode::EndCommand)
            return std::nullopt;
        if (m.size() == 2 && m[1] == testmode::Measure)
            return std::vector<std::uint8_t>{level};
        return std::vector<std::uint8_t>{testmode::Ack};
    }
};

struct Trace {
    QStringList sent;
    QList<int> delays; // before each message
    int lastOutcome = -1;
    QString text() const { return sent.join("; "); }
};

// Runs one request to its end (or to `maxMessages`); answers that the radio gives none of count as
// time-outs.
template <typename Logic, typename Radio>
Trace run(Logic& logic, testmode::Request request, const Radio& radio, int maxMessages = 40) {
    Trace t;
    if (request.kind != testmode::Request::Arm)
        return t;
    t.delays << request.delayMs;
    for (int i = 0; i < maxMessages; ++i) {
        const testmode::OutgoingMessage m = logic.send();
        t.sent << hexOf(m.bytes);
        if (m.expect.rule == testmode::ReplyRule::NotAwaited)
            break;
        const auto reply = radio(m.bytes);
        const auto out = reply ? logic.judge(*reply) : logic.timedOut();
        t.lastOutcome = static_cast<int>(out.kind);
        if (out.kind != decltype(out)::Next)
            break;
        t.delays << out.delayMs;
    }
    return t;
}

} // namespace karvo::test
