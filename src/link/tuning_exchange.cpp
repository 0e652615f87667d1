#include "link/tuning_exchange.h"

namespace karvo {

namespace {
// The one step the exchange repeats; each message is a step of its own.
constexpr int MessageStep = 1;
} // namespace

TuningExchange::TuningExchange(Session& session, QObject* parent) : LinkExchange(session, parent) {}

void TuningExchange::send(const QByteArray& message, int replyLength, int timeoutMs) {
    pending_ = {message, replyLength, -1, replyLength > 0 ? timeoutMs : 0, false, false};
    unsent_ = true;
    closeWhenSent_ = false;
    if (state() == State::Running) {
        next(MessageStep, 0);
        return;
    }
    if (running())
        return; // ending after a lost port: its box comes first
    if (!start(0)) {
        unsent_ = false;
        if (outcome() == Outcome::LinkBusy)
            emit busy();
    }
}

void TuningExchange::closeWhenSent() {
    if (unsent_ && state() == State::Running) {
        closeWhenSent_ = true;
        return;
    }
    stopWaiting();
    closePort();
}

void TuningExchange::release() {
    // A message already asked for still goes out (the console's last word leaves test mode).
    if (unsent_ && state() == State::Running && port().isOpen())
        port().write(pending_.message);
    unsent_ = false;
    if (running())
        finish(Outcome::Finished);
    else
        closePort();
}

LinkStepPlan TuningExchange::plan(int step) const {
    Q_UNUSED(step)
    return pending_;
}

void TuningExchange::onSent(int step) {
    Q_UNUSED(step)
    unsent_ = false;
    if (closeWhenSent_) {
        closeWhenSent_ = false;
        stopWaiting();
        closePort();
    }
}

void TuningExchange::onReply(int step, const QByteArray& reply) {
    Q_UNUSED(step)
    // Taken: its time-out has nothing more to say, whenever the owner sends again.
    stopWaiting();
    emit replied(reply);
}

bool TuningExchange::onSilence(int step) {
    Q_UNUSED(step)
    emit silent();
    return true;
}

} // namespace karvo
