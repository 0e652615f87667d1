#pragma once

#include "model/document.h"
#include "model/image_fields.h"
#include "model/session.h"

namespace karvo {

// The priority channel that the scan editor and the channel editor share. Both windows go through
// these rules, so the shared number, the stored byte and the write check never disagree.
namespace priority_link {

// 0x161: channel 1-16, 0xFF for none.
constexpr ByteField PriorityChannelByte{addr::ScanPriorityChannel};
constexpr int NoPriorityChannel = 0xFF;

// The channel editor's Priority Channel box is offered in the Fixed mode on a programmed channel.
bool BoxEnabled(const Session& session, bool channelHasRx);
// The box shows a tick on the priority channel itself (0 names none).
bool BoxTicked(const Session& session, int channel);

// The user ticked or unticked the box on `channel`: the shared number and the stored byte follow;
// a Fixed mode left without a priority channel marks the write check.
void BoxToggled(Document& document, Session& session, int channel, bool ticked);

// The scan editor's side. Its priority mode was chosen (also as it loads): None and Selected drop
// the priority channel; Fixed asks for a channel the image holds.
enum class PriorityMode { None = 0, Fixed = 1, Selected = 2 };
void ModeChosen(Document& document, Session& session, PriorityMode mode);
// The scan editor accepted channel c as the priority channel, 0 for none.
void ChannelAccepted(Document& document, Session& session, int channel);

} // namespace priority_link
} // namespace karvo
