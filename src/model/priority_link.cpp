#include "model/priority_link.h"

namespace karvo::priority_link {

bool BoxEnabled(const AppState& state, bool channelHasRx) {
    return state.session.priorityFixed && channelHasRx;
}

bool BoxTicked(const AppState& state, int channel) {
    return state.session.priorityFixed && state.session.priorityChannelNo != 0 &&
           channel == state.session.priorityChannelNo;
}

void BoxToggled(AppState& state, int channel, bool ticked) {
    // The user's tick names the priority channel exactly as an accepted entry in the scan editor.
    ChannelAccepted(state, ticked ? channel : 0);
}

void ModeChosen(AppState& state, PriorityMode mode) {
    if (mode != PriorityMode::Fixed) {
        state.session.priorityChannelInvalid = false;
        state.session.priorityFixed = false;
        state.session.priorityChannelNo = 0;
        PriorityChannelByte.set(state.document.image, NoPriorityChannel);
        return;
    }
    state.session.priorityFixed = true;
    const int stored = PriorityChannelByte.get(state.document.image);
    state.session.priorityChannelInvalid = stored < 1 || stored > addr::ChannelCount;
}

void ChannelAccepted(AppState& state, int channel) {
    if (channel >= 1 && channel <= addr::ChannelCount) {
        state.session.priorityChannelNo = channel;
        state.session.priorityChannelInvalid = false;
        PriorityChannelByte.set(state.document.image, channel);
        return;
    }
    state.session.priorityChannelNo = 0;
    PriorityChannelByte.set(state.document.image, NoPriorityChannel);
    if (state.session.priorityFixed)
        state.session.priorityChannelInvalid = true;
}

} // namespace karvo::priority_link
