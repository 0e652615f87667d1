/*
 * Shared text rules for the setting editors. LeadingWholeNumber turns a field's text into a
 * bounded whole number. CodePoints and Utf8 convert between UTF-8 and code points. SingleByteText
 * renders image bytes through those code points. Every function accepts any input.
 */
#include "model/field_text.h"

#include "model/bcd.h"

#include <algorithm>

namespace karvo {

long long LeadingWholeNumber(const std::string& text) {
    const LeadingDecimal d = ParseLeadingDecimal(text);
    // More than 12 integer digits could pass the limit, so such texts saturate at once instead of
    // being accumulated.
    if (d.integerDigits.size() > 12)
        return d.negative ? -LeadingNumberLimit : LeadingNumberLimit;
    long long value = 0;
    for (char c : d.integerDigits)
        value = value * 10 + (c - '0');
    // Only the first fractional digit decides the rounding. For example, "2.5" gives 3, "2.49"
    // gives 2, and "-2.5" gives -3, because the sign is applied after rounding.
    if (!d.fractionDigits.empty() && d.fractionDigits[0] >= '5')
        ++value;
    // Rounding 999999999999.5 up would reach the limit exactly; the min keeps the result at or
    // below LeadingNumberLimit.
    value = std::min(value, LeadingNumberLimit);
    return d.negative ? -value : value;
}

bool HasLeadingDigit(const std::string& text) {
    std::size_t i = 0;
    // Only spaces count as blanks here; tabs and other whitespace make the function return false.
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

bool IsAllDigits(const std::string& text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string SingleByteText(std::span<const std::uint8_t> bytes) {
    std::u32string points;
    for (std::uint8_t b : bytes)
        points += static_cast<char32_t>(b);
    return Utf8(points);
}

std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A byte that cannot start a sequence, such as a stray continuation byte, becomes one
            // U+FFFD.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // There must be enough bytes left for the whole sequence, or it is treated as malformed.
        bool ok = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is consumed, so the bytes after it are decoded again. For
            // example, "\xC3A" gives U+FFFD followed by 'A'.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string Utf8(const std::u32string& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        // Above U+10FFFF the four-byte form cannot hold the value, so the replacement is written
        // instead.
        if (cp > 0x10FFFF)
            cp = U'\uFFFD';
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace karvo
