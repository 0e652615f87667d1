#pragma once

#include "link/link_exchange.h"

namespace karvo {

// The link of the test console and its tuning screens: one message at a time, sent when asked
// for and judged by its owner. It holds the link from the first message until it is released, so
// no other exchange starts while the console is open; the port may be closed and opened again in
// between. A time-out is reported, not put to the user: the owner decides what Retry resends.
class TuningExchange : public LinkExchange {
    Q_OBJECT
public:
    explicit TuningExchange(Session& session, QObject* parent = nullptr);

    // Sends `message` (at once when the link is held, else once it has been taken and the port
    // opened) and awaits `replyLength` bytes for up to `timeoutMs`; 0 awaits nothing.
    void send(const QByteArray& message, int replyLength, int timeoutMs);
    // Closes the port once the message on its way has been written; the link stays held.
    void closeWhenSent();
    // Writes a message still waiting to go, closes the port and gives the link back.
    void release();

signals:
    void replied(const QByteArray& reply);
    void silent();
    // The link is held by another exchange: nothing was sent.
    void busy();

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;
    void onSent(int step) override;
    bool onSilence(int step) override;

private:
    LinkStepPlan pending_;
    bool unsent_ = false;
    bool closeWhenSent_ = false;
};

} // namespace karvo
