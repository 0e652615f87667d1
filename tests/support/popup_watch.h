#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMetaObject>
#include <QWidget>

namespace karvo::test {

// Sends `widget` a context-menu request and tells whether a popup opened for it. A popup is closed
// as soon as it shows, so the menu's own event loop returns at once and no test waits on a timer.
inline bool ContextMenuOpens(QWidget* widget, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
    class PopupWatch : public QObject {
    public:
        bool shown = false;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                if (w->windowType() == Qt::Popup) {
                    shown = true;
                    QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
                }
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    QContextMenuEvent request(reason, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &request);
    qApp->removeEventFilter(&watch);
    return watch.shown;
}

} // namespace karvo::test
