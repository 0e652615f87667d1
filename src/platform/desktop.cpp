#include "platform/desktop.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

namespace karvo::platform {

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

std::string LocalDateTimeText() {
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // The long time form without its time zone: hours, minutes and seconds.
    const QString timeForm = locale.timeFormat(QLocale::LongFormat).remove('t').trimmed();
    return (locale.toString(now.date(), QLocale::ShortFormat) + "  " + locale.toString(now.time(), timeForm))
        .toStdString();
}

} // namespace karvo::platform
