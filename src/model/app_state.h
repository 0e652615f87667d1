#pragma once

#include "model/radio_image.h"
#include "model/tone_list.h"
#include "tuning/tune_data.h"

#include <array>
#include <cstdint>
#include <string>

namespace karvo {

constexpr const char* DefaultFileName = "KARVO.dat";

enum TransferModes { TransferRead = 0, TransferWrite = 1, TransferFinished = 55 };

// One channel's fields as display texts (channel table columns 1-9, then the editor's fields).
struct CurrentChannelTexts {
    std::string rxFreqText, txFreqText, decodeText, encodeText, powerText, widthText, scanAddText,
        optSignalText, pttIdText, spUnmuteText, busyLockText, autoDialText;
    bool beatShiftOn = false;
    bool companderOn = false;
};

// 16 x 16 working copy of the channel records; element (c, k) is byte k of channel c + 1.
using ChannelTable = std::array<std::array<int, 16>, 16>;

// The open flags of the editor windows, indexed by Window-menu entry (0-8), plus the tree.
enum WindowEntry {
    EntryChannel = 0,
    EntryOptional = 1,
    EntryKeyAssign = 2,
    EntryScan = 3,
    EntryDtmf = 4,
    EntryFleetcall = 5,
    EntryTestChannel = 6,
    EntryEmbedInfo = 7,
    EntryChannelEdit = 8,
    WindowEntryCount = 9
};

// One test channel as the radio reports it at test-mode entry: "000.00000" texts, "0" when empty.
struct TestChannelRecord {
    std::string rxText, txText;
};

constexpr int TestPointValueCount = 9;
constexpr int RadioInfoLength = 34;

// The state the windows share for the whole run, with the radio image at its heart.
struct AppState {
    RadioImage image;      // RadioImage
    RadioImage savedImage; // SavedImage: as last loaded, reset or saved

    bool languageChinese = false; // LanguageChinese
    int transferMode = TransferRead;
    int comPort = 1;

    int currentRow = 1;     // channel shown in the channel table's caption
    int currentChannel = 1; // channel both channel windows work on
    int currentColumn = 1;
    bool eightChannelModel = false;

    int bandUpperMHz = 0, bandLowerMHz = 0;
    int hardwareUpperMHz = 280, hardwareLowerMHz = 100;

    bool priorityFixed = false;
    int priorityChannelNo = 0;
    bool priorityChannelInvalid = false;
    bool checkPttIdCode = false;
    int pttIdCodeMissing = 0;       // 0 present, 1 begin missing, 2 end missing, 3 both
    bool fleetOwnIdInvalid = false; // the Write command refuses while set

    std::string filePath = DefaultFileName;
    bool exitConfirmed = false;
    bool saveCancelled = false;
    bool languageChanged = false;

    // Open flags, by Window entry; the navigation tree has a flag and no entry.
    std::array<bool, WindowEntryCount> windowOpen{};
    bool treeViewFormOpen = false;

    ChannelTable channelTable{};
    CurrentChannelTexts texts;
    ToneList decodeToneList, encodeToneList;

    TuneDataState tune;

    // Test-mode entry: the radio's test channels, the Test-point values of the tuning dump, and the
    // number of the test channel whose record was just received.
    std::array<TestChannelRecord, addr::TestFreqRecordCount> testChannels{};
    std::array<std::uint8_t, TestPointValueCount> testPointValues{};
    int blockCounter = 0;

    // The main window's own exchange: RadioInfoMode runs the radio information exchange rather
    // than the test-mode entry, TestEntryDone marks an entry that has read all sixteen records,
    // RadioInfo keeps the radio's last complete information reply (zeros until one arrives).
    bool radioInfoMode = false;
    bool testEntryDone = false;
    std::array<std::uint8_t, RadioInfoLength> radioInfo{};
};

} // namespace karvo
