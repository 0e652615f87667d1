#pragma once

#include "platform/twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QObject>

namespace karvo {

// The hidden way into the memory map: the right button released with Shift, Ctrl and Alt held,
// 12000 < x < 12200 and 30 < y < 200 twips over the main window's own background.
inline bool IsMemoryMapGesture(Qt::MouseButton released, Qt::KeyboardModifiers keys, int xTwips, int yTwips) {
    constexpr Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return released == Qt::RightButton && (keys & all) == all && xTwips > 12000 && xTwips < 12200 &&
           yTwips > 30 && yTwips < 200;
}

// Watches the background widget (the MDI area's viewport) and reports the gesture.
class MemoryMapGestureFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (IsMemoryMapGesture(mouse->button(), mouse->modifiers(), platform::Twips::fromPx(at.x()),
                                   platform::Twips::fromPx(at.y())))
                emit memoryMapRequested();
        }
        return QObject::eventFilter(watched, event);
    }

signals:
    void memoryMapRequested();
};

} // namespace karvo
