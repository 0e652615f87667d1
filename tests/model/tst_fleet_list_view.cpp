/*
 * Tests the fleet list held in a RadioImage, entries 1 to 8, where each entry is three bytes: a
 * fleet byte followed by a little-endian ID word. Shown values are derived as fleet = byte + 99
 * and ID = word + 999. FF FF FF means an empty row, and 00 00 00 shows "All" in both cells.
 * StoreFleetListEntry writes one cell against the row last shown, keeps the partner cell, and
 * reports both the editor text and the new row. The commit flag decides whether the editor text is
 * replaced by the clamped value. Key, paste and Enter helpers cover how text reaches the store.
 */
#include "model/fleet_list_view.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::hex;

namespace {
// Text passed in for the "All" label; the view hands this string back rather than supplying its
// own.
const std::string All = "All";

// Reads the three bytes of entry n, starting at its fleet address.
QByteArray entryBytes(const RadioImage& image, int n) {
    return bytesAt(image, addr::fleetListEntry(n), 3);
}
} // namespace

class TestFleetListView : public QObject {
    Q_OBJECT
private slots:
    // Entries sit three bytes apart in two groups of four. Entries 1..4 start at 0x1C0, 0x1C3,
    // 0x1C6 and 0x1C9, then entry 5 jumps to 0x1D0, leaving 0x1CC..0x1CF between the groups. The
    // ID follows its fleet byte, so entry 8 has its fleet byte at 0x1D9 and its ID at 0x1DA.
    void addresses() {
        QCOMPARE(FleetListView::fleetAddress(1), 0x1C0);
        QCOMPARE(FleetListView::fleetAddress(4), 0x1C9);
        QCOMPARE(FleetListView::fleetAddress(5), 0x1D0);
        QCOMPARE(FleetListView::idAddress(8), 0x1DA);
    }

    // Display does not clamp: "high byte above range" reads fleet 0xFE = 254 + 99 = 353 and ID
    // 0xFE00 = 65024 + 999 = 66023. "low FF only" shows that a row is empty only when all three
    // bytes are 0xFF; here ID 0x00FF gives 255 + 999 = 1254.
    void display_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fleet");
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << hex("FFFFFF") << ""
                               << "";
        QTest::newRow("All") << hex("000000") << "All"
                             << "All";
        QTest::newRow("numbers") << hex("01E903") << "100"
                                 << "2000";
        QTest::newRow("top") << hex("FAA00F") << "349"
                             << "4999";
        QTest::newRow("low FF only") << hex("33FF00") << "150"
                                     << "1254";
        QTest::newRow("high byte above range") << hex("FE00FE") << "353"
                                               << "66023";
    }
    void display() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fleet);
        QFETCH(QString, id);
        RadioImage image;
        // Row 6 is the second entry of the upper group, so it starts at 0x1D3.
        for (int i = 0; i < 3; ++i)
            image.set(0x1D3 + i, static_cast<std::uint8_t>(bytes[i]));
        const FleetListRow row = FleetListEntryText(image, 6, All);
        QCOMPARE(QString::fromStdString(row.fleet), fleet);
        QCOMPARE(QString::fromStdString(row.id), id);
    }

    void typingFleetKeys() {
        // 2, 5, 0 typed into the fleet cell of an empty row 1.
        RadioImage image;
        FleetListRow row;
        std::string text;
        // Uncommitted stores clamp only the byte: 2 and 25 both write 0x01 (100), and 250 writes
        // 0x97 = 151. The editor and the row keep the typed text. The empty ID cell is written as
        // 00 00 and shown as All.
        const char* expectFleet[] = {"\x01", "\x01", "\x97"};
        int k = 0;
        for (char key : {'2', '5', '0'}) {
            text += key;
            const auto s = StoreFleetListEntry(image, 1, FleetColumn, text, row, All, false);
            row = s.row;
            QCOMPARE(s.editorText, text);
            QCOMPARE(row.fleet, text);
            QCOMPARE(row.id, All);
            QCOMPARE(entryBytes(image, 1), QByteArray(expectFleet[k++], 1) + hex("0000"));
        }
        // Committing text that is already in range leaves it as typed. Enter in a fleet cell moves
        // to the ID cell of the same row.
        const auto committed = StoreFleetListEntry(image, 1, FleetColumn, text, row, All, true);
        QCOMPARE(committed.editorText, std::string("250"));
        QCOMPARE(FleetListCellAfterEnter({1, FleetColumn}), (FleetListCell{1, IdColumn}));
    }

    void commit_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("fleet");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QByteArray>("bytes");
        // Each row commits one cell of empty entry 5 and checks the editor text, the resulting row
        // and the bytes. Out-of-range values are clamped on commit: fleet 50 becomes 100 (byte
        // 0x01), fleet 400 becomes 349 (0xFA), and ID 500 becomes 1000 (word 0x0001). 'A' and
        // "All" both store 00 in the fleet and 00 00 in the ID. A 20-digit paste clamps to 4999
        // rather than overflowing.
        QTest::newRow("fleet 50") << 1 << "50"
                                  << "100"
                                  << "100"
                                  << "All" << hex("010000");
        QTest::newRow("fleet 400") << 1 << "400"
                                   << "349"
                                   << "349"
                                   << "All" << hex("FA0000");
        QTest::newRow("ID 500") << 2 << "500"
                                << "1000"
                                << "All"
                                << "1000" << hex("000100");
        QTest::newRow("ID 6000") << 2 << "6000"
                                 << "4999"
                                 << "All"
                                 << "4999" << hex("00A00F");
        QTest::newRow("ID 2000") << 2 << "2000"
                                 << "2000"
                                 << "All"
                                 << "2000" << hex("00E903");
        QTest::newRow("A in the ID") << 2 << "A"
                                     << "All"
                                     << "All"
                                     << "All" << hex("000000");
        QTest::newRow("A in the fleet") << 1 << "A"
                                        << "All"
                                        << "All"
                                        << "All" << hex("000000");
        QTest::newRow("All text") << 1 << "All"
                                  << "All"
                                  << "All"
                                  << "All" << hex("000000");
        QTest::newRow("empty") << 2 << ""
                               << ""
                               << ""
                               << "" << hex("FFFFFF");
        QTest::newRow("pasted huge ID") << 2 << "99999999999999999999"
                                        << "4999"
                                        << "All"
                                        << "4999" << hex("00A00F");
    }
    void commit() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, editor);
        QFETCH(QString, fleet);
        QFETCH(QString, id);
        QFETCH(QByteArray, bytes);
        RadioImage image;
        // Marks the four-byte gap just before entry 5, so any spill from the store would show.
        image.fill(0x1CC, 4, 0x66);
        const auto s = StoreFleetListEntry(image, 5, column, text.toStdString(), {}, All, true);
        QCOMPARE(QString::fromStdString(s.editorText), editor);
        QCOMPARE(QString::fromStdString(s.row.fleet), fleet);
        QCOMPARE(QString::fromStdString(s.row.id), id);
        QCOMPARE(entryBytes(image, 5), bytes);
        QCOMPARE(bytesAt(image, 0x1CC, 4), hex("66666666"));
        // After a commit, reading the entry back gives the same row the store reported.
        QCOMPARE(FleetListEntryText(image, 5, All), s.row);
    }

    void partnerIsKept() {
        RadioImage image;
        // Storing the ID first writes the fleet byte as 00 (All). The fleet store then passes the
        // reloaded row, so 3000 is kept: 0x65 = 101 + 99 = 200 and 0x07D1 = 2001 + 999 = 3000.
        StoreFleetListEntry(image, 2, IdColumn, "3000", {}, All, true);
        const auto s =
            StoreFleetListEntry(image, 2, FleetColumn, "200", FleetListEntryText(image, 2, All), All, true);
        QCOMPARE(s.row, (FleetListRow{"200", "3000"}));
        QCOMPARE(entryBytes(image, 2), hex("65D107"));
    }

    void emptyingEitherCellEmptiesTheRow() {
        RadioImage image;
        StoreFleetListEntry(image, 3, FleetColumn, "150", {}, All, true);
        StoreFleetListEntry(image, 3, IdColumn, "1500", FleetListEntryText(image, 3, All), All, true);
        // An empty fleet cell clears the whole entry to FF FF FF, even when the store is not
        // committed.
        const auto s =
            StoreFleetListEntry(image, 3, FleetColumn, "", FleetListEntryText(image, 3, All), All, false);
        QCOMPARE(s.row, FleetListRow{});
        QCOMPARE(entryBytes(image, 3), hex("FFFFFF"));
    }

    void escRestoresTheOldText() {
        RadioImage image;
        StoreFleetListEntry(image, 1, FleetColumn, "150", {}, All, true);
        const FleetListRow before = FleetListEntryText(image, 1, All);
        // Esc is handled by storing the row's old text again. The draft 200 writes byte 101, and
        // restoring 150 writes back 0x33 = 51.
        StoreFleetListEntry(image, 1, FleetColumn, "200", before, All, false);
        QCOMPARE(int(image.at(0x1C0)), 101);
        StoreFleetListEntry(image, 1, FleetColumn, before.fleet, before, All, false);
        QCOMPARE(int(image.at(0x1C0)), 0x33);
    }

    // Columns are the current cell text, whether some text is selected, whether all of it is
    // selected, the column and the key; passes is the character let through, or empty when the key
    // is dropped. 'A' is accepted only into an empty cell or over a whole selection, and it is
    // uppercased. No digit may follow a lone 'A'. Fleet cells take at most three digits and ID
    // cells four, unless a selection is about to be replaced.
    void keyFilter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("some");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("column");
        QTest::addColumn<char>("key");
        QTest::addColumn<QString>("passes");
        QTest::newRow("digit after lone A dropped") << "A" << false << false << 2 << '5' << "";
        QTest::newRow("A onto a number dropped") << "150" << false << false << 1 << 'A' << "";
        QTest::newRow("a over whole selection") << "150" << true << true << 1 << 'a' << "A";
        QTest::newRow("A into empty") << "" << false << false << 2 << 'A' << "A";
        QTest::newRow("fourth fleet digit dropped") << "123" << false << false << 1 << '4' << "";
        QTest::newRow("fifth ID digit dropped") << "1234" << false << false << 2 << '5' << "";
        QTest::newRow("fourth ID digit passes") << "123" << false << false << 2 << '4' << "4";
        QTest::newRow("digit over a selection") << "123" << true << false << 1 << '9' << "9";
        QTest::newRow("other key dropped") << "" << false << false << 1 << 'B' << "";
    }
    void keyFilter() {
        QFETCH(QString, text);
        QFETCH(bool, some);
        QFETCH(bool, all);
        QFETCH(int, column);
        QFETCH(char, key);
        QFETCH(QString, passes);
        const auto c = FleetListKey(text.toStdString(), some, all, column, key);
        // An empty optional maps to an empty QString, matching the rows where the key is dropped.
        QCOMPARE(c ? QString(QChar(*c)) : QString(), passes);
    }

    void pastedText() {
        // Pasted text keeps only digits, up to three for a fleet and four for an ID. "all" reduces
        // to a single A, and "xyz" leaves nothing.
        QCOMPARE(FleetListInput("12345", FleetColumn), std::string("123"));
        QCOMPARE(FleetListInput("1-2 3 4 5", IdColumn), std::string("1234"));
        QCOMPARE(FleetListInput("all", IdColumn), std::string("A"));
        QCOMPARE(FleetListInput("xyz", IdColumn), std::string());
    }

    void entriesOutsideTheListAreLeftAlone() {
        RadioImage image;
        image.fill(0x1B8, 0x30, 0x44);
        const RadioImage before = image;
        // Entries 0, 9 and -1 are outside 1..8, so the store hands back the row it was given and
        // the load returns an empty row. Column 3 names neither cell and is ignored as well. The
        // whole-image compare over 0x1B8..0x1E7 proves that nothing was written.
        for (int n : {0, 9, -1}) {
            const auto s = StoreFleetListEntry(image, n, FleetColumn, "150", {"1", "2"}, All, true);
            QCOMPARE(s.row, (FleetListRow{"1", "2"}));
            QCOMPARE(FleetListEntryText(image, n, All), FleetListRow{});
        }
        StoreFleetListEntry(image, 1, 3, "150", {}, All, true);
        QCOMPARE(image, before);
    }

    void enterMoves() {
        // Enter from an ID cell moves to the next row's fleet cell, except in row 8, where the
        // cell stays put.
        QCOMPARE(FleetListCellAfterEnter({3, IdColumn}), (FleetListCell{4, FleetColumn}));
        QCOMPARE(FleetListCellAfterEnter({8, IdColumn}), (FleetListCell{8, IdColumn}));
        QCOMPARE(FleetListCellAfterEnter({8, FleetColumn}), (FleetListCell{8, IdColumn}));
    }
};

QTEST_APPLESS_MAIN(TestFleetListView)
#include "tst_fleet_list_view.moc"
