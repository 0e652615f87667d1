#pragma once

#include "model/one_message_exchange.h"
#include "model/test_mode_messages.h"
#include "model/transmitter_watch.h"
#include "model/tuning_items.h"

#include <cstdint>
#include <optional>
#include <span>

namespace karvo::testmode {

// The test console's commands, in the order the console numbers them.
enum class ConsoleCommand {
    SelectChannel = 1,
    SelectSignal,
    TogglePtt,
    EnterTuning,
    SetWide,
    SetNarrow,
    ExitTestMode
};

// What the transmit indicators show once the radio has acknowledged.
enum class Look { Unchanged, Receive, Transmit };

struct ConsoleOutcome {
    enum Kind {
        Ignored,    // no message was outstanding: a late or stray reply
        Next,       // arm the send timer with delayMs
        Done,       // the command has ended; the console waits for the user
        Wrong,      // a wrong reply or a time-out: ask Retry or Cancel
        OpenScreen, // the item is selected: close the port and open `screen`
    } kind = Ignored;
    int delayMs = 0;
    Look look = Look::Unchanged;
    bool storeDump = false; // the reply is a whole tuning dump for the image
    int item = 0;           // OpenScreen: the item the radio has entered and its screen
    tuning::Screen screen = tuning::Screen::SixPoint;
};

// The test console's command logic without timers or a port. Each user action sets the pending
// command and says when the send step is to run; the send step asks for the message now due, and
// every reply (or time-out) is judged against the message that was actually sent; the one-message
// exchange keeps what is outstanding and what waits for it.
class TestConsoleLogic {
public:
    // The load: the first listed test channel, followed by the signalling the list shows.
    Request load(int channel, int signal);

    Request chooseChannel(int channel);
    Request chooseSignal(int signal);
    Request togglePtt();
    Request setWide();
    Request setNarrow();
    Request enterTuning(int item);
    // The printout unkeys the transmitter first.
    Request releaseForPrint();
    // The unload: from here on every other request is ignored.
    Request exitTestMode();

    // The send step. After a message that awaits no reply (the end command) the exchange is over.
    OutgoingMessage send();
    ConsoleOutcome judge(std::span<const std::uint8_t> reply);
    ConsoleOutcome timedOut();
    // Retry in the error box: the pending command again from its first message.
    Request retry();
    // Cancel in the error box: the console closes without leaving test mode.
    void abort();
    // A tuning screen has closed. One that could not confirm its transmitter off hands it over as
    // keyed: the console shows it and releases it before its next command and at its exit.
    Look screenClosed(bool transmitterMayBeKeyed);

    ConsoleCommand command() const { return kind_; }
    int step() const { return exchange_.step(); }
    bool outstanding() const { return exchange_.outstanding(); }
    bool pttOn() const { return pttOn_; }
    bool pttReleasePending() const { return pttReleasePending_; }
    // From the moment a transmit-on goes out (or a screen hands its transmitter over) until a
    // transmit-off is acknowledged the radio may be transmitting, whatever the PTT button says.
    bool transmitterMayBeKeyed() const { return transmitter_.mayBeKeyed(); }
    bool channelOnly() const { return channelOnly_; }
    bool narrowMode() const { return narrowMode_; }
    bool exiting() const { return exiting_; }
    bool exitDone() const { return exitDone_; }
    bool commAborted() const { return commAborted_; }
    int channel() const { return channel_; }
    int signal() const { return signal_; }
    int tuneItem() const { return tuneItem_; }
    // The reply length the port waits for while a message is outstanding.
    int awaitedLength() const { return exchange_.awaitedLength(); }

private:
    struct Sent {
        ConsoleCommand kind = ConsoleCommand::SelectChannel;
        int step = 1;
        bool release = false;
        bool ptt = false; // a PTT command, on or off as `transmit` says
        bool transmit = false;
        int item = 0; // the item an item select names
    };
    using Exchange = OneMessageExchange<Sent>;

    void markRelease();
    Request start(ConsoleCommand kind, int delayMs);
    ConsoleOutcome afterRight(const Sent& sent);
    ConsoleOutcome replacedBy(const Sent& sent, int delayMs);

    ConsoleCommand kind_ = ConsoleCommand::SelectChannel;
    int channel_ = 1;
    int signal_ = 1;
    int tuneItem_ = 1;
    bool channelOnly_ = false;
    bool pttOn_ = false;
    bool pttReleasePending_ = false;
    TransmitterWatch transmitter_;
    bool narrowMode_ = false;
    bool exiting_ = false;
    bool exitDone_ = false;
    bool commAborted_ = false;
    Exchange exchange_;
};

} // namespace karvo::testmode
