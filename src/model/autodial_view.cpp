/*
 * Converts between text and the fixed-length autodial entries in the image. Input is filtered to
 * dial characters and stored space-padded, or as an all-Empty entry when nothing is left. Reading
 * an entry back drops its spaces. AutodialGridKey maps a grid key press to the dial character it
 * enters, if any.
 */
#include "model/autodial_view.h"

#include "model/field_text.h"

namespace karvo {

bool IsDialCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

// Lower-case a–d are upper-cased and other characters dropped; the scan goes on past the limit but
// adds nothing. Example: "12ab x#" gives "12AB#".
std::string AutodialInput(const std::string& text) {
    std::string s;
    for (char c : text) {
        if (c >= 'a' && c <= 'd')
            c = static_cast<char>(c - 'a' + 'A');
        if (IsDialCharacter(c) && static_cast<int>(s.size()) < AutodialView::entryLength)
            s += c;
    }
    return s;
}

std::string AutodialEntryText(const RadioImage& image, int n) {
    if (!AutodialView::valid(n))
        return "";
    const int base = AutodialView::entryAddress(n);
    // An Empty first byte marks the whole entry as empty.
    if (image.at(base) == code::Empty)
        return "";
    std::basic_string<std::uint8_t> kept;
    for (int i = 0; i < AutodialView::entryLength; ++i)
        if (image.at(base + i) != ' ')
            kept += image.at(base + i);
    return SingleByteText(std::span<const std::uint8_t>(kept.data(), kept.size()));
}

std::string StoreAutodialEntry(RadioImage& image, int n, const std::string& text) {
    if (!AutodialView::valid(n))
        return "";
    const std::string dial = AutodialInput(text);
    const int base = AutodialView::entryAddress(n);
    // Text with no dial characters clears every byte to Empty, which AutodialEntryText reads back
    // as "".
    if (dial.empty()) {
        image.fill(base, AutodialView::entryLength, code::Empty);
        return dial;
    }
    for (int i = 0; i < AutodialView::entryLength; ++i)
        image.set(base + i, i < static_cast<int>(dial.size())
                                ? static_cast<std::uint8_t>(dial[static_cast<std::size_t>(i)])
                                : std::uint8_t{' '});
    return dial;
}

std::optional<char> AutodialGridKey(char key, bool shift) {
    // Shift turns 3 into '#' and 8 into '*'; any other shifted digit, and any key outside 0–9 and
    // a–d/A–D, enters nothing.
    if (key >= '0' && key <= '9') {
        if (!shift)
            return key;
        if (key == '3')
            return '#';
        if (key == '8')
            return '*';
        return std::nullopt;
    }
    if (key >= 'a' && key <= 'd')
        return static_cast<char>(key - 'a' + 'A');
    if (key >= 'A' && key <= 'D')
        return key;
    return std::nullopt;
}

} // namespace karvo
