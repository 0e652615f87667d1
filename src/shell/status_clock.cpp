/*
 * Formats the status bar's date and time. tick reads the time from the replaceable now_ source and
 * emits both texts. start emits once before starting the one-second timer, so the panels fill
 * without waiting for the first timeout.
 */
#include "shell/status_clock.h"

namespace karvo {

namespace {
QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}
} // namespace

QString StatusDateText(const QDateTime& now) {
    const QDate d = now.date();
    // Each part is padded to two digits, so month 3 becomes "03". The year is shown less 2000.
    return twoDigits(d.month()) + u'/' + twoDigits(d.day()) + u'/' + twoDigits(d.year() - 2000);
}

QString StatusTimeText(const QDateTime& now) {
    const QTime t = now.time();
    // Hours 0 and 12 both map to 12, so 00:05:09 gives "12:05:09 AM" and 13:07:00 gives "01:07:00
    // PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return twoDigits(hour12) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second()) +
           (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

StatusClock::StatusClock(QObject* parent)
    : QObject(parent), now_([] { return QDateTime::currentDateTime(); }) {
    timer_.setObjectName("tmrStatusBar");
    // A precise timer keeps its one-second beat without drifting past a whole second.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, &StatusClock::tick);
}

void StatusClock::start() {
    tick();
    timer_.start();
}

void StatusClock::tick() {
    const QDateTime now = now_();
    emit textsChanged(StatusDateText(now), StatusTimeText(now));
}

} // namespace karvo
