#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

namespace karvo::platform {

// A single-shot timer that fires at an instant of the monotonic clock to a small fraction of a
// millisecond. QTimer waits whole milliseconds, rounded up, which adds up over the many short
// pacing intervals of an exchange.
class PacingTimer : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    explicit PacingTimer(QObject* parent = nullptr);
    ~PacingTimer() override;

    // Fires `ms` milliseconds from now.
    void start(int ms) { startAt(Clock::now() + std::chrono::milliseconds(ms)); }
    // Fires at `when`; at once (on the next pass of the event loop) when it has passed.
    void startAt(Clock::time_point when);
    void stop();
    bool isActive() const { return active_; }

signals:
    void timeout();

private:
    void onExpired();
    void fire();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer fallback_; // where the system gives no timer descriptor
    bool active_ = false;
};

} // namespace karvo::platform
