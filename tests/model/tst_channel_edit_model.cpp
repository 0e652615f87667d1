#include "model/channel_edit_model.h"

#include "model/channel_entry.h"
#include "support/fixtures.h"
#include "support/plain_grid.h"

#include <QtTest>

using namespace karvo;
using namespace karvo::test;

namespace {

// 146.52 MHz both ways, decode 67.0, encode None; byte 12 0x08 (busy lock Carrier), byte 13 0xAF
// (high power, narrow, beat shift off), byte 14 0xB1, byte 15 0xFA (auto-dial memory 3).
constexpr const char* Programmed = "00206514 00206514 9e02 ffff 08 af b1 fa";
constexpr const char* Empty = "ffffffff ffffffff ffff ffff ff ff ff ff";

// The parts the model works on, with one channel's record written.
struct Editing {
    AppState s;
    ChannelEditModel model{s.document, s.session, s.cursor, s.codec};

    Editing(int channel, const char* record, int pttIdType = 0, bool columnsShown = false) {
        setRecord(s, channel, hex(record));
        s.document.image.set(addr::PttIdType, static_cast<std::uint8_t>(pttIdType));
        s.document.image.set(addr::ScanAddBits, 0x00);
        s.document.image.set(addr::ScanAddBitsHigh, 0x00);
        s.cursor.signallingColumnsShown = columnsShown;
        s.codec.buildToneLists(false);
        model.setChannel(channel);
    }
    QByteArray record(int channel) const {
        return bytesAt(s.document.image, addr::channelRecord(channel), 16);
    }
    int byte(int channel, int k) const { return s.document.image.at(addr::channelRecord(channel) + k); }
};

} // namespace

class TestChannelEditModel : public QObject {
    Q_OBJECT
private slots:
    // What each list selects for a channel, from its record bytes, the PTT ID type and whether the
    // table shows its signalling columns (a hidden column shows no text).
    void selectionsFromTheRecord_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("optSignal"); // -2: the row shows no signalling
        QTest::addColumn<int>("pttId");
        QTest::addColumn<int>("autoDial");
        QTest::newRow("empty channel") << Empty << 0 << true << -1 << -1 << -2 << 1 << 7;
        QTest::newRow("columns hidden") << Programmed << 0 << false << 0 << 0 << -2 << 1 << 2;
        QTest::newRow("columns shown") << Programmed << 0 << true << 0 << 0 << 0 << 1 << 2;
        QTest::newRow("low power, wide, DTMF signalling")
            << "00206514 00206514 9e02 ffff 0a 9f b0 f8" << 0 << true << 1 << 1 << 1 << 0 << 0;
        QTest::newRow("signalling bits 3 show no text")
            << "00206514 00206514 9e02 ffff 0e af b0 f8" << 0 << true << 0 << 0 << -2 << 0 << 0;
        // The DTMF word is On for any selection but 0, whether or not the column shows it.
        QTest::newRow("DTMF selection 11, shown")
            << "00206514 00206514 9e02 ffff 08 af bb f8" << 0 << true << 0 << 0 << 0 << 1 << 0;
        QTest::newRow("DTMF selection 11, hidden")
            << "00206514 00206514 9e02 ffff 08 af bb f8" << 0 << false << 0 << 0 << -2 << 1 << 0;
        QTest::newRow("fleet list 3")
            << "00206514 00206514 9e02 ffff 04 af b4 f8" << 1 << true << 0 << 0 << 2 << 4 << 0;
        QTest::newRow("no PTT ID type") << Programmed << 0xFF << true << 0 << 0 << 0 << -1 << 2;
    }
    void selectionsFromTheRecord() {
        QFETCH(QString, record);
        QFETCH(int, pttIdType);
        QFETCH(bool, shown);
        Editing e(5, qPrintable(record), pttIdType, shown);
        QTEST(e.model.rowPowerIndex(), "power");
        QTEST(e.model.rowWidthIndex(), "width");
        QTEST(e.model.rowOptSignalIndex().value_or(-2), "optSignal");
        QTEST(e.model.rowPttIdIndex(), "pttId");
        QTEST(e.model.autoDialIndex(), "autoDial");
        QCOMPARE(e.model.rowProgrammed(), record != Empty);
        QVERIFY(!e.model.rowScanAdd());
        e.s.document.image.set(addr::ScanAddBits, 0x10);
        QCOMPARE(e.model.rowScanAdd(), record != Empty);
    }

    // The speaker-unmute and busy-lock lists follow the decode text and the signalling item, and
    // byte 12 selects in them; the lists kept are the ones the choices use.
    void muteAndBusyLists_data() {
        QTest::addColumn<QString>("decode");
        QTest::addColumn<int>("optSignal");
        QTest::addColumn<int>("byte12");
        QTest::addColumn<int>("muteCount");
        QTest::addColumn<int>("busyCount");
        QTest::addColumn<int>("mute");
        QTest::addColumn<int>("busy");
        QTest::newRow("None, no signalling") << "None" << 0 << 0x08 << 1 << 2 << 0 << 1;
        QTest::newRow("a tone, no signalling") << "67.0" << 0 << 0x10 << 1 << 3 << 0 << 2;
        QTest::newRow("an empty decode counts as a tone") << "" << 0 << 0x10 << 1 << 3 << 0 << 2;
        QTest::newRow("no signalling item counts as signalling") << "None" << -1 << 0x58 << 3 << 3 << 2 << 2;
        QTest::newRow("a byte 12 of 0xFF on a click selects nothing")
            << "None" << 1 << 0xFF << 3 << 3 << -1 << -1;
    }
    void muteAndBusyLists() {
        QFETCH(QString, decode);
        QFETCH(int, optSignal);
        QFETCH(int, byte12);
        Editing e(1, Programmed);
        e.s.document.image.set(addr::channelRecord(1) + 12, static_cast<std::uint8_t>(byte12));
        const MuteBusyLists& lists = e.model.muteBusyItems(decode.toStdString(), optSignal);
        QTEST(int(lists.spUnmute.size()), "muteCount");
        QTEST(int(lists.busyLock.size()), "busyCount");
        QTEST(e.model.muteBusySelection().spUnmute, "mute");
        QTEST(e.model.muteBusySelection().busyLock, "busy");
    }

    // Each choice: what it stores into the record and whether the table's row shows it, while
    // editing, loading and emptying the controls.
    void choicesStore_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored"); // the byte after the choice
        QTest::addColumn<bool>("row");
        using S = ChannelEditModel::Step;
        QTest::newRow("low power") << "power 1" << int(S::Editing) << 13 << 0x8F << true;
        // What a load selects is what the row shows: the row keeps showing the record.
        QTest::newRow("low power while loading") << "power 1" << int(S::Loading) << 13 << 0x8F << false;
        QTest::newRow("no power item") << "power -1" << int(S::Editing) << 13 << 0xAF << false;
        QTest::newRow("wide") << "width 1" << int(S::Editing) << 13 << 0xBF << true;
        QTest::newRow("busy lock QT/DQT") << "busy 2" << int(S::Editing) << 12 << 0x10 << false;
        QTest::newRow("busy lock while loading") << "busy 2" << int(S::Loading) << 12 << 0x10 << false;
        QTest::newRow("no busy lock item") << "busy -1" << int(S::Editing) << 12 << 0x08 << false;
        QTest::newRow("SP unmute 2") << "mute 2" << int(S::Editing) << 12 << 0x48 << false;
        QTest::newRow("SP unmute while loading") << "mute 2" << int(S::Loading) << 12 << 0x08 << false;
        QTest::newRow("auto-dial memory 8") << "dial 7" << int(S::Editing) << 15 << 0xFF << false;
        QTest::newRow("no auto-dial memory") << "dial -1" << int(S::Editing) << 15 << 0xF8 << false;
        QTest::newRow("auto-dial while loading") << "dial 7" << int(S::Loading) << 15 << 0xFA << false;
        QTest::newRow("beat shift") << "shift 1" << int(S::Editing) << 13 << 0xEF << false;
        QTest::newRow("compander") << "compander 1" << int(S::Editing) << 12 << 0x09 << false;
        QTest::newRow("PTT ID is shown, stored later") << "pttid 0" << int(S::Editing) << 14 << 0xB1 << true;
        QTest::newRow("signalling is shown, stored later")
            << "signal 1" << int(S::Editing) << 12 << 0x08 << true;
        QTest::newRow("PTT ID while loading") << "pttid 0" << int(S::Loading) << 14 << 0xB1 << false;
        QTest::newRow("signalling while loading") << "signal 1" << int(S::Loading) << 12 << 0x08 << false;
        QTest::newRow("a decode tone is shown, stored later")
            << "decode 88.5" << int(S::Editing) << 8 << 0x9E << true;
        QTest::newRow("a load chooses no tone") << "decode None" << int(S::Loading) << 8 << 0x9E << false;
        QTest::newRow("emptying chooses no tone") << "decode None" << int(S::Emptying) << 8 << 0x9E << false;
        QTest::newRow("emptying stores nothing") << "power 1" << int(S::Emptying) << 13 << 0xAF << false;
        QTest::newRow("emptying: busy lock") << "busy 2" << int(S::Emptying) << 12 << 0x08 << false;
        QTest::newRow("emptying: auto-dial") << "dial -1" << int(S::Emptying) << 15 << 0xFA << false;
    }
    void choicesStore() {
        QFETCH(QString, choice);
        QFETCH(int, step);
        QFETCH(int, offset);
        QFETCH(bool, row);
        Editing e(1, Programmed, 0, true);
        e.model.muteBusyItems("67.0", 1);
        e.model.showPttIdItems();
        const QStringList parts = choice.split(' ');
        const int index = parts[1].toInt();
        const std::string decodeBefore = e.s.codec.texts().decodeText;
        const ChannelEditModel::StepScope scope(e.model, ChannelEditModel::Step(step));
        bool rowChanged = false;
        if (parts[0] == "power")
            rowChanged = e.model.choosePower(index);
        else if (parts[0] == "width")
            rowChanged = e.model.chooseWidth(index);
        else if (parts[0] == "busy")
            e.model.chooseBusyLock(index);
        else if (parts[0] == "mute")
            e.model.chooseSpUnmute(index);
        else if (parts[0] == "dial")
            e.model.chooseAutoDial(index);
        else if (parts[0] == "shift")
            e.model.setBeatShift(index != 0);
        else if (parts[0] == "compander")
            e.model.setCompander(index != 0);
        else if (parts[0] == "pttid")
            rowChanged = e.model.choosePttId(index);
        else if (parts[0] == "signal")
            rowChanged = e.model.chooseOptSignal(index);
        else if (parts[0] == "decode")
            rowChanged = e.model.chooseTone(ColDecode, parts[1].toStdString());
        QTEST(e.byte(1, offset), "stored");
        QCOMPARE(rowChanged, row);
        if (parts[0] == "decode") {
            // The row and the current-channel text hold the tone only as a choice.
            QCOMPARE(e.model.rowText(ColDecode), row ? parts[1].toStdString() : std::string("67.0"));
            QCOMPARE(e.s.codec.texts().decodeText, row ? parts[1].toStdString() : decodeBefore);
        }
    }

    // A channel stored untouched keeps what its PTT ID means, by the editor's Close or by a table
    // store, whether or not the table shows the PTT ID column: the byte is stored as the column
    // decodes it (DTMF On for any selection but 0), and no other byte changes.
    void untouchedStoreKeepsThePttIdMeaning_data() {
        QTest::addColumn<int>("pttIdType");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("table"); // a table store, else the editor's untouched Close
        QTest::addColumn<int>("stored");
        struct Case {
            const char* name;
            int type;
            int byte14;
            int stored;
        };
        const Case cases[] = {
            {"DTMF 0", 0, 0x00, 0xB0},           {"DTMF 1", 0, 0x01, 0xB1},
            {"DTMF 10", 0, 0x0A, 0xB1},          {"DTMF 11", 0, 0x0B, 0xB1},
            {"DTMF 15", 0, 0x0F, 0xB1},          {"FleetCall Own", 1, 0x01, 0xB1},
            {"FleetCall list 3", 1, 0xB4, 0xB4}, {"FleetCall 10", 1, 0x0A, 0xB0},
            {"FleetCall 15", 1, 0x0F, 0xB0},
        };
        for (const Case& c : cases)
            for (bool shown : {false, true})
                for (bool table : {false, true})
                    QTest::addRow("%s, column %s, %s", c.name, shown ? "shown" : "hidden",
                                  table ? "table store" : "editor Close")
                        << c.type << c.byte14 << shown << table << c.stored;
    }
    void untouchedStoreKeepsThePttIdMeaning() {
        QFETCH(int, pttIdType);
        QFETCH(int, byte14);
        QFETCH(bool, shown);
        QFETCH(bool, table);
        // 149 MHz both ways, D754N / 159.8, low power, narrow, auto-dial memory 8.
        Editing e(7, "00009014 00009014 ec29 3e06 1e 8f 00 07", pttIdType, shown);
        e.s.document.image.set(addr::channelRecord(7) + 14, static_cast<std::uint8_t>(byte14));
        PlainGrid grid;
        if (!shown) {
            grid.setGridColumnWidth(ColOptSignal, 0);
            grid.setGridColumnWidth(ColPttId, 0);
        }
        RefreshChannelGrid(e.s.document, false, e.s.cursor, e.s.codec, grid, false);
        const QByteArray before = e.record(7);
        const std::string meant = RecordRowTexts(e.s.document, false, 7, true)[ColPttId - 1];
        QVERIFY(!meant.empty());

        if (table) {
            // The table's power cell, its own word chosen again.
            LoadCurrentChannelFromGrid(e.s.document, false, e.s.codec, grid, 7);
            QVERIFY(ChooseCellListItem(e.s.document, e.s.session, e.s.codec, grid, 7, ColPower, "Low"));
        } else {
            // The editor's load takes each list's selection as its text; Close stores them.
            LoadChannelTable(e.s.document, e.s.codec);
            DecodeChannel(e.s.document, false, e.s.codec, 7);
            e.model.showPttIdItems();
            e.model.takeSelection(ChannelList::PttId, e.model.rowPttIdIndex());
            QVERIFY(e.model.storeChannel());
        }
        QTEST(e.byte(7, 14), "stored");
        QCOMPARE(RecordRowTexts(e.s.document, false, 7, true)[ColPttId - 1], meant);
        QByteArray others = e.record(7);
        others[14] = before[14];
        QCOMPARE(others.toHex(' '), before.toHex(' '));
    }

    // A choice not yet stored shows in the row, and the current-channel texts hold it; another
    // channel and back shows the record again.
    void choicesShowInTheRowBeforeTheStore() {
        Editing e(1, Programmed, 0, true);
        setRecord(e.s, 2, hex(Programmed));
        e.model.showPttIdItems();
        QVERIFY(e.model.chooseTone(ColDecode, "88.5"));
        QVERIFY(e.model.choosePttId(0));
        QVERIFY(e.model.chooseOptSignal(2));
        QCOMPARE(e.model.rowText(ColDecode), std::string("88.5"));
        QCOMPARE(e.model.rowText(ColPttId), std::string("Off"));
        QCOMPARE(e.model.rowOptSignalIndex(), std::optional<int>(2));
        QCOMPARE(e.model.rowPttIdIndex(), 0);
        QCOMPARE(e.s.codec.texts().decodeText, std::string("88.5"));
        QCOMPARE(e.s.codec.texts().optSignalText, std::string("FleetCall"));
        QCOMPARE(e.record(1), hex(Programmed));
        e.model.setChannel(2);
        e.model.setChannel(1);
        QCOMPARE(e.model.rowText(ColDecode), std::string("67.0"));
        QCOMPARE(e.model.rowPttIdIndex(), 1);
    }

    // A store writes the current-channel texts into the record, the row shows them (the hidden
    // columns blank); a channel emptied is 16 x 0xFF with an empty row and its scan-add bit clear.
    void storeAndClear() {
        Editing e(3, Programmed);
        setRecord(e.s, 3, hex(Programmed));
        LoadChannelTable(e.s.document, e.s.codec);
        DecodeChannel(e.s.document, false, e.s.codec, 3);
        e.s.codec.setText(ChannelText::Power, "Low");
        e.s.codec.setText(ChannelText::Decode, "88.5");
        e.model.takeScanAdd(true);
        QVERIFY(e.model.storeChannel());
        QCOMPARE(e.record(3), hex("00206514 00206514 7503 ffff 08 8f b1 fa"));
        QCOMPARE(int(e.s.document.image.at(addr::ScanAddBits)), 0x04);
        QCOMPARE(e.model.rowText(ColPower), std::string("Low"));
        QCOMPARE(e.model.rowText(ColPttId), std::string());
        QCOMPARE(e.model.rowPowerIndex(), 1);

        e.s.codec.setText(ChannelText::Decode, "x");
        QVERIFY(!e.model.storeChannel());
        QCOMPARE(e.record(3).mid(8, 2), hex("7503"));

        // Only the channel's own scan-add bit goes with it.
        e.s.document.image.set(addr::ScanAddBits, 0x0E);
        e.model.clearChannel();
        QCOMPARE(e.record(3), QByteArray(16, char(0xFF)));
        QCOMPARE(int(e.s.document.image.at(addr::ScanAddBits)), 0x0A);
        QVERIFY(!e.model.rowProgrammed());
        QVERIFY(e.s.codec.texts().rxFreqText.empty());
    }

    // The scan-add box stores at once, for a programmed channel only: channel 12 is bit 3 of the
    // second byte.
    void scanAddTick() {
        Editing e(12, Programmed);
        QVERIFY(e.model.tickScanAdd(true));
        QCOMPARE(int(e.s.document.image.at(addr::ScanAddBitsHigh)), 0x08);
        QCOMPARE(e.model.rowText(ColScanAdd), std::string("Yes"));
        QVERIFY(e.model.tickScanAdd(false));
        QCOMPARE(int(e.s.document.image.at(addr::ScanAddBitsHigh)), 0x00);
        Editing empty(12, Empty);
        QVERIFY(!empty.model.tickScanAdd(true));
        QCOMPARE(int(empty.s.document.image.at(addr::ScanAddBitsHigh)), 0x00);
    }

    // A new channel's flags: beat shift and compander off in the record and the texts.
    void newChannelFlags() {
        Editing e(4, Empty);
        e.model.takeNewChannelFlags();
        QCOMPARE(e.byte(4, 12) & 0x01, 0);
        QCOMPARE(e.byte(4, 13) & 0x40, 0);
        QVERIFY(!e.s.codec.texts().beatShiftOn);
    }

    // Whether an RX entry makes a new channel is the record's answer at that moment: a record
    // without an RX frequency, whatever its other bytes hold, and whatever the channel went through
    // before (emptied, stored, another channel shown in between).
    void newChannelIsTheRecordsAnswer_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("before"); // what happens to the channel before the entry
        QTest::addColumn<bool>("programmed");
        QTest::newRow("empty") << Empty << "" << false;
        QTest::newRow("empty with odd bits") << "ffffffff ffffffff ffff ffff 7f ff b3 00"
                                             << "" << false;
        QTest::newRow("top RX byte 00 holds no frequency") << "00206500 ffffffff ffff ffff f9 ff b0 f8"
                                                           << "" << false;
        QTest::newRow("typed in the table") << "00206514 ffffffff ffff ffff f9 ff b0 f8"
                                            << "" << true;
        QTest::newRow("programmed") << Programmed << "" << true;
        QTest::newRow("programmed, emptied") << Programmed << "cleared" << false;
        QTest::newRow("empty, stored with a frequency") << Empty << "stored" << true;
        QTest::newRow("programmed, another channel and back") << Programmed << "browsed" << true;
        QTest::newRow("empty, another channel and back") << Empty << "browsed" << false;
    }
    void newChannelIsTheRecordsAnswer() {
        QFETCH(QString, record);
        QFETCH(QString, before);
        Editing e(5, qPrintable(record));
        setRecord(e.s, 3, hex(Programmed));
        if (before == "cleared") {
            e.model.clearChannel();
        } else if (before == "stored") {
            e.s.codec.setText(ChannelText::RxFreq, "147.00000");
            QVERIFY(e.model.storeChannel());
        } else if (before == "browsed") {
            e.model.setChannel(3);
            e.model.setChannel(5);
        }
        QTEST(e.model.recordProgrammed(), "programmed");
    }

    // Showing a channel offers the busy-lock code its record holds, also where the list rule has no
    // item for it, so the load selects and stores the record's own code; a choice while editing
    // keeps the rule's items, where a code without an item selects and stores Off.
    void busyLockListShowsTheRecordsCode_data() {
        QTest::addColumn<QString>("decode");
        QTest::addColumn<int>("optSignal");
        QTest::addColumn<int>("byte12");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QList<int>>("codes"); // the busy-lock items' codes
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("stored"); // byte 12 after the selection's store
        QTest::newRow("typed in the table, load")
            << "None" << 0 << 0xF9 << true << QList<int>{0, 1, 3} << 2 << 0xF9;
        QTest::newRow("typed in the table, decode chosen")
            << "None" << 0 << 0xF9 << false << QList<int>{0, 1} << 0 << 0xE1;
        QTest::newRow("QT/DQT without a tone, load")
            << "None" << 0 << 0x10 << true << QList<int>{0, 1, 2} << 2 << 0x10;
        QTest::newRow("QT/DQT without a tone, decode chosen")
            << "None" << 1 << 0x12 << false << QList<int>{0, 1, 3} << 0 << 0x02;
        QTest::newRow("option signalling with a tone, load")
            << "67.0" << 0 << 0x18 << true << QList<int>{0, 1, 2, 3} << 3 << 0x18;
        QTest::newRow("a code the rule offers, load")
            << "67.0" << 1 << 0x12 << true << QList<int>{0, 1, 2, 3} << 2 << 0x12;
    }
    void busyLockListShowsTheRecordsCode() {
        QFETCH(QString, decode);
        QFETCH(int, optSignal);
        QFETCH(int, byte12);
        QFETCH(bool, loading);
        Editing e(1, Programmed);
        e.s.document.image.set(addr::channelRecord(1) + 12, static_cast<std::uint8_t>(byte12));
        const ChannelEditModel::StepScope scope(e.model, loading ? ChannelEditModel::Step::Loading
                                                                 : ChannelEditModel::Step::Editing);
        const MuteBusyLists& lists = e.model.muteBusyItems(decode.toStdString(), optSignal);
        QList<int> codes;
        for (const ListItem& item : lists.busyLock)
            codes << item.code;
        QTEST(codes, "codes");
        const int selected =
            loading ? e.model.loadMuteBusySelection().busyLock : e.model.muteBusySelection().busyLock;
        QTEST(selected, "selected");
        e.model.chooseBusyLock(selected);
        QTEST(e.byte(1, 12), "stored");
    }

    // Entering the beat-shift box writes its tick again, on a programmed channel only: the focus
    // passes through the box while the controls of an empty channel are emptied.
    void beatShiftEntered_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("emptying");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("byte13");
        QTest::newRow("programmed") << Programmed << false << true << 0xEF;
        QTest::newRow("programmed, controls being emptied") << Programmed << true << true << 0xAF;
        QTest::newRow("empty") << Empty << false << false << 0xFF;
        QTest::newRow("empty, controls being emptied") << Empty << true << false << 0xFF;
    }
    void beatShiftEntered() {
        QFETCH(QString, record);
        QFETCH(bool, emptying);
        QFETCH(bool, ticked);
        Editing e(2, qPrintable(record));
        const ChannelEditModel::StepScope scope(e.model, emptying ? ChannelEditModel::Step::Emptying
                                                                  : ChannelEditModel::Step::Editing);
        e.model.beatShiftEntered(ticked);
        QTEST(e.byte(2, 13), "byte13");
    }

    void pttIdAsShown_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("index");
        QTest::newRow("DTMF off") << 0 << 0 << 0;
        QTest::newRow("DTMF on") << 0 << 1 << 1;
        QTest::newRow("DTMF 15") << 0 << 15 << 1;
        QTest::newRow("FleetCall own") << 1 << 1 << 1;
        QTest::newRow("FleetCall list 8") << 1 << 9 << 9;
        QTest::newRow("FleetCall 10") << 1 << 10 << 0;
        QTest::newRow("no type") << 2 << 1 << -1;
    }
    void pttIdAsShown() {
        QFETCH(int, type);
        QFETCH(int, selection);
        QTEST(PttIdIndexAsShown(type, selection), "index");
    }

    void toneEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << ""
                               << "None";
        QTest::newRow("None") << "None"
                              << "None";
        QTest::newRow("cut to its decimal") << "88.57"
                                            << "88.5";
        QTest::newRow("a code completed") << "D8.9"
                                          << "D707N";
    }
    void toneEntry() {
        QFETCH(QString, typed);
        Editing e(1, Programmed);
        QTEST(QString::fromStdString(e.model.toneEntry(typed.toStdString())), "stored");
    }

    // The steps nest: emptying inside a load gives the load back.
    void stepsNest() {
        Editing e(1, Programmed);
        {
            const ChannelEditModel::StepScope load(e.model, ChannelEditModel::Step::Loading);
            QVERIFY(e.model.loading());
            {
                const ChannelEditModel::StepScope empty(e.model, ChannelEditModel::Step::Emptying);
                QVERIFY(e.model.emptying());
                QVERIFY(!e.model.loading());
            }
            QVERIFY(e.model.loading());
        }
        QCOMPARE(e.model.step(), ChannelEditModel::Step::Editing);
    }
};

QTEST_APPLESS_MAIN(TestChannelEditModel)
#include "tst_channel_edit_model.moc"
