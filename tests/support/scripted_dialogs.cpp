#include "scripted_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace karvo::test {

using platform::MsgButton;

namespace {

// How long a box may take to become active, or to close once answered, before the test gives up
// on it. Far beyond what a loaded machine needs; reached only when something is wrong.
constexpr int BoxWaitMs = 5000;

bool holdsFocus(QWidget* box) {
    QWidget* focus = QApplication::focusWidget();
    return box->isVisible() && QApplication::activeWindow() == box && focus && box->isAncestorOf(focus);
}

// The user's answer: Tab to the button and Enter, or the mouse on it. False when the keys could
// not reach the button (it is clicked then).
bool pressButton(QAbstractButton* button, ScriptedDialogs::Press press) {
    if (press == ScriptedDialogs::Press::Key) {
        for (int tabs = 0; tabs < 8 && QApplication::focusWidget() && QApplication::focusWidget() != button;
             ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == button) {
            QTest::keyClick(button, Qt::Key_Return);
            return true;
        }
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return press == ScriptedDialogs::Press::Mouse;
}

} // namespace

ScriptedDialogs::ScriptedDialogs() {
    platform::setDialogSeam(this);
}
ScriptedDialogs::~ScriptedDialogs() {
    platform::setDialogSeam(nullptr);
}

void ScriptedDialogs::expectMessage(const QString& text, MsgButton answer, Press press) {
    queue_.push_back({Expected::Message, text, answer, std::nullopt, {}, press});
}

void ScriptedDialogs::whileOpen(const QString& text, std::function<void()> action) {
    holds_[text] = std::move(action);
}

void ScriptedDialogs::showAndAnswer(const platform::MsgSpec& spec, QWidget* parent, MsgButton answer) {
    answerBox(spec, parent, answer, Press::Key);
}

void ScriptedDialogs::answerEveryBox(std::function<void(const platform::MsgSpec&)> user) {
    everyBox_ = std::move(user);
}

void ScriptedDialogs::expectFile(std::optional<QString> answer) {
    queue_.push_back({Expected::File, QString(), MsgButton::None, std::move(answer), {}});
}

void ScriptedDialogs::expectDialog(const QString& objectName, std::function<void(QDialog&)> action) {
    queue_.push_back({Expected::Dialog, objectName, MsgButton::None, std::nullopt, std::move(action)});
}

QString ScriptedDialogs::describe(const Expected& e) {
    switch (e.kind) {
    case Expected::Message:
        return "message \"" + e.text + "\"";
    case Expected::File:
        return "file dialog";
    case Expected::Dialog:
        return "dialog " + e.text;
    }
    return {};
}

MsgButton ScriptedDialogs::ask(const platform::MsgSpec& spec, QWidget* parent) {
    messages_.push_back(spec);
    if (everyBox_ && (queue_.empty() || queue_.front().kind != Expected::Message)) {
        const auto user = everyBox_;
        return answerBox(spec, parent, spec.defaultButton, Press::Key, [&spec, user] { user(spec); });
    }
    if (queue_.empty() || queue_.front().kind != Expected::Message) {
        failures_ << "unexpected message \"" + spec.text + "\" (title \"" + spec.title + "\")" +
                         (queue_.empty() ? QString() : ", expected " + describe(queue_.front()));
        const MsgButton answer = spec.buttons.contains(MsgButton::Cancel) ? MsgButton::Cancel
                                 : spec.buttons.isEmpty()                 ? MsgButton::None
                                                                          : spec.buttons.last();
        answerBox(spec, parent, answer, Press::Key);
        return answer;
    }
    Expected e = queue_.front();
    queue_.pop_front();
    if (e.text != spec.text)
        failures_ << "message text \"" + spec.text + "\", expected \"" + e.text + "\"";
    if (!spec.buttons.contains(e.answer))
        failures_ << "answer not among the buttons of \"" + spec.text + "\"";
    answerBox(spec, parent, e.answer, e.press);
    return e.answer;
}

MsgButton ScriptedDialogs::answerBox(const platform::MsgSpec& spec, QWidget* parent, MsgButton answer,
                                     Press press, std::function<void()> hold) {
    const std::unique_ptr<QMessageBox> box = platform::BuildMessageBox(spec, parent);
    QPointer<QWidget> before = QApplication::activeWindow();
    if (!before && parent)
        before = parent->window();
    QAbstractButton* button = platform::MessageBoxButton(*box, answer);
    if (!button && !box->buttons().isEmpty())
        button = box->buttons().last(); // the answer is no button of the box: already a failure

    QElapsedTimer waited;
    bool held = false;
    bool pressed = false;
    // Boxes that stand at once, this one included: one shown over it is answered first, as a
    // modal box takes the input from those below it.
    const int depth = standing_ + 1;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, box.get(), [&] {
        if (!box->isVisible() || standing_ > depth)
            return;
        if (!waited.isValid())
            waited.start();
        if (!pressed) {
            const bool ready = holdsFocus(box.get());
            if (!ready && waited.elapsed() < BoxWaitMs) {
                // A window manager activates a modal box it maps, whatever asked for activation
                // just before, and the one below again when the one over it has gone.
                if (QApplication::activeWindow() != box.get() && waited.elapsed() >= 20)
                    box->activateWindow();
                return;
            }
            if (!ready)
                failures_ << "the box \"" + spec.text + "\" never took the keyboard focus";
            if (!held) {
                held = true;
                if (const auto found = holds_.find(spec.text); !hold && found != holds_.end())
                    hold = found->second;
                if (hold) {
                    poll.stop();
                    hold();
                    poll.start();
                    // A box shown meanwhile may have taken the focus: it comes back first.
                    waited.restart();
                    return;
                }
            }
            pressed = true;
            waited.restart();
            if (button && !pressButton(button, press) && ready)
                failures_ << "the keys did not reach the answer of the box \"" + spec.text + "\"";
            return;
        }
        if (waited.elapsed() >= BoxWaitMs) {
            failures_ << "the box \"" + spec.text + "\" did not close when answered";
            box->done(QMessageBox::Cancel);
        }
    });
    poll.start();
    mostStanding_ = std::max(mostStanding_, ++standing_);
    box->exec();
    --standing_;
    poll.stop();

    if (button && pressed && box->clickedButton() != button)
        failures_ << "the box \"" + spec.text + "\" closed by another button than the answer";
    MsgButton chosen = answer;
    for (MsgButton b : spec.buttons)
        if (box->clickedButton() && platform::MessageBoxButton(*box, b) == box->clickedButton())
            chosen = b;
    // As a window manager does once the box is gone: the window it came from is active again, a
    // little later.
    if (before)
        QTimer::singleShot(0, before, [before] {
            if (before && before->isVisible() && !QApplication::activeWindow() &&
                !QApplication::activeModalWidget())
                before->activateWindow();
        });
    return chosen;
}

std::optional<QString> ScriptedDialogs::chooseFile(const platform::FileSpec& spec, QWidget*) {
    files_.push_back(spec);
    if (queue_.empty() || queue_.front().kind != Expected::File) {
        failures_ << "unexpected file dialog \"" + spec.title + "\"";
        return std::nullopt;
    }
    Expected e = queue_.front();
    queue_.pop_front();
    return e.file;
}

int ScriptedDialogs::exec(QDialog& dialog) {
    dialogsShown_ << dialog.objectName();
    if (queue_.empty() || queue_.front().kind != Expected::Dialog ||
        queue_.front().text != dialog.objectName()) {
        failures_ << "unexpected dialog " + dialog.objectName() +
                         (queue_.empty() ? QString() : ", expected " + describe(queue_.front()));
        dialog.reject();
        return QDialog::Rejected;
    }
    Expected e = queue_.front();
    queue_.pop_front();
    dialog.setResult(QDialog::Rejected);
    if (e.action)
        e.action(dialog);
    else
        dialog.reject();
    return dialog.result();
}

bool ScriptedDialogs::done(QString* why) const {
    QStringList problems = failures_;
    for (const auto& e : queue_)
        problems << "never shown: " + describe(e);
    if (why)
        *why = problems.join("; ");
    return problems.isEmpty();
}

void ScriptedDialogs::clear() {
    queue_.clear();
    messages_.clear();
    files_.clear();
    dialogsShown_.clear();
    failures_.clear();
    mostStanding_ = standing_;
}

} // namespace karvo::test
