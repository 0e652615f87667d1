/*
 * Moves channel records between the image, a scratch copy, the current-channel texts and the
 * channel grid. LoadChannelTable copies every record into the scratch table. DecodeChannel turns
 * one table record, plus the image's PTT ID type and scan-add bit, into the scratch's
 * current-channel texts, which the grid functions copy into a row. StoreChannelRecord goes the
 * other way: it starts from the image record, rewrites only the fields whose text it recognises,
 * and writes the result to the image but not to the scratch table. Words are compared in one
 * language, so texts from the other language do not match.
 */
#include "model/channel_codec.h"
#include "model/channel_scratch_access.h"

#include "model/bcd.h"
#include "model/optional_features_view.h"
#include "model/scan_view.h"
#include "resources/strings.h"

#include <vector>

namespace karvo {

namespace {

// Record bytes 12 and 13.
constexpr int Compander = 0x01;
// Byte 12 holds two-bit fields for optional signalling (0x06), busy lock (0x18) and speaker unmute
// (0x60) besides the compander bit; byte 13 holds the single bits below.
constexpr int OptSignalMask = 0x06;
constexpr int OptSignalDtmf = 0x02;
constexpr int OptSignalFleetCall = 0x04;
constexpr int BusyLockMask = 0x18;
constexpr int SpUnmuteMask = 0x60;
constexpr int Wide = 0x10;
constexpr int HighPower = 0x20;
constexpr int BeatShift = 0x40;
// Set on every store, whatever the record held.
constexpr int UnusedFlagBits13 = 0x8F;
// Record bytes 14 and 15.
constexpr std::uint8_t PttIdBase = 0xB0;
// The low nibble of byte 14 is the PTT ID selection. The low three bits of byte 15 are the
// auto-dial memory minus one, so 0xF8 selects memory 1.
constexpr std::uint8_t AutoDialBase = 0xF8;

std::array<std::uint8_t, 4> tableBytes(const ChannelScratch& scratch, int channel, int first) {
    // channel is 1-based; callers check its range.
    const auto& rec = scratch.channelTable()[static_cast<std::size_t>(channel - 1)];
    std::array<std::uint8_t, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(rec[static_cast<std::size_t>(first + i)]);
    return out;
}

void zeroTableBytes(ChannelScratch& scratch, int channel, int first) {
    // Only the scratch copy changes; the image record keeps its bytes.
    auto& rec = ChannelScratchAccess::table(scratch)[static_cast<std::size_t>(channel - 1)];
    for (int i = first; i < first + 4; ++i)
        rec[static_cast<std::size_t>(i)] = 0;
}

bool absentMsb(int b) {
    return b == 0x00 || b == 0xFF;
}

void writeRowTexts(const ChannelScratch& scratch, ChannelGridView& grid, int row) {
    const CurrentChannelTexts& t = scratch.texts();
    // Ordered as the grid columns from ColRxFreq to ColPttId and indexed by col - ColRxFreq.
    const std::string* texts[] = {&t.rxFreqText,  &t.txFreqText,    &t.decodeText,
                                  &t.encodeText,  &t.powerText,     &t.widthText,
                                  &t.scanAddText, &t.optSignalText, &t.pttIdText};
    for (int col = ColRxFreq; col <= ColPttId; ++col)
        grid.setCellText(row, col, *texts[col - ColRxFreq]);
    // Hidden columns never show text.
    for (int col = ColRxFreq; col < grid.gridColumnCount(); ++col)
        if (grid.gridColumnWidth(col) == 0)
            grid.setCellText(row, col, "");
}

} // namespace

ChannelWords ChannelWords::of(bool zh) {
    // Each call looks every word up again, so DecodeChannel builds the set once per channel.
    auto s = [zh](StringId id) { return Strings::get(id, zh); };
    ChannelWords w;
    w.none = s(StringId::None);
    w.carrier = s(StringId::Carrier);
    w.carrierPlusOpt = s(StringId::CarrierPlusOptSig);
    w.carrierOrOpt = s(StringId::CarrierOrOptSig);
    w.optionSignalling = s(StringId::OptionSignalling);
    w.off = s(StringId::Off);
    w.wide = s(StringId::Wide);
    w.narrow = s(StringId::Narrow);
    w.yes = s(StringId::Yes);
    w.on = s(StringId::On);
    w.high = s(StringId::High);
    w.low = s(StringId::Low);
    w.no = s(StringId::No);
    w.fleetList = s(StringId::FleetList);
    w.own = s(StringId::Own);
    w.qtDqt = s(StringId::TestQTDQT);
    w.dtmf = s(StringId::TestDTMF);
    w.fleetCall = s(StringId::TestFleetCall);
    return w;
}

std::string FleetCallPttIdWord(int low4, const ChannelWords& w) {
    // Selection 1 is Own, 2-9 are fleet lists 1-8 (5 gives fleet list 4), and 0 and 10-15 read as
    // Off.
    if (low4 == 1)
        return w.own;
    if (low4 >= 2 && low4 <= 9)
        return w.fleetList + " " + std::to_string(low4 - 1);
    return w.off;
}

void LoadChannelTable(const Document& document, ChannelScratch& scratch) {
    // DecodeChannel reads these bytes, and StoreChannelRecord does not update them, so a decode
    // after a store sees the old bytes until this runs again.
    for (int c = 1; c <= addr::ChannelCount; ++c)
        for (int k = 0; k < addr::ChannelRecordLength; ++k)
            ChannelScratchAccess::table(
                scratch)[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(k)] =
                document.image.at(addr::channelRecord(c) + k);
}

void DecodeChannel(const Document& document, bool languageChinese, ChannelScratch& scratch, int channel) {
    const RadioImage& image = document.image;
    // Outside the channel range nothing changes, the texts included.
    if (channel < 1 || channel > addr::ChannelCount)
        return;
    const ChannelWords w = ChannelWords::of(languageChinese);
    CurrentChannelTexts& t = ChannelScratchAccess::texts(scratch);
    const auto& rec = scratch.channelTable()[static_cast<std::size_t>(channel - 1)];
    auto byte = [&rec](int k) { return rec[static_cast<std::size_t>(k)]; };

    // A top byte of 0x00 or 0xFF marks no RX frequency. Zeroing the table bytes makes the text
    // exactly UnprogrammedFrequencyText, which the grid functions test for.
    if (absentMsb(byte(3)))
        zeroTableBytes(scratch, channel, 0);
    const auto rx = tableBytes(scratch, channel, 0);
    t.rxFreqText = BcdFrequencyText(rx);

    if (absentMsb(byte(7)))
        zeroTableBytes(scratch, channel, 4);
    const auto tx = tableBytes(scratch, channel, 4);
    // All-zero TX bytes, an absent top byte included after the zeroing, mean receive-only and show
    // as an empty text.
    t.txFreqText = tx == std::array<std::uint8_t, 4>{} ? "" : BcdFrequencyText(tx);

    t.decodeText =
        ToneWordText({static_cast<std::uint8_t>(byte(8)), static_cast<std::uint8_t>(byte(9))}, w.none);
    t.encodeText =
        ToneWordText({static_cast<std::uint8_t>(byte(10)), static_cast<std::uint8_t>(byte(11))}, w.none);

    const int b12 = byte(12);
    t.companderOn = (b12 & Compander) != 0;
    // With both bits set (0x06) there is no word and the text is empty; a later store then keeps
    // the record's bits.
    switch (b12 & OptSignalMask) {
    case 0x00:
        t.optSignalText = w.none;
        break;
    case OptSignalDtmf:
        t.optSignalText = w.dtmf;
        break;
    case OptSignalFleetCall:
        t.optSignalText = w.fleetCall;
        break;
    default:
        t.optSignalText.clear();
        break;
    }
    // 0x18 reads as option signalling.
    switch (b12 & BusyLockMask) {
    case 0x00:
        t.busyLockText = w.off;
        break;
    case 0x08:
        t.busyLockText = w.carrier;
        break;
    case 0x10:
        t.busyLockText = w.qtDqt;
        break;
    default:
        t.busyLockText = w.optionSignalling;
        break;
    }
    // 0x60 has no word and clears the text.
    switch (b12 & SpUnmuteMask) {
    case 0x00:
        t.spUnmuteText = w.carrier;
        break;
    case 0x20:
        t.spUnmuteText = w.carrierPlusOpt;
        break;
    case 0x40:
        t.spUnmuteText = w.carrierOrOpt;
        break;
    default:
        t.spUnmuteText.clear();
        break;
    }

    const int b13 = byte(13);
    t.widthText = (b13 & Wide) ? w.wide : w.narrow;
    t.powerText = (b13 & HighPower) ? w.high : w.low;
    t.beatShiftOn = (b13 & BeatShift) != 0;

    const int sel = byte(14) & 0x0F;
    // The word depends on the image's PTT ID type: DTMF shows On for any nonzero selection,
    // FleetCall goes through FleetCallPttIdWord, and any other type gives an empty text.
    switch (image.at(addr::PttIdType)) {
    case PttIdTypeDtmf:
        t.pttIdText = sel != 0 ? w.on : w.off;
        break;
    case PttIdTypeFleetCall:
        t.pttIdText = FleetCallPttIdWord(sel, w);
        break;
    default:
        t.pttIdText.clear();
        break;
    }

    // The low three bits plus one: 0xF8 gives "1", 0xFF gives "8".
    t.autoDialText = std::to_string((byte(15) & 0x07) + 1);

    // Scan add comes from the image's scan-add bits, not from the table.
    t.scanAddText = ScanView::scanAdd(channel).get(image) ? w.yes : w.no;
}

ChannelRowTexts RecordRowTexts(const Document& document, bool languageChinese, int channel,
                               bool signallingColumnsShown) {
    ChannelRowTexts row;
    if (channel < 1 || channel > addr::ChannelCount)
        return row;
    // A local scratch leaves the caller's table and current-channel texts untouched, at the cost
    // of loading the whole table for one channel.
    ChannelScratch scratch;
    LoadChannelTable(document, scratch);
    DecodeChannel(document, languageChinese, scratch, channel);
    const CurrentChannelTexts& t = scratch.texts();
    if (t.rxFreqText == UnprogrammedFrequencyText)
        return row;
    row = {t.rxFreqText, t.txFreqText,  t.decodeText,    t.encodeText, t.powerText,
           t.widthText,  t.scanAddText, t.optSignalText, t.pttIdText};
    if (!signallingColumnsShown) {
        // Index 0 is column 1, hence the minus one.
        row[ColOptSignal - 1].clear();
        row[ColPttId - 1].clear();
    }
    return row;
}

int FreeChannelBytes(bool eightChannelModel, int programmedChannels) {
    // The 8-channel model has 128 bytes and the other 256; each programmed channel takes one
    // record length.
    return (eightChannelModel ? 128 : 256) - addr::ChannelRecordLength * programmedChannels;
}

void LayoutChannelGrid(Document& document, ChannelGridView& grid) {
    // The model flag is set from the image before the layout is chosen from the channel count.
    document.eightChannelModel = IsEightChannelModel(document.image);
    grid.setGridLayout(ChannelGridLayoutFor(document.channelCount()));
}

void RefreshChannelGrid(Document& document, bool languageChinese, ChannelCursor& cursor,
                        ChannelScratch& codec, ChannelGridView& grid, bool layOutFirst) {
    if (layOutFirst)
        LayoutChannelGrid(document, grid);
    int programmed = 0;
    // The table is loaded once. Each DecodeChannel below overwrites the current-channel texts,
    // which end up holding the last channel decoded.
    LoadChannelTable(document, codec);
    for (int c = 1; c <= document.channelCount(); ++c) {
        DecodeChannel(document, languageChinese, codec, c);
        if (codec.texts().rxFreqText != UnprogrammedFrequencyText) {
            ++programmed;
            writeRowTexts(codec, grid, c);
        } else {
            // Unprogrammed rows are blanked, so a row filled before shows nothing.
            for (int col = ColRxFreq; col <= ColPttId; ++col)
                grid.setCellText(c, col, "");
        }
    }
    // The free count uses only the channels this loop found programmed.
    grid.setFreeBytesText(std::to_string(FreeChannelBytes(document.eightChannelModel, programmed)));
    cursor.currentChannel = 1;
}

void FillWidenedColumns(const Document& document, bool languageChinese, ChannelScratch& codec,
                        ChannelGridView& grid) {
    // Decoding overwrites the current-channel texts, so they are saved here and restored at the
    // end.
    const CurrentChannelTexts kept = codec.texts();
    LoadChannelTable(document, codec);
    for (int c = 1; c <= document.channelCount(); ++c) {
        DecodeChannel(document, languageChinese, codec, c);
        if (codec.texts().rxFreqText == UnprogrammedFrequencyText)
            continue;
        const CurrentChannelTexts& t = codec.texts();
        // Only columns with a width get text, so hidden columns stay blank as writeRowTexts leaves
        // them.
        if (grid.gridColumnWidth(ColOptSignal) > 0)
            grid.setCellText(c, ColOptSignal, t.optSignalText);
        if (grid.gridColumnWidth(ColPttId) > 0)
            grid.setCellText(c, ColPttId, t.pttIdText);
    }
    codec.setTexts(kept);
}

namespace {
// An empty tone text and the other language's None word give 00 00, which reads back as None.
std::optional<ToneWordBytes> toneWordOf(const std::string& text, bool languageChinese) {
    // ToneWordFromText gives 0xFF 0xFF for the current None word, so 00 00 and FF FF both read
    // back as None.
    if (text.empty() || text == ChannelWords::of(!languageChinese).none)
        return ToneWordBytes{0x00, 0x00};
    return ToneWordFromText(text, ChannelWords::of(languageChinese).none);
}
} // namespace

bool ChannelTextsStorable(const ChannelScratch& scratch, bool languageChinese) {
    const CurrentChannelTexts& t = scratch.texts();
    // An empty frequency is accepted and is stored as four 0xFF bytes, the absent marker.
    auto frequencyOk = [](const std::string& text) { return text.empty() || BcdFrequencyFromText(text); };
    auto toneOk = [languageChinese](const std::string& text) {
        return toneWordOf(text, languageChinese).has_value();
    };
    return frequencyOk(t.rxFreqText) && frequencyOk(t.txFreqText) && toneOk(t.decodeText) &&
           toneOk(t.encodeText);
}

bool StoreChannelRow(Document& document, Session& session, ChannelScratch& scratch, ChannelGridView& grid,
                     int channel) {
    // The record is stored first and the row is written only on success, so the grid never shows
    // texts the record refused.
    if (!StoreChannelRecord(document, session, scratch, channel))
        return false;
    writeRowTexts(scratch, grid, channel);
    return true;
}

void ShowChannelTextsInRow(const ChannelScratch& scratch, ChannelGridView& grid, int channel) {
    // Row 0 holds the titles, so only channel rows are written.
    if (channel >= 1 && channel <= addr::ChannelCount)
        writeRowTexts(scratch, grid, channel);
}

bool StoreChannelRecord(Document& document, Session& session, ChannelScratch& scratch, int channel) {
    // Row 0 holds the titles; no number outside the channels names a row or a record.
    if (channel < 1 || channel > addr::ChannelCount)
        return false;
    // A row that shows a text its record does not hold would be worse than no store at all.
    if (!ChannelTextsStorable(scratch, session.languageChinese))
        return false;

    const ChannelWords w = ChannelWords::of(session.languageChinese);
    const CurrentChannelTexts& t = scratch.texts();
    RadioImage& image = document.image;
    const int base = addr::channelRecord(channel);
    // The record starts from the image, not the scratch table, so bytes and bits that no text
    // covers keep the image's values.
    std::array<std::uint8_t, addr::ChannelRecordLength> rec{};
    for (int k = 0; k < addr::ChannelRecordLength; ++k)
        rec[static_cast<std::size_t>(k)] = image.at(base + k);
    auto putFrequency = [&rec](int first, const std::string& text) {
        // The dereference relies on ChannelTextsStorable having accepted the text. An empty text
        // gives four 0xFF, which DecodeChannel reads as no frequency.
        const BcdBytes bytes = text.empty() ? BcdBytes{0xFF, 0xFF, 0xFF, 0xFF} : *BcdFrequencyFromText(text);
        for (int i = 0; i < 4; ++i)
            rec[static_cast<std::size_t>(first + i)] = bytes[static_cast<std::size_t>(i)];
    };
    putFrequency(0, t.rxFreqText);
    putFrequency(4, t.txFreqText);

    auto putTone = [&rec, &session](int first, const std::string& text) {
        // This dereference also relies on the check above; toneWordOf maps empty and None texts.
        const ToneWordBytes word = *toneWordOf(text, session.languageChinese);
        rec[static_cast<std::size_t>(first)] = word.low;
        rec[static_cast<std::size_t>(first + 1)] = word.high;
    };
    putTone(8, t.decodeText);
    putTone(10, t.encodeText);

    // Only the optional-signalling bits change, and only for a recognised word; the busy lock and
    // speaker unmute texts are not written back.
    int b12 = rec[12];
    if (t.optSignalText == w.none)
        b12 &= ~OptSignalMask;
    else if (t.optSignalText == w.dtmf)
        b12 = (b12 & ~OptSignalMask) | OptSignalDtmf;
    else if (t.optSignalText == w.fleetCall)
        b12 = (b12 & ~OptSignalMask) | OptSignalFleetCall;
    rec[12] = static_cast<std::uint8_t>(b12);
    // The flags are read from the stored byte, not taken from the texts.
    ChannelScratchAccess::texts(scratch).companderOn = (b12 & Compander) != 0;

    int b13 = rec[13];
    // Power and width change only for a recognised word, so an empty text keeps the record's bit.
    if (t.powerText == w.high)
        b13 |= HighPower;
    else if (t.powerText == w.low)
        b13 &= ~HighPower;
    if (t.widthText == w.wide)
        b13 |= Wide;
    else if (t.widthText == w.narrow)
        b13 &= ~Wide;
    b13 |= UnusedFlagBits13;
    rec[13] = static_cast<std::uint8_t>(b13);
    ChannelScratchAccess::texts(scratch).beatShiftOn = (b13 & BeatShift) != 0;

    // Byte 14 is rewritten whole, so its high nibble goes back to 0xB. A text that matches no word
    // leaves the byte as it was.
    switch (image.at(addr::PttIdType)) {
    case PttIdTypeDtmf:
        if (t.pttIdText == w.on) {
            rec[14] = PttIdBase + 1;
            // Turning a DTMF PTT ID on asks the session to check the PTT ID code.
            session.checkPttIdCode = true;
        } else if (t.pttIdText == w.off) {
            rec[14] = PttIdBase;
        }
        break;
    case PttIdTypeFleetCall:
        if (t.pttIdText == w.off) {
            rec[14] = PttIdBase;
        } else if (t.pttIdText == w.own) {
            rec[14] = PttIdBase + 1;
        } else if (!t.pttIdText.empty() && t.pttIdText.find(w.fleetList) != std::string::npos) {
            // The list number is the text's last character: fleetList + " 4" gives 0xB0 + 1 + 4 =
            // 0xB5, whose selection 5 decodes back to fleet list 4. A last character that is not a
            // digit gives 0xB1, which decodes as Own.
            const char last = t.pttIdText.back();
            const int n = last >= '0' && last <= '9' ? last - '0' : 0;
            rec[14] = static_cast<std::uint8_t>(PttIdBase + 1 + n);
        }
        break;
    default:
        break;
    }

    // The auto-dial text is not parsed: an empty one sets memory 1, and any other keeps the byte.
    if (t.autoDialText.empty())
        rec[15] = AutoDialBase;

    // The record goes to the image only; the scratch table keeps its old copy.
    image.write(base, rec);

    // A scan-add text that matches neither word leaves the bit as it was.
    if (t.scanAddText == w.yes || t.scanAddText == w.no)
        ScanView::scanAdd(channel).set(image, t.scanAddText == w.yes);
    // On the eight-channel model every store sets the ScanAddBitsHigh byte to 0xFF.
    if (document.eightChannelModel)
        image.set(addr::ScanAddBitsHigh, 0xFF);
    return true;
}

void SetNewChannelDefaults(Document& document, bool languageChinese, const ChannelCursor& cursor,
                           ChannelScratch& codec, const std::string& rxText) {
    const ChannelWords w = ChannelWords::of(languageChinese);
    CurrentChannelTexts& t = ChannelScratchAccess::texts(codec);
    // Normalises the RX text: "146.5" becomes "146.50000" and a text without a number becomes
    // "000.00000". Only a number of more than 17 digits leaves the text unchanged.
    if (const auto units = ScaledLeadingNumber(rxText, 5))
        t.rxFreqText = FormatFixed(*units, 5, 3);

    auto fill = [](std::string& text, const std::string& value) {
        if (text.empty())
            text = value;
    };
    fill(t.decodeText, w.none);
    fill(t.encodeText, w.none);
    // A channel with no TX text gets no encode tone, even when one was set.
    if (t.txFreqText.empty())
        t.encodeText = w.none;
    fill(t.powerText, w.high);
    fill(t.widthText, w.wide);
    fill(t.scanAddText, w.yes);
    fill(t.optSignalText, w.none);
    const int pttIdType = document.image.at(addr::PttIdType);
    // Off is the default only for the DTMF and FleetCall types, the ones DecodeChannel has words
    // for; any other type clears the text, as DecodeChannel does.
    if (pttIdType == PttIdTypeDtmf || pttIdType == PttIdTypeFleetCall)
        fill(t.pttIdText, w.off);
    else
        t.pttIdText.clear();
    fill(t.spUnmuteText, w.carrier);
    fill(t.autoDialText, "1");
    fill(t.busyLockText, w.off);

    // This writes the image byte directly, not the texts; StoreChannelRecord keeps the byte when
    // the auto-dial text is not empty.
    if (cursor.currentChannel >= 1 && cursor.currentChannel <= addr::ChannelCount)
        document.image.set(addr::channelRecord(cursor.currentChannel) + 15, AutoDialBase);
}

int FreeBytesFromGrid(const Document& document, const ChannelGridView& grid) {
    int programmed = 0;
    for (int r = 1; r <= document.channelCount(); ++r) {
        // Counts from what the cells show, not from the image; an empty RX cell reads as zero and
        // so counts as free.
        if (!LeadingNumberIsZero(grid.cellText(r, ColRxFreq)))
            ++programmed;
    }
    return FreeChannelBytes(document.eightChannelModel, programmed);
}

std::string ChannelGridFormat(bool languageChinese, int channels) {
    // Titles come before ";" and row labels after it; the labels start at row 0 with the "Channel
    // No." cell, then run from 1 to channels.
    std::string format =
        languageChinese
            ? "^|^接收频率|^发射频率|^QT/DQT解码|^QT/DQT编码 |^发射功率 |^宽/窄|^扫描添加|^   ;信道编号"
            : "^|^RX Frequency|^TX Frequency|^QT/DQT Dec|^QT/DQT Enc|^TX Power|^W/N|^Scan "
              "Add|^;Channel No.";
    for (int n = 1; n <= channels; ++n)
        format += "|" + std::to_string(n);
    return format;
}

std::string TransferGridFormat(bool languageChinese, int channels) {
    // Same layout as the load format, with two more titles for optional signalling and PTT ID.
    std::string format =
        languageChinese
            ? "^|^接收频率|^发射频率|^ QT/DQT解码|^QT/DQT编码|^发射功率|^宽/窄|^扫描添加|^可选信令|^PTT "
              "ID;信道编号"
            : "^|^RX Frequency|^TX Frequency|^QT/DQT Dec|^ QT/DQT Enc |^TX Power|^W/N|^ Scan Add|^ Opt "
              "Signal |^PTT ID;Channel No.";
    for (int n = 1; n <= channels; ++n)
        format += "|" + std::to_string(n);
    return format;
}

void ApplyGridFormat(ChannelGridView& grid, const std::string& format) {
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (true) {
            const std::size_t bar = s.find('|', start);
            // Empty pieces are kept, so "a||b" gives three cells and the column positions stay
            // aligned.
            parts.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                return parts;
            start = bar + 1;
        }
    };
    auto text = [](const std::string& cell) {
        // One leading alignment mark is dropped: "^RX Frequency" shows as "RX Frequency" and a
        // bare "^" as "".
        return !cell.empty() && (cell[0] == '^' || cell[0] == '<' || cell[0] == '>') ? cell.substr(1) : cell;
    };
    const std::size_t semi = format.find(';');
    const auto titles = split(format.substr(0, semi));
    // Row 0 gets the titles; the first row label below then overwrites its column 0.
    for (std::size_t c = 0; c < titles.size(); ++c)
        grid.setCellText(0, static_cast<int>(c), text(titles[c]));
    if (semi == std::string::npos)
        return;
    const auto labels = split(format.substr(semi + 1));
    // Labels go into column 0 only, from row 0 down.
    for (std::size_t r = 0; r < labels.size(); ++r)
        grid.setCellText(static_cast<int>(r), 0, text(labels[r]));
}

} // namespace karvo
