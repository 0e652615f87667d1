/*
 * Runs a serial exchange with the radio as a timer-driven state machine. LinkExchange owns the
 * port, a pacing timer, a time-out timer and a pause timer. It asks a subclass for each step's
 * plan (message, reply length, expected first byte, time-out) and hands replies to its onReply,
 * which calls next() to schedule the following step. Silence or a wrong reply leads through
 * onTimeout to a pause and a Retry/Cancel box. Boxes are emitted as questions and resume through
 * answer(). ReadExchange fills a copy of the image block by block, while WriteExchange sends
 * packets from the image after a model check.
 */
#include "link/link_exchange.h"

#include "link/link_guard.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/port_resolver.h"
#include "platform/text.h"

#include <QPointer>

namespace karvo {

using platform::MsgButton;
using platform::MsgIcon;
using platform::MsgSpec;

// A port that is already open is reused; either way clear() runs before the exchange begins.
bool OpenLinkPort(platform::SerialPort& port, int comPort) {
    if (!port.isOpen() && !port.open(platform::PortResolver::devicePath(comPort)))
        return false;
    port.clear();
    return true;
}

MsgSpec PortErrorBox(const QString& description) {
    MsgSpec spec;
    spec.text = description;
    spec.title = QStringLiteral("Error");
    spec.icon = MsgIcon::Exclamation;
    return spec;
}

MsgSpec PortErrorBox(const platform::PortFailure& failure, bool languageChinese) {
    return PortErrorBox(failure.text(languageChinese));
}

// Retry is the default button; onLinkErrorAnswer receives the choice.
MsgSpec LinkErrorBox(bool languageChinese) {
    MsgSpec spec;
    spec.text = languageChinese
                    ? QStringLiteral("检查所有连接及通信端口设置。")
                    : QStringLiteral("please check all connections and communication port settings.");
    spec.title = platform::ErrorTitle(languageChinese);
    spec.icon = MsgIcon::Critical;
    spec.buttons = {MsgButton::Retry, MsgButton::Cancel};
    spec.defaultButton = MsgButton::Retry;
    return spec;
}

namespace {
constexpr std::uint8_t AnyModelCode = 0x33;

// A byte past the reply's end reads as code::Empty, so a short identity reply is compared as that
// code instead of being read out of range.
std::uint8_t byteAt(const QByteArray& b, int i) {
    return i < b.size() ? static_cast<std::uint8_t>(b.at(i)) : code::Empty;
}
} // namespace

MsgSpec ModelWarningBox(bool languageChinese) {
    MsgSpec spec;
    spec.text = languageChinese ? QStringLiteral("机型类型错误。是否改写？")
                                : QStringLiteral("Model type is wrong.Overwrite?");
    spec.title = languageChinese ? QStringLiteral("警告") : QStringLiteral("Warning");
    spec.icon = MsgIcon::Exclamation;
    spec.buttons = {MsgButton::Ok, MsgButton::Cancel};
    // Cancel is the default, so a bare Enter does not overwrite a radio of another model.
    spec.defaultButton = MsgButton::Cancel;
    return spec;
}

MsgSpec CompletionBox(const QString& text) {
    MsgSpec spec;
    spec.text = text;
    spec.icon = MsgIcon::Information;
    return spec;
}

// True means a mismatch. The band code must match exactly, and the model code must match unless it
// is AnyModelCode. For example, a matching band with model AnyModelCode gives false and no
// warning.
bool ModelMismatchCheck(const QByteArray& identityReply, const RadioImage& image) {
    const std::uint8_t band = byteAt(identityReply, protocol::IdentityBandCodeIndex);
    const std::uint8_t model = byteAt(identityReply, protocol::IdentityModelCodeIndex);
    return band != image.bandCode() || (model != image.modelCode() && model != AnyModelCode);
}

// ---------------------------------------------------------------------------------------------

LinkExchange::LinkExchange(Session& session, QObject* parent) : QObject(parent), session_(session) {
    // Each start of the time-out and pause timers fires once.
    for (QTimer* t : {&timeoutTimer_, &pauseTimer_}) {
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(&sendTimer_, &platform::PacingTimer::timeout, this, &LinkExchange::onSendTick);
    connect(&timeoutTimer_, &QTimer::timeout, this, &LinkExchange::onTimeout);
    connect(&pauseTimer_, &QTimer::timeout, this, &LinkExchange::showLinkError);
    connect(&port_, &platform::SerialPort::received, this, &LinkExchange::onReceived);
    // A port failure at any time goes through lose, which decides by state what to do.
    connect(&port_, &platform::SerialPort::failed, this, &LinkExchange::lose);
}

LinkExchange::~LinkExchange() {
    // Timers are stopped before the port closes, so no tick reaches a closed port; the guard is
    // then given up.
    stopTimers();
    port_.close();
    LinkGuard::release(this);
}

// Returns false while running, when LinkGuard refuses (LinkBusy) or when the port will not open
// (PortUnavailable); only the last emits a question.
bool LinkExchange::start(int delayMs) {
    if (running())
        return false;
    if (!LinkGuard::acquire(this)) {
        outcome_ = Outcome::LinkBusy;
        return false;
    }
    if (!OpenLinkPort(port_, session_.comPort)) {
        LinkGuard::release(this);
        outcome_ = Outcome::PortUnavailable;
        // Nothing waits for this answer: the exchange has not started.
        emit question(
            {LinkQuestion::Kind::PortError, PortErrorBox(port_.failure(), session_.languageChinese)});
        return false;
    }
    // Per-run flags are reset so a previous run's heard and resend state cannot steer the first
    // step.
    lost_ = false;
    heard_ = Heard::Nothing;
    resent_ = Resent::None;
    retrying_ = false;
    endSent_ = false;
    outcome_ = Outcome::None;
    state_ = State::Running;
    step_ = firstStep();
    port_.setThreshold(1);
    // The first message goes out after delayMs.
    sendTimer_.start(delayMs);
    return true;
}

void LinkExchange::stopWaiting() {
    stopTimers();
    listening_ = false;
}

void LinkExchange::stopTimers() {
    sendTimer_.stop();
    timeoutTimer_.stop();
    pauseTimer_.stop();
}

// Reopens a port that was closed along the way; a failure to reopen goes to lose.
bool LinkExchange::ensureOpen() {
    if (port_.isOpen())
        return true;
    if (port_.open(platform::PortResolver::devicePath(session_.comPort))) {
        port_.setThreshold(1);
        return true;
    }
    lose(port_.failure());
    return false;
}

void LinkExchange::onSendTick() {
    if (state_ != State::Running || !ensureOpen())
        return;
    // This also stops the pacing timer that just fired, along with any time-out still waiting.
    stopTimers();
    // A radio that answered while Retry was on its way (a late Ack to the mode request) is in its
    // handshake and ignores a second mode request.
    if (retrying_ && step_ == firstStep() && heard_ == Heard::InProgramMode)
        step_ = retryStep(step_);
    const LinkStepPlan p = plan(step_);
    // Nothing is awaited until the message has been written.
    listening_ = false;
    if (!p.message.isEmpty()) {
        // A mode request begins the radio's story again: what came back before it tells nothing.
        if (step_ == firstStep() && asksForMode()) {
            endSent_ = false;
            heard_ = Heard::Nothing;
        }
        // Whatever still waits is no answer to this message.
        port_.clearInput();
        if (!port_.write(p.message))
            return; // the port reported its loss
        noteSent(p.message);
        if (retrying_)
            noteResent();
        // A plan with reply length 0 awaits nothing, and the time-out below then only paces the
        // step.
        listening_ = p.replyLength > 0;
    }
    // A time-out of 0 starts no timer; onSent then decides what follows, as at the end steps.
    if (p.timeoutMs > 0)
        timeoutTimer_.start(p.timeoutMs);
    // onSent runs even for a plan with no message.
    onSent(step_);
}

// Decides whether a retry repeats the mode request. It never does once the radio has been heard in
// program mode and always does after it left. With nothing heard, it repeats unless the last
// resend already was the mode request.
bool LinkExchange::resendModeRequest() const {
    switch (heard_) {
    case Heard::InProgramMode:
        return false;
    case Heard::LeftProgramMode:
        return true;
    case Heard::Nothing:
        break;
    }
    return resent_ != Resent::ModeRequest;
}

// Only EndCommand changes what is known of the radio's mode.
void LinkExchange::noteSent(const QByteArray& message) {
    if (message != protocol::single(protocol::EndCommand))
        return;
    // The radio leaves program mode unless it refuses: where nothing comes back, the radio's mode
    // is as unknown as at the start.
    heard_ = Heard::Nothing;
    resent_ = Resent::None;
    endSent_ = true;
}

void LinkExchange::noteResent() {
    // The first step counts as the mode request, and any other step as the identity request.
    resent_ = step_ == firstStep() ? Resent::ModeRequest : Resent::IdentityRequest;
    // What came back before this message has had its say.
    heard_ = Heard::Nothing;
    // Only the first send after Retry counts as a resend.
    retrying_ = false;
}

bool LinkExchange::asksForMode() const {
    const QByteArray first = plan(firstStep()).message;
    return first == protocol::ProgramModeRequest() || first == protocol::TuningModeRequest();
}

void LinkExchange::noteAnswer() {
    if (port_.available() == 0)
        return;
    // Past the link's use nothing is asked of the radio again.
    if (state_ == State::Ending || (state_ == State::Asking && askedFrom_ == State::Ending))
        return;
    // Whatever comes after EndCommand, in time, garbled or late, answers it. Only a refusal keeps the
    // radio in program mode, where it waits for the identity request.
    if (endSent_) {
        // The first gathered byte decides whether EndCommand was refused.
        if (static_cast<std::uint8_t>(port_.gathered().at(0)) == protocol::Refusal) {
            endSent_ = false;
            heard_ = Heard::InProgramMode;
        } else {
            heard_ = Heard::LeftProgramMode;
        }
        return;
    }
    // Any other answer, awaited or not, in time, late, in the pause before LinkErrorBox or under it,
    // comes from a radio in its handshake or past it.
    heard_ = Heard::InProgramMode;
}

void LinkExchange::onReceived() {
    noteAnswer();
    // Bytes that arrive when no reply is awaited are dropped, after noteAnswer has looked at them.
    if (state_ != State::Running || !listening_) {
        port_.takeUpTo(port_.available());
        return;
    }
    const LinkStepPlan p = plan(step_);
    // A reply is judged only when it is complete; a short one leaves the time-out to decide.
    if (port_.available() < p.replyLength)
        return; // the rest of the reply is still on its way
    listening_ = false;
    // Exactly replyLength bytes are taken; anything that arrived before the message was cleared in
    // onSendTick.
    const QByteArray reply = port_.takeUpTo(p.replyLength);
    // A negative firstByte skips the check, as for the identity reply and write packets.
    if (p.firstByte >= 0 && static_cast<std::uint8_t>(reply.at(0)) != p.firstByte) {
        port_.takeUpTo(port_.available());
        if (p.wrongAtOnce)
            failAtOnce();
        else
            failLate(p.wrongRestartsTimeout ? p.timeoutMs : 0);
        return;
    }
    // next() counts pacing from this moment. For example, a pacing of 10 ms schedules the next
    // send 10 ms after the reply was taken, however long onReply runs. It is reset afterwards so
    // later next() calls count from their own time.
    replyTakenAt_ = platform::PacingTimer::Clock::now();
    onReply(step_, reply);
    replyTakenAt_.reset();
}

void LinkExchange::next(int step, int pacingMs) {
    timeoutTimer_.stop();
    step_ = step;
    // The step is recorded even when not running, but nothing is scheduled.
    if (state_ != State::Running)
        return;
    if (replyTakenAt_)
        sendTimer_.startAt(*replyTakenAt_ + std::chrono::milliseconds(pacingMs));
    else
        sendTimer_.start(pacingMs);
}

void LinkExchange::failAtOnce() {
    listening_ = false;
    // The pacing timer is stopped and the time-out is moved up to wrongReplyDelayMs, so onTimeout
    // handles the wrong reply.
    sendTimer_.stop();
    timeoutTimer_.start(errorPolicy().wrongReplyDelayMs);
}

void LinkExchange::failLate(int restartMs) {
    listening_ = false;
    // A positive restart gives the radio a full new time-out; otherwise the time-out already
    // running is left to fire.
    if (restartMs > 0)
        timeoutTimer_.start(restartMs);
    else if (!timeoutTimer_.isActive())
        // The reply was gathered as the time-out fired: the time-out is due now.
        timeoutTimer_.start(0);
}

void LinkExchange::onTimeout() {
    // A busy machine may turn the event loop only after the time-out: a reply that has reached the
    // line by then is the reply, not silence.
    if (state_ == State::Running && listening_) {
        // Gathering may complete the reply through onReceived, which clears listening_.
        port_.gatherWaiting();
        if (!listening_)
            return;
    }
    stopTimers();
    if (state_ != State::Running)
        return;
    listening_ = false;
    // True means the subclass dealt with the silence itself.
    if (onSilence(step_))
        return;
    // The error box comes from showLinkError once the pause ends.
    state_ = State::Paused;
    pauseTimer_.start(errorPolicy().errorPauseMs);
}

void LinkExchange::showLinkError() {
    if (state_ != State::Paused || !ensureOpen())
        return;
    // Bytes left from before the box are dropped.
    port_.takeUpTo(port_.available());
    ask(LinkQuestion::Kind::LinkError, LinkErrorBox(session_.languageChinese),
        [this](MsgButton button) { onLinkErrorAnswer(button == MsgButton::Retry); });
}

void LinkExchange::onLinkErrorAnswer(bool retry) {
    if (retry) {
        // The subclass rewinds its counters and the step goes back to the retry step. retrying_
        // lets onSendTick skip a mode request the radio already answered.
        resetForRetry();
        emit progress(0);
        port_.clear();
        step_ = retryStep(step_);
        heard_ = Heard::Nothing;
        retrying_ = true;
        state_ = State::Running;
        sendTimer_.start(errorPolicy().retryDelayMs);
        return;
    }
    // Without an EndCommand on cancel, the exchange ends at once.
    if (!errorPolicy().endCommandOnCancel) {
        finish(Outcome::Cancelled);
        return;
    }
    port_.clearInput();
    const bool written = port_.write(protocol::single(protocol::EndCommand));
    if (written)
        noteSent(protocol::single(protocol::EndCommand));
    // A failed write that has left the Paused state means lose has taken over the ending; a failed
    // write while still Paused goes on to end anyway.
    if (!written && state_ != State::Paused)
        return; // the port was lost on the way
    beginEnding();
    // After CancelWaitMs, and only if still ending, the port closes and the run finishes as
    // Cancelled.
    after(CancelWaitMs, [this] { finish(Outcome::Cancelled); });
}

void LinkExchange::ask(LinkQuestion::Kind kind, const MsgSpec& box, std::function<void(MsgButton)> then) {
    stopTimers();
    listening_ = false;
    // The state before the box is kept so answer() can return to it.
    askedFrom_ = state_;
    state_ = State::Asking;
    pendingAnswer_ = std::move(then);
    emit question({kind, box});
}

void LinkExchange::answer(MsgButton button) {
    if (state_ != State::Asking || !pendingAnswer_)
        return;
    // The continuation is moved out before it runs, so it may ask another question.
    const auto then = std::move(pendingAnswer_);
    pendingAnswer_ = {};
    // The pacing after the box counts from its closing.
    replyTakenAt_.reset();
    // What arrived while the box was open answers nothing that is still asked; it is looked at
    // only for whether the radio answered the mode request.
    if (port_.isOpen())
        port_.gatherWaiting();
    // A loss while the box was open is reported now: the earlier state is restored so lose does
    // not return early.
    if (lost_) {
        state_ = askedFrom_;
        lose(lostFailure_);
        return;
    }
    if (port_.isOpen())
        port_.clearInput();
    // Back to where it was asked (a link error is answered from the pause).
    state_ = askedFrom_ == State::Running ? State::Running : askedFrom_;
    then(button);
}

void LinkExchange::beginEnding() {
    stopTimers();
    listening_ = false;
    state_ = State::Ending;
}

void LinkExchange::after(int ms, std::function<void()> then) {
    // The callback runs only if the exchange is still ending, so a finish or loss in between
    // cancels it. The port closes before the callback runs.
    QTimer::singleShot(ms, this, [this, then = std::move(then)] {
        if (state_ != State::Ending)
            return;
        port_.close();
        then();
    });
}

// Timers are stopped, the port closed and the guard released before ended() is emitted, so a
// listener can start a new exchange.
void LinkExchange::finish(Outcome outcome) {
    stopTimers();
    listening_ = false;
    port_.close();
    LinkGuard::release(this);
    state_ = State::Ended;
    outcome_ = outcome;
    emit ended(outcome);
}

void LinkExchange::lose(const platform::PortFailure& failure) {
    // Outside a live exchange a port failure is ignored.
    if (state_ == State::Idle || state_ == State::Ended || state_ == State::Ending)
        return;
    // A question asked while ending (the completion box) is past the link's use.
    if (state_ == State::Asking && askedFrom_ == State::Ending)
        return;
    stopTimers();
    listening_ = false;
    // With a box open the failure is only stored; answer() reports it.
    if (state_ == State::Asking) {
        // Reported when the open box returns.
        lost_ = true;
        lostFailure_ = failure;
        port_.close();
        return;
    }
    lost_ = false;
    beginEnding();
    port_.close();
    // The box speaks the language in force when it comes.
    QTimer::singleShot(0, this, [this, failure] {
        ask(LinkQuestion::Kind::PortError, PortErrorBox(failure, session_.languageChinese),
            [this](MsgButton) { finish(Outcome::PortLost); });
    });
}

// ---------------------------------------------------------------------------------------------

ReadExchange::ReadExchange(Document& document, Session& session, QObject* parent)
    : LinkExchange(session, parent), document_(document), copy_(document.image) {}

// Each step's plan. The block request's address comes from blockCounter_, and EndStep has no
// time-out.
LinkStepPlan ReadExchange::plan(int step) const {
    using namespace protocol;
    switch (step) {
    case ProgramStep:
        return {ProgramModeRequest(), AckLength, Ack, rw::ReadTimeoutMs, false};
    case IdentifyStep:
        return {single(IdentityRequest), IdentityReplyLength, -1, rw::ReadTimeoutMs, false};
    case ConfirmStep:
        return {single(Ack), AckLength, Ack, rw::ReadTimeoutMs, false};
    case BlockStep:
        return {BuildReadBlockCommand(ReadRequestAddress(blockCounter_)), ReadBlockReplyLength, WriteCommand,
                rw::ReadTimeoutMs, true};
    case BlockAckStep:
        return {single(Ack), AckLength, Ack, rw::ReadTimeoutMs, true};
    case EndStep:
        return {single(EndCommand), AckLength, Ack, 0, false};
    default:
        return {};
    }
}

// Steps run in the order Program, Identify, Confirm, then Block and BlockAck in turn, then End.
void ReadExchange::onReply(int step, const QByteArray& reply) {
    switch (step) {
    case ProgramStep:
        next(IdentifyStep, rw::ProgramPacingMs);
        break;
    case IdentifyStep:
        identityText_ = reply;
        // The radio's band and model codes go into the copy, which becomes the image at the end.
        copy_.setBandCode(static_cast<std::uint8_t>(reply.at(protocol::IdentityBandCodeIndex)));
        copy_.setModelCode(static_cast<std::uint8_t>(reply.at(protocol::IdentityModelCodeIndex)));
        next(ConfirmStep, rw::IdentifyPacingMs);
        break;
    case ConfirmStep:
        next(BlockStep, rw::ConfirmPacingMs);
        break;
    case BlockStep:
        StoreReadBlock(reply);
        next(BlockAckStep, rw::ReadBlockPacingMs);
        break;
    case BlockAckStep:
        // Tested before the increment: with N requests, the Ack after the Nth block leads to
        // EndStep and leaves the counter at N+1.
        if (blockCounter_ == protocol::ReadRequestCount)
            lastBlockRead_ = true;
        ++blockCounter_;
        // Progress stops at ReadBlockCount.
        if (progress_ < protocol::ReadBlockCount)
            emit progress(++progress_);
        if (lastBlockRead_)
            next(EndStep, rw::ReadEndPacingMs);
        else
            next(BlockStep, rw::ReadAckPacingMs);
        break;
    default:
        break; // the radio's Ack to EndCommand needs nothing
    }
}

// Block n lands at BlockSize*(n-1) after the reply header is skipped. For example, block 2's first
// data byte goes to address BlockSize. Counters beyond ReadBlockCount store nothing.
void ReadExchange::StoreReadBlock(const QByteArray& reply) {
    if (blockCounter_ > protocol::ReadBlockCount)
        return;
    const int base = addr::BlockSize * (blockCounter_ - 1);
    for (int i = 0; i + protocol::ReadReplyHeaderLength < reply.size(); ++i)
        copy_.set(base + i, static_cast<std::uint8_t>(reply.at(i + protocol::ReadReplyHeaderLength)));
}

void ReadExchange::resetForRetry() {
    blockCounter_ = 1;
    lastBlockRead_ = false;
    progress_ = 0;
    // A retried read starts again from the document's image.
    copy_ = document_.image;
}

void ReadExchange::onSent(int step) {
    // The copy replaces the image only at an EndStep reached past the last request.
    if (step != EndStep || blockCounter_ <= protocol::ReadRequestCount)
        return;
    session_.transferMode = TransferMode::Finished;
    document_.image = copy_;
    beginEnding();
    // After FinishWaitMs the port closes, and after FinishPauseMs more the completion box appears.
    after(rw::FinishWaitMs,
          [this] { QTimer::singleShot(rw::FinishPauseMs, this, [this] { completeRead(); }); });
}

void ReadExchange::completeRead() {
    ask(LinkQuestion::Kind::Completed,
        CompletionBox(session_.languageChinese ? QStringLiteral("读取完毕")
                                               : QStringLiteral("Reading Completed")),
        [this](MsgButton) { finish(Outcome::Finished); });
}

// ---------------------------------------------------------------------------------------------

WriteExchange::WriteExchange(Document& document, Session& session, QObject* parent)
    : LinkExchange(session, parent), document_(document) {}

LinkStepPlan WriteExchange::plan(int step) const {
    using namespace protocol;
    switch (step) {
    case ProgramStep:
        return {ProgramModeRequest(), AckLength, Ack, rw::WriteTimeoutMs, false};
    case IdentifyStep:
        return {single(IdentityRequest), IdentityReplyLength, -1, rw::WriteTimeoutMs, false};
    case ConfirmStep:
        return {single(Ack), AckLength, Ack, rw::WriteTimeoutMs, false};
    case BlockStep:
        // Any answer counts the packet; onReply judges it.
        return {BuildWritePacket(blockCounter_, document_.image), AckLength, -1, rw::WriteTimeoutMs, true};
    // Both steps send EndCommand and await nothing; onSent tells the completed write from the
    // refusal.
    case BlockAckStep:
    case EndStep:
        return {single(EndCommand), 0, -1, 0, false};
    default:
        return {};
    }
}

void WriteExchange::onReply(int step, const QByteArray& reply) {
    switch (step) {
    case ProgramStep:
        next(IdentifyStep, rw::ProgramPacingMs);
        break;
    case IdentifyStep:
        identityText_ = reply;
        next(ConfirmStep, rw::IdentifyPacingMs);
        break;
    case ConfirmStep:
        // On a mismatch, Ok goes on to the packets and Cancel goes to EndStep, which finishes as
        // Refused.
        if (ModelMismatchCheck(identityText_, document_.image)) {
            ask(LinkQuestion::Kind::ModelWarning, ModelWarningBox(session_.languageChinese),
                [this](MsgButton answer) {
                    next(answer == MsgButton::Ok ? BlockStep : EndStep, rw::ConfirmPacingMs);
                });
            return;
        }
        next(BlockStep, rw::ConfirmPacingMs);
        break;
    case BlockStep:
        // The counter and progress advance before the Ack check; a refused packet goes to
        // failAtOnce, and a retry restarts the counter at 1.
        ++blockCounter_;
        if (progress_ < protocol::WritePacketCount)
            emit progress(++progress_);
        if (static_cast<std::uint8_t>(reply.at(0)) != protocol::Ack) {
            failAtOnce();
            return;
        }
        // Once the counter passes WritePacketCount, BlockAckStep sends EndCommand.
        if (blockCounter_ > protocol::WritePacketCount)
            next(BlockAckStep, rw::WriteEndPacingMs);
        else
            next(BlockStep, rw::WritePacketPacingMs);
        break;
    default:
        break;
    }
}

void WriteExchange::resetForRetry() {
    blockCounter_ = 1;
    // The retry sends the packets again from the first.
    progress_ = 0;
}

void WriteExchange::onSent(int step) {
    if (step == BlockAckStep) {
        session_.transferMode = TransferMode::Finished;
        beginEnding();
        after(rw::FinishWaitMs,
              [this] { QTimer::singleShot(rw::FinishPauseMs, this, [this] { completeWrite(); }); });
    } else if (step == EndStep) {
        // Refused at the model warning: the radio is left as it was.
        beginEnding();
        after(rw::RefusedWaitMs + rw::RefusedCloseMs, [this] { finish(Outcome::Refused); });
    }
}

void WriteExchange::completeWrite() {
    ask(LinkQuestion::Kind::Completed,
        CompletionBox(session_.languageChinese ? QStringLiteral("写入完毕")
                                               : QStringLiteral("Writing Completed")),
        [this](MsgButton) {
            // These flags are cleared only once the completion box is closed.
            session_.priorityChannelInvalid = false;
            session_.checkPttIdCode = false;
            finish(Outcome::Finished);
        });
}

} // namespace karvo
