#include "scripted_dialogs.h"

namespace karvo::test {

using platform::MsgButton;

ScriptedDialogs::ScriptedDialogs() {
    platform::setDialogSeam(this);
}
ScriptedDialogs::~ScriptedDialogs() {
    platform::setDialogSeam(nullptr);
}

void ScriptedDialogs::expectMessage(const QString& text, MsgButton answer) {
    queue_.push_back({Expected::Message, text, answer, std::nullopt, {}});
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

MsgButton ScriptedDialogs::ask(const platform::MsgSpec& spec, QWidget*) {
    messages_.push_back(spec);
    if (queue_.empty() || queue_.front().kind != Expected::Message) {
        failures_ << "unexpected message \"" + spec.text + "\" (title \"" + spec.title + "\")" +
                         (queue_.empty() ? QString() : ", expected " + describe(queue_.front()));
        if (spec.buttons.contains(MsgButton::Cancel))
            return MsgButton::Cancel;
        return spec.buttons.isEmpty() ? MsgButton::None : spec.buttons.last();
    }
    Expected e = queue_.front();
    queue_.pop_front();
    if (e.text != spec.text)
        failures_ << "message text \"" + spec.text + "\", expected \"" + e.text + "\"";
    if (!spec.buttons.contains(e.answer))
        failures_ << "answer not among the buttons of \"" + spec.text + "\"";
    return e.answer;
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
}

} // namespace karvo::test
