/*
 * Runs a tuning screen's exchange with the radio as a step machine. Each user action (page change,
 * value change, PTT, OK, Cancel) is recorded in action_ and arms the Exchange with a start delay.
 * send builds the message for the exchange's current step, and judge checks the reply and tells
 * the screen whether to send the next step, finish or redraw. Shared state: the current page, the
 * working values, the values saved on opening for Cancel, the PTT state with a pending release,
 * and a closing flag that rejects actions once leaving starts. A request that arrives while an
 * exchange runs replaces whatever remains of the running action once the current reply proves
 * right.
 */
#include "model/tuning_screen_logic.h"

#include <array>
#include <utility>

namespace karvo::testmode {

namespace {
constexpr int PageChangeDelayMs = 3;
constexpr int ValueDelayMs = 1;
constexpr int PttDelayMs = 50;
constexpr int StartDelayMs = 5;
constexpr int LeaveDelayMs = 5;
constexpr int CloseBoxDelayMs = 1;
constexpr int AfterSelectMs = 3;
constexpr int AfterReadMs = 5;
constexpr int AfterReleaseMs = 7;
constexpr int AfterReleaseBeforeLeaveMs = 5;
constexpr int AfterSingleSelectMs = 3;
constexpr int AfterLevelMs = 100;
// The pause after an acknowledged measurement before the next one, so a running measurement
// repeats about every 660 ms plus reply times, counting the 100 ms after each level.
constexpr int BetweenMeasurementsMs = 550 + 10;
constexpr int ReplyTimeoutMs = 100;
constexpr int LevelReplyTimeoutMs = 200;
constexpr int SquelchOpenItem = 10;

// Pacing after each acknowledged step of the restore, before the next one.
constexpr std::array<int, 12> kRestorePacing = {3, 5, 6, 6, 6, 7, 7, 8, 8, 8, 8, 8};

ScreenOutcome make(ScreenOutcome::Kind kind, int delayMs = 0, Look look = Look::Unchanged) {
    ScreenOutcome out;
    out.kind = kind;
    out.delayMs = delayMs;
    out.look = look;
    return out;
}
} // namespace

TuningScreenLogic::TuningScreenLogic(tuning::Screen screen, int item, std::vector<std::uint8_t> codes,
                                     std::vector<std::uint8_t> values)
    : screen_(screen), item_(item), codes_(std::move(codes)), values_(std::move(values)), saved_(values_) {
    // saved_ keeps the opening values for Cancel. Both vectors are then fitted to the code count,
    // padding with 0 or dropping extras. measured_ starts at the first value, which on a level
    // screen is the opening level.
    values_.resize(codes_.size());
    saved_.resize(codes_.size());
    measured_ = values_.empty() ? 0 : values_.front();
}

TuningScreenLogic TuningScreenLogic::multiPoint(int item, std::vector<std::uint8_t> values) {
    const auto row = tuning::MultiPointRow(item);
    // Items 1 and 2 open the six-point screen and other items the four-point one. An item with no
    // multi-point row gets no codes, so each of its actions is ignored.
    const tuning::Screen screen = item <= 2 ? tuning::Screen::SixPoint : tuning::Screen::FourPoint;
    return TuningScreenLogic(screen, item, row ? row->codes : std::vector<std::uint8_t>{}, std::move(values));
}

TuningScreenLogic TuningScreenLogic::singleValue(int item, std::uint8_t code, std::uint8_t value) {
    return TuningScreenLogic(tuning::Screen::SingleValue, item, {code}, {value});
}

TuningScreenLogic TuningScreenLogic::levelCapture(int item, std::uint8_t code, std::uint8_t level) {
    return TuningScreenLogic(tuning::Screen::LevelCapture, item, {code}, {level});
}

int TuningScreenLogic::replyTimeoutMs() const {
    return screen_ == tuning::Screen::LevelCapture ? LevelReplyTimeoutMs : ReplyTimeoutMs;
}

Request TuningScreenLogic::start(TuneAction action, int delayMs) {
    // Every action passes this gate: with no codes nothing is armed; otherwise the action is
    // recorded and Exchange::start returns the Request for the given delay.
    if (codes_.empty())
        return {Request::Ignore};
    action_ = action;
    return exchange_.start(delayMs);
}

void TuningScreenLogic::markRelease() {
    // A transmit-off clicked but replaced before it went out still has to go out.
    if (pttOn_ || transmitter_.mayBeKeyed())
        pttReleasePending_ = true;
}

Request TuningScreenLogic::selectPage(int page) {
    const bool multi = screen_ == tuning::Screen::SixPoint || screen_ == tuning::Screen::FourPoint;
    // Ignored while closing, on single-value and level screens, and for a page outside the screen.
    // A PTT that may still be keyed is marked for release, and send puts that release out first.
    if (closing_ || !multi || page < 0 || page >= pageCount())
        return {Request::Ignore};
    markRelease();
    current_ = page;
    return start(TuneAction::PointSelect, PageChangeDelayMs);
}

Request TuningScreenLogic::setValue(int value) {
    if (closing_ || codes_.empty() || screen_ == tuning::Screen::LevelCapture || value < 0 || value > 255)
        return {Request::Ignore};
    // The value is stored at once, so the send for this request, or for a newer one that replaces
    // it, uses the latest value.
    values_.at(static_cast<std::size_t>(current_)) = static_cast<std::uint8_t>(value);
    return start(TuneAction::SetFromSlider, ValueDelayMs);
}

Request TuningScreenLogic::togglePtt() {
    if (closing_ || codes_.empty())
        return {Request::Ignore};
    // On the level screen, the PTT button starts and stops the measuring loop instead of keying
    // the radio.
    if (screen_ == tuning::Screen::LevelCapture) {
        measuring_ = !measuring_;
        if (measuring_)
            return start(TuneAction::Ptt, StartDelayMs);
        // An outstanding measurement is still taken, but the loop goes no further.
        exchange_.dropWaiting();
        return {Request::Disarm};
    }
    pttOn_ = !pttOn_;
    return start(TuneAction::Ptt, PttDelayMs);
}

Request TuningScreenLogic::leave(TuneAction action) {
    if (closing_ || codes_.empty())
        return {Request::Ignore};
    // closing_ is set first so that no later action is accepted; any measuring loop is stopped and
    // a keyed PTT is marked for release before the leave starts.
    closing_ = true;
    measuring_ = false;
    markRelease();
    return start(action, LeaveDelayMs);
}

Request TuningScreenLogic::ok() {
    return leave(TuneAction::Ok);
}

Request TuningScreenLogic::cancel() {
    return leave(TuneAction::Cancel);
}

Request TuningScreenLogic::closeBox() {
    Request r = leave(TuneAction::Cancel);
    // Closing the box cancels just as Cancel does, but starts after 1 ms instead of 5 ms.
    if (r.kind != Request::Ignore)
        r.delayMs = CloseBoxDelayMs;
    return r;
}

int TuningScreenLogic::restoreSteps() const {
    // One select and one set per page, then the leave: 13 steps for six pages, 9 for four.
    return 2 * pageCount() + 1;
}

OutgoingMessage TuningScreenLogic::restoreMessage(int step) const {
    // Odd step 2k+1 selects page k and even step 2k+2 writes that page's saved value, so step 5
    // selects page 2 and step 6 sets it. The last step leaves from the last page, using its own
    // leave command for item 10 on the four-point screen.
    if (step == restoreSteps()) {
        const int last = pageCount() - 1;
        const bool squelchOpen = screen_ == tuning::Screen::FourPoint && item_ == SquelchOpenItem;
        return {PointLeaveCommand(code(last), squelchOpen ? LeaveSquelchOpen : Leave), AckReply};
    }
    const int page = (step - 1) / 2;
    if (step % 2 == 1)
        return {PointSelectCommand(code(page)), AckReply};
    return {PointSetCommand(code(page), saved_.at(static_cast<std::size_t>(page))), AckReply};
}

OutgoingMessage TuningScreenLogic::send() {
    // The message is built from action_, current_ and the values as they stand at send time. Sent
    // records what afterRight needs to read the reply, including the page, so a later page change
    // does not confuse it.
    const int step = exchange_.step();
    Sent f{action_, step, false, false, false, current_};
    OutgoingMessage m;
    const bool level = screen_ == tuning::Screen::LevelCapture;
    // A pending release goes out first only for a page change, OK or Cancel on a multi-point or
    // single-value screen; value sets and PTT presses never send it.
    const bool honoursRelease = !level && (action_ == TuneAction::PointSelect || action_ == TuneAction::Ok ||
                                           action_ == TuneAction::Cancel);
    const std::uint8_t c = codes_.empty() ? 0 : code(current_);
    // afterRight clears the pending flag and asks for the next send without changing the step, so
    // step 1 then carries the action's own first message.
    if (step == 1 && honoursRelease && pttReleasePending_) {
        f.release = f.ptt = true;
        m = {PttCommand(false), AckReply};
    } else if (level) {
        // Measuring alternates a level request with an acknowledgement. Leaving writes the
        // measured level on OK, or the opening level on Cancel, and then sends the leave command.
        const bool measure = action_ == TuneAction::Ptt;
        if (step == 1 && measure)
            m = {LevelMeasureCommand(c), LevelReply};
        else if (step == 1)
            m = {PointSetCommand(c, action_ == TuneAction::Ok ? measured_ : saved_.front()), AckReply};
        else if (measure)
            m = {AckMessage(), AckReply};
        else
            m = {PointLeaveCommand(c), AckReply};
    } else {
        switch (action_) {
        case TuneAction::PointSelect:
            // A page change takes three messages: select the point, read every point's value as
            // one reply of fixed length, then acknowledge.
            if (step == 1)
                m = {PointSelectCommand(c), AckReply};
            else if (step == 2)
                m = {PointReadCommand(),
                     Exactly(screen_ == tuning::Screen::SixPoint ? SixPointReadLength : FourPointReadLength)};
            else
                m = {AckMessage(), AckReply};
            break;
        case TuneAction::SetFromSlider:
        case TuneAction::SetFromText:
            m = {PointSetCommand(c, values_.at(static_cast<std::size_t>(current_))), AckReply};
            break;
        case TuneAction::Ptt:
            f.ptt = true;
            f.transmit = pttOn_;
            m = {PttCommand(pttOn_), AckReply};
            break;
        case TuneAction::Ok:
            m = {PointLeaveCommand(c), AckReply};
            break;
        case TuneAction::Cancel:
            // Cancel on a single-value screen reselects the point and writes back its opening
            // value; multi-point screens replay every page through restoreMessage.
            if (screen_ == tuning::Screen::SingleValue)
                m = step == 1 ? OutgoingMessage{PointSelectCommand(c), AckReply}
                              : OutgoingMessage{PointSetCommand(c, saved_.front()), AckReply};
            else
                m = restoreMessage(step);
            break;
        }
    }
    transmitter_.sent(f.ptt, f.transmit);
    exchange_.sent(f, m);
    return m;
}

ScreenOutcome TuningScreenLogic::lookAfter(const Sent& sent, bool showLook) {
    ScreenOutcome out = make(ScreenOutcome::Done);
    // When the look is not shown, the pending release also stays set; only a shown receive look
    // with PTT off clears it.
    if (!showLook)
        return out;
    if (sent.transmit) {
        out.look = Look::Transmit;
    } else {
        out.look = Look::Receive;
        if (!pttOn_)
            pttReleasePending_ = false;
    }
    return out;
}

ScreenOutcome TuningScreenLogic::judge(std::span<const std::uint8_t> reply) {
    const auto verdict = exchange_.judge(reply);
    // Stray replies are ignored and wrong ones reported; only a right reply updates the
    // transmitter and goes on to afterRight.
    if (verdict.kind == Exchange::Verdict::Stray)
        return make(ScreenOutcome::Ignored);
    if (verdict.kind == Exchange::Verdict::Wrong)
        return make(ScreenOutcome::Wrong);
    transmitter_.acknowledged(verdict.sent.ptt, verdict.sent.transmit);
    ScreenOutcome out = afterRight(verdict.sent, reply);
    if (exchange_.waiting() && (out.kind == ScreenOutcome::Next || out.kind == ScreenOutcome::Done)) {
        // A newer request replaces what was left of this action.
        out.kind = ScreenOutcome::Next;
        out.delayMs = *exchange_.waiting();
        out.closePort = false;
        out.redrawPage.reset();
        // The waiting action restarts from its step 1 after its own delay; the port close and the
        // page redraw of the replaced action are dropped.
        exchange_.setStep(1);
        exchange_.dropWaiting();
    }
    return out;
}

ScreenOutcome TuningScreenLogic::afterRight(const Sent& sent, std::span<const std::uint8_t> reply) {
    if (sent.release) {
        pttReleasePending_ = false;
        pttOn_ = false;
        // An acknowledged release switches the look to receive; the action's own messages follow
        // after 7 ms, or after 5 ms before an OK's leave.
        ScreenOutcome out = make(ScreenOutcome::Next, AfterReleaseMs, Look::Receive);
        if (sent.action == TuneAction::Ok)
            out.delayMs = AfterReleaseBeforeLeaveMs;
        return out;
    }
    const bool waiting = exchange_.waiting().has_value();
    if (screen_ == tuning::Screen::LevelCapture) {
        if (sent.action == TuneAction::Ptt) {
            if (sent.step == 1)
                measured_ = reply.front();
            // Stopping the loop, or a newer request, ends measuring once the outstanding reply
            // arrives.
            if (!measuring_ || waiting)
                return make(ScreenOutcome::Done);
            // Steps alternate between 1 and 2: 100 ms after a level reply, then 560 ms after the
            // acknowledgement before the next level request.
            exchange_.setStep(sent.step == 1 ? 2 : 1);
            return make(ScreenOutcome::Next, sent.step == 1 ? AfterLevelMs : BetweenMeasurementsMs);
        }
        if (sent.step == 1) {
            exchange_.setStep(2);
            return make(ScreenOutcome::Next, AfterLevelMs);
        }
        ScreenOutcome done = make(ScreenOutcome::Finished);
        done.closePort = true;
        return done;
    }
    switch (sent.action) {
    case TuneAction::PointSelect:
        if (sent.step == 1) {
            exchange_.setStep(2);
            return make(ScreenOutcome::Next, AfterSelectMs);
        }
        if (sent.step == 2) {
            ScreenOutcome out = make(ScreenOutcome::Next, AfterReadMs);
            // Only the six-point screen takes the read value, as the reply byte at the page's
            // index; a waiting request skips it, since that request replaces what this one was
            // doing.
            if (screen_ == tuning::Screen::SixPoint && !waiting) {
                // The radio's own value of the point is what the page shows from now on.
                const std::uint8_t v = reply[static_cast<std::size_t>(sent.page)];
                values_.at(static_cast<std::size_t>(sent.page)) = v;
                out.readValue = v;
            }
            exchange_.setStep(3);
            return out;
        }
        {
            ScreenOutcome out = make(ScreenOutcome::Done);
            out.closePort = true;
            out.redrawPage = sent.page;
            return out;
        }
    case TuneAction::SetFromSlider:
    case TuneAction::SetFromText:
        return lookAfter(sent, screen_ == tuning::Screen::SixPoint);
    case TuneAction::Ptt:
        return lookAfter(sent, true);
    case TuneAction::Ok:
        return make(ScreenOutcome::Finished);
    case TuneAction::Cancel: {
        // kRestorePacing is indexed by step - 1 for every step before the last, so its 12 entries
        // cover the 13 restore steps of six pages.
        const int last = screen_ == tuning::Screen::SingleValue ? 2 : restoreSteps();
        if (sent.step >= last) {
            ScreenOutcome done = make(ScreenOutcome::Finished);
            done.closePort = true;
            return done;
        }
        exchange_.setStep(sent.step + 1);
        const int pace = screen_ == tuning::Screen::SingleValue
                             ? AfterSingleSelectMs
                             : kRestorePacing.at(static_cast<std::size_t>(sent.step - 1));
        return make(ScreenOutcome::Next, pace);
    }
    }
    return make(ScreenOutcome::Done);
}

ScreenOutcome TuningScreenLogic::timedOut() {
    // A timeout when no reply is outstanding is ignored; otherwise it counts as a wrong reply.
    return make(exchange_.timedOut().kind == Exchange::Verdict::Stray ? ScreenOutcome::Ignored
                                                                      : ScreenOutcome::Wrong);
}

Request TuningScreenLogic::retry() {
    return exchange_.retry();
}

} // namespace karvo::testmode
