#include "model/radio_image.h"

namespace karvo {

// Only model code 0xF9 can be an eight-channel model, and then only with one of the six listed
// band codes.
bool IsEightChannelModel(const RadioImage& image) {
    if (image.modelCode() != code::ModelF9)
        return false;
    switch (image.bandCode()) {
    case 0x00:
    case 0x01:
    case 0x20:
    case 0x21:
    case 0x70:
    case 0x71:
        return true;
    default:
        return false;
    }
}

} // namespace karvo
