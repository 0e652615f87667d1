/*
 * Keeps the priority channel in step in three places: the session's number, its Fixed flag and
 * invalid mark, and the priority-channel byte in the document's image. A tick in the channel
 * editor and an accepted entry in the scan editor both end in ChannelAccepted, so they store
 * alike. ModeChosen clears all three for any mode but Fixed.
 */
#include "model/priority_link.h"

namespace karvo::priority_link {

bool BoxEnabled(const Session& session, bool channelHasRx) {
    return session.priorityFixed && channelHasRx;
}

bool BoxTicked(const Session& session, int channel) {
    return session.priorityFixed && session.priorityChannelNo != 0 && channel == session.priorityChannelNo;
}

// Unticking passes 0, which ChannelAccepted takes as no channel.
void BoxToggled(Document& document, Session& session, int channel, bool ticked) {
    // The user's tick names the priority channel exactly as an accepted entry in the scan editor.
    ChannelAccepted(document, session, ticked ? channel : 0);
}

void ModeChosen(Document& document, Session& session, PriorityMode mode) {
    if (mode != PriorityMode::Fixed) {
        session.priorityChannelInvalid = false;
        session.priorityFixed = false;
        session.priorityChannelNo = 0;
        PriorityChannelByte.set(document.image, NoPriorityChannel);
        return;
    }
    session.priorityFixed = true;
    const int stored = PriorityChannelByte.get(document.image);
    // Only the stored byte's range is checked here. A byte of 0xFF (none) or 0 marks Fixed mode as
    // lacking a channel; 1 to 16 clears the mark.
    session.priorityChannelInvalid = stored < 1 || stored > addr::ChannelCount;
}

void ChannelAccepted(Document& document, Session& session, int channel) {
    if (channel >= 1 && channel <= addr::ChannelCount) {
        session.priorityChannelNo = channel;
        session.priorityChannelInvalid = false;
        PriorityChannelByte.set(document.image, channel);
        return;
    }
    session.priorityChannelNo = 0;
    PriorityChannelByte.set(document.image, NoPriorityChannel);
    // Outside Fixed mode no channel is required, so the invalid mark is left as it was.
    if (session.priorityFixed)
        session.priorityChannelInvalid = true;
}

} // namespace karvo::priority_link
