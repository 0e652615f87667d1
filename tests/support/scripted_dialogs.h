#pragma once

#include "platform/dialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace karvo::test {

// Answers message boxes, file dialogs and modal windows from a script, and records what was shown.
//
// A message box is the real one: the box the program would show is built, run modally, and once it
// is the active window and holds the keyboard focus the answer is pressed as a user presses it (a
// key, or the mouse on its button). A box can be left standing a while (whileOpen) as events go on
// arriving; one shown over it meanwhile is answered first, and the box below takes the focus back
// before it is answered. When it has closed and no window is active, the window that
// was active before it is activated again on a later turn of the event loop, as a window manager
// does; until then QApplication::focusWidget() is null. So a field behind a box loses the focus to
// it and gets it back as in the program.
//
// An unexpected prompt is recorded as a failure and answered with its last button (or Cancel), and
// a box that does not take the focus or does not close is recorded and closed after a few seconds,
// so a test never hangs on a dialog. Installs itself for its lifetime.
class ScriptedDialogs final : public platform::DialogSeam {
public:
    // How the answer to a message box is given: Key moves the focus to the answer's button with
    // Tab (none when it is the default) and presses Enter; Mouse clicks the button.
    enum class Press { Key, Mouse };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Expect a message box whose text is exactly `text`; answer it with `answer`.
    void expectMessage(const QString& text, platform::MsgButton answer, Press press = Press::Key);
    // While a box with this text is shown and holds the focus, before it is answered, `action` runs
    // (it may spin the event loop).
    void whileOpen(const QString& text, std::function<void()> action);
    // Every message box that no expectation waits for is the user's to answer, whatever its text:
    // while it stands with the focus, `user` runs and answers it as a user does (its default button
    // is pressed if it is still open afterwards), and the program gets the button the user chose.
    // Such a box is recorded, and is no failure.
    void answerEveryBox(std::function<void(const platform::MsgSpec&)> user);
    // Shows the box the program would show and answers it with `answer`, outside the script.
    void showAndAnswer(const platform::MsgSpec& spec, QWidget* parent, platform::MsgButton answer);
    // Expect a file dialog; answer with a path, or nullopt for Cancel.
    void expectFile(std::optional<QString> answer);
    // Expect a modal dialog with this object name; the action acts on it (and usually accepts or
    // rejects it). Without an action the dialog is rejected.
    void expectDialog(const QString& objectName, std::function<void(QDialog&)> action = {});

    platform::MsgButton ask(const platform::MsgSpec& spec, QWidget* parent) override;
    std::optional<QString> chooseFile(const platform::FileSpec& spec, QWidget* parent) override;
    int exec(QDialog& dialog) override;

    const std::vector<platform::MsgSpec>& messages() const { return messages_; }
    const std::vector<platform::FileSpec>& files() const { return files_; }
    const QStringList& dialogsShown() const { return dialogsShown_; }
    // The most message boxes that stood at once (one over another).
    int mostStanding() const { return mostStanding_; }
    // Problems so far: unexpected prompts and mismatched texts.
    const QStringList& failures() const { return failures_; }
    // True when every expectation was used and nothing unexpected happened; otherwise lists why.
    bool done(QString* why = nullptr) const;
    void clear();

private:
    struct Expected {
        enum Kind { Message, File, Dialog } kind;
        QString text;
        platform::MsgButton answer = platform::MsgButton::None;
        std::optional<QString> file;
        std::function<void(QDialog&)> action;
        Press press = Press::Key;
    };
    static QString describe(const Expected& e);
    // Shows the box the program would show and answers it; returns the button that closed it.
    platform::MsgButton answerBox(const platform::MsgSpec& spec, QWidget* parent, platform::MsgButton answer,
                                  Press press, std::function<void()> hold = {});
    std::deque<Expected> queue_;
    std::map<QString, std::function<void()>> holds_;
    std::function<void(const platform::MsgSpec&)> everyBox_;
    std::vector<platform::MsgSpec> messages_;
    std::vector<platform::FileSpec> files_;
    QStringList dialogsShown_;
    QStringList failures_;
    int standing_ = 0;
    int mostStanding_ = 0;
};

} // namespace karvo::test

// Fails the current test when the script was not followed exactly.
#define KARVO_VERIFY_DIALOGS(script)                                                                         \
    do {                                                                                                     \
        QString why_;                                                                                        \
        QVERIFY2((script).done(&why_), qPrintable(why_));                                                    \
    } while (0)
