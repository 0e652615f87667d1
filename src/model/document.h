#pragma once

#include "model/radio_image.h"

#include <string>

namespace karvo {

constexpr const char* DefaultFileName = "KARVO.dat";

// What a save ended with: the file was written, or the user cancelled or the write failed.
enum class SaveResult { Saved, Cancelled };

// The document the program edits: the radio image, its snapshot as last loaded, reset or saved,
// the data file it belongs to, and what follows from the image's model.
struct Document {
    RadioImage image;      // RadioImage
    RadioImage savedImage; // SavedImage
    std::string filePath = DefaultFileName;

    // Set from the image when it is replaced; the channel windows lay out by it.
    bool eightChannelModel = false;
    int bandUpperMHz = 0, bandLowerMHz = 0;
    int hardwareUpperMHz = 280, hardwareLowerMHz = 100;

    // The channels the model has: 8 or 16.
    int channelCount() const { return eightChannelModel ? 8 : 16; }
};

} // namespace karvo
