/*
 * Checks the DTMF settings view's conversions between image bytes and the texts its fields show.
 * The load functions turn a DtmfView field's byte into a shown text with its stored value, or into
 * a list index, and loadTable checks they leave the image unchanged. The commit and step functions
 * turn typed text, arrow keys and buttons into the value to store, returning an empty optional
 * when nothing should change. CommitIdCode and CommitStunCode write their code fields directly.
 * Images come either from defaultImage or from bytes poked in at 0x110, 0x120 and 0x1F0.
 */
#include "model/dtmf_view.h"
#include "model/image_defaults.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::hex;

namespace {
// Label for a zero auto-reset timer. The functions take the label as an argument, and they return
// it for value 0, as autoReset shows with "Off".
const std::string Off = "Off";
// Label shown for D-code assign value 0, passed in the same way.
const std::string DCode = "D Code";

// The band and model are set before InitAllFrameData, and the image is returned by value, so the
// AppState can be discarded.
RadioImage defaultImage() {
    AppState s;
    s.document.image.setBandCode(0x01);
    s.document.image.setModelCode(code::ModelF8);
    InitAllFrameData(s.document, s.testMode);
    return s.document.image;
}

// Everything the DTMF window shows for an image, as one line per field.
QStringList loadedFields(const RadioImage& image) {
    // One view serves every field, and each field's get reads its byte from the image passed in.
    const DtmfView v;
    // Formats a load result as "text (value)". For example, the default delay byte 10 gives "100
    // (10)".
    auto shown = [](const DtmfShown& s) {
        return QString("%1 (%2)").arg(QString::fromStdString(s.text)).arg(s.value);
    };
    // The line order here is the order of the fields column in loadTable_data.
    return {
        shown(CycledLoad(CycledField::Speed, v.dtmfSpeed.get(image))),
        shown(CycledLoad(CycledField::DigitTime, v.firstDigitTime.get(image))),
        shown(DigitDelayLoad(v.firstDigitDelay.get(image))),
        shown(CycledLoad(CycledField::DigitTime, v.starHashToneTime.get(image))),
        shown(DCodeAssignLoad(v.dCodeAssign.get(image), DCode)),
        QString("side tone %1").arg(SideToneLoad(v.dtmfSideTone.get(image))),
        QString("id %1").arg(QString::fromStdString(IdCodeLoad(image))),
        QString("group %1").arg(GroupCodeIndex(v.groupCode.get(image))),
        shown(AutoResetLoad(v.autoResetTimer.get(image), Off)),
        QString("call alert %1").arg(CallAlertIndex(v.callAlert.get(image))),
        QString("transpond %1").arg(TranspondIndex(v.transpond.get(image))),
        QString("clear %1").arg(ClearToTranspondLoad(v.clearToTranspond.get(image))),
        QString("stun %1").arg(QString::fromStdString(StunCodeLoad(image))),
        QString("stun type %1").arg(StunTypeIndex(v.stunType.get(image))),
    };
}
} // namespace

class TestDtmfView : public QObject {
    Q_OBJECT
private slots:
    void loadTable_data() {
        QTest::addColumn<QByteArray>("settings"); // 0x110-0x11A
        QTest::addColumn<QByteArray>("idCode");   // 0x120-0x129
        QTest::addColumn<QByteArray>("stun");     // 0x1F0-0x1FA
        QTest::addColumn<QStringList>("fields");
        const RadioImage d = defaultImage();
        // Expected texts for the bytes InitAllFrameData writes: an ID code of 000 and an empty
        // stun code.
        QTest::newRow("defaults") << bytesAt(d, 0x110, 11) << bytesAt(d, 0x120, 10) << bytesAt(d, 0x1F0, 11)
                                  << QStringList{"6 (0)",      "0 (0)",        "100 (10)",    "0 (0)",
                                                 "D Code (0)", "side tone 1",  "id 000",      "group 0",
                                                 "10 (10)",    "call alert 1", "transpond 0", "clear 0",
                                                 "stun ",      "stun type 0"};
        // Bytes of all FF fall back to index 0 for the cycled fields and to 10 for the delay.
        // Lookup lists give index -1, and both codes load empty.
        QTest::newRow("all FF") << QByteArray(11, char(0xFF)) << QByteArray(10, char(0xFF))
                                << QByteArray(11, char(0xFF))
                                << QStringList{"6 (0)",      "0 (0)",         "100 (10)",     "0 (0)",
                                               "D Code (0)", "side tone 1",   "id ",          "group -1",
                                               "10 (10)",    "call alert -1", "transpond -1", "clear 0",
                                               "stun ",      "stun type 0"};
        // Highest indices: speed 3 shows 15, digit time 3 shows 1000, delay 100 shows 1000, D-code
        // 16 shows "16s", and auto-reset 0 shows Off.
        QTest::newRow("top values") << hex("0303640310004400010202") << hex("31323334353637383930")
                                    << hex("3132333441422A23434401")
                                    << QStringList{"15 (3)",          "1000 (3)",    "1000 (100)",
                                                   "1000 (3)",        "16s (16)",    "side tone 0",
                                                   "id 1234567890",   "group 4",     "Off (0)",
                                                   "call alert 2",    "transpond 2", "clear 1",
                                                   "stun 1234AB*#CD", "stun type 1"};
        // Bytes outside a field's list show an empty text with the stored value, or value 10 for
        // the delay. The ID code stops at 'A' and the stun code stops at FF.
        QTest::newRow("odd bytes") << hex("04FE096511077E10FE0307") << hex("313241FFFFFFFFFFFFFF")
                                   << hex("3132FF39393939393939FE")
                                   << QStringList{" (0)",    " (0)",          " (10)",        " (0)",
                                                  " (0)",    "side tone 1",   "id 12",        "group -1",
                                                  " (0)",    "call alert -1", "transpond -1", "clear 1",
                                                  "stun 12", "stun type -1"};
        QTest::newRow("hash and star")
            << hex("01010A0201002300010001") << QByteArray(10, char(0xFF)) << QByteArray(11, char(0xFF))
            << QStringList{"8 (1)",       "100 (1)", "100 (10)", "500 (2)",    "1s (1)",
                           "side tone 0", "id ",     "group 5",  "Off (0)",    "call alert 2",
                           "transpond 0", "clear 1", "stun ",    "stun type 0"};
    }
    // Pokes the three byte ranges into a blank image, leaving every other byte as constructed.
    void loadTable() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, idCode);
        QFETCH(QByteArray, stun);
        QFETCH(QStringList, fields);
        RadioImage image;
        for (int i = 0; i < settings.size(); ++i)
            image.set(0x110 + i, static_cast<std::uint8_t>(settings[i]));
        for (int i = 0; i < idCode.size(); ++i)
            image.set(0x120 + i, static_cast<std::uint8_t>(idCode[i]));
        for (int i = 0; i < stun.size(); ++i)
            image.set(0x1F0 + i, static_cast<std::uint8_t>(stun[i]));
        const RadioImage before = image;
        QCOMPARE(loadedFields(image), fields);
        QCOMPARE(image, before); // loading writes nothing
    }

    // Typed speeds 0 to 99 map to one of four indices: 7 gives 0, 9 gives 1, and 99 gives 3. 100,
    // negative and overlong text give no value, so the stored speed is left unchanged.
    void speedCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("9") << "9" << 1;
        QTest::newRow("12") << "12" << 2;
        QTest::newRow("99") << "99" << 3;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("7") << "7" << 0;
        QTest::newRow("15") << "15" << 3;
        QTest::newRow("100 changes nothing") << "100" << -1;
        QTest::newRow("negative changes nothing") << "-1" << -1;
        QTest::newRow("pasted huge changes nothing") << "123456789012345678901234567890" << -1;
    }
    void speedCommit() {
        QFETCH(QString, text);
        QFETCH(int, index);
        // value_or(-1) turns "no change" into -1 for the comparison.
        QCOMPARE(CycledCommit(CycledField::Speed, text.toStdString()).value_or(-1), index);
    }

    // Digit times work the same way on a four-digit range: 99 gives 0, 499 gives 1, 500 gives 2,
    // and anything up to 9999 gives 3. 10000 is refused.
    void digitTimeCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("499") << "499" << 1;
        QTest::newRow("500") << "500" << 2;
        QTest::newRow("5000") << "5000" << 3;
        QTest::newRow("99") << "99" << 0;
        QTest::newRow("9999") << "9999" << 3;
        QTest::newRow("10000 changes nothing") << "10000" << -1;
    }
    void digitTimeCommit() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(CycledCommit(CycledField::DigitTime, text.toStdString()).value_or(-1), index);
    }

    // Up from the last entry (15 on speed, 1000 on digit time) wraps to index 0, and down from the
    // first wraps to 3. CycledText of index 4 is empty, because each field has only indices 0 to
    // 3.
    void cycledSteps() {
        QCOMPARE(CycledStep(CycledField::Speed, "15", true).value_or(-1), 0);
        QCOMPARE(CycledStep(CycledField::Speed, "6", false).value_or(-1), 3);
        QCOMPARE(CycledStep(CycledField::Speed, "8", true).value_or(-1), 2);
        QCOMPARE(CycledStep(CycledField::Speed, "12", true).value_or(-1), -1);
        QCOMPARE(CycledStep(CycledField::DigitTime, "1000", true).value_or(-1), 0);
        QCOMPARE(CycledStep(CycledField::DigitTime, "0", false).value_or(-1), 3);
        QCOMPARE(CycledText(CycledField::DigitTime, 2), std::string("500"));
        QCOMPARE(CycledText(CycledField::Speed, 4), std::string());
    }

    // The result is the stored value, which loads as a tenth of the shown delay ("100 (10)").
    // Results stay within 10 to 100: a huge paste gives 100 and a negative paste gives 10.
    void digitDelayCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::newRow("120") << "120" << 10;
        QTest::newRow("155") << "155" << 15;
        QTest::newRow("990") << "990" << 99;
        QTest::newRow("999") << "999" << 99;
        QTest::newRow("1200") << "1200" << 100;
        QTest::newRow("50") << "50" << 10;
        QTest::newRow("149") << "149" << 10;
        QTest::newRow("150") << "150" << 15;
        QTest::newRow("empty") << "" << 10;
        QTest::newRow("pasted huge") << "99999999999999999999" << 100;
        QTest::newRow("pasted negative") << "-500" << 10;
    }
    void digitDelayCommit() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QCOMPARE(DigitDelayCommit(text.toStdString()), n);
    }

    // The key step moves the stored value by 5 and does not use the text, as the "500" row shows.
    // It wraps only from the ends: 100 up gives 10 and 10 down gives 100. Otherwise it clamps: 99
    // up gives 100 and 11 down gives 10. The button step starts from the text: "150" up gives 20,
    // shown as "200".
    void digitDelaySteps() {
        QCOMPARE(DigitDelayKeyStep("1000", 100, true), 10);
        QCOMPARE(DigitDelayKeyStep("100", 10, false), 100);
        QCOMPARE(DigitDelayKeyStep("170", 17, true), 22);
        QCOMPARE(DigitDelayKeyStep("500", 10, true), 15); // typed 500 over "100"
        QCOMPARE(DigitDelayKeyStep("990", 99, true), 100);
        QCOMPARE(DigitDelayKeyStep("110", 11, false), 10);
        QCOMPARE(DigitDelayButtonStep("1000", 100, true), (DtmfShown{"100", 10}));
        QCOMPARE(DigitDelayButtonStep("100", 10, false), (DtmfShown{"1000", 100}));
        QCOMPARE(DigitDelayButtonStep("150", 20, true), (DtmfShown{"200", 20}));
    }

    // The commit reads the leading digits, so "3D" gives 3 and "16s" gives 16. Values 1 to 16 are
    // kept. 0, values above 16, negative and non-numeric text give 0, which shows as the D Code
    // label. Other values show as the number followed by s.
    void dCodeAssign_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter D") << "D" << 0 << "D Code";
        QTest::newRow("Chinese D-code text") << QString::fromUtf8("D 码") << 0 << "D Code";
        QTest::newRow("17") << "17" << 0 << "D Code";
        QTest::newRow("16") << "16" << 16 << "16s";
        QTest::newRow("20") << "20" << 0 << "D Code";
        QTest::newRow("5") << "5" << 5 << "5s";
        QTest::newRow("0") << "0" << 0 << "D Code";
        QTest::newRow("digit before D") << "3D" << 3 << "3s";
        QTest::newRow("16s") << "16s" << 16 << "16s";
        QTest::newRow("pasted negative") << "-4" << 0 << "D Code";
        QTest::newRow("pasted huge") << "99999999999999999" << 0 << "D Code";
    }
    void dCodeAssign() {
        QFETCH(QString, text);
        QFETCH(int, v);
        QFETCH(QString, shown);
        QCOMPARE(DCodeAssignCommit(text.toStdString()), v);
        QCOMPARE(QString::fromStdString(DCodeAssignText(v, DCode)), shown);
    }

    // 0 down wraps to 16, 16 up wraps to 0, and 5 down gives 4. The button step returns the text
    // too, and from "1s" down it reaches the D Code label.
    void dCodeAssignSteps() {
        QCOMPARE(DCodeAssignKeyStep(DCode, 0, false, DCode), 16);
        QCOMPARE(DCodeAssignKeyStep("16s", 16, true, DCode), 0);
        QCOMPARE(DCodeAssignKeyStep("3", 16, true, DCode), 16); // stays in range
        QCOMPARE(DCodeAssignKeyStep("5s", 5, false, DCode), 4);
        QCOMPARE(DCodeAssignButtonStep("16s", 16, true, DCode), (DtmfShown{DCode, 0}));
        QCOMPARE(DCodeAssignButtonStep(DCode, 0, false, DCode), (DtmfShown{"16s", 16}));
        QCOMPARE(DCodeAssignButtonStep("1s", 0, false, DCode), (DtmfShown{DCode, 0}));
    }

    // 0, empty text, the Off label and negative text all give Off with value 0. Values above 15
    // clamp to 15, "07" keeps its typed text, and "7.6" is rounded to 8.
    void autoReset_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("v");
        QTest::newRow("0") << "0"
                           << "Off" << 0;
        QTest::newRow("20") << "20"
                            << "15" << 15;
        QTest::newRow("7") << "7"
                           << "7" << 7;
        QTest::newRow("07 stays as typed") << "07"
                                           << "07" << 7;
        QTest::newRow("Off text") << "Off"
                                  << "Off" << 0;
        QTest::newRow("empty") << ""
                               << "Off" << 0;
        QTest::newRow("pasted negative") << "-3"
                                         << "Off" << 0;
        QTest::newRow("pasted huge") << "123456789012345678901"
                                     << "15" << 15;
        QTest::newRow("pasted fraction") << "7.6"
                                         << "8" << 8;
    }
    void autoReset() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, v);
        QCOMPARE(AutoResetCommit(text.toStdString(), Off), (DtmfShown{shown.toStdString(), v}));
    }

    // 15 up wraps to Off, Off down wraps to 15, and 1 down gives Off, for both the key and the
    // button step.
    void autoResetSteps() {
        QCOMPARE(AutoResetKeyStep("15", 15, true, Off), (DtmfShown{Off, 0}));
        QCOMPARE(AutoResetKeyStep(Off, 0, false, Off), (DtmfShown{"15", 15}));
        QCOMPARE(AutoResetKeyStep("1", 1, false, Off), (DtmfShown{Off, 0}));
        QCOMPARE(AutoResetKeyStep("3", 15, true, Off), (DtmfShown{"15", 15}));
        QCOMPARE(AutoResetKeyStep("5", 0, false, Off), (DtmfShown{Off, 0}));
        QCOMPARE(AutoResetButtonStep("15", 15, true, Off), (DtmfShown{Off, 0}));
        QCOMPARE(AutoResetButtonStep(Off, 0, false, Off), (DtmfShown{"15", 15}));
        QCOMPARE(AutoResetButtonStep("1", 0, false, Off), (DtmfShown{Off, 0}));
    }

    // Index-to-byte maps and their unknown cases. Index -1 gives no byte for group code, call
    // alert and stun type, but transpond gives 0xFF. An unlisted group byte, 0x45, gives index -1.
    // Call-alert indices 0, 1 and 2 map to bytes 2, 0 and 1, so list order is not byte order.
    void lists() {
        QCOMPARE(GroupCodeByte(5).value_or(0xEE), 0x23);
        QCOMPARE(GroupCodeByte(6).value_or(0xEE), 0x2A);
        QCOMPARE(GroupCodeByte(0).value_or(0xEE), 0x00);
        QCOMPARE(GroupCodeByte(1).value_or(0xEE), 0x41);
        QVERIFY(!GroupCodeByte(-1));
        QCOMPARE(GroupCodeIndex(0x45), -1);
        QCOMPARE(CallAlertByte(0).value_or(0xEE), 2);
        QCOMPARE(CallAlertByte(1).value_or(0xEE), 0);
        QCOMPARE(CallAlertByte(2).value_or(0xEE), 1);
        QVERIFY(!CallAlertByte(-1));
        QCOMPARE(int(TranspondByte(-1)), 0xFF);
        QCOMPARE(int(TranspondByte(2)), 2);
        QCOMPARE(StunTypeByte(1).value_or(0xEE), 1);
        QVERIFY(!StunTypeByte(-1));
    }

    // Columns: the typed text, the code shown before, the code left committed, whether the entry
    // was refused, and the ten bytes at 0x120. Fewer than three digits are refused and the
    // previous code is written back. Only digits are kept, at most ten, with the rest of the field
    // padded with FF.
    void idCodeCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("12 refused") << "12"
                                    << "000"
                                    << "000" << true << hex("303030") + QByteArray(7, char(0xFF));
        QTest::newRow("123 stored") << "123"
                                    << "000"
                                    << "123" << false << hex("313233") + QByteArray(7, char(0xFF));
        QTest::newRow("ten digits") << "1234567890"
                                    << "000"
                                    << "1234567890" << false << hex("31323334353637383930");
        QTest::newRow("empty refused") << ""
                                       << "000"
                                       << "000" << true << hex("303030") + QByteArray(7, char(0xFF));
        // A refusal writes the previous code back even when that code itself has fewer than three
        // digits.
        QTest::newRow("short old code stored again")
            << "1"
            << "12"
            << "12" << true << hex("3132") + QByteArray(8, char(0xFF));
        QTest::newRow("pasted too long is cut") << "123456789012345"
                                                << "000"
                                                << "1234567890" << false << hex("31323334353637383930");
        QTest::newRow("pasted junk left out") << "1a2-3"
                                              << "000"
                                              << "123" << false << hex("313233") + QByteArray(7, char(0xFF));
    }
    // 0x12A lies just past the ten-byte field. Setting it to 0x5A and checking it afterwards shows
    // the commit writes nothing beyond the field. IdCodeLoad must then read back exactly the
    // committed text.
    void idCodeCommit() {
        QFETCH(QString, text);
        QFETCH(QString, previous);
        QFETCH(QString, committed);
        QFETCH(bool, refused);
        QFETCH(QByteArray, bytes);
        RadioImage image = defaultImage();
        image.set(0x12A, 0x5A);
        const CodeCommit c = CommitIdCode(image, text.toStdString(), previous.toStdString());
        QCOMPARE(QString::fromStdString(c.committed), committed);
        QCOMPARE(c.refused, refused);
        QCOMPARE(bytesAt(image, 0x120, 10), bytes);
        QCOMPARE(int(image.at(0x12A)), 0x5A);
        QCOMPARE(IdCodeLoad(image), c.committed);
    }

    // The enabled column is the value StunTypeEnabledAfter returns, or -1 when it returns none.
    // Lower case is raised, other characters are dropped, and the code is cut to ten. An empty
    // code is accepted and disables the stun type (0). One or two characters are refused and leave
    // the stun type alone.
    void stunCodeCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("enabled"); // -1 unchanged
        QTest::newRow("ab12 upper-cased") << "ab12"
                                          << ""
                                          << "AB12" << false << 1;
        QTest::newRow("empty disables") << ""
                                        << "123"
                                        << "" << false << 0;
        QTest::newRow("two refused") << "12"
                                     << "123"
                                     << "123" << true << -1;
        QTest::newRow("three enables") << "12#"
                                       << ""
                                       << "12#" << false << 1;
        QTest::newRow("pasted too long") << "1234567890ABCD"
                                         << ""
                                         << "1234567890" << false << 1;
        QTest::newRow("pasted junk left out") << "1x2e3*"
                                              << ""
                                              << "123*" << false << 1;
    }
    // StunType is preset to 1 and must still be 1 afterwards. The commit reports the change
    // through StunTypeEnabledAfter instead of writing it. The expected field is the committed text
    // as Latin-1, padded with FF to ten bytes.
    void stunCodeCommit() {
        QFETCH(QString, text);
        QFETCH(QString, previous);
        QFETCH(QString, committed);
        QFETCH(bool, refused);
        QFETCH(int, enabled);
        RadioImage image = defaultImage();
        image.set(addr::StunType, 1);
        const CodeCommit c = CommitStunCode(image, text.toStdString(), previous.toStdString());
        QCOMPARE(QString::fromStdString(c.committed), committed);
        QCOMPARE(c.refused, refused);
        QCOMPARE(StunTypeEnabledAfter(c).has_value() ? int(*StunTypeEnabledAfter(c)) : -1, enabled);
        QCOMPARE(StunCodeLoad(image), c.committed);
        QCOMPARE(int(image.at(addr::StunType)), 1); // never written by the code
        QByteArray expected = committed.toLatin1();
        expected += QByteArray(10 - expected.size(), char(0xFF));
        QCOMPARE(bytesAt(image, 0x1F0, 10), expected);
    }

    void codeInputs() {
        // Keeps 0-9, A-D, * and #, raising a-d and dropping e and f. The result is cut to ten
        // characters, so the trailing "09" is lost.
        QCOMPARE(StunCodeInput("abcdefABCD*#09"), std::string("ABCDABCD*#"));
        // Spaces are dropped and only the first ten digits are kept.
        QCOMPARE(IdCodeInput("99 88 77 66 55 44"), std::string("9988776655"));
        QVERIFY(!IdCodeAcceptable("12"));
        QVERIFY(IdCodeAcceptable("123"));
        QVERIFY(StunCodeAcceptable(""));
        QVERIFY(!StunCodeAcceptable("1"));
        QVERIFY(StunCodeAcceptable("1A*"));
    }

    void stunCodeWithOddBytesRoundTrips() {
        RadioImage image;
        image.write(0x1F0, std::array<std::uint8_t, 4>{0x31, 0x80, 0xE9, 0xFF});
        const std::string loaded = StunCodeLoad(image);
        QCOMPARE(QString::fromStdString(loaded), QString::fromUtf8("1\u0080é"));
        // A refused entry puts the loaded code back byte for byte.
        CommitStunCode(image, "1", loaded);
        QCOMPARE(bytesAt(image, 0x1F0, 4), hex("3180E9FF"));
    }
};

// Runs the slots without constructing a QApplication.
QTEST_APPLESS_MAIN(TestDtmfView)
#include "tst_dtmf_view.moc"
