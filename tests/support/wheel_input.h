#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

namespace karvo::test {

// Turns the mouse wheel by `notches` (positive: away from the user; `sideways` tilts it instead)
// with the pointer over `over` at `pos`, its centre by default. Each notch goes to the window under
// the pointer as the window system delivers it: the window finds the widget there and Qt passes the
// wheel on to its parents while they ignore it. False when `over` shows in no window.
inline bool turnWheel(QWidget* over, int notches, QPoint pos = {}, bool sideways = false) {
    if (pos.isNull())
        pos = over->rect().center();
    QWidget* top = over->window();
    QWindow* window = top->windowHandle();
    if (!window || !over->isVisible())
        return false;
    const QPointF local = over->mapTo(top, pos);
    const QPointF global = over->mapToGlobal(pos);
    const int step = notches > 0 ? 120 : -120;
    for (int i = 0; i < std::abs(notches); ++i) {
        const QPoint delta = sideways ? QPoint(step, 0) : QPoint(0, step);
        QWheelEvent wheel(local, global, QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(window, &wheel);
    }
    return true;
}

} // namespace karvo::test
