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
            if (static_cast<QMouseEvent*>(event)->button() != std::exchange(dropRelease, Qt::NoButton))
                return false;
            return true;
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
        QMouseEvent again(press->type(), press->position(), press->scenePosition(), press->globalPosition(),
                          press->button(), press->buttons() | press->button(), press->modifiers(),
                          press->pointingDevice());
        QCoreApplication::sendEvent(control, &again);
        if (!alive)
            return true;
        QMouseEvent release(QEvent::MouseButtonRelease, press->position(), press->scenePosition(),
                            press->globalPosition(), press->button(), QGuiApplication::mouseButtons(),
                            press->modifiers(), press->pointingDevice());
        QCoreApplication::sendEvent(control, &release);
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
