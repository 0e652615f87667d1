/*
 * Reads, filters and stores the two embedded message lines. Each character maps to the single byte
 * of the same code. Reading stops at the first 0xFF. Storing rewrites all 32 bytes of one line.
 * MessageLineInput filters typed text more strictly than the store does, so the store can keep
 * control bytes that were loaded from the image.
 */
#include "model/embedded_message_view.h"

#include "model/field_text.h"

namespace karvo {

bool IsMessageCharacter(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFE);
}

std::string MessageLineInput(const std::string& utf8) {
    std::u32string kept;
    for (char32_t c : CodePoints(utf8))
        if (IsMessageCharacter(c) && static_cast<int>(kept.size()) < EmbeddedMessageView::lineLength)
            kept += c;
    return Utf8(kept);
}

std::string EmbeddedMessageLine(const RadioImage& image, int line) {
    if (!EmbeddedMessageView::valid(line))
        return "";
    const int base = EmbeddedMessageView::lineAddress(line);
    int length = 0;
    // A line with no 0xFF reads all 32 bytes.
    while (length < EmbeddedMessageView::lineLength && image.at(base + length) != code::Empty)
        ++length;
    return SingleByteText(image.range(base, length));
}

std::string StoreEmbeddedMessageLine(RadioImage& image, int line, const std::string& utf8) {
    if (!EmbeddedMessageView::valid(line))
        return "";
    // Loaded control bytes (0x00-0x1F, 0x7F-0x9F) are kept: the store is one to one below 0xFF.
    std::u32string kept;
    // Anything below 0xFF is kept here, including control codes that MessageLineInput would drop,
    // so a loaded line survives being stored again.
    for (char32_t c : CodePoints(utf8))
        if (c < code::Empty && static_cast<int>(kept.size()) < EmbeddedMessageView::lineLength)
            kept += c;
    const int base = EmbeddedMessageView::lineAddress(line);
    for (int i = 0; i < EmbeddedMessageView::lineLength; ++i) {
        const bool has = i < static_cast<int>(kept.size());
        image.set(base + i, has ? static_cast<std::uint8_t>(kept[static_cast<std::size_t>(i)]) : code::Empty);
    }
    return Utf8(kept);
}

} // namespace karvo
