#pragma once

#include <array>
#include <cstdint>

namespace karvo {

// The radio's 32 tuning bytes (radio addresses 0x380-0x39F), kept apart from the image.
// Element (0, 0) marks the band: 0xAA VHF, 0x55 UHF.
using TuneRows = std::array<std::array<std::uint8_t, 16>, 2>;

struct TuneDataState {
    TuneRows tuneData{};
    TuneRows tuneDataBackup{}; // reference copy
};

// Makes TuneDataBackup an equal copy of TuneData.
void SynchronizeArray(TuneDataState& tune);
// All 32 bytes to 0x80, then the backup equal to them. Shows no window.
void initialTuneData(TuneDataState& tune);

} // namespace karvo
