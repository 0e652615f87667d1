/*
 * Checks the printed report's section content against a freshly made VHF image and against images
 * with single fields overwritten. Each test builds a RadioImage, usually from the defaultImage
 * fixture, and writes bytes into it with put. It then asks the report code for its placed texts
 * and compares them as "line,column text" strings through render or textAt. Each data function
 * supplies rows, and QtTest runs the matching test once per row, so the expected tables also
 * record where every text lands on the page. Other tests cover titles, tables taken from section
 * lines, model texts, the channel list, the channel decoder, channel blocks, text roles and
 * Latin-1 character fields.
 */
#include "model/autodial_view.h"
#include "model/dtmf_view.h"
#include "model/embedded_message_view.h"
#include "model/field_text.h"
#include "model/image_defaults.h"
#include "model/optional_features_view.h"
#include "print/report_sections.h"

#include "support/fixtures.h"

#include <QtTest>

#include <algorithm>
#include <optional>

using namespace karvo;
using karvo::test::defaultImage;

namespace {

using Bytes = QList<int>;
using Texts = QStringList;

// "line,column text" for each placed text, so a table reads as the page does.
Texts render(const std::vector<PlacedText>& lines) {
    Texts out;
    for (const PlacedText& t : lines)
        out << QString("%1,%2 %3").arg(t.line).arg(t.column).arg(QString::fromStdString(t.text));
    return out;
}

// Returns the first text placed at exactly that line and column. An empty optional means nothing
// is placed there, which differs from a text that is present but empty, such as the stun code
// "20,100 " of a new image; callers check has_value before comparing so the two cases stay apart.
std::optional<QString> textAt(const std::vector<PlacedText>& lines, int line, int column) {
    for (const PlacedText& t : lines)
        if (t.line == line && t.column == column)
            return QString::fromStdString(t.text);
    return std::nullopt;
}

// Writes the entries to consecutive addresses starting at address, each narrowed to uint8_t, so
// entries are meant to lie in 0..255. An empty list writes nothing, which rows that only check a
// label rely on.
void put(RadioImage& image, int address, const Bytes& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        image.set(address + i, static_cast<std::uint8_t>(bytes[i]));
}

} // namespace

// Each private slot ending in _data declares columns and rows; QtTest then runs the slot of the
// same name without the suffix once per row, and that slot fetches the columns with QFETCH by the
// declared name and type.
class TestReportSections : public QObject {
    Q_OBJECT
private slots:
    // Every section of a new VHF image, in English, line by line in the order printed.
    void defaultImage_data() {
        // Sections are passed as plain ints so one column type serves all of them; the test hands
        // the int straight back to ReportSectionLines.
        QTest::addColumn<int>("section");
        QTest::addColumn<Texts>("expected");
        QTest::newRow("optional features") << int(SectionOptionalFeatures)
                                           << Texts{"12,4 Time Out Timer(TOT)[s]",
                                                    "12,40 60",
                                                    "13,4 TOT Pre-Alert[s]",
                                                    "13,40 Off",
                                                    "14,4 Squelch Level",
                                                    "14,40 5",
                                                    "15,4 Mic Sensitivity",
                                                    "15,40 Normal",
                                                    "16,4 Battery Save",
                                                    "16,40 Disabled",
                                                    "17,4 Beep",
                                                    "17,40 Enabled",
                                                    "18,4 Voice Annunciation",
                                                    "18,40 Off",
                                                    "19,4 Scrambler Activation",
                                                    "19,40 Disabled",
                                                    "20,4 Scrambler Backup",
                                                    "20,40 Disabled",
                                                    "21,4 PTT ID Type",
                                                    "21,40 DTMF",
                                                    "22,4 PTT ID",
                                                    "22,40 BOT",
                                                    "23,4 Begin of TX",
                                                    "23,40 12345",
                                                    "24,4 End of TX",
                                                    "24,40 ------",
                                                    "25,4 VOX Function",
                                                    "25,40 Disabled",
                                                    "26,4 VOX Gain Level",
                                                    "26,40 5",
                                                    "27,4 VOX Delay Time[s]",
                                                    "27,40 0.5",
                                                    "28,4 Cancel Operation",
                                                    "28,40 Disabled",
                                                    "29,4 VOX Proceed Tone",
                                                    "29,40 Disabled",
                                                    "30,4 VOX inhibit on Receive",
                                                    "30,40 Disabled",
                                                    "31,4 Clone Mode",
                                                    "31,40 Disabled"};
        // Only two programmable keys are printed, each on one line with its label at column 4 and
        // its value at column 40.
        QTest::newRow("key assignment")
            << int(SectionKeyAssignment)
            << Texts{"12,4 PF 1", "12,40 None", "13,4 PF 2", "13,40 Squelch Off Momentary"};
        // Look back times print with two decimals, while dropout and dwell times print as whole
        // numbers.
        QTest::newRow("scan") << int(SectionScan)
                              << Texts{"12,4 Priority",
                                       "12,40 None",
                                       "13,4 Priority Channel",
                                       "13,40 ---",
                                       "14,4 Look Back Time A [s]",
                                       "14,40 2.00",
                                       "15,4 Look Back Time B [s]",
                                       "15,40 3.00",
                                       "16,4 Revert Channel",
                                       "16,40 Selected + Talk Back",
                                       "17,4 Dropout Delay Time [s]",
                                       "17,40 3",
                                       "18,4 Tx Dwell Time [s]",
                                       "18,40 3"};
        QTest::newRow("DTMF") << int(SectionDtmf)
                              << Texts{"12,4 Encode",
                                       "12,70 Decode",
                                       "14,4 DTMF Speed [digit/s]",
                                       "14,40 6",
                                       "14,70 ID Code",
                                       "14,100 000",
                                       "15,4 First Digit Time [ms]",
                                       "15,40 0",
                                       "15,70 Group Code",
                                       "15,100 Off",
                                       "16,4 First Digit Delay [ms]",
                                       "16,40 100",
                                       "16,70 Auto Reset Timer [s]",
                                       "16,100 10",
                                       "17,4 * and # Tone [ms]",
                                       "17,40 0",
                                       "17,70 Call Alert",
                                       "17,100 Normal",
                                       "18,4 D Code Assignment",
                                       "18,40 D Code",
                                       "18,70 Transpond",
                                       "18,100 Off",
                                       "19,4 DTMF Side Tone",
                                       "19,40 Enabled",
                                       "19,70 Clear to Transpond",
                                       "19,100 Disabled",
                                       "20,70 Stun Code",
                                       "20,100 ",
                                       "21,70 Stun Type",
                                       "21,100 TX Inhibit",
                                       "23,4 Autodial Memory",
                                       "25,4 1",
                                       "25,8 ------",
                                       "26,4 2",
                                       "26,8 ------",
                                       "27,4 3",
                                       "27,8 ------",
                                       "28,4 4",
                                       "28,8 ------",
                                       "29,4 5",
                                       "29,8 ------",
                                       "30,4 6",
                                       "30,8 ------",
                                       "31,4 7",
                                       "31,8 ------",
                                       "32,4 8",
                                       "32,8 ------"};
        Texts fleet{"12,4 Fleet(own)",
                    "12,40 ---",
                    "13,4 ID(own)",
                    "13,40 ----",
                    "14,4 FleetCall Baud Rate [bps]",
                    "14,40 1200",
                    "15,4 Data TX Modulation Delay Timer [ms]",
                    "15,40 400",
                    "16,4 Message Mode Timer [s]",
                    "16,40 10",
                    "17,4 PTT ID Side Tone",
                    "17,40 Enabled",
                    "19,4 Fleet List",
                    "20,30 Fleet",
                    "20,50 ID"};
        for (int g = 1; g <= 8; ++g)
            fleet << QString("%1,4 %2").arg(20 + g).arg(g) << QString("%1,30 ---").arg(20 + g)
                  << QString("%1,50 ----").arg(20 + g);
        QTest::newRow("FleetCall") << int(SectionFleetCall) << fleet;
        Texts test{"12,35 RX Frequency[MHz]", "12,65 TX Frequency[MHz]"};
        // Only the first six test channels hold frequencies in the new image; these are their RX
        // and TX texts in channel order.
        const char* records[6][2] = {{"155.05000", "155.10000"}, {"136.05000", "136.10000"},
                                     {"173.95000", "173.90000"}, {"155.00000", "155.00000"},
                                     {"155.20000", "155.20000"}, {"155.40000", "155.40000"}};
        for (int n = 1; n <= 16; ++n) {
            test << QString("%1,4 Channel %2").arg(12 + n).arg(n);
            test << QString("%1,35 %2").arg(12 + n).arg(n <= 6 ? records[n - 1][0] : "---------");
            test << QString("%1,65 %2").arg(12 + n).arg(n <= 6 ? records[n - 1][1] : "---------");
        }
        QTest::newRow("test frequency") << int(SectionTestFrequency) << test;
        // The two message lines of a new image are printed as empty texts rather than left out, so
        // both positions exist.
        QTest::newRow("embedded message") << int(SectionEmbeddedMessage) << Texts{"12,4 ", "13,4 "};
    }
    void defaultImage() {
        QFETCH(int, section);
        QFETCH(Texts, expected);
        // Comparing the whole list fails on any extra, missing or reordered text, not just a wrong
        // value. The leading :: selects the fixture function brought in by the using-declaration,
        // not this slot of the same name.
        QCOMPARE(render(ReportSectionLines(section, ::defaultImage(), false)), expected);
    }

    // The tables among a section's lines, as the report lays them out: the auto-dial memories, with
    // no heading row, the fleet list and the test frequencies; each row on a line of its own, its
    // label first and then one text under each heading, all of them among the section's lines. No
    // other section has one.
    void sectionTables_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<Texts>("headings");
        QTest::addColumn<int>("firstRow"); // 0: no table
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("columns"); // of each row's texts
        // These four sections must yield no table at all; each row is named after the section's
        // English title.
        for (const int k :
             {SectionOptionalFeatures, SectionKeyAssignment, SectionScan, SectionEmbeddedMessage})
            QTest::newRow(ReportSectionTitle(k, false).c_str())
                << k << false << Texts{} << 0 << 0 << QList<int>{};
        QTest::newRow("auto-dial memories")
            << int(SectionDtmf) << false << Texts{} << 25 << 8 << QList<int>{4, 8};
        QTest::newRow("fleet list") << int(SectionFleetCall) << false << Texts{"20,30 Fleet", "20,50 ID"}
                                    << 21 << 8 << QList<int>{4, 30, 50};
        // Chinese changes only the Fleet heading text; the ID heading and every row position match
        // the English case.
        QTest::newRow("fleet list, Chinese")
            << int(SectionFleetCall) << true << Texts{"20,30 队列", "20,50 ID"} << 21 << 8
            << QList<int>{4, 30, 50};
        QTest::newRow("test frequencies") << int(SectionTestFrequency) << false
                                          << Texts{"12,35 RX Frequency[MHz]", "12,65 TX Frequency[MHz]"} << 13
                                          << 16 << QList<int>{4, 35, 65};
        QTest::newRow("test frequencies, Chinese")
            << int(SectionTestFrequency) << true << Texts{"12,35 接收频率[MHz]", "12,65 发射频率[MHz]"} << 13
            << 16 << QList<int>{4, 35, 65};
    }
    void sectionTables() {
        QFETCH(int, section);
        QFETCH(bool, chinese);
        QFETCH(Texts, headings);
        QFETCH(int, firstRow);
        QFETCH(int, rows);
        QFETCH(QList<int>, columns);
        // The image is built once, so the lines given to ReportSectionTables and the lines checked
        // against below come from the same data.
        const RadioImage image = ::defaultImage();
        const std::vector<PlacedTable> tables =
            ReportSectionTables(section, ReportSectionLines(section, image, chinese));
        if (firstRow == 0) {
            QVERIFY(tables.empty());
            return;
        }
        // Each of these sections holds exactly one table.
        QCOMPARE(tables.size(), std::size_t(1));
        const PlacedTable& table = tables.front();
        QCOMPARE(render(table.headings), headings);
        QCOMPARE(int(table.rows.size()), rows);
        const Texts lines = render(ReportSectionLines(section, image, chinese));
        for (const QString& h : headings)
            QVERIFY(lines.contains(h));
        for (int k = 0; k < rows; ++k) {
            const std::vector<PlacedText>& row = table.rows[std::size_t(k)];
            QList<int> got;
            for (const PlacedText& t : row) {
                QCOMPARE(t.line, firstRow + k);
                got << t.column;
            }
            QCOMPARE(got, columns);
            const Texts shown = render(row);
            // QVERIFY2 puts the missing text in the failure message.
            for (const QString& t : shown)
                QVERIFY2(lines.contains(t), qPrintable(t));
        }
    }

    void sectionTitles_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // The leading space in titles 0, 6 and 7 is part of the expected text, because the
        // comparison is exact.
        QTest::newRow("0") << 0 << " Optional Features"
                           << " 可选功能";
        QTest::newRow("1") << 1 << "Key Assignment"
                           << "键设定";
        QTest::newRow("2") << 2 << "Scan Information"
                           << "扫描信息";
        QTest::newRow("3") << 3 << "DTMF"
                           << "DTMF(双音多频)";
        QTest::newRow("4") << 4 << "FleetCall"
                           << "FleetCall(队列呼叫)";
        QTest::newRow("5") << 5 << "Test Frequency"
                           << "测试频率";
        QTest::newRow("6") << 6 << " Embedded Message"
                           << " 嵌入信息";
        QTest::newRow("7") << 7 << " Channel Information"
                           << " 信道信息";
    }
    void sectionTitles() {
        QFETCH(int, section);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // Both languages are checked for every index, so each title must exist in English and in
        // Chinese.
        QCOMPARE(QString::fromStdString(ReportSectionTitle(section, false)), english);
        QCOMPARE(QString::fromStdString(ReportSectionTitle(section, true)), chinese);
    }

    // One stored value and the text on its line. Values with no text of their own print as "0x"
    // and two hex digits and the report goes on; word values never overflow.
    void edgeRows_data() {
        // Each row overwrites bytes at a raw address in the default image and checks the single
        // text at one line and column; the other texts of the section are not examined.
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("address");
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("expected");
        // Short aliases keep the long row table readable; they hold the same section ints used
        // elsewhere.
        const int O = SectionOptionalFeatures, K = SectionKeyAssignment, S = SectionScan, D = SectionDtmf,
                  F = SectionFleetCall, T = SectionTestFrequency, M = SectionEmbeddedMessage;
        // Returning QTestData& lets the << chain continue after the call, exactly as it does after
        // QTest::newRow.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // A 0xFF byte ends the code, so five characters print. In the row after, an unset code
        // with 0xFF in its first byte prints six dashes even though a digit follows.
        row("begin code 12345") << O << 0x140 << Bytes{'1', '2', '3', '4', '5', 0xFF} << 23 << 40 << false
                                << "12345";
        row("end code unset") << O << 0x150 << Bytes{0xFF, '1'} << 24 << 40 << false << "------";
        Bytes sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen << 'A' + i;
        // Sixteen letters with no terminator print in full.
        row("code of sixteen") << O << 0x140 << sixteen << 23 << 40 << false << "ABCDEFGHIJKLMNOP";
        // An unset PTT ID mode prints an empty value, but the text still exists at that position,
        // so textAt finds it.
        row("PTT ID mode unset") << O << 0x132 << Bytes{0xFF} << 22 << 40 << false << "";
        row("PTT ID mode both") << O << 0x132 << Bytes{2} << 22 << 40 << false << "Both";
        // Mode 2 has a text of its own; 3 falls back to the hex form given by UnknownValueText.
        row("PTT ID mode 3") << O << 0x132 << Bytes{3} << 22 << 40 << false << "0x03";
        // For voice annunciation, 0xFF reads as Off, 1 and 2 select a language and 3 is unknown;
        // the Chinese row shows that the value text is translated too.
        row("voice 0xFF") << O << 0x12F << Bytes{0xFF} << 18 << 40 << false << "Off";
        row("voice Chinese") << O << 0x12F << Bytes{1} << 18 << 40 << true << "中文";
        row("voice English") << O << 0x12F << Bytes{2} << 18 << 40 << false << "English";
        row("voice 3") << O << 0x12F << Bytes{3} << 18 << 40 << false << "0x03";
        row("PTT ID type 0xFF") << O << 0x133 << Bytes{0xFF} << 21 << 40 << false << "FleetCall";
        // 0xFF is not read as unset for these numeric fields: TOT prints 3825 and VOX gain prints
        // 255.
        row("TOT 0xFF") << O << 0x130 << Bytes{0xFF} << 12 << 40 << false << "3825";
        row("pre-alert 5") << O << 0x131 << Bytes{5} << 13 << 40 << false << "5";
        row("mic high") << O << 0x13D << Bytes{7} << 15 << 40 << false << "High";
        row("battery 0xFF") << O << 0x135 << Bytes{0xFF} << 16 << 40 << false << "Enabled";
        row("VOX gain 0xFF") << O << 0x13A << Bytes{0xFF} << 26 << 40 << false << "255";
        row("VOX gain off zh") << O << 0x13A << Bytes{0} << 26 << 40 << true << "关";
        // Delay code 5 prints 3 seconds, and 6 lies past the known codes.
        row("VOX delay 5") << O << 0x13B << Bytes{5} << 27 << 40 << false << "3";
        row("VOX delay 6") << O << 0x13B << Bytes{6} << 27 << 40 << false << "0x06";
        row("PF1 autodial") << K << 0x11D << Bytes{0} << 12 << 40 << false << "Autodial";
        row("PF1 key lock") << K << 0x11D << Bytes{2} << 12 << 40 << false << "Key Lock";
        row("PF2 temporary delete zh") << K << 0x11E << Bytes{11} << 13 << 40 << true << "暂时删除";
        // For the PF keys, codes 0, 2 and 11 have texts while 1 and 12 do not, so the known codes
        // do not form one unbroken range.
        row("PF1 1") << K << 0x11D << Bytes{1} << 12 << 40 << false << "0x01";
        row("PF2 12") << K << 0x11E << Bytes{12} << 13 << 40 << false << "0x0C";
        row("priority fixed") << S << 0x160 << Bytes{1} << 12 << 40 << false << "Fixed";
        row("priority selected") << S << 0x160 << Bytes{2} << 12 << 40 << false << "Selected";
        row("priority 3") << S << 0x160 << Bytes{3} << 12 << 40 << false << "0x03";
        row("priority channel 0") << S << 0x161 << Bytes{0} << 13 << 40 << false << "0";
        row("priority channel 16") << S << 0x161 << Bytes{16} << 13 << 40 << false << "16";
        // Both look back rows fit 0.45 plus 0.05 per step, printed with two decimals: 0 gives
        // 0.45, and 255 gives 0.45 + 12.75 = 13.20.
        row("look back 0") << S << 0x162 << Bytes{0} << 14 << 40 << false << "0.45";
        row("look back 0xFF") << S << 0x163 << Bytes{0xFF} << 15 << 40 << false << "13.20";
        row("revert 0xFF") << S << 0x164 << Bytes{0xFF} << 16 << 40 << false << "Selected";
        row("revert 2") << S << 0x164 << Bytes{2} << 16 << 40 << false << "Priority";
        // The English text for revert 3 ends in a space, which the exact comparison keeps; the
        // Chinese text uses a full-width plus sign.
        row("revert 3") << S << 0x164 << Bytes{3} << 16 << 40 << false << "Priority + Talk Back ";
        row("revert 3 zh") << S << 0x164 << Bytes{3} << 16 << 40 << true << "优先＋当前通话";
        row("revert 4") << S << 0x164 << Bytes{4} << 16 << 40 << false << "0x04";
        // These are two-byte values read low byte first. FF FF prints 255 rather than 65535, 00 80
        // prints 0x8000 = 32768, and the dwell row's FE FE prints 0xFEFE = 65278.
        row("dropout FF FF") << S << 0x165 << Bytes{0xFF, 0xFF} << 17 << 40 << false << "255";
        row("dropout high 0x80") << S << 0x165 << Bytes{0x00, 0x80} << 17 << 40 << false << "32768";
        row("dwell FE FE") << S << 0x167 << Bytes{0xFE, 0xFE} << 18 << 40 << false << "65278";
        // Speed 0xFF prints the same 6 as the new image, 3 prints 15, and 4 lies past the known
        // codes.
        row("speed 0xFF") << D << 0x110 << Bytes{0xFF} << 14 << 40 << false << "6";
        row("speed 3") << D << 0x110 << Bytes{3} << 14 << 40 << false << "15";
        row("speed 4") << D << 0x110 << Bytes{4} << 14 << 40 << false << "0x04";
        row("first digit time 3") << D << 0x111 << Bytes{3} << 15 << 40 << false << "1000";
        row("star hash 9") << D << 0x113 << Bytes{9} << 17 << 40 << false << "0x09";
        row("first digit delay 0") << D << 0x112 << Bytes{0} << 16 << 40 << false << "0";
        // First digit delay prints ten per step: 0 gives 0 and 0xFF gives 2550.
        row("first digit delay 0xFF") << D << 0x112 << Bytes{0xFF} << 16 << 40 << false << "2550";
        // A non-zero D code assignment prints as the number followed by s; 0 prints the D code
        // text, shown here in Chinese.
        row("D code 16") << D << 0x114 << Bytes{16} << 18 << 40 << false << "16s";
        row("D code zh") << D << 0x114 << Bytes{0} << 18 << 40 << true << "D 码";
        // Group code 0x23 prints as the character #; 0 prints Off, shown here in Chinese.
        row("group #") << D << 0x116 << Bytes{0x23} << 15 << 100 << false << "#";
        row("group off zh") << D << 0x116 << Bytes{0} << 15 << 100 << true << "关";
        row("call alert 0xFF") << D << 0x118 << Bytes{0xFF} << 17 << 100 << false << "Normal";
        row("call alert 1") << D << 0x118 << Bytes{1} << 17 << 100 << false << "Continuous";
        row("call alert 3") << D << 0x118 << Bytes{3} << 17 << 100 << false << "0x03";
        row("transpond 0xFF") << D << 0x119 << Bytes{0xFF} << 18 << 100 << false << "Off";
        row("transpond ID code") << D << 0x119 << Bytes{2} << 18 << 100 << false << "ID Code";
        row("transpond 7") << D << 0x119 << Bytes{7} << 18 << 100 << false << "0x07";
        // ID code digits are read until 0xFF or the first non-digit, so 31 32 41 34 prints 12; an
        // unset first byte gives an empty text, not dashes.
        row("ID code 123") << D << 0x120 << Bytes{0x31, 0x32, 0x33, 0xFF} << 14 << 100 << false << "123";
        row("ID code stops at A") << D << 0x120 << Bytes{0x31, 0x32, 0x41, 0x34} << 14 << 100 << false
                                  << "12";
        row("ID code unset") << D << 0x120 << Bytes{0xFF, 0x31} << 14 << 100 << false << "";
        // The stun code holds up to ten characters, and a 0xFF ends it sooner.
        row("stun code of ten") << D << 0x1F0 << Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'} << 20
                                << 100 << false << "1234567890";
        row("stun code of three") << D << 0x1F0 << Bytes{'1', '2', '3', 0xFF} << 20 << 100 << false << "123";
        row("stun type 1") << D << 0x1FA << Bytes{1} << 21 << 100 << false << "TX/RX Inhibit";
        row("autodial 1 2 3") << D << 0x200 << Bytes{'1', ' ', '2', ' ', '3', ' ', ' ', ' ',
                                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}
                              << 25 << 8 << false << "123";
        row("autodial 5") << D << 0x210 << Bytes{' ', '5', ' ', ' ', ' ', ' ', ' ', ' ',
                                                 ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}
                          << 26 << 8 << false << "5";
        row("autodial unset") << D << 0x270 << Bytes{0xFF, '1', '2'} << 32 << 8 << false << "------";
        // Own fleet prints the stored byte plus 99: 0 gives 99, 1 gives 100 and 250 gives 349.
        row("own fleet 0") << F << 0x170 << Bytes{0} << 12 << 40 << false << "99";
        row("own fleet 1") << F << 0x170 << Bytes{1} << 12 << 40 << false << "100";
        row("own fleet 250") << F << 0x170 << Bytes{250} << 12 << 40 << false << "349";
        // Own ID prints the low-byte-first word plus 999: 01 00 is 1 and gives 1000, 00 80 is
        // 32768 and gives 33767, and 19 7C is 31769 and gives 32768. 00 00 and 00 FF both print
        // four dashes, while FF FF prints 1254.
        row("own ID 00 00") << F << 0x171 << Bytes{0, 0} << 13 << 40 << false << "----";
        row("own ID 01 00") << F << 0x171 << Bytes{1, 0} << 13 << 40 << false << "1000";
        row("own ID FF FF") << F << 0x171 << Bytes{0xFF, 0xFF} << 13 << 40 << false << "1254";
        row("own ID 00 FF") << F << 0x171 << Bytes{0, 0xFF} << 13 << 40 << false << "----";
        row("own ID high 0x80") << F << 0x171 << Bytes{0, 0x80} << 13 << 40 << false << "33767";
        row("own ID 31769") << F << 0x171 << Bytes{0x19, 0x7C} << 13 << 40 << false << "32768";
        // Baud code 0xFF prints 2400, where the new image prints 1200.
        row("baud 0xFF") << F << 0x175 << Bytes{0xFF} << 14 << 40 << false << "2400";
        row("delay FF FF") << F << 0x173 << Bytes{0xFF, 0xFF} << 15 << 40 << false << "255";
        row("delay high 0x90") << F << 0x173 << Bytes{0x00, 0x90} << 15 << 40 << false << "36864";
        // Message mode timer: 00 00 and 00 FF both print Off, 2C 01 is 0x012C = 300, and 01 FE
        // gives 0xFE01 = 65025.
        row("timer off zh") << F << 0x176 << Bytes{0, 0} << 16 << 40 << true << "关";
        row("timer 300") << F << 0x176 << Bytes{0x2C, 0x01} << 16 << 40 << false << "300";
        row("timer 00 FF") << F << 0x176 << Bytes{0, 0xFF} << 16 << 40 << false << "Off";
        row("timer high 0xFE") << F << 0x176 << Bytes{1, 0xFE} << 16 << 40 << false << "65025";
        row("side tone off") << F << 0x178 << Bytes{0} << 17 << 40 << false << "Disabled";
        // In these rows, entry 5's fleet byte is read at 0x1D0 and its ID from the next two bytes,
        // while entry 4's fleet byte is at 0x1C9. Fleet 1 prints 100 and ID 01 00 prints 1000,
        // following the same plus-99 and plus-999 rules as the own values.
        row("entry 5 fleet from 0x1D0") << F << 0x1D0 << Bytes{1, 1, 0} << 25 << 30 << false << "100";
        row("entry 5 ID from 0x1D1") << F << 0x1D0 << Bytes{1, 1, 0} << 25 << 50 << false << "1000";
        row("entry 4 fleet from 0x1C9") << F << 0x1C9 << Bytes{2} << 24 << 30 << false << "101";
        // A fleet byte of 0 marks a whole-fleet entry, so both fleet and ID print All, or 全部 in
        // Chinese.
        row("entry all fleet") << F << 0x1C0 << Bytes{0, 0, 0} << 21 << 30 << false << "All";
        row("entry all ID") << F << 0x1C0 << Bytes{0, 0, 0} << 21 << 50 << false << "All";
        row("entry all zh") << F << 0x1C0 << Bytes{0, 0, 0} << 21 << 50 << true << "全部";
        // ID 05 FF is 0xFF05 = 65285, and adding 999 gives 66284, past the 16-bit range, which
        // prints without wrapping.
        row("entry ID 05 FF") << F << 0x1C0 << Bytes{1, 0x05, 0xFF} << 21 << 50 << false << "66284";
        row("entry ID 31769") << F << 0x1C0 << Bytes{1, 0x19, 0x7C} << 21 << 50 << false << "32768";
        // An empty byte list leaves the image unchanged, so the row only checks the Chinese fleet
        // heading.
        row("fleet heading zh") << F << 0x1C0 << Bytes{} << 20 << 30 << true << "队列";
        row("test record") << T << 0x280 << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14} << 13 << 65
                           << false << "146.52000";
        // A first RX byte of 0xFF marks the record unset, and the TX column prints dashes despite
        // the valid TX bytes.
        row("test unset with TX") << T << 0x288 << Bytes{0xFF, 0, 0, 0, 0x00, 0x20, 0x65, 0x14} << 14 << 65
                                  << false << "---------";
        // Read backwards, 50 00 50 04 becomes 04 50 00 50, and the leading zero is kept:
        // 045.00050.
        row("test leading zero") << T << 0x290 << Bytes{0x50, 0x00, 0x50, 0x04} << 15 << 35 << false
                                 << "045.00050";
        // An all-FF TX field in a set record prints zeros rather than dashes.
        row("test TX all FF") << T << 0x298 << Bytes{0x00, 0x20, 0x65, 0x14, 0xFF, 0xFF, 0xFF, 0xFF} << 16
                              << 65 << false << "000.00000";
        // A nibble above 9 does not mark the record unset; the row pins the text that results.
        row("test nibble above 9") << T << 0x2A0 << Bytes{0x00, 0x20, 0xA5, 0x14} << 17 << 35 << false
                                   << "000.00014";
        row("test row label zh") << T << 0x2F8 << Bytes{} << 28 << 4 << true << "信道 16";
        // Builds 32 characters, a to z and then a to f, both as the stored bytes and as the
        // expected text; they fill the whole line with no terminator.
        QString thirtyTwo;
        Bytes line1;
        for (int i = 0; i < 32; ++i) {
            line1 << 'a' + i % 26;
            thirtyTwo += QChar('a' + i % 26);
        }
        row("message of 32") << M << 0x300 << line1 << 12 << 4 << false << thirtyTwo;
        row("message of five") << M << 0x320 << Bytes{'H', ' ', 'i', ' ', ' ', 0xFF, 'x'} << 13 << 4 << false
                               << "H i  ";
    }
    void edgeRows() {
        QFETCH(int, section);
        QFETCH(int, address);
        QFETCH(Bytes, bytes);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(bool, chinese);
        QFETCH(QString, expected);
        // A fresh copy is made for each row, so every row changes only its own bytes on top of the
        // new image's defaults.
        RadioImage image = ::defaultImage();
        put(image, address, bytes);
        const auto text = textAt(ReportSectionLines(section, image, chinese), line, column);
        QVERIFY(text.has_value());
        QCOMPARE(*text, expected);
    }

    // Model and band codes select the model name, the radio type and the band text. The type may
    // be empty for a known pair, while an unknown pair such as F8 73 or F9 01 leaves all three
    // texts empty.
    void modelTexts_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("F8 01") << 0xF8 << 0x01 << QStringList{"KARVO(VHF)", "M", "136-174MHz"};
        QTest::newRow("F8 21") << 0xF8 << 0x21 << QStringList{"KARVO(UHF)", "M", "450-490MHz"};
        QTest::newRow("F8 33") << 0xF8 << 0x33 << QStringList{"KARVO(UHF)", "C", "440-480MHz"};
        QTest::newRow("F8 43") << 0xF8 << 0x43 << QStringList{"KARVO(UHF)", "C2", "400-430MHz"};
        QTest::newRow("F8 63") << 0xF8 << 0x63 << QStringList{"KARVO(UHF)", "C5", "370-390MHz"};
        QTest::newRow("F8 53") << 0xF8 << 0x53 << QStringList{"KARVO(UHF)", "C6", "350-370MHz"};
        QTest::newRow("F8 83") << 0xF8 << 0x83 << QStringList{"KARVO(UHF)", "", "490-512MHz"};
        QTest::newRow("F9 02") << 0xF9 << 0x02 << QStringList{"KARVO(VHF2)", "", "136-150MHz"};
        QTest::newRow("F9 03") << 0xF9 << 0x03 << QStringList{"KARVO(VHF2)", "", "150-174MHz"};
        QTest::newRow("F9 43") << 0xF9 << 0x43 << QStringList{"KARVO(UHF2)", "C2", "400-430MHz"};
        QTest::newRow("FC 01") << 0xFC << 0x01 << QStringList{"KARVO(VHF3)", "M", "136-174MHz"};
        QTest::newRow("FC 83") << 0xFC << 0x83 << QStringList{"KARVO(UHF3)", "", "490-512MHz"};
        QTest::newRow("FC 73") << 0xFC << 0x73 << QStringList{"KARVO(UHF3)", "C7", "400-470MHz"};
        QTest::newRow("F8 73") << 0xF8 << 0x73 << QStringList{"", "", ""};
        QTest::newRow("F9 01") << 0xF9 << 0x01 << QStringList{"", "", ""};
        QTest::newRow("FF FF") << 0xFF << 0xFF << QStringList{"", "", ""};
    }
    void modelTexts() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QStringList, expected);
        // Both codes are narrowed to a byte before the lookup.
        const ReportModelTexts t = ReportModelTextsFor(std::uint8_t(model), std::uint8_t(band));
        QCOMPARE((QStringList{QString::fromStdString(t.model), QString::fromStdString(t.radioType),
                              QString::fromStdString(t.frequency)}),
                 expected);
    }

    void channelList() {
        // A default-constructed image holds no channel, so the list starts empty.
        RadioImage image;
        QVERIFY(ReportChannelList(image).empty());
        for (int n : {1, 2, 5, 16})
            image.set(addr::channelRecord(n), 0x00);
        // Byte 0 alone decides: channel 3 has every other byte set and is left out.
        put(image, addr::channelRecord(3) + 1, Bytes{0x20, 0x65, 0x14});
        image.set(addr::channelRecord(12), 0x00); // on an 8-channel model too
        image.setModelCode(0xF9);
        image.setBandCode(0x01);
        // The list is in ascending order and includes channel 12 even though F9 with band 01 is a
        // pair that has no model texts.
        QCOMPARE(ReportChannelList(image), (std::vector<int>{1, 2, 5, 12, 16}));
    }

    // The report's own channel decoder: record bytes -> the texts of the channel block.
    void decoder_data() {
        QTest::addColumn<Bytes>("record");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("expected"); // rx tx decode encode opt busy unmute width power ptt dial
        QTest::addColumn<bool>("compander");
        QTest::addColumn<bool>("beatShift");
        // With only byte 0 cleared, the rest of the record reads as 0xFF: frequencies print zeros,
        // busy lockout reads Option Signalling, unmute is empty, PTT ID falls back to 0xFF, and
        // compander and beat shift read as on.
        QTest::newRow("set only byte 0")
            << Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}
            << false << QStringList{"000.00000", "000.00000", "None", "None", "None", "Option Signalling",
                                    "",          "Wide",      "High", "0xFF", "8"}
            << true << true;
        QTest::newRow("DQT each its own suffix")
            << Bytes{0x00, 0x50, 0x62, 0x43, 0xFF, 0xFF, 0xFF, 0xFF,
                     0x13, 0x28, 0xEC, 0xA9, 0x00, 0x00, 0xB0, 0xF8}
            << false << QStringList{"436.25000", "000.00000", "D023N", "D754I", "None", "Off",
                                    "QT/DQT",    "Narrow",    "Low",   "Off",   "1"}
            << false << false;
        QTest::newRow("DQT inverted decode")
            << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                     0x13, 0xA8, 0x13, 0x28, 0x22, 0x30, 0xB1, 0xFA}
            << false << QStringList{"146.52000",         "146.52000", "D023I", "D023N", "DTMF", "Off",
                                    "QT/DQT + Opt.Sig.", "Wide",      "High",  "On",    "3"}
            << false << false;
        QTest::newRow("QT tones, no decode tone")
            << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                     0xFF, 0xFF, 0x3E, 0x06, 0x4C, 0x40, 0xB4, 0x00}
            << false
            << QStringList{"146.52000",           "146.52000", "None", "159.8",        "FleetCall", "Carrier",
                           "Carrier or Opt.Sig.", "Narrow",    "Low",  "Fleet List 3", "1"}
            << false << true;
        QTest::newRow("QT 67.0, unmute 1 with tone")
            << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x00, 0x00, 0x00,
                     0x9E, 0x02, 0xFF, 0x00, 0x30, 0x10, 0xB9, 0x07}
            << false
            << QStringList{"146.52000",         "000.00000", "67.0", "None",         "None", "QT/DQT",
                           "QT/DQT + Opt.Sig.", "Wide",      "Low",  "Fleet List 8", "8"}
            << false << false;
        QTest::newRow("byte 12 zero, no decode tone")
            << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                     0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xB0, 0xF8}
            << false << QStringList{"146.52000", "146.52000", "None", "None", "None", "Off",
                                    "Carrier",   "Narrow",    "Low",  "Off",  "1"}
            << false << false;
        QTest::newRow("unmute 2 with tone, Chinese")
            << Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                     0x9E, 0x02, 0xFF, 0xFF, 0x48, 0x30, 0xB4, 0xF8}
            << true << QStringList{"146.52000",        "146.52000", "67.0", "无",       "无", "载波",
                                   "QT/DQT或可选信令", "宽带",      "高",   "队列表 3", "1"}
            << false << false;
    }
    void decoder() {
        QFETCH(Bytes, record);
        QFETCH(bool, chinese);
        QFETCH(QStringList, expected);
        QFETCH(bool, compander);
        QFETCH(bool, beatShift);
        // The rest of the image is blank, so nothing but these sixteen bytes feeds the decoder.
        RadioImage image;
        put(image, addr::channelRecord(2), record);
        const CurrentChannelTexts t = DecodeReportChannel(image, 2, chinese);
        QStringList got;
        // Pointers gather the members in one fixed order, matching the expected column, so a
        // single list comparison covers all eleven texts.
        for (const std::string* s :
             {&t.rxFreqText, &t.txFreqText, &t.decodeText, &t.encodeText, &t.optSignalText, &t.busyLockText,
              &t.spUnmuteText, &t.widthText, &t.powerText, &t.pttIdText, &t.autoDialText})
            got << QString::fromStdString(*s);
        QCOMPARE(got, expected);
        QCOMPARE(t.companderOn, compander);
        QCOMPARE(t.beatShiftOn, beatShift);
    }

    // Channel 12's flag is bit 3 of the high byte. Setting only that bit gives Enabled even with
    // the low byte clear, and clearing only that bit gives Disabled even though every other bit of
    // both bytes is set.
    void scanAddBit_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("expected");
        // Which bit a channel reads is the scan view's table; these show the two texts.
        QTest::newRow("12 bit 3 of 0x17F") << 12 << 0x00 << 0x08 << "Enabled";
        QTest::newRow("12 clear") << 12 << 0xFF << 0xF7 << "Disabled";
    }
    void scanAddBit() {
        QFETCH(int, channel);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, expected);
        RadioImage image;
        // Byte 0 of the record is cleared so that channel 12 counts as present.
        image.set(addr::channelRecord(channel), 0);
        image.set(addr::ScanAddBits, std::uint8_t(low));
        image.set(addr::ScanAddBitsHigh, std::uint8_t(high));
        QCOMPARE(QString::fromStdString(DecodeReportChannel(image, channel, false).scanAddText), expected);
    }

    // The block of one channel: headed "Channel" and its number, the three values it forms itself.
    void channelBlock() {
        // Channel 3 gets the same frequencies as the test records, decode tone 67.0 and no encode
        // tone.
        RadioImage image;
        put(image, addr::channelRecord(3),
            Bytes{0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14, 0x9E, 0x02, 0xFF, 0xFF, 0x01, 0x40, 0xB0,
                  0xF8});
        // Priority channel 3 makes this block's Priority Channel line read Enabled, and clearing
        // the scan add bits makes Scan Add read Disabled.
        image.set(addr::ScanPriorityChannel, 3);
        image.set(addr::ScanAddBits, 0);
        const auto block = ReportChannelBlock(image, 3, 2, false);
        QCOMPARE(
            render(block),
            (Texts{
                "35,0 Channel3",   "36,4 RX Frequency[MHz]", "36,35 146.52000", "36,70 Busy Channel Lockout",
                "36,105 Off",      "37,4 TX Frequency[MHz]", "37,35 146.52000", "37,70 PTT ID Type",
                "37,105 Off",      "38,4 QT/DQT Decode",     "38,35 67.0",      "38,70 Autodial Memory",
                "38,105 1",        "39,4 QT/DQT Encode",     "39,35 None",      "39,70 Beat Shift",
                "39,105 Enabled",  "40,4 Option Signalling", "40,35 None",      "40,70 Scan Add",
                "40,105 Disabled", "41,4 SP Unmute",         "41,35 QT/DQT",    "41,70 Priority Channel",
                "41,105 Enabled",  "42,4 TX Power",          "42,35 Low",       "42,70 Compander",
                "42,105 Enabled",  "43,4 Wide/Narrow",       "43,35 Narrow"}));
        image.set(addr::ScanPriorityChannel, 0xFF);
        QCOMPARE(*textAt(ReportChannelBlock(image, 3, 0, true), 13, 0), QString("信道3"));
        QCOMPARE(*textAt(ReportChannelBlock(image, 3, 0, false), 19, 105), QString("Disabled"));
    }

    // Which texts keep their column on a narrow sheet and which move clear of a long text before
    // them: labels and column headings stand, values move, in every section and channel blocks.
    void rolesOfTheTexts_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("value");
        // The last column says whether the text must have TextRole::Value; false accepts any other
        // role.
        QTest::newRow("optional features label") << int(SectionOptionalFeatures) << 12 << 4 << false;
        QTest::newRow("optional features value") << int(SectionOptionalFeatures) << 12 << 40 << true;
        QTest::newRow("scan value") << int(SectionScan) << 18 << 40 << true;
        QTest::newRow("DTMF Decode heading") << int(SectionDtmf) << 12 << 70 << false;
        QTest::newRow("DTMF right-hand label") << int(SectionDtmf) << 14 << 70 << false;
        QTest::newRow("DTMF right-hand value") << int(SectionDtmf) << 14 << 100 << true;
        QTest::newRow("autodial number") << int(SectionDtmf) << 25 << 4 << false;
        QTest::newRow("autodial entry") << int(SectionDtmf) << 25 << 8 << true;
        QTest::newRow("Fleet heading") << int(SectionFleetCall) << 20 << 30 << false;
        QTest::newRow("ID heading") << int(SectionFleetCall) << 20 << 50 << false;
        QTest::newRow("fleet list ID") << int(SectionFleetCall) << 28 << 50 << true;
        QTest::newRow("RX heading") << int(SectionTestFrequency) << 12 << 35 << false;
        QTest::newRow("TX heading") << int(SectionTestFrequency) << 12 << 65 << false;
        QTest::newRow("test channel") << int(SectionTestFrequency) << 13 << 4 << false;
        QTest::newRow("test RX frequency") << int(SectionTestFrequency) << 13 << 35 << true;
        QTest::newRow("test TX frequency") << int(SectionTestFrequency) << 28 << 65 << true;
        QTest::newRow("channel head") << int(SectionChannelInformation) << 13 << 0 << false;
        QTest::newRow("channel left label") << int(SectionChannelInformation) << 15 << 4 << false;
        QTest::newRow("channel left value") << int(SectionChannelInformation) << 15 << 35 << true;
        QTest::newRow("channel right label") << int(SectionChannelInformation) << 15 << 70 << false;
        QTest::newRow("channel right value") << int(SectionChannelInformation) << 15 << 105 << true;
    }
    void rolesOfTheTexts() {
        QFETCH(int, section);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(bool, value);
        RadioImage image = ::defaultImage();
        // Byte 0 of channel 1 is cleared so that channel 1 counts as present before its block is
        // built.
        image.set(addr::channelRecord(1), 0);
        const auto texts = section == SectionChannelInformation ? ReportChannelBlock(image, 1, 0, false)
                                                                : ReportSectionLines(section, image, false);
        // Finds the first text at that position; a missing text fails the QVERIFY before the
        // iterator is dereferenced.
        const auto t = std::find_if(texts.begin(), texts.end(), [&](const PlacedText& p) {
            return p.line == line && p.column == column;
        });
        QVERIFY(t != texts.end());
        QCOMPARE(t->role == TextRole::Value, value);
    }

    // Every character field prints its stored bytes as the editors show them, each byte by itself
    // (Latin-1): a byte of 0x80 or above is one character, and C3 A9 stays two.
    void characterFieldsPrintAsTheEditorsShow_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("address");
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("printed");
        // Byte 0xE9 is é in Latin-1. The pair C3 A9 is é in UTF-8 but must print as the two
        // characters Ã and ©.
        const Bytes mixed{0xE9, 0x41};
        const Bytes pair{0x48, 0xE9, 0x20, 0xC3, 0xA9, 0x21};
        const QString pairText = QString::fromUtf8("H\u00e9 \u00c3\u00a9!");
        QTest::newRow("begin of TX code") << int(SectionOptionalFeatures) << 23 << 40 << addr::BeginTxCode
                                          << mixed << QString::fromUtf8("\u00e9A");
        QTest::newRow("end of TX code, the pair")
            << int(SectionOptionalFeatures) << 24 << 40 << addr::EndTxCode << Bytes{0xC3, 0xA9, 0x80}
            << QString::fromUtf8("\u00c3\u00a9\u0080");
        QTest::newRow("group code") << int(SectionDtmf) << 15 << 100 << addr::GroupCode << Bytes{0xE9}
                                    << QString::fromUtf8("\u00e9");
        QTest::newRow("stun code") << int(SectionDtmf) << 20 << 100 << addr::StunCode
                                   << Bytes{0x31, 0xC3, 0xA9, 0xFE}
                                   << QString::fromUtf8("1\u00c3\u00a9\u00fe");
        QTest::newRow("auto-dial memory 1")
            << int(SectionDtmf) << 25 << 8 << addr::autodialEntry(1) << Bytes{0x31, 0xE9, 0x20, 0xC3, 0xA9}
            << QString::fromUtf8("1\u00e9\u00c3\u00a9");
        QTest::newRow("message line 1")
            << int(SectionEmbeddedMessage) << 12 << 4 << addr::EmbeddedMessage << pair << pairText;
        QTest::newRow("message line 2")
            << int(SectionEmbeddedMessage) << 13 << 4 << EmbeddedMessageView::lineAddress(2) << mixed
            << QString::fromUtf8("\u00e9A");
    }
    void characterFieldsPrintAsTheEditorsShow() {
        QFETCH(int, section);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, address);
        QFETCH(Bytes, bytes);
        QFETCH(QString, printed);
        RadioImage image = test::defaultImage();
        put(image, address, bytes);
        // The fill after each value closes the field so that default bytes behind the written ones
        // do not show. 0xFF ends the TX and stun codes, spaces pad the auto-dial entry, and a
        // single 0xFF ends a message line.
        if (address == addr::EndTxCode || address == addr::BeginTxCode)
            image.fill(address + int(bytes.size()), addr::TxCodeLength - int(bytes.size()), 0xFF);
        if (address == addr::StunCode)
            image.fill(address + int(bytes.size()), addr::StunCodeLength - int(bytes.size()), 0xFF);
        if (address == addr::autodialEntry(1))
            image.fill(address + int(bytes.size()), addr::AutodialEntryLength - int(bytes.size()), 0x20);
        if (address >= addr::EmbeddedMessage)
            image.set(address + int(bytes.size()), 0xFF);

        // What the editor of the field shows for the same bytes.
        QString editor;
        // The editor's text is derived from the same image through each field's loader; it must
        // equal the expected text, which the printed text is then checked against.
        if (address == addr::BeginTxCode || address == addr::EndTxCode)
            editor = QString::fromLatin1(LoadedPttCode(image, address == addr::BeginTxCode ? 0 : 1));
        else if (address == addr::StunCode)
            editor = QString::fromStdString(StunCodeLoad(image));
        else if (address == addr::autodialEntry(1))
            editor = QString::fromStdString(AutodialEntryText(image, 1));
        else if (address >= addr::EmbeddedMessage)
            editor =
                QString::fromStdString(EmbeddedMessageLine(image, address == addr::EmbeddedMessage ? 1 : 2));
        else // the group code list has no entry for such a byte: the one character of its code
            editor = QString::fromStdString(SingleByteText(image.range(address, 1)));
        QCOMPARE(editor, printed);
        // Character fields print the same in both languages.
        for (const bool chinese : {false, true}) {
            const auto text = textAt(ReportSectionLines(section, image, chinese), line, column);
            QVERIFY(text.has_value());
            QCOMPARE(*text, printed);
        }
    }

    // Unknown values print as 0x followed by two upper-case hex digits.
    void unknownValueText() {
        QCOMPARE(QString::fromStdString(UnknownValueText(4)), QString("0x04"));
        QCOMPARE(QString::fromStdString(UnknownValueText(0xAB)), QString("0xAB"));
    }
};

// QTEST_GUILESS_MAIN supplies a main that uses a QCoreApplication and runs every slot; the moc
// include provides the meta-object code that the Q_OBJECT class and its slots need.
QTEST_GUILESS_MAIN(TestReportSections)
#include "tst_report_sections.moc"
