#pragma once

#include "model/channel_grid_view.h"

#include <array>

namespace karvo {

// Where the channel grid sits in its window and how wide its columns are, in twips.

// 9 rows / 2400 twips high for 8 channels, 17 rows / 4440 twips for 16, at 120, 75, 10650 wide.
ChannelGridLayout ChannelGridLayoutFor(int channels);

// Column widths the channel window gives the grid at load, for a grid width.
std::array<int, ChannelGridColumns> InitialColumnWidths(int gridWidth);

// Column widths after a transfer: every column visible, for a grid width.
std::array<int, ChannelGridColumns> TransferColumnWidths(int gridWidth);

} // namespace karvo
