#include "model/priority_link.h"

namespace karvo::priority_link {

bool BoxEnabled(const AppState& state, bool channelHasRx) {
    return state.priorityFixed && channelHasRx;
}

bool BoxTicked(const AppState& state, int channel) {
    return state.priorityFixed && state.priorityChannelNo != 0 && channel == state.priorityChannelNo;
}

void BoxToggled(AppState& state, int channel, bool ticked) {
    // The user's tick names the priority channel exactly as an accepted entry in the scan editor.
    ChannelAccepted(state, ticked ? channel : 0);
}

void ModeChosen(AppState& state, PriorityMode mode) {
    if (mode != PriorityMode::Fixed) {
        state.priorityChannelInvalid = false;
        state.priorityFixed = false;
        state.priorityChannelNo = 0;
        PriorityChannelByte.set(state.image, NoPriorityChannel);
        return;
    }
    state.priorityFixed = true;
    const int stored = PriorityChannelByte.get(state.image);
    state.priorityChannelInvalid = stored < 1 || stored > addr::ChannelCount;
}

void ChannelAccepted(AppState& state, int channel) {
    if (channel >= 1 && channel <= addr::ChannelCount) {
        state.priorityChannelNo = channel;
        state.priorityChannelInvalid = false;
        PriorityChannelByte.set(state.image, channel);
        return;
    }
    state.priorityChannelNo = 0;
    PriorityChannelByte.set(state.image, NoPriorityChannel);
    if (state.priorityFixed)
        state.priorityChannelInvalid = true;
}

} // namespace karvo::priority_link
