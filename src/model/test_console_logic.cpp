/*
 * Drives the test console's command sequences over a single outstanding message. A user action
 * stores its command in kind_ and asks the exchange to start it after a delay. send() then builds
 * the message due at the exchange's step, and judge() or timedOut() classifies the reply. After a
 * right reply, afterRight() advances the step, or replacedBy() hands over to a command clicked
 * meanwhile. pttOn_, pttReleasePending_ and transmitter_ are shared by every command: while a
 * release is pending, any command other than a PTT toggle first sends a transmit-off.
 */
#include "model/test_console_logic.h"

namespace karvo::testmode {

namespace {
// Delays in milliseconds before the next send step: ClickDelayMs starts most user commands,
// PttDelayMs the PTT commands and ExitDelayMs the exit.
constexpr int ClickDelayMs = 50;
constexpr int PttDelayMs = 5;
constexpr int ExitDelayMs = 30;
constexpr int AfterRecordMs = 3;
constexpr int BeforeItemSelectMs = 4;
constexpr int BeforeLedSignalMs = 5;
constexpr int AfterExitSignalMs = 5;
constexpr int BeforeEndWaitMs = 50; // the radio needs a quiet line before the end command
constexpr int AfterReleaseMs = 7;
constexpr int AfterReleaseShortMs = 5; // before the dump request and the exit

// Outcomes start with no dump and item 0, so callers set only the fields that differ.
ConsoleOutcome make(ConsoleOutcome::Kind kind, int delayMs = 0, Look look = Look::Unchanged) {
    ConsoleOutcome out;
    out.kind = kind;
    out.delayMs = delayMs;
    out.look = look;
    return out;
}
} // namespace

// Called by every command except load, togglePtt and releaseForPrint, so that send() puts a
// transmit-off ahead of it while the button shows transmit or the transmitter may still be keyed.
void TestConsoleLogic::markRelease() {
    // A transmit-off clicked but replaced before it went out still has to go out.
    if (pttOn_ || transmitter_.mayBeKeyed())
        pttReleasePending_ = true;
}

Request TestConsoleLogic::start(ConsoleCommand kind, int delayMs) {
    kind_ = kind;
    return exchange_.start(delayMs);
}

Request TestConsoleLogic::load(int channel, int signal) {
    channel_ = channel;
    signal_ = signal;
    channelOnly_ = false;
    // A load resets every flag, so no release is sent ahead of the first channel command.
    pttOn_ = pttReleasePending_ = narrowMode_ = false;
    transmitter_ = {};
    exiting_ = exitDone_ = commAborted_ = false;
    exchange_.clear();
    return start(ConsoleCommand::SelectChannel, ClickDelayMs);
}

Request TestConsoleLogic::chooseChannel(int channel) {
    if (exiting_ || channel < TestChannelMin || channel > TestChannelMax)
        return {Request::Ignore};
    markRelease();
    // The channel sequence ends after its acknowledgement instead of going on to the signalling.
    channelOnly_ = true;
    channel_ = channel;
    return start(ConsoleCommand::SelectChannel, ClickDelayMs);
}

Request TestConsoleLogic::chooseSignal(int signal) {
    if (exiting_ || signal < TestSignalMin || signal > TestSignalMax)
        return {Request::Ignore};
    markRelease();
    signal_ = signal;
    // A channel command still leads on to the signalling, so the choice always reaches the radio.
    channelOnly_ = false;
    // While kind_ is SelectChannel (pending or last run), the whole channel, ack and signal
    // sequence goes out; after any other command only the signal command is sent.
    const ConsoleCommand kind =
        kind_ == ConsoleCommand::SelectChannel ? ConsoleCommand::SelectChannel : ConsoleCommand::SelectSignal;
    return start(kind, ClickDelayMs);
}

Request TestConsoleLogic::togglePtt() {
    if (exiting_)
        return {Request::Ignore};
    // No markRelease here: the toggle is itself a PTT command, and send() puts it out with the new
    // pttOn_, never preceded by a release.
    pttOn_ = !pttOn_;
    return start(ConsoleCommand::TogglePtt, PttDelayMs);
}

Request TestConsoleLogic::releaseForPrint() {
    if (exiting_)
        return {Request::Ignore};
    pttOn_ = false;
    return start(ConsoleCommand::TogglePtt, PttDelayMs);
}

Request TestConsoleLogic::setWide() {
    if (exiting_)
        return {Request::Ignore};
    markRelease();
    return start(ConsoleCommand::SetWide, ClickDelayMs);
}

Request TestConsoleLogic::setNarrow() {
    if (exiting_)
        return {Request::Ignore};
    markRelease();
    return start(ConsoleCommand::SetNarrow, ClickDelayMs);
}

Request TestConsoleLogic::enterTuning(int item) {
    if (exiting_ || !tuning::IsItem(item))
        return {Request::Ignore};
    markRelease();
    tuneItem_ = item;
    channelOnly_ = false;
    return start(ConsoleCommand::EnterTuning, ClickDelayMs);
}

Request TestConsoleLogic::exitTestMode() {
    if (exiting_)
        return {Request::Ignore};
    markRelease();
    // From here every user action returns Ignore; exitDone_ turns true once the end command goes
    // out.
    exiting_ = true;
    exitDone_ = false;
    return start(ConsoleCommand::ExitTestMode, ExitDelayMs);
}

OutgoingMessage TestConsoleLogic::send() {
    const int step = exchange_.step();
    // f records what this message is, so the reply is judged and the transmitter tracked against
    // what actually went out.
    Sent f{kind_, step, false, false, false, tuneItem_};
    OutgoingMessage m;
    // The band width is taken when the command's first message goes out, even when a release goes
    // first; the tuning screen chosen at step 3 depends on it.
    if (step == 1) {
        if (kind_ == ConsoleCommand::SetWide)
            narrowMode_ = false;
        else if (kind_ == ConsoleCommand::SetNarrow)
            narrowMode_ = true;
        // A pending release goes out in place of the command's first message; the step stays 1, so
        // the command itself follows once the release is acknowledged.
        if (kind_ != ConsoleCommand::TogglePtt && pttReleasePending_) {
            f.release = f.ptt = true;
            m = {PttCommand(false), AckReply};
        } else {
            switch (kind_) {
            case ConsoleCommand::SelectChannel:
                m = {TestChannelCommand(channel_), Exactly(TestFreqRecordLength)};
                break;
            case ConsoleCommand::SelectSignal:
            // The exit first sends the current signalling again, then the end command at step 2.
            case ConsoleCommand::ExitTestMode:
                m = {TestSignalCommand(signal_), AckReply};
                break;
            case ConsoleCommand::TogglePtt:
                f.ptt = true;
                f.transmit = pttOn_;
                m = {PttCommand(pttOn_), AckReply};
                break;
            case ConsoleCommand::EnterTuning:
                m = {DumpRequest(), Exactly(TuningDumpLength)};
                break;
            case ConsoleCommand::SetWide:
                m = {WideRequest(), AckReply};
                break;
            case ConsoleCommand::SetNarrow:
                m = {NarrowRequest(), AckReply};
                break;
            }
        }
    } else if (step == 2) {
        if (kind_ == ConsoleCommand::ExitTestMode) {
            exitDone_ = true;
            m = {EndRequest(), NoReply};
        } else {
            // Step 2 of a channel selection or a tuning entry acknowledges the record or dump just
            // received.
            m = {AckMessage(), AckReply};
        }
    } else {
        // Only EnterTuning reaches step 3, where the radio is put into the tuning item.
        m = {TuningItemSelect(tuning::ItemCode(tuneItem_)), AckReply};
    }
    // A transmit-on marks the transmitter as possibly keyed from the moment it is sent, not from
    // its acknowledgement.
    transmitter_.sent(f.ptt, f.transmit);
    exchange_.sent(f, m);
    return m;
}

ConsoleOutcome TestConsoleLogic::judge(std::span<const std::uint8_t> reply) {
    const auto verdict = exchange_.judge(reply);
    if (verdict.kind == Exchange::Verdict::Stray)
        return make(ConsoleOutcome::Ignored);
    if (verdict.kind == Exchange::Verdict::Wrong)
        return make(ConsoleOutcome::Wrong);
    transmitter_.acknowledged(verdict.sent.ptt, verdict.sent.transmit);
    // A command clicked while this message was out takes over, except after an item select, which
    // has already put the radio into the item.
    if (exchange_.waiting() && verdict.sent.step != 3)
        return replacedBy(verdict.sent, *exchange_.waiting());
    return afterRight(verdict.sent);
}

ConsoleOutcome TestConsoleLogic::replacedBy(const Sent& sent, int delayMs) {
    // What the radio has acknowledged still counts; the rest of the old command is dropped.
    ConsoleOutcome out = make(ConsoleOutcome::Next, delayMs);
    if (sent.release) {
        pttReleasePending_ = false;
        // kind_ is already the new command; a new PTT toggle has already set pttOn_ to the user's
        // choice, which must stand.
        if (kind_ != ConsoleCommand::TogglePtt)
            pttOn_ = false;
        out.look = Look::Receive;
    } else if (sent.kind == ConsoleCommand::TogglePtt) {
        out.look = sent.transmit ? Look::Transmit : Look::Receive;
        // A transmit-off clears a pending release only while the button still shows off.
        if (!sent.transmit && !pttOn_)
            pttReleasePending_ = false;
    } else if (sent.kind == ConsoleCommand::EnterTuning && sent.step == 1) {
        // The dump arrived before the new command took over, so it is still stored.
        out.storeDump = true;
    }
    // The new command starts from its first message.
    exchange_.setStep(1);
    exchange_.dropWaiting();
    return out;
}

ConsoleOutcome TestConsoleLogic::afterRight(const Sent& sent) {
    ConsoleOutcome out = make(ConsoleOutcome::Done);
    if (sent.release) {
        pttReleasePending_ = false;
        pttOn_ = false;
        out.look = Look::Receive;
        // Next sends step 1 again, now without the release, after 5 ms for a tuning entry or exit
        // and 7 ms otherwise.
        const bool shortPause =
            sent.kind == ConsoleCommand::EnterTuning || sent.kind == ConsoleCommand::ExitTestMode;
        out.kind = ConsoleOutcome::Next;
        out.delayMs = shortPause ? AfterReleaseShortMs : AfterReleaseMs;
        return out;
    }
    if (sent.step == 1) {
        switch (sent.kind) {
        case ConsoleCommand::SelectChannel:
            exchange_.setStep(2);
            return make(ConsoleOutcome::Next, AfterRecordMs);
        case ConsoleCommand::EnterTuning:
            exchange_.setStep(2);
            out = make(ConsoleOutcome::Next, AfterRecordMs);
            out.storeDump = true;
            return out;
        case ConsoleCommand::ExitTestMode:
            exchange_.setStep(2);
            // 55 ms in all, so the end command follows a quiet line.
            return make(ConsoleOutcome::Next, AfterExitSignalMs + BeforeEndWaitMs);
        case ConsoleCommand::TogglePtt:
            if (sent.transmit) {
                out.look = Look::Transmit;
            } else {
                out.look = Look::Receive;
                if (!pttOn_)
                    pttReleasePending_ = false;
            }
            return out;
        // SelectSignal, SetWide and SetNarrow end with their one acknowledged message.
        default:
            return out;
        }
    }
    if (sent.step == 2) {
        if (sent.kind == ConsoleCommand::EnterTuning) {
            exchange_.setStep(3);
            return make(ConsoleOutcome::Next, BeforeItemSelectMs);
        }
        // A channel chosen alone stops here; otherwise the sequence goes on as a signal command
        // from step 1.
        if (channelOnly_) {
            channelOnly_ = false;
            return out;
        }
        kind_ = ConsoleCommand::SelectSignal;
        exchange_.setStep(1);
        return make(ConsoleOutcome::Next, BeforeLedSignalMs);
    }
    // The radio is in the item now: the screen opens whatever was clicked meanwhile.
    exchange_.dropWaiting();
    out.kind = ConsoleOutcome::OpenScreen;
    out.item = sent.item;
    out.screen = tuning::ScreenFor(sent.item, narrowMode_);
    return out;
}

ConsoleOutcome TestConsoleLogic::timedOut() {
    // A time-out while nothing is outstanding is stray and ignored.
    return make(exchange_.timedOut().kind == Exchange::Verdict::Stray ? ConsoleOutcome::Ignored
                                                                      : ConsoleOutcome::Wrong);
}

Request TestConsoleLogic::retry() {
    return exchange_.retry();
}

Look TestConsoleLogic::screenClosed(bool transmitterMayBeKeyed) {
    // A screen that confirmed its transmitter off changes nothing.
    if (!transmitterMayBeKeyed)
        return Look::Unchanged;
    pttOn_ = true;
    // The watch now counts the transmitter as keyed, so the next command or the exit sends a
    // release first.
    transmitter_.handedOver();
    return Look::Transmit;
}

void TestConsoleLogic::abort() {
    exchange_.clear();
    commAborted_ = true;
    // exitDone_ lets the console close although no end command was sent.
    exitDone_ = true;
}

} // namespace karvo::testmode
