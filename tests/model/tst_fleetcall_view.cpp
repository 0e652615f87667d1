/*
 * Tests the fleet call settings held in the nine bytes at 0x170: own fleet, own ID, delay time,
 * baud rate, message timer and PTT ID side tone. Loads return a FleetShown pair of display text
 * and clamped value. Stores parse the text, clamp it, write the bytes and report what is shown.
 * Step functions move the value by one with wraparound, starting from the value rather than the
 * text. Own fleet and own ID behave as a pair: emptying either one empties both, and stepping one
 * while the pair is empty starts the other at its lowest value.
 */
#include "model/fleetcall_view.h"
#include "model/image_defaults.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::hex;

namespace {
// Label passed in for a zero message timer; loads, stores and steps return it as the text.
const std::string Off = "Off";

// Builds a start image with band code 0x01 and model code ModelF8 by running InitAllFrameData on a
// fresh AppState, so tests begin from the real defaults.
RadioImage defaultImage() {
    AppState s;
    s.document.image.setBandCode(0x01);
    s.document.image.setModelCode(code::ModelF8);
    InitAllFrameData(s.document, s.testMode);
    return s.document.image;
}
void put(RadioImage& image, int a, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        image.set(a + i, static_cast<std::uint8_t>(bytes.at(i)));
}
// Formats a FleetShown as "text (value)" so the text and the stored value are compared together,
// for example "150 (51)".
QString shown(const FleetShown& s) {
    return QString("%1 (%2)").arg(QString::fromStdString(s.text)).arg(s.value);
}
} // namespace

class TestFleetCallView : public QObject {
    Q_OBJECT
private slots:
    void load_data() {
        QTest::addColumn<QByteArray>("bytes"); // 0x170-0x178
        QTest::addColumn<QStringList>("fields");
        // With the defaults, own fleet and own ID are empty, the delay is 400, the baud index is
        // 0, the timer is 10 and the side tone is 1.
        QTest::newRow("defaults") << bytesAt(defaultImage(), 0x170, 9)
                                  << QStringList{" (0)", " (0)", "400 (400)", "baud 0", "10 (10)", "side 1"};
        QTest::newRow("all FF") << QByteArray(9, char(0xFF))
                                << QStringList{" (0)", " (0)", "400 (400)", "baud -1", "300 (300)", "side 0"};
        // Text comes from the raw bytes: fleet 0x33 shows 150 = 51 + 99, ID word 0x03E9 shows 2000
        // = 1001 + 999, delay 0x1770 = 6000, and a zero timer shows Off.
        QTest::newRow("values") << hex("33E9037017010000FF")
                                << QStringList{"150 (51)", "2000 (1001)", "6000 (6000)",
                                               "baud 1",   "Off (0)",     "side 0"};
        // Values are clamped while text is not: fleet 00 shows 99 with value 0, ID word 0xA0FF =
        // 41215 shows 42214 with value 4000, and timer 1000 keeps value 300.
        QTest::newRow("odd bytes") << hex("00FFA0FFFE07E80302")
                                   << QStringList{"99 (0)",  "42214 (4000)", "65279 (6000)",
                                                  "baud -1", "1000 (300)",   "side 1"};
    }
    void load() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        RadioImage image;
        put(image, 0x170, bytes);
        const RadioImage before = image;
        const QStringList loaded{shown(OwnFleetLoad(image)),
                                 shown(OwnIdLoad(image)),
                                 shown(DelayTimeLoad(image)),
                                 QString("baud %1").arg(BaudRateIndex(image.at(addr::FleetCallBaudRate))),
                                 shown(MessageTimerLoad(image, Off)),
                                 QString("side %1").arg(PttIdSideToneLoad(image.at(addr::PttIdSideTone)))};
        QCOMPARE(loaded, fields);
        // Loading must leave the image untouched.
        QCOMPARE(image, before);
    }

    void ownFleetStore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("byte");
        // Typed fleet numbers clamp to 100..349 and are stored as number - 99: 101 gives 0x02 and
        // 348 gives 0xF9. 50 becomes 100 (0x01), and a 20-digit paste becomes 349 (0xFA).
        QTest::newRow("50") << "50"
                            << "100" << 0x01;
        QTest::newRow("400") << "400"
                             << "349" << 0xFA;
        QTest::newRow("150") << "150"
                             << "150" << 0x33;
        QTest::newRow("101") << "101"
                             << "101" << 0x02;
        QTest::newRow("348") << "348"
                             << "348" << 0xF9;
        QTest::newRow("pasted huge") << "99999999999999999999"
                                     << "349" << 0xFA;
    }
    void ownFleetStore() {
        QFETCH(QString, text);
        QFETCH(QString, shownText);
        QFETCH(int, byte);
        RadioImage image = defaultImage();
        // Gives the pair a non-empty ID, so the fleet store neither empties nor starts its
        // partner.
        image.setWord(addr::OwnId, 7);
        const auto s = StoreOwnFleet(image, text.toStdString());
        QCOMPARE(QString::fromStdString(s.shown.text), shownText);
        QCOMPARE(s.shown.value, byte);
        QVERIFY(s.clearsOwnIdInvalid);
        QVERIFY(!s.partnerEmptied);
        QCOMPARE(int(image.at(0x170)), byte);
        QCOMPARE(image.word(0x171), 7); // the ID is left alone
    }

    void ownIdStore_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QByteArray>("bytes");
        // IDs clamp to 1000..4999 and are stored little-endian as number - 999: 999 becomes 1000
        // (01 00), and 6000 becomes 4999 (A0 0F).
        QTest::newRow("999") << "999"
                             << "1000" << hex("0100");
        QTest::newRow("4999") << "4999"
                              << "4999" << hex("A00F");
        QTest::newRow("2000") << "2000"
                              << "2000" << hex("E903");
        QTest::newRow("6000") << "6000"
                              << "4999" << hex("A00F");
        QTest::newRow("pasted huge") << "123456789012345678901234"
                                     << "4999" << hex("A00F");
    }
    void ownIdStore() {
        QFETCH(QString, text);
        QFETCH(QString, shownText);
        QFETCH(QByteArray, bytes);
        RadioImage image = defaultImage();
        const auto s = StoreOwnId(image, text.toStdString());
        QCOMPARE(QString::fromStdString(s.shown.text), shownText);
        QCOMPARE(bytesAt(image, 0x171, 2), bytes);
        // The default fleet byte is 0xFF and stays that way; storing an ID does not start the
        // fleet.
        QCOMPARE(int(image.at(0x170)), 0xFF);
    }

    void emptyingEitherEmptiesThePair() {
        for (bool fleetBox : {true, false}) {
            RadioImage image = defaultImage();
            StoreOwnFleet(image, "150");
            StoreOwnId(image, "2000");
            // Storing empty text in either box writes the empty pair FF 00 00. It reports
            // partnerEmptied instead of clearsOwnIdInvalid.
            const auto s = fleetBox ? StoreOwnFleet(image, "") : StoreOwnId(image, "");
            QVERIFY(s.partnerEmptied);
            QVERIFY(!s.clearsOwnIdInvalid);
            QCOMPARE(s.shown, (FleetShown{"", 0}));
            QCOMPARE(bytesAt(image, 0x170, 3), hex("FF0000"));
        }
    }

    void pairStart() {
        RadioImage image = defaultImage();
        // Stepping the empty ID up starts the pair: the shown ID is the lowest, 1000 (value 1),
        // and the fleet byte is written as 0x01 (100). The ID word itself is written only by the
        // store that follows.
        auto step = StepOwnId(image, "", 0, true);
        QVERIFY(step.pairStarted);
        QCOMPARE(step.shown, (FleetShown{"1000", 1}));
        QCOMPARE(int(image.at(0x170)), 0x01);
        StoreOwnId(image, step.shown.text);
        QCOMPARE(bytesAt(image, 0x171, 2), hex("0100"));

        image = defaultImage();
        // Stepping down still starts at the lowest fleet, 100. Here the ID word is written as 1
        // (1000), while the fleet byte stays 0xFF until it is stored.
        step = StepOwnFleet(image, "", 0, false);
        QVERIFY(step.pairStarted);
        QCOMPARE(step.shown, (FleetShown{"100", 1}));
        QCOMPARE(bytesAt(image, 0x170, 3), hex("FF0100"));
    }

    void ownSteps_data() {
        QTest::addColumn<bool>("fleet");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("next");
        // Fleet values wrap within 1..250 and ID values within 1..4000. The step starts from the
        // value, not the text: "200" with value 51 steps to 52 (151), and "5" with value 250 wraps
        // up to 1.
        QTest::newRow("fleet up at 349") << true << "349" << 250 << true << "100 (1)";
        QTest::newRow("fleet down at 100") << true << "100" << 1 << false << "349 (250)";
        QTest::newRow("typed text is not the base") << true << "200" << 51 << true << "151 (52)";
        QTest::newRow("fleet past the top wraps") << true << "5" << 250 << true << "100 (1)";
        QTest::newRow("ID up at 4999") << false << "4999" << 4000 << true << "1000 (1)";
        QTest::newRow("ID down at 1000") << false << "1000" << 1 << false << "4999 (4000)";
        QTest::newRow("ID down") << false << "2000" << 1001 << false << "1999 (1000)";
    }
    void ownSteps() {
        QFETCH(bool, fleet);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, up);
        QFETCH(QString, next);
        RadioImage image = defaultImage();
        const RadioImage before = image;
        const auto s = fleet ? StepOwnFleet(image, text.toStdString(), value, up)
                             : StepOwnId(image, text.toStdString(), value, up);
        QCOMPARE(shown(s.shown), next);
        QVERIFY(!s.pairStarted);
        // With a non-empty pair, a step only computes the next value and writes nothing.
        QCOMPARE(image, before);
    }

    void delay() {
        RadioImage image = defaultImage();
        // Delay clamps to 0..6000, and both empty and negative text give 0; 6000 is stored as 70
        // 17. Steps wrap between 0 and 6000 and use the value, so "7" with value 0 steps down to
        // 6000.
        QCOMPARE(StoreDelayTime(image, "9999"), (FleetShown{"6000", 6000}));
        QCOMPARE(bytesAt(image, 0x173, 2), hex("7017"));
        QCOMPARE(StoreDelayTime(image, ""), (FleetShown{"0", 0}));
        QCOMPARE(StoreDelayTime(image, "99999999999999999999"), (FleetShown{"6000", 6000}));
        QCOMPARE(StoreDelayTime(image, "-7"), (FleetShown{"0", 0}));
        QCOMPARE(StepDelayTime("6000", 6000, true), (FleetShown{"0", 0}));
        QCOMPARE(StepDelayTime("0", 0, false), (FleetShown{"6000", 6000}));
        QCOMPARE(StepDelayTime("400", 400, true), (FleetShown{"401", 401}));
        QCOMPARE(StepDelayTime("7", 0, false), (FleetShown{"6000", 6000}));
    }

    void timer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QByteArray>("bytes");
        // Timer text 0 or a negative number shows Off and stores 00 00, while text above 300
        // clamps to 300 (2C 01). In-range text is kept as typed, so "010" stays "010" while 10 is
        // stored.
        QTest::newRow("Off") << "Off"
                             << "Off" << hex("0000");
        QTest::newRow("0") << "0"
                           << "Off" << hex("0000");
        QTest::newRow("300") << "300"
                             << "300" << hex("2C01");
        QTest::newRow("500") << "500"
                             << "300" << hex("2C01");
        QTest::newRow("010 stays as typed") << "010"
                                            << "010" << hex("0A00");
        QTest::newRow("pasted negative") << "-1"
                                         << "Off" << hex("0000");
    }
    void timer() {
        QFETCH(QString, text);
        QFETCH(QString, shownText);
        QFETCH(QByteArray, bytes);
        RadioImage image = defaultImage();
        QCOMPARE(QString::fromStdString(StoreMessageTimer(image, text.toStdString(), Off).text), shownText);
        QCOMPARE(bytesAt(image, 0x176, 2), bytes);
    }

    void timerSteps() {
        // Timer steps wrap through Off (value 0): 1 down and 300 up both give Off, Off down gives
        // 300 and Off up gives 1. The base is the value, so text "9" with value 300 steps up to
        // Off.
        QCOMPARE(StepMessageTimer("1", 1, false, Off), (FleetShown{Off, 0}));
        QCOMPARE(StepMessageTimer("300", 300, true, Off), (FleetShown{Off, 0}));
        QCOMPARE(StepMessageTimer(Off, 0, false, Off), (FleetShown{"300", 300}));
        QCOMPARE(StepMessageTimer(Off, 0, true, Off), (FleetShown{"1", 1}));
        QCOMPARE(StepMessageTimer("9", 300, true, Off), (FleetShown{Off, 0}));
    }
};

QTEST_APPLESS_MAIN(TestFleetCallView)
#include "tst_fleetcall_view.moc"
