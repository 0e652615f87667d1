#pragma once

#include "model/app_state.h"
#include "model/channel_codec.h"
#include "model/channel_edit_view.h"

#include <array>
#include <optional>
#include <string>

namespace karvo {

// The channel editor's channel: which one it is, what the channel table's row of it shows, and the
// stores into its record. The row is the record's texts, except for the columns this editor wrote
// itself since: a choice shown in the row before it is stored, and the row as the last store wrote it.
class ChannelEditModel {
public:
    ChannelEditModel(Document& document, Session& session, const ChannelCursor& cursor,
                     ChannelScratch& scratch)
        : document_(document), session_(session), cursor_(cursor), scratch_(scratch) {}

    int channel() const { return channel_; }
    // Another channel: its row is read from its record again.
    void setChannel(int channel);
    ChannelRecordView record() const { return ChannelRecordView::of(channel_); }

    // The text the table's row shows in column 1 to 9.
    std::string rowText(int col) const;
    // Whether the row shows a programmed channel.
    bool rowProgrammed() const { return !rowText(ColRxFreq).empty(); }
    // The row shows a column's current-channel text from now on (a choice not stored yet).
    void showTextInRow(int col);
    // The table rewrote the row itself: it shows the record again.
    void forgetRowTexts() { shown_ = {}; }

    // The current-channel texts into the record and its scan-add bit, the codec's table reloaded;
    // the row shows the texts. False, with nothing stored, when the record cannot hold them.
    bool storeChannel();
    // The channel emptied: the texts, the record (0xFF) and the row.
    void clearChannel();

private:
    Document& document_;
    Session& session_;
    const ChannelCursor& cursor_;
    ChannelScratch& scratch_;
    int channel_ = 1;
    std::array<std::optional<std::string>, ColPttId> shown_;
};

} // namespace karvo
