/*
 * ChannelEditModel ties the channel editor's controls to one channel record in the document image
 * and to the channel table's row for that channel. Choices write their bits into the record at
 * once through ChannelRecordView and set the scratch's current-channel texts through
 * takeSelection. While editing, showTextInRow also holds that text in shown_, so rowText shows it
 * before any store; until then rowText reads the record's own texts. The step set by StepScope
 * gates writes: Loading shows record values without storing the hidden lists, and the choose and
 * set methods and tickScanAdd return before writing while Emptying. storeChannel and clearChannel
 * write the scratch into the record and drop the held row texts.
 */
#include "model/channel_edit_model.h"

#include "model/bcd.h"
#include "model/channel_entry.h"
#include "model/optional_features_view.h"
#include "model/priority_link.h"
#include "resources/strings.h"

namespace karvo {

// choosePower and recordPowerIndex rely on this order: index 0 sets the high-power bit and index 1
// clears it.
std::vector<ListItem> PowerItems() {
    return {{StringId::High, 0}, {StringId::Low, 1}};
}

// chooseWidth sets the wide bit only for index 1, so Wide must stay second.
std::vector<ListItem> WidthItems() {
    return {{StringId::Narrow, 0}, {StringId::Wide, 1}};
}

// recordOptSignalIndex returns the stored code as the list index, so the items must stay in code
// order.
std::vector<ListItem> OptSignalItems() {
    return {{StringId::None, OptSignalNone},
            {StringId::TestDTMF, OptSignalDtmf},
            {StringId::TestFleetCall, OptSignalFleetCall}};
}

// For FleetCall the selection is the index itself, because PttIdItems lists Off, Own, then Fleet
// List 1-8: selection 4 is Fleet List 3. For DTMF a selection of 12 still shows On here, while
// PttIdIndexFromRecord gives Off for 11-15.
int PttIdIndexAsShown(int pttIdType, int selection) {
    if (pttIdType == PttIdTypeDtmf)
        return selection != 0 ? 1 : 0;
    if (pttIdType == PttIdTypeFleetCall)
        return selection >= 1 && selection <= 9 ? selection : 0;
    return -1;
}

std::string ChannelEditModel::word(StringId id) const {
    return Strings::get(id, session_.languageChinese);
}

// Held texts belong to the old channel's row, so they are dropped before channel_ changes and
// rowText reads the new record. Setting the same channel again keeps pending choices.
void ChannelEditModel::setChannel(int channel) {
    if (channel != channel_)
        forgetRowTexts();
    channel_ = channel;
}

bool ChannelEditModel::recordProgrammed() const {
    // Reads only the record, with the signalling columns off, so a pending RX text in shown_ does
    // not count. The column number minus one gives the array index.
    return !RecordRowTexts(document_, session_.languageChinese, channel_, false)[ColRxFreq - 1].empty();
}

void ChannelEditModel::forgetRowTexts() {
    shown_ = {};
    shownOptSignal_.reset();
    shownPttId_.reset();
}

// Columns outside ColRxFreq..ColPttId give empty text. A held text wins; otherwise all the
// record's texts are rebuilt on each call and one is picked.
std::string ChannelEditModel::rowText(int col) const {
    if (col < ColRxFreq || col > ColPttId)
        return {};
    if (const auto& shown = shown_[static_cast<std::size_t>(col - 1)])
        return *shown;
    return RecordRowTexts(document_, session_.languageChinese, channel_,
                          cursor_.signallingColumnsShown)[static_cast<std::size_t>(col - 1)];
}

bool ChannelEditModel::decodeToneAppearsOrGoes(const std::string& text) const {
    const std::string none = words().none;
    // True when exactly one side shows a tone. For example, the row shows None and the text is a
    // tone, which gives true; both showing tones gives false.
    return (text != none) != (rowText(ColDecode) != none);
}

bool ChannelEditModel::showTextInRow(int col) {
    // What a load selects is what the row shows already: the row keeps showing the record.
    if (step_ != Step::Editing || col < ColRxFreq || col > ColPttId)
        return false;
    // Relies on ChannelText following the column order from ColRxFreq, so the column minus
    // ColRxFreq names the scratch text.
    shown_[static_cast<std::size_t>(col - 1)] = scratch_.text(static_cast<ChannelText>(col - ColRxFreq));
    return true;
}

// Selections ---------------------------------------------------------------------------------

int ChannelEditModel::rowPowerIndex() const {
    // An empty power column, as on an unprogrammed row, gives -1 even though the record's bit
    // still reads.
    return rowText(ColPower).empty() ? -1 : recordPowerIndex();
}

int ChannelEditModel::rowWidthIndex() const {
    return rowText(ColWidth).empty() ? -1 : recordWidthIndex();
}

bool ChannelEditModel::rowScanAdd() const {
    return !rowText(ColScanAdd).empty() && recordScanAdd();
}

std::optional<int> ChannelEditModel::rowOptSignalIndex() const {
    if (rowText(ColOptSignal).empty())
        return std::nullopt;
    // A signalling item chosen but not stored wins over the record's code.
    if (shownOptSignal_)
        return *shownOptSignal_;
    return recordOptSignalIndex();
}

int ChannelEditModel::rowPttIdIndex() const {
    // A hidden column shows no text, yet the channel's PTT ID is what its record means: the table
    // stores that meaning back, and so must the editor.
    return shownPttId_ ? *shownPttId_ : recordPttIdIndex();
}

int ChannelEditModel::recordPowerIndex() const {
    return record().highPower.get(document_.image) ? 0 : 1;
}

int ChannelEditModel::recordWidthIndex() const {
    return record().wide.get(document_.image) ? 1 : 0;
}

bool ChannelEditModel::recordScanAdd() const {
    return record().scanAdd.get(document_.image);
}

bool ChannelEditModel::recordCompander() const {
    return record().compander.get(document_.image);
}

bool ChannelEditModel::recordBeatShift() const {
    return record().beatShift.get(document_.image);
}

int ChannelEditModel::recordOptSignalIndex() const {
    const int code = record().optSignal.get(document_.image);
    // A stored code beyond the last list item selects nothing.
    return code <= OptSignalFleetCall ? code : -1;
}

int ChannelEditModel::recordPttIdIndex() const {
    return PttIdIndexAsShown(pttIdType(), record().pttIdSelection.get(document_.image));
}

int ChannelEditModel::pttIdForNewType() const {
    // Unlike recordPttIdIndex, DTMF gives On only for selections 1 to 10.
    return PttIdIndexFromRecord(pttIdType(), record().pttIdSelection.get(document_.image));
}

int ChannelEditModel::autoDialIndex() const {
    return AutoDialIndexFromByte(record().autoDial.get(document_.image));
}

int ChannelEditModel::pttIdType() const {
    // One byte of the image holds the type for every channel.
    return document_.image.at(addr::PttIdType);
}

const MuteBusyLists& ChannelEditModel::muteBusyItems(const std::string& decodeText, int optSignalIndex) {
    // The lists are rebuilt from what the editor shows, not from the record.
    muteBusy_ = MuteAndBusyItems(decodeText != words().none, optSignalIndex != OptSignalNone);
    if (loading())
        AddBusyLockCode(muteBusy_.busyLock, record().busyLock.get(document_.image));
    return muteBusy_;
}

MuteBusySelection ChannelEditModel::loadMuteBusySelection() const {
    // Reads 0xFF like any other byte; muteBusySelection below selects nothing for it.
    return LoadSelectionFromByte12(muteBusy_, record().signallingFlags.get(document_.image));
}

MuteBusySelection ChannelEditModel::muteBusySelection() const {
    return SelectionFromByte12(muteBusy_, record().signallingFlags.get(document_.image));
}

// Choices ----------------------------------------------------------------------------------

void ChannelEditModel::takeSelection(ChannelList list, int index) {
    // An index out of range, including -1, gives empty text, which the row shows as blank.
    auto itemWord = [this, index](const std::vector<ListItem>& items) {
        return index >= 0 && index < static_cast<int>(items.size())
                   ? word(items[static_cast<std::size_t>(index)].stringId)
                   : std::string();
    };
    switch (list) {
    case ChannelList::OptSignal:
        scratch_.setText(ChannelText::OptSignal, itemWord(OptSignalItems()));
        break;
    case ChannelList::Power:
        scratch_.setText(ChannelText::Power, itemWord(PowerItems()));
        break;
    case ChannelList::Width:
        scratch_.setText(ChannelText::Width, itemWord(WidthItems()));
        break;
    case ChannelList::SpUnmute:
        scratch_.setText(ChannelText::SpUnmute, itemWord(muteBusy_.spUnmute));
        break;
    case ChannelList::BusyLock:
        scratch_.setText(ChannelText::BusyLock, itemWord(muteBusy_.busyLock));
        break;
    case ChannelList::PttId: {
        std::string text;
        // Reads the items kept by showPttIdItems; without them every index gives empty text.
        if (index >= 0 && index < static_cast<int>(pttIdShown_.size())) {
            text = PttIdItemText(pttIdShown_[static_cast<std::size_t>(index)], session_.languageChinese);
        }
        scratch_.setText(ChannelText::PttId, text);
        break;
    }
    case ChannelList::AutoDial:
        scratch_.setText(ChannelText::AutoDial,
                         index >= 0 && index < AutoDialItemCount ? std::to_string(index + 1) : "");
        break;
    }
}

bool ChannelEditModel::choosePower(int index) {
    if (index < 0 || emptying())
        return false;
    takeSelection(ChannelList::Power, index);
    // At once, so that a window closed by its close box keeps the choice.
    record().highPower.set(document_.image, index == 0);
    // The bit is written even during a load; only the row text is held back, because showTextInRow
    // returns false then.
    return showTextInRow(ColPower);
}

bool ChannelEditModel::chooseWidth(int index) {
    if (index < 0 || emptying())
        return false;
    takeSelection(ChannelList::Width, index);
    record().wide.set(document_.image, index == 1);
    return showTextInRow(ColWidth);
}

bool ChannelEditModel::chooseOptSignal(int index) {
    if (emptying())
        return false;
    takeSelection(ChannelList::OptSignal, index);
    // The record is not written here. The scratch text is set even on a row without an RX
    // frequency, but the row keeps its text.
    if (!rowProgrammed() || !showTextInRow(ColOptSignal))
        return false;
    shownOptSignal_ = index;
    return true;
}

bool ChannelEditModel::choosePttId(int index) {
    const std::vector<PttIdItem>& items = pttIdShown_;
    if (index < 0 || index >= static_cast<int>(items.size()) || emptying())
        return false;
    takeSelection(ChannelList::PttId, index);
    if (!showTextInRow(ColPttId))
        return false;
    // Remembered so rowPttIdIndex answers from the choice until a store or channel change drops
    // it.
    shownPttId_ = index;
    return true;
}

bool ChannelEditModel::chooseTone(int col, const std::string& text) {
    // A load puts the record's tones into the lists; it chooses none.
    if ((col != ColDecode && col != ColEncode) || step_ != Step::Editing)
        return false;
    scratch_.setText(col == ColDecode ? ChannelText::Decode : ChannelText::Encode, text);
    return showTextInRow(col);
}

void ChannelEditModel::chooseBusyLock(int index) {
    if (emptying())
        return;
    if (index >= 0 && index < static_cast<int>(muteBusy_.busyLock.size()))
        record().busyLock.set(document_.image, muteBusy_.busyLock[static_cast<std::size_t>(index)].code);
    takeSelection(ChannelList::BusyLock, index);
}

void ChannelEditModel::chooseSpUnmute(int index) {
    if (emptying())
        return;
    // A hidden list: what a load or a browse selects is shown, never stored.
    if (index >= 0 && !loading())
        record().spUnmute.set(document_.image, index);
    takeSelection(ChannelList::SpUnmute, index);
}

void ChannelEditModel::chooseAutoDial(int index) {
    if (emptying())
        return;
    if (!loading())
        record().autoDial.set(document_.image, AutoDialByteForIndex(index));
    takeSelection(ChannelList::AutoDial, index);
}

void ChannelEditModel::setBeatShift(bool on) {
    if (emptying())
        return;
    scratch_.setBeatShift(on);
    record().beatShift.set(document_.image, on);
}

void ChannelEditModel::beatShiftEntered(bool on) {
    // Unlike setBeatShift, this leaves the scratch alone and writes nothing for a record without
    // an RX frequency.
    if (emptying() || !recordProgrammed())
        return;
    record().beatShift.set(document_.image, on);
}

void ChannelEditModel::setCompander(bool on) {
    if (emptying())
        return;
    scratch_.setCompander(on);
    record().compander.set(document_.image, on);
}

bool ChannelEditModel::tickScanAdd(bool on) {
    if (emptying())
        return false;
    // An empty RX reads as zero too.
    if (LeadingNumberIsZero(rowText(ColRxFreq)) || channel_ < 1 || channel_ > addr::ChannelCount)
        return false;
    record().scanAdd.set(document_.image, on);
    takeScanAdd(on);
    return showTextInRow(ColScanAdd);
}

void ChannelEditModel::takeScanAdd(bool on) {
    scratch_.setText(ChannelText::ScanAdd, on ? words().yes : words().no);
}

void ChannelEditModel::storeScanAdd(bool on) {
    takeScanAdd(on);
    // The bit goes in before any store, so it stays even if storeChannel refuses the texts.
    record().scanAdd.set(document_.image, on);
}

std::string ChannelEditModel::toneEntry(const std::string& typed) const {
    const std::string none = words().none;
    return typed.empty() || typed == none ? none : NormaliseToneEntry(typed);
}

bool ChannelEditModel::priorityEnabled(bool rxShown) const {
    return priority_link::BoxEnabled(session_, rxShown);
}

bool ChannelEditModel::priorityTicked() const {
    return priority_link::BoxTicked(session_, channel_);
}

void ChannelEditModel::tickPriority(bool ticked) {
    priority_link::BoxToggled(document_, session_, channel_, ticked);
}

void ChannelEditModel::takeNewChannelFlags() {
    record().beatShift.set(document_.image, false);
    record().compander.set(document_.image, false);
    scratch_.setBeatShift(false);
    scratch_.setCompander(false);
}

// Stores -----------------------------------------------------------------------------------

bool ChannelEditModel::storeChannel() {
    const bool stored = StoreChannelRecord(document_, session_, scratch_, channel_);
    // The table is reloaded even when the store fails; the held row texts are kept only in that
    // case.
    LoadChannelTable(document_, scratch_);
    // The row now shows what the record holds.
    if (stored)
        forgetRowTexts();
    return stored;
}

void ChannelEditModel::clearChannel() {
    ClearChannelRecord(document_, scratch_, channel_);
    // The editor's own box goes with its channel (the table's emptying leaves the bit alone).
    record().scanAdd.set(document_.image, false);
    forgetRowTexts();
}

} // namespace karvo
