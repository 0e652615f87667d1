/*
 * Checks the tuning-item tables: each item's command code, English and Chinese names and the
 * screen it uses on wide and narrow channels, the per-page command codes and starting values of
 * multi-point items, single-value and level rows with their image addresses, signalling captions,
 * the RX/TX labels of each point, and the rules for stepping and parsing tuning values.
 * addressState fills memory so a starting value shows where it was read from. Each slot builds its
 * own AppState, so the slots do not depend on one another.
 */
#include "model/app_state.h"
#include "model/tuning_items.h"
#include "model/tuning_points.h"
#include "resources/strings.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::tuning;

// Screen must be registered as a metatype before QTest::addColumn<Screen> and QFETCH can carry it.
Q_DECLARE_METATYPE(karvo::tuning::Screen)

namespace {
// Turns a UTF-8 std::string from Strings::get into a QString, so names, including the Chinese
// ones, compare against the table literals.
QString s(const std::string& t) {
    return QString::fromStdString(t);
}

// Every TuningBlock byte holds the low byte of its address; test point slot n holds 0xA0 + n.
AppState addressState() {
    // The loop includes TuningBlockEnd, and the slots are written with at(), so n runs 1 to
    // TestPointValueCount over indices 0 to count - 1.
    AppState st;
    for (int a = addr::TuningBlock; a <= addr::TuningBlockEnd; ++a)
        st.document.image.set(a, static_cast<std::uint8_t>(a & 0xFF));
    for (int n = 1; n <= TestPointValueCount; ++n)
        st.testMode.testPointValues.at(static_cast<std::size_t>(n - 1)) = static_cast<std::uint8_t>(0xA0 + n);
    return st;
}

// Widens each byte to int, so a vector can be compared with the QList<int> tables.
QList<int> asList(const std::vector<std::uint8_t>& v) {
    QList<int> out;
    for (auto b : v)
        out << b;
    return out;
}
} // namespace

class TestTuningItems : public QObject {
    Q_OBJECT
private slots:
    // Items 3 to 6, 9 and 10 use four points on wide but a single value on narrow; 1 and 2 keep
    // six points, 8 keeps four, 7 and 11 are single values on both, and 12 to 15 use level
    // capture.
    void items_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<Screen>("wide");
        QTest::addColumn<Screen>("narrow");
        const Screen six = Screen::SixPoint, four = Screen::FourPoint, one = Screen::SingleValue,
                     level = Screen::LevelCapture;
        QTest::newRow("1") << 1 << 0x12 << "RF High Power"
                           << "RF高功率" << six << six;
        QTest::newRow("2") << 2 << 0x14 << "RF Low Power"
                           << "RF低功率" << six << six;
        QTest::newRow("3") << 3 << 0x18 << "DQT Balance"
                           << "DQT平衡" << four << one;
        QTest::newRow("4") << 4 << 0x17 << "Max Deviation"
                           << "最大偏差" << four << one;
        QTest::newRow("5") << 5 << 0x19 << "QT Fine Deviation"
                           << "QT细偏差" << four << one;
        QTest::newRow("6") << 6 << 0x1A << "DQT Fine Deviation"
                           << "DQT细偏差" << four << one;
        QTest::newRow("7") << 7 << 0x1D << "DTMF Fine Deviation"
                           << "DTMF细偏差" << one << one;
        QTest::newRow("8") << 8 << 0x1F << "Sensitivity"
                           << "灵敏度" << four << four;
        QTest::newRow("9") << 9 << 0x0D << "Squelch(Tight)"
                           << "最紧静噪" << four << one;
        QTest::newRow("10") << 10 << 0x0C << "Squelch(Open)"
                            << "静噪打开" << four << one;
        QTest::newRow("11") << 11 << 0x1B << "MSK Fine Deviation"
                            << "MSK频偏差" << one << one;
        QTest::newRow("12") << 12 << 0x1C << "Battery Warning Level"
                            << "电池告警电平" << level << level;
        QTest::newRow("13") << 13 << 0x21 << "VOX1"
                            << "VOX1" << level << level;
        QTest::newRow("14") << 14 << 0x23 << "VOX10"
                            << "VOX10" << level << level;
        QTest::newRow("15") << 15 << 0x22 << "RSSI"
                            << "RSSI" << level << level;
    }
    // The last check ties the Test page of every item to the item's own command code.
    void items() {
        QFETCH(int, item);
        QFETCH(int, code);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QFETCH(Screen, wide);
        QFETCH(Screen, narrow);
        QVERIFY(IsItem(item));
        QCOMPARE(int(ItemCode(item)), code);
        QCOMPARE(s(Strings::get(ItemNameId(item), false)), english);
        QCOMPARE(s(Strings::get(ItemNameId(item), true)), chinese);
        QCOMPARE(ScreenFor(item, false), wide);
        QCOMPARE(ScreenFor(item, true), narrow);
        QCOMPARE(int(*PointCode(item, Point::Test)), code);
    }

    // Only numbers 1 to 15 are items; 0 and 16 on either side are rejected.
    void onlyFifteenItems() {
        QVERIFY(!IsItem(0));
        QVERIFY(!IsItem(16));
    }

    // Codes are listed in the page order of the item's wide screen, so the first is always the
    // item's own code; for item 1 that order is Test, Low, Low', Center, High', High, which gives
    // 0x30, 0x33, 0x31, 0x34, 0x32 after the test code rather than ascending codes. Captions gain
    // "(Wide)" only for items that switch to a single value on narrow.
    void pointCodes_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("codes"); // by page of the item's screen
        QTest::addColumn<bool>("ptt");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << 1 << QList<int>{0x12, 0x30, 0x33, 0x31, 0x34, 0x32} << true << "RF High Power";
        QTest::newRow("2") << 2 << QList<int>{0x14, 0x60, 0x63, 0x61, 0x64, 0x62} << true << "RF Low Power";
        QTest::newRow("3") << 3 << QList<int>{0x18, 0x65, 0x66, 0x67} << true << "DQT Balance(Wide)";
        QTest::newRow("4") << 4 << QList<int>{0x17, 0x24, 0x25, 0x26} << true << "Max Deviation(Wide)";
        QTest::newRow("5") << 5 << QList<int>{0x19, 0x6A, 0x6B, 0x6C} << true << "QT Fine Deviation(Wide)";
        QTest::newRow("6") << 6 << QList<int>{0x1A, 0x6F, 0x70, 0x71} << true << "DQT Fine Deviation(Wide)";
        QTest::newRow("8") << 8 << QList<int>{0x1F, 0x35, 0x36, 0x37} << false << "Sensitivity";
        QTest::newRow("9") << 9 << QList<int>{0x0D, 0x75, 0x76, 0x77} << false << "Squelch(Tight)(Wide)";
        QTest::newRow("10") << 10 << QList<int>{0x0C, 0x72, 0x73, 0x74} << false << "Squelch(Open)(Wide)";
    }
    // The row's code list must agree with PointCode page by page, and its length with the page
    // count of the wide screen: six for items 1 and 2, four for the rest.
    void pointCodes() {
        QFETCH(int, item);
        QFETCH(QList<int>, codes);
        QFETCH(bool, ptt);
        QFETCH(QString, caption);
        const auto row = MultiPointRow(item);
        QVERIFY(row);
        QCOMPARE(asList(row->codes), codes);
        QCOMPARE(row->pttEnabled, ptt);
        QCOMPARE(s(Strings::get(row->captionId, false)), caption);
        const Screen screen = ScreenFor(item, false);
        QCOMPARE(PageCount(screen), codes.size());
        for (int p = 0; p < PageCount(screen); ++p)
            QCOMPARE(int(*PointCode(item, PagesOf(screen)[static_cast<std::size_t>(p)])), codes[p]);
    }

    // Items 7 and 12 have no multi-point row, and item 7 has no Low code.
    void fourPointItemsHaveNoPrimedPoints() {
        for (int item : {3, 4, 5, 6, 8, 9, 10}) {
            QVERIFY(!PointCode(item, Point::LowPrime));
            QVERIFY(!PointCode(item, Point::HighPrime));
        }
        QVERIFY(!MultiPointRow(7));
        QVERIFY(!MultiPointRow(12));
        QVERIFY(!PointCode(7, Point::Low));
    }

    // The six-point page order checked here is the one the pointCodes and startingValues tables
    // follow.
    void pageCaptions() {
        QStringList english, chinese;
        for (Point p : PagesOf(Screen::SixPoint)) {
            english << s(Strings::get(PointCaptionId(p), false));
            chinese << s(Strings::get(PointCaptionId(p), true));
        }
        QCOMPARE(english, (QStringList{"Test", "Low", "Low'", "Center", "High'", "High"}));
        QCOMPARE(chinese, (QStringList{"测试", "低", "较低", "中心", "较高", "高"}));
        QCOMPARE(PageCount(Screen::FourPoint), 4);
        QCOMPARE(PageCount(Screen::SingleValue), 1);
    }

    // The first value of each row is the item's test point slot (0xA0 + slot); the others come
    // from the tuning block and, under addressState, equal the low byte of the address read, e.g.
    // item 1 reads Low at an address ending 0x85 and High at one ending 0x81. Items 8, 9 and 10
    // use slots 7, 9 and 8, not their own numbers.
    void startingValues_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QList<int>>("values");
        QTest::newRow("1") << 1 << QList<int>{0xA1, 0x85, 0x84, 0x83, 0x82, 0x81};
        QTest::newRow("2") << 2 << QList<int>{0xA2, 0x8A, 0x89, 0x88, 0x87, 0x86};
        QTest::newRow("3") << 3 << QList<int>{0xA3, 0x8E, 0x8D, 0x8C};
        QTest::newRow("4") << 4 << QList<int>{0xA4, 0x92, 0x91, 0x90};
        QTest::newRow("5") << 5 << QList<int>{0xA5, 0x96, 0x95, 0x94};
        QTest::newRow("6") << 6 << QList<int>{0xA6, 0x9A, 0x99, 0x98};
        QTest::newRow("8 from slot 7") << 8 << QList<int>{0xA7, 0x9F, 0x9E, 0x9D};
        QTest::newRow("9 from slot 9") << 9 << QList<int>{0xA9, 0xA3, 0xA2, 0xA1};
        QTest::newRow("10 from slot 8") << 10 << QList<int>{0xA8, 0xA7, 0xA6, 0xA5};
    }
    // Each row gets a fresh addressState, and the whole list, test value included, must match in
    // page order.
    void startingValues() {
        QFETCH(int, item);
        QFETCH(QList<int>, values);
        const AppState st = addressState();
        QCOMPARE(asList(StartingPointValues(st.document, st.testMode, item)), values);
    }

    // Items 7 and 11 have both a narrow and a wide row with separate addresses (0x19B/0x19C,
    // 0x1A8/0x1AA); the other items are checked only for narrow. The squelch items 9 and 10 have
    // PTT disabled.
    void singleValueRows_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("ptt");
        QTest::newRow("3") << 3 << true << "DQT Balance(Narrow)"
                           << "DQT平衡(窄带)" << 0x18 << 0x18B << true;
        QTest::newRow("4") << 4 << true << "Max Deviation(Narrow)"
                           << "最大频差(窄带)" << 0x17 << 0x18F << true;
        QTest::newRow("5") << 5 << true << "QT Fine Deviation(Narrow)"
                           << "QT细频差(窄带)" << 0x19 << 0x193 << true;
        QTest::newRow("6") << 6 << true << "DQT Fine Deviation(Narrow)"
                           << "DQT细频差(窄带)" << 0x1A << 0x197 << true;
        QTest::newRow("7 narrow") << 7 << true << "DTMF Fine Deviation(Narrow)"
                                  << "DTMF细频差(窄带)" << 0x1D << 0x19B << true;
        QTest::newRow("7 wide") << 7 << false << "DTMF Fine Deviation(Wide)"
                                << "DTMF细频差(宽带)" << 0x1D << 0x19C << true;
        QTest::newRow("9") << 9 << true << "Squelch(Tight)(Narrow)"
                           << "最紧静噪(窄带)" << 0x0D << 0x1A0 << false;
        QTest::newRow("10") << 10 << true << "Squelch(Open)(Narrow)"
                            << "静噪打开(窄带)" << 0x0C << 0x1A4 << false;
        QTest::newRow("11 narrow") << 11 << true << "MSK Fine Deviation(Narrow)"
                                   << "MSK频偏差(窄带)" << 0x1B << 0x1A8 << true;
        QTest::newRow("11 wide") << 11 << false << "MSK Fine Deviation(Wide)"
                                 << "MSK频偏差(宽带)" << 0x1B << 0x1AA << true;
    }
    void singleValueRows() {
        QFETCH(int, item);
        QFETCH(bool, narrow);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QFETCH(int, code);
        QFETCH(int, address);
        QFETCH(bool, ptt);
        const auto row = SingleValueRow(item, narrow);
        QVERIFY(row);
        QCOMPARE(s(Strings::get(row->captionId, false)), english);
        QCOMPARE(s(Strings::get(row->captionId, true)), chinese);
        QCOMPARE(int(row->code), code);
        QCOMPARE(row->address, address);
        QCOMPARE(row->pttEnabled, ptt);
    }

    // Addresses follow item order while codes do not: VOX10 has code 0x23, above RSSI's 0x22, but
    // address 0x1AF, below RSSI's 0x1B2. Item 11, a single-value item, has no level row.
    void levelRows() {
        const auto battery = LevelRow(12), vox1 = LevelRow(13), vox10 = LevelRow(14), rssi = LevelRow(15);
        QVERIFY(battery && vox1 && vox10 && rssi);
        QCOMPARE(s(Strings::get(battery->captionId, false)), "Battery Warning Level");
        QCOMPARE(s(Strings::get(battery->captionId, true)), "电池告警电平");
        QCOMPARE(s(Strings::get(vox1->captionId, true)), "VOX1");
        QCOMPARE(s(Strings::get(rssi->captionId, false)), "RSSI");
        QCOMPARE(QList<int>({battery->code, vox1->code, vox10->code, rssi->code}),
                 QList<int>({0x1C, 0x21, 0x23, 0x22}));
        QCOMPARE(QList<int>({battery->address, vox1->address, vox10->address, rssi->address}),
                 QList<int>({0x1AC, 0x1AE, 0x1AF, 0x1B2}));
        QVERIFY(!LevelRow(11));
    }

    // Signals 1, 2 and 9 receive nothing, so their RX captions read "None", which in Chinese is
    // "无"; the other RX captions match their TX captions except for signal 8's DEC/ENC.
    void signalling_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("rxChinese");
        QTest::addColumn<QString>("txChinese");
        QTest::newRow("1") << 1 << "None"
                           << "None"
                           << "无"
                           << "无";
        QTest::newRow("2") << 2 << "None"
                           << "100Hz SW"
                           << "无"
                           << "100Hz SW";
        QTest::newRow("3") << 3 << "QT 67.0Hz"
                           << "QT 67.0Hz"
                           << "QT 67.0Hz"
                           << "QT 67.0Hz";
        QTest::newRow("4") << 4 << "QT 151.4Hz"
                           << "QT 151.4Hz"
                           << "QT 151.4Hz"
                           << "QT 151.4Hz";
        QTest::newRow("5") << 5 << "QT 250.3Hz"
                           << "QT 250.3Hz"
                           << "QT 250.3Hz"
                           << "QT 250.3Hz";
        QTest::newRow("6") << 6 << "DQT D023N"
                           << "DQT D023N"
                           << "DQT D023N"
                           << "DQT D023N";
        QTest::newRow("7") << 7 << "DQT D754I"
                           << "DQT D754I"
                           << "DQT D754I"
                           << "DQT D754I";
        QTest::newRow("8") << 8 << "DTMF DEC(159D)"
                           << "DTMF ENC(159D)"
                           << "DTMF DEC(159D)"
                           << "DTMF ENC(159D)";
        QTest::newRow("9") << 9 << "None"
                           << "DTMF Tone 9"
                           << "无"
                           << "DTMF 音调 9";
    }
    // Each row also checks that signals 0 and 10, just outside 1 to 9, have no row.
    void signalling() {
        QFETCH(int, signal);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(QString, rxChinese);
        QFETCH(QString, txChinese);
        const auto row = SignallingRow(signal);
        QVERIFY(row);
        QCOMPARE(s(Strings::get(row->rxId, false)), rx);
        QCOMPARE(s(Strings::get(row->txId, false)), tx);
        QCOMPARE(s(Strings::get(row->rxId, true)), rxChinese);
        QCOMPARE(s(Strings::get(row->txId, true)), txChinese);
        QVERIFY(!SignallingRow(0));
        QVERIFY(!SignallingRow(10));
    }

    // Pages Low, Low', Center, High', High as "RX / TX".
    void frequencyPoints_data() {
        // Each model and band pair gives a range; Low sits 0.05 MHz above its start for RX and
        // 0.10 MHz for TX, High as far below its end, and the middle points are spaced by a
        // quarter of the span. For 136-174 the quarter is 9.5, so Low' is 145.55 and Center
        // 155.05. A pair that is not listed acts as a zero range, leaving every point at the bare
        // offsets, negative for High.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<QStringList>("points");
        QTest::newRow("F8 01 136-174")
            << 0xF8 << 0x01
            << QStringList{"136.05000MHz / 136.10000MHz", "145.55000MHz / 145.60000MHz",
                           "155.05000MHz / 155.10000MHz", "164.55000MHz / 164.60000MHz",
                           "173.95000MHz / 173.90000MHz"};
        QTest::newRow("F9 02 136-150")
            << 0xF9 << 0x02
            << QStringList{"136.05000MHz / 136.10000MHz", "139.55000MHz / 139.60000MHz",
                           "143.05000MHz / 143.10000MHz", "146.55000MHz / 146.60000MHz",
                           "149.95000MHz / 149.90000MHz"};
        QTest::newRow("F9 03 150-174")
            << 0xF9 << 0x03
            << QStringList{"150.05000MHz / 150.10000MHz", "156.05000MHz / 156.10000MHz",
                           "162.05000MHz / 162.10000MHz", "168.05000MHz / 168.10000MHz",
                           "173.95000MHz / 173.90000MHz"};
        QTest::newRow("FC 83 490-512")
            << 0xFC << 0x83
            << QStringList{"490.05000MHz / 490.10000MHz", "495.55000MHz / 495.60000MHz",
                           "501.05000MHz / 501.10000MHz", "506.55000MHz / 506.60000MHz",
                           "511.95000MHz / 511.90000MHz"};
        QTest::newRow("FC 73 400-470")
            << 0xFC << 0x73
            << QStringList{"400.05000MHz / 400.10000MHz", "417.55000MHz / 417.60000MHz",
                           "435.05000MHz / 435.10000MHz", "452.55000MHz / 452.60000MHz",
                           "469.95000MHz / 469.90000MHz"};
        QTest::newRow("F9 01 is no listed pair")
            << 0xF9 << 0x01
            << QStringList{"000.05000MHz / 000.10000MHz", "000.05000MHz / 000.10000MHz",
                           "000.05000MHz / 000.10000MHz", "000.05000MHz / 000.10000MHz",
                           "-000.05000MHz / -000.10000MHz"};
    }
    // Only the model and band codes are set on a default AppState before the five non-test pages
    // are labelled.
    void frequencyPoints() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(QStringList, points);
        AppState st;
        st.document.image.setModelCode(static_cast<std::uint8_t>(model));
        st.document.image.setBandCode(static_cast<std::uint8_t>(band));
        QStringList shown;
        for (Point p : {Point::Low, Point::LowPrime, Point::Center, Point::HighPrime, Point::High}) {
            const PointLabels l = PointLabelTexts(st.document, st.testMode, p, 1);
            shown << s(l.rx) + " / " + s(l.tx);
        }
        QCOMPARE(shown, points);
    }

    // The RX text of the chosen test channel is shown with "MHz" appended: "0" is widened to
    // "000.00000", other stored text is shown as stored, and an empty string leaves only the unit.
    void testPageShowsTheChosenTestChannel_data() {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("shown");
        QTest::newRow("frequency") << "146.52000"
                                   << "146.52000MHz";
        QTest::newRow("below 100 MHz") << "050.00000"
                                       << "050.00000MHz";
        QTest::newRow("empty record") << "0"
                                      << "000.00000MHz";
        QTest::newRow("never parsed") << ""
                                      << "MHz";
    }
    // Channel number 3 is expected to read testChannels.at(2), and the TX text "145.00000" gains
    // the same unit.
    void testPageShowsTheChosenTestChannel() {
        QFETCH(QString, rx);
        QFETCH(QString, shown);
        AppState st;
        st.testMode.testChannels.at(2) = {rx.toStdString(), "145.00000"};
        const PointLabels l = PointLabelTexts(st.document, st.testMode, Point::Test, 3);
        QCOMPARE(s(l.rx), shown);
        QCOMPARE(s(l.tx), "145.00000MHz");
    }

    // A step that would leave the 0 to 255 range yields no value rather than being clamped.
    void valueSteps_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("next"); // -1: stays, nothing sent
        QTest::newRow("up from 254") << 254 << 1 << 255;
        QTest::newRow("up at 255") << 255 << 1 << -1;
        QTest::newRow("down from 1") << 1 << -1 << 0;
        QTest::newRow("down at 0") << 0 << -1 << -1;
        QTest::newRow("up from 0") << 0 << 1 << 1;
        QTest::newRow("down from 128") << 128 << -1 << 127;
    }
    // value_or(-1) maps the empty result onto the table's -1.
    void valueSteps() {
        QFETCH(int, value);
        QFETCH(int, delta);
        QFETCH(int, next);
        const auto stepped = StepTuningValue(value, delta);
        QCOMPARE(stepped.value_or(-1), next);
    }

    // Levels are shown as unpadded decimals after one leading space, so 0x19 shows as " 25".
    void levelLabel() {
        QCOMPARE(s(LevelLabelText(0x19)), " 25");
        QCOMPARE(s(LevelLabelText(0)), " 0");
        QCOMPARE(s(LevelLabelText(255)), " 255");
    }

    // Leading blanks are skipped and leading digits are read, capped at 255; empty text, text with
    // no digits and a minus sign all give 0.
    void valueOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "140" << 140;
        QTest::newRow("255") << "255" << 255;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("leading number") << "12x" << 12;
        QTest::newRow("leading blank") << " 25" << 25;
        QTest::newRow("above the range") << "999" << 255;
        QTest::newRow("negative") << "-3" << 0;
    }
    void valueOfText() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(TuningValueOfText(text.toStdString()), value);
    }
};

// As in the other test, the moc include is needed because the Q_OBJECT class is declared in this
// file.
QTEST_GUILESS_MAIN(TestTuningItems)
#include "tst_tuning_items.moc"
