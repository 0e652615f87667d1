#pragma once

#include "link/tuning_link.h"
#include "model/test_mode_driver.h"

#include <QStringList>
#include <QTimer>

namespace karvo::test {

// The link as a radio in test mode answers it (TestModeRadio's rules), with every message
// recorded. A reply comes `replyDelayMs` after its message; a closed port or a newer message
// drops it, as the real port does. `openFailure` makes every request fail to open the port.
class FakeTuningLink final : public TuningLink {
public:
    void request(const testmode::OutgoingMessage& message, int timeoutMs) override {
        const int id = ++serial_;
        if (openFailure.kind != platform::PortFailure::Kind::None) {
            QTimer::singleShot(0, this, [this, id] {
                if (id == serial_)
                    emit portFailed(openFailure);
            });
            return;
        }
        open = true;
        sent << hexOf(message.bytes);
        if (message.expect.rule == testmode::ReplyRule::NotAwaited)
            return;
        const auto reply = radio(message.bytes);
        if (!reply) {
            QTimer::singleShot(timeoutMs, this, [this, id] {
                if (id == serial_)
                    emit timedOut();
            });
            return;
        }
        const QByteArray bytes(reinterpret_cast<const char*>(reply->data()),
                               static_cast<qsizetype>(reply->size()));
        QTimer::singleShot(replyDelayMs, this, [this, id, bytes] {
            if (id == serial_ && open)
                emit replied(bytes);
        });
    }
    void closePort() override {
        open = false;
        ++closes;
    }

    // The messages since `from`, joined as "10 01; 06".
    QString since(int from) const { return sent.mid(from).join("; "); }

    TestModeRadio radio;
    QStringList sent;
    platform::PortFailure openFailure;
    int replyDelayMs = 1;
    bool open = false;
    int closes = 0;

private:
    int serial_ = 0;
};

} // namespace karvo::test
