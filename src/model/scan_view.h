#pragma once

#include "model/image_fields.h"

#include <string>
#include <vector>

namespace karvo {

// The scan settings (0x160-0x168) and the per-channel scan-add bits.
struct ScanView {
    ByteField priorityMode{addr::ScanPriorityMode, 0, 2};
    ByteField priorityChannel{addr::ScanPriorityChannel, 0, 0xFF}; // 1-16, 0xFF none
    ByteField lookBackTimeA{addr::LookBackTimeA, 1, 91};
    ByteField lookBackTimeB{addr::LookBackTimeB, 1, 91};
    ByteField revertChannel{addr::RevertChannel, 0, 3};
    // The revert byte whole: a byte the list has no item for is put back as it was.
    ByteField revertByte{addr::RevertChannel};
    WordField dropoutDelayTime{addr::DropoutDelayTime, 0, 300};
    WordField txDwellTime{addr::TxDwellTime, 0, 300};

    // Scan add of channel n (1-16): bit n-1 of 0x17E for 1-8, bit n-9 of 0x17F for 9-16. Another n
    // gives a field of no bit, which reads false and writes nothing.
    static FlagField scanAdd(int channel) {
        if (channel < 1 || channel > 16)
            return FlagField{addr::ScanAddBits, 0};
        return channel <= 8 ? FlagField{addr::ScanAddBits, static_cast<std::uint8_t>(1 << (channel - 1))}
                            : FlagField{addr::ScanAddBitsHigh, static_cast<std::uint8_t>(1 << (channel - 9))};
    }
};

enum PriorityMode { PriorityNone = 0, PriorityFixedMode = 1, PrioritySelected = 2 };

// String ids (Chinese) of the priority mode items, by index.
constexpr int PriorityModeStringIds[3] = {1077, 1151, 1150};

// List index of a stored mode byte: 0xFF shows None; 3-254 give -1 (no item; the byte stays).
int PriorityModeIndex(int modeByte);

// Revert codes (0 Selected, 1 Selected + Talk Back, 2 Priority, 3 Priority + Talk Back) that the
// list offers in a mode, in list order; a mode outside 0-2 offers the None items.
std::vector<int> RevertCodesOffered(int mode);

// String id (Chinese) of a revert code's item; 0 for a code outside 0-3.
int RevertCodeStringId(int code);

// List position the load selects for a stored revert byte, by the list's size (2 or 4); bytes
// 4-255 give -1 (no item; the byte stays).
int RevertPositionOnLoad(int revertByte, int offeredCount);

// True when channel n has an RX frequency (first record byte not 0xFF) and is within the model's
// channel count. Channels outside 1 to that count give false.
bool IsChannelProgrammed(const RadioImage& image, int channel);

// What choosing a priority mode does to the window, the shared state and the image.
struct PriorityModeOutcome {
    bool priorityFixed = false;   // PriorityFixed
    bool clearsChannelNo = false; // PriorityChannelNo := 0
    bool priorityChannelInvalid = false;
    bool channelBoxEnabled = false; // emptied as well when false
    bool lookBackEnabled = false;
    std::vector<int> revertCodes; // the revert list, rebuilt
    int revertCode = 0;           // selected and stored at 0x164
};
// Applies a chosen mode (0-2): None and Selected empty the priority channel (0x161 := 0xFF); every
// mode rebuilds the revert list, keeps previousRevertCode when offered, else takes the last item,
// and stores it. A mode outside 0-2 changes nothing in the image and gives the None layout.
PriorityModeOutcome ApplyPriorityMode(RadioImage& image, int mode, int previousRevertCode);

// The outcome of committing the priority channel box.
struct PriorityChannelCheck {
    int channel = 0;      // accepted channel, 0 for none; the box shows it ("" for 0)
    bool refused = false; // the refusal message is due
    bool priorityChannelInvalid = false;
    std::string text() const { return channel == 0 ? std::string() : std::to_string(channel); }
};
// Checks a typed channel against the programmed channels and stores the result at 0x161 (0xFF for
// none). A refused entry brings back previousChannel only when that is itself programmed; a text
// with no leading digit counts as empty; pasted numbers of any size do not overflow.
PriorityChannelCheck CheckPriorityChannel(RadioImage& image, const std::string& text, int previousChannel,
                                          bool modeFixed);

// The text the priority channel box loads with: the byte's number, "" for 0xFF.
std::string PriorityChannelLoadText(int channelByte);

// A numeric field's shown text and up-down position.
struct NumericShown {
    std::string text;
    int position = 0;
    bool operator==(const NumericShown&) const = default;
};

// Look back time of a position n: 0.45 + 0.05 n seconds as "0.00". Never fails.
std::string LookBackText(int position);
// Position 1-91 of a typed time: rounded down to the 0.05 s grid; empty, junk and 0.50 or less
// give 1, 5.00 or more give 91.
int LookBackPositionFromText(const std::string& text);
// Load of a look back byte: 0 and 0xFF give an empty box at 1; 92-254 show their time at a
// clamped position 91 (the byte stays until committed).
NumericShown LookBackLoad(int byte);
// Up or Down arrow key from the shown text and the up-down position; always within 1-91.
int LookBackKeyStep(const std::string& text, int position, bool up);
// Up-down click after the control moved to positionAfter (clamped into 1-91); wraps at "5.00" and
// "0.50".
NumericShown LookBackButtonStep(const std::string& text, int positionAfter, bool up);

// Dropout delay and TX dwell time: seconds 0-300.
// Commit of a typed text: its number, empty and junk 0, negative 0, 300 and more 300.
int DelaySecondsFromText(const std::string& text);
// Load of a word whose high byte is 0xFF (unset): empty box at 0; words above 300 show their
// number at a clamped position 300 (the word stays until committed).
NumericShown DelayLoad(int lowByte, int highByte);
// Up or Down arrow key; Down wraps when the text's number is 0, Up at the text "300"; always
// within 0-300.
int DelayKeyStep(const std::string& text, int position, bool up);
// Up-down click after the control moved to positionAfter (clamped into 0-300); wraps only at the
// exact texts.
NumericShown DelayButtonStep(const std::string& text, int positionAfter, bool up);

} // namespace karvo
