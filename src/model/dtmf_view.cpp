/*
 * Turns the DTMF bytes of the image into the texts and list indices the settings boxes show, and
 * turns edited texts, arrow keys and buttons back into bytes. Each numeric field has a Load for
 * bytes read from the image and a Commit for typed text. Each wrapping field also has a KeyStep
 * that works from the up-down value and a ButtonStep that works from the value after the control
 * has already moved. Both steps wrap only when the shown text is at an end of the range. List
 * fields pair an Index function with a Byte function that maps the index back. The two code boxes
 * are filtered, checked for length and then stored through storeCode.
 */
#include "model/dtmf_view.h"

#include "model/field_text.h"

#include <algorithm>

namespace karvo {

namespace {
// Each table's index is the byte stored in the image, so CycledLoad and CycledCommit share the
// same order.
const char* const SpeedTexts[4] = {"6", "8", "10", "15"};
const char* const DigitTimeTexts[4] = {"0", "100", "500", "1000"};

const char* const* textsOf(CycledField field) {
    return field == CycledField::Speed ? SpeedTexts : DigitTimeTexts;
}

// Stores a code box's text one byte per character, 0xFF after it, inside its ten bytes only.
void storeCode(RadioImage& image, int address, const std::string& text) {
    // Writes exactly ten bytes on every call. Characters with a code at or above 0xFF are skipped
    // without using a slot, and the remaining slots are filled with 0xFF.
    const std::u32string points = CodePoints(text);
    int i = 0;
    for (char32_t c : points) {
        if (i == CodeFieldLength)
            break;
        if (c < code::Empty)
            image.set(address + i++, static_cast<std::uint8_t>(c));
    }
    for (; i < CodeFieldLength; ++i)
        image.set(address + i, code::Empty);
}

// Counts code points, not UTF-8 bytes, so a multi-byte character counts as one.
int codeLength(const std::string& text) {
    return static_cast<int>(CodePoints(text).size());
}
} // namespace

std::string CycledText(CycledField field, int index) {
    return index >= 0 && index <= 3 ? textsOf(field)[index] : "";
}

DtmfShown CycledLoad(CycledField field, int byte) {
    if (byte == code::Empty)
        byte = 0;
    if (byte < 0 || byte > 3)
        return {"", 0};
    return {CycledText(field, byte), byte};
}

std::optional<int> CycledCommit(CycledField field, const std::string& text) {
    const long long n = LeadingWholeNumber(text);
    if (field == CycledField::Speed) {
        if (n < 0 || n > 99)
            return std::nullopt;
        // The text is rounded before it is banded. For example, "9" gives 1 ("8"), and "14.6"
        // rounds to 15, which gives 3 ("15").
        return n <= 7 ? 0 : n <= 9 ? 1 : n <= 14 ? 2 : 3;
    }
    if (n < 0 || n > 9999)
        return std::nullopt;
    return n <= 99 ? 0 : n <= 499 ? 1 : n <= 999 ? 2 : 3;
}

std::optional<int> CycledStep(CycledField field, const std::string& text, bool up) {
    const char* const* texts = textsOf(field);
    for (int i = 0; i < 4; ++i)
        if (text == texts[i])
            return up ? (i + 1) % 4 : (i + 3) % 4;
    return std::nullopt;
}

DtmfShown DigitDelayLoad(int byte) {
    if (byte == code::Empty)
        byte = 10;
    if (byte < 10 || byte > 100)
        return {"", 10};
    return {std::to_string(byte * 10), byte};
}

int DigitDelayCommit(const std::string& text) {
    const long long m = LeadingWholeNumber(text);
    // The result is truncated, not rounded. For example, "155" gives 15 (150 ms), "250" gives 25,
    // and anything up to 149 gives the minimum of 10.
    if (m <= 149)
        return 10;
    if (m >= 1000)
        return 100;
    return static_cast<int>(m / 10);
}

int DigitDelayKeyStep(const std::string& text, int value, bool up) {
    // The wrap depends only on the shown text. At "1000", up returns 10. At a value of 98 with any
    // other text, up clamps to 100 instead of wrapping.
    if (up)
        return text == "1000" ? 10 : std::clamp(value + 5, 10, 100);
    return text == "100" ? 100 : std::clamp(value - 5, 10, 100);
}

DtmfShown DigitDelayButtonStep(const std::string& text, int valueAfter, bool up) {
    // Only the two end texts wrap. Every other case shows valueAfter as the control left it,
    // clamped.
    if (up && text == "1000")
        return {"100", 10};
    if (!up && text == "100")
        return {"1000", 100};
    const int v = std::clamp(valueAfter, 10, 100);
    return {std::to_string(v * 10), v};
}

std::string DCodeAssignText(int v, const std::string& dCodeText) {
    return v == 0 ? dCodeText : std::to_string(v) + "s";
}

DtmfShown DCodeAssignLoad(int byte, const std::string& dCodeText) {
    if (byte == code::Empty)
        byte = 0;
    if (byte < 0 || byte > 16)
        return {"", 0};
    return {DCodeAssignText(byte, dCodeText), byte};
}

int DCodeAssignCommit(const std::string& text) {
    // Any text starting with 'D' is taken as the D-code choice, whatever follows. This covers the
    // shown D-code text.
    if (!text.empty() && text[0] == 'D')
        return 0;
    const long long n = LeadingWholeNumber(text);
    // The "s" suffix is ignored by LeadingWholeNumber, so "5s" gives 5. Out-of-range numbers such
    // as "17" fall back to 0, not to the nearest end.
    return n < 0 || n > 16 ? 0 : static_cast<int>(n);
}

int DCodeAssignKeyStep(const std::string& text, int value, bool up, const std::string& dCodeText) {
    // From "16s", up wraps to 0. From the D-code text, down wraps to 16. Anywhere else the step is
    // clamped into 0-16.
    if (up)
        return text == "16s" ? 0 : std::clamp(value + 1, 0, 16);
    return text == dCodeText ? 16 : std::clamp(value - 1, 0, 16);
}

DtmfShown DCodeAssignButtonStep(const std::string& text, int valueAfter, bool up,
                                const std::string& dCodeText) {
    if (up && text == "16s")
        return {dCodeText, 0};
    if (!up && text == dCodeText)
        return {"16s", 16};
    const int v = std::clamp(valueAfter, 0, 16);
    return {DCodeAssignText(v, dCodeText), v};
}

bool SideToneLoad(int byte) {
    return byte != 0;
}

bool ClearToTranspondLoad(int byte) {
    return byte != 0 && byte != code::Empty;
}

int GroupCodeIndex(int byte) {
    switch (byte) {
    case 0x00:
        return 0;
    case 0x41:
    case 0x42:
    case 0x43:
    case 0x44:
        // The four letter codes are consecutive bytes, so subtracting 0x40 gives indices 1-4.
        // GroupCodeByte's table maps these back.
        return byte - 0x40;
    case 0x23:
        return 5;
    case 0x2A:
        return 6;
    default:
        return -1;
    }
}

std::optional<std::uint8_t> GroupCodeByte(int index) {
    static constexpr std::uint8_t bytes[7] = {0x00, 0x41, 0x42, 0x43, 0x44, 0x23, 0x2A};
    if (index < 0 || index > 6)
        return std::nullopt;
    return bytes[index];
}

// The list order differs from the stored order. Byte 2 is list entry 0, byte 0 is entry 1 and byte
// 1 is entry 2. CallAlertByte's table is the inverse.
int CallAlertIndex(int byte) {
    switch (byte) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return -1;
    }
}

std::optional<std::uint8_t> CallAlertByte(int index) {
    static constexpr std::uint8_t bytes[3] = {2, 0, 1};
    if (index < 0 || index > 2)
        return std::nullopt;
    return bytes[index];
}

int TranspondIndex(int byte) {
    return byte >= 0 && byte <= 2 ? byte : -1;
}

std::uint8_t TranspondByte(int index) {
    // An index outside 0-2, including -1 for no selection, stores 0xFF rather than writing
    // nothing.
    return index >= 0 && index <= 2 ? static_cast<std::uint8_t>(index) : code::Empty;
}

int StunTypeIndex(int byte) {
    if (byte == 0 || byte == code::Empty)
        return 0;
    return byte == 1 ? 1 : -1;
}

std::optional<std::uint8_t> StunTypeByte(int index) {
    if (index < 0 || index > 1)
        return std::nullopt;
    return static_cast<std::uint8_t>(index);
}

DtmfShown AutoResetLoad(int byte, const std::string& offText) {
    // An unwritten byte is shown as 10 seconds, not as Off.
    if (byte == code::Empty)
        byte = 10;
    if (byte == 0)
        return {offText, 0};
    if (byte < 0 || byte > 15)
        return {"", 0};
    return {std::to_string(byte), byte};
}

DtmfShown AutoResetCommit(const std::string& text, const std::string& offText) {
    const long long n = LeadingWholeNumber(text);
    if (n >= 15)
        return {"15", 15};
    if (n <= 0)
        return {offText, 0};
    const int v = static_cast<int>(n);
    // Digits-only text is kept as typed. For example, "07" stays "07", while "7.6" rounds to 8 and
    // is shown as "8".
    return {IsAllDigits(text) ? text : std::to_string(v), v};
}

namespace {
DtmfShown autoResetShown(int v, const std::string& offText) {
    return {v == 0 ? offText : std::to_string(v), v};
}
} // namespace

DtmfShown AutoResetKeyStep(const std::string& text, int value, bool up, const std::string& offText) {
    // From "15", up wraps to the Off text at 0. From the Off text, down wraps to "15".
    if (up)
        return text == "15" ? DtmfShown{offText, 0} : autoResetShown(std::clamp(value + 1, 0, 15), offText);
    if (text == offText)
        return {"15", 15};
    return autoResetShown(std::clamp(value - 1, 0, 15), offText);
}

DtmfShown AutoResetButtonStep(const std::string& text, int valueAfter, bool up, const std::string& offText) {
    if (up && text == "15")
        return {offText, 0};
    if (!up && text == offText)
        return {"15", 15};
    return autoResetShown(std::clamp(valueAfter, 0, 15), offText);
}

std::string IdCodeLoad(const RadioImage& image) {
    std::string s;
    for (int i = 0; i < CodeFieldLength; ++i) {
        const std::uint8_t b = image.at(addr::DtmfIdCode + i);
        // The ID code ends at the first byte that is not a digit, whether it is 0xFF or anything
        // else.
        if (b < '0' || b > '9')
            break;
        s += static_cast<char>(b);
    }
    return s;
}

std::string StunCodeLoad(const RadioImage& image) {
    int length = 0;
    // Unlike the ID code, any byte other than 0xFF counts as part of the stun code.
    while (length < CodeFieldLength && image.at(addr::StunCode + length) != code::Empty)
        ++length;
    return SingleByteText(image.range(addr::StunCode, length));
}

std::string IdCodeInput(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c >= '0' && c <= '9' && static_cast<int>(s.size()) < CodeFieldLength)
            s += c;
    return s;
}

std::string StunCodeInput(const std::string& text) {
    std::string s;
    for (char c : text) {
        // Lowercase a-d are raised before the check, so a pasted "abc" is kept as "ABC".
        if (c >= 'a' && c <= 'd')
            c = static_cast<char>(c - 'a' + 'A');
        const bool accepted = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
        if (accepted && static_cast<int>(s.size()) < CodeFieldLength)
            s += c;
    }
    return s;
}

bool IdCodeAcceptable(const std::string& text) {
    return codeLength(text) >= CodeMinimumLength;
}

bool StunCodeAcceptable(const std::string& text) {
    const int n = codeLength(text);
    return n == 0 || n >= CodeMinimumLength;
}

CodeCommit CommitIdCode(RadioImage& image, const std::string& text, const std::string& previous) {
    const std::string typed = IdCodeInput(text);
    // A refused text is not left out of the image: `previous` is stored again in its place, which
    // rewrites all ten bytes.
    CodeCommit out{IdCodeAcceptable(typed) ? typed : previous, !IdCodeAcceptable(typed)};
    storeCode(image, addr::DtmfIdCode, out.committed);
    return out;
}

CodeCommit CommitStunCode(RadioImage& image, const std::string& text, const std::string& previous) {
    const std::string typed = StunCodeInput(text);
    CodeCommit out{StunCodeAcceptable(typed) ? typed : previous, !StunCodeAcceptable(typed)};
    storeCode(image, addr::StunCode, out.committed);
    return out;
}

std::optional<bool> StunTypeEnabledAfter(const CodeCommit& commit) {
    if (commit.refused)
        return std::nullopt;
    // After an accepted empty stun code the type list is disabled; after an accepted code of 3-10
    // characters it is enabled.
    return !commit.committed.empty();
}

} // namespace karvo
