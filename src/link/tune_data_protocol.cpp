/*
 * Builds each tuning step's message, judges its reply and walks the step order. The block steps
 * double as radio addresses, so a write packet's header is the step itself, split into high and
 * low bytes. A read's block reply is cut into two 16-byte rows, and a write's rows are chosen by
 * address.
 */
#include "link/tune_data_protocol.h"

namespace karvo::tuneproto {

namespace {

std::uint8_t at(const QByteArray& bytes, int i) {
    return static_cast<std::uint8_t>(bytes.at(i));
}

// Example: step 0x390 gives 'W', 0x03, 0x90, 16, then rows[(0x390 - 0x380) / 16] = rows[1]; step
// 0x380 sends rows[0].
QByteArray writePacket(int step, const TuneRows& rows) {
    QByteArray packet;
    packet.append(static_cast<char>(protocol::WriteCommand));
    packet.append(static_cast<char>(step >> 8));
    packet.append(static_cast<char>(step & 0xFF));
    packet.append(static_cast<char>(TuneRowLength));
    for (std::uint8_t b : rows[(step - TuneAddress) / TuneRowLength])
        packet.append(static_cast<char>(b));
    return packet;
}

} // namespace

TuneStepPlan PlanTuneStep(int step, bool write, const TuneRows& rows) {
    using namespace protocol;
    switch (step) {
    case ProgramStep:
        return {ProgramModeRequest(), AckLength};
    case IdentifyStep:
        return {single(IdentityRequest), IdentityReplyLength};
    case ConfirmStep:
        return {single(Ack), AckLength};
    case FirstBlockStep:
        if (!write)
            return {BuildReadBlockCommand(FirstBlockStep), ReadBlockReplyLength};
        return {writePacket(step, rows), AckLength};
    case SecondBlockStep:
        if (write)
            return {writePacket(step, rows), AckLength};
        // A read has no second block, so it falls through to an empty plan that awaits nothing.
        break;
    case EndStep:
        return {single(EndCommand), 0};
    default:
        break;
    }
    return {};
}

bool TuneReplyAccepted(int step, bool write, const QByteArray& reply) {
    // Only the reply length matters here, so empty rows do. Length 0 (EndStep or an unknown step)
    // is never accepted.
    const int length = PlanTuneStep(step, write, TuneRows{}).replyLength;
    if (length == 0 || reply.size() != length)
        return false;
    if (step == IdentifyStep)
        return true;
    if (step == FirstBlockStep && !write) {
        // The radio echoes the request's address and length after 'W'; anything else is not the
        // tuning block and must never be taken for it.
        return at(reply, 0) == protocol::WriteCommand && at(reply, 1) == (FirstBlockStep >> 8) &&
               at(reply, 2) == (FirstBlockStep & 0xFF) && at(reply, 3) == protocol::ReadBlockLength;
    }
    return at(reply, 0) == protocol::Ack;
}

// Read trace: Program→Identify; Identify sets lastStep=Identify and returns Confirm; that Confirm
// gives FirstBlock (lastStep=FirstBlock); FirstBlock returns Confirm; that Confirm, with lastStep
// no longer Identify, gives End. A write goes FirstBlock→SecondBlock→End.
int NextTuneStep(int step, bool write, int& lastStep) {
    int next = EndStep;
    switch (step) {
    case ProgramStep:
        next = IdentifyStep;
        break;
    case IdentifyStep:
        lastStep = IdentifyStep;
        return ConfirmStep;
    case ConfirmStep:
        next = lastStep == IdentifyStep ? FirstBlockStep : EndStep;
        break;
    case FirstBlockStep:
        if (!write) {
            lastStep = FirstBlockStep;
            return ConfirmStep;
        }
        next = SecondBlockStep;
        break;
    case SecondBlockStep:
    default:
        next = EndStep;
        break;
    }
    lastStep = next;
    return next;
}

bool TuneModelQuestionNeeded(bool write, int step, int lastStep, const QByteArray& identity,
                             std::uint8_t bandCode) {
    if (!write || step != ConfirmStep || lastStep != IdentifyStep)
        return false;
    // An identity too short to hold the band code counts as another band, so the question is
    // asked.
    if (identity.size() <= protocol::IdentityBandCodeIndex)
        return true;
    return at(identity, protocol::IdentityBandCodeIndex) != bandCode;
}

int StepAfterModelQuestion(bool overwrite) {
    return overwrite ? FirstBlockStep : EndStep;
}

TuneRows TakeTuneReadReply(const QByteArray& reply) {
    TuneRows rows{};
    // Rows 0 and 1 come from the bytes at header+0..15 and header+16..31. Missing bytes of a short
    // reply become 0, and bytes past the 32nd are ignored.
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < TuneRowLength; ++k) {
            const int i = protocol::ReadReplyHeaderLength + TuneRowLength * j + k;
            rows[j][k] = i < reply.size() ? at(reply, i) : 0;
        }
    return rows;
}

void CompleteTuneRead(TuneDataState& tune, const TuneRows& read) {
    // tuneData is replaced first, so SynchronizeArray works from the bytes just read.
    tune.tuneData = read;
    SynchronizeArray(tune);
}

} // namespace karvo::tuneproto
