#pragma once

#include "model/channel_codec.h"
#include "model/channel_cursor.h"
#include "model/channel_edit_view.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace karvo {

// The items of the channel editor's fixed lists, in list order.
std::vector<ListItem> PowerItems();     // High, Low
std::vector<ListItem> WidthItems();     // Narrow, Wide
std::vector<ListItem> OptSignalItems(); // None, DTMF, FleetCall (codes 0-2)
constexpr int AutoDialItemCount = 8;    // memories 1-8

// The channel editor's lists other than the tone lists.
enum class ChannelList { OptSignal, Power, Width, SpUnmute, BusyLock, PttId, AutoDial };

// The PTT ID item the table's column shows for a record's byte 14 low bits: DTMF On for any
// selection but 0, FleetCall Own or a fleet list for 1-9; -1 for a type without items.
int PttIdIndexAsShown(int pttIdType, int selection);

// The channel editor's channel: which one it is, what the channel table's row of it shows, the
// selection each list takes from the record, and the stores the editor's choices make.
//
// The row is the record's texts, except for a column whose choice this editor showed there before
// storing it.
class ChannelEditModel {
public:
    ChannelEditModel(Document& document, Session& session, const ChannelCursor& cursor,
                     ChannelScratch& scratch)
        : document_(document), session_(session), cursor_(cursor), scratch_(scratch) {}

    // What the editor is doing: a load or a browse shows the record and stores none of what the
    // hidden lists select; emptying the controls stores nothing at all.
    enum class Step { Editing, Loading, Emptying };
    Step step() const { return step_; }
    // Sets a step until it goes out of scope.
    class StepScope {
    public:
        StepScope(ChannelEditModel& model, Step step) : model_(model), previous_(model.step_) {
            model.step_ = step;
        }
        ~StepScope() { model_.step_ = previous_; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        ChannelEditModel& model_;
        Step previous_;
    };
    bool loading() const { return step_ == Step::Loading; }
    bool emptying() const { return step_ == Step::Emptying; }

    int channel() const { return channel_; }
    // Another channel: its row is read from its record again.
    void setChannel(int channel);
    ChannelRecordView record() const { return ChannelRecordView::of(channel_); }
    // Whether the record holds an RX frequency now. An RX entry on a channel without one makes a new
    // channel, however its box came to be empty.
    bool recordProgrammed() const;

    // The text the table's row shows in column 1 to 9.
    std::string rowText(int col) const;
    // Whether the row shows a programmed channel.
    bool rowProgrammed() const { return !rowText(ColRxFreq).empty(); }
    // The row shows a column's current-channel text from now on (a choice not stored yet); false,
    // with nothing changed, while a load shows the record or the controls are emptied.
    bool showTextInRow(int col);
    // The table rewrote the row itself: it shows the record again.
    void forgetRowTexts();
    // Whether a decode text brings a tone where the row shows none, or takes the row's tone away:
    // only then do the speaker-unmute and busy-lock lists follow it.
    bool decodeToneAppearsOrGoes(const std::string& text) const;

    // Selections as the row shows the channel; -1 for no selection.
    int rowPowerIndex() const;
    int rowWidthIndex() const;
    bool rowScanAdd() const;
    // The signalling item, none when the row shows no signalling (a hidden column).
    std::optional<int> rowOptSignalIndex() const;
    // The PTT ID item: a choice not stored yet, else the record's byte 14 as the table decodes it,
    // whether or not its column shows text; -1 for a type without items.
    int rowPttIdIndex() const;
    // Selections from the record alone (after the table stored a choice).
    int recordPowerIndex() const;
    int recordWidthIndex() const;
    bool recordScanAdd() const;
    bool recordCompander() const;
    bool recordBeatShift() const;
    int recordOptSignalIndex() const;
    int recordPttIdIndex() const;
    // The item a list rebuilt for a new PTT ID type selects: DTMF On for 1 to 10 only, FleetCall
    // Own or a fleet list for 1 to 9; -1 for a type without items.
    int pttIdForNewType() const;
    int autoDialIndex() const;

    // The PTT ID type in force and its items; the items the list shows are kept for its choices.
    int pttIdType() const;
    std::vector<PttIdItem> pttIdItems() const { return PttIdItems(pttIdType()); }
    const std::vector<PttIdItem>& showPttIdItems() { return pttIdShown_ = pttIdItems(); }
    void clearPttIdItems() { pttIdShown_.clear(); }
    // Whether the list shows the items of the type in force: a type chosen again, not changed.
    bool pttIdItemsShown() const { return !pttIdShown_.empty() && pttIdShown_ == pttIdItems(); }

    // The speaker-unmute and busy-lock lists for the decode text and signalling item the editor
    // shows (an empty decode text counts as a tone, no signalling item as signalling on). While a
    // load shows the channel, the busy-lock list also offers the record's own code, so showing a
    // channel never changes it. The lists are kept for the choices made from them.
    const MuteBusyLists& muteBusyItems(const std::string& decodeText, int optSignalIndex);
    // Their selections from byte 12, as a load or as a list choice gives them.
    // Lists the editor shows without the rule (before a load, or emptied while the row shows no
    // signalling).
    const MuteBusyLists& muteBusy() const { return muteBusy_; }
    void setMuteBusyItems(const MuteBusyLists& lists) { muteBusy_ = lists; }
    MuteBusySelection loadMuteBusySelection() const;
    MuteBusySelection muteBusySelection() const;

    // A list's selection as its current-channel text: the item's word, empty for no selection.
    void takeSelection(ChannelList list, int index);

    // Choices. The ones returning true changed a text of the table's row (to be announced); what a
    // load selects changes none.
    bool choosePower(int index);
    bool chooseWidth(int index);
    bool chooseOptSignal(int index);
    bool choosePttId(int index);
    bool chooseTone(int col, const std::string& text);
    void chooseBusyLock(int index);
    void chooseSpUnmute(int index);
    void chooseAutoDial(int index);
    void setBeatShift(bool on);
    // The beat-shift box entered: its tick written again, on a programmed channel only (the focus
    // passes through the box while the controls are emptied).
    void beatShiftEntered(bool on);
    void setCompander(bool on);
    // The scan-add box: stored at once, but only for a programmed channel.
    bool tickScanAdd(bool on);
    // The scan-add text for a store.
    void takeScanAdd(bool on);
    // The scan-add box before a store: its text, and its bit at once, which stays even when the
    // record refuses the texts.
    void storeScanAdd(bool on);

    // A typed tone as it is stored: empty or the None word give the None word, anything else a
    // QT tone or DQT code by the entry rule.
    std::string toneEntry(const std::string& typed) const;
    // The priority box: offered in the Fixed priority mode for a channel with an RX frequency,
    // ticked on the priority channel.
    bool priorityEnabled(bool rxShown) const;
    bool priorityTicked() const;
    // The user's own tick of the priority box.
    void tickPriority(bool ticked);

    // The new channel's beat shift and compander off (an empty record holds those bits set).
    void takeNewChannelFlags();

    // The current-channel texts into the record and its scan-add bit, the codec's table reloaded;
    // the row shows the record. False, with nothing stored, when the record cannot hold them.
    bool storeChannel();
    // The channel emptied: the texts, the record (0xFF), the row and its scan-add bit.
    void clearChannel();

private:
    ChannelWords words() const { return ChannelWords::of(session_.languageChinese); }
    std::string word(StringId id) const;

    Document& document_;
    Session& session_;
    const ChannelCursor& cursor_;
    ChannelScratch& scratch_;
    Step step_ = Step::Editing;
    int channel_ = 1;
    std::array<std::optional<std::string>, ColPttId> shown_;
    // What the row's pending signalling and PTT ID texts stand for.
    std::optional<int> shownOptSignal_, shownPttId_;
    MuteBusyLists muteBusy_;
    std::vector<PttIdItem> pttIdShown_;
};

} // namespace karvo
