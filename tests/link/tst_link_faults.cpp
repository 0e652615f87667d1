#include "exchange_bench.h"
#include "link/link_exchange.h"
#include "link/link_guard.h"
#include "link/port_tuning_link.h"
#include "link/radio_info_exchange.h"
#include "link/tune_data_exchange.h"
#include "model/app_state.h"
#include "model/model_band_table.h"
#include "model/tuning_items.h"
#include "platform/text.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

namespace {

// A read on its own, with no window, against the radio answering `kind`'s `nth` message as scripted:
// the questions it asks are noted in order, and left unanswered.
struct LoneRead {
    LoneRead(Msg kind, int nth, const SimRadio::Reply& reply) {
        radio.attachAsPort(Port);
        radio.script(kind, nth, reply);
        QObject::connect(&exchange, &LinkExchange::question, &exchange,
                         [this](const LinkQuestion& q) { asked << q.kind; });
    }
    SimRadio radio;
    AppState st = freshState();
    ReadExchange exchange{st.document, st.session};
    QList<LinkQuestion::Kind> asked;
};

enum class Exchange { Read, Write, RadioInfo, TestModeEntry, TuneRead, TuneWrite, Console, Screen };
enum class Answer { Right, WrongFirstByte, Short, Garbled };
enum class Moment { InTime, AtTimeOut, AfterTimeOut };

// The radio's own answer as the line brings it.
std::function<QByteArray(const QByteArray&)> answerAs(Answer answer) {
    return [answer](const QByteArray& own) {
        QByteArray b = own;
        switch (answer) {
        case Answer::Right:
            break;
        case Answer::WrongFirstByte:
            b[0] = static_cast<char>(own.at(0) == protocol::Ack ? 0x15 : ~own.at(0));
            break;
        case Answer::Short:
            b.chop(1);
            break;
        case Answer::Garbled:
            for (qsizetype i = 1; i < b.size(); ++i)
                b[i] = static_cast<char>(b.at(i) ^ 0xA5);
            break;
        }
        return b;
    };
}

// One exchange of the link on its own, with no window, against the radio: the questions it asks
// are noted in order and left unanswered.
struct LoneExchange {
    explicit LoneExchange(Exchange kind) : kind(kind) {
        radio.attachAsPort(Port);
        using Direction = TuneDataExchange::Direction;
        switch (kind) {
        case Exchange::Read:
            exchange = std::make_unique<ReadExchange>(st.document, st.session);
            break;
        case Exchange::Write:
            exchange = std::make_unique<WriteExchange>(st.document, st.session);
            break;
        case Exchange::RadioInfo:
            exchange = std::make_unique<RadioInfoExchange>(st.session, st.testMode);
            break;
        case Exchange::TestModeEntry:
            // The image's test records are the radio's, so the entry reads all sixteen.
            for (int a = addr::testFreqRecord(1);
                 a < addr::testFreqRecord(1) + 16 * addr::TestFreqRecordLength; ++a)
                st.document.image.set(a, radio.memory().at(a));
            exchange = std::make_unique<TestModeEntryExchange>(st.document, st.session, st.testMode);
            break;
        case Exchange::TuneRead:
        case Exchange::TuneWrite:
            exchange = std::make_unique<TuneDataExchange>(st.document, st.session, st.testMode,
                                                          kind == Exchange::TuneRead ? Direction::Read
                                                                                     : Direction::Write);
            break;
        default:
            qFatal("not an exchange of its own");
        }
        st.testMode.blockCounter = 1; // as the main window's command sets it
        QObject::connect(exchange.get(), &LinkExchange::question, exchange.get(),
                         [this](const LinkQuestion& q) { asked << q.kind; });
    }
    int timeoutMs() const {
        switch (kind) {
        case Exchange::Read:
            return rw::ReadTimeoutMs;
        case Exchange::Write:
            return rw::WriteTimeoutMs;
        case Exchange::TuneRead:
        case Exchange::TuneWrite:
            return tuneproto::ReplyTimeoutMs;
        default:
            return info::ReplyTimeoutMs;
        }
    }
    bool boxed() const { return asked.contains(LinkQuestion::Kind::LinkError); }

    Exchange kind;
    SimRadio radio;
    AppState st = freshState();
    std::unique_ptr<LinkExchange> exchange;
    QList<LinkQuestion::Kind> asked;
};

// The exchange of the read/write window that is open.
LinkExchange* openExchange() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* form = qobject_cast<ConnectForm*>(w))
            return form->exchange();
    return nullptr;
}

// How the radio answers the first "PROGRAM" of a read or a write, or what else befalls it before
// the first box: a later reply lost with the radio switched off and on under the box, or a radio
// switched on under the box that puts a stray byte on the line.
enum class ProgramAnswer {
    None,
    WrongInTime,
    AckInThePause,
    AckUnderTheBox,
    AckLost,
    IdentityLostThenOffAndOn,
    FifthBlockLostThenOffAndOn,
    StrayByteUnderTheBox
};

// Sends the answers the radio holds back and has the program take them before the event loop turns
// again, so that no timer due meanwhile comes between: the moment is the one the caller is in.
bool takenAtOnce(SimRadio& radio, platform::SerialPort& port) {
    QSignalSpy reached(&port, &platform::SerialPort::received);
    radio.releaseHeld();
    if (!radio.waitUntilReadable(5000))
        return false;
    port.gatherWaiting();
    return reached.size() > 0;
}

} // namespace

// Silence, wrong and late replies, and a lost port, during reads and writes.
class TestLinkFaults : public QObject {
    Q_OBJECT

    // The console's and the screens' link: it hands the reply over for the window to judge, or says
    // that the time-out came. A reply it hands over that the window's rule refuses brings the
    // window's box, as a time-out does.
    static void consoleReply(Exchange exchange, Msg kind, Answer answer, Moment moment, bool taken) {
        constexpr int TimeoutMs = 200;
        using namespace testmode;
        SimRadio radio;
        radio.attachAsPort(Port);
        AppState st = freshState();
        PortTuningLink link(st.session);
        QList<QByteArray> replies;
        int timeouts = 0;
        QObject::connect(&link, &TuningLink::replied, &link, [&](const QByteArray& r) { replies << r; });
        QObject::connect(&link, &TuningLink::timedOut, &link, [&] { ++timeouts; });
        QObject::connect(&link, &TuningLink::portFailed, &link, [](const platform::PortFailure& f) {
            QFAIL(qPrintable("port failed: " + f.text(false)));
        });
        const auto handedOver = [&] { return replies.size() + timeouts; };
        const auto exchangeOne = [&](const Bytes& bytes, Expectation expect) {
            const int before = handedOver();
            const int timeoutsBefore = timeouts;
            link.request({bytes, expect}, TimeoutMs);
            const bool came = QTest::qWaitFor([&] { return handedOver() > before; }, 5000);
            if (!came || timeouts != timeoutsBefore)
                qWarning("no reply to %s: %s; the radio heard %s and sent %lld bytes",
                         QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
                             .toHex(' ')
                             .constData(),
                         came ? "timed out" : "nothing handed over", radio.received().toHex(' ').constData(),
                         static_cast<long long>(radio.bytesSent()));
            return came && timeouts == timeoutsBefore;
        };
        const auto asBytes = [](const QByteArray& b) { return Bytes(b.begin(), b.end()); };
        // The radio in test mode, as the entry leaves it; a screen's item entered.
        QVERIFY(exchangeOne(asBytes(protocol::TuningModeRequest()), AckReply));
        QVERIFY(exchangeOne(Bytes{protocol::IdentityRequest}, Exactly(protocol::IdentityReplyLength)));
        QVERIFY(exchangeOne(AckMessage(), AckReply));
        const std::uint8_t item = tuning::ItemCode(1);
        if (exchange == Exchange::Screen && kind != Msg::PointSelect)
            QVERIFY(exchangeOne(PointSelectCommand(item), AckReply));
        OutgoingMessage message;
        switch (kind) {
        case Msg::TestChannel:
            message = {TestChannelCommand(2), Exactly(TestFreqRecordLength)};
            break;
        case Msg::TuningDump:
            message = {DumpRequest(), Exactly(TuningDumpLength)};
            break;
        case Msg::Ptt:
            message = {PttCommand(true), AckReply};
            break;
        case Msg::PointSelect:
            message = {PointSelectCommand(item), AckReply};
            break;
        case Msg::PointRead:
            message = {PointReadCommand(), Exactly(SixPointReadLength)};
            break;
        default:
            message = {LevelMeasureCommand(item), LevelReply};
            break;
        }
        const int delayMs = moment == Moment::InTime      ? 0
                            : moment == Moment::AtTimeOut ? TimeoutMs / 3
                                                          : TimeoutMs + 50;
        const int nth = radio.count(kind) + 1;
        radio.script(kind, nth, SimRadio::Reply::altered(answerAs(answer), delayMs));
        replies.clear();
        const qint64 sentBefore = radio.bytesSent();
        link.request(message, TimeoutMs);
        QVERIFY(QTest::qWaitFor([&] { return radio.count(kind) == nth; }, 5000));
        if (moment == Moment::AtTimeOut)
            QThread::msleep(TimeoutMs + 100);
        QVERIFY2(QTest::qWaitFor([&] { return handedOver() > 0; }, TimeoutMs + 5000),
                 "nothing came of the reply");
        const auto right = [&](const QByteArray& r) {
            return ReplyIsRight(message.expect,
                                std::span(reinterpret_cast<const std::uint8_t*>(r.constData()),
                                          static_cast<std::size_t>(r.size())));
        };
        if (taken) {
            QVERIFY(right(replies.value(0)));
            // Nothing more for this message, however long the owner waits before the next.
            msleepLoop(TimeoutMs + 100);
            QCOMPARE(timeouts, 0);
        } else {
            QVERIFY2(timeouts == 1 || !right(replies.value(0)), "the reply was taken");
        }
        // The answer has reached the line, taken or not; the next message is answered rightly, and
        // nothing more was handed over for this one.
        QVERIFY(QTest::qWaitFor([&] { return radio.bytesSent() > sentBefore; }, 5000));
        const int before = handedOver();
        QVERIFY(exchangeOne(TestChannelCommand(1), Exactly(TestFreqRecordLength)));
        QCOMPARE(handedOver(), before + 1);
        QCOMPARE(before, 1);
        QCOMPARE(replies.back(), QByteArray(reinterpret_cast<const char*>(
                                                radio.memory().range(addr::testFreqRecord(1), 8).data()),
                                            8));
    }

private slots:
    // An exchange runs without any window: it asks, stands still until answered, and goes on from
    // the answer. Nothing is sent and nothing arriving is taken while the question is open.
    void anExchangeAloneStandsStillWhileItAsks() {
        LoneRead read(Msg::Read, 2, SimRadio::Reply::silence());
        auto& [radio, st, exchange, asked] = read;
        QVERIFY(exchange.start(rw::StartDelayMs));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
        QCOMPARE(asked.front(), LinkQuestion::Kind::LinkError);
        QCOMPARE(exchange.state(), LinkExchange::State::Asking);
        const QByteArray sentBeforeAnswer = radio.received();
        msleepLoop(400); // longer than any time-out: nothing moves without an answer
        QCOMPARE(radio.received(), sentBeforeAnswer);
        QCOMPARE(exchange.state(), LinkExchange::State::Asking);

        exchange.answer(MsgButton::Retry);
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 10000);
        QCOMPARE(asked.back(), LinkQuestion::Kind::Completed);
        QVERIFY(st.document.image == radio.memory()); // replaced once complete, before the last box
        QVERIFY(exchange.running());
        exchange.answer(MsgButton::Ok);
        QCOMPARE(exchange.outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(!exchange.running());
    }

    // A reply is judged the same whenever it is taken: in time, gathered as the time-out fires (a
    // machine too busy to turn the event loop in time comes round to the line only after the
    // time-out), or after the time-out. Right, it is the reply; wrong, short or garbled, the same box
    // as in time; after the time-out, the box of silence. One row for each step kind of each
    // exchange; what comes next is either the exchange going on or its box, never nothing.
    void aReplyIsJudgedAlikeWhenever_data() {
        QTest::addColumn<int>("exchange");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("moment");
        QTest::addColumn<bool>("taken");
        using A = Answer;
        // Right is taken and a short reply fails wherever it comes; `wrong` and `garbled` say
        // whether a step takes a reply with its first byte changed, or with every other byte changed.
        struct Step {
            const char* name;
            Exchange exchange;
            Msg kind;
            int nth;
            bool oneByte;
            bool wrongTaken;
            bool garbledTaken;
        };
        const Step steps[] = {
            {"read: PROGRAM's Ack", Exchange::Read, Msg::Program, 1, true, false, false},
            {"read: the identity", Exchange::Read, Msg::Identity, 1, false, true, true},
            {"read: the identity's confirming Ack", Exchange::Read, Msg::Ack, 1, true, false, false},
            {"read: block 3", Exchange::Read, Msg::Read, 3, false, false, true},
            {"read: the Ack after block 3", Exchange::Read, Msg::Ack, 4, true, false, false},
            {"write: PROGRAM's Ack", Exchange::Write, Msg::Program, 1, true, false, false},
            {"write: the identity", Exchange::Write, Msg::Identity, 1, false, true, true},
            {"write: the identity's confirming Ack", Exchange::Write, Msg::Ack, 1, true, false, false},
            {"write: packet 10's Ack", Exchange::Write, Msg::Write, 10, true, false, false},
            {"radio information: PROGRAM's Ack", Exchange::RadioInfo, Msg::Program, 1, true, false, false},
            {"radio information: the identity", Exchange::RadioInfo, Msg::Identity, 1, false, false, true},
            {"radio information: the confirming Ack", Exchange::RadioInfo, Msg::Ack, 1, true, false, false},
            {"radio information: NRK's reply", Exchange::RadioInfo, Msg::RadioInfo, 1, false, true, true},
            {"radio information: its Ack", Exchange::RadioInfo, Msg::Ack, 2, true, false, false},
            {"radio information: P's reply", Exchange::RadioInfo, Msg::ExtraInfo, 1, false, true, true},
            {"radio information: the Ack to E", Exchange::RadioInfo, Msg::End, 1, true, false, false},
            {"tuning data read: PROGRAM's Ack", Exchange::TuneRead, Msg::Program, 1, true, false, false},
            {"tuning data read: the identity", Exchange::TuneRead, Msg::Identity, 1, false, true, true},
            {"tuning data read: the block", Exchange::TuneRead, Msg::Read, 1, false, false, false},
            {"tuning data read: the Ack after the block", Exchange::TuneRead, Msg::Ack, 2, true, false,
             false},
            {"tuning data write: the first packet's Ack", Exchange::TuneWrite, Msg::Write, 1, true, false,
             false},
            {"test-mode entry: TUNING's Ack", Exchange::TestModeEntry, Msg::Tuning, 1, true, false, false},
            {"test-mode entry: the identity", Exchange::TestModeEntry, Msg::Identity, 1, false, false, true},
            {"test-mode entry: the confirming Ack", Exchange::TestModeEntry, Msg::Ack, 1, true, false, false},
            {"test-mode entry: the tuning dump", Exchange::TestModeEntry, Msg::TuningDump, 1, false, true,
             true},
            {"test-mode entry: test record 2", Exchange::TestModeEntry, Msg::TestChannel, 2, false, true,
             true},
            {"test-mode entry: the Ack after record 2", Exchange::TestModeEntry, Msg::Ack, 4, true, false,
             false},
            {"console: a test record", Exchange::Console, Msg::TestChannel, 1, false, true, true},
            {"console: the tuning dump", Exchange::Console, Msg::TuningDump, 1, false, true, true},
            {"console: PTT's Ack", Exchange::Console, Msg::Ptt, 1, true, false, false},
            {"screen: a point's Ack", Exchange::Screen, Msg::PointSelect, 1, true, false, false},
            {"screen: the six point values", Exchange::Screen, Msg::PointRead, 1, false, true, true},
            {"screen: a measured level", Exchange::Screen, Msg::LevelMeasure, 1, true, true, true},
        };
        const std::pair<Moment, const char*> moments[] = {{Moment::InTime, "in time"},
                                                          {Moment::AtTimeOut, "on the line at the time-out"},
                                                          {Moment::AfterTimeOut, "after the time-out"}};
        const std::pair<A, const char*> answers[] = {{A::Right, "right"},
                                                     {A::WrongFirstByte, "wrong first byte"},
                                                     {A::Short, "short"},
                                                     {A::Garbled, "garbled"}};
        for (const Step& step : steps)
            for (const auto& [answer, answerName] : answers) {
                if (step.oneByte && (answer == A::Short || answer == A::Garbled))
                    continue; // a one-byte reply has no such form
                const bool inTime = answer == A::Right || (answer == A::WrongFirstByte && step.wrongTaken) ||
                                    (answer == A::Garbled && step.garbledTaken);
                for (const auto& [moment, momentName] : moments)
                    QTest::addRow("%s, %s, %s", step.name, answerName, momentName)
                        << int(step.exchange) << int(step.kind) << step.nth << int(answer) << int(moment)
                        << (inTime && moment != Moment::AfterTimeOut);
            }
    }
    void aReplyIsJudgedAlikeWhenever() {
        QFETCH(int, exchange);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(int, answer);
        QFETCH(int, moment);
        QFETCH(bool, taken);
        if (Exchange(exchange) == Exchange::Console || Exchange(exchange) == Exchange::Screen) {
            consoleReply(Exchange(exchange), Msg(kind), Answer(answer), Moment(moment), taken);
            return;
        }
        LoneExchange run{Exchange(exchange)};
        const int timeoutMs = run.timeoutMs();
        const int delayMs = Moment(moment) == Moment::InTime      ? 0
                            : Moment(moment) == Moment::AtTimeOut ? timeoutMs / 3
                                                                  : timeoutMs + 50;
        run.radio.script(Msg(kind), nth, SimRadio::Reply::altered(answerAs(Answer(answer)), delayMs));
        QVERIFY(run.exchange->start(rw::StartDelayMs));
        QVERIFY(QTest::qWaitFor([&] { return run.radio.count(Msg(kind)) == nth; }, 10000));
        const std::size_t heard = run.radio.messages().size();
        if (Moment(moment) == Moment::AtTimeOut)
            // The radio has the message; the machine stalls past the time-out. The radio's answer
            // comes due first, then the time-out, both on the same turn of the loop.
            QThread::msleep(static_cast<unsigned long>(timeoutMs + 100));
        // The exchange goes on (the radio hears its next message, or it ends) or its box comes.
        const auto wentOn = [&](std::size_t more) {
            if (run.radio.messages().size() >= heard + more)
                return true;
            return !run.boxed() && (!run.asked.isEmpty() || !run.exchange->running());
        };
        QVERIFY2(QTest::qWaitFor([&] { return run.boxed() || wentOn(1); }, timeoutMs + 5000),
                 "neither the next message nor a box came");
        if (taken) {
            // Still going: a time-out counted as silence would stop it at a box.
            QVERIFY2(QTest::qWaitFor([&] { return run.boxed() || wentOn(2); }, timeoutMs + 5000),
                     "the exchange stopped after the reply");
            QVERIFY2(!run.boxed(), "the reply was taken for silence or for a wrong one");
        } else {
            QVERIFY2(run.boxed(), "the reply was taken");
            QCOMPARE(run.radio.messages().size(), heard);
            QCOMPARE(run.exchange->state(), LinkExchange::State::Asking);
        }
    }
    // A radio that answered "PROGRAM", however wrongly and whenever (in time, in the pause before
    // the box, under the box), is in its handshake and ignores a second one, so Retry goes on at the
    // identity. Where nothing came back, the radio may not have heard "PROGRAM" or its Ack may have
    // been lost: the first Retry sends "PROGRAM" again, the next one asks the identity. A radio that
    // answered and was then switched off and on, as the box asks, ignores the identity request that
    // its answers called for: the silent Retry after it sends "PROGRAM" again.
    void retryAfterAFailedProgramRequest_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        using A = ProgramAnswer;
        for (const int mode : {0, 1}) {
            const char* name = mode == 0 ? "read" : "write";
            QTest::addRow("%s, no answer: PROGRAM again", name) << mode << int(A::None) << 1;
            QTest::addRow("%s, wrong answer: identity request", name) << mode << int(A::WrongInTime) << 1;
            QTest::addRow("%s, the Ack in the pause after the time-out: identity request", name)
                << mode << int(A::AckInThePause) << 1;
            QTest::addRow("%s, the Ack under the box: identity request", name)
                << mode << int(A::AckUnderTheBox) << 1;
            QTest::addRow("%s, PROGRAM heard and its Ack lost: PROGRAM again, then identity request", name)
                << mode << int(A::AckLost) << 2;
            QTest::addRow("%s, identity reply lost, radio off and on: identity request, then PROGRAM", name)
                << mode << int(A::IdentityLostThenOffAndOn) << 2;
            QTest::addRow("%s, fifth reply lost, radio off and on: identity request, then PROGRAM", name)
                << mode << int(A::FifthBlockLostThenOffAndOn) << 2;
            QTest::addRow("%s, radio on under the box with a stray byte: identity request, then PROGRAM",
                          name)
                << mode << int(A::StrayByteUnderTheBox) << 2;
        }
    }
    void retryAfterAFailedProgramRequest() {
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(int, boxes);
        using A = ProgramAnswer;
        Bench b;
        const Msg blockMessage = mode == 0 ? Msg::Read : Msg::Write;
        switch (A(answer)) {
        case A::None:
        case A::StrayByteUnderTheBox:
            b.radio.script(Msg::Program, 1, SimRadio::Reply::silence());
            break;
        case A::WrongInTime:
            b.radio.script(Msg::Program, 1, SimRadio::Reply::with(bytes({0x15})));
            break;
        case A::AckInThePause:
        case A::AckUnderTheBox:
            b.radio.script(Msg::Program, 1, SimRadio::Reply::heldBack());
            break;
        case A::AckLost:
            b.radio.script(Msg::Program, 1, SimRadio::Reply::lost());
            break;
        case A::IdentityLostThenOffAndOn:
            b.radio.script(Msg::Identity, 1, SimRadio::Reply::lost());
            break;
        case A::FifthBlockLostThenOffAndOn:
            b.radio.script(blockMessage, 5, SimRadio::Reply::lost());
            break;
        }
        const bool offAndOn = A(answer) == A::IdentityLostThenOffAndOn ||
                              A(answer) == A::FifthBlockLostThenOffAndOn ||
                              A(answer) == A::StrayByteUnderTheBox;
        b.expectWindow();
        for (int i = 0; i < boxes; ++i)
            b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage(mode == 0 ? "Reading Completed" : "Writing Completed", MsgButton::Ok);
        // The held Ack goes out at its moment, and the program has it before that moment can end.
        bool released = false;
        QTimer watch;
        if (A(answer) == A::AckInThePause) {
            connect(&watch, &QTimer::timeout, this, [&] {
                LinkExchange* exchange = openExchange();
                if (released || !exchange || exchange->state() != LinkExchange::State::Paused)
                    return;
                released = true;
                QVERIFY(takenAtOnce(b.radio, exchange->port()));
                QCOMPARE(exchange->state(), LinkExchange::State::Paused);
            });
            watch.start(0);
        }
        if (offAndOn)
            b.seam.whileOpen(LinkErrorText, [&] {
                if (released)
                    return;
                released = true;
                // As the box asks: the radio is switched off and on before Retry.
                b.radio.switchOffAndOn(A(answer) == A::StrayByteUnderTheBox ? bytes({0x00}) : QByteArray());
            });
        if (A(answer) == A::AckUnderTheBox)
            b.seam.whileOpen(LinkErrorText, [&] {
                if (released)
                    return; // a later box has nothing held for it
                LinkExchange* exchange = openExchange();
                QVERIFY(exchange);
                QSignalSpy reached(&exchange->port(), &platform::SerialPort::received);
                released = true;
                b.radio.releaseHeld();
                QVERIFY(reached.wait(5000));
            });
        const RadioImage image = b.st.document.image;
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(released, A(answer) == A::AckInThePause || A(answer) == A::AckUnderTheBox || offAndOn);
        const QByteArray wire = mode == 0 ? fullReadBytes() : fullWriteBytes(image);
        // What went out before the attempt that completed.
        QByteArray before;
        switch (A(answer)) {
        case A::None:
        case A::AckLost:
            before = "PROGRAM";
            break;
        case A::IdentityLostThenOffAndOn:
            before = QByteArray("PROGRAM") + bytes({0x02, 0x02});
            break;
        case A::FifthBlockLostThenOffAndOn:
            before = handshake() + (mode == 0 ? blockRequests(1, 5) : packets(image, 1, 5)) + bytes({0x02});
            break;
        case A::StrayByteUnderTheBox:
            before = QByteArray("PROGRAM") + bytes({0x02});
            break;
        default:
            break; // "PROGRAM" was answered: the Retry went on at the identity request
        }
        QCOMPARE(b.radio.received(), before + wire);
        if (mode == 0)
            QVERIFY(b.st.document.image == b.radio.memory());
        else
            for (const auto& [from, to] : {std::pair{0x010, 0x180}, std::pair{0x1B8, 0x340}})
                QVERIFY(std::ranges::equal(b.radio.memory().range(from, to - from),
                                           image.range(from, to - from)));
        QVERIFY(!b.radio.inProgramMode());
    }

    // The radio itself: a second "PROGRAM" in its handshake gets no answer; the identity request
    // does, and after EndCommand "PROGRAM" is answered again.
    void theSimulatedRadioIgnoresASecondProgram() {
        SimRadio radio;
        platform::SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        // The radio answers in order: whatever it said to a message comes before its next answer.
        auto exchange = [&](const QByteArray& message, int replyLength) {
            port.write(message);
            if (!QTest::qWaitFor([&] { return port.available() >= replyLength; }, 5000))
                return QByteArray("no answer");
            return port.takeUpTo(port.available());
        };
        QCOMPARE(exchange("PROGRAM", 1), bytes({0x06}));
        port.write("PROGRAM");
        QTRY_COMPARE(radio.count(Msg::Program), 2);
        QCOMPARE(exchange(bytes({0x02}), 8), radio.identity());
        QCOMPARE(exchange(bytes({0x45}), 1), bytes({0x06}));
        QCOMPARE(exchange("PROGRAM", 1), bytes({0x06}));
        QCOMPARE(radio.count(Msg::Program), 3);
    }

    void retryAfterSilentBlockResumesAtIdentityAndRereads() {
        Bench b;
        b.radio.script(Msg::Read, 3, SimRadio::Reply::silence());
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        int progressInBox = -1;
        b.seam.whileOpen(LinkErrorText, [&] { progressInBox = progressValue(); });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), handshake() + blockRequests(1, 3) + fullReadBytes().mid(7));
        QVERIFY(b.st.document.image == b.radio.memory());
        QCOMPARE(progressInBox, 2);
        const platform::MsgSpec& box = b.script.messages().front();
        QCOMPARE(box.title, QString("Error"));
        QCOMPARE(box.icon, platform::MsgIcon::Critical);
        QCOMPARE(box.buttons, QList<MsgButton>({MsgButton::Retry, MsgButton::Cancel}));
        QCOMPARE(box.defaultButton, MsgButton::Retry);
    }

    void retryAfterRefusedPacketRestartsAtPacketOne() {
        Bench b;
        b.radio.script(Msg::Write, 10, SimRadio::Reply::with(bytes({0x15})));
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Writing Completed", MsgButton::Ok);
        int progressInBox = -1;
        b.seam.whileOpen(LinkErrorText, [&] { progressInBox = progressValue(); });
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), handshake() + packets(b.st.document.image, 1, 10) + bytes({0x02, 0x06}) +
                                         packets(b.st.document.image, 1, 49) + bytes({0x45}));
        QCOMPARE(progressInBox, 10); // the refused packet has moved the bar already
    }

    void cancelInLinkErrorBoxSendsOnlyEndAndKeepsImage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QByteArray>("answer"); // empty: silence
        QTest::newRow("read: no Ack to PROGRAM") << 0 << int(Msg::Program) << 1 << QByteArray();
        QTest::newRow("read: no identity") << 0 << int(Msg::Identity) << 1 << QByteArray();
        QTest::newRow("read: short identity") << 0 << int(Msg::Identity) << 1 << bytes({0x4A, 0x35, 0x38});
        QTest::newRow("read: block 3 silent") << 0 << int(Msg::Read) << 3 << QByteArray();
        QTest::newRow("read: block 5 wrong first byte") << 0 << int(Msg::Read) << 5 << QByteArray(68, 'X');
        QTest::newRow("read: block 17 wrong first byte") << 0 << int(Msg::Read) << 17 << QByteArray(68, 'X');
        QTest::newRow("read: no Ack after block 4") << 0 << int(Msg::Ack) << 5 << QByteArray();
        QTest::newRow("write: packet 10 silent") << 1 << int(Msg::Write) << 10 << QByteArray();
        QTest::newRow("write: packet 49 refused") << 1 << int(Msg::Write) << 49 << bytes({0x15});
    }
    void cancelInLinkErrorBoxSendsOnlyEndAndKeepsImage() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(QByteArray, answer);
        Bench b;
        b.radio.script(Msg(kind), nth,
                       answer.isEmpty() ? SimRadio::Reply::silence() : SimRadio::Reply::with(answer));
        b.st.document.filePath = "/data/radio.dat";
        b.st.session.checkPttIdCode = true;
        b.st.document.image.set(addr::channelRecord(1) + 14, 0xB1);
        const AppState before = b.st;
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        QByteArray sentBeforeBox;
        b.seam.whileOpen(LinkErrorText, [&] { sentBeforeBox = b.radio.received(); });
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        // The port is closed: what the radio hears now is all it will hear.
        QTRY_COMPARE(b.radio.received(), sentBeforeBox + bytes({0x45}));
        QVERIFY(b.st.document.image == before.document.image);
        QCOMPARE(b.st.document.filePath, before.document.filePath);
        QCOMPARE(b.st.session.transferMode, mode == 0 ? TransferMode::Read : TransferMode::Write);
        QVERIFY(b.st.session.checkPttIdCode);
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
        QVERIFY(!LinkGuard::busy());
    }

    // A reply is judged only once it is complete: a short one, whatever its first byte, waits for the
    // time-out; a complete wrong one fails at once.
    void wrongBlockRepliesAreJudgedWhenComplete_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("NAK to a block request") << bytes({0x15}) << false;
        QTest::newRow("ten bytes with a wrong first byte") << QByteArray(10, 'X') << false;
        QTest::newRow("68 bytes with a wrong first byte") << QByteArray(68, 'X') << true;
    }
    void wrongBlockRepliesAreJudgedWhenComplete() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, atOnce);
        Bench b;
        QElapsedTimer clock;
        clock.start();
        qint64 requestAt = -1, boxAt = -1;
        connect(&b.radio, &SimRadio::messageReceived, this, [&](Msg kind) {
            if (kind == Msg::Read && b.radio.count(Msg::Read) == 4)
                requestAt = clock.elapsed();
        });
        b.radio.script(Msg::Read, 4, SimRadio::Reply::with(answer));
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Cancel);
        b.seam.whileOpen(LinkErrorText, [&] { boxAt = clock.elapsed(); });
        const RadioImage before = b.st.document.image;
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(b.st.document.image == before);
        if (!atOnce) {
            // A time-out never ends a wait early, however busy the machine.
            const qint64 waited = boxAt - requestAt;
            QVERIFY2(waited >= rw::ReadTimeoutMs + LinkExchange::ErrorPauseMs - 5,
                     qPrintable(QString::number(waited)));
            return;
        }
        // The same reply to the read on its own, with no time-out that could come in a test's
        // lifetime: the box still comes, so the wrong reply ended the wait.
        SimRadio radio;
        radio.attachAsPort(Port);
        radio.script(Msg::Read, 4, SimRadio::Reply::with(answer));
        AppState st = freshState();
        WithoutTimeOut<ReadExchange> read(st.document, st.session);
        QCOMPARE(QuestionsUpToTheFirst(read, rw::StartDelayMs),
                 QList<LinkQuestion::Kind>{LinkQuestion::Kind::LinkError});
        QCOMPARE(read.step(), int(BlockStep));
        QCOMPARE(radio.received(), handshake() + blockRequests(1, 4));
        QVERIFY(st.document.image == freshState().document.image);
    }

    void lateReplyWhileBoxIsOpenIsDropped() {
        Bench b;
        b.radio.script(Msg::Identity, 1, SimRadio::Reply::heldBack());
        b.expectWindow();
        b.script.expectMessage(LinkErrorText, MsgButton::Retry);
        b.script.expectMessage("Reading Completed", MsgButton::Ok);
        QByteArray atOpen, atClose;
        int stepAtOpen = 0, stepAtClose = 0;
        b.seam.whileOpen(LinkErrorText, [&] {
            LinkExchange* exchange = openExchange();
            QVERIFY(exchange);
            atOpen = b.radio.received();
            stepAtOpen = exchange->step();
            // The late identity arrives now, and reaches the program while the box stands.
            QSignalSpy reached(&exchange->port(), &platform::SerialPort::received);
            b.radio.releaseHeld();
            QVERIFY(reached.wait(5000));
            atClose = b.radio.received();
            stepAtClose = exchange->step();
        });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(atClose, atOpen);
        QCOMPARE(stepAtOpen, int(IdentifyStep));
        QCOMPARE(stepAtClose, int(IdentifyStep));
        QCOMPARE(b.radio.received(), QByteArray("PROGRAM") + bytes({0x02}) + fullReadBytes().mid(7));
        QVERIFY(b.st.document.image == b.radio.memory());
    }

    void vanishedPortEndsTheExchange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nth");
        // The line goes while the link error box is open, answered so; empty: no box.
        QTest::addColumn<QString>("inBox");
        QTest::newRow("read: at block 5") << 0 << int(Msg::Read) << 5 << QString();
        QTest::newRow("read: at identity") << 0 << int(Msg::Identity) << 1 << QString();
        QTest::newRow("write: at packet 10") << 1 << int(Msg::Write) << 10 << QString();
        QTest::newRow("read: while the error box is open, Retry") << 0 << int(Msg::Read) << 3 << "Retry";
        QTest::newRow("write: while the error box is open, Cancel") << 1 << int(Msg::Write) << 4 << "Cancel";
    }
    void vanishedPortEndsTheExchange() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(int, nth);
        QFETCH(QString, inBox);
        Bench b;
        const AppState before = b.st;
        b.expectWindow();
        if (!inBox.isEmpty()) {
            b.radio.script(Msg(kind), nth, SimRadio::Reply::silence());
            b.script.expectMessage(LinkErrorText, inBox == "Retry" ? MsgButton::Retry : MsgButton::Cancel);
            b.seam.whileOpen(LinkErrorText, [&] {
                LinkExchange* exchange = openExchange();
                QVERIFY(exchange);
                b.radio.vanish();
                // Under the box the exchange notes the loss, closes the port and tells it later.
                QTRY_VERIFY(!exchange->port().isOpen());
                QCoreApplication::processEvents(); // whatever the loss posted has run
            });
        } else {
            b.radio.script(Msg(kind), nth, SimRadio::Reply::lineGone());
        }
        b.seam.expectPortFailure();
        if (mode == 0)
            b.commands.OnProgramRead();
        else
            b.commands.OnProgramWrite();
        // The loss alone ended it: a time-out would have brought a link error box of its own.
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        // What ended the exchange, not a system text left over from an earlier call.
        QCOMPARE(b.seam.portFailures(),
                 QStringList{"The device " + b.radio.devicePath() + " has been removed."});
        QVERIFY(b.st.document.image == before.document.image);
        QCOMPARE(b.calls, QStringList({"unloadEditors", "restoreChannelWindowPlace", "layoutAfterTransfer",
                                       "restoreChannelWindowItem", "showChannelWindow"}));
        QVERIFY(!LinkGuard::busy());
        // The port's box came after the error box, not over it.
        QCOMPARE(b.script.mostStanding(), 1);
    }

    void portThatCannotBeOpenedLeavesTheWindowReady() {
        Bench b;
        qputenv("KARVO_COM7", "/nonexistent/ttyKARVO");
        b.st.session.comPort = 7;
        b.seam.expectPortFailure(2); // the trial open at load, then OK
        bool okStillEnabled = false;
        b.script.expectDialog("ConnectForm", [&](QDialog& d) {
            auto& form = static_cast<ConnectForm&>(d);
            form.cmdOK->click();
            okStillEnabled = form.cmdOK->isEnabled() && form.cmdCancel->isEnabled() && !form.exchangeBusy();
            form.cmdCancel->click();
        });
        b.commands.OnProgramRead();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(okStillEnabled);
        QVERIFY(!LinkGuard::busy());
        QCOMPARE(b.calls,
                 QStringList({"layoutAfterTransfer", "restoreChannelWindowItem", "showChannelWindow"}));
        qunsetenv("KARVO_COM7");
    }

    void chineseBoxesOfAWrite() {
        Bench b;
        b.st.session.languageChinese = true;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x01, 0xF9, 0xFF}));
        b.radio.script(Msg::Write, 3, SimRadio::Reply::silence());
        const QString warning = "机型类型错误。是否改写？";
        b.expectWindow();
        b.script.expectMessage(warning, MsgButton::Ok);
        b.script.expectMessage("检查所有连接及通信端口设置。", MsgButton::Retry);
        b.script.expectMessage(warning, MsgButton::Ok); // the identity is asked again on Retry
        b.script.expectMessage("写入完毕", MsgButton::Ok);
        b.commands.OnProgramWrite();
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        const auto& shown = b.script.messages();
        QCOMPARE(shown.at(0).title, QString("警告"));
        QCOMPARE(shown.at(1).title, QString("错误"));
        QVERIFY(shown.at(3).title.isEmpty());
        QCOMPARE(b.radio.received(), handshake() + packets(b.st.document.image, 1, 3) + bytes({0x02, 0x06}) +
                                         packets(b.st.document.image, 1, 49) + bytes({0x45}));
    }
};

QTEST_MAIN(TestLinkFaults)
#include "tst_link_faults.moc"
