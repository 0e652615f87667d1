/*
 * Converts the radio's own FleetCall settings between image bytes and each box's text and up-down
 * value. Load functions only read. Store functions read typed text with LeadingWholeNumber, clamp
 * it and write it. Step functions work out the next up-down value and wrap at the range ends. Own
 * fleet and own ID act as a pair: emptying either one empties both, and stepping an empty box
 * writes the partner's first value.
 */
#include "model/fleetcall_view.h"

#include "model/field_text.h"

#include <algorithm>

namespace karvo {

namespace {
// Stored values are the shown number minus these offsets, so fleet "100" is stored as 1 and ID
// "1000" as 1.
constexpr int FleetOffset = 99;
constexpr int IdOffset = 999;
constexpr int FleetMax = 250;
constexpr int IdMax = 4000;

// Empties both boxes at once: the fleet byte becomes 0xFF and the ID word 0, which OwnIdLoad reads
// back as empty.
void emptyPair(RadioImage& image) {
    const FleetCallView view;
    image.set(addr::OwnFleet, code::Empty);
    image.setWord(view.ownId.address, 0);
}
} // namespace

FleetShown OwnFleetLoad(const RadioImage& image) {
    const int b = FleetCallView{}.ownFleet.get(image);
    if (b == code::Empty)
        return {"", 0};
    // Example: byte 5 shows "104" with up-down 5; byte 251 shows "350" but its up-down value is
    // clamped to 250.
    return {std::to_string(b + FleetOffset), std::min(b, FleetMax)};
}

FleetShown OwnIdLoad(const RadioImage& image) {
    // A high byte of 0xFF at OwnId + 1 marks an unset little-endian word before the word itself is
    // read.
    if (image.at(addr::OwnId + 1) == code::Empty)
        return {"", 0};
    const int v = FleetCallView{}.ownId.get(image);
    if (v == 0)
        return {"", 0};
    // Example: word 1 shows "1000"; word 4500 shows "5499" with its value clamped to 4000.
    return {std::to_string(v + IdOffset), std::min(v, IdMax)};
}

FleetShown DelayTimeLoad(const RadioImage& image) {
    if (image.at(addr::DataTxModDelay + 1) == code::Empty)
        return {"400", 400};
    const int v = FleetCallView{}.dataTxModDelay.get(image);
    return {std::to_string(v), std::min(v, 6000)};
}

FleetShown MessageTimerLoad(const RadioImage& image, const std::string& offText) {
    if (image.at(addr::MessageModeTimer + 1) == code::Empty)
        return {"300", 300};
    const int v = FleetCallView{}.messageModeTimer.get(image);
    if (v == 0)
        return {offText, 0};
    return {std::to_string(v), std::min(v, 300)};
}

int BaudRateIndex(int byte) {
    return byte == 0 || byte == 1 ? byte : -1;
}

bool PttIdSideToneLoad(int byte) {
    return byte != 0 && byte != code::Empty;
}

OwnPairStore StoreOwnFleet(RadioImage& image, const std::string& text) {
    if (text.empty()) {
        emptyPair(image);
        return {{"", 0}, true, false};
    }
    // The clamp is done in long long, so a huge typed number cannot overflow int. Junk reads 0 and
    // so stores 100 (byte 1); "500" stores 349 (byte 250).
    const int v = static_cast<int>(std::clamp(LeadingWholeNumber(text), 100LL, 349LL)) - FleetOffset;
    image.set(addr::OwnFleet, static_cast<std::uint8_t>(v));
    return {{std::to_string(v + FleetOffset), v}, false, true};
}

OwnPairStore StoreOwnId(RadioImage& image, const std::string& text) {
    if (text.empty()) {
        emptyPair(image);
        return {{"", 0}, true, false};
    }
    const int v = static_cast<int>(std::clamp(LeadingWholeNumber(text), 1000LL, 4999LL)) - IdOffset;
    image.setWord(addr::OwnId, v);
    return {{std::to_string(v + IdOffset), v}, false, true};
}

namespace {
// Moves one step and wraps past either end. A value already outside the range also wraps: with
// highest 250, value 300 stepped up gives lowest.
int wrapStep(int value, bool up, int lowest, int highest) {
    const int next = value + (up ? 1 : -1);
    if (next > highest)
        return lowest;
    if (next < lowest)
        return highest;
    return next;
}
} // namespace

OwnPairStep StepOwnFleet(RadioImage& image, const std::string& text, int value, bool up) {
    if (text.empty()) {
        // An empty fleet box starts the pair. It shows "100" and writes only the partner's ID word
        // as 1 ("1000"), not the fleet byte.
        image.setWord(addr::OwnId, 1);
        return {{"100", 1}, true};
    }
    int v;
    // The shown text is checked before the value, so the end texts wrap even when the up-down
    // value disagrees: "349" up gives 1 ("100").
    if (up && text == "349")
        v = 1;
    else if (!up && text == "100")
        v = FleetMax;
    else
        v = wrapStep(value, up, 1, FleetMax);
    return {{std::to_string(v + FleetOffset), v}, false};
}

OwnPairStep StepOwnId(RadioImage& image, const std::string& text, int value, bool up) {
    if (text.empty()) {
        image.set(addr::OwnFleet, 1);
        return {{"1000", 1}, true};
    }
    int v;
    if (up && text == "4999")
        v = 1;
    else if (!up && text == "1000")
        v = IdMax;
    else
        v = wrapStep(value, up, 1, IdMax);
    return {{std::to_string(v + IdOffset), v}, false};
}

FleetShown StoreDelayTime(RadioImage& image, const std::string& text) {
    // Empty or junk text reads 0, so the delay becomes 0 ms.
    const int d = static_cast<int>(std::clamp(LeadingWholeNumber(text), 0LL, 6000LL));
    image.setWord(addr::DataTxModDelay, d);
    return {std::to_string(d), d};
}

FleetShown StepDelayTime(const std::string& text, int value, bool up) {
    int v;
    if (up && text == "6000")
        v = 0;
    else if (!up && text == "0")
        v = 6000;
    else
        v = wrapStep(std::clamp(value, 0, 6000), up, 0, 6000);
    return {std::to_string(v), v};
}

FleetShown StoreMessageTimer(RadioImage& image, const std::string& text, const std::string& offText) {
    // Example: "045" keeps its text because it is all digits, "12x" shows "12", and "-5" shows the
    // Off text and stores 0.
    const long long n = LeadingWholeNumber(text);
    FleetShown shown;
    if (n >= 300)
        shown = {"300", 300};
    else if (n <= 0)
        shown = {offText, 0};
    else
        shown = {IsAllDigits(text) ? text : std::to_string(n), static_cast<int>(n)};
    image.setWord(addr::MessageModeTimer, shown.value);
    return shown;
}

FleetShown StepMessageTimer(const std::string& text, int value, bool up, const std::string& offText) {
    int v;
    if (up && text == "300")
        v = 0;
    else if (!up && text == offText)
        v = 300;
    else
        v = wrapStep(std::clamp(value, 0, 300), up, 0, 300);
    return {v == 0 ? offText : std::to_string(v), v};
}

} // namespace karvo
