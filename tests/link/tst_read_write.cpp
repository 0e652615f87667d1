/*
 * Runs full radio reads and writes against a simulated radio through the Bench fixture. Bench
 * bundles the application state, the simulated radio, scripted message boxes and a log of UI
 * calls. Each test scripts the dialogs it expects, starts a transfer with OnProgramRead or
 * OnProgramWrite, and then checks four things: the bytes the radio heard, the resulting image and
 * session flags, the progress value, and the order of UI calls. Data-driven cases split replies
 * into pieces, lengthen replies, measure the gaps between messages and feed identities that differ
 * in band or model. LinkGuard lets only one exchange hold the link at a time.
 */
#include "exchange_bench.h"
#include "link/link_exchange.h"
#include "link/link_guard.h"
#include "model/model_band_table.h"
#include "platform/text.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name.
class TestReadWrite : public QObject {
    Q_OBJECT
private slots:
    void fullReadReplacesImageWithRadioMemory() {
        Bench b;
        b.st.document.filePath = "/home/user/old.dat";
        b.st.session.priorityChannelInvalid = true;
        // An 8-channel UHF radio read into a 16-channel VHF image.
        b.radio.memory().setBandCode(0x21);
        b.radio.memory().setModelCode(0xF9);
        b.expectWindow();
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        int progressAtEnd = -1;
        // Samples the progress bar while the completion box is on screen, which is when the
        // transfer's final progress is in place.
        b.seam.whileOpen("Reading Completed", [&] { progressAtEnd = progressValue(); });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);

        QCOMPARE(b.radio.received(), fullReadBytes());
        const auto line = b.radio.lineSettings();
        // The read sets the line to 9600 baud, 8 data bits, no parity and 2 stop bits.
        QCOMPARE(line.baud, 9600);
        QCOMPARE(line.dataBits, 8);
        QVERIFY(!line.parity);
        QCOMPARE(line.stopBits, 2);
        // A read overwrites the whole image, so the radio's band and model codes replace the
        // bench's.
        QVERIFY(b.st.document.image == b.radio.memory());
        QCOMPARE(b.st.session.transferMode, TransferMode::Finished);
        // The file path is replaced by the fixed name whatever path was loaded before.
        QCOMPARE(b.st.document.filePath, std::string("KARVO.dat"));
        QVERIFY(!b.st.session.priorityChannelInvalid);
        QVERIFY(b.st.document.eightChannelModel);
        QCOMPARE(b.st.document.hardwareUpperMHz, 550);
        QCOMPARE(b.st.document.hardwareLowerMHz, 327);
        // After a read, the grid is refreshed and the title rebuilt before the channel window is
        // restored.
        QCOMPARE(b.calls, QStringList({"refreshChannelGrid", "setMainTitle", "unloadEditors",
                                       "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
        QCOMPARE(b.bench.title, qs(BuildMainTitle(b.st.document, b.st.session.languageChinese)));
        const platform::MsgSpec& done = b.script.messages().back();
        QCOMPARE(done.icon, platform::MsgIcon::Information);
        QVERIFY(done.title.isEmpty());
        QVERIFY(!LinkGuard::busy());
        QCOMPARE(progressAtEnd, 16);
    }

    void fullWriteSendsThePlanAndLeavesTheRestOfTheRadio() {
        Bench b;
        // Fills every address with a pattern but leaves the band and model codes as set, so the
        // pattern cannot change what the model check compares. For example, address 0x45 gets 0xA0
        // ^ 0x05 = 0xA5.
        for (int a = 0; a < addr::ImageSize; ++a)
            if (a != addr::BandCode && a != addr::ModelCode)
                b.st.document.image.set(a, static_cast<std::uint8_t>(0xA0 ^ (a & 0x3F)));
        b.st.session.checkPttIdCode = true;
        // Byte 14 of channel 5's record is set to 0xB1 so the PTT ID check has a channel to find.
        b.st.document.image.set(addr::channelRecord(5) + 14, 0xB1); // channel 5 sends a PTT ID
        b.st.session.pttIdCodeMissing = 0;
        const RadioImage before = b.st.document.image;
        const RadioImage radioBefore = b.radio.memory();
        b.expectWindow();
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        int progressAtEnd = -1;
        b.seam.whileOpen("Writing Completed", [&] { progressAtEnd = progressValue(); });
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);

        QCOMPARE(b.radio.received(), fullWriteBytes(before));
        QVERIFY(b.st.document.image == before);
        // Builds the expected radio memory address by address. The first 0x10 bytes come from
        // protocol::FixedFirstPacket whatever the image holds. Addresses 0x180 to 0x1B7, and 0x340
        // upward, keep the radio's earlier contents because the write does not touch them. Every
        // other address holds the image byte. For example, 0x1A0 keeps the radio's byte, while
        // 0x1B8 takes the image's.
        for (int a = 0; a < addr::ImageSize; ++a) {
            std::uint8_t expected = before.at(a);
            if (a < 0x10)
                expected = protocol::FixedFirstPacket.at(static_cast<std::size_t>(a));
            else if ((a >= 0x180 && a < 0x1B8) || a >= 0x340)
                expected = radioBefore.at(a);
            // The failure message shows the failing address in hex.
            QVERIFY2(b.radio.memory().at(a) == expected, qPrintable(QString::number(a, 16)));
        }
        QCOMPARE(b.st.session.transferMode, TransferMode::Finished);
        QVERIFY(!b.st.session.checkPttIdCode);
        QCOMPARE(progressAtEnd, 49);
        // A write leaves the grid and the title alone and only restores the channel window.
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
    }

    // Every reply is taken as it comes, not gathered when its time-out fires (which would judge it
    // alike and only make the transfer slow): with no time-out that could come in a test's
    // lifetime, the whole transfer still completes.
    void everyReplyIsTakenAsItComes_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("read") << 0;
        QTest::newRow("write") << 1;
    }
    void everyReplyIsTakenAsItComes() {
        QFETCH(int, mode);
        SimRadio radio;
        radio.attachAsPort(Port);
        AppState st = freshState();
        std::unique_ptr<LinkExchange> exchange;
        // The exchange is built directly, without Bench, and wrapped in WithoutTimeOut so that
        // only the arrival of replies can move it forward.
        if (mode == 0)
            exchange = std::make_unique<WithoutTimeOut<ReadExchange>>(st.document, st.session);
        else
            exchange = std::make_unique<WithoutTimeOut<WriteExchange>>(st.document, st.session);
        QList<LinkQuestion::Kind> asked;
        connect(exchange.get(), &LinkExchange::question, this,
                [&](const LinkQuestion& q) { asked << q.kind; });
        // The image is copied before start so the expected write bytes are built from the image as
        // it stood when the transfer began.
        const RadioImage image = st.document.image;
        QVERIFY(exchange->start(rw::StartDelayMs));
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 60000);
        // Exactly one question must come, and it must be Completed; any failure question would end
        // the transfer early.
        QCOMPARE(asked, QList<LinkQuestion::Kind>{LinkQuestion::Kind::Completed});
        QCOMPARE(radio.received(), mode == 0 ? fullReadBytes() : fullWriteBytes(image));
    }

    // Each row names the direction (0 read, 1 write), the message kind, which occurrence of it to
    // alter (0 means every one, as in the three-part block row), the number of pieces and the gap
    // between them in ms.
    void repliesInPiecesAreGathered_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("read: identity in two parts") << 0 << int(Msg::Identity) << 1 << 2 << 30;
        // The identity is 8 bytes long, so 8 pieces send it one byte at a time, 10 ms apart.
        QTest::newRow("read: identity byte by byte") << 0 << int(Msg::Identity) << 1 << 8 << 10;
        QTest::newRow("read: every block in three parts") << 0 << int(Msg::Read) << 0 << 3 << 10;
        // The two pieces are 150 ms apart, so the exchange must keep gathering across a long
        // pause.
        QTest::newRow("read: the last block in two slow parts") << 0 << int(Msg::Read) << 17 << 2 << 150;
        QTest::newRow("write: identity in two parts") << 1 << int(Msg::Identity) << 1 << 2 << 40;
    }
    void repliesInPiecesAreGathered() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(int, pieces);
        QFETCH(int, gapMs);
        Bench b;
        b.radio.script(Msg(kind), nth, SimRadio::Reply::inPieces(pieces, gapMs));
        b.expectWindow();
        b.script.expectMessage(mode == 0 ? "Reading Completed" : "Writing Completed", MsgButton::Ok);
        const RadioImage image = b.st.document.image;
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        // A read must also reproduce the radio's memory in the image; a write is judged by the
        // bytes the radio heard.
        if (mode == 0) {
            QCOMPARE(b.radio.received(), fullReadBytes());
            QVERIFY(b.st.document.image == b.radio.memory());
        } else {
            QCOMPARE(b.radio.received(), fullWriteBytes(image));
        }
    }

    // However the work on a reply is timed, the next message waits the step's whole pacing after it.
    void everyMessageWaitsItsPacingAfterTheReply_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<std::vector<int>>("pacing"); // before the second message, the third, ...
        // The read sequence is: PROGRAM, then identify, then for each read request an
        // acknowledgement (the confirm pacing for the first request, the read-ack pacing after
        // that) followed by the block pacing, then the end. With N requests that makes 2 + 2N + 1
        // gaps.
        std::vector<int> read = {rw::ProgramPacingMs, rw::IdentifyPacingMs};
        for (int r = 1; r <= protocol::ReadRequestCount; ++r)
            read.insert(read.end(),
                        {r == 1 ? rw::ConfirmPacingMs : rw::ReadAckPacingMs, rw::ReadBlockPacingMs});
        read.push_back(rw::ReadEndPacingMs);
        std::vector<int> write = {rw::ProgramPacingMs, rw::IdentifyPacingMs, rw::ConfirmPacingMs};
        // The first write packet follows the confirm, so only WritePacketCount - 1 packets add a
        // packet pacing.
        write.insert(write.end(), protocol::WritePacketCount - 1, rw::WritePacketPacingMs);
        write.push_back(rw::WriteEndPacingMs);
        QTest::newRow("read") << 0 << read;
        QTest::newRow("write") << 1 << write;
    }
    void everyMessageWaitsItsPacingAfterTheReply() {
        QFETCH(int, mode);
        QFETCH(std::vector<int>, pacing);
        Bench b;
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> heardNs;
        connect(&b.radio, &SimRadio::messageReceived, this, [&] { heardNs.push_back(clock.nsecsElapsed()); });
        b.expectWindow();
        b.script.expectMessage(mode == 0 ? "Reading Completed" : "Writing Completed", MsgButton::Ok);
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);

        // There is one message more than there are gaps.
        QCOMPARE(heardNs.size(), pacing.size() + 1);
        for (std::size_t i = 0; i < pacing.size(); ++i) {
            const qint64 gapNs = heardNs[i + 1] - heardNs[i];
            // The 1000000LL keeps the millisecond-to-nanosecond product in 64 bits, so a long
            // pacing cannot overflow int.
            QVERIFY2(gapNs >= pacing[i] * 1000000LL,
                     qPrintable(QString("message %1 came %2 ms after the one before, %3 ms is its pacing")
                                    .arg(i + 2)
                                    .arg(gapNs / 1e6)
                                    .arg(pacing[i])));
        }
    }

    void longerRepliesAreCutAtTheirLength_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("identity with two extra bytes") << int(Msg::Identity) << bytes({0x11, 0x22});
        QTest::newRow("doubled Ack to PROGRAM") << int(Msg::Program) << bytes({0x06});
    }
    void longerRepliesAreCutAtTheirLength() {
        QFETCH(int, kind);
        QFETCH(QByteArray, tail);
        Bench b;
        // For any kind other than Identity, the normal reply is the single 0x06 acknowledgement.
        const QByteArray normal = Msg(kind) == Msg::Identity ? b.radio.identity() : bytes({0x06});
        // Only the first reply of this kind carries the tail. The read must still send the same
        // bytes and fill the same image, so the extra bytes are dropped rather than taken as the
        // next reply.
        b.radio.script(Msg(kind), 1, SimRadio::Reply::with(normal + tail));
        b.expectWindow();
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), fullReadBytes());
        QVERIFY(b.st.document.image == b.radio.memory());
    }

    // The image is fixed at band 0x01 and model 0xF8, and each row varies the identity's band and
    // model. Model 0x33 matches any model, but the band is still compared: band 0x21 with model
    // 0x33 warns.
    void modelMismatchCheck_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("warns");
        QTest::newRow("same model") << 0x01 << 0xF8 << false;
        QTest::newRow("other band") << 0x02 << 0xF8 << true;
        QTest::newRow("other model") << 0x01 << 0xF9 << true;
        QTest::newRow("model 0x33 fits any") << 0x01 << 0x33 << false;
        QTest::newRow("model 0x33, other band") << 0x21 << 0x33 << true;
    }
    void modelMismatchCheck() {
        QFETCH(int, band);
        QFETCH(int, model);
        QFETCH(bool, warns);
        RadioImage image;
        image.setBandCode(0x01);
        image.setModelCode(0xF8);
        // The band code sits at index 5 and the model code at index 6 of the 8-byte identity.
        QCOMPARE(ModelMismatchCheck(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, band, model, 0xFF}), image), warns);
    }

    void modelWarningCancelEndsWithEndCommandOnly() {
        Bench b;
        // Band 0x02 differs from the image's band, so the model warning appears.
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x02, 0xF8, 0xFF}));
        b.st.session.checkPttIdCode = true;
        b.st.document.image.set(addr::channelRecord(2) + 14, 0xB1);
        const RadioImage radioBefore = b.radio.memory();
        b.expectWindow();
        b.script.expectMessage("Model type is wrong.Overwrite?", MsgButton::Cancel);
        QByteArray atOpen, atClose;
        // Compares what the radio heard before and after a long wait inside the warning, to show
        // that nothing, not even a time-out resend, goes out while the user decides.
        b.seam.whileOpen("Model type is wrong.Overwrite?", [&] {
            atOpen = b.radio.received();
            msleepLoop(250); // longer than the write's time-out
            atClose = b.radio.received();
        });
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(atClose, atOpen);
        // Cancel sends only the handshake and the single byte 0x45, and no data reaches the radio.
        QCOMPARE(b.radio.received(), handshake() + bytes({0x45}));
        QVERIFY(b.radio.memory() == radioBefore);
        // On cancel, the PTT ID check stays pending and the mode stays Write rather than Finished.
        QVERIFY(b.st.session.checkPttIdCode);
        QCOMPARE(b.st.session.transferMode, TransferMode::Write);
        const platform::MsgSpec& warning = b.script.messages().front();
        QCOMPARE(warning.title, QString("Warning"));
        QCOMPARE(warning.icon, platform::MsgIcon::Exclamation);
        QCOMPARE(warning.defaultButton, MsgButton::Cancel);
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
    }

    void modelWarningOkWritesAnyway() {
        Bench b;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x01, 0xF9, 0xFF}));
        b.expectWindow();
        b.script.expectMessage("Model type is wrong.Overwrite?", MsgButton::Ok);
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), fullWriteBytes(b.st.document.image));
    }

    void onlyOneExchangeHoldsTheLink() {
        Bench b;
        // Made on the heap so it can be deleted in the middle of its transfer.
        auto* first = new ReadExchange(b.st.document, b.st.session, nullptr);
        QVERIFY(first->start(rw::StartDelayMs));
        WriteExchange second(b.st.document, b.st.session, nullptr);
        // The second exchange is refused at start with LinkBusy, without touching the radio.
        QVERIFY(!second.start(rw::StartDelayMs));
        QCOMPARE(second.outcome(), LinkExchange::Outcome::LinkBusy);
        // While the link is held, both commands return without showing any dialog or message.
        b.commands.OnProgramRead();
        b.commands.OnProgramWrite();
        QVERIFY(b.script.dialogsShown().isEmpty());
        QVERIFY(b.script.messages().empty());
        // Waiting for at least two read requests makes sure the first exchange is mid-transfer
        // when it is deleted.
        QTRY_VERIFY(b.radio.count(Msg::Read) >= 2);
        delete first; // an exchange that goes away gives the link back
        QVERIFY(!LinkGuard::busy());
        // Once the link is free, a read command gets as far as its connection dialog again.
        b.script.expectDialog("ConnectForm");
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
    }
};

QTEST_MAIN(TestReadWrite)
#include "tst_read_write.moc"
