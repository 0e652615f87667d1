#include "transfer/radio_info_command.h"

#include "platform/dialogs.h"
#include "transfer/dov_info_form.h"
#include "transfer/exchange_questions.h"

#include <QTimer>
#include <QWidget>

namespace karvo {

RadioInfoCommand::RadioInfoCommand(Document& document, Session& session, TestModeData& testMode,
                                   QWidget* mainWindow, QObject* parent)
    : QObject(parent), document_(document), session_(session), testMode_(testMode), mainWindow_(mainWindow) {}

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
    testMode_.blockCounter = 1;
    testMode_.testEntryDone = false;
    MainWindowExchange* exchange = nullptr;
    if (mode == Mode::RadioInformation) {
        exchange = new RadioInfoExchange(session_, testMode_);
    } else {
        auto* entry = new TestModeEntryExchange(document_, session_, testMode_);
        connect(entry, &TestModeEntryExchange::testConsoleRequested, this,
                &RadioInfoCommand::testConsoleRequested);
        exchange = entry;
    }
    // The exchange runs on the main window's behalf; the main window takes no input while it
    // closes, once no box stands over it (a box of its own would be disabled with it).
    connect(exchange, &MainWindowExchange::completing, this, [this] {
        if (mainWindow_)
            platform::WhenWindowFree(mainWindow_, [self = QPointer(this)] {
                if (self)
                    self->mainWindow_->setEnabled(false);
            });
    });
    exchange_ = exchange;
    AnswerWithMessageBoxes(*exchange_, mainWindow_);
    connect(exchange_, &LinkExchange::ended, this, &RadioInfoCommand::onEnded);
    return exchange_->start(info::StartDelayMs);
}

void RadioInfoCommand::onEnded(LinkExchange::Outcome outcome) {
    if (outcome == LinkExchange::Outcome::Finished && qobject_cast<RadioInfoExchange*>(exchange_))
        ShowDOVInfo();
}

void RadioInfoCommand::ShowDOVInfo() {
    if (!mainWindow_)
        return;
    // Not over a box that still stands: once it has been answered. The exit's questions hold the
    // main window too, and an exit answered Yes closes it right after them: so the window comes on
    // the next turn of the event loop, and only while the main window is still there.
    platform::WhenWindowFree(mainWindow_, [self = QPointer(this)] {
        if (!self)
            return;
        QTimer::singleShot(0, self, [self] {
            if (self->mainWindow_)
                platform::WhenWindowFree(self->mainWindow_, [self] {
                    if (self)
                        self->showInfoForm();
                });
        });
    });
}

void RadioInfoCommand::showInfoForm() {
    if (!mainWindow_ || !mainWindow_->isVisible())
        return;
    delete infoForm_;
    mainWindow_->setEnabled(false);
    infoForm_ = new DOVInfoForm(session_, document_, testMode_, mainWindow_);
    infoForm_->show();
    emit radioInfoShown(infoForm_);
}

} // namespace karvo
