#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace karvo::platform {

// The system tick counter in milliseconds. It wraps after about 49.7 days, so intervals are
// taken as 32-bit differences. Tests install their own clock.
class Clock {
public:
    virtual ~Clock() = default;

    virtual quint32 tickMs() const {
        QElapsedTimer t;
        t.start();
        return static_cast<quint32>(t.msecsSinceReference());
    }

    // Milliseconds from `then` to `now`, correct across one wrap of the counter.
    static quint32 elapsed(quint32 then, quint32 now) { return now - then; }

    // The clock in force: the system clock unless a test has installed its own.
    static Clock& current() { return active() ? *active() : systemClock(); }
    // Installs a clock (nullptr restores the system clock). The caller keeps ownership.
    static void setCurrent(Clock* clock) { active() = clock; }

private:
    static Clock& systemClock() {
        static Clock clock;
        return clock;
    }
    static Clock*& active() {
        static Clock* clock = nullptr;
        return clock;
    }
};

} // namespace karvo::platform
