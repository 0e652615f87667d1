#pragma once

#include "model/image_fields.h"

#include <optional>
#include <string>

namespace karvo {

// The eight auto-dial memories, 16 bytes each at 0x200: the dial characters, then spaces; an empty
// memory is 16 bytes 0xFF.
struct AutodialView {
    static constexpr int entryCount = addr::AutodialEntryCount;
    static constexpr int entryLength = addr::AutodialEntryLength;
    static bool valid(int n) { return n >= 1 && n <= entryCount; }
    static int entryAddress(int n) { return addr::autodialEntry(n); }
};

// True for a dial character: "0"-"9", "A"-"D", "*", "#".
bool IsDialCharacter(char c);

// A typed or pasted text as the editor may hold it: dial characters in order (a-d become A-D),
// others left out, cut at 16. Any input is safe.
std::string AutodialInput(const std::string& text);

// Memory n (1-8) as its cell shows it: "" when its first byte is 0xFF, otherwise every byte but the
// spaces, each as its own character. n outside 1-8 gives "".
std::string AutodialEntryText(const RadioImage& image, int n);

// Stores memory n (1-8) from an editor text: "" gives 16 bytes 0xFF; otherwise the dial characters
// (as AutodialInput keeps them) padded with spaces. Returns the text as stored; n outside 1-8
// writes nothing and gives "".
std::string StoreAutodialEntry(RadioImage& image, int n, const std::string& text);

// The character a key pressed on the grid types: digits, a-d / A-D as capitals, Shift+3 "#" and
// Shift+8 "*"; nullopt for every other key (Shift with another digit included).
std::optional<char> AutodialGridKey(char key, bool shift);

// The row that is current after Enter in the editor on row `row`: the next one, row 8 stays.
inline int AutodialRowAfterEnter(int row) {
    return row < addr::AutodialEntryCount ? row + 1 : row;
}

} // namespace karvo
