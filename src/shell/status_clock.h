#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace karvo {

// "MM/DD/YY": month, day and year less 2000, each at least two digits.
QString StatusDateText(const QDateTime& now);
// "hh:mm:ss AM" on the 12-hour clock: midnight hour is 12 AM, noon hour 12 PM.
QString StatusTimeText(const QDateTime& now);

// The status bar's date and time, written at start and then once a second.
class StatusClock : public QObject {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;
    static constexpr int IntervalMs = 1000;

    explicit StatusClock(QObject* parent = nullptr);

    // The source of the local date and time (the system clock unless replaced).
    void setNow(Now now) { now_ = std::move(now); }
    // Writes the texts at once and starts the one-second timer (tmrStatusBar).
    void start();
    // One timer event: reads the time and emits the texts.
    void tick();
    const QTimer& timer() const { return timer_; }

signals:
    void textsChanged(const QString& date, const QString& time);

private:
    Now now_;
    QTimer timer_;
};

} // namespace karvo
