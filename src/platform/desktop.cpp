#include "platform/desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace karvo::platform {

void CentreOnScreen(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void KeepAbove(QWidget* window, QWindow* owner) {
    if (!window || !owner)
        return;
    // The window manager keeps a window above the one it is transient for, but Qt's X11 platform
    // tells it of a transient parent only for a dialog-type window. The frame's buttons, the size
    // and the modality follow the window's other flags, which stay as they are.
    const Qt::WindowFlags flags = window->windowFlags();
    if ((flags & Qt::WindowType_Mask) != Qt::Dialog)
        window->setWindowFlags((flags & ~Qt::WindowFlags(Qt::WindowType_Mask)) | Qt::Dialog);
    window->winId(); // the window system's window, which carries the owner
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner);
}

void UseWindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    // Widgets only: a painter on a printer keeps the default face.
    QApplication::setFont(font, "QWidget");
}

void OpenWithDesktop(const QUrl& url, std::function<void()> refused, int busyAtMostMs) {
    // The desktop's opener may look for a program for seconds and tells only through its exit
    // code that it found none.
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    auto* opener = new QProcess;
    auto busy = std::make_shared<bool>(true);
    auto endBusy = [busy] {
        if (!*busy)
            return;
        *busy = false;
        QApplication::restoreOverrideCursor();
    };
    auto answered = std::make_shared<bool>(false);
    auto answer = [opener, answered, endBusy, refused = std::move(refused)](bool shown) {
        if (*answered)
            return;
        *answered = true;
        opener->deleteLater();
        endBusy();
        if (!shown && refused)
            refused();
    };
    QObject::connect(opener, &QProcess::finished, opener, [answer](int code, QProcess::ExitStatus status) {
        answer(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answer(false);
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, opener,
                     [endBusy](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             endBusy();
                     });
    QTimer::singleShot(busyAtMostMs, opener, endBusy);
    opener->start(QStringLiteral("xdg-open"), {url.toString()});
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
