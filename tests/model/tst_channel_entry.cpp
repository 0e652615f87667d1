/*
 * Covers the channel table's entry paths: normalising typed frequency and tone text, filtering
 * pasted text, committing a typed cell into a channel's 16-byte record, list-editor choices, and
 * the cell the focus moves to after a list editor. Most slots build a Table, which blanks the
 * channel area, programs channel 3 and renders all 16 rows into a PlainGrid. A slot then calls
 * open, as an editor would, before any Enter or Choose call. It checks both the grid text and the
 * record bytes, read back through record(). Data-driven slots pair each input with the text shown,
 * the expected bytes and the warning flag.
 */
#include "model/app_state.h"
#include "model/bcd.h"
#include "model/channel_codec.h"
#include "model/channel_entry.h"
#include "model/tone_list.h"
#include "support/plain_grid.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::hex;
using karvo::test::PlainGrid;
using karvo::test::setRecord;

namespace {

// Channel 3's record. The frequencyCell rows show it rendered as RX and TX 146.52000, decode 67.0,
// encode D023N, High, Narrow and scan Yes. The spaces in the string only group the bytes for
// reading.
constexpr const char* Programmed = "00206514 00206514 9e02 1328 fb ef b1 fc";

// Copies a channel's 16 record bytes out of the image, so a slot can compare them with a hex()
// literal through toHex.
QByteArray record(const AppState& s, int channel) {
    const auto r = s.document.image.range(addr::channelRecord(channel), 16);
    return QByteArray(reinterpret_cast<const char*>(r.data()), 16);
}

// Gathers the text of every cell in row r in column order, so a whole rendered row can be compared
// with one QStringList.
QStringList rowOf(const PlainGrid& g, int r) {
    QStringList out;
    for (const auto& c : g.row(r))
        out << QString::fromStdString(c);
    return out;
}

// The channel table as it stands after its load: columns 8 and 9 hidden, channel 3 programmed.
struct Table {
    // The defaults give an F8 image on band 0x01, which frequencyEntry shows as 136-174 MHz.
    // pttIdType is written as a byte, so listItems can pick the PTT ID list per row.
    explicit Table(std::uint8_t model = code::ModelF8, std::uint8_t band = 0x01, int pttIdType = 0) {
        s.document.image.setModelCode(model);
        s.document.image.setBandCode(band);
        // 256 bytes is 16 records of 16 bytes, so every channel starts empty until setRecord
        // programs channel 3 below.
        s.document.image.fill(addr::channelRecord(1), 256, 0xFF);
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        // 0x04 marks channel 3 for scanning, matching its programmed record. frequencyCell expects
        // 0x14 after channel 5 gets a frequency, so channel n owns bit n-1 of this byte.
        s.document.image.set(addr::ScanAddBits, 0x04);
        s.document.image.set(addr::ScanAddBitsHigh, 0x00);
        // The tone lists are built before any row is rendered, because the decode and encode cells
        // are shown as tone texts.
        s.codec.buildToneLists(false);
        // A width of 0 hides the optional-signal and PTT ID columns. hiddenColumnsReadTheRecord
        // shows a hidden cell rendered empty, and CellAfterListEditor reads these widths to choose
        // the next cell.
        g.setGridColumnWidth(ColOptSignal, 0);
        g.setGridColumnWidth(ColPttId, 0);
        // The record is set after the fill, so that only channel 3 holds data. The rows are
        // rendered after it, so the grid starts in step with the image.
        setRecord(s, 3, hex(Programmed));
        for (int row = 1; row <= 16; ++row)
            ShowRecordInRow(s.document, s.session.languageChinese, s.codec, g, row);
    }
    // What opening a cell editor on `row` does first.
    void open(int row) { LoadCurrentChannelFromGrid(s.document, s.session.languageChinese, s.codec, g, row); }
    // Holds the image, session, cursor and codec that the entry functions take by reference.
    AppState s;
    // The grid in place of the real table. Cell text set here is what the Load, Enter and Choose
    // calls read back.
    PlainGrid g;
};

} // namespace

class TestChannelEntry : public QObject {
    Q_OBJECT
private slots:
    // Columns: the model and band codes put into the image, the typed text, the text shown,
    // whether an out-of-band warning is raised, and whether the value fell inside the entry
    // window. Values are snapped to the nearer of a 5 kHz and a 6.25 kHz raster. A value outside
    // the window is replaced by a band limit. Parsing stops at the first character that cannot
    // continue a plain decimal number.
    void frequencyEntry_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<bool>("inside");
        const int f8 = code::ModelF8;
        // 136-174 MHz, entry window 100-280.
        QTest::newRow("5 kHz raster") << f8 << 0x01 << "146.52"
                                      << "146.52000" << false << true;
        // 150.0125 is 150 plus two steps of 6.25 kHz, so it is already on a raster and is kept.
        QTest::newRow("6.25 kHz raster") << f8 << 0x01 << "150.0125"
                                         << "150.01250" << false << true;
        // The nearest 6.25 kHz point, 146.51250, is 0.2 kHz away. The nearest 5 kHz point,
        // 146.51000, is 2.3 kHz away, so the 6.25 kHz point wins.
        QTest::newRow("nearer 6.25") << f8 << 0x01 << "146.5123"
                                     << "146.51250" << false << true;
        // 146.0025 lies 2.5 kHz from both 146.00000 and 146.00500. The tie resolves to 146.00000,
        // the 6.25 kHz candidate.
        QTest::newRow("tie goes to 6.25") << f8 << 0x01 << "146.0025"
                                          << "146.00000" << false << true;
        // A hair above the midpoint, 146.00500 is strictly nearer and wins.
        QTest::newRow("just past the tie") << f8 << 0x01 << "146.00250000000001"
                                           << "146.00500" << false << true;
        QTest::newRow("on both rasters") << f8 << 0x01 << "146.005"
                                         << "146.00500" << false << true;
        QTest::newRow("lower band limit") << f8 << 0x01 << "136"
                                          << "136.00000" << false << true;
        QTest::newRow("upper band limit") << f8 << 0x01 << "174"
                                          << "174.00000" << false << true;
        // Above the band but still inside the entry window: the value is kept, but the warning is
        // raised.
        QTest::newRow("above band, in window") << f8 << 0x01 << "174.005"
                                               << "174.00500" << true << true;
        QTest::newRow("top of window") << f8 << 0x01 << "280"
                                       << "280.00000" << true << true;
        // Above the window: the text becomes the upper band limit and insideWindow is false.
        QTest::newRow("above window") << f8 << 0x01 << "280.005"
                                      << "174.00000" << true << false;
        QTest::newRow("300") << f8 << 0x01 << "300"
                             << "174.00000" << true << false;
        // Below the window: the text becomes the lower band limit.
        QTest::newRow("below window") << f8 << 0x01 << "99.995"
                                      << "136.00000" << true << false;
        // Text with no usable number is handled like a value below the window, so it gives the
        // lower band limit.
        QTest::newRow("lone point") << f8 << 0x01 << "."
                                    << "136.00000" << true << false;
        QTest::newRow("lone 0") << f8 << 0x01 << "0"
                                << "136.00000" << true << false;
        // The second point ends the number, so only 146.5 is read.
        QTest::newRow("second point ends the number") << f8 << 0x01 << "146.5.2"
                                                      << "146.50000" << false << true;
        // A comma is not taken as a decimal mark: only 146 is read, which is inside the band, so
        // no warning is raised.
        QTest::newRow("comma ends the number") << f8 << 0x01 << "146,52"
                                               << "146.00000" << false << true;
        QTest::newRow("letters") << f8 << 0x01 << "abc"
                                 << "136.00000" << true << false;
        QTest::newRow("NaN") << f8 << 0x01 << "NaN"
                             << "136.00000" << true << false;
        // This gives the lower limit, unlike the all-digit "huge" row, which gives the upper one.
        // So the exponent is not read as part of the magnitude.
        QTest::newRow("exponent") << f8 << 0x01 << "1e308"
                                  << "136.00000" << true << false;
        // Full-width digits are not read as digits.
        QTest::newRow("full-width digits") << f8 << 0x01 << "１４６.５２"
                                           << "136.00000" << true << false;
        QTest::newRow("sign") << f8 << 0x01 << "-146.52"
                              << "136.00000" << true << false;
        QTest::newRow("huge") << f8 << 0x01 << "99999999999999999999999999"
                              << "174.00000" << true << false;
        // The fraction is longer than a double holds. It still lands on 150.01250.
        QTest::newRow("long fraction") << f8 << 0x01 << "150.01249999999999999999"
                                       << "150.01250" << false << true;
        // 440-480 MHz, entry window 327-550.
        QTest::newRow("UHF 5 kHz nearer") << f8 << 0x33 << "446.00312"
                                          << "446.00500" << false << true;
        // 446.01125 lies 1.25 kHz from both 446.01000 and 446.01250. The tie goes to the 6.25 kHz
        // point.
        QTest::newRow("UHF tie") << f8 << 0x33 << "446.01125"
                                 << "446.01250" << false << true;
        QTest::newRow("below UHF window") << f8 << 0x33 << "326.99"
                                          << "440.00000" << true << false;
        // 327 is inside the UHF window but below the 440 MHz band edge, so it is kept with a
        // warning.
        QTest::newRow("UHF window bottom") << f8 << 0x33 << "327"
                                           << "327.00000" << true << true;
        // A VHF value on a UHF band is below the window, so it becomes the lower band limit, 440.
        QTest::newRow("UHF, VHF value") << f8 << 0x33 << "146.52"
                                        << "440.00000" << true << false;
        // A pair the model table does not know: band 0 to 0.
        QTest::newRow("unknown band, inside window") << f8 << 0x05 << "146.5123"
                                                     << "146.51250" << true << true;
        QTest::newRow("unknown band, outside window") << f8 << 0x05 << "300"
                                                      << "000.00000" << true << false;
        QTest::newRow("unknown band group, UHF window") << f8 << 0x99 << "446.01"
                                                        << "446.01000" << true << true;
        // With model 0xFF, 175 is kept inside the window but still warns.
        QTest::newRow("no model") << 0xFF << 0x01 << "175"
                                  << "175.00000" << true << true;
        QTest::newRow("model 0x00, UHF band code") << 0x00 << 0x21 << "446"
                                                   << "446.00000" << true << true;
        QTest::newRow("model 0x00, below the UHF window") << 0x00 << 0x21 << "175"
                                                          << "136.00000" << true << false;
    }
    // The image is fresh, with only the model and band codes set, so CurrentFrequencyLimits sees
    // nothing else that could change the limits.
    void frequencyEntry() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, warns);
        QFETCH(bool, inside);
        AppState s;
        s.document.image.setModelCode(static_cast<std::uint8_t>(model));
        s.document.image.setBandCode(static_cast<std::uint8_t>(band));
        const FrequencyEntryResult r =
            NormaliseFrequencyEntry(typed.toStdString(), CurrentFrequencyLimits(s.document));
        QCOMPARE(QString::fromStdString(r.text), shown);
        QCOMPARE(r.outOfBand, warns);
        QCOMPARE(r.insideWindow, inside);
    }

    // CurrentFrequencyLimits returns the band and window limits and also stores them on the
    // document fields checked below.
    void limitsFollowTheImage() {
        AppState s;
        s.document.image.setModelCode(code::ModelF9);
        s.document.image.setBandCode(0x03);
        QCOMPARE(CurrentFrequencyLimits(s.document), (FrequencyLimits{150, 174, 100, 280}));
        QCOMPARE(s.document.bandLowerMHz, 150);
        QCOMPARE(s.document.bandUpperMHz, 174);
        s.document.image.setModelCode(code::ModelFC);
        s.document.image.setBandCode(0x73); // a data file of another band group
        QCOMPARE(CurrentFrequencyLimits(s.document), (FrequencyLimits{400, 470, 327, 550}));
        QCOMPARE(s.document.hardwareLowerMHz, 327);
        QCOMPARE(s.document.hardwareUpperMHz, 550);
    }

    // QT entries are cut to one decimal, not rounded, and clamped to 67.0 to 254.1. Text that is
    // not a number, including a lower-case d code, falls to 67.0. Text starting with D becomes
    // five characters: D, three digits, then N or I. The rows pin the results for short and
    // malformed codes.
    void toneEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cut to one decimal") << "88.57"
                                            << "88.5";
        QTest::newRow("one decimal") << "88.5"
                                     << "88.5";
        QTest::newRow("whole") << "100"
                               << "100.0";
        QTest::newRow("top") << "254.1"
                             << "254.1";
        // Just above the top of the range, the value is clamped to 254.1.
        QTest::newRow("above top") << "254.2"
                                   << "254.1";
        QTest::newRow("just above top") << "254.15"
                                        << "254.1";
        QTest::newRow("1000.0") << "1000.0"
                                << "254.1";
        QTest::newRow("999.99999") << "999.99999"
                                   << "254.1";
        QTest::newRow("huge") << "99999999999999999999999"
                              << "254.1";
        // Below the bottom of the range, the value is raised to 67.0.
        QTest::newRow("below bottom") << "66.9"
                                      << "67.0";
        QTest::newRow("bottom, cut") << "67.05"
                                     << "67.0";
        QTest::newRow("lone point") << "."
                                    << "67.0";
        QTest::newRow("N") << "N"
                           << "67.0";
        QTest::newRow("I2") << "I2"
                            << "67.0";
        // Only an upper-case D starts a D code here. PastedEntryText raises the case for pasted
        // text, but this function does not.
        QTest::newRow("lower-case d") << "d023"
                                      << "67.0";
        QTest::newRow("D") << "D"
                           << "D000N";
        // A short code is padded with 0 on the right, and N is appended as the default polarity.
        QTest::newRow("D23") << "D23"
                             << "D230N";
        QTest::newRow("D8.9") << "D8.9"
                              << "D707N";
        QTest::newRow("D023") << "D023"
                              << "D023N";
        QTest::newRow("D023I") << "D023I"
                               << "D023I";
        QTest::newRow("D0289") << "D0289"
                               << "D027N";
        QTest::newRow("D700N") << "D700N"
                               << "D700N";
        // Only the first five characters of a D code are kept.
        QTest::newRow("pasted tail is cut") << "D023NXY"
                                            << "D023N";
        QTest::newRow("letters in the code") << "DAB1X"
                                             << "D771N";
    }
    // Besides the expected text, each normalised result must parse back into a tone word through
    // ToneWordFromText, which is given "None" as its empty text.
    void toneEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const std::string result = NormaliseToneEntry(typed.toStdString());
        QCOMPARE(QString::fromStdString(result), shown);
        QVERIFY(ToneWordFromText(result, "None").has_value());
    }

    // Every tone list entry from index 1 on must come back from NormaliseToneEntry unchanged. The
    // first entry is left out of this round trip.
    void everyListedToneIsKept() {
        ToneList list;
        BuildToneList(list, false);
        for (std::size_t i = 1; i < list.size(); ++i)
            QCOMPARE(NormaliseToneEntry(list[i]), list[i]);
    }

    // Typed into the table's frequency box of channel 3 (programmed) or 5 (empty); the row as shown
    // and the record afterwards.
    // What the entry boxes keep of a pasted text: the characters their keys take, as the keys map
    // them, no more than the room left.
    void pastedText_data() {
        // Columns: the pasted text, whether the target is a tone box rather than a frequency box,
        // the characters of room still free in the box, and the text kept.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("tone");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("kept");
        // Letters, spaces and '-' are dropped; only digits and points reach a frequency box.
        QTest::newRow("frequency: digits and points only") << "RX 146.5-2 MHz" << false << 9 << "146.52";
        // Room 9 cuts the text after its ninth kept character.
        QTest::newRow("frequency: no room beyond the limit") << "146.5250000" << false << 9 << "146.52500";
        QTest::newRow("frequency: D, I, N are no digits") << "d1i2n3" << false << 9 << "123";
        QTest::newRow("tone: small letters raised") << "d023i" << true << 5 << "D023I";
        // The space, x, z and ! are dropped, while the point is kept for QT values.
        QTest::newRow("tone: other characters dropped") << " x8z8!.5" << true << 5 << "88.5";
        // Full-width digits and the ideographic full stop are dropped. Only the ASCII 5 survives.
        QTest::newRow("tone: other scripts dropped") << QString::fromUtf8("８８。5") << true << 5 << "5";
        // Room counts characters: 2 keeps "D0".
        QTest::newRow("tone: room left after the text") << "D023N" << true << 2 << "D0";
        QTest::newRow("no room") << "12" << true << 0 << "";
    }
    void pastedText() {
        QFETCH(QString, pasted);
        QFETCH(bool, tone);
        QFETCH(int, room);
        QFETCH(QString, kept);
        QCOMPARE(QString::fromStdString(
                     PastedEntryText(pasted.toStdString(), tone, static_cast<std::size_t>(room))),
                 kept);
    }

    // Columns: the band for the Table, the row (3 programmed, 5 empty), the column (1 RX, 2 TX),
    // the typed text, the nine cells shown afterwards, the expected record and the warning flag.
    void frequencyCell_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("warns");
        // Re-entering RX snaps it to 146.51250 and rewrites bytes 0 to 3. The other bytes keep
        // their values, except that the last byte goes from fc to f8.
        QTest::newRow("RX re-entered: hidden fields kept, auto-dial reset")
            << 0x01 << 3 << 1 << "146.5123"
            << QStringList{"146.51250", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes", "", ""}
            << hex("50126514 00206514 9e02 1328 fb ef b1 f8") << false;
        // On an empty channel, RX gets the value and TX stays empty. The tone words stay FF and
        // show None. Bytes 12 to 15 take the defaults f9 ff b0 f8, shown as High, Wide and scan
        // Yes.
        QTest::newRow("RX of a new channel: defaults")
            << 0x01 << 5 << 1 << "146.52"
            << QStringList{"146.52000", "", "None", "None", "High", "Wide", "Yes", "", ""}
            << hex("00206514 ffffffff ffff ffff f9 ff b0 f8") << false;
        // 300 is above the window, so the upper limit 174 is stored. The warning is raised, and TX
        // and the tones are kept.
        QTest::newRow("RX above the window: band limit")
            << 0x01 << 3 << 1 << "300"
            << QStringList{"174.00000", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes", "", ""}
            << hex("00004017 00206514 9e02 1328 fb ef b1 f8") << true;
        QTest::newRow("RX letters: lower band limit")
            << 0x01 << 5 << 1 << "abc"
            << QStringList{"136.00000", "", "None", "None", "High", "Wide", "Yes", "", ""}
            << hex("00006013 ffffffff ffff ffff f9 ff b0 f8") << true;
        // The comma ends the number at 146, which is inside the band, so there is no warning.
        QTest::newRow("RX with a comma")
            << 0x01 << 5 << 1 << "146,52"
            << QStringList{"146.00000", "", "None", "None", "High", "Wide", "Yes", "", ""}
            << hex("00006014 ffffffff ffff ffff f9 ff b0 f8") << false;
        // Emptying RX wipes the whole record to FF and blanks every cell of the row.
        QTest::newRow("RX emptied") << 0x01 << 3 << 1 << "" << QStringList(9, "")
                                    << hex("ffffffff ffffffff ffff ffff ff ff ff ff") << false;
        QTest::newRow("TX entered") << 0x01 << 3 << 2 << "147"
                                    << QStringList{"146.52000", "147.00000", "67.0", "D023N", "High",
                                                   "Narrow",    "Yes",       "",     ""}
                                    << hex("00206514 00007014 9e02 1328 fb ef b1 fc") << false;
        // Emptying TX blanks TX bytes 4 to 7 and the encode word at bytes 10 and 11, so encode
        // shows None. The decode word stays.
        QTest::newRow("TX emptied: encode None")
            << 0x01 << 3 << 2 << ""
            << QStringList{"146.52000", "", "67.0", "None", "High", "Narrow", "Yes", "", ""}
            << hex("00206514 ffffffff 9e02 ffff fb ef b1 fc") << false;
        // With an unknown band, a value outside the window is refused outright. The record stays
        // the Programmed record and the row is unchanged, but the warning is still raised.
        QTest::newRow("unknown band, outside the window: refused")
            << 0x05 << 3 << 1 << "300"
            << QStringList{"146.52000", "146.52000", "67.0", "D023N", "High", "Narrow", "Yes", "", ""}
            << hex(Programmed) << true;
        // The refused value leaves an empty channel fully empty, record and cells alike.
        QTest::newRow("unknown band, new channel: stays empty")
            << 0x05 << 5 << 1 << "300" << QStringList(9, "") << hex("ffffffff ffffffff ffff ffff ff ff ff ff")
            << true;
    }
    // The ScanAddBits check expects 0x14 only when row 5 ended with a frequency: channel 5's 0x10
    // is added to channel 3's 0x04. Refused entries and entries on channel 3 leave 0x04.
    void frequencyCell() {
        QFETCH(int, band);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, warns);
        Table t(code::ModelF8, static_cast<std::uint8_t>(band));
        t.open(row);
        t.g.setCellText(row, col, typed.toStdString()); // the box edits the cell live
        const FrequencyCellResult r = EnterFrequencyCell(t.s.document, t.s.session, t.s.cursor, t.s.codec,
                                                         t.g, row, col, typed.toStdString());
        QCOMPARE(rowOf(t.g, row), shown);
        QCOMPARE(record(t.s, row).toHex(' '), bytes.toHex(' '));
        QCOMPARE(r.entry.outOfBand, warns);
        // Committing a frequency cell makes its row the current channel.
        QCOMPARE(t.s.cursor.currentChannel, row);
        QCOMPARE(int(t.s.document.image.at(addr::ScanAddBits)),
                 row == 5 && !shown[0].isEmpty() ? 0x14 : 0x04);
        // What the cell shows is what the record holds.
        ShowRecordInRow(t.s.document, t.s.session.languageChinese, t.s.codec, t.g, row);
        QCOMPARE(rowOf(t.g, row), shown);
    }

    // Column 3 is decode and column 4 is encode. The word is the two bytes expected at record
    // offset 8 for decode or 10 for encode.
    void toneCell_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("word");
        QTest::newRow("decode emptied") << 3 << ""
                                        << "None" << hex("ffff");
        QTest::newRow("decode QT") << 3 << "88.57"
                                   << "88.5" << hex("7503");
        QTest::newRow("decode DQT") << 3 << "D0289"
                                    << "D027N" << hex("1728");
        // Typed lower case reaches NormaliseToneEntry unchanged, so it takes the numeric path and
        // gives 67.0.
        QTest::newRow("decode pasted lower case") << 3 << "d023"
                                                  << "67.0" << hex("9e02");
        // Over the top of the range, the value is clamped to 254.1 before it is stored.
        QTest::newRow("encode over the top") << 4 << "1000.0"
                                             << "254.1" << hex("ed09");
        QTest::newRow("encode inverted") << 4 << "D023I"
                                         << "D023I" << hex("13a8");
        QTest::newRow("encode not listed") << 4 << "100"
                                           << "100.0" << hex("e803");
    }
    // EnterToneCell returns the shown text and also writes it into the cell. The expected record
    // is Programmed with only the two-byte tone word replaced, so any other byte that changed
    // would fail the comparison.
    void toneCell() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, word);
        Table t;
        t.open(3);
        QCOMPARE(QString::fromStdString(
                     EnterToneCell(t.s.document, t.s.session, t.s.codec, t.g, 3, col, typed.toStdString())),
                 shown);
        QCOMPARE(QString::fromStdString(t.g.cellText(3, col)), shown);
        QByteArray expected = hex(Programmed);
        expected.replace(col == 3 ? 8 : 10, 2, word);
        QCOMPARE(record(t.s, 3).toHex(' '), expected.toHex(' '));
    }

    // Columns: the column asked about, the PTT ID type byte, and the items its list editor offers.
    // The PTT ID list follows the type: 0 gives Off and On, 1 gives Off, Own and eight fleet
    // lists, and 2 gives nothing. A frequency column has no list.
    void listItems_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("power") << 5 << 0 << QStringList{"High", "Low"};
        QTest::newRow("width") << 6 << 0 << QStringList{"Narrow", "Wide"};
        QTest::newRow("scan add") << 7 << 0 << QStringList{"Yes", "No"};
        QTest::newRow("signalling") << 8 << 0 << QStringList{"None", "DTMF", "FleetCall"};
        QTest::newRow("PTT ID, DTMF") << 9 << 0 << QStringList{"Off", "On"};
        QTest::newRow("PTT ID, FleetCall")
            << 9 << 1
            << QStringList{"Off",          "Own",          "Fleet List 1", "Fleet List 2", "Fleet List 3",
                           "Fleet List 4", "Fleet List 5", "Fleet List 6", "Fleet List 7", "Fleet List 8"};
        QTest::newRow("PTT ID, other type") << 9 << 2 << QStringList{};
        QTest::newRow("RX") << 1 << 0 << QStringList{};
    }
    void listItems() {
        QFETCH(int, col);
        QFETCH(int, pttIdType);
        QFETCH(QStringList, items);
        Table t(code::ModelF8, 0x01, pttIdType);
        QStringList got;
        for (const auto& i : CellListItems(t.s.document, t.s.session.languageChinese, t.s.codec, col))
            got << QString::fromStdString(i);
        QCOMPARE(got, items);
    }

    // The decode list has 265 entries, and the encode list starts with "None".
    void toneListItems() {
        Table t;
        QCOMPARE(CellListItems(t.s.document, t.s.session.languageChinese, t.s.codec, ColDecode).size(),
                 std::size_t(265));
        QCOMPARE(CellListItems(t.s.document, t.s.session.languageChinese, t.s.codec, ColEncode).front(),
                 std::string("None"));
    }

    // Columns: the PTT ID type, whether channel 3 keeps its TX frequency, the column, the choice,
    // the text shown, and the record byte and value afterwards. Low power turns byte 13 from 0xEF
    // into 0xCF, clearing 0x20. Wide sets 0x10, giving 0xFF. PTT ID takes the item's index in byte
    // 14's low nibble: Off 0xB0, Own 0xB1, Fleet List 3 0xB4.
    void listChoice_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::newRow("power Low") << 0 << true << 5 << "Low"
                                   << "Low" << 13 << 0xCF;
        QTest::newRow("width Wide") << 0 << true << 6 << "Wide"
                                    << "Wide" << 13 << 0xFF;
        QTest::newRow("decode") << 0 << true << 3 << "D754N"
                                << "D754N" << 9 << 0x29;
        QTest::newRow("encode with TX") << 0 << true << 4 << "88.5"
                                        << "88.5" << 10 << 0x75;
        // Without a TX frequency the encode choice does not take: the cell shows None and byte 10
        // stays 0xFF.
        QTest::newRow("encode without TX") << 0 << false << 4 << "88.5"
                                           << "None" << 10 << 0xFF;
        QTest::newRow("PTT ID Off") << 0 << true << 9 << "Off"
                                    << "Off" << 14 << 0xB0;
        QTest::newRow("PTT ID Own") << 1 << true << 9 << "Own"
                                    << "Own" << 14 << 0xB1;
        QTest::newRow("Fleet List 3") << 1 << true << 9 << "Fleet List 3"
                                      << "Fleet List 3" << 14 << 0xB4;
        QTest::newRow("signalling FleetCall") << 0 << true << 8 << "FleetCall"
                                              << "FleetCall" << 12 << 0xFD;
    }
    // The columns are made visible so the PTT ID and signalling cells render. When TX is removed,
    // row 3 is rendered again before open, so the grid's TX cell is empty as the record is.
    void listChoice() {
        QFETCH(int, pttIdType);
        QFETCH(bool, withTx);
        QFETCH(int, col);
        QFETCH(QString, choice);
        QFETCH(QString, shown);
        QFETCH(int, byte);
        QFETCH(int, value);
        Table t(code::ModelF8, 0x01, pttIdType);
        t.g.setGridColumnWidth(ColOptSignal, 1000); // as after a transfer
        t.g.setGridColumnWidth(ColPttId, 1000);
        if (!withTx)
            t.s.document.image.fill(addr::channelRecord(3) + 4, 4, 0xFF);
        ShowRecordInRow(t.s.document, t.s.session.languageChinese, t.s.codec, t.g, 3);
        t.open(3);
        QVERIFY(ChooseCellListItem(t.s.document, t.s.session, t.s.codec, t.g, 3, col, choice.toStdString()));
        QCOMPARE(QString::fromStdString(t.g.cellText(3, col)), shown);
        QCOMPARE(int(t.s.document.image.at(addr::channelRecord(3) + byte)), value);
    }

    // Scan membership lives in ScanAddBits, not in the record. "No" on channel 3 clears its bit
    // 0x04, and the 16 record bytes stay as programmed.
    void scanAddChoiceSetsTheBit() {
        Table t;
        t.open(3);
        QVERIFY(ChooseCellListItem(t.s.document, t.s.session, t.s.codec, t.g, 3, ColScanAdd, "No"));
        QCOMPARE(int(t.s.document.image.at(addr::ScanAddBits)), 0x00);
        QCOMPARE(record(t.s, 3).toHex(' '), hex(Programmed).toHex(' '));
    }

    // Columns: whether the model has eight channels, whether columns 8 and 9 are hidden, whether
    // the row has a TX frequency, the cell the list editor closed on, and the cell expected next.
    void cellAfterListEditor_data() {
        QTest::addColumn<bool>("eight");
        QTest::addColumn<bool>("hidden"); // columns 8 and 9 of width 0
        QTest::addColumn<bool>("withTx");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("decode with TX") << false << true << true << 3 << 3 << 3 << 4;
        // With no TX frequency the encode column is skipped, and focus goes from decode straight
        // to power, column 5.
        QTest::newRow("decode without TX skips encode") << false << true << false << 3 << 3 << 3 << 5;
        QTest::newRow("power") << false << true << true << 3 << 5 << 3 << 6;
        // With columns 8 and 9 hidden, scan add is the last visible column, so focus moves to
        // column 1 of the next row.
        QTest::newRow("scan add, hidden next") << false << true << true << 3 << 7 << 4 << 1;
        // On channel 16 there is no next row, so focus moves on to column 8 even though it is
        // hidden.
        QTest::newRow("scan add, last channel") << false << true << true << 16 << 7 << 16 << 8;
        // An eight-channel model ends at row 8, which then behaves as channel 16 does.
        QTest::newRow("scan add, last of 8") << true << true << true << 8 << 7 << 8 << 8;
        QTest::newRow("scan add, shown next") << false << false << true << 3 << 7 << 3 << 8;
        QTest::newRow("signalling") << false << false << true << 3 << 8 << 3 << 9;
        QTest::newRow("PTT ID") << false << false << true << 3 << 9 << 4 << 1;
        // PTT ID on the last channel has no cell after it, so focus stays where it is.
        QTest::newRow("PTT ID, last channel") << false << false << true << 16 << 9 << 16 << 9;
        QTest::newRow("PTT ID, last of 8") << true << false << true << 8 << 9 << 8 << 9;
    }
    // Only eightChannelModel, the two column widths and the RX and TX cell texts are set. The
    // image and codec are left as constructed.
    void cellAfterListEditor() {
        QFETCH(bool, eight);
        QFETCH(bool, hidden);
        QFETCH(bool, withTx);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        AppState s;
        s.document.eightChannelModel = eight;
        PlainGrid g;
        g.setGridColumnWidth(ColOptSignal, hidden ? 0 : 1000);
        g.setGridColumnWidth(ColPttId, hidden ? 0 : 1000);
        g.setCellText(row, ColRxFreq, "146.52000");
        g.setCellText(row, ColTxFreq, withTx ? "146.52000" : "");
        QCOMPARE(CellAfterListEditor(s.document, g, row, col), (GridCell{toRow, toCol}));
    }

    // Channels 0, 17 and -1 lie outside 1 to 16. ClearChannelData leaves the image equal to the
    // copy taken before, but it still empties the codec's RX text set here.
    void clearChannelDataOutsideTheChannels() {
        Table t;
        const RadioImage before = t.s.document.image;
        t.s.codec.setText(ChannelText::RxFreq, "146.52000");
        for (int channel : {0, 17, -1})
            ClearChannelData(t.s.document, t.s.codec, t.g, channel);
        QCOMPARE(t.s.document.image, before);
        QVERIFY(t.s.codec.texts().rxFreqText.empty());
    }

    // With PTT ID type 1 and the PTT ID column hidden, the cell renders empty. Loading still reads
    // FleetCall and Fleet List 4 from bytes 12 and 14 of the record. Choosing Low power then
    // changes only byte 13, from FF to DF, so the hidden fields are written back from the record
    // and not from their empty cells.
    void hiddenColumnsReadTheRecord() {
        Table t(code::ModelF8, 0x01, 1);
        setRecord(t.s, 4, hex("00206514 ffffffff ffff ffff fd ff b5 f8"));
        ShowRecordInRow(t.s.document, t.s.session.languageChinese, t.s.codec, t.g, 4);
        QCOMPARE(t.g.cellText(4, ColPttId), std::string());
        LoadCurrentChannelFromGrid(t.s.document, t.s.session.languageChinese, t.s.codec, t.g, 4);
        QCOMPARE(t.s.codec.texts().optSignalText, std::string("FleetCall"));
        QCOMPARE(t.s.codec.texts().pttIdText, std::string("Fleet List 4"));
        QVERIFY(ChooseCellListItem(t.s.document, t.s.session, t.s.codec, t.g, 4, ColPower, "Low"));
        QCOMPARE(record(t.s, 4).toHex(' '), hex("00206514 ffffffff ffff ffff fd df b5 f8").toHex(' '));
    }
};

// Runs the slots without constructing a QApplication.
QTEST_APPLESS_MAIN(TestChannelEntry)
#include "tst_channel_entry.moc"
