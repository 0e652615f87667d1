#pragma once

#include "model/image_fields.h"

namespace karvo {

// What radio-wide areas (scan, the report) read of a channel record, apart from the channel
// editor's own decoding.
struct ChannelRecordFields {
    // The record's first byte, the lowest byte of the RX frequency: 0xFF while the channel has none.
    static ByteField rxFirstByte(int channel) { return ByteField{addr::channelRecord(channel)}; }
};

// True when channel n (1-16) has an RX frequency, whatever the model's channel count. Another n
// gives false: its address would be the image header or the settings after the records.
inline bool HasRxFrequency(const RadioImage& image, int channel) {
    if (channel < 1 || channel > addr::ChannelCount)
        return false;
    return ChannelRecordFields::rxFirstByte(channel).get(image) != code::Empty;
}

} // namespace karvo
