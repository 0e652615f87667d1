#pragma once

#include <QObject>

namespace karvo::platform {

// Keys that work the same in every window of the program, installed once on the application:
// - Return and keypad Enter press the push button that has the focus, in a dialog or not;
// - an access key that a menu bar title and a control of the same window share opens the menu,
//   every time, instead of alternating between the two.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QObject* parent = nullptr);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace karvo::platform
