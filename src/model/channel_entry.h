#pragma once

#include "model/channel_cursor.h"
#include "model/channel_grid_view.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

// What a typed frequency is checked against, in whole MHz: the band of the model (a warning only)
// and the entry window of the band group (outside it the band limit is taken).
struct FrequencyLimits {
    int bandLowerMHz = 0;
    int bandUpperMHz = 0;
    int windowLowerMHz = 100;
    int windowUpperMHz = 280;
    bool operator==(const FrequencyLimits&) const = default;
};

// The limits for a model and band code: an unknown pair has a band of 0 to 0 MHz; model 0x00 or
// 0xFF has 136 to 174 MHz whatever the band.
FrequencyLimits FrequencyLimitsFor(std::uint8_t modelCode, std::uint8_t bandCode);
// The limits of the image's model; also refreshes BandLowerMHz / BandUpperMHz and the entry window
// in the document.
FrequencyLimits CurrentFrequencyLimits(Document& document);

struct FrequencyEntryResult {
    std::string text;          // "000.00000" form
    bool outOfBand = false;    // the caller shows the range warning
    bool insideWindow = false; // false: the text is a band limit
};

// A typed frequency as the text to store. Bad input gives a band limit: a text without a leading
// number reads 0, trailing characters are ignored, and numbers of any length saturate.
FrequencyEntryResult NormaliseFrequencyEntry(const std::string& typed, const FrequencyLimits& limits);

// A typed tone text that is neither empty nor the None word, as the tone text to store. Bad input
// gives "67.0" (no QT number of at least 67), "254.1" (above) or a DQT code with its wrong
// characters replaced; a DQT text is cut to its five characters.
std::string NormaliseToneEntry(const std::string& typed);

// The characters the channel windows' entry boxes take from the keys, as they go in: a frequency
// box digits and the point; a tone list digits, the point and D, I, N (small letters made
// capitals). 0 for a character the box drops.
char FrequencyEntryChar(char c);
char ToneEntryChar(char c);
// What an entry box takes of a pasted text: the characters its keys take, mapped as the keys map
// them, at most `room` of them (the room the box has left once a selection is replaced).
std::string PastedEntryText(const std::string& pasted, bool tone, std::size_t room);

// Empties channel `channel` (1-16): the nine current-channel texts, its grid row, its 16 record
// bytes (0xFF). Any other number leaves the image alone and only empties the texts (and the row,
// when the grid has one).
void ClearChannelData(Document& document, ChannelScratch& codec, ChannelGridView& grid, int channel);
// The same without a grid: the texts and the record.
void ClearChannelRecord(Document& document, ChannelScratch& codec, int channel);

// The current-channel texts of a grid row: every text as the channel's record decodes, then the
// cells of the visible columns 1 to 9 over them, so a hidden column never blanks a field. A number
// outside the channels gives empty texts.
void LoadCurrentChannelFromGrid(const Document& document, bool languageChinese, ChannelScratch& codec,
                                const ChannelGridView& grid, int row);

// The table's frequency cell entry of row `row`, column 1 (RX) or 2 (TX), on the current-channel
// texts of that row. Empty RX empties the channel; empty TX leaves a receive-only channel with
// encode None. A result the record cannot hold (a band limit of 0 MHz for an unknown band) is
// refused: nothing is stored and the row shows its record again.
struct FrequencyCellResult {
    FrequencyEntryResult entry; // empty text for an emptied cell
    bool stored = false;
};
FrequencyCellResult EnterFrequencyCell(Document& document, Session& session, ChannelCursor& cursor,
                                       ChannelScratch& codec, ChannelGridView& grid, int row, int col,
                                       const std::string& typed);

// The table's tone cell entry of column 3 (decode) or 4 (encode); an empty text is None. Returns
// the text stored (the None word, a QT tone or a DQT code). Any other column gives an empty text
// and changes nothing.
std::string EnterToneCell(Document& document, Session& session, ChannelScratch& codec, ChannelGridView& grid,
                          int row, int col, const std::string& typed);

// The items of the table's list editor for column 3 to 9; empty for any other column and for the
// PTT ID column while the PTT ID type is neither DTMF nor FleetCall.
std::vector<std::string> CellListItems(const Document& document, bool languageChinese,
                                       const ChannelScratch& codec, int col);

// A list choice of column 3 to 9 stored at once: the current-channel text of the column (an encode
// tone is None without a TX frequency), the row and the record. Returns whether it was stored.
bool ChooseCellListItem(Document& document, Session& session, ChannelScratch& codec, ChannelGridView& grid,
                        int row, int col, const std::string& text);

// Where the current cell goes when the list editor of (row, col) closes; the row never passes the
// last channel.
struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};
GridCell CellAfterListEditor(const Document& document, const ChannelGridView& grid, int row, int col);

// Grid row `row` as its record decodes (empty for an unprogrammed channel), and the current-channel
// texts with it.
void ShowRecordInRow(const Document& document, bool languageChinese, ChannelScratch& codec,
                     ChannelGridView& grid, int row);

} // namespace karvo
