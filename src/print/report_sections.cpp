/*
 * Turns the settings stored in a radio image into the positioned texts of the configuration
 * report, one builder per section. Each builder reads its values through the model's views and
 * maps each byte to the caption or number the editors show; 0xFF often counts as the unset
 * default, and unlisted values print in hex through UnknownValueText. The results are PlacedText
 * items addressed by line and column, and ReportSectionTables pulls table rows back out of them by
 * line number, so the TableLines constants must agree with the lines the builders use. Channels
 * are handled apart: ReportChannelList picks those with an RX frequency and ReportChannelBlock
 * lays one out in an 11-line slot.
 */
#include "print/report_sections.h"

#include "model/autodial_view.h"
#include "model/bcd.h"
#include "model/channel_record_fields.h"
#include "model/dtmf_view.h"
#include "model/embedded_message_view.h"
#include "model/field_text.h"
#include "model/fleet_list_view.h"
#include "model/fleetcall_view.h"
#include "model/key_functions_view.h"
#include "model/optional_features_view.h"
#include "model/scan_view.h"
#include "resources/strings.h"

#include <cstdio>

namespace karvo {

namespace {

constexpr TextRole Value = TextRole::Value;

// Where the tables stand: the line of their headings (0: none) and their rows.
struct TableLines {
    int section;
    int headingLine;
    int firstRow;
    int rows;
};
// The autodial rows start at 25, two lines below the Autodial Memory caption on 23, which stays
// out of the table.
constexpr TableLines AutodialTable{SectionDtmf, 0, 25, addr::AutodialEntryCount};
constexpr TableLines FleetListTable{SectionFleetCall, 20, 21, 8};
constexpr TableLines TestFrequencyTable{SectionTestFrequency, 12, 13, addr::TestFreqRecordCount};

// The one way this file names a string-table text.
std::string S(StringId chineseId, bool chinese) {
    return Strings::get(chineseId, chinese);
}

std::string Num(std::int64_t v) {
    return std::to_string(v);
}

// Stored bytes as the editors show them: each byte by itself, the character of the same code.
std::string StoredText(const std::string& bytes) {
    return SingleByteText({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string Char(int byte) {
    return StoredText(std::string(1, static_cast<char>(byte)));
}

// Zero reads as Disabled and any other value, 0xFF included, as Enabled.
std::string DisabledEnabled(int v, bool chinese) {
    return S(v == 0 ? StringId::Disabled : StringId::Enabled, chinese);
}

// Word value: the high byte counts as 0 when 0xFF; 32 bits, so no stored word overflows.
std::int64_t WordValue(int word) {
    // E.g. 0x0112 gives 256 + 0x12 = 274, while 0xFF12 gives just 0x12 = 18.
    const int high = word >> 8;
    return 256 * (high == 0xFF ? 0 : high) + (word & 0xFF);
}

// The characters up to the first 0xFF; "------" when there is none.
std::string CodeText(const TextField& field, const RadioImage& image) {
    const std::string s = field.get(image);
    return s.empty() ? "------" : StoredText(s);
}

std::vector<PlacedText> OptionalFeaturesLines(const RadioImage& im, bool zh) {
    const OptionalFeaturesView o;
    const int voice = o.voiceAnnunciation.get(im);
    const int mode = o.pttIdMode.get(im);
    const int delay = o.voxDelayTime.get(im);
    // A VOX delay byte of 0-5 picks its seconds text by index, e.g. 3 gives "1.5"; 6 and above
    // print in hex.
    static const char* const delayTexts[] = {"0.3", "0.5", "1", "1.5", "2", "3"};
    // Picks text0 for a zero byte and other for any other, e.g. a TOT pre-alert of 0 prints Off
    // and 5 prints 5.
    auto value = [](int v, const std::string& text0, const std::string& other) {
        return v == 0 ? text0 : other;
    };
    std::string voiceText = UnknownValueText(voice);
    // 0 and 0xFF both mean Off; 1 and 2 pick the language; anything else stays in hex.
    if (voice == 0 || voice == 0xFF)
        voiceText = S(StringId::Off, zh);
    else if (voice == 1)
        voiceText = S(StringId::Chinese, zh);
    else if (voice == 2)
        voiceText = S(StringId::English, zh);
    std::string modeText = UnknownValueText(mode);
    // An unset PTT ID mode (0xFF) prints nothing; 0, 1 and 2 map to BOT, EOT and Both.
    if (mode == 0xFF)
        modeText.clear();
    else if (mode <= 2)
        modeText = S(mode == 0 ? StringId::BOT : mode == 1 ? StringId::EOT : StringId::Both, zh);
    // Labels at column 4 and values at column 40, one setting per line from 12 to 31; the time-out
    // timer is stored in 15-second steps, e.g. 4 prints 60.
    return {
        {12, 4, S(StringId::TimeOutTimerTOTS, zh)},
        {12, 40, Num(15 * o.totSteps.get(im)), Value},
        {13, 4, S(StringId::TOTPreAlertS, zh)},
        {13, 40, value(o.totPreAlert.get(im), S(StringId::Off, zh), Num(o.totPreAlert.get(im))), Value},
        {14, 4, S(StringId::SquelchLevel, zh)},
        {14, 40, Num(o.squelchLevel.get(im)), Value},
        {15, 4, S(StringId::MicSensitivity, zh)},
        {15, 40, value(o.micSensitivity.get(im), S(StringId::Normal, zh), S(StringId::High, zh)), Value},
        {16, 4, S(StringId::BatterySave, zh)},
        {16, 40, DisabledEnabled(o.batterySave.get(im), zh), Value},
        {17, 4, S(StringId::Beep, zh)},
        {17, 40, DisabledEnabled(o.beepOn.get(im), zh), Value},
        {18, 4, S(StringId::VoiceAnnunciation, zh)},
        {18, 40, voiceText, Value},
        {19, 4, S(StringId::ScramblerActivation, zh)},
        {19, 40, DisabledEnabled(o.scramblerActivation.get(im), zh), Value},
        {20, 4, S(StringId::ScramblerBackup, zh)},
        {20, 40, DisabledEnabled(o.scramblerBackup.get(im), zh), Value},
        {21, 4, S(StringId::PTTIDType, zh)},
        {21, 40, value(o.pttIdType.get(im), S(StringId::DTMF, zh), S(StringId::FleetCall, zh)), Value},
        {22, 4, "PTT ID"},
        {22, 40, modeText, Value},
        {23, 4, S(StringId::BeginOfTX, zh)},
        {23, 40, CodeText(o.beginTxCode, im), Value},
        {24, 4, S(StringId::EndOfTX, zh)},
        {24, 40, CodeText(o.endTxCode, im), Value},
        {25, 4, S(StringId::VOXFunction, zh)},
        {25, 40, DisabledEnabled(o.voxFunction.get(im), zh), Value},
        {26, 4, S(StringId::VOXGainLevel, zh)},
        {26, 40, value(o.voxGainLevel.get(im), S(StringId::Off, zh), Num(o.voxGainLevel.get(im))), Value},
        {27, 4, S(StringId::VOXDelayTimeS, zh)},
        {27, 40, delay <= 5 ? delayTexts[delay] : UnknownValueText(delay), Value},
        {28, 4, S(StringId::CancelOperation, zh)},
        {28, 40, DisabledEnabled(o.cancelOperation.get(im), zh), Value},
        {29, 4, S(StringId::VOXProceedTone, zh)},
        {29, 40, DisabledEnabled(o.voxProceedTone.get(im), zh), Value},
        {30, 4, S(StringId::VOXInhibitOnReceive, zh)},
        {30, 40, DisabledEnabled(o.voxInhibitOnReceive.get(im), zh), Value},
        {31, 4, S(StringId::CloneMode, zh)},
        {31, 40, DisabledEnabled(o.cloneMode.get(im), zh), Value},
    };
}

std::string KeyFunctionText(int byte, bool zh) {
    // 0xFF is no function and 0 is Autodial.
    if (byte == 0xFF)
        return S(StringId::None, zh);
    if (byte == 0)
        return S(StringId::Autodial, zh);
    // Bytes 2-11 pick a string id by offset from LanguageMode, e.g. byte 2 gives LanguageMode + 2,
    // so the ten ids from LanguageMode + 2 to LanguageMode + 11 must keep this order in StringId.
    if (byte >= 2 && byte <= 11)
        return S(static_cast<StringId>(static_cast<int>(StringId::LanguageMode) + byte), zh);
    return UnknownValueText(byte);
}

std::vector<PlacedText> KeyAssignmentLines(const RadioImage& im, bool zh) {
    return {
        {12, 4, "PF 1"},
        {12, 40, KeyFunctionText(KeyFunctionsView{}.pf1.get(im), zh), Value},
        {13, 4, "PF 2"},
        {13, 40, KeyFunctionText(KeyFunctionsView{}.pf2.get(im), zh), Value},
    };
}

std::vector<PlacedText> ScanLines(const RadioImage& im, bool zh) {
    const ScanView sc;
    const int mode = sc.priorityMode.get(im);
    std::string modeText = UnknownValueText(mode);
    // Priority mode: 0 and 0xFF print None, 1 Fixed, 2 Selected.
    if (mode == 0 || mode == 0xFF)
        modeText = S(StringId::None, zh);
    else if (mode == 1)
        modeText = S(StringId::Fixed, zh);
    else if (mode == 2)
        modeText = S(StringId::Selected, zh);
    // An unset priority channel (0xFF) prints "---"; otherwise the byte prints as the channel
    // number.
    const int channel = sc.priorityChannel.get(im);
    const int revert = sc.revertChannel.get(im);
    std::string revertText = UnknownValueText(revert);
    // Revert channel: 0 and 0xFF print Selected; 1-3 pick the other three revert modes.
    if (revert == 0 || revert == 0xFF)
        revertText = S(StringId::Selected, zh);
    else if (revert <= 3)
        revertText = S(revert == 1   ? StringId::SelectedPlusTalkBack
                       : revert == 2 ? StringId::RevertPriority
                                     : StringId::PriorityPlusTalkBack,
                       zh);
    // The dropout delay and TX dwell time are words, read through WordValue.
    return {
        {12, 4, S(StringId::Priority, zh)},
        {12, 40, modeText, Value},
        {13, 4, S(StringId::PriorityChannel, zh)},
        {13, 40, channel == 0xFF ? "---" : Num(channel), Value},
        {14, 4, S(StringId::LookBackTimeAS, zh)},
        {14, 40, LookBackText(sc.lookBackTimeA.get(im)), Value},
        {15, 4, S(StringId::LookBackTimeBS, zh)},
        {15, 40, LookBackText(sc.lookBackTimeB.get(im)), Value},
        {16, 4, S(StringId::RevertChannel, zh)},
        {16, 40, revertText, Value},
        {17, 4, S(StringId::DropoutDelayTimeS, zh)},
        {17, 40, Num(WordValue(sc.dropoutDelayTime.get(im))), Value},
        {18, 4, S(StringId::TxDwellTimeS, zh)},
        {18, 40, Num(WordValue(sc.txDwellTime.get(im))), Value},
    };
}

// Index 0-3 picks from the table, e.g. 2 gives "10"; an unset 0xFF reads as index 0, and larger
// values print in hex.
std::string DtmfRuleA(int v) {
    static const char* const texts[] = {"6", "8", "10", "15"};
    if (v == 0xFF)
        return texts[0];
    return v <= 3 ? texts[v] : UnknownValueText(v);
}

// Same rule as DtmfRuleA with millisecond texts, e.g. 3 gives "1000".
std::string DtmfRuleB(int v) {
    static const char* const texts[] = {"0", "100", "500", "1000"};
    if (v == 0xFF)
        return texts[0];
    return v <= 3 ? texts[v] : UnknownValueText(v);
}

std::string AutodialText(const RadioImage& im, int n) {
    const int base = AutodialView::entryAddress(n);
    // An entry whose first byte is 0xFF is empty.
    if (im.at(base) == 0xFF)
        return "------";
    std::string s;
    // Spaces are dropped wherever they stand, so the stored bytes "12 34" print "1234"; every
    // other byte prints as its own character.
    for (int k = 0; k < addr::AutodialEntryLength; ++k)
        if (im.at(base + k) != 0x20)
            s += Char(im.at(base + k));
    return s;
}

std::vector<PlacedText> DtmfLines(const RadioImage& im, bool zh) {
    const DtmfView d;
    const int alert = d.callAlert.get(im);
    std::string alertText = UnknownValueText(alert);
    // Call alert: 0 and 0xFF print Normal, 1 Continuous, 2 Off.
    if (alert == 0 || alert == 0xFF)
        alertText = S(StringId::Normal, zh);
    else if (alert == 1)
        alertText = S(StringId::Continuous, zh);
    else if (alert == 2)
        alertText = S(StringId::Off, zh);
    const int transpond = d.transpond.get(im);
    std::string transpondText = UnknownValueText(transpond);
    // Transpond: 0 and 0xFF print Off, 1 Alert, 2 ID Code.
    if (transpond == 0 || transpond == 0xFF)
        transpondText = S(StringId::Off, zh);
    else if (transpond == 1)
        transpondText = S(StringId::Alert, zh);
    else if (transpond == 2)
        transpondText = S(StringId::IDCode, zh);
    const int dCode = d.dCodeAssign.get(im);
    const int group = d.groupCode.get(im);
    const int reset = d.autoResetTimer.get(im);
    // Two columns per line, encode settings at columns 4/40 and decode settings at 70/100; the
    // first digit delay is stored in 10 ms units, so 3 prints 30; a group code byte prints as its
    // character, or Off for 0; a D-code byte of 5 prints "5s".
    std::vector<PlacedText> lines{
        {12, 4, S(StringId::Encode, zh)},
        {12, 70, S(StringId::Decode, zh)},
        {14, 4, S(StringId::DTMFSpeedDigitS, zh)},
        {14, 40, DtmfRuleA(d.dtmfSpeed.get(im)), Value},
        {14, 70, S(StringId::IDCode, zh)},
        {14, 100, IdCodeLoad(im), Value}, // digits only, as the DTMF editor loads it
        {15, 4, S(StringId::FirstDigitTimeMs, zh)},
        {15, 40, DtmfRuleB(d.firstDigitTime.get(im)), Value},
        {15, 70, S(StringId::GroupCode, zh)},
        {15, 100, group == 0 ? S(StringId::Off, zh) : Char(group), Value},
        {16, 4, S(StringId::FirstDigitDelayMs, zh)},
        {16, 40, Num(10 * d.firstDigitDelay.get(im)), Value},
        {16, 70, S(StringId::AutoResetTimerS, zh)},
        {16, 100, reset == 0 ? S(StringId::Off, zh) : Num(reset), Value},
        {17, 4, S(StringId::StarAndHashToneMs, zh)},
        {17, 40, DtmfRuleB(d.starHashToneTime.get(im)), Value},
        {17, 70, S(StringId::CallAlert, zh)},
        {17, 100, alertText, Value},
        {18, 4, S(StringId::DCodeAssignment, zh)},
        {18, 40, dCode == 0 ? S(StringId::DCode, zh) : Num(dCode) + "s", Value},
        {18, 70, S(StringId::Transpond, zh)},
        {18, 100, transpondText, Value},
        {19, 4, S(StringId::DTMFSideTone, zh)},
        {19, 40, DisabledEnabled(d.dtmfSideTone.get(im), zh), Value},
        {19, 70, S(StringId::ClearToTranspond, zh)},
        {19, 100, DisabledEnabled(d.clearToTranspond.get(im), zh), Value},
        {20, 70, S(StringId::StunCode, zh)},
        {20, 100, StoredText(d.stunCode.get(im)), Value},
        {21, 70, S(StringId::StunType, zh)},
        {21, 100, d.stunType.get(im) == 0 ? "TX Inhibit" : "TX/RX Inhibit", Value},
        {23, 4, S(StringId::AutodialMemory, zh)},
    };
    for (int n = 1; n <= addr::AutodialEntryCount; ++n) {
        const int line = AutodialTable.firstRow + n - 1;
        lines.push_back({line, 4, Num(n)});
        lines.push_back({line, 8, AutodialText(im, n), Value});
    }
    return lines;
}

// An ID word as the FleetCall editor stores it (ID - 999); 32 bits, so every word has its number.
std::string FleetIdText(std::int64_t w) {
    // E.g. a stored word of 1 prints 1000.
    return Num(w + 999);
}

std::vector<PlacedText> FleetCallLines(const RadioImage& im, bool zh) {
    const FleetCallView fl;
    const int own = fl.ownFleet.get(im);
    // Through WordValue a stored 0xFF00 also reads as 0, so both 0 and 0xFF00 print "----" for the
    // own ID.
    const std::int64_t ownId = WordValue(fl.ownId.get(im));
    const std::int64_t timer = WordValue(fl.messageModeTimer.get(im));
    // Own fleet prints the byte plus 99, e.g. 1 prints 100, and 0xFF prints "---"; baud rate 0 is
    // 1200 and any other value 2400.
    std::vector<PlacedText> lines{
        {12, 4, S(StringId::FleetOwn, zh)},
        {12, 40, own == 0xFF ? "---" : Num(own + 99), Value},
        {13, 4, S(StringId::IDOwn, zh)},
        {13, 40, ownId == 0 ? "----" : FleetIdText(ownId), Value},
        {14, 4, S(StringId::FleetCallBaudRateBps, zh)},
        {14, 40, fl.baudRate.get(im) == 0 ? "1200" : "2400", Value},
        {15, 4, S(StringId::DataTXModulationDelayTimerMs, zh)},
        {15, 40, Num(WordValue(fl.dataTxModDelay.get(im))), Value},
        {16, 4, S(StringId::MessageModeTimerS, zh)},
        {16, 40, timer == 0 ? S(StringId::Off, zh) : Num(timer), Value},
        {17, 4, S(StringId::PTTIDSideTone, zh)},
        {17, 40, DisabledEnabled(fl.pttIdSideTone.get(im), zh), Value},
        {19, 4, S(StringId::FleetList, zh)},
        {FleetListTable.headingLine, 30, zh ? "队列" : "Fleet"},
        {FleetListTable.headingLine, 50, "ID"},
    };
    for (int g = 1; g <= FleetListTable.rows; ++g) {
        const int fleet = FleetListView::fleet(g).get(im);
        const int id = FleetListView::id(g).get(im);
        std::string fleetText = fleet == 0xFF ? "---" : fleet == 0 ? S(StringId::All, zh) : Num(fleet + 99);
        std::string idText = id == 0xFFFF ? "----" : id == 0 ? S(StringId::All, zh) : FleetIdText(id);
        const int line = FleetListTable.firstRow + g - 1;
        lines.push_back({line, 4, Num(g)});
        lines.push_back({line, 30, fleetText, Value});
        lines.push_back({line, 50, idText, Value});
    }
    return lines;
}

// Each nibble becomes the character 0x30 + nibble; the leading run of digits is the number of 10 Hz
// units, so a nibble above 9 ends the number where it stands.
std::string TestFreqText(const RadioImage& im, int base) {
    // E.g. bytes 00 50 12 45 at base to base + 3 are read from base + 3 down, high nibble first:
    // 4,5,1,2,5,0,0,0, so units is 45125000; a byte 0x4F at base + 3 would stop the number at 4.
    std::int64_t units = 0;
    bool digits = true;
    for (int i = 3; i >= 0 && digits; --i) {
        const int b = im.at(base + i);
        for (int nibble : {b >> 4, b & 0x0F}) {
            if (nibble > 9) {
                digits = false;
                break;
            }
            units = units * 10 + nibble;
        }
    }
    return FormatFixed(units, 5, 3);
}

std::vector<PlacedText> TestFrequencyLines(const RadioImage& im, bool zh) {
    const int headings = TestFrequencyTable.headingLine;
    std::vector<PlacedText> lines{{headings, 35, S(StringId::RXFrequencyMHz, zh)},
                                  {headings, 65, S(StringId::TXFrequencyMHz, zh)}};
    for (int n = 1; n <= TestFrequencyTable.rows; ++n) {
        const int base = addr::testFreqRecord(n);
        // A first byte of 0xFF marks the whole record empty, so the TX column shows dashes too,
        // whatever its own bytes hold.
        const bool empty = im.at(base) == 0xFF;
        const int line = TestFrequencyTable.firstRow + n - 1;
        lines.push_back({line, 4, S(StringId::ColumnChannel, zh) + " " + Num(n)});
        lines.push_back({line, 35, empty ? "---------" : TestFreqText(im, base), Value});
        // A record holds the RX frequency in its first four bytes and the TX frequency in the next
        // four.
        lines.push_back({line, 65, empty ? "---------" : TestFreqText(im, base + 4), Value});
    }
    return lines;
}

// The stored bytes of message line 1 or 2 up to the first 0xFF.
std::string MessageLine(const RadioImage& im, int line) {
    return StoredText(
        TextField{EmbeddedMessageView::lineAddress(line), EmbeddedMessageView::lineLength}.get(im));
}

std::vector<PlacedText> MessageLines(const RadioImage& im) {
    return {{12, 4, MessageLine(im, 1), Value}, {13, 4, MessageLine(im, 2), Value}};
}

} // namespace

std::string UnknownValueText(int byte) {
    // "0x", two hex digits and the terminator need 5 of the 8 bytes; byte & 0xFF keeps the value
    // to two digits, e.g. 0x1A3 prints "0xA3".
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", byte & 0xFF);
    return buf;
}

std::string ReportSectionTitle(int section, bool chinese) {
    // Indexed by section with no range check, so section must be 0 to ReportSectionCount - 1, with
    // the titles in section order.
    static const StringId ids[ReportSectionCount] = {StringId::WindowOptionalFeatures,
                                                     StringId::KeyAssignment,
                                                     StringId::ScanInformation,
                                                     StringId::DTMF,
                                                     StringId::FleetCall,
                                                     StringId::TestFrequency,
                                                     StringId::WindowEmbeddedMessage,
                                                     StringId::ChannelInformation};
    return S(ids[section], chinese);
}

std::vector<PlacedText> ReportSectionLines(int section, const RadioImage& image, bool chinese) {
    switch (section) {
    case SectionOptionalFeatures:
        return OptionalFeaturesLines(image, chinese);
    case SectionKeyAssignment:
        return KeyAssignmentLines(image, chinese);
    case SectionScan:
        return ScanLines(image, chinese);
    case SectionDtmf:
        return DtmfLines(image, chinese);
    case SectionFleetCall:
        return FleetCallLines(image, chinese);
    case SectionTestFrequency:
        return TestFrequencyLines(image, chinese);
    case SectionEmbeddedMessage:
        return MessageLines(image);
    // The channel-information section also lands here and gets no lines; its per-channel lines
    // come from ReportChannelBlock.
    default:
        return {};
    }
}

std::vector<PlacedTable> ReportSectionTables(int section, const std::vector<PlacedText>& lines) {
    std::vector<PlacedTable> tables;
    // Only tables whose section matches are built: DTMF yields the autodial table, FleetCall the
    // fleet list, Test Frequency its table, and every other section none.
    for (const TableLines& t : {AutodialTable, FleetListTable, TestFrequencyTable}) {
        if (t.section != section)
            continue;
        PlacedTable table;
        table.rows.resize(static_cast<std::size_t>(t.rows));
        for (const PlacedText& text : lines) {
            if (t.headingLine > 0 && text.line == t.headingLine)
                table.headings.push_back(text);
            else if (text.line >= t.firstRow && text.line < t.firstRow + t.rows)
                table.rows[static_cast<std::size_t>(text.line - t.firstRow)].push_back(text);
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<int> ReportChannelList(const RadioImage& image) {
    std::vector<int> list;
    // Channels 1 to ChannelCount are kept in number order, and only those with an RX frequency.
    for (int n = 1; n <= addr::ChannelCount; ++n)
        if (HasRxFrequency(image, n))
            list.push_back(n);
    return list;
}

CurrentChannelTexts DecodeReportChannel(const RadioImage& image, int n, bool zh) {
    // Channel record bytes as read here: 0-3 RX and 4-7 TX frequency in BCD, 8-9 decode and 10-11
    // encode tone words, then flag bytes 12-15.
    const auto r = image.range(addr::channelRecord(n), addr::ChannelRecordLength);
    CurrentChannelTexts t;
    t.rxFreqText = BcdFrequencyText(r.subspan(0, 4));
    t.txFreqText = BcdFrequencyText(r.subspan(4, 4));
    const std::string none = S(StringId::None, zh);
    t.decodeText = ToneWordText({r[8], r[9]}, none);
    t.encodeText = ToneWordText({r[10], r[11]}, none);

    // Byte 12: bit 0 compander, bits 1 and 2 option signalling (DTMF checked before FleetCall),
    // bits 3-4 busy lockout, bits 5-6 SP unmute; 0xFF means no option signalling, yet its bits
    // still pick busy index 3 and clear the SP unmute text.
    const int b12 = r[12];
    t.companderOn = b12 & 0x01;
    if (b12 == 0xFF)
        t.optSignalText = none;
    else if (b12 & 0x02)
        t.optSignalText = S(StringId::TestDTMF, zh);
    else if (b12 & 0x04)
        t.optSignalText = S(StringId::TestFleetCall, zh);
    else
        t.optSignalText = none;
    static const StringId busyIds[] = {StringId::Off, StringId::Carrier, StringId::TestQTDQT,
                                       StringId::OptionSignalling};
    // E.g. b12 = 0x2A sets bit 1 (Test DTMF), busy index (0x2A >> 3) & 3 = 1 (Carrier) and SP
    // unmute index (0x2A >> 5) & 3 = 1.
    t.busyLockText = S(busyIds[(b12 >> 3) & 3], zh);
    // The SP unmute texts name QT/DQT only when the decode tone's second byte is neither 0x00 nor
    // 0xFF.
    const bool decodeTone = r[9] != 0x00 && r[9] != 0xFF;
    switch ((b12 >> 5) & 3) {
    case 0:
        t.spUnmuteText = S(decodeTone ? StringId::TestQTDQT : StringId::Carrier, zh);
        break;
    case 1:
        t.spUnmuteText = S(decodeTone ? StringId::QTDQTPlusOptSig : StringId::CarrierPlusOptSig, zh);
        break;
    case 2:
        t.spUnmuteText = S(decodeTone ? StringId::QTDQTOrOptSig : StringId::CarrierOrOptSig, zh);
        break;
    default:
        t.spUnmuteText.clear();
        break;
    }

    const int b13 = r[13];
    // Byte 13: bit 4 wide, bit 5 high power, bit 6 beat shift.
    t.widthText = S((b13 & 0x10) ? StringId::Wide : StringId::Narrow, zh);
    t.powerText = S((b13 & 0x20) ? StringId::High : StringId::Low, zh);
    t.beatShiftOn = b13 & 0x40;

    const int b14 = r[14];
    // PTT ID byte: 0xB0 Off, 0xB1 On, and 0xB2-0xB9 a fleet list entry given by the low nibble
    // minus one, so 0xB2 prints entry 1 and 0xB9 entry 8; others print in hex.
    if (b14 == 0xB0)
        t.pttIdText = S(StringId::Off, zh);
    else if (b14 == 0xB1)
        t.pttIdText = S(StringId::On, zh);
    else if (b14 >= 0xB2 && b14 <= 0xB9)
        t.pttIdText = S(StringId::FleetList, zh) + " " + Num((b14 & 0x0F) - 1);
    else
        t.pttIdText = UnknownValueText(b14);

    // The low three bits of byte 15 plus one, so the autodial memory prints 1 to 8.
    t.autoDialText = Num((r[15] & 7) + 1);
    t.scanAddText = DisabledEnabled(ScanView::scanAdd(n).get(image), zh);
    return t;
}

std::vector<PlacedText> ReportChannelBlock(const RadioImage& image, int n, int slot, bool zh) {
    const CurrentChannelTexts t = DecodeReportChannel(image, n, zh);
    const int l = 13 + 11 * slot;
    // Priority Channel shows Enabled only for the channel whose number equals the stored priority
    // channel byte.
    const bool priority = ScanView{}.priorityChannel.get(image) == n;
    return {
        {l, 0, S(StringId::ColumnChannel, zh) + Num(n)},
        {l + 1, 4, S(StringId::RXFrequencyMHz, zh)},
        {l + 1, 35, t.rxFreqText, Value},
        {l + 1, 70, S(StringId::ColumnBusyChannelLockout, zh)},
        {l + 1, 105, t.busyLockText, Value},
        {l + 2, 4, S(StringId::TXFrequencyMHz, zh)},
        {l + 2, 35, t.txFreqText, Value},
        {l + 2, 70, S(StringId::PTTIDType, zh)},
        {l + 2, 105, t.pttIdText, Value},
        {l + 3, 4, S(StringId::ColumnQTDQTDecode, zh)},
        {l + 3, 35, t.decodeText, Value},
        {l + 3, 70, S(StringId::ColumnAutodialMemory, zh)},
        {l + 3, 105, t.autoDialText, Value},
        {l + 4, 4, S(StringId::ColumnQTDQTEncode, zh)},
        {l + 4, 35, t.encodeText, Value},
        {l + 4, 70, S(StringId::ColumnBeatShift, zh)},
        {l + 4, 105, DisabledEnabled(t.beatShiftOn, zh), Value},
        {l + 5, 4, S(StringId::ColumnOptionSignalling, zh)},
        {l + 5, 35, t.optSignalText, Value},
        {l + 5, 70, S(StringId::ColumnScanAdd, zh)},
        {l + 5, 105, t.scanAddText, Value},
        {l + 6, 4, S(StringId::ColumnSPUnmute, zh)},
        {l + 6, 35, t.spUnmuteText, Value},
        {l + 6, 70, S(StringId::ColumnPriorityChannel, zh)},
        {l + 6, 105, DisabledEnabled(priority, zh), Value},
        {l + 7, 4, S(StringId::ColumnTXPower, zh)},
        {l + 7, 35, t.powerText, Value},
        {l + 7, 70, S(StringId::ColumnCompander, zh)},
        {l + 7, 105, DisabledEnabled(t.companderOn, zh), Value},
        {l + 8, 4, S(StringId::ColumnWideNarrow, zh)},
        {l + 8, 35, t.widthText, Value},
    };
}

ReportModelTexts ReportModelTextsFor(std::uint8_t modelCode, std::uint8_t bandCode) {
    struct UhfBand {
        std::uint8_t band;
        const char* radioType;
        const char* frequency;
    };
    // Band code, radio type and frequency range of the UHF bands shared by the three model codes.
    static const UhfBand uhf[] = {{0x21, "M", "450-490MHz"},  {0x33, "C", "440-480MHz"},
                                  {0x43, "C2", "400-430MHz"}, {0x63, "C5", "370-390MHz"},
                                  {0x53, "C6", "350-370MHz"}, {0x83, "", "490-512MHz"}};
    // A band found here with a model other than F8, F9 or FC falls through to the single cases
    // below.
    for (const UhfBand& u : uhf) {
        if (u.band != bandCode)
            continue;
        if (modelCode == code::ModelF8)
            return {"KARVO(UHF)", u.radioType, u.frequency};
        if (modelCode == code::ModelF9)
            return {"KARVO(UHF2)", u.radioType, u.frequency};
        if (modelCode == code::ModelFC)
            return {"KARVO(UHF3)", u.radioType, u.frequency};
    }
    // Pairs outside the UHF table, matched on both codes; e.g. F9 with band 0x03 gives VHF2 at
    // 150-174MHz, and FC with 0x73 gives UHF3, type C7, at 400-470MHz.
    if (modelCode == code::ModelF8 && bandCode == 0x01)
        return {"KARVO(VHF)", "M", "136-174MHz"};
    if (modelCode == code::ModelF9 && bandCode == 0x02)
        return {"KARVO(VHF2)", "", "136-150MHz"};
    if (modelCode == code::ModelF9 && bandCode == 0x03)
        return {"KARVO(VHF2)", "", "150-174MHz"};
    if (modelCode == code::ModelFC && bandCode == 0x01)
        return {"KARVO(VHF3)", "M", "136-174MHz"};
    if (modelCode == code::ModelFC && bandCode == 0x73)
        return {"KARVO(UHF3)", "C7", "400-470MHz"};
    // Any other pair gets a default-built ReportModelTexts.
    return {};
}

} // namespace karvo
