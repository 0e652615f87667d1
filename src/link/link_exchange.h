#pragma once

#include "link/protocol.h"
#include "model/document.h"
#include "model/session.h"
#include "platform/message_box.h"
#include "platform/pacing_timer.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <optional>

class QWidget;

namespace karvo {

// Opens a link port on port number `comPort` unless it is open already; both buffers start empty.
// False when the device cannot be opened; the port's failure() tells why.
bool OpenLinkPort(platform::SerialPort& port, int comPort);
// The platform's description of a port failure: exclamation icon, title "Error", OK.
platform::MsgSpec PortErrorBox(const QString& description);
// The same box for a port's failure, its text in the given language.
platform::MsgSpec PortErrorBox(const platform::PortFailure& failure, bool languageChinese);
// "please check all connections ..." with Retry and Cancel.
platform::MsgSpec LinkErrorBox(bool languageChinese);
// True when the radio's identity reply names another model than the image: its BandCode differs,
// or its ModelCode differs and is not the wildcard 0x33.
bool ModelMismatchCheck(const QByteArray& identityReply, const RadioImage& image);
// "Model type is wrong.Overwrite?" with OK and Cancel.
platform::MsgSpec ModelWarningBox(bool languageChinese);
// The information box that ends a transfer.
platform::MsgSpec CompletionBox(const QString& text);

// What an exchange asks of the user, with the box that puts the question.
struct LinkQuestion {
    enum class Kind {
        PortError,       // the port could not be opened or was lost: OK
        LinkError,       // LinkErrorBox: Retry or Cancel
        ModelWarning,    // the radio is another model: OK or Cancel
        Completed,       // the transfer is complete: OK
        TestFreqMismatch // the radio's test frequencies differ from the image's: OK
    };
    Kind kind = Kind::PortError;
    platform::MsgSpec box;
};

// One step of an exchange: the message and what its reply must look like.
struct LinkStepPlan {
    QByteArray message;                // empty: nothing is sent
    int replyLength = 0;               // 0: no reply is awaited
    int firstByte = -1;                // the byte a right reply starts with; -1: any
    int timeoutMs = 0;                 // 0: no time-out
    bool wrongAtOnce = false;          // a wrong reply fails at once instead of at the time-out
    bool wrongRestartsTimeout = false; // a late failure counts the time-out from the wrong reply
};

// The step machine every exchange runs on: a send timer sends the message of the current step,
// the reply is gathered until it is complete and then judged, a time-out timer reports silence.
// Where the user must decide, the exchange asks: it emits question() and stands still in the
// Asking state, dropping what arrives, until its owner calls answer(). It needs no widget.
// An exchange derives from it, describes each step in plan() and moves on from onReply() with
// next(); LinkErrorBox, Retry, Cancel, the lost port and the one-exchange rule come with it.
class LinkExchange : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Running, Paused, Asking, Ending, Ended };
    enum class Outcome { None, Finished, Cancelled, Refused, PortLost, PortUnavailable, LinkBusy };

    static constexpr int RetryDelayMs = 30;
    static constexpr int ErrorPauseMs = 100;
    static constexpr int CancelWaitMs = 30;
    static constexpr int WrongReplyDelayMs = 3;

    // How an exchange meets a failure; the read and the write keep the defaults.
    struct ErrorPolicy {
        int errorPauseMs = ErrorPauseMs;           // from the time-out to LinkErrorBox
        int retryDelayMs = RetryDelayMs;           // from Retry to the first message
        int wrongReplyDelayMs = WrongReplyDelayMs; // from a wrong reply to the time-out
        bool endCommandOnCancel = true;            // Cancel sends EndCommand before it ends
    };

    explicit LinkExchange(Session& session, QObject* parent = nullptr);
    ~LinkExchange() override;

    // Takes the link, opens the port and sends step 1 after `delayMs`. False when another exchange
    // holds the link (nothing asked) or the port cannot be opened (a PortError question is asked).
    bool start(int delayMs);
    // The user's answer to the open question; ignored when nothing is asked.
    void answer(platform::MsgButton button);

    State state() const { return state_; }
    Outcome outcome() const { return outcome_; }
    bool running() const { return state_ != State::Idle && state_ != State::Ended; }
    int step() const { return step_; }
    platform::SerialPort& port() { return port_; }

signals:
    void progress(int value);
    // The owner shows the question's box and calls answer() with the button chosen.
    void question(const karvo::LinkQuestion& question);
    void ended(karvo::LinkExchange::Outcome outcome);

protected:
    virtual LinkStepPlan plan(int step) const = 0;
    // A complete reply of the current step (its first byte already matched the plan).
    virtual void onReply(int step, const QByteArray& reply) = 0;
    // The message of `step` has gone out.
    virtual void onSent(int step) { Q_UNUSED(step) }
    // The step an exchange begins with; the read and the write begin at ProgramStep.
    virtual int firstStep() const { return 1; }
    // Where Retry resumes: the mode request again when the radio may not have heard it, else the
    // identity request.
    virtual int retryStep(int failedStep) const {
        Q_UNUSED(failedStep)
        return resendModeRequest() ? 1 : 2;
    }
    // True when Retry sends the mode request again. The radio's last answer in the attempt that
    // failed decides: one that answered anything in its handshake or later waits for the identity
    // request; one that took EndCommand has left program mode and needs the mode request; one that
    // refused EndCommand is still in program mode. Where only silence came back, a radio whose one
    // reply was lost cannot be told from one switched off and on, or left in program mode by an
    // earlier exchange (which ignores the mode request): each silent Retry sends the other request
    // than the Retry before it, the mode request first.
    bool resendModeRequest() const;
    virtual void resetForRetry() {}
    virtual ErrorPolicy errorPolicy() const { return {}; }
    // The time-out of `step` has run out. True when the exchange deals with the silence itself;
    // false leads to LinkErrorBox.
    virtual bool onSilence(int step) {
        Q_UNUSED(step)
        return false;
    }

    // The step machine's moves, for the subclasses. next() counts the pacing from the moment the
    // reply was taken, so the work done on the reply does not lengthen it.
    void next(int step, int pacingMs);
    void failAtOnce();
    // The time-out decides; with `restartMs` > 0 it is counted again from now.
    void failLate(int restartMs = 0);
    // Asks the question and stands still until it is answered; `then` gets the answer unless the
    // port was lost meanwhile (the exchange is then ending).
    void ask(LinkQuestion::Kind kind, const platform::MsgSpec& box,
             std::function<void(platform::MsgButton)> then);
    // Stops sending; after `ms` the port is closed and `then` runs (unless the port was lost).
    void after(int ms, std::function<void()> then);
    void beginEnding();
    void finish(Outcome outcome);
    void closePort() { port_.close(); }
    // Stops sending and awaiting: a message not yet sent stays unsent, a reply on its way is dropped.
    void stopWaiting();

    Session& session_;

private:
    void onSendTick();
    void onTimeout();
    void onReceived();
    void showLinkError();
    void onLinkErrorAnswer(bool retry);
    void lose(const platform::PortFailure& failure);
    bool ensureOpen();
    void stopTimers();
    // Notes what a message that went out tells of the radio's mode.
    void noteSent(const QByteArray& message);
    // Notes the first message of a Retry.
    void noteResent();
    // Notes what has come back from the radio before it is taken or dropped.
    void noteAnswer();
    // The exchange opens with a mode request ("PROGRAM" or "TUNING ").
    bool asksForMode() const;

    platform::SerialPort port_;
    platform::PacingTimer sendTimer_;
    QTimer timeoutTimer_;
    QTimer pauseTimer_;
    State state_ = State::Idle;
    State askedFrom_ = State::Idle; // the state the open question was asked in
    std::function<void(platform::MsgButton)> pendingAnswer_;
    Outcome outcome_ = Outcome::None;
    int step_ = 1;
    bool listening_ = false;
    // What the radio has told of its mode since the last Retry's first message (or the start).
    enum class Heard { Nothing, InProgramMode, LeftProgramMode };
    // The request the last Retry sent first; none since the start or EndCommand.
    enum class Resent { None, ModeRequest, IdentityRequest };
    Heard heard_ = Heard::Nothing;
    Resent resent_ = Resent::None;
    bool retrying_ = false; // Retry was chosen and its first message has not gone out yet
    bool endSent_ = false;  // EndCommand went out and the radio has not refused it
    bool lost_ = false;
    platform::PortFailure lostFailure_;
    std::optional<platform::PacingTimer::Clock::time_point> replyTakenAt_; // while onReply runs
};

// Pacing and time-outs of the read and write exchanges, in milliseconds.
namespace rw {
constexpr int StartDelayMs = 10;
constexpr int ReadTimeoutMs = 300;
constexpr int WriteTimeoutMs = 200;
constexpr int ProgramPacingMs = 2;
constexpr int IdentifyPacingMs = 1;
constexpr int ConfirmPacingMs = 10;
constexpr int ReadBlockPacingMs = 40;
constexpr int ReadAckPacingMs = 15;
constexpr int ReadEndPacingMs = 250;
constexpr int WritePacketPacingMs = 5;
constexpr int WriteEndPacingMs = 10;
constexpr int FinishWaitMs = 50;
constexpr int FinishPauseMs = 20;
constexpr int RefusedWaitMs = 30;
constexpr int RefusedCloseMs = 50;
} // namespace rw

// Steps of the read and write exchanges.
enum LinkSteps {
    ProgramStep = 1,
    IdentifyStep = 2,
    ConfirmStep = 3,
    BlockStep = 4,
    BlockAckStep = 5,
    EndStep = 6
};

// Reads the whole image from the radio. The blocks are gathered in a copy; the image (with its
// BandCode and ModelCode) is replaced only when the seventeenth block has been acknowledged.
class ReadExchange : public LinkExchange {
    Q_OBJECT
public:
    ReadExchange(Document& document, Session& session, QObject* parent = nullptr);
    int blockCounter() const { return blockCounter_; }
    const QByteArray& identityText() const { return identityText_; }

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;
    void onSent(int step) override;
    void resetForRetry() override;

private:
    void StoreReadBlock(const QByteArray& reply);
    void completeRead();

    Document& document_;
    RadioImage copy_;
    int blockCounter_ = 1;
    bool lastBlockRead_ = false;
    int progress_ = 0;
    QByteArray identityText_;
};

// Writes the image into the radio packet by packet, after ModelMismatchCheck.
class WriteExchange : public LinkExchange {
    Q_OBJECT
public:
    WriteExchange(Document& document, Session& session, QObject* parent = nullptr);
    int blockCounter() const { return blockCounter_; }

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;
    void onSent(int step) override;
    void resetForRetry() override;

private:
    void completeWrite();

    Document& document_;
    int blockCounter_ = 1;
    int progress_ = 0;
    QByteArray identityText_;
};

} // namespace karvo
