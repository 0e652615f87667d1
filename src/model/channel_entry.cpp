/*
 * Turns what is typed or chosen in the channel grid into the texts a channel record stores, and
 * keeps the grid, the scratch texts and the image in step. Frequencies are parsed into exact
 * integer units, clamped to the band group's entry window and snapped to a 5 kHz or 6.25 kHz
 * raster. Tones are clamped to the QT range or forced into DQT shape. Each cell entry writes the
 * current-channel texts in the ChannelScratch and then calls StoreChannelRow; when that refuses,
 * ShowRecordInRow puts the record back into the row, and LoadChannelTable runs last on every
 * storing path.
 */
#include "model/channel_entry.h"

#include "model/bcd.h"
#include "model/channel_codec.h"
#include "model/channel_scratch_access.h"
#include "model/model_band_table.h"

#include <cstdlib>

namespace karvo {

namespace {

// Frequencies are compared in half-units of 10^-12 MHz: an odd count stands for a value with more
// digits than that, so it never equals a limit or a raster point (all of them even).
constexpr std::int64_t UnitsPerMHz = 2'000'000'000'000;
// 10 Hz is 10^-5 MHz, so this is 2*10^7 half-units. Dividing a snapped value by it gives the count
// of 10 Hz steps that frequencyText prints.
constexpr std::int64_t UnitsPer10Hz = UnitsPerMHz / 100'000;
// Fraction digits past the twelfth are not added to the value; a non-zero one only makes the
// result odd.
constexpr int KeptDecimals = 12;
// Anything from here up lies far above every entry window.
constexpr std::int64_t SaturatedMHz = 1'000'000;

// Ignores whatever follows the leading number, and no leading digits read as 0 whole MHz: "abc"
// gives 0 and ".5" gives half a MHz. Example: "145.5" gives whole 145 and fraction 5, padded to
// 500000000000, so the result is 145 * 2*10^12 + 10^12 = 291*10^12.
std::int64_t leadingValueUnits(const std::string& text) {
    std::size_t i = 0;
    std::int64_t whole = 0;
    bool saturated = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        whole = whole * 10 + (text[i] - '0');
        // Pinning whole at the limit keeps the next whole * 10 + digit far from overflow however
        // many digits follow. The saturated result, 2*10^18, still fits in int64.
        if (whole >= SaturatedMHz) {
            saturated = true;
            whole = SaturatedMHz;
        }
        ++i;
    }
    if (saturated)
        return SaturatedMHz * UnitsPerMHz;
    std::int64_t fraction = 0;
    bool beyond = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int kept = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Zeros past the kept digits change nothing, so "145.50000000000000" still lands
            // exactly on an even raster point.
            if (kept < KeptDecimals) {
                fraction = fraction * 10 + (text[i] - '0');
                ++kept;
            } else if (text[i] != '0') {
                beyond = true;
            }
            ++i;
        }
        // Pads the kept digits to twelve places, so "5" and "500" after the point give the same
        // fraction.
        for (; kept < KeptDecimals; ++kept)
            fraction *= 10;
    }
    return whole * UnitsPerMHz + fraction * 2 + (beyond ? 1 : 0);
}

// Prints a count of 10 Hz steps with five decimals, which reads as MHz; for example, 14550500
// prints as 145.50500.
std::string frequencyText(std::int64_t units10Hz) {
    return FormatFixed(units10Hz, 5, 3);
}

std::string mhzText(int mhz) {
    // Whole MHz times 100000 is the count of 10 Hz steps.
    return frequencyText(static_cast<std::int64_t>(mhz) * 100'000);
}

// The multiple of `step` nearest to `value`, halves rounding up (value >= 0).
std::int64_t nearestMultiple(std::int64_t value, std::int64_t step) {
    // Example: value 7 and step 4 give (7 + 2) / 4 * 4 = 8.
    return (value + step / 2) / step * step;
}

} // namespace

// The model's band is looked up only for a model code other than 0x00 and 0xFF, and a pair that
// FindModelBand does not know keeps both band limits at 0. The entry window depends on the band
// code alone.
FrequencyLimits FrequencyLimitsFor(std::uint8_t modelCode, std::uint8_t bandCode) {
    FrequencyLimits limits;
    if (modelCode == 0x00 || modelCode == 0xFF) {
        limits.bandLowerMHz = 136;
        limits.bandUpperMHz = 174;
    } else if (const ModelBandRow* row = FindModelBand(modelCode, bandCode)) {
        limits.bandLowerMHz = row->lowerMHz;
        limits.bandUpperMHz = row->upperMHz;
    }
    limits.windowLowerMHz = bandCode <= 9 ? 100 : 327;
    limits.windowUpperMHz = bandCode <= 9 ? 280 : 550;
    return limits;
}

// Because it writes the limits into the document's band and hardware fields, each frequency entry
// refreshes them from the image's current model and band codes.
FrequencyLimits CurrentFrequencyLimits(Document& document) {
    const FrequencyLimits limits = FrequencyLimitsFor(document.image.modelCode(), document.image.bandCode());
    document.bandLowerMHz = limits.bandLowerMHz;
    document.bandUpperMHz = limits.bandUpperMHz;
    document.hardwareLowerMHz = limits.windowLowerMHz;
    document.hardwareUpperMHz = limits.windowUpperMHz;
    return limits;
}

// outOfBand is judged against the band before any clamping and apart from the window. Only a value
// inside the window is snapped; outside it the band limit on that side is returned, so a band of 0
// MHz yields a text for 0 MHz.
FrequencyEntryResult NormaliseFrequencyEntry(const std::string& typed, const FrequencyLimits& limits) {
    const std::int64_t v = leadingValueUnits(typed);
    auto units = [](int mhz) { return static_cast<std::int64_t>(mhz) * UnitsPerMHz; };

    FrequencyEntryResult result;
    result.outOfBand = v > units(limits.bandUpperMHz) || v < units(limits.bandLowerMHz);
    if (v > units(limits.windowUpperMHz)) {
        result.text = mhzText(limits.bandUpperMHz);
        return result;
    }
    if (v < units(limits.windowLowerMHz)) {
        result.text = mhzText(limits.bandLowerMHz);
        return result;
    }
    result.insideWindow = true;
    // 5 kHz and 6.25 kHz, as 500 and 625 steps of 10 Hz in half-units.
    const std::int64_t step5 = 500 * UnitsPer10Hz;
    const std::int64_t step625 = 625 * UnitsPer10Hz;
    const std::int64_t r5 = nearestMultiple(v, step5);
    const std::int64_t r625 = nearestMultiple(v, step625);
    // The 6.25 kHz point wins unless v lies exactly on the 5 kHz raster or strictly nearer to it;
    // a tie goes to 6.25 kHz. Example: 145.5031 MHz rounds to 145.505 on the 5 kHz raster (0.0019
    // away) and to 145.5 on the 6.25 kHz raster (0.0031 away), so 145.505 is taken. An odd v
    // equals neither point and is snapped by distance.
    std::int64_t snapped = r625;
    if (v == r5)
        snapped = r5;
    else if (v != r625 && std::llabs(v - r5) < std::llabs(v - r625))
        snapped = r5;
    result.text = frequencyText(snapped / UnitsPer10Hz);
    return result;
}

// Text not starting with a capital D is read as a QT tone and keeps one decimal without rounding:
// "88.57" gives "88.5". An empty text reads as 0 and gives "67.0". A D text is shaped into a
// five-character DQT code.
std::string NormaliseToneEntry(const std::string& typed) {
    if (typed.empty() || typed[0] != 'D') {
        // Tenths of Hz, cut down to the first decimal; saturates far above the top tone.
        std::int64_t tenths = 0;
        std::size_t i = 0;
        while (i < typed.size() && typed[i] >= '0' && typed[i] <= '9') {
            tenths = std::min<std::int64_t>(tenths * 10 + (typed[i] - '0'), 1'000'000);
            ++i;
        }
        tenths *= 10;
        bool moreDigits = false;
        if (i < typed.size() && typed[i] == '.') {
            ++i;
            if (i < typed.size() && typed[i] >= '0' && typed[i] <= '9')
                tenths += typed[i++] - '0';
            for (; i < typed.size() && typed[i] >= '0' && typed[i] <= '9'; ++i)
                moreDigits = moreDigits || typed[i] != '0';
        }
        if (tenths > 2541 || (tenths == 2541 && moreDigits))
            return "254.1";
        if (tenths < 670)
            return "67.0";
        return FormatFixed(tenths, 1, 1);
    }
    // Example: "D8" is padded to "D8000", its digit above 7 becomes 7, and its last character, not
    // being I, becomes N, giving "D700N".
    std::string code = typed.substr(0, 5);
    if (code.size() < 5)
        code.append(5 - code.size(), '0');
    // Because of the unsigned cast, letters and bytes above 0x7F in positions 1-3 also count as
    // above '7' and become 7.
    for (std::size_t i = 1; i <= 3; ++i) {
        if (code[i] == '.')
            code[i] = '0';
        else if (static_cast<unsigned char>(code[i]) > '7')
            code[i] = '7';
    }
    if (code[4] != 'I')
        code[4] = 'N';
    return code;
}

char FrequencyEntryChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' ? c : 0;
}

// Small d, i and n are shifted to capitals by their distance from 'a'. Any other character, other
// letters included, gives 0.
char ToneEntryChar(char c) {
    if ((c >= '0' && c <= '9') || c == '.')
        return c;
    switch (c) {
    case 'D':
    case 'I':
    case 'N':
        return c;
    case 'd':
    case 'i':
    case 'n':
        return static_cast<char>(c - 'a' + 'A');
    default:
        return 0;
    }
}

// Dropped characters do not use up room, and a room of 0 keeps nothing.
std::string PastedEntryText(const std::string& pasted, bool tone, std::size_t room) {
    std::string kept;
    for (char c : pasted) {
        if (kept.size() >= room)
            break;
        // Bytes of other scripts are above 0x7F and never match.
        if (const char k = tone ? ToneEntryChar(c) : FrequencyEntryChar(c))
            kept += k;
    }
    return kept;
}

// The record and texts are cleared first, then columns 1-9 of the row are blanked.
void ClearChannelData(Document& document, ChannelScratch& codec, ChannelGridView& grid, int channel) {
    ClearChannelRecord(document, codec, channel);
    for (int col = ColRxFreq; col <= ColPttId; ++col)
        grid.setCellText(channel, col, "");
}

// The nine table texts are emptied whatever the channel number.
void ClearChannelRecord(Document& document, ChannelScratch& scratch, int channel) {
    scratch.clearTableTexts();
    if (channel >= 1 && channel <= addr::ChannelCount)
        document.image.fill(addr::channelRecord(channel), addr::ChannelRecordLength, 0xFF);
}

// Decoding the record first gives hidden columns their texts from the image. texts[col -
// ColRxFreq] maps columns 1-9 onto the nine texts in column order. For an out-of-range row only
// those nine are emptied, and the editor's own fields keep their values.
void LoadCurrentChannelFromGrid(const Document& document, bool languageChinese, ChannelScratch& codec,
                                const ChannelGridView& grid, int row) {
    CurrentChannelTexts& t = ChannelScratchAccess::texts(codec);
    std::string* texts[] = {&t.rxFreqText, &t.txFreqText,  &t.decodeText,    &t.encodeText, &t.powerText,
                            &t.widthText,  &t.scanAddText, &t.optSignalText, &t.pttIdText};
    if (row < 1 || row > addr::ChannelCount) {
        for (std::string* text : texts)
            text->clear();
        return;
    }
    LoadChannelTable(document, codec);
    DecodeChannel(document, languageChinese, codec, row);
    // An unused record holds no fields worth keeping: a new channel starts from the defaults.
    if (t.rxFreqText == UnprogrammedFrequencyText)
        t = CurrentChannelTexts{};
    LoadChannelTable(document, codec);
    for (int col = ColRxFreq; col <= ColPttId; ++col)
        if (grid.gridColumnWidth(col) != 0)
            *texts[col - ColRxFreq] = grid.cellText(row, col);
}

// For an unprogrammed channel, rxFreqText is emptied afterwards, so the scratch holds an empty RX
// text rather than UnprogrammedFrequencyText. A row outside 1 to addr::ChannelCount changes
// nothing.
void ShowRecordInRow(const Document& document, bool languageChinese, ChannelScratch& codec,
                     ChannelGridView& grid, int row) {
    if (row < 1 || row > addr::ChannelCount)
        return;
    LoadChannelTable(document, codec);
    DecodeChannel(document, languageChinese, codec, row);
    CurrentChannelTexts& t = ChannelScratchAccess::texts(codec);
    const bool programmed = t.rxFreqText != UnprogrammedFrequencyText;
    const std::string* texts[] = {&t.rxFreqText,  &t.txFreqText,    &t.decodeText,
                                  &t.encodeText,  &t.powerText,     &t.widthText,
                                  &t.scanAddText, &t.optSignalText, &t.pttIdText};
    for (int col = ColRxFreq; col <= ColPttId; ++col)
        grid.setCellText(row, col,
                         programmed && grid.gridColumnWidth(col) != 0 ? *texts[col - ColRxFreq] : "");
    if (!programmed)
        t.rxFreqText.clear();
    LoadChannelTable(document, codec);
}

// Sets cursor.currentChannel before any check of the text, so even a refused entry moves the
// cursor. Normalising refreshes the document limits from the image. An RX entry also runs
// SetNewChannelDefaults on the new RX text before the row is stored.
FrequencyCellResult EnterFrequencyCell(Document& document, Session& session, ChannelCursor& cursor,
                                       ChannelScratch& codec, ChannelGridView& grid, int row, int col,
                                       const std::string& typed) {
    FrequencyCellResult result;
    if ((col != ColRxFreq && col != ColTxFreq) || row < 1 || row > addr::ChannelCount)
        return result;
    cursor.currentChannel = row;
    CurrentChannelTexts& t = ChannelScratchAccess::texts(codec);
    const std::string none = ChannelWords::of(session.languageChinese).none;
    if (col == ColRxFreq && typed.empty()) {
        ClearChannelData(document, codec, grid, row);
        result.stored = true;
        return result;
    }
    if (!typed.empty()) {
        result.entry = NormaliseFrequencyEntry(typed, CurrentFrequencyLimits(document));
        if (!BcdFrequencyFromText(result.entry.text)) {
            ShowRecordInRow(document, session.languageChinese, codec, grid, row);
            return result;
        }
    }
    if (col == ColRxFreq) {
        t.rxFreqText = result.entry.text;
        SetNewChannelDefaults(document, session.languageChinese, cursor, codec, t.rxFreqText);
    } else if (typed.empty()) {
        t.txFreqText.clear();
        t.encodeText = none;
        grid.setCellText(row, ColEncode, none);
    } else {
        t.txFreqText = result.entry.text;
    }
    result.stored = StoreChannelRow(document, session, codec, grid, row);
    // A refused store leaves the scratch texts edited; ShowRecordInRow decodes the record again,
    // so the row and the texts follow the image.
    if (!result.stored)
        ShowRecordInRow(document, session.languageChinese, codec, grid, row);
    LoadChannelTable(document, codec);
    return result;
}

// The None word is stored exactly as typed. The grid cell and the scratch text are set before
// storing, and the normalised text is returned even when the store is refused and the row is
// redrawn.
std::string EnterToneCell(Document& document, Session& session, ChannelScratch& codec, ChannelGridView& grid,
                          int row, int col, const std::string& typed) {
    if ((col != ColDecode && col != ColEncode) || row < 1 || row > addr::ChannelCount)
        return {};
    const std::string none = ChannelWords::of(session.languageChinese).none;
    std::string text = typed.empty() ? none : typed;
    if (text != none)
        text = NormaliseToneEntry(text);
    grid.setCellText(row, col, text);
    codec.setText(col == ColDecode ? ChannelText::Decode : ChannelText::Encode, text);
    if (!StoreChannelRow(document, session, codec, grid, row))
        ShowRecordInRow(document, session.languageChinese, codec, grid, row);
    LoadChannelTable(document, codec);
    return text;
}

// The PTT ID list follows the image's PTT ID type byte. Type 1 gives Off, Own and eight numbered
// fleet-list entries, ten items in all.
std::vector<std::string> CellListItems(const Document& document, bool languageChinese,
                                       const ChannelScratch& codec, int col) {
    const ChannelWords w = ChannelWords::of(languageChinese);
    switch (col) {
    case ColDecode:
        return codec.decodeToneList();
    case ColEncode:
        return codec.encodeToneList();
    case ColPower:
        return {w.high, w.low};
    case ColWidth:
        return {w.narrow, w.wide};
    case ColScanAdd:
        return {w.yes, w.no};
    case ColOptSignal:
        return {w.none, w.dtmf, w.fleetCall};
    case ColPttId:
        switch (document.image.at(addr::PttIdType)) {
        case 0:
            return {w.off, w.on};
        case 1: {
            std::vector<std::string> items{w.off, w.own};
            for (int n = 1; n <= 8; ++n)
                items.push_back(w.fleetList + " " + std::to_string(n));
            return items;
        }
        default:
            return {};
        }
    default:
        return {};
    }
}

// texts[col - ColDecode] maps columns 3-9 onto their texts in column order, so column 5 sets
// powerText. The chosen text is written unchecked; only an encode choice is overridden, with None,
// when the scratch has no TX text.
bool ChooseCellListItem(Document& document, Session& session, ChannelScratch& codec, ChannelGridView& grid,
                        int row, int col, const std::string& text) {
    if (col < ColDecode || col > ColPttId || row < 1 || row > addr::ChannelCount)
        return false;
    CurrentChannelTexts& t = ChannelScratchAccess::texts(codec);
    std::string* texts[] = {&t.decodeText,  &t.encodeText,    &t.powerText, &t.widthText,
                            &t.scanAddText, &t.optSignalText, &t.pttIdText};
    *texts[col - ColDecode] = text;
    if (col == ColEncode && t.txFreqText.empty())
        t.encodeText = ChannelWords::of(session.languageChinese).none;
    const bool stored = StoreChannelRow(document, session, codec, grid, row);
    if (!stored)
        ShowRecordInRow(document, session.languageChinese, codec, grid, row);
    LoadChannelTable(document, codec);
    return stored;
}

// The channel count comes from eightChannelModel. Leaving decode with an empty TX cell skips
// encode. When the next column is hidden the cell moves to the next row's RX column, but on the
// last row it still goes to that hidden column. Example: on a 16-channel model, leaving column 8
// of row 3 with PTT ID hidden gives (4, 1).
GridCell CellAfterListEditor(const Document& document, const ChannelGridView& grid, int row, int col) {
    const int channels = document.eightChannelModel ? 8 : 16;
    if (col == ColPttId)
        return row < channels ? GridCell{row + 1, ColRxFreq} : GridCell{row, col};
    if (col == ColDecode && grid.cellText(row, ColTxFreq).empty())
        return {row, ColPower};
    const int next = col + 1;
    if (grid.gridColumnWidth(next) == 0 && row < channels)
        return {row + 1, ColRxFreq};
    return {row, next};
}

} // namespace karvo
