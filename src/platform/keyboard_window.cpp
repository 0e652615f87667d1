#include "platform/keyboard_window.h"

#include <QGuiApplication>
#include <QTimer>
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

KeyboardWindow::KeyboardWindow(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        // Once the loss has been dealt with: a window that takes the keys at once is no loss.
        if (!now)
            QTimer::singleShot(0, this, &KeyboardWindow::check);
    });
}

void KeyboardWindow::check() {
    if (QGuiApplication::focusWindow())
        return;
    const WId keys = serverKeyboardWindow();
    if (keys == 0)
        return;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->handle() && w->winId() == keys) {
            w->requestActivate();
            return;
        }
}

} // namespace karvo::platform
