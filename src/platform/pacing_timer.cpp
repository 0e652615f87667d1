/*
 * Arms a timerfd on the monotonic clock for an absolute instant and turns its readiness, seen
 * through a socket notifier, into one timeout signal. Where no descriptor could be made, or
 * setting it fails, a precise single-shot QTimer waits the remaining whole milliseconds instead.
 * Both paths end in fire(), which emits only while active_ is set, so a stop() between expiry and
 * delivery drops the signal.
 */
#include "platform/pacing_timer.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace karvo::platform {

namespace {
// Splits the time point's nanoseconds into the absolute seconds and nanoseconds the descriptor
// takes: 2,500,000,001 ns gives 2 s and 500,000,001 ns.
itimerspec at(PacingTimer::Clock::time_point when) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    itimerspec spec{};
    spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    // A zero value would disarm the timer instead.
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0)
        spec.it_value.tv_nsec = 1;
    return spec;
}
} // namespace

PacingTimer::PacingTimer(QObject* parent) : QObject(parent) {
    fallback_.setSingleShot(true);
    fallback_.setTimerType(Qt::PreciseTimer);
    connect(&fallback_, &QTimer::timeout, this, &PacingTimer::fire);
    // The steady clock is the monotonic clock, the one the descriptor counts on.
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0)
        return;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PacingTimer::onExpired);
}

PacingTimer::~PacingTimer() {
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void PacingTimer::startAt(Clock::time_point when) {
    active_ = true;
    if (fd_ >= 0) {
        const itimerspec spec = at(when);
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr) == 0)
            return;
    }
    // Rounded up so the fallback never fires early: 2.3 ms left waits 3 ms; an instant already
    // past gives 0, firing on the next pass of the loop.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
    fallback_.start(static_cast<int>(std::max<decltype(left)>(left, 0)));
}

void PacingTimer::stop() {
    // Clearing the flag also drops an expiry already waiting in the event loop.
    active_ = false;
    fallback_.stop();
    if (fd_ >= 0) {
        const itimerspec off{};
        timerfd_settime(fd_, 0, &off, nullptr);
    }
}

void PacingTimer::onExpired() {
    // The read takes the expiry count, so the notifier does not report the same expiry again.
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was set again or stopped after it had expired.
    if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations)
        return;
    fire();
}

void PacingTimer::fire() {
    if (!active_)
        return;
    active_ = false;
    emit timeout();
}

} // namespace karvo::platform
