/*
 * Pure helpers behind the channel editor: ChannelRecordView::of gives each field's address and
 * mask in a channel record's bytes 12-15 and its scan-add bit. MuteAndBusyItems builds lists whose
 * items carry byte-12 codes, and the IndexForCode functions turn stored codes into list positions.
 * The PTT ID helpers convert between byte-14 selections, items and table texts. The auto-dial pair
 * converts between index and byte 15, and the channel box functions do the text arithmetic of the
 * channel number.
 */
#include "model/channel_edit_view.h"
#include "model/optional_features_view.h"

#include "model/scan_view.h"
#include "resources/strings.h"

#include <algorithm>

namespace karvo {

namespace {
constexpr StringId Carrier = StringId::Carrier, CarrierPlusOpt = StringId::CarrierPlusOptSig,
                   CarrierOrOpt = StringId::CarrierOrOptSig, QtDqtPlusOpt = StringId::QTDQTPlusOptSig,
                   QtDqtOrOpt = StringId::QTDQTOrOptSig, OptionSignalling = StringId::OptionSignalling,
                   Off = StringId::Off, On = StringId::On, QtDqt = StringId::TestQTDQT, Own = StringId::Own,
                   FleetList = StringId::FleetList;
constexpr int AutoDialBase = 0xF8;
} // namespace

ChannelRecordView ChannelRecordView::of(int channel) {
    const int base = addr::channelRecord(channel);
    // Aggregate initialisation follows the struct's field order. In byte 12: compander 0x01,
    // signalling 0x06, busy lock 0x18, speaker unmute 0x60. In byte 13: wide 0x10, high power
    // 0x20, beat shift 0x40.
    return {FlagField{base + 12, 0x01}, BitsField{base + 12, 0x06}, BitsField{base + 12, 0x18},
            BitsField{base + 12, 0x60}, FlagField{base + 13, 0x10}, FlagField{base + 13, 0x20},
            FlagField{base + 13, 0x40}, ByteField{base + 14},       ByteField{base + 15},
            ByteField{base + 12},       BitsField{base + 14, 0x0F}, ScanView::scanAdd(channel)};
}

MuteBusyLists MuteAndBusyItems(bool decodeTonePresent, bool optSignalOn) {
    MuteBusyLists lists;
    // With a decode tone and signalling on, the speaker-unmute list is QT/DQT, QT/DQT+Opt, QT/DQT
    // or Opt, and busy lock has all four items.
    const StringId squelch = decodeTonePresent ? QtDqt : Carrier;
    lists.spUnmute.push_back({squelch, 0});
    if (optSignalOn) {
        lists.spUnmute.push_back({decodeTonePresent ? QtDqtPlusOpt : CarrierPlusOpt, 1});
        lists.spUnmute.push_back({decodeTonePresent ? QtDqtOrOpt : CarrierOrOpt, 2});
    }
    lists.busyLock = {{Off, BusyOff}, {Carrier, BusyCarrier}};
    if (decodeTonePresent)
        lists.busyLock.push_back({QtDqt, BusyQtDqt});
    if (optSignalOn)
        lists.busyLock.push_back({OptionSignalling, BusyOptionSignalling});
    return lists;
}

void AddBusyLockCode(std::vector<ListItem>& busyLock, int code) {
    static constexpr StringId words[] = {Off, Carrier, QtDqt, OptionSignalling};
    if (code < BusyOff || code > BusyOptionSignalling)
        return;
    const auto later =
        std::find_if(busyLock.begin(), busyLock.end(), [code](const ListItem& i) { return i.code >= code; });
    if (later != busyLock.end() && later->code == code)
        return;
    // Codes 0-3 index the words array, which follows BusyLockCode order.
    busyLock.insert(later, {words[code], code});
}

int BusyLockIndexForCode(const std::vector<ListItem>& busyLock, int code) {
    const auto it =
        std::find_if(busyLock.begin(), busyLock.end(), [code](const ListItem& i) { return i.code == code; });
    // A code the list lacks gives item 0.
    return it == busyLock.end() ? 0 : static_cast<int>(it - busyLock.begin());
}

int SpUnmuteIndexForCode(const std::vector<ListItem>& spUnmute, int code) {
    if (code < 0 || code > 2 || spUnmute.empty())
        return -1;
    if (spUnmute.size() == 1)
        return 0;
    // With three items, code 2 gives 2; with two items, code 2 gives 1.
    return std::min(code, static_cast<int>(spUnmute.size()) - 1);
}

MuteBusySelection SelectionFromByte12(const MuteBusyLists& lists, int byte12) {
    // An erased byte selects nothing here, while the load reads it as codes 3 and 3.
    if (byte12 == 0xFF)
        return {};
    // Speaker unmute sits in bits 5-6 and busy lock in bits 3-4. For byte 0x38, that gives speaker
    // code 1 and busy code 3.
    return {SpUnmuteIndexForCode(lists.spUnmute, (byte12 >> 5) & 3),
            BusyLockIndexForCode(lists.busyLock, (byte12 >> 3) & 3)};
}

MuteBusySelection LoadSelectionFromByte12(const MuteBusyLists& lists, int byte12) {
    return {SpUnmuteIndexForCode(lists.spUnmute, (byte12 >> 5) & 3),
            BusyLockIndexForCode(lists.busyLock, (byte12 >> 3) & 3)};
}

int AutoDialIndexFromByte(int byte15) {
    // Index 3 is stored as 0xFB, and 0xFB & 7 reads back 3.
    return byte15 & 7;
}

int AutoDialByteForIndex(int index) {
    return index >= 0 && index <= 7 ? AutoDialBase + index : AutoDialBase;
}

std::vector<PttIdItem> PttIdItems(int pttIdType) {
    if (pttIdType == PttIdTypeDtmf)
        return {{Off}, {On}};
    if (pttIdType != PttIdTypeFleetCall)
        return {};
    std::vector<PttIdItem> items{{Off}, {Own}};
    // FleetCall gives ten items, so index k matches selection k for 0 to 9.
    for (int n = 1; n <= 8; ++n)
        items.push_back({FleetList, n});
    return items;
}

std::string PttIdItemText(const PttIdItem& item, bool languageChinese) {
    const std::string word = Strings::get(item.stringId, languageChinese);
    // Item 0 and the plain words show no number; a fleet list shows its word, a space and its
    // digit.
    return item.digit ? word + " " + std::to_string(item.digit) : word;
}

int PttIdIndexFromRecord(int pttIdType, int byte14) {
    const int k = byte14 & 0x0F;
    if (pttIdType == PttIdTypeDtmf)
        return k >= 1 && k <= 10 ? 1 : 0;
    if (pttIdType == PttIdTypeFleetCall)
        return k >= 1 && k <= 9 ? k : 0;
    return -1;
}

int PttIdIndexFromText(int pttIdType, const std::string& text, const std::string& off, const std::string& on,
                       const std::string& own, const std::string& fleetList) {
    if (pttIdType == PttIdTypeDtmf)
        return text == on ? 1 : 0;
    if (pttIdType != PttIdTypeFleetCall)
        return -1;
    if (text == off)
        return 0;
    if (text == own)
        return 1;
    // Needs text longer than the fleet-list word it starts with. Its last digit d gives index d +
    // 1: Fleet List 3 gives 4, after Off and Own.
    if (!fleetList.empty() && text.rfind(fleetList, 0) == 0 && text.size() > fleetList.size()) {
        const char last = text.back();
        // A fleet list beyond the list's items selects the first item.
        if (last >= '1' && last <= '8')
            return last - '0' + 1;
    }
    return 0;
}

int ChannelBoxNumber(const std::string& text) {
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Digits are read up to the first non-digit, so "12x" gives 12 and "" gives 0. Capping at
        // 1000 keeps long digit strings from overflowing.
        n = std::min(n * 10 + (c - '0'), 1000);
    }
    return n;
}

int ClampEditChannel(const std::string& text, bool eightChannelModel) {
    // A box reading 0 becomes 1, and 20 on the eight-channel model becomes 8.
    return std::clamp(ChannelBoxNumber(text), 1, eightChannelModel ? 8 : 16);
}

std::string EnterChannelText(const std::string& text) {
    // Clamps to 1-16 whatever the model.
    return std::to_string(std::clamp(ChannelBoxNumber(text), 1, 16));
}

std::string ChannelUpText(const std::string& text, bool eightChannelModel) {
    const int last = eightChannelModel ? 8 : 16;
    // The last channel wraps to "1"; any other text gives its number plus one, so "7" gives "8".
    return text == std::to_string(last) ? "1" : std::to_string(ChannelBoxNumber(text) + 1);
}

std::string ChannelDownText(const std::string& text, bool eightChannelModel) {
    const int last = eightChannelModel ? 8 : 16;
    // "1" wraps to the model's last channel; any other text gives its number minus one.
    return text == "1" ? std::to_string(last) : std::to_string(ChannelBoxNumber(text) - 1);
}

} // namespace karvo
