#pragma once

#include "model/image_fields.h"
#include "model/radio_image.h"
#include "resources/string_id.h"

#include <string>
#include <vector>

namespace karvo {

// The bits of one channel record that the channel editor writes directly.
struct ChannelRecordView {
    FlagField compander;
    BitsField optSignal;
    BitsField busyLock;
    BitsField spUnmute;
    FlagField wide;
    FlagField highPower;
    FlagField beatShift;
    ByteField pttId;
    ByteField autoDial;
    ByteField signallingFlags; // byte 12 whole: compander, signalling, busy lock, SP unmute
    BitsField pttIdSelection;  // byte 14's low four bits
    FlagField scanAdd;         // the channel's bit of the scan-add bytes

    static ChannelRecordView of(int channel);
};

// Codes of the record's byte 12 fields.
enum BusyLockCode { BusyOff = 0, BusyCarrier = 1, BusyQtDqt = 2, BusyOptionSignalling = 3 };
enum OptSignalCode { OptSignalNone = 0, OptSignalDtmf = 1, OptSignalFleetCall = 2 };

// One item of a list of the channel editor: the text's string id and the code it stands for.
struct ListItem {
    StringId stringId;
    int code;
    bool operator==(const ListItem&) const = default;
};

// The speaker-unmute and busy-lock items for the decode tone and the optional signalling.
struct MuteBusyLists {
    std::vector<ListItem> spUnmute;
    std::vector<ListItem> busyLock;
};
MuteBusyLists MuteAndBusyItems(bool decodeTonePresent, bool optSignalOn);

// A busy-lock list with the item of a code added when it has none (items stay in code order).
void AddBusyLockCode(std::vector<ListItem>& busyLock, int code);
// The item that stands for a busy-lock code; "Off" (item 0) when the list has no such item.
int BusyLockIndexForCode(const std::vector<ListItem>& busyLock, int code);
// The item of a speaker-unmute code: code 3 selects nothing (-1); a code beyond a one-item list
// selects that item.
int SpUnmuteIndexForCode(const std::vector<ListItem>& spUnmute, int code);

// The selections that a record's byte 12 gives the two lists when a list is clicked: a byte of
// 0xFF selects nothing in either.
struct MuteBusySelection {
    int spUnmute = -1;
    int busyLock = -1;
    bool operator==(const MuteBusySelection&) const = default;
};
MuteBusySelection SelectionFromByte12(const MuteBusyLists& lists, int byte12);
// The selections the load gives: busy lock first, a byte of 0xFF read like any other.
MuteBusySelection LoadSelectionFromByte12(const MuteBusyLists& lists, int byte12);

// The auto-dial memory list: item i is memory i + 1, stored as 0xF8 + i; no selection stores 0xF8.
int AutoDialIndexFromByte(int byte15);
int AutoDialByteForIndex(int index);

// PTT ID items by PttIdType: DTMF Off, On; FleetCall Off, Own, Fleet List 1-8; none for others.
struct PttIdItem {
    StringId stringId;
    int digit = 0; // the fleet list number after the text, 0 for none
    bool operator==(const PttIdItem&) const = default;
};
std::vector<PttIdItem> PttIdItems(int pttIdType);
// An item's text in the language: its word, then the fleet list number if it has one.
std::string PttIdItemText(const PttIdItem& item, bool languageChinese);
// The item that byte 14's low four bits select; -1 for a type without items.
int PttIdIndexFromRecord(int pttIdType, int byte14);
// The item a channel table text selects (load); -1 for a type without items.
int PttIdIndexFromText(int pttIdType, const std::string& text, const std::string& off, const std::string& on,
                       const std::string& own, const std::string& fleetList);

// The channel box: the number at the start of a text (0 for none, saturating), clamped to the
// model's channels; Enter's correction; the arrow keys and up-down wrap.
int ChannelBoxNumber(const std::string& text);
int ClampEditChannel(const std::string& text, bool eightChannelModel);
std::string EnterChannelText(const std::string& text);
std::string ChannelUpText(const std::string& text, bool eightChannelModel);
std::string ChannelDownText(const std::string& text, bool eightChannelModel);

} // namespace karvo
