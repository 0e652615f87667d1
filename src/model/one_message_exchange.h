#pragma once

#include "model/test_mode_messages.h"

#include <optional>
#include <span>

namespace karvo::testmode {

// A message the send step puts on the line, with the reply it awaits.
struct OutgoingMessage {
    Bytes bytes;
    Expectation expect;
};

// What the owner of a request does with the send timer.
struct Request {
    enum Kind {
        Arm,    // (re)arm the send timer with delayMs: nothing is outstanding
        Wait,   // a reply is outstanding: the request goes out once it has been handled
        Ignore, // the request makes no sense now (the console is leaving, the screen closing)
        Disarm  // stop the send timer: nothing is to go out
    } kind;
    int delayMs = 0;
};

// The exchange that the test console and every tuning screen run on: the step of the current
// action, at most one message outstanding, and a request made meanwhile that waits for its reply
// (a later one replaces it). `Sent` is what the owner keeps of a message to judge its reply by.
template <typename Sent> class OneMessageExchange {
public:
    static constexpr int RetryDelayMs = 50;

    // How a reply or a time-out turned out for the message it answers.
    struct Verdict {
        enum Kind {
            Stray, // no message was outstanding: a late or stray reply
            Wrong, // a wrong reply or a time-out
            Right
        } kind = Stray;
        Sent sent{};
    };

    // A new action from its first step; while a reply is outstanding it waits for it.
    Request start(int delayMs) {
        step_ = 1;
        if (inFlight_) {
            waitingDelay_ = delayMs;
            return {Request::Wait, delayMs};
        }
        waitingDelay_.reset();
        return {Request::Arm, delayMs};
    }

    // The send step has put `message` on the line; what waited for it is going out now. A message
    // that awaits no reply leaves nothing outstanding.
    void sent(const Sent& what, const OutgoingMessage& message) {
        waitingDelay_.reset();
        if (message.expect.rule == ReplyRule::NotAwaited)
            inFlight_.reset();
        else
            inFlight_ = InFlight{what, message.expect};
    }

    // The reply, read whole, against the message that was actually sent.
    Verdict judge(std::span<const std::uint8_t> reply) {
        if (!inFlight_)
            return {};
        const InFlight f = *inFlight_;
        inFlight_.reset();
        return {ReplyIsRight(f.expect, reply) ? Verdict::Right : Verdict::Wrong, f.sent};
    }

    Verdict timedOut() {
        if (!inFlight_)
            return {};
        const InFlight f = *inFlight_;
        inFlight_.reset();
        return {Verdict::Wrong, f.sent};
    }

    // Retry in the error box: the pending action again from its first message.
    Request retry() {
        clear();
        step_ = 1;
        return {Request::Arm, RetryDelayMs};
    }

    // Nothing outstanding and nothing waiting.
    void clear() {
        inFlight_.reset();
        waitingDelay_.reset();
    }

    // The delay of a request that waits for the outstanding reply.
    std::optional<int> waiting() const { return waitingDelay_; }
    void dropWaiting() { waitingDelay_.reset(); }

    int step() const { return step_; }
    void setStep(int step) { step_ = step; }
    bool outstanding() const { return inFlight_.has_value(); }
    // The reply length the port waits for while a message is outstanding.
    int awaitedLength() const { return inFlight_ ? inFlight_->expect.length : 0; }

private:
    struct InFlight {
        Sent sent;
        Expectation expect;
    };

    int step_ = 1;
    std::optional<InFlight> inFlight_;
    std::optional<int> waitingDelay_;
};

} // namespace karvo::testmode
