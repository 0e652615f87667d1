/*
 * Drives the tuning-data read or write on the link's step machine. plan() turns each protocol step
 * into a LinkStepPlan, and onReply() checks the reply, keeps the identity and the rows read, then
 * picks the next step, possibly through the model question. onSent() ends the transfer once
 * EndCommand is out. lastStep_ holds the step that Confirm leads on from, and refused_ records a
 * Cancel at the model question, so the end becomes Refused instead of the completion box.
 */
#include "link/tune_data_exchange.h"

#include <QTimer>

namespace karvo {

using platform::MsgButton;
namespace tp = tuneproto;

TuneDataExchange::TuneDataExchange(const Document& document, Session& session, const TestModeData& testMode,
                                   Direction direction, QObject* parent)
    : LinkExchange(session, parent), write_(direction == Direction::Write), document_(document),
      rows_(testMode.tune.tuneData) {}

LinkStepPlan TuneDataExchange::plan(int step) const {
    const tp::TuneStepPlan p = tp::PlanTuneStep(step, write_, rows_);
    LinkStepPlan plan;
    plan.message = p.message;
    plan.replyLength = p.replyLength;
    // A step that awaits nothing, such as EndStep or a step PlanTuneStep does not know, gets no
    // time-out and no first-byte check.
    if (p.replyLength == 0)
        return plan;
    plan.timeoutMs = tp::ReplyTimeoutMs;
    plan.wrongAtOnce = true;
    // The identity reply has no fixed first byte: TuneReplyAccepted takes any reply of the
    // identity's length.
    if (step == tp::IdentifyStep)
        plan.firstByte = -1;
    else if (step == tp::FirstBlockStep && !write_)
        plan.firstByte = protocol::WriteCommand;
    else
        plan.firstByte = protocol::Ack;
    return plan;
}

void TuneDataExchange::onReply(int step, const QByteArray& reply) {
    if (!tp::TuneReplyAccepted(step, write_, reply)) {
        failAtOnce();
        return;
    }
    if (step == tp::IdentifyStep)
        identity_ = reply;
    // Only the read's FirstBlock reply carries the 'W' header and the data, so only it fills
    // read_.
    if (step == tp::FirstBlockStep && !write_)
        read_ = tp::TakeTuneReadReply(reply);
    // This is asked only on a write, at the Confirm that follows Identify. OK sets lastStep_ to
    // FirstBlockStep and sends the first packet; Cancel goes to EndStep with refused_ set.
    if (tp::TuneModelQuestionNeeded(write_, step, lastStep_, identity_, document_.image.bandCode())) {
        ask(LinkQuestion::Kind::ModelWarning, ModelWarningBox(session_.languageChinese), [this](MsgButton b) {
            const int step = tp::StepAfterModelQuestion(b == MsgButton::Ok);
            refused_ = step == tp::EndStep;
            lastStep_ = step;
            next(step, tunerw::StepPacingMs);
        });
        return;
    }
    next(tp::NextTuneStep(step, write_, lastStep_), tunerw::StepPacingMs);
}

void TuneDataExchange::onSent(int step) {
    if (step != tp::EndStep)
        return;
    beginEnding();
    // A refused transfer skips the completion box and ends after the port-closing tick alone.
    if (refused_) {
        after(tunerw::FinishWaitMs, [this] { finish(Outcome::Refused); });
        return;
    }
    after(tunerw::FinishWaitMs,
          [this] { QTimer::singleShot(tunerw::FinishPauseMs, this, [this] { complete(); }); });
}

void TuneDataExchange::complete() {
    const bool zh = session_.languageChinese;
    const QString text = write_ ? (zh ? QStringLiteral("写入完毕") : QStringLiteral("Writing Completed"))
                                : (zh ? QStringLiteral("读取完毕") : QStringLiteral("Reading Completed"));
    ask(LinkQuestion::Kind::Completed, CompletionBox(text), [this](MsgButton) { finish(Outcome::Finished); });
}

// The identity is cleared so the band comparison uses the reply to the resent request, not an
// earlier one.
void TuneDataExchange::resetForRetry() {
    lastStep_ = tp::ProgramStep;
    refused_ = false;
    identity_.clear();
}

LinkExchange::ErrorPolicy TuneDataExchange::errorPolicy() const {
    ErrorPolicy policy;
    // Unlike the main window's exchanges, a Cancel at the error box sends no EndCommand.
    policy.errorPauseMs = 0;
    policy.retryDelayMs = tunerw::StepPacingMs;
    policy.wrongReplyDelayMs = tunerw::WrongReplyDelayMs;
    policy.endCommandOnCancel = false;
    return policy;
}

} // namespace karvo
