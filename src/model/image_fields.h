#pragma once

#include "model/radio_image.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace karvo {

// Typed views over the radio image: each radio-wide setting is a named field with its address,
// bit mask and range, so that no window reads or writes a raw address. An area's view (for
// example the optional features) is a struct of such fields in its own header beside this one.

// Some bits of one byte. get() returns them shifted down; set() keeps the other bits.
struct BitsField {
    int address;
    std::uint8_t mask = 0xFF;

    constexpr int shift() const {
        int s = 0;
        while (s < 8 && !((mask >> s) & 1))
            ++s;
        return s;
    }
    int get(const RadioImage& image) const { return (image.at(address) & mask) >> shift(); }
    void set(RadioImage& image, int value) const {
        const int bits = (value << shift()) & mask;
        image.set(address, static_cast<std::uint8_t>((image.at(address) & ~mask) | bits));
    }
};

// One bit as a flag; `setMeans` says which stored value stands for "on".
struct FlagField {
    int address;
    std::uint8_t bit;
    bool setMeans = true;

    bool get(const RadioImage& image) const { return ((image.at(address) & bit) != 0) == setMeans; }
    void set(RadioImage& image, bool on) const {
        const std::uint8_t b = image.at(address);
        image.set(address, static_cast<std::uint8_t>(on == setMeans ? (b | bit) : (b & ~bit)));
    }
};

// A whole byte with the range of values the program knows; out-of-range bytes read back as they
// are (inRange tells), so a view never changes a byte the user did not touch.
struct ByteField {
    int address;
    int minimum = 0;
    int maximum = 0xFF;

    int get(const RadioImage& image) const { return image.at(address); }
    bool inRange(const RadioImage& image) const {
        const int v = get(image);
        return v >= minimum && v <= maximum;
    }
    void set(RadioImage& image, int value) const {
        image.set(address, static_cast<std::uint8_t>(std::clamp(value, minimum, maximum)));
    }
};

// A little-endian 16-bit word.
struct WordField {
    int address;
    int minimum = 0;
    int maximum = 0xFFFF;

    int get(const RadioImage& image) const { return image.word(address); }
    bool inRange(const RadioImage& image) const {
        const int v = get(image);
        return v >= minimum && v <= maximum;
    }
    void set(RadioImage& image, int value) const {
        image.setWord(address, std::clamp(value, minimum, maximum));
    }
};

// A fixed-length single-byte text, filled up with `fill` (0xFF in most areas).
struct TextField {
    int address;
    int length;
    std::uint8_t fill = code::Empty;

    // The stored characters up to the first fill byte.
    std::string get(const RadioImage& image) const {
        std::string s;
        for (int i = 0; i < length; ++i) {
            const std::uint8_t b = image.at(address + i);
            if (b == fill)
                break;
            s += static_cast<char>(b);
        }
        return s;
    }
    // True when no text is stored: the first byte is the fill.
    bool empty(const RadioImage& image) const { return image.at(address) == fill; }
    // Stores at most `length` bytes of text and fills the rest.
    void set(RadioImage& image, const std::string& text) const {
        for (int i = 0; i < length; ++i) {
            const bool has = i < static_cast<int>(text.size());
            image.set(address + i, has ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]) : fill);
        }
    }
};

} // namespace karvo
