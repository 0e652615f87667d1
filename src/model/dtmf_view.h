#pragma once

#include "model/image_fields.h"

#include <optional>
#include <string>

namespace karvo {

// The DTMF settings (0x110-0x11A), the ID code (0x120-0x129), the stun code (0x1F0-0x1F9) and the
// stun type (0x1FA).
struct DtmfView {
    ByteField dtmfSpeed{addr::DtmfSpeed, 0, 3};
    ByteField firstDigitTime{addr::FirstDigitTime, 0, 3};
    ByteField firstDigitDelay{addr::FirstDigitDelay, 10, 100};
    ByteField starHashToneTime{addr::StarHashToneTime, 0, 3};
    ByteField dCodeAssign{addr::DCodeAssign, 0, 16};
    ByteField dtmfSideTone{addr::DtmfSideTone, 0, 1};
    ByteField groupCode{addr::GroupCode};
    ByteField autoResetTimer{addr::AutoResetTimer, 0, 15};
    ByteField callAlert{addr::CallAlert, 0, 2};
    ByteField transpond{addr::Transpond};
    ByteField clearToTranspond{addr::ClearToTranspond, 0, 1};
    TextField idCode{addr::DtmfIdCode, addr::DtmfIdCodeLength};
    TextField stunCode{addr::StunCode, addr::StunCodeLength};
    ByteField stunType{addr::StunType, 0, 1};
};

constexpr int OffStringId = 1085;   // "Off" / "关"
constexpr int DCodeStringId = 1175; // "D Code" / "D 码"

// A numeric field's shown text and up-down value; `shown` false leaves the box empty.
struct DtmfShown {
    std::string text;
    int value = 0;
    bool operator==(const DtmfShown&) const = default;
};

// --- Cycled fields: DTMF speed (0x110), first digit time (0x111), * and # tone (0x113).
enum class CycledField { Speed, DigitTime };
// The text of index 0-3: "6" "8" "10" "15", or "0" "100" "500" "1000"; "" outside 0-3.
std::string CycledText(CycledField field, int index);
// Load: 0 and 0xFF give index 0, 1-3 themselves; other bytes give an empty box at 0.
DtmfShown CycledLoad(CycledField field, int byte);
// Commit: the index for the text's number; nullopt (nothing changes) for a number outside 0-99
// (speed) or 0-9999 (times).
std::optional<int> CycledCommit(CycledField field, const std::string& text);
// Arrow key or button: the next text of the cycle, by the shown text; nullopt when the text is
// none of the four (only the selection changes).
std::optional<int> CycledStep(CycledField field, const std::string& text, bool up);

// --- First digit delay (0x112): n = 10-100 tens of milliseconds, shown as n x 10.
// Load: 0xFF gives 10, 10-100 themselves; other bytes an empty box at 10.
DtmfShown DigitDelayLoad(int byte);
// Commit: up to 149 ms gives 10, 150-999 ms m / 10, 1000 ms and more 100; negatives 10.
int DigitDelayCommit(const std::string& text);
// Arrow key from the up-down value: +-5 (50 ms), wrapping at the texts "1000" and "100"; a step
// past an end stops there.
int DigitDelayKeyStep(const std::string& text, int value, bool up);
// Button after the control moved to valueAfter: wraps at "1000" and "100", otherwise shows it
// (clamped into 10-100).
DtmfShown DigitDelayButtonStep(const std::string& text, int valueAfter, bool up);

// --- D code assignment (0x114): 0 D code, 1-16 seconds.
// Text of v: dCodeText for 0, otherwise v followed by "s".
std::string DCodeAssignText(int v, const std::string& dCodeText);
// Load: 0 and 0xFF give 0, 1-16 themselves; other bytes an empty box at 0.
DtmfShown DCodeAssignLoad(int byte, const std::string& dCodeText);
// Commit: a text beginning with "D" gives 0; otherwise the number, above 16 or negative 0.
int DCodeAssignCommit(const std::string& text);
// Arrow key: +-1 wrapping at "16s" and at the D-code text; a step past an end stops there.
int DCodeAssignKeyStep(const std::string& text, int value, bool up, const std::string& dCodeText);
// Button after the control moved to valueAfter (clamped into 0-16).
DtmfShown DCodeAssignButtonStep(const std::string& text, int valueAfter, bool up,
                                const std::string& dCodeText);

// --- Check boxes. Side tone (0x115): any byte but 0 is ticked. Clear to transpond (0x11A): 0 and
// 0xFF are unticked. Both store 0 or 1.
bool SideToneLoad(int byte);
bool ClearToTranspondLoad(int byte);

// --- Lists: index -1 is no selection; a commit's nullopt writes nothing.
// Group code: 0x00 Off, "A"-"D", "#", "*"; other bytes -1.
int GroupCodeIndex(int byte);
std::optional<std::uint8_t> GroupCodeByte(int index);
// Call alert: listed Off, Normal, Continuous, stored 2, 0, 1; other bytes -1.
int CallAlertIndex(int byte);
std::optional<std::uint8_t> CallAlertByte(int index);
// Transpond: Off, Alert, ID Code stored as the index; other bytes -1. No selection stores 0xFF.
int TranspondIndex(int byte);
std::uint8_t TranspondByte(int index);
// Stun type: 0 and 0xFF give "TX Inhibit", 1 "TX/RX Inhibit"; other bytes -1.
int StunTypeIndex(int byte);
std::optional<std::uint8_t> StunTypeByte(int index);

// --- Auto reset timer (0x117): 0 Off, 1-15 seconds.
// Load: 0xFF gives "10"; 0 the Off text; 1-15 themselves; other bytes an empty box at 0.
DtmfShown AutoResetLoad(int byte, const std::string& offText);
// Commit: 15 and more give "15", 0 and negatives the Off text, 1-14 keep a text of digits as typed.
DtmfShown AutoResetCommit(const std::string& text, const std::string& offText);
// Arrow key: +-1 wrapping at "15" and at the Off text; past an end stops there.
DtmfShown AutoResetKeyStep(const std::string& text, int value, bool up, const std::string& offText);
// Button after the control moved to valueAfter (clamped into 0-15).
DtmfShown AutoResetButtonStep(const std::string& text, int valueAfter, bool up, const std::string& offText);

// --- ID code (digits, 3-10) and stun code ("0"-"9", "A"-"D", "*", "#"; empty or 3-10).
constexpr int CodeFieldLength = 10;
constexpr int CodeMinimumLength = 3;
// Load: the ID code's digits from 0x120 up to the first non-digit, at most 10.
std::string IdCodeLoad(const RadioImage& image);
// Load: the stun code's bytes up to the first 0xFF, at most 10, each as its own character.
std::string StunCodeLoad(const RadioImage& image);
// A typed or pasted text as the box may hold it: accepted characters in order (stun: a-d become
// A-D), others left out, cut at 10. Any input is safe.
std::string IdCodeInput(const std::string& text);
std::string StunCodeInput(const std::string& text);
// True when a box text is accepted as it stands; false means "Invalid Data.".
bool IdCodeAcceptable(const std::string& text);
bool StunCodeAcceptable(const std::string& text);

// The outcome of committing a code box.
struct CodeCommit {
    std::string committed; // shown in the box and stored
    bool refused = false;  // "Invalid Data." is due; the focus stays in the box
};
// Commits the ID code: a refused text puts `previous` back; the committed code is stored at
// 0x120 with 0xFF after it and never past 0x129.
CodeCommit CommitIdCode(RadioImage& image, const std::string& text, const std::string& previous);
// Commits the stun code likewise at 0x1F0-0x1F9; never touches the stun type at 0x1FA.
CodeCommit CommitStunCode(RadioImage& image, const std::string& text, const std::string& previous);
// The stun type list is enabled after a commit whose code is 3-10 characters, disabled after an
// empty one; a refused commit leaves it as it was (nullopt).
std::optional<bool> StunTypeEnabledAfter(const CodeCommit& commit);

} // namespace karvo
