#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace karvo {

// Text rules shared by the setting editors' fields.

// Saturation bound of LeadingWholeNumber: far above every field's range, far below overflow.
constexpr long long LeadingNumberLimit = 1'000'000'000'000LL;

// The whole number a field's text begins with (blanks, sign, digits, one point), rounded half away
// from zero. A text with no leading number gives 0; a longer number saturates at
// +-LeadingNumberLimit, so pasted digits never overflow.
long long LeadingWholeNumber(const std::string& text);

// True when the text begins (after blanks and a sign) with a digit. "" and "A" give false.
bool HasLeadingDigit(const std::string& text);

// True when the text is one or more digits and nothing else. "" gives false.
bool IsAllDigits(const std::string& text);

// Bytes as text, each byte the character of the same code (Latin-1), in UTF-8. Never fails.
std::string SingleByteText(std::span<const std::uint8_t> bytes);

// The code points of a UTF-8 text; a malformed sequence gives U+FFFD for each bad byte.
std::u32string CodePoints(const std::string& utf8);

// UTF-8 of code points. A code point above U+10FFFF is written as U+FFFD.
std::string Utf8(const std::u32string& codePoints);

} // namespace karvo
