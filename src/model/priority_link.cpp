#include "model/priority_link.h"

namespace karvo::priority_link {

bool BoxEnabled(const AppState& state, bool channelHasRx) {
    return state.priorityFixed && channelHasRx;
}

bool BoxTicked(const AppState& state, int channel) {
    return state.priorityFixed && state.priorityChannelNo != 0 && channel == state.priorityChannelNo;
}

void BoxToggled(AppState& state, int channel, bool ticked) {
    if (ticked && channel >= 1 && channel <= addr::ChannelCount) {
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
