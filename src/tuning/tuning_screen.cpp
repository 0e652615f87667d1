/*
 * Runs the life shared by every tuning screen. The single-shot send timer paces each message the
 * logic produces, and the link's replied, timedOut and portFailed signals go back to the logic.
 * The outcome the logic returns decides what is shown and whether to send again, ask to retry or
 * finish. leave() makes the window inert and starts the closing request. finish() sets finished_,
 * which each handler checks first so late signals are dropped, and defers the close and closed()
 * until the window is free.
 */
#include "tuning/tuning_screen.h"

#include "link/link_exchange.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "resources/strings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <vector>

namespace karvo::tuning {

using platform::Twips;
using testmode::Request;
using testmode::ScreenOutcome;

namespace {
// Delay before the retry question; singleShot runs askRetry from the event loop, after apply() has
// returned.
constexpr int WrongReplyPauseMs = 2;
constexpr int ConsoleSettleMs = 30;
} // namespace

TuningScreen::TuningScreen(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      logic_(std::move(logic)), link_(link), chinese_(chinese) {
    sendTimer_.setSingleShot(true);
    // The pacing the radio needs is a least time: a coarse timer may fire early.
    sendTimer_.setTimerType(Qt::PreciseTimer);
    connect(&sendTimer_, &QTimer::timeout, this, &TuningScreen::sendStep);
    connect(&link_, &TuningLink::replied, this, &TuningScreen::onReply);
    connect(&link_, &TuningLink::timedOut, this, &TuningScreen::onTimedOut);
    connect(&link_, &TuningLink::portFailed, this, &TuningScreen::onPortFailed);

    CmdOK = new QPushButton(this);
    CmdOK->setObjectName("CmdOK");
    CmdCancel = new QPushButton(this);
    CmdCancel->setObjectName("CmdCancel");
    // OK and Cancel never close directly: each asks the logic for its closing request and hands it
    // to leave().
    connect(CmdOK, &QPushButton::clicked, this, [this] { leave(logic_.ok()); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { leave(logic_.cancel()); });
}

TuningScreen::~TuningScreen() = default;

QString TuningScreen::S(StringId chineseId) const {
    return QString::fromStdString(Strings::get(chineseId, chinese_));
}

void TuningScreen::placeButtons(int left, int okTop, int cancelTop) {
    Twips::place(CmdOK, left, okTop, 1020, 372);
    Twips::place(CmdCancel, left, cancelTop, 1020, 372);
    CmdOK->setText(S(StringId::OK));
    CmdCancel->setText(S(StringId::Cancel));
}

void TuningScreen::run(Request request) {
    PaceSendTimer(sendTimer_, request);
}

void TuningScreen::sendStep() {
    if (finished_)
        return;
    link_.request(logic_.send(), logic_.replyTimeoutMs());
}

void TuningScreen::onReply(const QByteArray& reply) {
    if (finished_)
        return;
    // The logic judges plain bytes, so the reply is copied into a vector.
    const std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
    apply(logic_.judge(bytes));
}

void TuningScreen::onTimedOut() {
    if (!finished_)
        apply(logic_.timedOut());
}

void TuningScreen::onPortFailed(const platform::PortFailure& failure) {
    if (finished_)
        return;
    // Told, and the screen gone, once a box that stands has been answered.
    sendTimer_.stop();
    // The failure is captured by value, since the lambda may run after this handler has returned.
    platform::WhenWindowFree(this, [this, failure] { finish(PortErrorBox(failure, chinese_)); });
}

void TuningScreen::apply(const ScreenOutcome& outcome) {
    if (outcome.kind == ScreenOutcome::Ignored)
        return;
    if (outcome.look != testmode::Look::Unchanged)
        showLook(outcome.look);
    if (outcome.readValue)
        showReadValue(logic_.currentPage(), *outcome.readValue);
    if (outcome.redrawPage)
        redrawPage(*outcome.redrawPage);
    if (outcome.closePort)
        link_.closePort();
    // afterReply runs for every outcome that is not Ignored, before the timer is re-armed or the
    // screen finishes, so a subclass sees the final state even on Finished.
    afterReply();
    switch (outcome.kind) {
    case ScreenOutcome::Next:
        // Next re-arms the single-shot timer with the logic's delay; sendStep then sends the
        // logic's next message.
        sendTimer_.start(outcome.delayMs);
        break;
    case ScreenOutcome::Wrong:
        sendTimer_.stop();
        QTimer::singleShot(WrongReplyPauseMs, this, &TuningScreen::askRetry);
        break;
    case ScreenOutcome::Finished:
        // Finished closes the port itself before finish(), in addition to any close the outcome
        // asked for.
        link_.closePort();
        finish();
        break;
    case ScreenOutcome::Done:
    case ScreenOutcome::Ignored:
        break;
    }
}

void TuningScreen::askRetry() {
    if (finished_)
        return;
    const platform::MsgButton answer = platform::ask(LinkErrorBox(chinese_), this);
    // A lost line told meanwhile has ended the screen.
    if (finished_)
        return;
    if (answer == platform::MsgButton::Retry) {
        run(logic_.retry());
        return;
    }
    // Cancelled: the screen goes without another message, whatever it was doing.
    link_.closePort();
    finish();
}

void TuningScreen::leave(Request request) {
    if (inert_ || finished_)
        return;
    // inert_ is set first so a second OK, Cancel or close box during the closing sequence is
    // ignored; every child, the buttons included, is disabled.
    inert_ = true;
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
    if (request.kind == Request::Ignore)
        finish(); // a screen with nothing to restore
    else
        run(request);
}

void TuningScreen::finish(const std::optional<platform::MsgSpec>& why) {
    if (finished_)
        return;
    // The window goes once `why`, and any box of its own that stands, have been answered.
    const platform::WindowHold hold(this);
    // Once set, finished_ makes every handler and any second finish() return at once.
    finished_ = true;
    sendTimer_.stop();
    platform::WhenWindowFree(this, [this] {
        close();
        // closed() carries the logic's verdict on the transmitter, and deleteLater frees the
        // screen only after that signal has gone out.
        QTimer::singleShot(ConsoleSettleMs, this, [this] {
            emit closed(logic_.transmitterMayBeKeyed());
            deleteLater();
        });
    });
    if (why)
        platform::ask(*why, this);
}

void TuningScreen::closeEvent(QCloseEvent* event) {
    if (finished_) {
        // A close started by finish() itself is let through; any other close waits for the closing
        // sequence.
        event->accept();
        return;
    }
    // The close box cancels: the transmitter is released and every point restored first.
    event->ignore();
    leave(logic_.closeBox());
}

void TuningScreen::keyPressEvent(QKeyEvent* event) {
    // Esc acts only while Cancel is enabled, so it does nothing once the screen is inert.
    if (event->key() == Qt::Key_Escape && CmdCancel->isEnabled()) {
        CmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TuningScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred only on the first show; later shows keep the window where it was moved.
    if (!centred_) {
        centred_ = true;
        platform::CentreOnScreen(this);
    }
}

} // namespace karvo::tuning
