/*
 * Checks how a 16-byte channel record turns into the twelve texts of the channel editor and back,
 * and how the channel grid is laid out, filled and counted. LoadChannelTable copies the records
 * into the codec's working table, and DecodeChannel turns one channel into CurrentChannelTexts.
 * StoreChannelRow writes the texts into the image record and the grid row, and refuses the whole
 * store when any text cannot be held. RefreshChannelGrid decodes every channel into the grid rows
 * and sets the grid's free-byte text, optionally laying the grid out for the model first. Records
 * are compared as whole hex strings, so any changed byte shows.
 */
#include "model/app_state.h"
#include "model/bcd.h"
#include "model/channel_codec.h"
#include "model/channel_grid_geometry.h"
#include "model/tone_list.h"
#include "support/plain_grid.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::PlainGrid;

using karvo::test::hex;
using karvo::test::setRecord;

namespace {

// Copies the 16 bytes of one channel's record out of the document image.
QByteArray record(const AppState& s, int channel) {
    const auto r = s.document.image.range(addr::channelRecord(channel), 16);
    return QByteArray(reinterpret_cast<const char*>(r.data()), 16);
}

// A 16-channel image with every channel record empty.
AppState emptyState(bool chinese = false) {
    AppState s;
    s.session.languageChinese = chinese;
    // Band 01 with model F8 gives the 16-channel layout (see layoutForModel). PTT ID type 0 reads
    // byte 14 as DTMF, and scan-add bits of 0 make every channel read No. The records keep the
    // default FF bytes of the image, the cleared state.
    s.document.image.setBandCode(0x01);
    s.document.image.setModelCode(code::ModelF8);
    s.document.image.set(addr::PttIdType, 0);
    s.document.image.set(addr::ScanAddBits, 0);
    s.document.image.set(addr::ScanAddBitsHigh, 0);
    s.session.transferMode = TransferMode::Read;
    return s;
}

// Changes only the image codes to an 8-channel model. document.eightChannelModel follows only when
// a test sets it or LayoutChannelGrid runs, as refreshRelaysOutOnlyWhenAsked shows.
void makeEightChannelModel(AppState& s) {
    s.document.image.setBandCode(0x01);
    s.document.image.setModelCode(code::ModelF9);
}

// Lists the texts in ChannelText order; the first nine are also the grid's data columns in the
// same order.
QStringList columns(const CurrentChannelTexts& t) {
    return {QString::fromStdString(t.rxFreqText),   QString::fromStdString(t.txFreqText),
            QString::fromStdString(t.decodeText),   QString::fromStdString(t.encodeText),
            QString::fromStdString(t.powerText),    QString::fromStdString(t.widthText),
            QString::fromStdString(t.scanAddText),  QString::fromStdString(t.optSignalText),
            QString::fromStdString(t.pttIdText),    QString::fromStdString(t.spUnmuteText),
            QString::fromStdString(t.busyLockText), QString::fromStdString(t.autoDialText)};
}

// Returns the nine text cells of a grid row; the channel-number cell in column 0 is not among
// them.
QStringList rowOf(const PlainGrid& g, int r) {
    QStringList out;
    for (const auto& c : g.row(r))
        out << QString::fromStdString(c);
    return out;
}

// Fills the fields in column order. A shorter list leaves the later fields as a default
// CurrentChannelTexts has them, so store rows can pass nine texts and leave sp unmute, busy lock
// and auto dial unset.
CurrentChannelTexts textsOf(const QStringList& l) {
    CurrentChannelTexts t;
    std::string* fields[] = {&t.rxFreqText, &t.txFreqText,   &t.decodeText,   &t.encodeText,
                             &t.powerText,  &t.widthText,    &t.scanAddText,  &t.optSignalText,
                             &t.pttIdText,  &t.spUnmuteText, &t.busyLockText, &t.autoDialText};
    for (int i = 0; i < l.size() && i < 12; ++i)
        *fields[i] = l[i].toStdString();
    return t;
}

} // namespace

class TestChannelCodec : public QObject {
    Q_OBJECT
private slots:
    void scratchSetsEachTextInItsOwnField() {
        // Texts set one by one land in the column of their name; clearing keeps the editor's fields.
        ChannelScratch scratch;
        const QStringList values{"146.52000", "147.00000", "67.0", "D023N",  "Low",     "Narrow",
                                 "Yes",       "DTMF",      "On",   "QT/DQT", "Carrier", "3"};
        for (int i = 0; i < values.size(); ++i)
            scratch.setText(static_cast<ChannelText>(i), values[i].toStdString());
        QCOMPARE(columns(scratch.texts()), values);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(QString::fromStdString(scratch.text(static_cast<ChannelText>(i))), values[i]);
        scratch.setBeatShift(true);
        scratch.setCompander(true);
        // clearTableTexts empties the nine texts that have grid columns, but keeps sp unmute, busy
        // lock, auto dial and both flags.
        scratch.clearTableTexts();
        QCOMPARE(columns(scratch.texts()),
                 (QStringList{"", "", "", "", "", "", "", "", "", "QT/DQT", "Carrier", "3"}));
        QVERIFY(scratch.texts().beatShiftOn);
        QVERIFY(scratch.texts().companderOn);
    }

    // Record c starts at an address whose low byte is 0x10 × c. Writing each byte's own low
    // address byte therefore makes byte k of channel c equal to (0x10 × c + k) & 0xFF. All 16
    // records are copied even for an 8-channel model.
    void loadChannelTableCopiesAllSixteenRecords() {
        AppState s = emptyState();
        makeEightChannelModel(s);
        for (int a = addr::channelRecord(1); a < addr::channelRecord(17); ++a)
            s.document.image.set(a, static_cast<std::uint8_t>(a & 0xFF));
        LoadChannelTable(s.document, s.codec);
        for (int c = 1; c <= 16; ++c)
            for (int k = 0; k < 16; ++k)
                QCOMPARE(s.codec.channelTable()[c - 1][k], (0x10 * c + k) & 0xFF);
    }

    // Record bytes: 0–3 RX and 4–7 TX frequency, 8–9 decode and 10–11 encode tone words, 12 and 13
    // bit fields, 14 PTT ID, 15 auto dial. Auto dial shows (byte 15 & 7) + 1, so F8 gives 1, FC
    // gives 5 and FF gives 8. Compander is bit 0 of byte 12 and beat shift is 0x40 of byte 13. An
    // RX that reads as none shows 000.00000, but a missing TX shows empty.
    void decode_data() {
        QTest::addColumn<QByteArray>("rec");
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("compander");
        QTest::addColumn<bool>("beatShift");

        const QString none = "None";
        QTest::newRow("cleared record")
            << hex("ffffffffffffffffffffffffffffffff") << 0 << false
            << QStringList{"000.00000",         "", none, none, "High", "Wide", "No", "", "On", "",
                           "Option Signalling", "8"}
            << true << true;
        // Bits 1–2 of byte 12 choose opt signal: 0 None, 1 DTMF (02), 2 FleetCall (04), and 3 of a
        // cleared record shows empty. In byte 13, 0x20 set reads High and 0x10 set reads Wide, so
        // DF is Low/Wide and AF High/Narrow.
        QTest::newRow("146.52 simplex QT")
            << hex("00206514002065149e029e0281dfb0f8") << 0 << false
            << QStringList{"146.52000", "146.52000", "67.0", "67.0",    "Low", "Wide",
                           "No",        "None",      "Off",  "Carrier", "Off", "1"}
            << true << true;
        QTest::newRow("DQT normal and inverted")
            << hex("00206514000000051328 13a8 02 af b1 fc") << 0 << false
            << QStringList{"146.52000", "050.00000", "D023N", "D023I",   "High", "Narrow",
                           "No",        "DTMF",      "On",    "Carrier", "Off",  "5"}
            << false << false;
        // TX 00000000 and 000000FF both have a top byte that means no frequency, so TX shows empty
        // and the record reads as receive only.
        QTest::newRow("receive only 00000000")
            << hex("0020651400000000ffffffff04ff b0 f8") << 0 << false
            << QStringList{"146.52000", "",          none,  none,      "High", "Wide",
                           "No",        "FleetCall", "Off", "Carrier", "Off",  "1"}
            << false << true;
        // Byte 12 bits 3–4 give sp unmute (Carrier, Carrier + Opt.Sig., Carrier or Opt.Sig.,
        // empty) and bits 5–6 give busy lock (Off, Carrier, QT/DQT, Option Signalling); 2A gives 1
        // and 1, 50 gives 2 and 2.
        QTest::newRow("receive only 000000ff")
            << hex("00206514000000ff ec29 3e06 2a ff b0 f8") << 0 << false
            << QStringList{"146.52000", "",   "D754N", "159.8", "High",
                           "Wide",      "No", "DTMF",  "Off",   "Carrier + Opt.Sig.",
                           "Carrier",   "1"}
            << false << true;
        QTest::newRow("sp unmute or, busy qt")
            << hex("00206514 00206514 ed09 0001 50 ff b0 f8") << 0 << false
            << QStringList{"146.52000", "146.52000",           "254.1",  "25.6", "High", "Wide", "No", "None",
                           "Off",       "Carrier or Opt.Sig.", "QT/DQT", "1"}
            << false << true;
        // The tone words 9E 00 (high byte 0) and 12 FF read as none, just as ToneWordText reads
        // them.
        QTest::newRow("none words for odd tone words")
            << hex("00206514 00206514 9e00 12ff 00 ff b0 f8") << 0 << false
            << QStringList{"146.52000", "146.52000", none,  none,      "High", "Wide",
                           "No",        "None",      "Off", "Carrier", "Off",  "1"}
            << false << true;
        QTest::newRow("QT word above 999.9 reads as none")
            << hex("00206514 00206514 5046 ff5f 00 ff b0 f8") << 0 << false
            << QStringList{"146.52000", "146.52000", none,  none,      "High", "Wide",
                           "No",        "None",      "Off", "Carrier", "Off",  "1"}
            << false << true;
        // An RX top byte of 00 makes the record read as unprogrammed, yet the TX frequency still
        // decodes.
        QTest::newRow("rx msb 00 is unprogrammed")
            << hex("12345600 00206514 ffff ffff ff ff ff ff") << 0 << false
            << QStringList{"000.00000", "146.52000",         none, none, "High", "Wide", "No", "", "On",
                           "",          "Option Signalling", "8"}
            << true << true;
        QTest::newRow("non-BCD rx")
            << hex("00000a14 ffffffff ffff ffff ff ff ff ff") << 0 << false
            << QStringList{"141.00000",         "", none, none, "High", "Wide", "No", "", "On", "",
                           "Option Signalling", "8"}
            << true << true;
        // Chinese mode switches every word to its Chinese form; frequencies and the auto dial
        // number stay as digits.
        QTest::newRow("chinese words") << hex("00206514 00206514 ffff ffff 00 80 b0 f8") << 0 << true
                                       << QStringList{"146.52000", "146.52000", "无", "无",   "低", "窄带",
                                                      "无",        "无",        "关", "载波", "关", "1"}
                                       << false << false;
        // PTT ID type 1 reads the low nibble of byte 14 as a FleetCall word: B5 has 5, Fleet List
        // 4.
        QTest::newRow("chinese fleet list")
            << hex("00206514 00206514 ffff ffff 78 ff b5 f8") << 1 << true
            << QStringList{"146.52000", "146.52000", "无",       "无", "高",       "宽带",
                           "无",        "无",        "队列表 4", "",   "可选信令", "1"}
            << false << true;
    }
    void decode() {
        QFETCH(QByteArray, rec);
        QFETCH(int, pttIdType);
        QFETCH(bool, chinese);
        QFETCH(QStringList, texts);
        QFETCH(bool, compander);
        QFETCH(bool, beatShift);
        AppState s = emptyState(chinese);
        // The PTT ID type is set before loading and decoding, because it decides how byte 14
        // reads.
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        setRecord(s, 5, rec);
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 5);
        QCOMPARE(columns(s.codec.texts()), texts);
        QCOMPARE(s.codec.texts().companderOn, compander);
        QCOMPARE(s.codec.texts().beatShiftOn, beatShift);
    }

    // Both frequencies here have a 00 top byte. Decoding zeroes bytes 0–7 of that channel in the
    // codec's table (index 1 is channel 2), while the record in the image keeps its bytes.
    void decodeZeroesAbsentFrequenciesInTheWorkingCopyOnly() {
        AppState s = emptyState();
        setRecord(s, 2, hex("12345600 11223300 ffff ffff ff ff ff ff"));
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 2);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(s.codec.channelTable()[1][k], 0);
        QCOMPARE(record(s, 2), hex("12345600 11223300 ffff ffff ff ff ff ff"));
    }

    // Under DTMF (type 0), byte 14 shows On when bit 0 is set, so B1 and 05 are On and B0 is Off.
    // Types other than 0 and 1 show an empty PTT ID.
    void pttIdText_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<QString>("text");
        QTest::newRow("dtmf b0") << 0 << 0xB0 << "Off";
        QTest::newRow("dtmf b1") << 0 << 0xB1 << "On";
        QTest::newRow("dtmf 05") << 0 << 0x05 << "On";
        // FleetCall words are tabled in fleetCallPttIdWord; these show the decoder goes through it.
        QTest::newRow("fleet b4") << 1 << 0xB4 << "Fleet List 3";
        QTest::newRow("fleet bf") << 1 << 0xBF << "Off";
        QTest::newRow("type 2") << 2 << 0xB1 << "";
        QTest::newRow("type ff") << 0xFF << 0xB1 << "";
    }
    void pttIdText() {
        QFETCH(int, type);
        QFETCH(int, byte14);
        QFETCH(QString, text);
        AppState s = emptyState();
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(type));
        setRecord(s, 1, hex("00206514 ffffffff ffff ffff ff ff 00 f8"));
        s.document.image.set(addr::channelRecord(1) + 14, static_cast<std::uint8_t>(byte14));
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 1);
        QCOMPARE(QString::fromStdString(s.codec.texts().pttIdText), text);
    }

    // The one table of the FleetCall PTT ID words, used by the decoder and the language switch.
    void fleetCallPttIdWord_data() {
        // Values 0 and 1 are Off and Own, values 2 to 9 are Fleet List 1 to 8 (value − 1), and 10
        // to 15 fall back to Off.
        QTest::addColumn<int>("low4");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("0 off") << 0 << "Off"
                               << "关";
        QTest::newRow("1 own") << 1 << "Own"
                               << "自身";
        QTest::newRow("2 first list") << 2 << "Fleet List 1"
                                      << "队列表 1";
        QTest::newRow("4") << 4 << "Fleet List 3"
                           << "队列表 3";
        QTest::newRow("9 last list") << 9 << "Fleet List 8"
                                     << "队列表 8";
        QTest::newRow("10 past the lists") << 10 << "Off"
                                           << "关";
        QTest::newRow("11") << 11 << "Off"
                            << "关";
        QTest::newRow("15") << 15 << "Off"
                            << "关";
    }
    void fleetCallPttIdWord() {
        QFETCH(int, low4);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QCOMPARE(QString::fromStdString(FleetCallPttIdWord(low4, ChannelWords::of(false))), english);
        QCOMPARE(QString::fromStdString(FleetCallPttIdWord(low4, ChannelWords::of(true))), chinese);
    }

    // Channels 1–8 use bits 0–7 of ScanAddBits and channels 9–16 use bits 0–7 of ScanAddBitsHigh,
    // so 0x04 is channel 3 and 0x08 is channel 12.
    void scanAddBits() {
        AppState s = emptyState();
        s.document.image.set(addr::ScanAddBits, 0x04);     // channel 3
        s.document.image.set(addr::ScanAddBitsHigh, 0x08); // channel 12
        LoadChannelTable(s.document, s.codec);
        for (int c = 1; c <= 16; ++c) {
            DecodeChannel(s.document, s.session.languageChinese, s.codec, c);
            QCOMPARE(s.codec.texts().scanAddText, std::string(c == 3 || c == 12 ? "Yes" : "No"));
        }
    }

    // On an all-cleared image, refresh empties rows 1–16, leaves the title row alone and counts 16
    // × 16 = 256 free bytes. It moves the current channel from 7 back to 1. The codec ends with
    // the texts of a cleared record, and the image itself does not change.
    void refreshAllEmptyImage() {
        AppState s = emptyState();
        s.cursor.currentChannel = 7;
        PlainGrid g;
        g.fillAll("x");
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, false);
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(rowOf(g, r), QStringList(9, ""));
        QCOMPARE(g.cellText(0, 1), std::string("x")); // titles untouched
        QCOMPARE(g.freeBytes, std::string("256"));
        QCOMPARE(s.cursor.currentChannel, 1);
        QCOMPARE(columns(s.codec.texts()), (QStringList{"000.00000", "", "None", "None", "High", "Wide", "No",
                                                        "", "On", "", "Option Signalling", "8"}));
        QVERIFY(s.codec.texts().companderOn);
        QVERIFY(s.codec.texts().beatShiftOn);
        QCOMPARE(s.document.image, emptyState().document.image);
    }

    void refreshAWhollyErasedImage() {
        AppState s; // every byte 0xFF: no model, no PTT ID type, every scan-add bit set
        PlainGrid g(9);
        g.fillAll("x");
        // With layOutFirst true, the 9-row grid grows to 17 rows because model FF is not an
        // 8-channel model. PTT ID type FF gives an empty PTT ID, and all scan-add bits set give
        // Yes.
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, true);
        QCOMPARE(g.gridRowCount(), 17);
        QVERIFY(!s.document.eightChannelModel);
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(rowOf(g, r), QStringList(9, ""));
        QCOMPARE(g.freeBytes, std::string("256"));
        QCOMPARE(s.codec.texts().pttIdText, std::string());
        QCOMPARE(s.codec.texts().scanAddText, std::string("Yes"));
        QCOMPARE(s.document.image, AppState{}.document.image);
    }

    // Three programmed records use 3 × 16 bytes, leaving 208; record 7 is not counted. Row 4 shows
    // High/Narrow from byte 13 EF and, under FleetCall, Fleet List 7 from byte 14 B8.
    void refreshWritesProgrammedRowsAndCountsThem() {
        AppState s = emptyState();
        s.document.image.set(addr::PttIdType, 1);
        setRecord(s, 1, hex("00206514 00206514 9e02 9e02 f9 ff b0 f8"));
        setRecord(s, 4, hex("00206514 ffffffff 1328 ffff f9 ef b8 f8"));
        setRecord(s, 16, hex("00504015 00504015 ffff ffff f9 ff b8 f8"));
        // RX most significant byte 00: not programmed, however the other bytes look.
        setRecord(s, 7, hex("12345600 00206514 9e02 9e02 f9 ff b0 f8"));
        s.document.image.set(addr::ScanAddBits, 0x01);
        PlainGrid g;
        g.fillAll("x");
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, false);
        QCOMPARE(rowOf(g, 1), (QStringList{"146.52000", "146.52000", "67.0", "67.0", "High", "Wide", "Yes",
                                           "None", "Off"}));
        QCOMPARE(rowOf(g, 4), (QStringList{"146.52000", "", "D023N", "None", "High", "Narrow", "No", "None",
                                           "Fleet List 7"}));
        QCOMPARE(rowOf(g, 16).first(), QString("154.05000"));
        QCOMPARE(rowOf(g, 2), QStringList(9, ""));
        QCOMPARE(rowOf(g, 7), QStringList(9, ""));
        QCOMPARE(g.freeBytes, std::string("208"));
    }

    // Only rows 1–8 are refreshed: rows 9–16 keep their x and record 12 is ignored, so 8 × 16 − 16
    // = 112 bytes are free.
    void refreshEightChannelModel() {
        AppState s = emptyState();
        makeEightChannelModel(s);
        s.document.eightChannelModel = true;
        setRecord(s, 2, hex("00206514 00206514 ffff ffff f9 ff b0 f8"));
        setRecord(s, 12, hex("00206514 00206514 ffff ffff f9 ff b0 f8"));
        PlainGrid g;
        g.fillAll("x");
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, false);
        QCOMPARE(rowOf(g, 2).first(), QString("146.52000"));
        QCOMPARE(rowOf(g, 1), QStringList(9, ""));
        for (int r = 9; r <= 16; ++r)
            QCOMPARE(rowOf(g, r), QStringList(9, "x"));
        QCOMPARE(g.freeBytes, std::string("112"));
    }

    // The grid is first laid out for the 16-channel F8, then the image switches to F9 band 01.
    // Asking for a layout shrinks the grid to 9 rows (height 2400) and sets eightChannelModel,
    // leaving 8 × 16 − 16 = 112 free. Without it the 17 rows stay, the flag stays false, and 16 ×
    // 16 − 16 = 240 are free.
    void refreshRelaysOutOnlyWhenAsked_data() {
        QTest::addColumn<bool>("layOutFirst");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("eight");
        QTest::addColumn<std::string>("free");
        QTest::newRow("laid out first") << true << 9 << true << std::string("112");
        QTest::newRow("as laid out") << false << 17 << false << std::string("240");
    }
    void refreshRelaysOutOnlyWhenAsked() {
        QFETCH(bool, layOutFirst);
        QFETCH(int, rows);
        QFETCH(bool, eight);
        QFETCH(std::string, free);
        AppState s = emptyState();
        PlainGrid g;
        LayoutChannelGrid(s.document, g);
        QCOMPARE(g.gridRowCount(), 17);
        makeEightChannelModel(s);
        setRecord(s, 3, hex("00206514 00206514 ffff ffff f9 ff b0 f8"));
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, layOutFirst);
        QCOMPARE(g.gridRowCount(), rows);
        QCOMPARE(g.gridLayout().height, eight ? 2400 : 4440);
        QCOMPARE(s.document.eightChannelModel, eight);
        QCOMPARE(g.freeBytes, free);
    }

    // F9 is an 8-channel model with band 01, 71 or 21 but not with 33; every other case here gets
    // 17 rows. The last three layout values are 120, 75 and 10650 in every row.
    void layoutForModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        QTest::newRow("F9 band 01") << 0xF9 << 0x01 << 9 << 2400;
        QTest::newRow("F9 band 71") << 0xF9 << 0x71 << 9 << 2400;
        QTest::newRow("F9 band 21") << 0xF9 << 0x21 << 9 << 2400;
        QTest::newRow("F9 band 33") << 0xF9 << 0x33 << 17 << 4440;
        QTest::newRow("F8 band 01") << 0xF8 << 0x01 << 17 << 4440;
        QTest::newRow("FF FF") << 0xFF << 0xFF << 17 << 4440;
    }
    void layoutForModel() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(int, rows);
        QFETCH(int, height);
        AppState s = emptyState();
        s.document.image.setModelCode(static_cast<std::uint8_t>(model));
        s.document.image.setBandCode(static_cast<std::uint8_t>(band));
        // Starting from 3 rows shows that layout adds empty rows and keeps the text of the rows it
        // already had.
        PlainGrid g(3);
        g.fillAll("x");
        LayoutChannelGrid(s.document, g);
        QCOMPARE(g.gridLayout(), (ChannelGridLayout{rows, height, 120, 75, 10650}));
        QCOMPARE(s.document.eightChannelModel, rows == 9);
        QCOMPARE(g.cellText(rows - 1, 1), std::string()); // new rows are empty
        QCOMPARE(g.cellText(1, 1), std::string("x"));     // kept rows keep their text
    }

    // Columns of width 0 are hidden. Refresh leaves their cells empty, though the texts are still
    // decoded: byte 12 FB gives DTMF and byte 14 B1 gives On. After the refresh the codec holds
    // channel 16's texts.
    void hiddenColumnsStayEmpty() {
        AppState s = emptyState();
        setRecord(s, 1, hex("00206514 00206514 ffff ffff fb ff b1 f8"));
        PlainGrid g;
        g.setGridColumnWidth(ColOptSignal, 0);
        g.setGridColumnWidth(ColPttId, 0);
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, false);
        QCOMPARE(g.cellText(1, ColOptSignal), std::string());
        QCOMPARE(g.cellText(1, ColPttId), std::string());
        QCOMPARE(g.cellText(1, ColScanAdd), std::string("No"));
        QCOMPARE(s.codec.texts().pttIdText, std::string("On")); // channel 16, the last decoded
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 1);
        QCOMPARE(s.codec.texts().optSignalText, std::string("DTMF"));
        QCOMPARE(s.codec.texts().pttIdText, std::string("On"));

        // A store keeps hidden cells empty too, and leaves the fields they would set.
        s.codec.setText(ChannelText::OptSignal, {});
        s.codec.setText(ChannelText::PttId, {});
        // Empty opt signal and PTT ID texts leave their bits in bytes 12 and 14 alone, so the
        // record keeps FB and B1 and the hidden cell stays empty.
        StoreChannelRow(s.document, s.session, s.codec, g, 1);
        QCOMPARE(g.cellText(1, ColOptSignal), std::string());
        QCOMPARE(record(s, 1), hex("00206514 00206514 ffff ffff fb ff b1 f8"));
    }

    // Free bytes come from the RX cells of the grid, 16 bytes per used row out of 16 × 16 or 8 ×
    // 16. Empty cells are free, and so are cells that read as zero. Row 12 is set to 146 in every
    // case but counts only when 16 channels count, which the comparison subtracts.
    void freeBytesFromGrid_data() {
        QTest::addColumn<QStringList>("rxCells");
        QTest::addColumn<bool>("eight");
        QTest::addColumn<int>("free");
        QTest::newRow("empty 16") << QStringList{} << false << 256;
        QTest::newRow("empty 8") << QStringList{} << true << 128;
        QTest::newRow("two of 16") << QStringList{"146.52000", "", "440"} << false << 224;
        QTest::newRow("zero counts as free")
            << QStringList{"000.00000", "0", "abc", "0.000001", " 0.5 MHz"} << false << 224;
        QTest::newRow("eight full") << QStringList(8, "146.0") << true << 0;
    }
    void freeBytesFromGrid() {
        QFETCH(QStringList, rxCells);
        QFETCH(bool, eight);
        QFETCH(int, free);
        AppState s = emptyState();
        s.document.eightChannelModel = eight;
        PlainGrid g;
        for (int i = 0; i < rxCells.size(); ++i)
            g.setCellText(i + 1, ColRxFreq, rxCells[i].toStdString());
        g.setCellText(12, ColRxFreq, "146"); // beyond the 8-channel rows
        QCOMPARE(FreeBytesFromGrid(s.document, g), free - (eight ? 0 : 16));
    }

    // Each row starts from a given record, so the expected bytes show what a store keeps. An empty
    // frequency writes FFFFFFFF and an empty tone text writes 0000. An empty opt signal or PTT ID
    // keeps its byte, and so does a PTT ID word that does not belong to the current type. Byte 15
    // changes only for an empty auto dial text: FC turns to F8, while 5 and 1 leave FC and FF.
    void store_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QByteArray>("after");

        const QByteArray cleared = hex("ffffffffffffffffffffffffffffffff");
        QTest::newRow("146.52 with QT and DQT")
            << cleared
            << QStringList{"146.52000", "146.00625", "67.0", "D023I", "High", "Wide", "Yes", "None", "Off"}
            << 0 << false << hex("00206514 25066014 9e02 13a8 f9 ff b0 f8");
        QTest::newRow("050 and DQT 754 low narrow")
            << cleared
            << QStringList{"050.00000", "", "D754N", "254.1", "Low", "Narrow", "No", "FleetCall", "On"} << 0
            << false << hex("00000005 ffffffff ec29 ed09 fd cf b1 f8");
        QTest::newRow("opt signal DTMF keeps the other bits")
            << hex("00206514 ffffffff ffff ffff 05 40 b0 fc")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "DTMF", "Off", "", "", "5"}
            << 0 << false << hex("00206514 ffffffff ffff ffff 03 ff b0 fc");
        QTest::newRow("empty opt signal keeps byte 12")
            << hex("00206514 ffffffff ffff ffff 05 40 b0 fc")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "", "Off", "", "", "5"}
            << 0 << false << hex("00206514 ffffffff ffff ffff 05 ff b0 fc");
        QTest::newRow("empty auto dial gives f8")
            << hex("00206514 ffffffff ffff ffff 05 40 b0 fc")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "", "Off"} << 0 << false
            << hex("00206514 ffffffff ffff ffff 05 ff b0 f8");
        QTest::newRow("fleet list 3")
            << cleared
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "Fleet List 3"}
            << 1 << false << hex("00206514 ffffffff ffff ffff f9 ff b4 f8");
        QTest::newRow("fleet own") << cleared << QStringList{"146.52000", "",    "None", "None", "High",
                                                             "Wide",      "Yes", "None", "Own"}
                                   << 1 << false << hex("00206514 ffffffff ffff ffff f9 ff b1 f8");
        QTest::newRow("fleet off") << cleared << QStringList{"146.52000", "",    "None", "None", "High",
                                                             "Wide",      "Yes", "None", "Off"}
                                   << 1 << false << hex("00206514 ffffffff ffff ffff f9 ff b0 f8");
        QTest::newRow("dtmf word under fleet call keeps byte 14")
            << hex("00206514 ffffffff ffff ffff f9 ff b7 f8")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "On"} << 1 << false
            << hex("00206514 ffffffff ffff ffff f9 ff b7 f8");
        QTest::newRow("ptt id type 2 keeps byte 14")
            << hex("00206514 ffffffff ffff ffff f9 ff 37 f8")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "Off"} << 2
            << false << hex("00206514 ffffffff ffff ffff f9 ff 37 f8");
        QTest::newRow("empty ptt id keeps byte 14")
            << hex("00206514 ffffffff ffff ffff f9 ff 37 f8")
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", ""} << 0 << false
            << hex("00206514 ffffffff ffff ffff f9 ff 37 f8");
        // In English mode the Chinese 无 as a decode text writes 0000, and 高 and 窄带 leave bits 0x30
        // of byte 13 as they were (0x10, Low/Wide).
        QTest::newRow("other language words keep power and width")
            << hex("00206514 ffffffff ffff ffff f9 10 b0 f8")
            << QStringList{"146.52000", "", "无", "None", "高", "窄带", "Yes", "None", "Off"} << 0 << false
            << hex("00206514 ffffffff 0000 ffff f9 9f b0 f8");
        QTest::newRow("chinese words")
            << cleared
            << QStringList{"146.52000", "", "无", "无", "低", "窄带", "有", "无", "开", "", "", "1"} << 0
            << true << hex("00206514 ffffffff ffff ffff f9 cf b1 ff");
        QTest::newRow("all texts empty") << hex("00206514 00206514 9e02 9e02 f9 ff b0 f8") << QStringList{}
                                         << 0 << false << hex("ffffffff ffffffff 0000 0000 f9 ff b0 f8");
    }
    // Channel 6 uses the low scan-add byte, the one byte outside the record that may change. The
    // grid row gets the first nine texts as given. The compander and beat shift flags are read
    // back from bytes 12 and 13 of the new record.
    void store() {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, texts);
        QFETCH(int, pttIdType);
        QFETCH(bool, chinese);
        QFETCH(QByteArray, after);
        AppState s = emptyState(chinese);
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        setRecord(s, 6, before);
        const RadioImage original = s.document.image;
        s.codec.setTexts(textsOf(texts));
        PlainGrid g;
        StoreChannelRow(s.document, s.session, s.codec, g, 6);
        QCOMPARE(record(s, 6).toHex(' '), after.toHex(' '));
        QCOMPARE(rowOf(g, 6), (texts + QStringList(12, "")).mid(0, 9));
        QCOMPARE(s.codec.texts().companderOn, (after.at(12) & 1) != 0);
        QCOMPARE(s.codec.texts().beatShiftOn, (after.at(13) & 0x40) != 0);
        // Nothing outside the record but the scan-add bit changes.
        for (int a = 0; a < addr::ImageSize; ++a)
            if ((a < addr::channelRecord(6) || a >= addr::channelRecord(7)) && a != addr::ScanAddBits)
                QCOMPARE(s.document.image.at(a), original.at(a));
    }

    // The record never gets bytes that read back as something else than the text: the whole store
    // is refused, the grid row and the image stay as they were.
    void storeRefusesTextsTheRecordCannotHold_data() {
        // column is a 1-based index into the twelve texts; every other text is storable, so each
        // row tests a single refusal.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::newRow("RX letters") << 1 << "abc";
        QTest::newRow("RX NaN") << 1 << "NaN";
        QTest::newRow("RX full-width digits") << 1 << "１４６.５２";
        QTest::newRow("RX exponent") << 1 << "1e308";
        QTest::newRow("RX below 10 MHz") << 1 << "9.99999";
        QTest::newRow("RX zero") << 1 << "000.00000";
        QTest::newRow("RX comma") << 1 << "146,52";
        QTest::newRow("RX negative") << 1 << "-146.52";
        QTest::newRow("RX 1000 MHz") << 1 << "1465.2";
        QTest::newRow("RX below 10 Hz") << 1 << "146.123456";
        QTest::newRow("RX trailing text") << 1 << "155.05 MHz";
        QTest::newRow("TX negative") << 2 << "-5";
        QTest::newRow("decode DQT digit 9") << 3 << "D9";
        QTest::newRow("decode DQT tail") << 3 << "D023NX";
        QTest::newRow("decode QT 1000.0") << 3 << "1000.0";
        QTest::newRow("encode QT 999.99999") << 4 << "999.99999";
        QTest::newRow("encode QT 819.2") << 4 << "819.2";
        QTest::newRow("encode QT 25.5") << 4 << "25.5";
        QTest::newRow("encode QT two decimals") << 4 << "88.55";
        QTest::newRow("encode QT 6553.6") << 4 << "6553.6";
    }
    void storeRefusesTextsTheRecordCannotHold() {
        QFETCH(int, column);
        QFETCH(QString, text);
        AppState s = emptyState();
        setRecord(s, 6, hex("00206514 00206514 9e02 1328 f9 ff b0 f8"));
        const RadioImage original = s.document.image;
        QStringList texts{"146.52000", "146.52000", "67.0", "D023N", "High", "Wide",
                          "Yes",       "None",      "Off",  "",      "",     "1"};
        texts[column - 1] = text;
        s.codec.setTexts(textsOf(texts));
        PlainGrid g;
        g.fillAll("x");
        // Both the check and the store refuse. The failed store returns false and leaves the image
        // and the grid row of x untouched.
        QVERIFY(!ChannelTextsStorable(s.codec, s.session.languageChinese));
        QVERIFY(!StoreChannelRow(s.document, s.session, s.codec, g, 6));
        QCOMPARE(s.document.image, original);
        QCOMPARE(rowOf(g, 6), QStringList(9, "x"));
    }

    // The limits: 010.00000 stores as 00000001, 999.99999 as 99999999, 25.6 as 0x0100 and 819.1 as
    // 0x1FFF. Decoding the stored record gives back the same four texts.
    void storeAcceptsTheLimitsOfTheRecord() {
        AppState s = emptyState();
        PlainGrid g;
        s.codec.setTexts(
            textsOf({"010.00000", "999.99999", "25.6", "819.1", "High", "Wide", "Yes", "None", "Off"}));
        QVERIFY(StoreChannelRow(s.document, s.session, s.codec, g, 2));
        QCOMPARE(record(s, 2).toHex(' '), hex("00000001 99999999 0001 ff1f f9 ff b0 f8").toHex(' '));
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 2);
        QCOMPARE(columns(s.codec.texts()).mid(0, 4),
                 (QStringList{"010.00000", "999.99999", "25.6", "819.1"}));
    }

    // Under DTMF type, a store with PTT ID On writes B1 into byte 14 and sets
    // session.checkPttIdCode; with Off the flag stays false.
    void storeMarksDtmfPttIdForTheWriteCheck() {
        AppState s = emptyState();
        PlainGrid g;
        s.codec.setTexts(textsOf({"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "Off"}));
        StoreChannelRow(s.document, s.session, s.codec, g, 1);
        QVERIFY(!s.session.checkPttIdCode);
        s.codec.setText(ChannelText::PttId, "On");
        StoreChannelRow(s.document, s.session, s.codec, g, 1);
        QVERIFY(s.session.checkPttIdCode);
        QCOMPARE(s.document.image.at(addr::channelRecord(1) + 14), 0xB1);
    }

    // In 16-channel mode the store sets or clears the channel's bit; channel 12 is bit 3 of the
    // high byte, so 0x30 becomes 0x38. An empty text keeps the bit. In 8-channel mode the high
    // byte becomes FF whatever the text.
    void storeScanAdd_data() {
        QTest::addColumn<bool>("eight");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("scanAdd");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("8 ch, 3 No") << true << 3 << "No" << 0xFB << 0xFF;
        QTest::newRow("8 ch, 3 Yes") << true << 3 << "Yes" << 0xFF << 0xFF;
        QTest::newRow("8 ch, empty text still sets 17F") << true << 3 << "" << 0xFF << 0xFF;
        QTest::newRow("16 ch, 12 Yes") << false << 12 << "Yes" << 0xFF << 0x38;
        QTest::newRow("16 ch, 12 No") << false << 12 << "No" << 0xFF << 0x30;
        QTest::newRow("16 ch, 3 No") << false << 3 << "No" << 0xFB << 0x30;
        QTest::newRow("16 ch, empty text keeps") << false << 12 << "" << 0xFF << 0x30;
    }
    void storeScanAdd() {
        QFETCH(bool, eight);
        QFETCH(int, channel);
        QFETCH(QString, scanAdd);
        QFETCH(int, low);
        QFETCH(int, high);
        AppState s = emptyState();
        if (eight)
            makeEightChannelModel(s);
        s.document.eightChannelModel = eight;
        s.document.image.set(addr::ScanAddBits, 0xFF);
        s.document.image.set(addr::ScanAddBitsHigh, 0x30);
        s.codec.setTexts(textsOf({"146.52000", "", "None", "None", "High", "Wide", scanAdd, "None", "Off"}));
        PlainGrid g;
        StoreChannelRow(s.document, s.session, s.codec, g, channel);
        QCOMPARE(int(s.document.image.at(addr::ScanAddBits)), low);
        QCOMPARE(int(s.document.image.at(addr::ScanAddBitsHigh)), high);
    }

    // Channel numbers 0, 17 and −1 write neither the image nor grid rows 0 and 17; the 18-row grid
    // gives a stray write to row 17 somewhere to show.
    void storeOutsideTheChannelsWritesNoRecord() {
        AppState s = emptyState();
        const RadioImage original = s.document.image;
        s.codec.setTexts(textsOf({"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "On"}));
        PlainGrid g(18);
        g.fillAll("x");
        StoreChannelRow(s.document, s.session, s.codec, g, 0);
        StoreChannelRow(s.document, s.session, s.codec, g, 17);
        StoreChannelRow(s.document, s.session, s.codec, g, -1);
        QCOMPARE(s.document.image, original);
        QCOMPARE(rowOf(g, 0), QStringList(9, "x"));
        QCOMPARE(rowOf(g, 17), QStringList(9, "x"));
    }

    // Channel 9's record is cleared, so every text takes its default and 146.52 becomes 146.52000.
    // The defaults write F8 into byte 15 of the image before any store. The store then sets
    // channel 9's scan-add bit, bit 0 of the high byte, giving 0x01.
    void newChannelDefaultsOnAClearedRecord() {
        AppState s = emptyState();
        s.cursor.currentChannel = 9;
        s.cursor.currentRow = 9;
        s.codec.setTexts(CurrentChannelTexts{});
        s.codec.setText(ChannelText::RxFreq, "146.52");
        SetNewChannelDefaults(s.document, s.session.languageChinese, s.cursor, s.codec,
                              s.codec.texts().rxFreqText);
        QCOMPARE(columns(s.codec.texts()), (QStringList{"146.52000", "", "None", "None", "High", "Wide",
                                                        "Yes", "None", "Off", "Carrier", "Off", "1"}));
        QCOMPARE(s.document.image.at(addr::channelRecord(9) + 15), 0xF8);
        PlainGrid g;
        StoreChannelRow(s.document, s.session, s.codec, g, s.cursor.currentRow);
        QCOMPARE(record(s, 9).toHex(' '), hex("00206514 ffffffff ffff ffff f9 ff b0 f8").toHex(' '));
        QCOMPARE(int(s.document.image.at(addr::ScanAddBitsHigh)), 0x01);
        QVERIFY(s.codec.texts().companderOn);
        QVERIFY(s.codec.texts().beatShiftOn);
        QCOMPARE(rowOf(g, 9),
                 (QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "None", "Off"}));
    }

    // Channel 2 is programmed, so its texts are kept and only RX changes, to 147.00000. With TX
    // now empty, the encode text becomes 无. The auto dial text stays 5 although byte 15 in the
    // image becomes F8. The store then writes that F8 and FFFF for the encode word.
    void newChannelDefaultsKeepTextsAndResetAutoDial() {
        AppState s = emptyState(true);
        s.document.image.set(addr::PttIdType, 1);
        setRecord(s, 2, hex("00206514 00206514 9e02 1328 f9 ef b4 fc"));
        LoadChannelTable(s.document, s.codec);
        DecodeChannel(s.document, s.session.languageChinese, s.codec, 2);
        s.cursor.currentChannel = 2;
        QCOMPARE(s.codec.texts().autoDialText, std::string("5"));
        s.codec.setText(ChannelText::TxFreq, {}); // receive only now
        SetNewChannelDefaults(s.document, s.session.languageChinese, s.cursor, s.codec, "147");
        QCOMPARE(s.codec.texts().rxFreqText, std::string("147.00000"));
        QCOMPARE(s.codec.texts().decodeText, std::string("67.0"));
        QCOMPARE(s.codec.texts().encodeText, std::string("无"));
        QCOMPARE(s.codec.texts().widthText, std::string("窄带"));
        QCOMPARE(s.codec.texts().pttIdText, std::string("队列表 3"));
        QCOMPARE(s.codec.texts().autoDialText, std::string("5"));
        QCOMPARE(int(s.document.image.at(addr::channelRecord(2) + 15)), 0xF8);
        PlainGrid g;
        StoreChannelRow(s.document, s.session, s.codec, g, 2);
        QCOMPARE(record(s, 2).toHex(' '), hex("00007014 ffffffff 9e02 ffff f9 ef b4 f8").toHex(' '));
    }

    // PTT ID type 2 has no PTT ID words, so the defaults clear the On text; 440.1 becomes
    // 440.10000.
    void newChannelDefaultsWithoutPttId() {
        AppState s = emptyState();
        s.document.image.set(addr::PttIdType, 2);
        s.codec.setTexts(CurrentChannelTexts{});
        s.codec.setText(ChannelText::PttId, "On");
        SetNewChannelDefaults(s.document, s.session.languageChinese, s.cursor, s.codec, "440.1");
        QCOMPARE(s.codec.texts().pttIdText, std::string());
        QCOMPARE(s.codec.texts().rxFreqText, std::string("440.10000"));
    }

    // Every text the tone list offers, in either language, must parse to a word that prints back
    // as the same text, with 无 or None as the none text.
    void everyToneTextRoundTrips() {
        for (bool chinese : {false, true}) {
            ToneList list;
            BuildToneList(list, chinese);
            const std::string none = chinese ? "无" : "None";
            for (const auto& text : list) {
                const auto word = ToneWordFromText(text, none);
                QVERIFY2(word.has_value(), text.c_str());
                QCOMPARE(ToneWordText(*word, none), text);
            }
        }
    }

    // A record as the program writes it survives decode and store unchanged.
    void decodeThenStoreKeepsEveryByte_data() {
        // Each row is a record written by a store, under a different PTT ID type, language or
        // model. Decoding it and storing it again must reproduce every byte, including a byte 14
        // that type 2 never reads.
        QTest::addColumn<QByteArray>("rec");
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("eight");
        QTest::newRow("qt, dtmf on") << hex("00206514 25066014 9e02 ed09 fb ff b1 f8") << 0 << false << false;
        QTest::newRow("dqt, fleet list 8")
            << hex("00504015 00504015 1328 eca9 ed cf b9 fa") << 1 << false << false;
        QTest::newRow("chinese receive only")
            << hex("00000005 ffffffff 3e06 ffff 9f bf b0 ff") << 1 << true << false;
        QTest::newRow("chinese own") << hex("99999999 00000044 ffff 13a8 63 ef b1 f8") << 1 << true << false;
        QTest::newRow("no ptt id") << hex("00206514 00206514 ffff ffff 81 8f 3c f8") << 2 << false << false;
        QTest::newRow("eight channels")
            << hex("00206514 00206514 9e02 9e02 f9 ff b0 f8") << 0 << false << true;
    }
    void decodeThenStoreKeepsEveryByte() {
        QFETCH(QByteArray, rec);
        QFETCH(int, pttIdType);
        QFETCH(bool, chinese);
        QFETCH(bool, eight);
        AppState s = emptyState(chinese);
        // In 8-channel mode a store sets the high scan-add byte to FF, so it starts as FF to let
        // the image compare equal afterwards.
        if (eight) {
            makeEightChannelModel(s);
            s.document.image.set(addr::ScanAddBitsHigh, 0xFF);
        }
        s.document.eightChannelModel = eight;
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        // 0x5A sets the bits of channels 2, 4, 5 and 7 only, so both Yes and No must survive the
        // round trip.
        s.document.image.set(addr::ScanAddBits, 0x5A);
        for (int c = 1; c <= 8; ++c)
            setRecord(s, c, rec);
        const RadioImage before = s.document.image;
        PlainGrid g;
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, g, false);
        // Each channel goes through load, decode and store in turn; the store rewrites grid row c
        // as well as the record.
        for (int c = 1; c <= 8; ++c) {
            LoadChannelTable(s.document, s.codec);
            DecodeChannel(s.document, s.session.languageChinese, s.codec, c);
            StoreChannelRow(s.document, s.session, s.codec, g, c);
        }
        QCOMPARE(s.document.image, before);
        // The grid rows written by the store equal those of the refresh.
        PlainGrid refreshed;
        RefreshChannelGrid(s.document, s.session.languageChinese, s.cursor, s.codec, refreshed, false);
        for (int c = 1; c <= 8; ++c)
            QCOMPARE(g.row(c), refreshed.row(c));
    }

    // The one table of the grid's column widths in twips; the windows show these.
    void columnWidths_data() {
        using Widths = std::array<int, ChannelGridColumns>;
        // Widths are for a grid 10650 twips wide, the width layoutForModel reports. At load the
        // last two columns get 0, which hides them, as hiddenColumnsStayEmpty relies on.
        QTest::addColumn<bool>("afterTransfer");
        QTest::addColumn<Widths>("expected");
        QTest::newRow("at load, signalling columns hidden")
            << false << Widths{1265, 1492, 1492, 1472, 1472, 1152, 1046, 1172, 0, 0};
        // Halves round to even (1171.5 and 745.5); the PTT ID column gets W / 110 more, rounded once.
        QTest::newRow("after a transfer, every column shown")
            << true << Widths{1065, 1172, 1172, 1172, 1172, 852, 746, 852, 1065, 1268};
    }
    // For the PTT ID column, 1171.5 plus 10650 / 110 ≈ 96.82 is 1268.32, giving 1268; rounding
    // 1171.5 to 1172 first would give 1269.
    void columnWidths() {
        using Widths = std::array<int, ChannelGridColumns>;
        QFETCH(bool, afterTransfer);
        QFETCH(Widths, expected);
        QCOMPARE(afterTransfer ? TransferColumnWidths(10650) : InitialColumnWidths(10650), expected);
    }

    // Titles go into row 0 and the channel numbers into column 0 of each channel row. The last
    // column's title and all data cells are left alone, so keep survives there. The opt signal
    // title is blank, and some Chinese titles carry trailing spaces.
    void gridFormat_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("corner");
        QTest::newRow("english 16") << false << 16
                                    << QStringList{"RX Frequency", "TX Frequency", "QT/DQT Dec", "QT/DQT Enc",
                                                   "TX Power",     "W/N",          "Scan Add",   "",
                                                   "keep"}
                                    << "Channel No.";
        QTest::newRow("chinese 8") << true << 8 << QStringList{"接收频率",    "发射频率",  "QT/DQT解码",
                                                               "QT/DQT编码 ", "发射功率 ", "宽/窄",
                                                               "扫描添加",    "   ",       "keep"}
                                   << "信道编号";
    }
    void gridFormat() {
        QFETCH(bool, chinese);
        QFETCH(int, channels);
        QFETCH(QStringList, titles);
        QFETCH(QString, corner);
        // One more row than channels, since row 0 holds the titles.
        PlainGrid g(channels + 1);
        g.fillAll("keep");
        ApplyGridFormat(g, ChannelGridFormat(chinese, channels));
        QCOMPARE(rowOf(g, 0), titles);
        QCOMPARE(QString::fromStdString(g.cellText(0, 0)), corner);
        for (int r = 1; r <= channels; ++r)
            QCOMPARE(g.cellText(r, 0), std::to_string(r));
        QCOMPARE(g.cellText(1, 1), std::string("keep"));
    }
};

QTEST_APPLESS_MAIN(TestChannelCodec)
#include "tst_channel_codec.moc"
