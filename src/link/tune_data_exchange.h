#pragma once

#include "link/link_exchange.h"
#include "link/tune_data_protocol.h"
#include "model/test_mode_data.h"
#include "model/tune_data.h"

namespace karvo {

// Pacing of the tuning-data transfer, in milliseconds.
namespace tunerw {
// Every message follows the send timer's tick and a pause of 20 ms.
constexpr int StepPacingMs = 1 + tuneproto::PacingMs;
// After EndCommand: the reply timer's tick closes the port, then a pause before the completion box.
constexpr int FinishWaitMs = 1;
constexpr int FinishPauseMs = 20;
// A wrong reply brings up LinkErrorBox through the reply timer's next tick.
constexpr int WrongReplyDelayMs = 1;
} // namespace tunerw

// Reads the 32 tuning bytes from the radio or writes them into it, on the link's step machine:
// the link's port, its LinkErrorBox with Retry and Cancel, its one-exchange-at-a-time rule. Retry
// goes on where the radio stands, as in the read and write; Cancel sends nothing more. A write to a radio of
// another band asks the model question first; Cancel there ends the transfer with EndCommand. The exchange
// changes neither TuneData copy: the owner takes rowsRead() when a read has finished.
class TuneDataExchange : public LinkExchange {
    Q_OBJECT
public:
    enum class Direction { Read, Write };

    // A write sends the rows TuneData holds now.
    TuneDataExchange(const Document& document, Session& session, const TestModeData& testMode,
                     Direction direction, QObject* parent = nullptr);

    Direction direction() const { return write_ ? Direction::Write : Direction::Read; }
    // The 32 bytes of the block reply, once a read has taken it.
    const TuneRows& rowsRead() const { return read_; }

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;
    void onSent(int step) override;
    int firstStep() const override { return tuneproto::ProgramStep; }
    // As in the read and write: "PROGRAM" again only when the radio may not have heard it.
    int retryStep(int) const override {
        return resendModeRequest() ? tuneproto::ProgramStep : tuneproto::IdentifyStep;
    }
    void resetForRetry() override;
    ErrorPolicy errorPolicy() const override;

private:
    void complete();

    bool write_;
    const Document& document_;
    TuneRows rows_;
    TuneRows read_{};
    QByteArray identity_;
    int lastStep_ = tuneproto::ProgramStep;
    bool refused_ = false;
};

} // namespace karvo
