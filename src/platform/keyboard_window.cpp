#include "platform/keyboard_window.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace karvo::platform {

namespace {

// The window that the X server sends the keyboard to, or none where there is no X server.
WId serverKeyboardWindow() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return 0;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const WId window = reply ? reply->focus : 0;
    std::free(reply);
    return window;
}

} // namespace

bool KeysStillOn(const QWidget* widget) {
    const WId keys = serverKeyboardWindow();
    return keys && widget && widget->window()->internalWinId() == keys;
}

KeyboardWindow::KeyboardWindow(QObject* parent) : QObject(parent) {
    // At once: a key already on its way is matched against the active window's shortcuts.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeyboardWindow::check);
    qApp->installEventFilter(this);
}

bool KeyboardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
        check();
    return false;
}

void KeyboardWindow::check() {
    if (QApplication::activeWindow() || QApplication::activePopupWidget())
        return;
    // The window the X server sends the keys to; without one, the window the platform gives them to.
    const WId keys = serverKeyboardWindow();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWindow* handle = w->windowHandle();
        if (!w->isVisible() || !handle || !handle->handle() ||
            (keys ? w->winId() != keys : handle != QGuiApplication::focusWindow()))
            continue;
        // The widgets count it active now; the platform follows once the request has gone round.
        QApplication::setActiveWindow(w);
        if (QGuiApplication::focusWindow() != handle)
            handle->requestActivate();
        return;
    }
}

} // namespace karvo::platform
