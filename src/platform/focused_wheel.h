#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>

class QWheelEvent;
class QWidget;

namespace karvo::platform {

// The mouse wheel changes only the control that has the focus, and never one it merely passes
// over. Installed once on the application:
// - the wheel gives no control the focus;
// - over the focused list, spin box or slider, or over a box marked as stepped by its arrow keys
//   (or over that box's up-down) while the box has the focus, each wheel notch is an Up (away from
//   the user) or Down key pressed in the focused widget: the control's own key handling runs, with
//   its rules for what is stored and when;
// - over such a control without the focus the wheel passes on to the control's parents, so the
//   grid or table it lies in scrolls, and nothing else happens.
class FocusedWheel final : public QObject {
public:
    explicit FocusedWheel(QObject* parent = nullptr);
    ~FocusedWheel() override;

    // `box` steps its value with the Up and Down keys; `upDown` are the parts of its up-down.
    static void MarkArrowStepped(QWidget* box, std::initializer_list<QWidget*> upDown = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool wheelOnWidget(QWidget* widget, QWheelEvent* wheel);

    // A fine-grained wheel reports parts of a notch; they add up on the control they turn.
    QPointer<QWidget> turned_;
    int pendingDelta_ = 0;
};

} // namespace karvo::platform
