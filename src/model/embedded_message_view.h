#pragma once

#include "model/image_fields.h"

#include <string>

namespace karvo {

// The two embedded message lines, 32 bytes each at 0x300 and 0x320, filled with 0xFF. A character
// is stored as the byte of the same code (Latin-1), so every line shows exactly what it stores.
struct EmbeddedMessageView {
    static constexpr int lineLength = addr::EmbeddedMessageLineLength;
    // Line 1 or 2.
    static bool valid(int line) { return line == 1 || line == 2; }
    static int lineAddress(int line) { return addr::EmbeddedMessage + lineLength * (line - 1); }
};

// True for a character that a line may hold: printable, with a single-byte code other than the
// fill byte (U+0020-U+007E, U+00A0-U+00FE). Control characters, U+00FF and wider characters give
// false.
bool IsMessageCharacter(char32_t c);

// A typed or pasted text as the line box may hold it: the message characters in order, others
// left out, cut at 32 characters. Any input is safe.
std::string MessageLineInput(const std::string& utf8);

// Line 1 or 2 as UTF-8 text: the bytes up to the first 0xFF, at most 32. Another line gives "".
std::string EmbeddedMessageLine(const RadioImage& image, int line);

// Stores a line: the characters with a single-byte code (up to U+00FE) in order, at most 32, then
// 0xFF to the end of the line; others are left out and nothing outside the line is written.
// Returns the text as stored, so the box can show exactly that; another line writes nothing and
// gives "".
std::string StoreEmbeddedMessageLine(RadioImage& image, int line, const std::string& utf8);

} // namespace karvo
