#pragma once

#include "model/test_console_logic.h"
#include "model/tuning_items.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace karvo::testmode {

// The actions a tuning screen requests.
enum class TuneAction { PointSelect, SetFromSlider, SetFromText, Ptt, Ok, Cancel };

struct ScreenOutcome {
    enum Kind {
        Ignored,  // no message was outstanding
        Next,     // arm the send timer with delayMs
        Done,     // the action has ended; the screen waits for the user
        Wrong,    // a wrong reply or a time-out: ask Retry or Cancel
        Finished, // the closing sequence has ended: close the port and the screen
    } kind = Ignored;
    int delayMs = 0;
    Look look = Look::Unchanged;
    bool closePort = false;        // the point select has ended: the port closes until the next send
    std::optional<int> redrawPage; // draw this page's controls from its value again
    std::optional<int> readValue;  // the six-point screen's value of the current page, as read
};

// The exchange of one open tuning screen without timers or a port: which bytes each user action
// produces (point select, set, PTT, OK, Cancel's restore) and how each reply moves it on. It runs
// on the console's one-message exchange: a later request waits for the outstanding reply. Once OK,
// Cancel or the close box has been chosen, the screen takes no other request.
class TuningScreenLogic {
public:
    // A six-point or four-point screen for items 1-6 and 8-10 with the starting value of each page.
    static TuningScreenLogic multiPoint(int item, std::vector<std::uint8_t> values);
    // The single-value screen: the item's code and starting value (wide or narrow as chosen).
    static TuningScreenLogic singleValue(int item, std::uint8_t code, std::uint8_t value);
    // The level capture screen of items 12-15.
    static TuningScreenLogic levelCapture(int item, std::uint8_t code, std::uint8_t level);

    tuning::Screen screen() const { return screen_; }
    int pageCount() const { return static_cast<int>(codes_.size()); }
    int currentPage() const { return current_; }
    std::uint8_t value(int page) const { return values_.at(static_cast<std::size_t>(page)); }
    std::uint8_t savedValue(int page) const { return saved_.at(static_cast<std::size_t>(page)); }
    std::uint8_t measuredLevel() const { return measured_; }
    bool pttOn() const { return pttOn_; }
    bool pttReleasePending() const { return pttReleasePending_; }
    // From the moment a transmit-on goes out until a transmit-off is acknowledged the radio may be
    // transmitting, whatever the PTT button was last set to.
    bool transmitterMayBeKeyed() const { return transmitter_.mayBeKeyed(); }
    bool measuring() const { return measuring_; }
    bool closing() const { return closing_; }
    bool outstanding() const { return exchange_.outstanding(); }
    TuneAction action() const { return action_; }
    int awaitedLength() const { return exchange_.awaitedLength(); }
    // 100 ms, and 200 ms for the level capture's slower measurement.
    int replyTimeoutMs() const;

    // A page change (multi-point screens).
    Request selectPage(int page);
    // A settled slider or a text box change: the current page's value.
    Request setValue(int value);
    // The PTT button; on the level capture screen Start, which starts or stops measuring.
    Request togglePtt();
    Request ok();
    Request cancel();
    // The close box: as Cancel, the transmitter released first.
    Request closeBox();

    OutgoingMessage send();
    ScreenOutcome judge(std::span<const std::uint8_t> reply);
    ScreenOutcome timedOut();
    Request retry();

private:
    struct Sent {
        TuneAction action = TuneAction::PointSelect;
        int step = 1;
        bool release = false;
        bool ptt = false; // a PTT command, on or off as `transmit` says
        bool transmit = false;
        int page = 0;
    };
    using Exchange = OneMessageExchange<Sent>;

    TuningScreenLogic(tuning::Screen screen, int item, std::vector<std::uint8_t> codes,
                      std::vector<std::uint8_t> values);
    Request start(TuneAction action, int delayMs);
    Request leave(TuneAction action);
    void markRelease();
    OutgoingMessage restoreMessage(int step) const;
    int restoreSteps() const;
    ScreenOutcome afterRight(const Sent& sent, std::span<const std::uint8_t> reply);
    ScreenOutcome lookAfter(const Sent& sent, bool showLook);
    std::uint8_t code(int page) const { return codes_.at(static_cast<std::size_t>(page)); }

    tuning::Screen screen_;
    int item_;
    std::vector<std::uint8_t> codes_;
    std::vector<std::uint8_t> values_;
    std::vector<std::uint8_t> saved_;
    std::uint8_t measured_ = 0;
    int current_ = 0;
    TuneAction action_ = TuneAction::PointSelect;
    bool pttOn_ = false;
    bool pttReleasePending_ = false;
    TransmitterWatch transmitter_;
    bool measuring_ = false;
    bool closing_ = false;
    Exchange exchange_;
};

} // namespace karvo::testmode
