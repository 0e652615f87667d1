#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace karvo {

using BcdBytes = std::array<std::uint8_t, 4>;

// Frequency in 10 Hz units as 8 packed BCD digits, least significant byte first.
BcdBytes EncodeBcdFrequency(std::uint32_t units10Hz);
// Valid BCD back to 10 Hz units; nullopt when a nibble is not a decimal digit.
std::optional<std::uint32_t> DecodeBcdFrequency(std::span<const std::uint8_t> bytes);

// Display text "000.00000" (MHz) of four record bytes. A most significant byte of 0x00 or 0xFF counts
// as no frequency ("000.00000"); a non-BCD byte reads as high nibble * 10 + low nibble, as the radio
// software always showed it.
std::string BcdFrequencyText(std::span<const std::uint8_t> bytes);

// Lowest frequency a record can hold, in 10 Hz units: below 10 MHz the top byte reads as no frequency.
constexpr std::int64_t MinStoredFrequency = 1'000'000;

// The record bytes for a frequency text in MHz (digits, at most one point and five decimals).
// nullopt for any other text and for a value below 10 MHz or of 1000 MHz and above, which the
// record cannot hold as written.
std::optional<BcdBytes> BcdFrequencyFromText(const std::string& text);

// The leading decimal number of a text (blanks skipped, optional sign, digits, one point), as exact
// decimal digits; a text that does not start with a number reads as 0.
struct LeadingDecimal {
    bool negative = false;
    std::string integerDigits; // without leading zeros, "" for 0
    std::string fractionDigits;
};
LeadingDecimal ParseLeadingDecimal(const std::string& text);
// Whether that number is zero: a text without one (empty included) reads as zero.
bool LeadingNumberIsZero(const std::string& text);
// The leading number rounded half away from zero to `decimals` places, as an integer count of
// 10^-decimals units; nullopt when it does not fit in 64 bits.
std::optional<std::int64_t> ScaledLeadingNumber(const std::string& text, int decimals);
// A number of 10^-decimals units formatted with at least `integerDigits` integer digits.
std::string FormatFixed(std::int64_t scaled, int decimals, int integerDigits);

// Tone word: low byte L, high byte H as in the channel record (L first).
struct ToneWordBytes {
    std::uint8_t low = 0xFF;
    std::uint8_t high = 0xFF;
    bool operator==(const ToneWordBytes&) const = default;
};
constexpr ToneWordBytes NoToneWord{0xFF, 0xFF};

// "D023N", "67.0", or noneWord (high byte 0x00 or 0xFF, or a QT value with no defined text).
std::string ToneWordText(ToneWordBytes word, const std::string& noneWord);
// The word for a tone text: noneWord, "D" + three octal digits + "N" or "I", or a QT number (digits,
// at most one decimal) from 25.6 to 819.1. nullopt for any other text, which no word reads back as.
std::optional<ToneWordBytes> ToneWordFromText(const std::string& text, const std::string& noneWord);

} // namespace karvo
