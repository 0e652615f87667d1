#pragma once

#include "link/protocol.h"
#include "model/tune_data.h"

#include <QByteArray>

#include <cstdint>

// The tuning-data transfer on the wire: the handshake of the programming exchanges, then one
// 64-byte read of 0x380 or two 16-byte packets to 0x380 and 0x390, then EndCommand.
// A read runs Program, Identify, Confirm, FirstBlock, Confirm, End; a write runs Program,
// Identify, Confirm, FirstBlock, SecondBlock, End.
namespace karvo::tuneproto {

enum TuneSteps : int {
    ProgramStep = -2,
    IdentifyStep = -1,
    ConfirmStep = -9,
    FirstBlockStep = 0x380, // also the radio address of the block
    SecondBlockStep = 0x390,
    EndStep = 0x3FF
};

constexpr int TuneAddress = 0x380;
constexpr int TuneLength = 32;
constexpr int TuneRowLength = 16;
constexpr int ReplyTimeoutMs = 1000;
constexpr int PacingMs = 20; // before every message

// One step: the bytes to send and the length of the reply awaited (0: none).
struct TuneStepPlan {
    QByteArray message;
    int replyLength = 0;
};

// The message of `step`; a block step takes its read or write form from `write`.
TuneStepPlan PlanTuneStep(int step, bool write, const TuneRows& rows);

// True when a complete reply to `step` is right: an Ack where one is due, the block's own header
// before a block's data, anything of the identity's length.
bool TuneReplyAccepted(int step, bool write, const QByteArray& reply);

// Where a right reply leads. `lastStep` is the last step other than Confirm; Confirm leads on
// from it and it is updated to the step returned.
int NextTuneStep(int step, bool write, int& lastStep);

// A write to a radio whose identity names another band than the image asks the model question
// before the first packet, as the main write does.
bool TuneModelQuestionNeeded(bool write, int step, int lastStep, const QByteArray& identity,
                             std::uint8_t bandCode);
// OK at the model question writes on; Cancel ends the transfer with EndCommand.
int StepAfterModelQuestion(bool overwrite);

// The two rows a read brings: the first 32 data bytes of the block reply.
TuneRows TakeTuneReadReply(const QByteArray& reply);
// A completed read replaces TuneData and becomes the reference copy too, so a later "No" at the
// change question writes back what the radio holds, not stale bytes.
void CompleteTuneRead(TuneDataState& tune, const TuneRows& read);

} // namespace karvo::tuneproto
