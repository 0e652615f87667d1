/*
 * Converts between channel-record byte forms and display texts: 10 Hz frequencies as four packed
 * BCD bytes, tone words as QT tenths or DQT octal codes, and decimal texts as exact digit strings
 * scaled to fixed-point integers. ParseLeadingDecimal feeds ScaledLeadingNumber, and FormatFixed
 * turns its integers back into text. The frequency and tone readers and writers are built on these
 * three. Text-to-bytes functions return nullopt for any text whose bytes would read back as a
 * different text.
 */
#include "model/bcd.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace karvo {

namespace {
// Takes 0-99 and puts one decimal digit in each nibble: 47 becomes 0x47.
constexpr std::uint8_t packBcd(int twoDigits) {
    return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10));
}
} // namespace

BcdBytes EncodeBcdFrequency(std::uint32_t units) {
    BcdBytes out{};
    // Two decimal digits per byte, lowest pair first: 14,652,500 units (146.525 MHz) gives 0x00,
    // 0x25, 0x65, 0x14. Digits above the eighth are dropped, so callers keep to 99,999,999.
    for (auto& b : out) {
        b = packBcd(static_cast<int>(units % 100));
        units /= 100;
    }
    return out;
}

std::optional<std::uint32_t> DecodeBcdFrequency(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    // Reads bytes[3] down to bytes[0], so the span needs at least four bytes; the first nibble
    // above 9 ends the decode.
    for (int i = 3; i >= 0; --i) {
        const int hi = bytes[static_cast<std::size_t>(i)] >> 4;
        const int lo = bytes[static_cast<std::size_t>(i)] & 0x0F;
        if (hi > 9 || lo > 9)
            return std::nullopt;
        value = value * 100 + static_cast<std::uint32_t>(hi * 10 + lo);
    }
    return value;
}

LeadingDecimal ParseLeadingDecimal(const std::string& text) {
    LeadingDecimal out;
    std::size_t i = 0;
    // Only spaces and tabs are skipped; the sign is recorded even when no digit follows, and any
    // other character ends the number.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Leading zeros are dropped, so "007" keeps "7" and "0" keeps "".
        if (!(out.integerDigits.empty() && text[i] == '0'))
            out.integerDigits += text[i];
        ++i;
    }
    // Fraction digits are kept as written, trailing zeros included.
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            out.fractionDigits += text[i++];
    }
    return out;
}

bool LeadingNumberIsZero(const std::string& text) {
    const LeadingDecimal d = ParseLeadingDecimal(text);
    // No integer digits and a fraction of zeros or none: "0.000", "-0" and "abc" all read as zero.
    return d.integerDigits.empty() && d.fractionDigits.find_first_not_of('0') == std::string::npos;
}

std::optional<std::int64_t> ScaledLeadingNumber(const std::string& text, int decimals) {
    const LeadingDecimal d = ParseLeadingDecimal(text);
    std::string digits = d.integerDigits;
    std::string frac = d.fractionDigits;
    // Rounds the magnitude on the first dropped digit alone, then applies the sign, so halves go
    // away from zero: "146.525005" at 5 places gives 14,652,501. decimals must not be negative.
    const bool roundUp =
        static_cast<int>(frac.size()) > decimals && frac[static_cast<std::size_t>(decimals)] >= '5';
    // Pads or cuts the fraction to exactly `decimals` digits, so "146.5" becomes the digit string
    // "14650000".
    frac.resize(static_cast<std::size_t>(decimals), '0');
    digits += frac;
    // Seventeen digits stay well inside int64 even after the rounding increment.
    if (digits.size() > 17)
        return std::nullopt;
    // With decimals of 0 and no integer digits there is nothing to convert, which reads as 0.
    std::int64_t value = digits.empty() ? 0 : std::stoll(digits);
    if (roundUp)
        ++value;
    return d.negative ? -value : value;
}

std::string FormatFixed(std::int64_t scaled, int decimals, int integerDigits) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    // Zero-pads to decimals + integerDigits digits before the point goes in: (670, 1, 1) gives
    // "67.0", (5, 1, 1) gives "0.5", (14652500, 5, 3) gives "146.52500".
    const std::size_t minLength = static_cast<std::size_t>(decimals + integerDigits);
    if (digits.size() < minLength)
        digits.insert(0, minLength - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return negative ? "-" + digits : digits;
}

std::string BcdFrequencyText(std::span<const std::uint8_t> bytes) {
    // An absent top byte zeroes all four digit pairs, giving "000.00000".
    const bool absent = bytes[3] == 0x00 || bytes[3] == 0xFF;
    std::string joined;
    for (int i = 3; i >= 0; --i) {
        const std::uint8_t b = absent ? 0 : bytes[static_cast<std::size_t>(i)];
        // Each byte reads as high nibble times ten plus low nibble, written with at least two
        // digits.
        const int n = (b >> 4) * 10 + (b & 0x0F);
        joined += n < 10 ? "0" + std::to_string(n) : std::to_string(n);
    }
    // bytes[3] supplies the hundreds and tens of MHz, so the point goes after the third digit:
    // "14652500" becomes "146.52500".
    joined.insert(3, ".");
    // The integer part has at most three characters and the fraction is cut to five, so the scaled
    // number stays under 17 digits and the dereference always has a value.
    return FormatFixed(*ScaledLeadingNumber(joined, 5), 5, 3);
}

namespace {
// Digits with at most one point and at most `maxDecimals` digits after it, nothing else.
bool isPlainDecimal(const std::string& text, std::size_t maxDecimals) {
    // The whole part must not be empty: ".5", "" and "+5" fail, "5." passes with an empty
    // fraction, and a second point lands in the fraction and fails the digit test.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digitsOnly = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    return !whole.empty() && digitsOnly(whole) && digitsOnly(fraction) && fraction.size() <= maxDecimals;
}
} // namespace

std::optional<BcdBytes> BcdFrequencyFromText(const std::string& text) {
    if (!isPlainDecimal(text, 5))
        return std::nullopt;
    const auto units = ScaledLeadingNumber(text, 5);
    // 1,000,000 to 99,999,999 units is 10.00000 to 999.99999 MHz: "9.99999" is refused, "146.525"
    // becomes 0x00, 0x25, 0x65, 0x14.
    if (!units || *units < MinStoredFrequency || *units > 99'999'999)
        return std::nullopt;
    return EncodeBcdFrequency(static_cast<std::uint32_t>(*units));
}

std::string ToneWordText(ToneWordBytes word, const std::string& noneWord) {
    if (word.high == 0x00 || word.high == 0xFF)
        return noneWord;
    if (word.high & 0x20) {
        const int code = word.low + 256 * (word.high & 0x01);
        std::string text = "D";
        text += static_cast<char>('0' + code / 64);
        text += static_cast<char>('0' + (code % 64) / 8);
        text += static_cast<char>('0' + code % 8);
        text += (word.high & 0x80) ? 'I' : 'N';
        return text;
    }
    // Otherwise the word is a QT tone in tenths: high 0x02, low 0x9E is 670, "67.0".
    const int value = 256 * word.high + word.low;
    if (value >= 10000) // no text of its own: never written by the program
        return noneWord;
    return FormatFixed(value, 1, 1);
}

std::optional<ToneWordBytes> ToneWordFromText(const std::string& text, const std::string& noneWord) {
    // The none word stores 0xFF 0xFF.
    if (text == noneWord)
        return NoToneWord;
    if (!text.empty() && text[0] == 'D') {
        // True only for five characters where characters 1-3 are octal and character 4 is the
        // first non-octal one; the next test checks that it is N or I.
        const bool octal = text.size() == 5 && text.find_first_not_of("01234567", 1) == 4;
        if (!octal || (text[4] != 'N' && text[4] != 'I'))
            return std::nullopt;
        // "D754I" gives 492: low 0xEC, high 0x01 | 0x28 | 0x80 = 0xA9, which ToneWordText reads
        // back as D754I.
        const int value = 64 * (text[1] - '0') + 8 * (text[2] - '0') + (text[3] - '0');
        std::uint8_t high = static_cast<std::uint8_t>((value / 256) | 0x28);
        if (text[4] == 'I')
            high = static_cast<std::uint8_t>(high | 0x80);
        return ToneWordBytes{static_cast<std::uint8_t>(value % 256), high};
    }
    // QT texts take one decimal at most, so "67.05" is refused rather than rounded.
    if (!isPlainDecimal(text, 1))
        return std::nullopt;
    const auto value = ScaledLeadingNumber(text, 1);
    // Below 25.6 the high byte reads as no tone, from 819.2 on as a DQT code.
    if (!value || *value < 0x100 || *value > 0x1FFF)
        return std::nullopt;
    return ToneWordBytes{static_cast<std::uint8_t>(*value % 256), static_cast<std::uint8_t>(*value / 256)};
}

} // namespace karvo
