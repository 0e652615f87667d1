#pragma once

#include "model/document.h"
#include "model/test_mode_data.h"

namespace karvo {

// Band edges of the defaults, keyed by BandCode alone, in MHz.
struct DefaultBand {
    int lowMHz;
    int highMHz;
};
DefaultBand DefaultBandFor(std::uint8_t bandCode);

// The frequency entry window: 550 / 327 MHz when BandCode is 10 or above, else 280 / 100.
void SetHardwareLimits(Document& document);

// Test records 1-6 from a band's low and high edges (MHz); records 7-16 are left alone.
void FillDefaultTestFrequencies(RadioImage& image, int lowMHz, int highMHz);

// Resets the image to the defaults of its own BandCode and ModelCode (which it keeps), sets the
// band and entry limits and resets the tuning data.
void InitAllFrameData(Document& document, TestModeData& testMode);

} // namespace karvo
