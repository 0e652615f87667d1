#include "platform/focused_wheel.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace karvo::platform {

namespace {

constexpr const char* ArrowSteppedProperty = "karvoArrowStepped";
constexpr const char* UpDownOfProperty = "karvoUpDownOf";
constexpr int NotchDelta = 120;

// A control whose value the wheel would change.
bool isStepper(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w))
        return true;
    return w->property(ArrowSteppedProperty).toBool();
}

// The control that the wheel over `w` would change: `w` itself, the control it is part of, or the
// box whose up-down it is; nullptr for anything else.
QWidget* stepperAt(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* box = qobject_cast<QWidget*>(w->property(UpDownOfProperty).value<QObject*>()))
            return box;
        if (isStepper(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool hasFocusIn(const QWidget* control) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// The top-level widget that a window of the window system shows.
QWidget* widgetOf(const QWindow* window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// Qt gives a control whose focus policy takes the wheel the focus before the wheel reaches it, so
// that a list turned in passing would become the focused one; the wheel takes no focus here.
void keepFocusFromWheel(QWindow* window, const QWheelEvent* wheel) {
    QWidget* top = widgetOf(window);
    if (!top)
        return;
    QWidget* w = top->childAt(wheel->position().toPoint());
    for (; w && w != top; w = w->parentWidget())
        if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    if ((top->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        top->setFocusPolicy(Qt::StrongFocus);
}

void pressArrow(QWidget* focus, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &release);
}

} // namespace

FocusedWheel::FocusedWheel(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

FocusedWheel::~FocusedWheel() {
    qApp->removeEventFilter(this);
}

void FocusedWheel::MarkArrowStepped(QWidget* box, std::initializer_list<QWidget*> upDown) {
    box->setProperty(ArrowSteppedProperty, true);
    for (QWidget* part : upDown) {
        part->setProperty(UpDownOfProperty, QVariant::fromValue<QObject*>(box));
        connect(box, &QObject::destroyed, part, [part] { part->setProperty(UpDownOfProperty, QVariant()); });
    }
}

bool FocusedWheel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        keepFocusFromWheel(window, wheel);
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && wheelOnWidget(widget, wheel);
}

bool FocusedWheel::wheelOnWidget(QWidget* widget, QWheelEvent* wheel) {
    QWidget* stepper = stepperAt(widget);
    if (!stepper)
        return false;
    const int delta = wheel->angleDelta().y();
    if (delta == 0 || !hasFocusIn(stepper)) {
        // Ignored, the wheel goes on to the parents: the grid or table around the control scrolls.
        wheel->ignore();
        return true;
    }
    if (turned_ != stepper) {
        turned_ = stepper;
        pendingDelta_ = 0;
    }
    pendingDelta_ += delta;
    const int notches = pendingDelta_ / NotchDelta;
    pendingDelta_ -= notches * NotchDelta;
    const Qt::Key key = notches > 0 ? Qt::Key_Up : Qt::Key_Down;
    for (int i = 0; i < std::abs(notches); ++i) {
        // A step may move the focus (a refusal, a closed editor): the rest of the turn is dropped.
        QWidget* focus = QApplication::focusWidget();
        if (!turned_ || !hasFocusIn(turned_) || !focus)
            break;
        pressArrow(focus, key);
    }
    wheel->accept();
    return true;
}

} // namespace karvo::platform
