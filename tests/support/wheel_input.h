#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

namespace karvo::test {

// One turn of the mouse wheel by `angleDelta` (120 a notch; y positive away from the user, x
// sideways) with the pointer over `over` at `pos`, its centre by default. It goes to the window
// under the pointer as the window system delivers it: the window finds the widget there and Qt
// passes the wheel on to its parents while they ignore it. False when `over` shows in no window.
inline bool sendWheel(QWidget* over, QPoint angleDelta, QPoint pos = {}) {
    if (pos.isNull())
        pos = over->rect().center();
    QWidget* top = over->window();
    QWindow* window = top->windowHandle();
    if (!window || !over->isVisible())
        return false;
    QWheelEvent wheel(over->mapTo(top, QPointF(pos)), over->mapToGlobal(QPointF(pos)), QPoint(), angleDelta,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window, &wheel);
    return true;
}

// Turns the wheel by `notches` whole notches (positive: away from the user; `sideways` tilts it
// instead), one event each.
inline bool turnWheel(QWidget* over, int notches, QPoint pos = {}, bool sideways = false) {
    const int step = notches > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(notches); ++i)
        if (!sendWheel(over, sideways ? QPoint(step, 0) : QPoint(0, step), pos))
            return false;
    return true;
}

} // namespace karvo::test
