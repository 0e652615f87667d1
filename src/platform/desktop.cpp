#include "platform/desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

namespace karvo::platform {

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void UseWindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    // Widgets only: a painter on a printer keeps the default face.
    QApplication::setFont(font, "QWidget");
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
