/*
 * Puts the channel grid on a starting row, runs one command that refreshes or re-lays the rows (a
 * memory-map edit, a model change, New or Open), and then checks that the grid's current row, the
 * cursor's row and channel, and both captions all name the same expected channel. It then applies
 * RX defaults to that channel and stores its row, and checks that only the named channel's record
 * changed in the image.
 */
#include "program_fixture.h"

#include "model/channel_codec.h"

#include <algorithm>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;

namespace {

// The command run while the grid stands on a row.
enum class Command {
    MemoryMapByte,
    MemoryMapToEightChannels,
    ModelToEightChannels,
    ModelToSixteenChannels,
    New,
    Open
};

} // namespace

// Registering Command as a metatype lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(Command)

// After any refresh that changes or re-lays the rows, the grid's cell, CurrentRow, CurrentChannel
// and the caption name one channel, and an edit lands in that channel's record.
class TestProgramChannelCursor : public QObject {
    Q_OBJECT
private slots:
    // The third column is the channel expected after the refresh: row 12 ends on 8 where the rows
    // shrink to eight, row 3 keeps 3, and New and Open both return to channel 1.
    void aRefreshKeepsCursorAndCaptionTogether_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("channel");
        QTest::newRow("row 5, memory map OK") << 5 << Command::MemoryMapByte << 5;
        QTest::newRow("row 12, memory map to an 8-channel code")
            << 12 << Command::MemoryMapToEightChannels << 8;
        QTest::newRow("row 3, memory map to an 8-channel code")
            << 3 << Command::MemoryMapToEightChannels << 3;
        QTest::newRow("row 12, model with 8 channels") << 12 << Command::ModelToEightChannels << 8;
        QTest::newRow("row 12, the same model again") << 12 << Command::ModelToSixteenChannels << 12;
        QTest::newRow("row 5, New") << 5 << Command::New << 1;
        QTest::newRow("row 5, Open") << 5 << Command::Open << 1;
    }

    void aRefreshKeepsCursorAndCaptionTogether() {
        QFETCH(int, startRow);
        QFETCH(Command, command);
        QFETCH(int, channel);
        QTemporaryDir dir;
        // The file is written before the program starts, so that the Open case has an image to
        // load, with a record in channel 1.
        const QString file =
            writeDataFile(dir.filePath("site.dat"), programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}}));
        Running p;
        QCOMPARE(p.channelRows(), 16);
        p.grid().setCurrentGridCell(startRow, ColTxFreq);
        // Precondition: moving the grid cell moves the cursor, so any later mismatch comes from
        // the refresh.
        QCOMPARE(p.state.cursor.currentChannel, startRow);

        switch (command) {
        case Command::MemoryMapByte:
            p.script.expectDialog("CPUForm", editMemory({{0x300, "41"}}));
            p.trigger("MnuProgramMemoryMap");
            break;
        case Command::MemoryMapToEightChannels:
            p.script.expectDialog("CPUForm", editMemory({{0x1BE, "F9"}, {0x1BD, "21"}}));
            p.trigger("MnuProgramMemoryMap");
            break;
        case Command::ModelToEightChannels:
            p.script.expectDialog("ModelTypeForm", chooseModel(3, 4)); // KARVO(UHF2), 450-490MHz
            p.script.expectMessage("Frequency will be cleared.", MsgButton::Ok);
            p.trigger("MnuModelInformation");
            break;
        case Command::ModelToSixteenChannels:
            p.script.expectDialog("ModelTypeForm", chooseModel(0, 0)); // KARVO(VHF)
            p.trigger("MnuModelInformation");
            break;
        case Command::New:
            p.script.expectMessage("All data will be cleared.", MsgButton::Ok);
            p.trigger("MnuFileNew");
            break;
        case Command::Open:
            p.script.expectFile(file);
            p.trigger("MnuFileOpen");
            break;
        }
        KARVO_VERIFY_DIALOGS(p.script);

        const int rows = p.channelRows();
        // The expected channel must still be one of the rows, or the grid comparisons below would
        // test a row that is not there.
        QVERIFY(channel <= rows);
        QCOMPARE(p.grid().currentGridRow(), channel);
        QCOMPARE(p.state.cursor.currentRow, channel);
        QCOMPARE(p.state.cursor.currentChannel, channel);
        const QString caption = QString(" Channel Information [ Channel - %1 ]").arg(channel);
        QCOMPARE(p.channelFrame()->windowTitle(), caption);
        QCOMPARE(p.entryCaption(EntryChannel), caption);

        // An RX entry on an empty channel: its defaults go into the record the caption names.
        const RadioImage before = p.state.document.image;
        SetNewChannelDefaults(p.state.document, p.state.session.languageChinese, p.state.cursor,
                              p.state.codec, "146.52000");
        StoreChannelRow(p.state.document, p.state.session, p.state.codec, p.grid(),
                        p.state.cursor.currentRow);
        // Exactly one of the 16 records may differ, and it must be the expected channel. For the
        // row 12 case that switches to an eight-channel model, record 8 changes and record 12
        // stays the same.
        for (int c = 1; c <= 16; ++c) {
            const auto a = before.range(addr::channelRecord(c), addr::ChannelRecordLength);
            const auto b = p.state.document.image.range(addr::channelRecord(c), addr::ChannelRecordLength);
            const bool changed = !std::equal(a.begin(), a.end(), b.begin(), b.end());
            QVERIFY2(changed == (c == channel), qPrintable(QString("record %1").arg(c)));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramChannelCursor)
#include "tst_program_channel_cursor.moc"
