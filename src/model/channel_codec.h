#pragma once

#include "model/channel_cursor.h"
#include "model/channel_grid_geometry.h"
#include "model/channel_grid_view.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

#include <array>
#include <string>

namespace karvo {

constexpr const char* UnprogrammedFrequencyText = "000.00000";

// The channel table's words in the current language, from the string table.
struct ChannelWords {
    std::string none, carrier, carrierPlusOpt, carrierOrOpt, qtDqt, optionSignalling, off, on, wide, narrow,
        yes, no, high, low, dtmf, fleetCall, fleetList, own;
    static ChannelWords of(bool languageChinese);
};

// The PTT ID word of a FleetCall-type channel for the low four bits of record byte 14: Own, a fleet
// list 1-8, or Off.
std::string FleetCallPttIdWord(int low4, const ChannelWords& words);

// ChannelTable := the 16 channel records of the image.
void LoadChannelTable(const Document& document, ChannelScratch& codec);

// Decodes channel c (1-16) of ChannelTable into the current-channel texts and flags. The RX bytes of
// an unprogrammed channel and the TX bytes of a receive-only one are zeroed in ChannelTable.
void DecodeChannel(const Document& document, bool languageChinese, ChannelScratch& codec, int channel);

// The texts of channel columns 1 to 9 (index 0 is column 1) as the channel table shows a channel's
// record: empty for an unprogrammed channel and for the optional-signalling and PTT ID columns
// while the table hides them.
using ChannelRowTexts = std::array<std::string, ColPttId>;
ChannelRowTexts RecordRowTexts(const Document& document, bool languageChinese, int channel,
                               bool signallingColumnsShown);

// Free channel memory in bytes for a number of programmed channels.
int FreeChannelBytes(bool eightChannelModel, int programmedChannels);

// EightChannelModel from the image, then 9 rows / 2400 twips or 17 rows / 4440 twips, at 120, 75,
// 10650 twips wide. No cell is written.
void LayoutChannelGrid(Document& document, ChannelGridView& grid);

// Every channel of the model into its grid row, the free-bytes label, CurrentChannel := 1. With
// layOutFirst (a transfer has just finished) the grid is laid out for the model first.
void RefreshChannelGrid(Document& document, bool languageChinese, ChannelCursor& cursor,
                        ChannelScratch& codec, ChannelGridView& grid, bool layOutFirst);

// Columns that have just been given a width show what every programmed channel's record holds;
// the current-channel texts stay as they were.
void FillWidenedColumns(const Document& document, bool languageChinese, ChannelScratch& codec,
                        ChannelGridView& grid);

// Whether the record can hold the current-channel frequencies and tones exactly as written (empty
// frequencies included).
bool ChannelTextsStorable(const ChannelScratch& codec, bool languageChinese);
// The current-channel texts into grid row `channel`, its record and its scan-add bit. False, with
// nothing written, for a channel outside 1-16 or texts the record cannot hold. A PTT ID turned on
// sets the session's PTT ID code check.
bool StoreChannelRow(Document& document, Session& session, ChannelScratch& codec, ChannelGridView& grid,
                     int channel);
// The same store without a grid: the record and the scan-add bit only.
bool StoreChannelRecord(Document& document, Session& session, ChannelScratch& codec, int channel);
// Grid row `channel` as StoreChannelRow writes it: the current-channel texts, hidden columns blank.
void ShowChannelTextsInRow(const ChannelScratch& codec, ChannelGridView& grid, int channel);

// RX text normalised, every empty text given its default, auto-dial memory 1 in the record of
// CurrentChannel.
void SetNewChannelDefaults(Document& document, bool languageChinese, const ChannelCursor& cursor,
                           ChannelScratch& codec, const std::string& rxText);

// Free bytes counted from the RX cells of the grid (a cell that reads as zero is free).
int FreeBytesFromGrid(const Document& document, const ChannelGridView& grid);

// Title row and row labels of the channel grid at load, as a grid format text.
std::string ChannelGridFormat(bool languageChinese, int channels);
// Title row and row labels after a transfer, with the optional-signalling and PTT ID titles.
std::string TransferGridFormat(bool languageChinese, int channels);
// Applies a format text: "|" separates cells, a leading "^", "<" or ">" is the alignment, the part
// after ";" fills column 0 from the title row down.
void ApplyGridFormat(ChannelGridView& grid, const std::string& format);

} // namespace karvo
