#include "model/bcd.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace karvo {

namespace {
constexpr std::uint8_t packBcd(int twoDigits) {
    return static_cast<std::uint8_t>(((twoDigits / 10) << 4) | (twoDigits % 10));
}
} // namespace

BcdBytes EncodeBcdFrequency(std::uint32_t units) {
    BcdBytes out{};
    for (auto& b : out) {
        b = packBcd(static_cast<int>(units % 100));
        units /= 100;
    }
    return out;
}

std::optional<std::uint32_t> DecodeBcdFrequency(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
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
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (!(out.integerDigits.empty() && text[i] == '0'))
            out.integerDigits += text[i];
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            out.fractionDigits += text[i++];
    }
    return out;
}

std::optional<std::int64_t> ScaledLeadingNumber(const std::string& text, int decimals) {
    const LeadingDecimal d = ParseLeadingDecimal(text);
    std::string digits = d.integerDigits;
    std::string frac = d.fractionDigits;
    const bool roundUp =
        static_cast<int>(frac.size()) > decimals && frac[static_cast<std::size_t>(decimals)] >= '5';
    frac.resize(static_cast<std::size_t>(decimals), '0');
    digits += frac;
    if (digits.size() > 17)
        return std::nullopt;
    std::int64_t value = digits.empty() ? 0 : std::stoll(digits);
    if (roundUp)
        ++value;
    return d.negative ? -value : value;
}

std::string FormatFixed(std::int64_t scaled, int decimals, int integerDigits) {
    const bool negative = scaled < 0;
    std::string digits = std::to_string(negative ? -scaled : scaled);
    const std::size_t minLength = static_cast<std::size_t>(decimals + integerDigits);
    if (digits.size() < minLength)
        digits.insert(0, minLength - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return negative ? "-" + digits : digits;
}

std::string BcdFrequencyText(std::span<const std::uint8_t> bytes) {
    const bool absent = bytes[3] == 0x00 || bytes[3] == 0xFF;
    std::string joined;
    for (int i = 3; i >= 0; --i) {
        const std::uint8_t b = absent ? 0 : bytes[static_cast<std::size_t>(i)];
        const int n = (b >> 4) * 10 + (b & 0x0F);
        joined += n < 10 ? "0" + std::to_string(n) : std::to_string(n);
    }
    joined.insert(3, ".");
    return FormatFixed(*ScaledLeadingNumber(joined, 5), 5, 3);
}

std::optional<BcdBytes> BcdFrequencyFromText(const std::string& text) {
    const auto units = ScaledLeadingNumber(text, 5);
    if (!units || *units < 0 || *units > 99'999'999)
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
    const int value = 256 * word.high + word.low;
    if (value >= 10000) // no text of its own: never written by the program
        return noneWord;
    return FormatFixed(value, 1, 1);
}

std::optional<ToneWordBytes> ToneWordFromText(const std::string& text, const std::string& noneWord) {
    if (text == noneWord)
        return NoToneWord;
    const auto d = text.find('D');
    if (d != std::string::npos) {
        auto digit = [&](std::size_t i) {
            return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0' : 0;
        };
        const int d1 = digit(1), d2 = digit(2), d3 = digit(3);
        if (d1 > 7 || d2 > 7 || d3 > 7)
            return std::nullopt;
        const int value = 64 * d1 + 8 * d2 + d3;
        std::uint8_t high = static_cast<std::uint8_t>((value / 256) | 0x28);
        const bool inverted = text.find('N') == std::string::npos && text.find('I') != std::string::npos;
        high = inverted ? static_cast<std::uint8_t>(high | 0x80) : static_cast<std::uint8_t>(high & 0x7F);
        return ToneWordBytes{static_cast<std::uint8_t>(value % 256), high};
    }
    const auto value = ScaledLeadingNumber(text, 1);
    if (!value || *value < 0 || *value > 0xFFFF)
        return std::nullopt;
    return ToneWordBytes{static_cast<std::uint8_t>(*value % 256), static_cast<std::uint8_t>(*value / 256)};
}

} // namespace karvo
