/*
 * Checks the scan settings model against a radio image. The settings covered are priority mode and
 * channel, revert channel, look-back times, dropout delay, scan-add bits and whether a channel has
 * an RX frequency. Each test builds an image from defaultImage and, when needed, marks channels as
 * programmed with program. It then calls the load, commit or step helpers or the ScanView fields.
 * Most checks look at both the returned values or outcome struct and the bytes left in the image,
 * so a test catches a helper that answers right but writes the wrong address.
 */
#include "model/channel_record_fields.h"
#include "model/image_defaults.h"
#include "model/scan_view.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::defaultImage;

namespace {

// Marks channels as programmed by giving them an RX byte.
void program(RadioImage& image, std::initializer_list<int> channels) {
    // Writing 0x00 to the first record byte is enough, because rxFrequencyByFirstByte shows any
    // first byte other than 0xFF counts as an RX frequency.
    for (int n : channels)
        image.set(addr::channelRecord(n), 0x00);
}

// Converts the helpers' std::vector results to QList so QCOMPARE can compare them with the table's
// QList columns.
QList<int> qlist(const std::vector<int>& v) {
    return QList<int>(v.begin(), v.end());
}
} // namespace

class TestScanView : public QObject {
    Q_OBJECT
private slots:
    // On the default image, the 16-bit delay pairs at 0x165/0x166 and 0x167/0x168 both read as 3
    // seconds. The look-back times load as 2.00 at position 31 and 3.00 at position 51.
    void defaultsLoad() {
        const RadioImage image = defaultImage();
        const ScanView view;
        QCOMPARE(PriorityModeIndex(view.priorityMode.get(image)), 0);
        QCOMPARE(PriorityChannelLoadText(view.priorityChannel.get(image)), std::string());
        QCOMPARE(LookBackLoad(view.lookBackTimeA.get(image)), (NumericShown{"2.00", 31}));
        QCOMPARE(LookBackLoad(view.lookBackTimeB.get(image)), (NumericShown{"3.00", 51}));
        const auto offered = RevertCodesOffered(PriorityNone);
        QCOMPARE(qlist(offered), (QList<int>{0, 1}));
        QCOMPARE(RevertPositionOnLoad(view.revertChannel.get(image), 2), 1); // Selected + Talk Back
        // DelayLoad takes the low byte first. For example 0x2C, 0x01 is 0x012C = 300 in
        // delayLoadAndSteps.
        QCOMPARE(DelayLoad(image.at(0x165), image.at(0x166)), (NumericShown{"3", 3}));
        QCOMPARE(DelayLoad(image.at(0x167), image.at(0x168)), (NumericShown{"3", 3}));
    }

    // The index is the combo position. The unset byte 0xFF falls back to None, and any other value
    // outside 0 to 2 gives -1, meaning no item.
    void modeIndex_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("index");
        QTest::newRow("None") << 0 << 0;
        QTest::newRow("Fixed") << 1 << 1;
        QTest::newRow("Selected") << 2 << 2;
        QTest::newRow("unset shows None") << 0xFF << 0;
        QTest::newRow("3 has no item") << 3 << -1;
        QTest::newRow("254 has no item") << 254 << -1;
    }
    void modeIndex() {
        QFETCH(int, byte);
        QFETCH(int, index);
        QCOMPARE(PriorityModeIndex(byte), index);
    }

    // None offers codes 0 and 1, Fixed offers all four, and Selected offers only 2 and 3. An
    // unknown mode gets the same list as None.
    void revertListPerMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("None") << 0 << QList<int>{0, 1};
        QTest::newRow("Fixed") << 1 << QList<int>{0, 1, 2, 3};
        QTest::newRow("Selected") << 2 << QList<int>{2, 3};
        QTest::newRow("unknown mode") << 7 << QList<int>{0, 1};
    }
    void revertListPerMode() {
        QFETCH(int, mode);
        QFETCH(QList<int>, codes);
        QCOMPARE(qlist(RevertCodesOffered(mode)), codes);
    }

    // Code 4 has no string and yields 0.
    void revertStrings() {
        QCOMPARE(RevertCodeStringId(0), 1150);
        QCOMPARE(RevertCodeStringId(1), 1154);
        QCOMPARE(RevertCodeStringId(2), 1152);
        QCOMPARE(RevertCodeStringId(3), 1153);
        QCOMPARE(RevertCodeStringId(4), 0);
    }

    // Only the list length is passed, not the mode, so with count 2 code 2 lands on position 0
    // whether the list belongs to None or Selected. Code 3 lands on 1, and codes 7 and 0xFF give
    // -1.
    void revertLoadPosition_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("position");
        QTest::newRow("0 in None") << 0 << 2 << 0;
        QTest::newRow("1 in Fixed") << 1 << 4 << 1;
        QTest::newRow("2 in Fixed") << 2 << 4 << 2;
        QTest::newRow("3 in Fixed") << 3 << 4 << 3;
        QTest::newRow("2 in Selected shows Priority") << 2 << 2 << 0;
        QTest::newRow("3 in Selected") << 3 << 2 << 1;
        QTest::newRow("2 in None shows Selected") << 2 << 2 << 0;
        QTest::newRow("7 shows nothing") << 7 << 4 << -1;
        QTest::newRow("unset shows nothing") << 0xFF << 2 << -1;
    }
    void revertLoadPosition() {
        QFETCH(int, byte);
        QFETCH(int, count);
        QFETCH(int, position);
        QCOMPARE(RevertPositionOnLoad(byte, count), position);
    }

    // Fixed keeps the channel byte and the previous revert code, and marks the channel invalid
    // when the byte is 0xFF or 17. None and Selected set clearsChannelNo and write 0xFF to the
    // channel byte. None turns revert 3 into 1 and keeps 0, while Selected turns 1 into 3 and
    // keeps 2. Only Fixed enables the channel box, and None alone disables look-back.
    void modeChoice_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("channelByte");
        QTest::addColumn<int>("previousRevert");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("clearsNo");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<bool>("boxEnabled");
        QTest::addColumn<bool>("lookBack");
        QTest::addColumn<int>("revert");
        QTest::addColumn<int>("channelAfter");
        QTest::newRow("Fixed without channel")
            << 1 << 0xFF << 1 << true << false << true << true << true << 1 << 0xFF;
        QTest::newRow("Fixed with channel 5")
            << 1 << 5 << 3 << true << false << false << true << true << 3 << 5;
        QTest::newRow("Fixed with byte 17 by number")
            << 1 << 17 << 0 << true << false << true << true << true << 0 << 17;
        QTest::newRow("None empties the channel")
            << 0 << 5 << 3 << false << true << false << false << false << 1 << 0xFF;
        QTest::newRow("Selected empties the channel")
            << 2 << 5 << 1 << false << true << false << false << true << 3 << 0xFF;
        QTest::newRow("Selected keeps Priority")
            << 2 << 5 << 2 << false << true << false << false << true << 2 << 0xFF;
        QTest::newRow("None keeps Selected")
            << 0 << 0xFF << 0 << false << true << false << false << false << 0 << 0xFF;
    }
    void modeChoice() {
        QFETCH(int, mode);
        QFETCH(int, channelByte);
        QFETCH(int, previousRevert);
        QFETCH(bool, fixed);
        QFETCH(bool, clearsNo);
        QFETCH(bool, invalid);
        QFETCH(bool, boxEnabled);
        QFETCH(bool, lookBack);
        QFETCH(int, revert);
        QFETCH(int, channelAfter);
        RadioImage image = defaultImage();
        // The mode byte is set to 0xFF so the last check can show ApplyPriorityMode left it alone.
        image.set(addr::ScanPriorityChannel, static_cast<std::uint8_t>(channelByte));
        image.set(addr::ScanPriorityMode, 0xFF);
        const PriorityModeOutcome out = ApplyPriorityMode(image, mode, previousRevert);
        QCOMPARE(out.priorityFixed, fixed);
        QCOMPARE(out.clearsChannelNo, clearsNo);
        QCOMPARE(out.priorityChannelInvalid, invalid);
        QCOMPARE(out.channelBoxEnabled, boxEnabled);
        QCOMPARE(out.lookBackEnabled, lookBack);
        QCOMPARE(out.revertCode, revert);
        // The revert code returned must also be the byte now stored at RevertChannel.
        QCOMPARE(int(image.at(addr::RevertChannel)), revert);
        QCOMPARE(int(image.at(addr::ScanPriorityChannel)), channelAfter);
        // The click never writes the mode byte: the list's commit does.
        QCOMPARE(int(image.at(addr::ScanPriorityMode)), 0xFF);
    }

    void revertAcrossModes() {
        // Fixed with "Priority + Talk Back", then None: the last item is taken; back to Fixed it stays.
        RadioImage image = defaultImage();
        auto out = ApplyPriorityMode(image, PriorityNone, 3);
        QCOMPARE(out.revertCode, 1);
        out = ApplyPriorityMode(image, PriorityFixedMode, out.revertCode);
        QCOMPARE(out.revertCode, 1);
        // Each ApplyPriorityMode call writes RevertChannel, so the byte follows the last call.
        QCOMPARE(int(image.at(addr::RevertChannel)), 1);
    }

    // An unknown mode must not change any byte of the image, and it reports neither Fixed nor an
    // enabled channel box.
    void unknownModeWritesNothing() {
        RadioImage image = defaultImage();
        image.set(addr::ScanPriorityChannel, 4);
        image.set(addr::RevertChannel, 7);
        const RadioImage before = image;
        const auto out = ApplyPriorityMode(image, -1, -1);
        QCOMPARE(image, before);
        QVERIFY(!out.priorityFixed);
        QVERIFY(!out.channelBoxEnabled);
    }

    // Channels 1, 3 and 16 programmed, 3 last accepted.
    void priorityCheck_data() {
        // Numbers above 16 are clamped to 16, and a pasted 20-digit number does the same. "0" and
        // "00" become 1. An unprogrammed channel such as 5 is refused and the previous 3 comes
        // back. Refusing with no usable previous channel gives 0 and marks the channel invalid.
        // Empty or non-numeric text also gives 0 and invalid.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("16 stays") << "16" << 3 << 16 << false << false;
        QTest::newRow("20 becomes 16") << "20" << 3 << 16 << false << false;
        QTest::newRow("5 refused, 3 back") << "5" << 3 << 3 << true << false;
        QTest::newRow("0 becomes 1") << "0" << 3 << 1 << false << false;
        QTest::newRow("00 becomes 1") << "00" << 3 << 1 << false << false;
        QTest::newRow("empty empties") << "" << 3 << 0 << false << true;
        QTest::newRow("3 stays") << "3" << 0 << 3 << false << false;
        QTest::newRow("refused without earlier channel") << "2" << 0 << 0 << true << true;
        QTest::newRow("earlier channel no longer programmed") << "2" << 5 << 0 << true << true;
        QTest::newRow("pasted huge number") << "99999999999999999999" << 3 << 16 << false << false;
        QTest::newRow("pasted junk counts as empty") << "x1" << 3 << 0 << false << true;
    }
    void priorityCheck() {
        QFETCH(QString, text);
        QFETCH(int, previous);
        QFETCH(int, channel);
        QFETCH(bool, refused);
        QFETCH(bool, invalid);
        RadioImage image = defaultImage();
        program(image, {1, 3, 16});
        // The final true means Fixed mode, where an empty channel counts as invalid;
        // priorityCheckEdgeImages shows false does not.
        const auto out = CheckPriorityChannel(image, text.toStdString(), previous, true);
        QCOMPARE(out.channel, channel);
        QCOMPARE(out.refused, refused);
        QCOMPARE(out.priorityChannelInvalid, invalid);
        // Channel 0 means none and is stored as 0xFF, and its text is empty.
        QCOMPARE(int(image.at(addr::ScanPriorityChannel)), channel == 0 ? 0xFF : channel);
        QCOMPARE(out.text(), channel == 0 ? std::string() : std::to_string(channel));
    }

    void priorityCheckEdgeImages() {
        // Channel 1 not programmed: "0" is refused and leaves no channel.
        RadioImage image = defaultImage();
        program(image, {2});
        auto out = CheckPriorityChannel(image, "0", 2, true);
        QVERIFY(out.refused);
        QCOMPARE(out.channel, 0);
        QVERIFY(out.priorityChannelInvalid);
        // The refusal wrote the "no channel" byte 0xFF.
        QCOMPARE(int(image.at(addr::ScanPriorityChannel)), 0xFF);
        // Channel 16 not programmed, nothing accepted before: "40" is refused.
        out = CheckPriorityChannel(image, "40", 0, true);
        QVERIFY(out.refused);
        QCOMPARE(out.channel, 0);
        QVERIFY(out.priorityChannelInvalid);
        // Outside the Fixed mode an empty box is not a fault.
        out = CheckPriorityChannel(image, "", 0, false);
        QVERIFY(!out.priorityChannelInvalid);
    }

    // Records above the model's channel count are not programmed even when their first byte is
    // set. Channel 0 and channel 17 never count. With 8 channels, "9" is refused and the earlier 8
    // comes back. "20" is refused even though channel 8 is programmed.
    void channelsAboveTheModelDoNotCount() {
        RadioImage image = defaultImage(0x01, code::ModelF9); // 8 channels
        program(image, {1, 8, 9, 16});
        QVERIFY(IsChannelProgrammed(image, 8));
        QVERIFY(!IsChannelProgrammed(image, 9));
        QVERIFY(!IsChannelProgrammed(image, 16));
        QVERIFY(!IsChannelProgrammed(image, 0));
        QVERIFY(!IsChannelProgrammed(image, 17));
        auto out = CheckPriorityChannel(image, "9", 8, true);
        QVERIFY(out.refused);
        QCOMPARE(out.channel, 8);
        out = CheckPriorityChannel(image, "20", 0, true);
        QVERIFY(out.refused);
        QCOMPARE(out.channel, 0);
        // A channel accepted before the model shrank is not brought back.
        out = CheckPriorityChannel(image, "5", 12, true);
        QVERIFY(out.refused);
        QCOMPARE(out.channel, 0);
        QVERIFY(out.priorityChannelInvalid);
    }

    // Position p shows 0.50 + (p-1) × 0.05, so 31 shows 2.00 and 91 shows 5.00. The rows fit
    // rounding to hundredths half to even, then taking the 0.05 step at or below. For example,
    // 0.545 becomes 0.54 and then position 1, while 0.555 becomes 0.56 and then position 2. Text
    // that is empty, zero, a lone point or negative gives position 1, and anything above 5.00
    // gives 91.
    void lookBackCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0.53") << "0.53" << 1 << "0.50";
        QTest::newRow("0.55") << "0.55" << 2 << "0.55";
        QTest::newRow("1.2") << "1.2" << 15 << "1.20";
        QTest::newRow("4.99") << "4.99" << 90 << "4.95";
        QTest::newRow("5") << "5" << 91 << "5.00";
        QTest::newRow("6") << "6" << 91 << "5.00";
        QTest::newRow("9999") << "9999" << 91 << "5.00";
        QTest::newRow("empty") << "" << 1 << "0.50";
        QTest::newRow("0") << "0" << 1 << "0.50";
        QTest::newRow("lone point") << "." << 1 << "0.50";
        QTest::newRow("2") << "2" << 31 << "2.00";
        QTest::newRow("3") << "3" << 51 << "3.00";
        QTest::newRow("half to even down") << "0.545" << 1 << "0.50";
        QTest::newRow("half to even up") << "0.555" << 2 << "0.55";
        QTest::newRow("above half") << "0.5451" << 2 << "0.55";
        QTest::newRow("pasted huge") << "123456789012345678901234" << 91 << "5.00";
        QTest::newRow("pasted negative") << "-3" << 1 << "0.50";
    }
    void lookBackCommit() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, shown);
        const int p = LookBackPositionFromText(text.toStdString());
        QCOMPARE(p, position);
        QCOMPARE(QString::fromStdString(LookBackText(p)), shown);
    }

    // Bytes 0 and 0xFF load as an empty box at position 1. Above 91, the text still shows the
    // byte's own value while the position clamps to 91. For example, 254 shows 0.50 + 253 × 0.05 =
    // 13.15.
    void lookBackLoad_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("0 empty") << 0 << "" << 1;
        QTest::newRow("FF empty") << 0xFF << "" << 1;
        QTest::newRow("1") << 1 << "0.50" << 1;
        QTest::newRow("91") << 91 << "5.00" << 91;
        QTest::newRow("92 clamped") << 92 << "5.05" << 91;
        QTest::newRow("254 clamped") << 254 << "13.15" << 91;
    }
    void lookBackLoad() {
        QFETCH(int, byte);
        QFETCH(QString, text);
        QFETCH(int, position);
        QCOMPARE(LookBackLoad(byte), (NumericShown{text.toStdString(), position}));
    }

    // Key steps move from the given position, not the typed text, so "1" at 31 steps up to 32.
    // They wrap from 91 to 1 and from 1 to 91, except that Down in an empty box stays at 1.
    void lookBackSteps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("next");
        QTest::newRow("Up at 5.00 wraps") << "5.00" << 91 << true << 1;
        QTest::newRow("Down at 0.50 wraps") << "0.50" << 1 << false << 91;
        QTest::newRow("Down in empty box") << "" << 1 << false << 1;
        QTest::newRow("Up from 2.00") << "2.00" << 31 << true << 32;
        QTest::newRow("Up from typed text steps the position") << "1" << 31 << true << 32;
        QTest::newRow("Up at top with typed text stays in range") << "3" << 91 << true << 1;
    }
    void lookBackSteps() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, up);
        QFETCH(int, next);
        QCOMPARE(LookBackKeyStep(text.toStdString(), position, up), next);
    }

    // Button steps follow the shown text, so "2.00" up gives 2.05, which is position 32.
    void lookBackButtons() {
        QCOMPARE(LookBackButtonStep("5.00", 91, true), (NumericShown{"0.50", 1}));
        QCOMPARE(LookBackButtonStep("0.50", 1, false), (NumericShown{"5.00", 91}));
        QCOMPARE(LookBackButtonStep("2.00", 32, true), (NumericShown{"2.05", 32}));
    }

    // Commits clamp to 0 to 300 seconds, and empty or negative text gives 0. The value is stored
    // low byte at 0x165 and high byte at 0x166: 300 = 0x012C becomes 0x2C, 0x01, and 256 becomes
    // 0x00, 0x01.
    void delayCommit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("301") << "301" << 300 << 0x2C << 0x01;
        QTest::newRow("empty") << "" << 0 << 0 << 0;
        QTest::newRow("3") << "3" << 3 << 3 << 0;
        QTest::newRow("256") << "256" << 256 << 0 << 1;
        QTest::newRow("pasted huge") << "99999999999999999999" << 300 << 0x2C << 0x01;
        QTest::newRow("pasted negative") << "-5" << 0 << 0 << 0;
    }
    void delayCommit() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        QFETCH(int, low);
        QFETCH(int, high);
        const int v = DelaySecondsFromText(text.toStdString());
        QCOMPARE(v, seconds);
        RadioImage image = defaultImage();
        ScanView{}.dropoutDelayTime.set(image, v);
        QCOMPARE(int(image.at(0x165)), low);
        QCOMPARE(int(image.at(0x166)), high);
    }

    // A high byte of 0xFF loads as empty. 0x8000 shows its raw 32768 but clamps the value to 300.
    // Key steps go from the value, not the text: "7" with value 3 steps up to 4, down from 0 wraps
    // to 300, and up from 300 wraps to 0.
    void delayLoadAndSteps() {
        QCOMPARE(DelayLoad(0x12, 0xFF), (NumericShown{"", 0}));
        QCOMPARE(DelayLoad(0x2C, 0x01), (NumericShown{"300", 300}));
        QCOMPARE(DelayLoad(0x00, 0x80), (NumericShown{"32768", 300}));
        QCOMPARE(DelayKeyStep("", 0, false), 300);
        QCOMPARE(DelayKeyStep("000", 0, false), 300);
        QCOMPARE(DelayKeyStep("300", 300, true), 0);
        QCOMPARE(DelayKeyStep("7", 3, true), 4);
        QCOMPARE(DelayKeyStep("5", 0, false), 300);
        QCOMPARE(DelayKeyStep("5", 300, true), 0);
        // The up-down's down arrow wraps only on the exact text "0".
        QCOMPARE(DelayButtonStep("", 0, false), (NumericShown{"0", 0}));
        QCOMPARE(DelayButtonStep("0", 0, false), (NumericShown{"300", 300}));
        QCOMPARE(DelayButtonStep("300", 300, true), (NumericShown{"0", 0}));
    }

    // Channels 1-8 read bit n-1 of 0x17E, channels 9-16 bit n-9 of 0x17F; the other byte never counts.
    void scanAddReadsItsByte_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("on");
        QTest::newRow("1 bit 0 of 0x17E") << 1 << 0x01 << 0x00 << true;
        QTest::newRow("8 bit 7 of 0x17E") << 8 << 0x80 << 0x00 << true;
        QTest::newRow("8 not from 0x17F") << 8 << 0x00 << 0x80 << false;
        QTest::newRow("9 bit 0 of 0x17F") << 9 << 0x00 << 0x01 << true;
        QTest::newRow("9 not from 0x17E") << 9 << 0x01 << 0xFE << false;
        QTest::newRow("12 bit 3 of 0x17F") << 12 << 0x00 << 0x08 << true;
        QTest::newRow("12 clear among set bits") << 12 << 0xFF << 0xF7 << false;
        QTest::newRow("16 bit 7 of 0x17F") << 16 << 0x00 << 0x80 << true;
        QTest::newRow("0 has no bit") << 0 << 0xFF << 0xFF << false;
        QTest::newRow("17 has no bit") << 17 << 0xFF << 0xFF << false;
    }
    void scanAddReadsItsByte() {
        QFETCH(int, channel);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, on);
        RadioImage image = defaultImage();
        image.set(addr::ScanAddBits, std::uint8_t(low));
        image.set(addr::ScanAddBitsHigh, std::uint8_t(high));
        // scanAdd(n) gives a field whose get reads one bit in one of the two bytes.
        QCOMPARE(ScanView::scanAdd(channel).get(image), on);
    }

    // A channel has an RX frequency when its record's first byte is not 0xFF, on any model; numbers
    // outside 1-16 would read the image header or the DTMF settings and count as none.
    void rxFrequencyByFirstByte_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("has");
        QTest::newRow("1 set") << 1 << 0x10 << 0x00 << true;
        QTest::newRow("16 set") << 16 << 0x100 << 0x25 << true;
        QTest::newRow("12 on an 8-channel model") << 12 << 0xC0 << 0x00 << true;
        QTest::newRow("first byte 0xFF, the rest set") << 3 << 0x31 << 0x20 << false;
        QTest::newRow("0 is the image header") << 0 << 0x00 << 0x00 << false;
        QTest::newRow("17 is the DTMF speed") << 17 << 0x110 << 0x00 << false;
    }
    void rxFrequencyByFirstByte() {
        QFETCH(int, channel);
        QFETCH(int, address);
        QFETCH(int, byte);
        QFETCH(bool, has);
        RadioImage image = defaultImage(0x01, code::ModelF9); // 8 channels
        // Every record starts as code::Empty, so the single byte set below decides the result. The
        // rows put channel n's record at n × 0x10.
        for (int n = 1; n <= addr::ChannelCount; ++n)
            image.set(addr::channelRecord(n), code::Empty);
        image.set(address, std::uint8_t(byte));
        QCOMPARE(HasRxFrequency(image, channel), has);
        // rxFirstByte must point at the start of the same record address that HasRxFrequency
        // reads.
        QCOMPARE(ChannelRecordFields::rxFirstByte(channel).address, addr::channelRecord(channel));
    }

    // Channels 1 and 8 set bits 0 and 7 of 0x17E, giving 0x81, and channels 9 and 16 do the same
    // in 0x17F. Clearing 8 leaves 0x01. Setting channel 0, 17 or -2 changes nothing, and reading
    // them gives false.
    void scanAddBits() {
        RadioImage image = defaultImage();
        ScanView::scanAdd(1).set(image, true);
        ScanView::scanAdd(8).set(image, true);
        ScanView::scanAdd(9).set(image, true);
        ScanView::scanAdd(16).set(image, true);
        QCOMPARE(int(image.at(0x17E)), 0x81);
        QCOMPARE(int(image.at(0x17F)), 0x81);
        ScanView::scanAdd(8).set(image, false);
        QCOMPARE(int(image.at(0x17E)), 0x01);
        QVERIFY(ScanView::scanAdd(16).get(image));
        QVERIFY(!ScanView::scanAdd(10).get(image));
        const RadioImage before = image;
        for (int n : {0, 17, -2}) {
            ScanView::scanAdd(n).set(image, true);
            QVERIFY(!ScanView::scanAdd(n).get(image));
        }
        QCOMPARE(image, before);
    }
};

// Runs the test without a QApplication, since no test here needs an event loop or widgets.
QTEST_APPLESS_MAIN(TestScanView)
#include "tst_scan_view.moc"
