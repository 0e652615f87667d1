#pragma once

#include <QObject>

class QWidget;

namespace karvo::platform {

// Keeps the program's active window where the X server sends the keyboard. Qt's X11 platform can
// take the activation from every window of the program while the keys still go to one of them: a
// box destroyed while Qt counts it active starts a short wait for the focus to arrive elsewhere,
// and an activation that Qt takes from the program's own request meanwhile (the keys handed back
// after the box) does not end that wait. On a busy machine the window manager comes later still,
// finds the keyboard where it would put it and says nothing more, and the keys go nowhere. And
// while a popup stands (a list's items, a menu), Qt's widgets ignore every activation the platform
// reports: one that arrives then (a list opened as the box before it closes) is lost for good, and
// the platform has no more to say. So the moment the program has no active window, and again when
// the last popup has gone, the server is asked where the keyboard is, and a window of the program
// that has it is activated again, before a key already sent can miss the window's shortcuts.
// Another program that has taken the keys keeps them. Installed once, by the program.
class KeyboardWindow final : public QObject {
public:
    explicit KeyboardWindow(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();
};

// Whether the X server sends the keys to this widget's window now. Qt can count no window active
// while it does, for a moment only (KeyboardWindow gives the activation back at once): a control
// that loses the focus so is not being left. False where there is no X server.
bool KeysStillOn(const QWidget* widget);

} // namespace karvo::platform
