#include "platform/box_clicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace karvo::platform {

namespace {

// Watches the presses as they reach their controls, after the focus has moved for them: that is
// where a box shown on the way has come and gone.
class PressWatch final : public QObject {
public:
    static PressWatch& instance() {
        static QPointer<PressWatch> watch;
        if (!watch) {
            watch = new PressWatch(qApp);
            qApp->installEventFilter(watch);
        }
        return *watch;
    }

    bool boxOverPress = false; // a box came up while a button was held
    bool drop = false;
    int drops = 0;
    Qt::MouseButton dropRelease = Qt::NoButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The user's own presses, at the control (not at the window, before the focus moves), and
        // not the ones sent again below.
        if (!watched->isWidgetType() || !event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            return static_cast<QMouseEvent*>(event)->button() == std::exchange(dropRelease, Qt::NoButton);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return pressed(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    bool pressed(QWidget* control, QMouseEvent* press) {
        const bool box = std::exchange(boxOverPress, false);
        const bool held = QGuiApplication::mouseButtons() & press->button();
        dropRelease = Qt::NoButton;
        if (std::exchange(drop, false)) {
            if (held)
                dropRelease = press->button();
            return true;
        }
        // A release that has come before its press reached the control was taken by a box.
        if (!box || held ||
            !(qobject_cast<QAbstractButton*>(control) || qobject_cast<QMdiSubWindow*>(control)))
            return false;
        QPointer<QWidget> alive(control);
        const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent again(type, press->position(), press->scenePosition(), press->globalPosition(),
                              press->button(), buttons, press->modifiers(), press->pointingDevice());
            QCoreApplication::sendEvent(control, &again);
        };
        send(press->type(), press->buttons() | press->button());
        if (alive)
            send(QEvent::MouseButtonRelease, QGuiApplication::mouseButtons());
        return true;
    }
};

} // namespace

BoxOverPress::BoxOverPress() : held_(QGuiApplication::mouseButtons() != Qt::NoButton) {}

BoxOverPress::~BoxOverPress() {
    if (held_)
        PressWatch::instance().boxOverPress = true;
}

void DropPressUnderWay() {
    PressWatch& watch = PressWatch::instance();
    watch.drop = true;
    // Only the press on its way now, which reaches its control before the event loop turns again.
    QTimer::singleShot(0, &watch, [&watch, mark = ++watch.drops] {
        if (watch.drops == mark)
            watch.drop = false;
    });
}

} // namespace karvo::platform
