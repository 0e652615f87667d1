#pragma once

#include "model/app_state.h"
#include "model/image_fields.h"

namespace karvo {

// The priority channel that the scan editor and the channel editor share. Both windows go through
// these rules, so the shared number, the stored byte and the write check never disagree.
namespace priority_link {

// 0x161: channel 1-16, 0xFF for none.
constexpr ByteField PriorityChannelByte{addr::ScanPriorityChannel};
constexpr int NoPriorityChannel = 0xFF;

// The channel editor's Priority Channel box is offered in the Fixed mode on a programmed channel.
bool BoxEnabled(const AppState& state, bool channelHasRx);
// The box shows a tick on the priority channel itself (0 names none).
bool BoxTicked(const AppState& state, int channel);

// The user ticked or unticked the box on `channel`: the shared number and the stored byte follow;
// a Fixed mode left without a priority channel marks the write check.
void BoxToggled(AppState& state, int channel, bool ticked);

// The scan editor's side. Its priority mode was chosen (also as it loads): None and Selected drop
// the priority channel; Fixed asks for a channel the image holds.
enum class PriorityMode { None = 0, Fixed = 1, Selected = 2 };
void ModeChosen(AppState& state, PriorityMode mode);
// The scan editor accepted channel c as the priority channel, 0 for none.
void ChannelAccepted(AppState& state, int channel);

} // namespace priority_link
} // namespace karvo
