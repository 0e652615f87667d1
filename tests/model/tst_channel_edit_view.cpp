/*
 * Qt Test cases for the channel edit model's helpers and the priority link. Each data slot builds
 * a table with QTest::addColumn and newRow, and the paired slot fetches each row, calls the helper
 * and checks the result with QTEST or QVERIFY. The byte 12 tests share one source of lists:
 * MuteAndBusyItems builds them, and both selection functions read those same lists, so a change to
 * an item code shows in both tests. The record view test writes one field into a zeroed image and
 * checks every byte. The priority tests drive an AppState's session and document together to check
 * that the two stay in step.
 */
#include "model/app_state.h"
#include "model/channel_edit_view.h"
#include "model/priority_link.h"

#include <QtTest>

using namespace karvo;

namespace {

// Short aliases for the StringId labels, so each table row fits on a line.
constexpr StringId Carrier = StringId::Carrier, CarrierPlusOpt = StringId::CarrierPlusOptSig,
                   CarrierOrOpt = StringId::CarrierOrOptSig, QtDqtPlusOpt = StringId::QTDQTPlusOptSig,
                   QtDqtOrOpt = StringId::QTDQTOrOptSig, OptionSignalling = StringId::OptionSignalling,
                   Off = StringId::Off, On = StringId::On, QtDqt = StringId::TestQTDQT, Own = StringId::Own,
                   FleetList = StringId::FleetList;

using Items = std::vector<ListItem>;

} // namespace

// Registers the vector type with Qt's meta-type system, which addColumn<Items> and QFETCH need to
// carry it through the data table.
Q_DECLARE_METATYPE(Items)

class TestChannelEditView : public QObject {
    Q_OBJECT
private slots:
    // The four decode / optional-signalling cases, each item with its byte 12 code.
    void listRules_data() {
        // Each ListItem pairs a label with its byte 12 code, so comparing whole vectors checks
        // order, labels and codes at once. In the busy lists OptionSignalling keeps code 3 even
        // when QtDqt (code 2) is absent, so an item's list index and its code can differ.
        QTest::addColumn<bool>("decode");
        QTest::addColumn<bool>("optional");
        QTest::addColumn<Items>("mute");
        QTest::addColumn<Items>("busy");
        QTest::newRow("no tone, no signalling")
            << false << false << Items{{Carrier, 0}} << Items{{Off, 0}, {Carrier, 1}};
        QTest::newRow("no tone, signalling")
            << false << true << Items{{Carrier, 0}, {CarrierPlusOpt, 1}, {CarrierOrOpt, 2}}
            << Items{{Off, 0}, {Carrier, 1}, {OptionSignalling, 3}};
        QTest::newRow("tone, no signalling")
            << true << false << Items{{QtDqt, 0}} << Items{{Off, 0}, {Carrier, 1}, {QtDqt, 2}};
        QTest::newRow("tone, signalling")
            << true << true << Items{{QtDqt, 0}, {QtDqtPlusOpt, 1}, {QtDqtOrOpt, 2}}
            << Items{{Off, 0}, {Carrier, 1}, {QtDqt, 2}, {OptionSignalling, 3}};
    }
    void listRules() {
        QFETCH(bool, decode);
        QFETCH(bool, optional);
        QFETCH(Items, mute);
        QFETCH(Items, busy);
        const MuteBusyLists lists = MuteAndBusyItems(decode, optional);
        QVERIFY(lists.spUnmute == mute);
        QVERIFY(lists.busyLock == busy);
    }

    // Byte 12 to the selections, for every list variant: busy lock and SP unmute by their codes.
    void selectionFromByte12_data() {
        QTest::addColumn<bool>("decode");
        QTest::addColumn<bool>("optional");
        // byte12 is the raw record byte. As the rows show, its bits 3–4 carry the busy lock code
        // and bits 5–6 the SP unmute code: 0x18 is busy code 3 and 0x40 is mute code 2.
        QTest::addColumn<int>("byte12");
        QTest::addColumn<int>("mute");
        QTest::addColumn<int>("busy");
        // The load columns match the click columns except where the two functions differ; in these
        // rows only the 0xFF row differs.
        QTest::addColumn<int>("loadMute");
        QTest::addColumn<int>("loadBusy");
        QTest::newRow("all zero") << false << false << 0x00 << 0 << 0 << 0 << 0;
        QTest::newRow("carrier lock") << false << false << 0x08 << 0 << 1 << 0 << 1;
        // Busy code 2 has no item in the no-tone list, and the row expects index 0 (Off) rather
        // than -1.
        QTest::newRow("qt lock without tone is off") << false << false << 0x10 << 0 << 0 << 0 << 0;
        QTest::newRow("opt lock without signalling is off") << true << false << 0x18 << 0 << 0 << 0 << 0;
        // Code 3 maps to the third item here. The list is Off 0, Carrier 1, OptionSignalling 3, so
        // the index is 2 although the code is 3.
        QTest::newRow("opt lock with signalling") << false << true << 0x18 << 0 << 2 << 0 << 2;
        QTest::newRow("qt lock with tone") << true << true << 0x10 << 0 << 2 << 0 << 2;
        QTest::newRow("opt lock, tone and signalling") << true << true << 0x18 << 0 << 3 << 0 << 3;
        QTest::newRow("mute 01 in one-item list") << false << false << 0x20 << 0 << 0 << 0 << 0;
        QTest::newRow("mute 10 in three items") << true << true << 0x40 << 2 << 0 << 2 << 0;
        // 0x60 is mute code 3, which no mute list contains, so the mute selection is -1 while busy
        // code 0 still picks Off.
        QTest::newRow("mute 11 selects nothing") << true << true << 0x60 << -1 << 0 << -1 << 0;
        // Trace: 0xFF gives busy code 3 and mute code 3. On load, busy finds OptionSignalling at
        // index 3 and mute finds nothing, so it is -1; the click variant returns -1 for both.
        QTest::newRow("0xFF on click selects nothing, on load reads codes")
            << true << true << 0xFF << -1 << -1 << -1 << 3;
        QTest::newRow("0x7F without signalling") << true << false << 0x7F << -1 << 0 << -1 << 0;
    }
    void selectionFromByte12() {
        QFETCH(bool, decode);
        QFETCH(bool, optional);
        QFETCH(int, byte12);
        const MuteBusyLists lists = MuteAndBusyItems(decode, optional);
        // Both functions read the lists built just above, so each row checks the click and load
        // readings of one byte against one list variant.
        const MuteBusySelection click = SelectionFromByte12(lists, byte12);
        QTEST(click.spUnmute, "mute");
        QTEST(click.busyLock, "busy");
        const MuteBusySelection load = LoadSelectionFromByte12(lists, byte12);
        QTEST(load.spUnmute, "loadMute");
        QTEST(load.busyLock, "loadBusy");
    }

    // Each field of the record view reaches exactly its bits of channel n.
    void recordFieldsReachTheirBits_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("expected");
        // The expected byte is the value placed in the field's bits. Busy lock 3 at offset 12
        // gives 0x18 (3 << 3), and SP unmute 2 gives 0x40 (2 << 5). pttId and autoDial take the
        // whole byte.
        QTest::newRow("compander on") << 1 << "compander" << 1 << 12 << 0x01;
        QTest::newRow("opt signalling fleetcall") << 2 << "optSignal" << 2 << 12 << 0x04;
        QTest::newRow("busy lock option") << 3 << "busyLock" << 3 << 12 << 0x18;
        // Channel 16, the highest the channel box allows, checks that the last record's address is
        // reached too.
        QTest::newRow("busy lock carrier") << 16 << "busyLock" << 1 << 12 << 0x08;
        QTest::newRow("sp unmute third") << 5 << "spUnmute" << 2 << 12 << 0x40;
        QTest::newRow("wide") << 6 << "wide" << 1 << 13 << 0x10;
        QTest::newRow("high power") << 7 << "highPower" << 1 << 13 << 0x20;
        QTest::newRow("beat shift") << 8 << "beatShift" << 1 << 13 << 0x40;
        QTest::newRow("ptt id") << 9 << "pttId" << 0xB4 << 14 << 0xB4;
        QTest::newRow("auto dial 8") << 10 << "autoDial" << 0xFF << 15 << 0xFF;
    }
    void recordFieldsReachTheirBits() {
        QFETCH(int, channel);
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, offset);
        QFETCH(int, expected);
        RadioImage image;
        // The image starts all zero, so any stray write by a setter shows up as a non-zero byte in
        // the scan below.
        image.fill(0, addr::ImageSize, 0x00);
        // The view's field accessors are bound to channel n's record, and each set writes into the
        // image passed to it.
        const ChannelRecordView v = ChannelRecordView::of(channel);
        if (field == "compander")
            v.compander.set(image, value);
        else if (field == "optSignal")
            v.optSignal.set(image, value);
        else if (field == "busyLock")
            v.busyLock.set(image, value);
        else if (field == "spUnmute")
            v.spUnmute.set(image, value);
        else if (field == "wide")
            v.wide.set(image, value);
        else if (field == "highPower")
            v.highPower.set(image, value);
        else if (field == "beatShift")
            v.beatShift.set(image, value);
        else if (field == "pttId")
            v.pttId.set(image, value);
        else
            v.autoDial.set(image, value);
        // Every address is checked, not just the target, so a write to a neighbouring byte or to
        // another channel's record fails. The target byte must equal exactly the expected bits.
        for (int a = 0; a < addr::ImageSize; ++a) {
            const int want = a == addr::channelRecord(channel) + offset ? expected : 0;
            QCOMPARE(int(image.at(a)), want);
        }
    }

    void autoDial() {
        for (int i = 0; i < 8; ++i) {
            // Auto-dial index i and byte 0xF8 + i convert both ways for all eight entries.
            QCOMPARE(AutoDialByteForIndex(i), 0xF8 + i);
            QCOMPARE(AutoDialIndexFromByte(0xF8 + i), i);
        }
        // Index -1 gives the first byte, 0xF8, and byte 0x03 is read back as index 3.
        QCOMPARE(AutoDialByteForIndex(-1), 0xF8);
        QCOMPARE(AutoDialIndexFromByte(0x03), 3);
    }

    void pttIdItemsByType() {
        // Type 0 offers only Off and On. Type 1 offers ten items, with Own at index 1 and Fleet
        // List n at index n + 1. Types 2 and 0xFF give no items.
        QCOMPARE(PttIdItems(0), (std::vector<PttIdItem>{{Off}, {On}}));
        const auto fleet = PttIdItems(1);
        QCOMPARE(fleet.size(), std::size_t(10));
        QCOMPARE(fleet[1], (PttIdItem{Own}));
        QCOMPARE(fleet[4], (PttIdItem{FleetList, 3}));
        QCOMPARE(fleet[9], (PttIdItem{FleetList, 8}));
        QVERIFY(PttIdItems(2).empty());
        QVERIFY(PttIdItems(0xFF).empty());
    }

    void pttIdFromRecord_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte14");
        QTest::addColumn<int>("index");
        // For type 0, bytes 0xB1, 0xB4 and 0xBA read as On, while 0xB0 and 0xBB read as Off. For
        // type 1, byte 0xB0 + k reads as index k, so 0xB4 is Fleet List 3 at index 4; 0xBA and
        // 0xFF read as Off.
        QTest::newRow("dtmf on") << 0 << 0xB1 << 1;
        QTest::newRow("dtmf B4 is on") << 0 << 0xB4 << 1;
        QTest::newRow("dtmf B0 off") << 0 << 0xB0 << 0;
        QTest::newRow("dtmf BB off") << 0 << 0xBB << 0;
        QTest::newRow("dtmf BA on") << 0 << 0xBA << 1;
        QTest::newRow("fleet own") << 1 << 0xB1 << 1;
        QTest::newRow("fleet list 3") << 1 << 0xB4 << 4;
        QTest::newRow("fleet list 8") << 1 << 0xB9 << 9;
        QTest::newRow("fleet BA off") << 1 << 0xBA << 0;
        QTest::newRow("fleet FF off") << 1 << 0xFF << 0;
        // A type with no item list returns -1 rather than 0.
        QTest::newRow("other type") << 0xFF << 0xB1 << -1;
    }
    void pttIdFromRecord() {
        QFETCH(int, type);
        QFETCH(int, byte14);
        QTEST(PttIdIndexFromRecord(type, byte14), "index");
    }

    void pttIdFromText_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        // Text is matched against the labels passed in, and unmatched or empty text falls back to
        // index 0. Type 2, which has no items, returns -1.
        QTest::newRow("dtmf on") << 0 << "On" << 1;
        QTest::newRow("dtmf off") << 0 << "Off" << 0;
        QTest::newRow("dtmf empty") << 0 << "" << 0;
        QTest::newRow("fleet own") << 1 << "Own" << 1;
        QTest::newRow("fleet list 8") << 1 << "Fleet List 8" << 9;
        QTest::newRow("fleet list 3") << 1 << "Fleet List 3" << 4;
        QTest::newRow("fleet other") << 1 << "On" << 0;
        QTest::newRow("no items") << 2 << "On" << -1;
    }
    void pttIdFromText() {
        QFETCH(int, type);
        QFETCH(QString, text);
        // The labels are arguments, so the lookup matches whatever text the caller shows. Fleet
        // List n resolves to index n + 1, as in the byte mapping.
        QTEST(PttIdIndexFromText(type, text.toStdString(), "Off", "On", "Own", "Fleet List"), "index");
    }

    // The channel box: the load's clamp, Enter's correction, the arrow keys' wrap.
    void channelNumberBox_data() {
        // clamped is ClampEditChannel's result within 16 channels, or 8 when eight is set.
        // EnterChannelText takes no eight flag, so "12" stays "12" there while the clamp gives 8.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("eight");
        QTest::addColumn<int>("clamped");
        QTest::addColumn<QString>("enter");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::newRow("5") << "5" << false << 5 << "5"
                           << "6"
                           << "4";
        QTest::newRow("1 wraps down") << "1" << false << 1 << "1"
                                      << "2"
                                      << "16";
        // Up from the highest channel returns 1, and down from 1 returns the highest, 16 or 8
        // depending on the eight flag.
        QTest::newRow("16 wraps up") << "16" << false << 16 << "16"
                                     << "1"
                                     << "15";
        QTest::newRow("8 of eight wraps up") << "8" << true << 8 << "8"
                                             << "1"
                                             << "7";
        QTest::newRow("1 of eight wraps down") << "1" << true << 1 << "1"
                                               << "2"
                                               << "8";
        QTest::newRow("12 on eight") << "12" << true << 8 << "12"
                                     << "13"
                                     << "11";
        QTest::newRow("17") << "17" << false << 16 << "16"
                            << "18"
                            << "16";
        QTest::newRow("20") << "20" << false << 16 << "16"
                            << "21"
                            << "19";
        // Both 0 and empty text clamp to 1, and Enter shows 1.
        QTest::newRow("0") << "0" << false << 1 << "1"
                           << "1"
                           << "-1";
        QTest::newRow("empty") << "" << false << 1 << "1"
                               << "1"
                               << "-1";
        QTest::newRow("huge") << "99999999999999999999" << false << 16 << "16"
                              << "1001"
                              << "999";
    }
    void channelNumberBox() {
        QFETCH(QString, text);
        QFETCH(bool, eight);
        // All four helpers take the same std::string, converted once from the row's QString.
        const std::string t = text.toStdString();
        QTEST(ClampEditChannel(t, eight), "clamped");
        QTEST(QString::fromStdString(EnterChannelText(t)), "enter");
        QTEST(QString::fromStdString(ChannelUpText(t, eight)), "up");
        QTEST(QString::fromStdString(ChannelDownText(t, eight)), "down");
    }

    // The priority link: the box's state and what a user's toggle stores.
    void priorityBoxState() {
        // BoxEnabled needs both priorityFixed and its second argument to be true. BoxTicked needs
        // priorityFixed and a matching channel number, and channel 0 does not tick even when 0 is
        // asked for.
        AppState s;
        s.session.priorityFixed = false;
        s.session.priorityChannelNo = 3;
        QVERIFY(!priority_link::BoxEnabled(s.session, true));
        QVERIFY(!priority_link::BoxTicked(s.session, 3));
        s.session.priorityFixed = true;
        QVERIFY(priority_link::BoxEnabled(s.session, true));
        QVERIFY(!priority_link::BoxEnabled(s.session, false));
        QVERIFY(priority_link::BoxTicked(s.session, 3));
        QVERIFY(!priority_link::BoxTicked(s.session, 4));
        s.session.priorityChannelNo = 0;
        QVERIFY(!priority_link::BoxTicked(s.session, 0));
    }

    void priorityToggle_data() {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("invalidBefore");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("invalid");
        // Ticking stores the channel in both session and image and clears the invalid mark.
        // Unticking sets the number to 0 and writes 0xFF to the image; it sets the mark in fixed
        // mode and keeps the mark's previous value outside it.
        QTest::newRow("ticked in fixed") << true << true << true << 7 << 7 << false;
        QTest::newRow("unticked in fixed marks the check") << true << false << false << 0 << 0xFF << true;
        QTest::newRow("unticked outside fixed") << false << false << false << 0 << 0xFF << false;
        QTest::newRow("unticked outside fixed keeps a mark") << false << true << false << 0 << 0xFF << true;
    }
    void priorityToggle() {
        QFETCH(bool, fixed);
        QFETCH(bool, invalidBefore);
        QFETCH(bool, ticked);
        AppState s;
        s.session.priorityFixed = fixed;
        s.session.priorityChannelInvalid = invalidBefore;
        s.session.priorityChannelNo = 3;
        // 7 is the channel being edited. It replaces the session's earlier 3, so the number column
        // shows whether the toggle wrote it.
        priority_link::BoxToggled(s.document, s.session, 7, ticked);
        QTEST(s.session.priorityChannelNo, "number");
        QTEST(int(s.document.image.at(addr::ScanPriorityChannel)), "stored");
        QTEST(s.session.priorityChannelInvalid, "invalid");
    }

    // The scan editor's side of the link: its mode and its accepted channel.
    void priorityModeChosen_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("invalid");
        // Modes 0 and 2 leave fixed mode, drop the channel to 0 and write 0xFF with no invalid
        // mark. Mode 1 keeps the session number and the stored byte, and marks the channel invalid
        // when the stored byte is 0xFF or 17 but not when it is 5.
        QTest::newRow("none drops the channel") << 0 << 5 << false << 0 << 0xFF << false;
        QTest::newRow("selected drops the channel") << 2 << 5 << false << 0 << 0xFF << false;
        QTest::newRow("fixed with a channel") << 1 << 5 << true << 4 << 5 << false;
        QTest::newRow("fixed without a channel") << 1 << 0xFF << true << 4 << 0xFF << true;
        QTest::newRow("fixed with 17") << 1 << 17 << true << 4 << 17 << true;
    }
    void priorityModeChosen() {
        QFETCH(int, mode);
        QFETCH(int, storedBefore);
        AppState s;
        // The session starts with number 4 and the invalid mark set, so each row shows whether
        // ModeChosen clears or keeps them.
        s.session.priorityChannelNo = 4;
        s.session.priorityChannelInvalid = true;
        s.document.image.set(addr::ScanPriorityChannel, static_cast<std::uint8_t>(storedBefore));
        // The int column is cast straight to PriorityMode, so the rows rely on 1 being the value
        // that selects fixed mode.
        priority_link::ModeChosen(s.document, s.session, static_cast<priority_link::PriorityMode>(mode));
        QTEST(s.session.priorityFixed, "fixed");
        QTEST(s.session.priorityChannelNo, "number");
        QTEST(int(s.document.image.at(addr::ScanPriorityChannel)), "stored");
        QTEST(s.session.priorityChannelInvalid, "invalid");
    }

    void priorityChannelAccepted() {
        AppState s;
        // After a default AppState switches to fixed mode, the invalid mark is set before any
        // channel is accepted.
        priority_link::ModeChosen(s.document, s.session, priority_link::PriorityMode::Fixed);
        QVERIFY(s.session.priorityChannelInvalid);
        // Accepting 9 writes it to session and image, clears the mark and ticks the box for
        // channel 9. Accepting 0 afterwards writes 0xFF and sets the mark again.
        priority_link::ChannelAccepted(s.document, s.session, 9);
        QCOMPARE(s.session.priorityChannelNo, 9);
        QCOMPARE(int(s.document.image.at(addr::ScanPriorityChannel)), 9);
        QVERIFY(!s.session.priorityChannelInvalid);
        QVERIFY(priority_link::BoxTicked(s.session, 9));
        priority_link::ChannelAccepted(s.document, s.session, 0);
        QCOMPARE(s.session.priorityChannelNo, 0);
        QCOMPARE(int(s.document.image.at(addr::ScanPriorityChannel)), 0xFF);
        QVERIFY(s.session.priorityChannelInvalid);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestChannelEditView)
#include "tst_channel_edit_view.moc"
