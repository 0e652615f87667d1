#include "platform/box_clicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace karvo::platform {

namespace {

// The user's press, from its window (or, sent straight to a control, from there) to its release.
struct Press {
    Qt::MouseButton button = Qt::NoButton; // none once the press is over
    QPointF global;
    Qt::KeyboardModifiers modifiers;
    const QPointingDevice* device = nullptr;
    QPointer<QWindow> window;  // where it began, if it came by a window
    QPointer<QWidget> control; // the control that took it
    bool reached = false;
    bool boxOnWay = false; // a box came and went before the press reached its control
    bool carried = false;  // Qt has forgotten the control: the moves and the release are carried here
    bool dropped = false;

    // A press that begins with this event.
    static Press begun(const QMouseEvent& e, QWindow* window = nullptr) {
        Press p;
        p.button = e.button();
        p.global = e.globalPosition();
        p.modifiers = e.modifiers();
        p.device = e.pointingDevice();
        p.window = window;
        return p;
    }
};

// A mouse event for a control, at a place on the screen.
void sendTo(QWidget* control, QEvent::Type type, QPointF global, Qt::MouseButton button,
            Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPointingDevice* device) {
    QMouseEvent event(type, control->mapFromGlobal(global), control->window()->mapFromGlobal(global), global,
                      button, buttons, modifiers, device);
    QCoreApplication::sendEvent(control, &event);
}

void sendLike(QWidget* control, const QMouseEvent& like, QEvent::Type type, Qt::MouseButtons buttons) {
    sendTo(control, type, like.globalPosition(), like.button(), buttons, like.modifiers(),
           like.pointingDevice());
}

bool onWindow(const QWidget* control, const QWindow* window) {
    return control && control->window()->windowHandle() == window;
}

// Where a release ends a click: at its place, or, when the control's window was closed under the
// box, off the control, so that it lets go and acts on nothing.
QPointF releasePlace(const QWidget* control, QPointF global) {
    return control->isVisible() ? global : control->mapToGlobal(QPointF(-10, -10));
}

// Watches the user's presses: at their window, where each begins and ends, and as they reach their
// controls, after the focus has moved for them, which is where a box shown on the way has come and
// gone. A box blocks every other window, and Qt then forgets the control that a press went to.
class PressWatch final : public QObject {
public:
    static PressWatch& instance() {
        static QPointer<PressWatch> watch;
        if (!watch) {
            // Started while the application is still being built, as a core application.
            QCoreApplication* app = QCoreApplication::instance();
            watch = new PressWatch(app);
            app->installEventFilter(watch);
        }
        return *watch;
    }

    Press press;
    // A box came and went while a button was down that no press seen at a window holds: the press
    // sent straight to its control next was under way.
    bool boxOverUnseenPress = false;
    // The last press was dropped: the next, however soon, is a click of its own, not the second
    // half of a double click.
    bool afterDrop = false;
    bool drop = false;
    int drops = 0;

    // The box over the press has gone.
    void boxGone() {
        if (press.button == Qt::NoButton) {
            boxOverUnseenPress = true;
            return;
        }
        if (!press.reached) {
            press.boxOnWay = true;
            return;
        }
        // The control's own handling of the press showed it.
        press.carried = true;
        if (QGuiApplication::mouseButtons() & press.button)
            return;
        // The box took the release: the control has it once that handling is done.
        const Press ended = std::exchange(press, {});
        if (ended.control)
            QTimer::singleShot(0, ended.control, [ended] {
                sendTo(ended.control, QEvent::MouseButtonRelease, releasePlace(ended.control, ended.global),
                       ended.button, QGuiApplication::mouseButtons(), ended.modifiers, ended.device);
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The user's own presses, not the ones sent again below.
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched->isWindowType())
            return atWindow(static_cast<QWindow*>(watched), mouse);
        if (!watched->isWidgetType() || event->type() == QEvent::MouseMove)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease)
            return releasedAt(control, mouse);
        return pressed(control, mouse);
    }

private:
    using QObject::QObject;

    bool ours(const QWidget* control) const { return !press.window || onWindow(control, press.window); }

    bool atWindow(QWindow* window, QMouseEvent* e) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            press = Press::begun(*e, window);
            boxOverUnseenPress = false;
            return false;
        case QEvent::MouseMove:
            if (!press.carried || !(e->buttons() & press.button) || !onWindow(press.control, window))
                return false;
            sendLike(press.control, *e, QEvent::MouseMove, e->buttons());
            return true;
        case QEvent::MouseButtonRelease: {
            if (e->button() != press.button)
                return false;
            const Press ended = std::exchange(press, {});
            if (ended.dropped)
                return true;
            if (!ended.carried)
                return false;
            if (onWindow(ended.control, window))
                sendTo(ended.control, QEvent::MouseButtonRelease,
                       releasePlace(ended.control, e->globalPosition()), e->button(), e->buttons(),
                       e->modifiers(), e->pointingDevice());
            // A release on another window (a popup the press opened) is that window's.
            return !ended.control || onWindow(ended.control, window);
        }
        default:
            return false;
        }
    }

    // A release sent straight to a control.
    bool releasedAt(QWidget* control, QMouseEvent* e) {
        if (press.button == Qt::NoButton) {
            // The press a box came over never reached a control (it went with the box).
            boxOverUnseenPress = false;
            return false;
        }
        if (e->button() != press.button || !ours(control))
            return false;
        return std::exchange(press, {}).dropped;
    }

    bool pressed(QWidget* control, QMouseEvent* e) {
        if (press.button == Qt::NoButton) {
            // Sent straight to the control: the press begins here.
            press = Press::begun(*e);
            press.boxOnWay = std::exchange(boxOverUnseenPress, false);
        } else if (press.reached || !ours(control)) {
            // Passed on by a control to its parent, a double click's second event, or another.
            return false;
        }
        press.reached = true;
        press.control = control;
        const bool held = QGuiApplication::mouseButtons() & e->button();
        // The control's window was closed while the box stood: the click went with it.
        const bool gone = press.boxOnWay && !control->isVisible();
        if (std::exchange(drop, false) || gone) {
            press.dropped = true;
            afterDrop = true;
            if (!held)
                press = {};
            return true;
        }
        // A click soon after a dropped one is a click of its own, not the second half of a double
        // click.
        const QEvent::Type type = std::exchange(afterDrop, false) ? QEvent::MouseButtonPress : e->type();
        const bool boxTookRelease = press.boxOnWay && !held;
        if (press.boxOnWay)
            press.carried = bool(press.window);
        if (!boxTookRelease && type == e->type())
            return false;
        if (boxTookRelease)
            press = {};
        QPointer<QWidget> alive(control);
        const QWidget* popup = QApplication::activePopupWidget();
        sendLike(control, *e, type, e->buttons() | e->button());
        // The box took the release: the click ends whole now. A list the press opened keeps its
        // popup open, as after a short click.
        if (boxTookRelease && alive && QApplication::activePopupWidget() == popup)
            sendLike(control, *e, QEvent::MouseButtonRelease, QGuiApplication::mouseButtons());
        return true;
    }
};

// From the start: a box over the very first press knows where that press began.
void watchPresses() {
    PressWatch::instance();
}
Q_COREAPP_STARTUP_FUNCTION(watchPresses)

} // namespace

BoxOverPress::BoxOverPress() : overPress_(QGuiApplication::mouseButtons() != Qt::NoButton) {}

BoxOverPress::~BoxOverPress() {
    if (overPress_)
        PressWatch::instance().boxGone();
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
