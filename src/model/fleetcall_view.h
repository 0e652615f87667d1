#pragma once

#include "model/image_fields.h"

#include <string>

namespace karvo {

// The radio's own FleetCall settings at 0x170-0x178 (words little-endian).
struct FleetCallView {
    ByteField ownFleet{addr::OwnFleet};                         // fleet - 99 (1-250), 0xFF none
    WordField ownId{addr::OwnId};                               // ID - 999 (1-4000), 0 none
    WordField dataTxModDelay{addr::DataTxModDelay, 0, 6000};    // milliseconds
    ByteField baudRate{addr::FleetCallBaudRate};                // 0 "1200", 1 "2400", 0xFF none
    WordField messageModeTimer{addr::MessageModeTimer, 0, 300}; // seconds, 0 Off
    ByteField pttIdSideTone{addr::PttIdSideTone, 0, 1};
};

// A numeric box's text and up-down value.
struct FleetShown {
    std::string text;
    int value = 0;
    bool operator==(const FleetShown&) const = default;
};

// Loads (they never write): an unset byte or word gives the rule's empty or default box; a value
// outside the up-down's range shows its number with the value clamped into the range.
FleetShown OwnFleetLoad(const RadioImage& image);  // 0xFF: empty at 0; b: b + 99
FleetShown OwnIdLoad(const RadioImage& image);     // high 0xFF or word 0: empty; v: v + 999
FleetShown DelayTimeLoad(const RadioImage& image); // high 0xFF: "400"; else the word
FleetShown MessageTimerLoad(const RadioImage& image, const std::string& offText); // high 0xFF: "300"
int BaudRateIndex(int byte);      // 0 and 1 themselves; every other byte -1 (no selection)
bool PttIdSideToneLoad(int byte); // 0xFF and 0 unticked; any other byte ticked

// The outcome of storing the own fleet or own ID box.
struct OwnPairStore {
    FleetShown shown;                // the stored box
    bool partnerEmptied = false;     // the other box is emptied (its up-down 0)
    bool clearsOwnIdInvalid = false; // FleetOwnIdInvalid := 0
};
// Stores the own fleet: an empty box empties the pair (0x170 := 0xFF, 0x171-0x172 := 0); a number
// is brought into 100-349 (junk reads 0, so it stores 100) and stored as fleet - 99.
OwnPairStore StoreOwnFleet(RadioImage& image, const std::string& text);
// Stores the own ID likewise within 1000-4999 as the word ID - 999.
OwnPairStore StoreOwnId(RadioImage& image, const std::string& text);

// A step of the own fleet or own ID box.
struct OwnPairStep {
    FleetShown shown;
    bool pairStarted = false; // the box was empty: both boxes show their first value and the
                              // partner's bytes were written (fleet "100", ID "1000")
};
// Up or Down from the shown text and the up-down value; wraps at "349" / "100" (fleet) and
// "4999" / "1000" (ID), and a value past either end wraps too.
OwnPairStep StepOwnFleet(RadioImage& image, const std::string& text, int value, bool up);
OwnPairStep StepOwnId(RadioImage& image, const std::string& text, int value, bool up);

// Data TX modulation delay: the number within 0-6000 (empty and junk 0), stored as a word.
FleetShown StoreDelayTime(RadioImage& image, const std::string& text);
// Up or Down, wrapping at "6000" and "0"; always within 0-6000.
FleetShown StepDelayTime(const std::string& text, int value, bool up);

// Message mode timer: 300 and more give "300", 0 and negatives the Off text, 1-299 keep a text of
// digits as typed; stored as a word.
FleetShown StoreMessageTimer(RadioImage& image, const std::string& text, const std::string& offText);
// Up or Down, wrapping at "300" and the Off text; always within 0-300.
FleetShown StepMessageTimer(const std::string& text, int value, bool up, const std::string& offText);

} // namespace karvo
