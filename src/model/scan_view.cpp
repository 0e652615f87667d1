/*
 * Rules of the scan editor. They turn the stored bytes for priority mode, priority channel, revert
 * channel, look-back time and dropout delay into what the controls show, and turn entries and
 * arrow steps back into values. The priority mode decides which revert codes are offered and
 * whether a priority channel is kept. Look-back runs over positions 1 to 91 ("0.50" to "5.00") and
 * delay over 0 to 300; arrow steps wrap at both ends.
 */
#include "model/scan_view.h"

#include "model/bcd.h"
#include "model/channel_record_fields.h"
#include "model/field_text.h"

#include <algorithm>

namespace karvo {

// An empty byte reads as None, 0 to 2 index the modes directly, and any other byte gives -1.
int PriorityModeIndex(int modeByte) {
    if (modeByte == code::Empty)
        return PriorityNone;
    return modeByte >= 0 && modeByte <= 2 ? modeByte : -1;
}

// Fixed offers all four revert codes, Selected only 2 and 3, and None or an unknown mode 0 and 1.
std::vector<int> RevertCodesOffered(int mode) {
    switch (mode) {
    case PriorityFixedMode:
        return {0, 1, 2, 3};
    case PrioritySelected:
        return {2, 3};
    default:
        return {0, 1};
    }
}

int RevertCodeStringId(int code) {
    static constexpr int ids[4] = {1150, 1154, 1152, 1153};
    return code >= 0 && code <= 3 ? ids[code] : 0;
}

// With four codes offered, a code is its own position. With two, codes 2 and 3 sit at positions 0
// and 1. Any other byte gives -1.
int RevertPositionOnLoad(int revertByte, int offeredCount) {
    if (revertByte == 0 || revertByte == 1)
        return revertByte;
    if (revertByte == 2 || revertByte == 3)
        return offeredCount == 4 ? revertByte : revertByte - 2;
    return -1;
}

bool IsChannelProgrammed(const RadioImage& image, int channel) {
    // A channel counts as programmed when it lies in the model's channel range and has an RX
    // frequency.
    if (channel < 1 || channel > (IsEightChannelModel(image) ? 8 : 16))
        return false;
    return HasRxFrequency(image, channel);
}

PriorityModeOutcome ApplyPriorityMode(RadioImage& image, int mode, int previousRevertCode) {
    const ScanView view;
    PriorityModeOutcome out;
    out.revertCodes = RevertCodesOffered(mode);
    // Only modes 0 to 2 write to the image; an unknown mode changes only the returned outcome.
    const bool known = mode >= 0 && mode <= 2;
    if (mode == PriorityFixedMode) {
        out.priorityFixed = true;
        out.channelBoxEnabled = true;
        out.lookBackEnabled = true;
        const int channel = view.priorityChannel.get(image);
        out.priorityChannelInvalid = channel < 1 || channel > 16;
    } else {
        out.clearsChannelNo = known;
        out.lookBackEnabled = mode == PrioritySelected;
        if (known)
            view.priorityChannel.set(image, code::Empty);
    }
    const auto& codes = out.revertCodes;
    // The previous revert code is kept when the new mode offers it. Otherwise the last offered
    // code is taken: code 1 under Selected becomes 3.
    out.revertCode = std::find(codes.begin(), codes.end(), previousRevertCode) != codes.end()
                         ? previousRevertCode
                         : codes.back();
    if (known)
        view.revertChannel.set(image, out.revertCode);
    return out;
}

PriorityChannelCheck CheckPriorityChannel(RadioImage& image, const std::string& text, int previousChannel,
                                          bool modeFixed) {
    PriorityChannelCheck out;
    const bool empty = !HasLeadingDigit(text);
    long long c = empty ? 0 : std::max(0LL, LeadingWholeNumber(text));
    // A refused entry falls back to the last accepted channel, which must still be programmed.
    const int fallback = IsChannelProgrammed(image, previousChannel) ? previousChannel : 0;
    if (!empty) {
        // An entry outside the range snaps to the nearest end (0 to channel 1, above 16 to channel
        // 16) when that end is programmed. A refused 0 leaves c at 0 and clears the channel; other
        // refusals fall back to the previous channel.
        if (c == 0) {
            if (IsChannelProgrammed(image, 1))
                c = 1;
            else
                out.refused = true;
        } else if (c > 16) {
            if (IsChannelProgrammed(image, 16)) {
                c = 16;
            } else {
                out.refused = true;
                c = fallback;
            }
        } else if (!IsChannelProgrammed(image, static_cast<int>(c))) {
            out.refused = true;
            c = fallback;
        }
    }
    out.channel = static_cast<int>(c);
    const ScanView view;
    // Channel 0 stores 0xFF and counts as invalid only in Fixed mode.
    if (out.channel != 0) {
        view.priorityChannel.set(image, out.channel);
        out.priorityChannelInvalid = false;
    } else {
        view.priorityChannel.set(image, code::Empty);
        out.priorityChannelInvalid = modeFixed;
    }
    return out;
}

std::string PriorityChannelLoadText(int channelByte) {
    return channelByte == code::Empty ? std::string() : std::to_string(channelByte);
}

std::string LookBackText(int position) {
    return FormatFixed(45 + 5LL * position, 2, 1);
}

int LookBackPositionFromText(const std::string& text) {
    // Hundredths of a second, rounded half to even.
    const LeadingDecimal d = ParseLeadingDecimal(text);
    if (d.negative)
        return 1;
    if (d.integerDigits.size() > 6)
        return 91;
    long long a = 0;
    for (char ch : d.integerDigits)
        a = a * 10 + (ch - '0');
    std::string frac = d.fractionDigits;
    frac.resize(std::max<std::size_t>(frac.size(), 2), '0');
    a = a * 100 + (frac[0] - '0') * 10 + (frac[1] - '0');
    const std::string rest = frac.substr(2);
    // For example, "0.525" has a rest of "5" on 52, which is even, so it stays 52; "0.535" rounds
    // 53 up to 54.
    if (!rest.empty()) {
        const bool aboveHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (half && a % 2 == 1))
            ++a;
    }
    if (a <= 50)
        return 1;
    if (a >= 500)
        return 91;
    // Integer division truncates between steps: 54 gives 54/5 - 9 = 1, and 55 gives 2.
    return static_cast<int>(a / 5 - 9);
}

NumericShown LookBackLoad(int byte) {
    // 0 and 0xFF show an empty box at position 1. Other bytes show their text, but the position
    // stops at 91.
    if (byte == 0 || byte == code::Empty)
        return {"", 1};
    return {LookBackText(byte), std::min(byte, 91)};
}

int LookBackKeyStep(const std::string& text, int position, bool up) {
    // Up from "5.00" or the top wraps to position 1; down from "0.50" wraps to 91.
    if (up)
        return text == "5.00" || position >= 91 ? 1 : position + 1;
    if (text == "0.50")
        return 91;
    return std::clamp(position - 1, 1, 91);
}

NumericShown LookBackButtonStep(const std::string& text, int positionAfter, bool up) {
    if (up && text == "5.00")
        return {"0.50", 1};
    if (!up && text == "0.50")
        return {"5.00", 91};
    const int p = std::clamp(positionAfter, 1, 91);
    return {LookBackText(p), p};
}

int DelaySecondsFromText(const std::string& text) {
    return static_cast<int>(std::clamp(LeadingWholeNumber(text), 0LL, 300LL));
}

NumericShown DelayLoad(int lowByte, int highByte) {
    if (highByte == code::Empty)
        return {"", 0};
    // Only a high byte of 0xFF marks the delay as unset. The text may exceed 300 while the
    // position is capped: 0x01, 0x90 shows 400 at position 300.
    const int word = highByte * 256 + lowByte;
    return {std::to_string(word), std::min(word, 300)};
}

int DelayKeyStep(const std::string& text, int position, bool up) {
    if (up)
        return text == "300" || position >= 300 ? 0 : position + 1;
    if (LeadingWholeNumber(text) == 0 || position <= 0)
        return 300;
    return std::min(position - 1, 300);
}

NumericShown DelayButtonStep(const std::string& text, int positionAfter, bool up) {
    if (up && text == "300")
        return {"0", 0};
    if (!up && text == "0")
        return {"300", 300};
    const int p = std::clamp(positionAfter, 0, 300);
    return {std::to_string(p), p};
}

} // namespace karvo
