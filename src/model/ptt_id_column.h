#pragma once

#include "model/channel_grid_view.h"
#include "model/radio_image.h"

#include <optional>
#include <string>

namespace karvo {

// The PTT ID cell of a channel whose byte 14 has the low four bits `selection`, in the pass that
// runs as the type is chosen: the On (DTMF) or Own (FleetCall) text for 1 to 10, Off otherwise.
std::optional<std::string> PttIdTypePassText(int type, int selection, bool chinese);
// The full rule: DTMF Off for 0, On otherwise; FleetCall Off, Own, "Fleet List 1" to "Fleet List
// 8"; nullopt leaves the cell as it is (FleetCall 10-15, or no type).
std::optional<std::string> PttIdFullText(int type, int selection, bool chinese);
// Rewrites column 9 of every channel 1..channels whose RX cell is not empty, by the type pass or
// the full rule. Returns how many cells were written.
int RewritePttIdColumn(ChannelGridView& grid, const RadioImage& image, int type, bool fullRule, int channels,
                       bool chinese);

} // namespace karvo
