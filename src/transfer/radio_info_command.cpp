#include "transfer/radio_info_command.h"

#include "transfer/dov_info_form.h"
#include "transfer/exchange_questions.h"

#include <QWidget>

namespace karvo {

RadioInfoCommand::RadioInfoCommand(AppState& state, QWidget* mainWindow, QObject* parent)
    : QObject(parent), state_(state), mainWindow_(mainWindow) {}

RadioInfoCommand::~RadioInfoCommand() {
    delete exchange_;
    delete infoForm_;
}

DOVInfoForm* RadioInfoCommand::infoForm() const {
    return infoForm_;
}

void RadioInfoCommand::MnuToolRadioInformation() {
    StartMainExchange(Mode::RadioInformation);
}

bool RadioInfoCommand::StartMainExchange(Mode mode) {
    if (exchange_ && exchange_->running())
        return false;
    delete exchange_;
    exchange_ = nullptr;
    // Every start counts its records from 1 and has not reached the test console yet.
    state_.testMode.blockCounter = 1;
    state_.testMode.testEntryDone = false;
    if (mode == Mode::RadioInformation) {
        exchange_ = new RadioInfoExchange(state_, mainWindow_);
    } else {
        auto* entry = new TestModeEntryExchange(state_, mainWindow_);
        connect(entry, &TestModeEntryExchange::testConsoleRequested, this,
                &RadioInfoCommand::testConsoleRequested);
        exchange_ = entry;
    }
    AnswerWithMessageBoxes(*exchange_, mainWindow_);
    connect(exchange_, &LinkExchange::ended, this, &RadioInfoCommand::onEnded);
    return exchange_->start(info::StartDelayMs);
}

void RadioInfoCommand::onEnded(LinkExchange::Outcome outcome) {
    if (outcome == LinkExchange::Outcome::Finished && qobject_cast<RadioInfoExchange*>(exchange_))
        ShowDOVInfo();
}

void RadioInfoCommand::ShowDOVInfo() {
    delete infoForm_;
    if (mainWindow_)
        mainWindow_->setEnabled(false);
    infoForm_ = new DOVInfoForm(state_, mainWindow_);
    infoForm_->show();
    emit radioInfoShown(infoForm_);
}

} // namespace karvo
