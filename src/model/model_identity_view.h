#pragma once

#include "model/image_fields.h"

namespace karvo {

// ModelIdentity 0x1B8-0x1BF as named fields: five identity characters, BandCode, ModelCode, and
// the closing 0xFF.
struct ModelIdentityView {
    static constexpr int CharacterCount = 5;
    // Identity character i (0-4).
    static constexpr ByteField character(int i) { return {addr::ModelIdentity + i}; }
    static constexpr ByteField bandCode{addr::BandCode};
    static constexpr ByteField modelCode{addr::ModelCode};
};

} // namespace karvo
