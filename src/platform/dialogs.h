#pragma once

#include "platform/message_box.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QMessageBox;
class QWidget;

namespace karvo::platform {

// A file dialog request. Cancel gives nullopt.
struct FileSpec {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter; // Qt name filter, e.g. "DQL Data Files(*.dat)"
    QString initialDir;
    QString initialName;
    bool confirmOverwrite = true;
};

// The one seam every modal message box, file dialog and modal window goes through, so that tests
// can answer them.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual MsgButton ask(const MsgSpec& spec, QWidget* parent) = 0;
    virtual std::optional<QString> chooseFile(const FileSpec& spec, QWidget* parent) = 0;
    // Runs a modal dialog; returns its result code (QDialog::Accepted / Rejected).
    virtual int exec(QDialog& dialog) = 0;
};

// A fixed-size modal window with a title and a close box, as every dialog of the program is.
constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowSystemMenuHint;

// The button of a box built by BuildMessageBox that gives `answer`, or nullptr.
QAbstractButton* MessageBoxButton(const QMessageBox& box, MsgButton answer);

// The message box the real seam shows for a request, built but not shown.
std::unique_ptr<QMessageBox> BuildMessageBox(const MsgSpec& spec, QWidget* parent = nullptr);

// The width a top-level window needs for its caption in the title bar the window manager draws:
// the caption (the application's name when it has none) beside the icon and the frame's buttons.
int TitleBarWidthNeeded(const QWidget* window);

// The seam in force: the real one unless a test has installed its own.
DialogSeam& dialogs();
// Installs a seam (nullptr restores the real one). The caller keeps ownership.
void setDialogSeam(DialogSeam* seam);

// A box is a nested event loop: while it stands, replies, time-outs and a lost port still reach the
// window it stands over, and may end that window while the code that opened the box waits lower on
// the stack. So a window is held while a box of its own stands: every box, file dialog and modal
// window shown through the shorthands below holds its parent's window until it returns, and a wait
// of the window's own holds it with a WindowHold. What must not happen under a box (the window's
// end, a failure's report, the window disabled or another shown over it) goes through
// WhenWindowFree.
class WindowHold {
public:
    explicit WindowHold(QWidget* widget);
    ~WindowHold();
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

private:
    const QWidget* window_;
    QPointer<QWidget> alive_;
};

// Runs `then` at once when nothing holds `widget`'s window; else as soon as the last hold has gone,
// before the code that opened the last box goes on, unless the window has gone by then.
void WhenWindowFree(QWidget* widget, std::function<void()> then);

// Shorthands. Once one returns, on the next turn of the event loop, the keys go back to the window
// that had them as it came up, on the widget that had the focus there.
MsgButton ask(const MsgSpec& spec, QWidget* parent = nullptr);
std::optional<QString> chooseFile(const FileSpec& spec, QWidget* parent = nullptr);
int execDialog(QDialog& dialog);

// Keys of a dialog with no default and no cancel button: Esc does nothing, Enter clicks the button
// that has the focus. Returns true when the key was taken.
bool TakeDialogKey(QKeyEvent* event, QWidget* focus);

} // namespace karvo::platform
