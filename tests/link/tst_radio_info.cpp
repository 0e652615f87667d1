#include "link/link_exchange.h"
#include "link/link_guard.h"
#include "link/radio_info_exchange.h"
#include "link_test_support.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "support/sim_radio.h"
#include "transfer/dov_info_form.h"
#include "transfer/radio_info_command.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include <map>
#include <memory>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Msg = SimRadio::Msg;

namespace {

const QString LinkError = "please check all connections and communication port settings.";
constexpr int Port = 5;

// How the radio answers the message a row scripts. OffAndOn: its answer is lost and the radio is
// switched off and on under the box; StrayOnUnderTheBox: it stays silent, and is switched on under
// the box with a stray byte.
enum class Answer { Silence, Bytes, Late, Lost, Refused, OffAndOn, StrayOnUnderTheBox };

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

// Everything a complete radio information exchange sends.
QByteArray fullInfoBytes() {
    return QByteArray("PROGRAM") + bytes({0x02, 0x06}) + "NRK" + bytes({0x06, 0x50, 0x06, 0x45});
}

// Serial "ABCDEFG", "X", "12345678" at their positions; every other byte marks its position.
QByteArray serialInfo() {
    QByteArray info;
    for (int i = 0; i < RadioInfoLength; ++i)
        info.append(static_cast<char>(0xA0 + i));
    for (int i = 0; i < 7; ++i)
        info[1 + i] = static_cast<char>('A' + i);
    info[13] = 'X';
    for (int i = 0; i < 8; ++i)
        info[17 + i] = static_cast<char>('1' + i);
    return info;
}

QByteArray infoBytes(const AppState& st) {
    return QByteArray(reinterpret_cast<const char*>(st.testMode.radioInfo.data()), RadioInfoLength);
}

// Runs a read to its end, answering a link error with `onError` and anything else with OK; gives
// the questions it asked. With `radio`, a link error that follows a message the radio answered is
// left out: only an event loop that ran late on a busy machine misses such an answer.
QList<LinkQuestion::Kind> runRead(ReadExchange& read, MsgButton onError, const SimRadio* radio = nullptr) {
    QList<LinkQuestion::Kind> asked;
    QObject::connect(&read, &LinkExchange::question, &read,
                     [&asked, &read, onError, radio](const LinkQuestion& q) {
                         const bool late = radio && q.kind == LinkQuestion::Kind::LinkError &&
                                           !radio->messages().empty() && radio->messages().back().answered;
                         if (!late)
                             asked << q.kind;
                         QTimer::singleShot(0, &read, [&read, q, onError] {
                             read.answer(q.kind == LinkQuestion::Kind::LinkError ? onError : MsgButton::Ok);
                         });
                     });
    if (!read.start(rw::StartDelayMs))
        return asked;
    const bool ended = QTest::qWaitFor([&read] { return !read.running(); }, 10000);
    Q_UNUSED(ended); // the callers check that the read ended
    return asked;
}

// The main window's exchange against the simulated radio, every box answered from a script.
struct InfoBench {
    SimRadio radio;
    AppState st;
    ScriptedDialogs script;
    LinkDialogs seam{script};
    QWidget mainWindow;
    RadioInfoCommand command{st.document, st.session, st.testMode, &mainWindow};
    QElapsedTimer clock;
    std::map<Msg, qint64> lastSent; // when the radio last received a message of a kind
    qint64 boxAt = -1;

    InfoBench() {
        st.document.image.setBandCode(0x01);
        st.document.image.setModelCode(0xF8);
        InitAllFrameData(st.document, st.testMode);
        st.session.comPort = Port;
        radio.attachAsPort(Port);
        radio.setRadioInfo(serialInfo());
        mainWindow.show();
        clock.start();
        QObject::connect(&radio, &SimRadio::messageReceived,
                         [this](Msg kind) { lastSent[kind] = clock.elapsed(); });
        seam.whileOpen(LinkError, [this] { boxAt = clock.elapsed(); });
    }
    bool waitForEnd(int ms = 5000) { return waitForExchangeEnd(command, ms); }
};

} // namespace

// The radio information exchange, its failures, and the window it opens.
class TestRadioInfo : public QObject {
    Q_OBJECT
private slots:
    void radioInformationReadsTheInfoAndShowsItsWindow() {
        InfoBench b;
        b.radio.setIdentity(bytes({0x4A, 0x35, 0x38, 0x31, 0x34, 0x21, 0xFC, 0x00}));
        // Left behind by an earlier test-mode entry.
        b.st.testMode.blockCounter = 17;
        b.st.testMode.testEntryDone = true;
        QSignalSpy shown(&b.command, &RadioInfoCommand::radioInfoShown);
        b.command.MnuToolRadioInformation();
        QVERIFY(qobject_cast<RadioInfoExchange*>(b.command.exchange()));
        QCOMPARE(b.st.testMode.blockCounter, 1);
        QVERIFY(!b.st.testMode.testEntryDone);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), fullInfoBytes());
        QCOMPARE(infoBytes(b.st), serialInfo());
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(!b.command.exchange()->port().isOpen());
        QVERIFY(!LinkGuard::busy());
        // The first message waits for the start delay.
        QVERIFY(b.lastSent[Msg::Program] >= info::StartDelayMs - 5);
        // The identity reply is not taken into the image.
        QCOMPARE(b.st.document.image.bandCode(), std::uint8_t(0x01));
        QCOMPARE(b.st.document.image.modelCode(), std::uint8_t(0xF8));

        DOVInfoForm* form = b.command.infoForm();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(form->isWindow());
        QCOMPARE(form->parentWidget(), nullptr);
        QVERIFY(form->isEnabled());
        QVERIFY(!b.mainWindow.isEnabled());
        // No owner among the widgets, yet above the main window: a click there does not bury it.
        QVERIFY(form->windowHandle());
        QCOMPARE(form->windowHandle()->transientParent(), b.mainWindow.windowHandle());
        QCOMPARE(form->windowType(), Qt::Dialog);
        QVERIFY(!form->isModal());
        QTest::mouseClick(&b.mainWindow, Qt::LeftButton);
        QVERIFY(form->isEnabled());
        QVERIFY(!b.mainWindow.isEnabled());
        QCOMPARE(form->windowHandle()->transientParent(), b.mainWindow.windowHandle());
        QCOMPARE(form->windowTitle(), QString("Radio Information"));
        QCOMPARE(form->lblModelType->text(), QString("Model Type"));
        QCOMPARE(form->lblFrequency->text(), QString("Frequency"));
        QCOMPARE(form->lblSerialNum->text(), QString("Serial Number"));
        QCOMPARE(form->lblVersion->text(), QString("Version"));
        QCOMPARE(form->cmdClose->text(), QString("&Close"));
        QVERIFY(form->cmdHelp->isHidden());
        QCOMPARE(form->LabModel->text(), QString("KARVO"));
        QCOMPARE(form->LabFreq->text(), QString("VHF: 136-174 MHz(M)"));
        QCOMPARE(form->LabSN->text(), QString("ABCDEFG X 12345678"));
        QCOMPARE(form->LabVersion->text(), QString("V1.01"));
    }

    void theExchangeRunsWithoutAWindowAndAnnouncesItsClosingPause() {
        SimRadio radio;
        radio.attachAsPort(Port);
        radio.setRadioInfo(serialInfo());
        AppState st;
        st.session.comPort = Port;
        RadioInfoExchange exchange(st.session, st.testMode);
        QSignalSpy questions(&exchange, &LinkExchange::question);
        QSignalSpy ended(&exchange, &LinkExchange::ended);
        int endedAtClosing = -1;
        QObject::connect(&exchange, &MainWindowExchange::completing, [&] { endedAtClosing = ended.count(); });
        QVERIFY(exchange.start(0));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        QCOMPARE(questions.count(), 0);
        QCOMPARE(exchange.outcome(), LinkExchange::Outcome::Finished);
        QCOMPARE(endedAtClosing, 0); // announced before the closing pause, not after it
        QCOMPARE(radio.received(), fullInfoBytes());
    }

    void closingTheInfoWindowEnablesTheMainWindow_data() {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Close button") << true;
        QTest::newRow("close box") << false;
    }

    void closingTheInfoWindowEnablesTheMainWindow() {
        QFETCH(bool, byButton);
        InfoBench b;
        QSignalSpy shown(&b.command, &RadioInfoCommand::radioInfoShown);
        b.command.MnuToolRadioInformation();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
        QPointer<DOVInfoForm> form = b.command.infoForm();
        QVERIFY(!b.mainWindow.isEnabled());
        if (byButton)
            form->cmdClose->click();
        else
            form->close();
        QVERIFY(b.mainWindow.isEnabled());
        QTRY_VERIFY(form.isNull()); // unloaded with its texts

        // A new start reads the information again.
        QByteArray second = serialInfo();
        second[13] = 'Y';
        b.radio.setRadioInfo(second);
        b.radio.clearLog();
        b.command.MnuToolRadioInformation();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 5000);
        QCOMPARE(b.radio.received(), fullInfoBytes());
        QCOMPARE(b.command.infoForm()->LabSN->text(), QString("ABCDEFG Y 12345678"));
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
    }

    void theWindowIsCaptionedInChinese() {
        InfoBench b;
        b.st.session.languageChinese = true;
        QSignalSpy shown(&b.command, &RadioInfoCommand::radioInfoShown);
        b.command.MnuToolRadioInformation();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
        DOVInfoForm* form = b.command.infoForm();
        QCOMPARE(form->windowTitle(), QString("对讲机信息"));
        QCOMPARE(form->lblModelType->text(), QString("机型类型"));
        QCOMPARE(form->lblFrequency->text(), QString("频率"));
        QCOMPARE(form->lblSerialNum->text(), QString("序号"));
        QCOMPARE(form->lblVersion->text(), QString("版本"));
        QCOMPARE(form->cmdClose->text(), QString("关闭(&C)"));
        QCOMPARE(form->LabVersion->text(), QString("V1.01"));
    }

    // Each fault ends in LinkErrorBox; Cancel closes the port and sends nothing more.
    void faultsEndInTheLinkErrorBoxAndCancelSendsNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("answer"); // empty: silence
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("atOnce"); // the box follows the reply at once, not the time-out
        QTest::addColumn<bool>("infoStored");
        const QByteArray handshake = QByteArray("PROGRAM") + bytes({0x02, 0x06});
        QTest::newRow("no Ack to PROGRAM")
            << int(Msg::Program) << QByteArray() << QByteArray("PROGRAM") << false << false;
        QTest::newRow("wrong answer to PROGRAM")
            << int(Msg::Program) << bytes({0x15}) << QByteArray("PROGRAM") << false << false;
        QTest::newRow("wrong identity letter")
            << int(Msg::Identity) << QByteArray("K58140F8") << QByteArray("PROGRAM\x02") << true << false;
        QTest::newRow("short identity with a wrong letter")
            << int(Msg::Identity) << QByteArray("K58") << QByteArray("PROGRAM\x02") << false << false;
        QTest::newRow("info reply of 20 bytes")
            << int(Msg::RadioInfo) << QByteArray(20, 'Z') << handshake + "NRK" << false << false;
        QTest::newRow("extra reply of 9 bytes") << int(Msg::ExtraInfo) << QByteArray(9, 'Z')
                                                << handshake + "NRK" + bytes({0x06, 0x50}) << false << true;
        QTest::newRow("no Ack to the end")
            << int(Msg::End) << QByteArray() << fullInfoBytes() << false << true;
        QTest::newRow("wrong Ack to the end")
            << int(Msg::End) << bytes({0x15}) << fullInfoBytes() << true << true;
    }

    void faultsEndInTheLinkErrorBoxAndCancelSendsNothing() {
        QFETCH(int, kind);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, sent);
        QFETCH(bool, atOnce);
        QFETCH(bool, infoStored);
        InfoBench b;
        const QByteArray before(RadioInfoLength, '\x11');
        std::copy(before.begin(), before.end(), b.st.testMode.radioInfo.begin());
        b.radio.script(Msg(kind), 1,
                       answer.isEmpty() ? SimRadio::Reply::silence() : SimRadio::Reply::with(answer));
        b.script.expectMessage(LinkError, MsgButton::Cancel);
        b.command.MnuToolRadioInformation();
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::Cancelled);
        QTest::qWait(100); // nothing goes out after Cancel
        QCOMPARE(b.radio.received(), sent);
        QVERIFY(!b.command.exchange()->port().isOpen());
        QVERIFY(!LinkGuard::busy());
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(!b.command.infoForm());
        QCOMPARE(infoBytes(b.st), infoStored ? serialInfo() : before);
        const platform::MsgSpec& box = b.script.messages().front();
        QCOMPARE(box.title, QString("Error"));
        QCOMPARE(box.icon, platform::MsgIcon::Critical);
        QCOMPARE(box.buttons, QList<MsgButton>({MsgButton::Retry, MsgButton::Cancel}));
        QCOMPARE(box.defaultButton, MsgButton::Retry);
        if (!atOnce) {
            const qint64 sinceMessage = b.boxAt - b.lastSent[Msg(kind)];
            QVERIFY2(sinceMessage >= info::ReplyTimeoutMs - 10, qPrintable(QString::number(sinceMessage)));
            return;
        }
        // The same reply to the exchange alone, with no time-out that could come in a test's
        // lifetime: the box still comes, so the reply brought it.
        SimRadio lone;
        lone.attachAsPort(Port + 1);
        lone.setRadioInfo(serialInfo());
        lone.script(Msg(kind), 1, SimRadio::Reply::with(answer));
        AppState alone;
        alone.session.comPort = Port + 1;
        WithoutTimeOut<RadioInfoExchange> exchange(alone.session, alone.testMode);
        QCOMPARE(QuestionsUpToTheFirst(exchange, info::StartDelayMs),
                 QList<LinkQuestion::Kind>{LinkQuestion::Kind::LinkError});
        QCOMPARE(lone.received(), sent);
    }

    // A wrong answer to "PROGRAM" gives the radio the whole time-out again, counted from that answer.
    void aWrongAnswerToTheModeRequestRestartsTheTimeOut() {
        InfoBench b;
        constexpr int AnswerDelayMs = 120;
        SimRadio::Reply wrong = SimRadio::Reply::with(bytes({0x15}));
        wrong.delayMs = AnswerDelayMs;
        b.radio.script(Msg::Program, 1, wrong);
        b.script.expectMessage(LinkError, MsgButton::Cancel);
        b.command.MnuToolRadioInformation();
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        const qint64 sinceMessage = b.boxAt - b.lastSent[Msg::Program];
        QVERIFY2(sinceMessage >= AnswerDelayMs + info::ReplyTimeoutMs - 10,
                 qPrintable(QString::number(sinceMessage)));
        QCOMPARE(b.radio.received(), QByteArray("PROGRAM"));
    }

    // An answer decides where Retry goes on: a radio that answered "PROGRAM", however wrongly, is in
    // its handshake and ignores a second one, so Retry asks its identity; one that took EndCommand
    // has left program mode, so Retry asks for the mode again; one that refused EndCommand is still
    // in program mode, so Retry asks its identity. Where nothing came back the radio may never have
    // heard the message, or its answer was lost: each silent Retry sends the other request than the
    // one before it, "PROGRAM" first, so a radio switched off and on under the box is found.
    void retryGoesOnWhereTheRadioStands_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("wire");
        QTest::addColumn<int>("programs");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("resumeAt"); // the message the last Retry sends first
        const QByteArray all = fullInfoBytes();
        QTest::newRow("no Ack to PROGRAM: PROGRAM again")
            << int(Msg::Program) << int(Answer::Silence) << QByteArray() << QByteArray("PROGRAM") + all << 2
            << 1 << int(Msg::Program);
        QTest::newRow("PROGRAM heard, its Ack lost: PROGRAM again, then identity request")
            << int(Msg::Program) << int(Answer::Lost) << QByteArray()
            << QByteArray("PROGRAMPROGRAM") + all.mid(7) << 2 << 2 << int(Msg::Identity);
        QTest::newRow("wrong answer to PROGRAM: identity request")
            << int(Msg::Program) << int(Answer::Bytes) << bytes({0x15}) << all << 1 << 1
            << int(Msg::Identity);
        QTest::newRow("wrong identity letter: identity request")
            << int(Msg::Identity) << int(Answer::Bytes) << QByteArray("K58140F8")
            << QByteArray("PROGRAM\x02") + all.mid(7) << 1 << 1 << int(Msg::Identity);
        QTest::newRow("silent extra reply: identity request")
            << int(Msg::ExtraInfo) << int(Answer::Silence) << QByteArray()
            << QByteArray("PROGRAM") + bytes({0x02, 0x06}) + "NRK" + bytes({0x06, 0x50}) + all.mid(7) << 1
            << 1 << int(Msg::Identity);
        QTest::newRow("garbled Ack to EndCommand: PROGRAM again")
            << int(Msg::End) << int(Answer::Bytes) << bytes({0x86}) << all + all << 2 << 1
            << int(Msg::Program);
        QTest::newRow("Ack to EndCommand past the time-out, under the box: PROGRAM again")
            << int(Msg::End) << int(Answer::Late) << QByteArray() << all + all << 2 << 1 << int(Msg::Program);
        QTest::newRow("Ack to EndCommand lost on the line: PROGRAM again")
            << int(Msg::End) << int(Answer::Lost) << QByteArray() << all + all << 2 << 1 << int(Msg::Program);
        QTest::newRow("EndCommand refused: identity request")
            << int(Msg::End) << int(Answer::Refused) << bytes({0x15}) << all + all.mid(7) << 1 << 1
            << int(Msg::Identity);
        QTest::newRow("EndCommand missed: PROGRAM again, then identity request")
            << int(Msg::End) << int(Answer::Silence) << QByteArray() << all + "PROGRAM" + all.mid(7) << 2 << 2
            << int(Msg::Identity);
        QTest::newRow("identity reply lost, radio off and on: identity request, then PROGRAM")
            << int(Msg::Identity) << int(Answer::OffAndOn) << QByteArray()
            << QByteArray("PROGRAM") + bytes({0x02, 0x02}) + all << 2 << 2 << int(Msg::Program);
        QTest::newRow("information reply lost, radio off and on: identity request, then PROGRAM")
            << int(Msg::RadioInfo) << int(Answer::OffAndOn) << QByteArray()
            << QByteArray("PROGRAM") + bytes({0x02, 0x06}) + "NRK" + bytes({0x02}) + all << 2 << 2
            << int(Msg::Program);
        QTest::newRow("radio on under the box with a stray byte: identity request, then PROGRAM")
            << int(Msg::Program) << int(Answer::StrayOnUnderTheBox) << QByteArray()
            << QByteArray("PROGRAM") + bytes({0x02}) + all << 2 << 2 << int(Msg::Program);
    }

    void retryGoesOnWhereTheRadioStands() {
        QFETCH(int, kind);
        QFETCH(int, how);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, wire);
        QFETCH(int, programs);
        QFETCH(int, boxes);
        QFETCH(int, resumeAt);
        InfoBench b;
        b.st.testMode.blockCounter = 9;
        constexpr int LateMs = 300;
        switch (Answer(how)) {
        case Answer::Silence:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::silence());
            break;
        case Answer::Bytes:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::with(answer));
            break;
        case Answer::Late:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::late(LateMs));
            break;
        case Answer::Lost:
        case Answer::OffAndOn:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::lost());
            break;
        case Answer::Refused:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::refusal(answer));
            break;
        case Answer::StrayOnUnderTheBox:
            b.radio.script(Msg(kind), 1, SimRadio::Reply::silence());
            break;
        }
        if (Answer(how) == Answer::OffAndOn || Answer(how) == Answer::StrayOnUnderTheBox) {
            // As the first box asks: the radio is switched off and on before Retry.
            auto boxes = std::make_shared<int>(0);
            b.seam.whileOpen(LinkError, [&b, how, boxes] {
                b.boxAt = b.clock.elapsed();
                if ((*boxes)++ == 0)
                    b.radio.switchOffAndOn(Answer(how) == Answer::StrayOnUnderTheBox ? bytes({0x00})
                                                                                     : QByteArray());
            });
        }
        for (int i = 0; i < boxes; ++i)
            b.script.expectMessage(LinkError, MsgButton::Retry);
        if (Answer(how) == Answer::Late) {
            // The box stands until the late Ack is on the line.
            auto sentAtEnd = std::make_shared<qint64>(-1);
            QObject::connect(&b.radio, &SimRadio::messageReceived, [&b, sentAtEnd](Msg m) {
                if (m == Msg::End)
                    *sentAtEnd = b.radio.bytesSent();
            });
            b.seam.whileOpen(LinkError, [&b, sentAtEnd] {
                b.boxAt = b.clock.elapsed();
                QVERIFY(QTest::qWaitFor([&] { return *sentAtEnd >= 0 && b.radio.bytesSent() > *sentAtEnd; },
                                        5000));
            });
        }
        QSignalSpy shown(&b.command, &RadioInfoCommand::radioInfoShown);
        b.command.MnuToolRadioInformation();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.radio.received(), wire);
        QCOMPARE(b.st.testMode.blockCounter, 1);
        QCOMPARE(infoBytes(b.st), serialInfo());
        QCOMPARE(b.radio.count(Msg::Program), programs);
        QVERIFY(!b.radio.inProgramMode()); // the last EndCommand was taken
        // The first message of the last retry goes out once the retry delay has passed.
        QVERIFY(b.lastSent[Msg(resumeAt)] - b.boxAt >= info::RetryDelayMs - 5);
    }

    // Cancel leaves the radio in program mode; the read that follows finds it there: its
    // "PROGRAM" goes unanswered, so does the one the first Retry sends (the radio might have been
    // switched off and on), and the second Retry goes on at the identity request.
    // On a paced line the read's "PROGRAM" reaches the radio a byte at a time while it is in program
    // mode: its first 'P' must not be taken for the extra information request.
    // The simulated radio hears on the program's event loop: a loop that runs late past a time-out
    // (a busy machine) can bring a box that no radio would; it is not counted, and the read goes on.
    void aReadAfterACancelledInformationExchangeCompletesOnRetry_data() {
        QTest::addColumn<bool>("paced");
        QTest::newRow("whole messages") << false;
        QTest::newRow("byte by byte") << true;
    }
    void aReadAfterACancelledInformationExchangeCompletesOnRetry() {
        QFETCH(bool, paced);
        InfoBench b;
        if (paced)
            b.radio.paceAtLineRate(19200, 10);
        b.radio.script(Msg::Identity, 1, SimRadio::Reply::with("K58140F8"));
        b.script.expectMessage(LinkError, MsgButton::Cancel);
        b.command.MnuToolRadioInformation();
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QVERIFY(b.radio.inProgramMode());
        b.radio.clearLog();

        ReadExchange read(b.st.document, b.st.session);
        const QList<LinkQuestion::Kind> asked = runRead(read, MsgButton::Retry, &b.radio);
        QVERIFY(!read.running());
        QCOMPARE(asked,
                 (QList<LinkQuestion::Kind>{LinkQuestion::Kind::LinkError, LinkQuestion::Kind::LinkError,
                                            LinkQuestion::Kind::Completed}));
        QCOMPARE(read.outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(b.st.document.image == b.radio.memory());
        QCOMPARE(b.radio.count(Msg::Program), 2);
        QCOMPARE(b.radio.messages().at(2).kind, Msg::Identity);
        QVERIFY(!b.radio.inProgramMode());
    }

    // An exchange that sent no EndCommand left the radio in program mode. A radio switched off and
    // on since is idle: it takes no identity request, and (here) misses the first "PROGRAM". Retry
    // after the silence sends "PROGRAM" again, and the read completes.
    void retryAfterARadioWasSwitchedOffAndOnSendsProgram_data() {
        QTest::addColumn<bool>("lostPort");
        QTest::newRow("cancelled radio information") << false;
        QTest::newRow("port lost in the middle of a read") << true;
    }
    void retryAfterARadioWasSwitchedOffAndOnSendsProgram() {
        QFETCH(bool, lostPort);
        InfoBench b;
        if (lostPort) {
            b.radio.script(Msg::Read, 3, SimRadio::Reply::lineGone());
            ReadExchange first(b.st.document, b.st.session);
            runRead(first, MsgButton::Cancel);
            QVERIFY(!first.running());
            QCOMPARE(first.outcome(), LinkExchange::Outcome::PortLost);
        } else {
            b.radio.script(Msg::Identity, 1, SimRadio::Reply::with("K58140F8"));
            b.script.expectMessage(LinkError, MsgButton::Cancel);
            b.command.MnuToolRadioInformation();
            QVERIFY(b.waitForEnd());
            KARVO_VERIFY_LINK_DIALOGS(b.seam);
            QCOMPARE(b.radio.count(Msg::End), 0);
        }
        QVERIFY(b.radio.inProgramMode() || !b.radio.isOpen());

        // The same port, now on a radio that has just been switched on.
        SimRadio restarted;
        restarted.attachAsPort(Port);
        for (int a = 0; a < addr::ImageSize; ++a)
            restarted.memory().set(a, static_cast<std::uint8_t>(a * 5 + 2));
        restarted.memory().setBandCode(0x01);
        restarted.memory().setModelCode(0xF8);
        restarted.script(Msg::Program, 1, SimRadio::Reply::silence());
        ReadExchange read(b.st.document, b.st.session);
        const QList<LinkQuestion::Kind> asked = runRead(read, MsgButton::Retry, &restarted);
        QVERIFY(!read.running());
        QCOMPARE(asked,
                 (QList<LinkQuestion::Kind>{LinkQuestion::Kind::LinkError, LinkQuestion::Kind::Completed}));
        QCOMPARE(read.outcome(), LinkExchange::Outcome::Finished);
        // "PROGRAM" (missed), then after Retry "PROGRAM" again and the identity request.
        QVERIFY(restarted.messages().size() > 3);
        QCOMPARE(restarted.messages().at(0).kind, Msg::Program);
        QCOMPARE(restarted.messages().at(1).kind, Msg::Program);
        QCOMPARE(restarted.messages().at(2).kind, Msg::Identity);
        QVERIFY(b.st.document.image == restarted.memory());
        QVERIFY(!restarted.inProgramMode());
    }

    void aStartWhileAnotherExchangeHoldsTheLinkDoesNothing() {
        InfoBench b;
        int other = 0;
        QVERIFY(LinkGuard::acquire(&other));
        b.command.MnuToolRadioInformation();
        QTest::qWait(250);
        LinkGuard::release(&other);
        QVERIFY(b.radio.received().isEmpty());
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::LinkBusy);
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
    }

    void aSecondStartWhileTheExchangeRunsIsRefused() {
        InfoBench b;
        QSignalSpy shown(&b.command, &RadioInfoCommand::radioInfoShown);
        b.command.MnuToolRadioInformation();
        LinkExchange* first = b.command.exchange();
        QVERIFY(first->running());
        QVERIFY(!b.command.StartMainExchange(RadioInfoCommand::Mode::RadioInformation));
        QCOMPARE(b.command.exchange(), first);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 5000);
        QCOMPARE(b.radio.received(), fullInfoBytes());
    }

    void aPortThatCannotBeOpenedIsReportedAndNothingStarts() {
        InfoBench b;
        qputenv("KARVO_COM" + QByteArray::number(Port), "/nonexistent/karvo-port");
        b.seam.expectPortFailure();
        b.command.MnuToolRadioInformation();
        QTest::qWait(150);
        b.radio.attachAsPort(Port);
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::PortUnavailable);
        QVERIFY(!LinkGuard::busy());
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(b.radio.received().isEmpty());
    }

    void aLineThatGoesAwayIsReportedOnceAndEndsTheExchange_data() {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("told"); // %1 is the device
        QTest::newRow("English") << false << "The device %1 has been removed.";
        QTest::newRow("Chinese") << true << QString::fromUtf8("设备 %1 已被移除。");
    }
    void aLineThatGoesAwayIsReportedOnceAndEndsTheExchange() {
        QFETCH(bool, chinese);
        QFETCH(QString, told);
        InfoBench b;
        b.st.session.languageChinese = chinese;
        b.radio.script(Msg::RadioInfo, 1, SimRadio::Reply::lineGone());
        b.seam.expectPortFailure();
        b.command.MnuToolRadioInformation();
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::PortLost);
        QCOMPARE(b.seam.portFailures(), QStringList{told.arg(b.radio.devicePath())});
        QVERIFY(!LinkGuard::busy());
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(!b.command.infoForm());
        QCOMPARE(b.st.testMode.radioInfo, (std::array<std::uint8_t, RadioInfoLength>{}));
    }

    // The line goes while the error box stands: the port box comes only once it has been answered,
    // whichever answer, in the language in force by then; the exchange ends there, no window opens
    // and the main window is enabled.
    void aLineLostUnderTheErrorBoxIsToldOnceItIsAnswered_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("toChinese"); // the language is switched while the box stands
        for (auto mode : {RadioInfoCommand::Mode::RadioInformation, RadioInfoCommand::Mode::TestModeEntry})
            for (MsgButton answer : {MsgButton::Retry, MsgButton::Cancel})
                QTest::addRow("%s, %s",
                              mode == RadioInfoCommand::Mode::RadioInformation ? "radio information"
                                                                               : "test-mode entry",
                              answer == MsgButton::Retry ? "Retry" : "Cancel")
                    << int(mode) << int(answer) << false;
        QTest::newRow("radio information, Retry, Chinese by then")
            << int(RadioInfoCommand::Mode::RadioInformation) << int(MsgButton::Retry) << true;
    }
    void aLineLostUnderTheErrorBoxIsToldOnceItIsAnswered() {
        QFETCH(int, mode);
        QFETCH(int, answer);
        QFETCH(bool, toChinese);
        InfoBench b;
        b.radio.script(Msg::Identity, 1, SimRadio::Reply::silence());
        b.script.expectMessage(LinkError, MsgButton(answer));
        int shownInTheBox = -1;
        const QString device = b.radio.devicePath();
        b.seam.whileOpen(LinkError, [&] {
            if (toChinese)
                b.st.session.languageChinese = true;
            b.radio.vanish();
            // The exchange notes the loss by closing its port; the box it brings waits for this one.
            QTRY_VERIFY(!b.command.exchange()->port().isOpen());
            shownInTheBox = static_cast<int>(b.script.messages().size() + b.seam.portFailures().size());
        });
        b.seam.expectPortFailure();
        QVERIFY(b.command.StartMainExchange(RadioInfoCommand::Mode(mode)));
        QVERIFY(b.waitForEnd());
        KARVO_VERIFY_LINK_DIALOGS(b.seam);
        QCOMPARE(b.seam.portFailures(),
                 QStringList{toChinese ? QString::fromUtf8("设备 %1 已被移除。").arg(device)
                                       : "The device " + device + " has been removed."});
        QCOMPARE(shownInTheBox, 1);
        QCOMPARE(b.script.mostStanding(), 1);
        QCOMPARE(b.command.exchange()->outcome(), LinkExchange::Outcome::PortLost);
        QVERIFY(!b.command.infoForm());
        QVERIFY(b.mainWindow.isEnabled());
        QVERIFY(!LinkGuard::busy());
    }

    void getDOVInfoStoresOnlyACompleteReply_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("stored");
        QTest::newRow("34 bytes") << 34 << true;
        QTest::newRow("20 bytes") << 20 << false;
        QTest::newRow("none") << 0 << false;
        QTest::newRow("35 bytes") << 35 << false;
    }

    void getDOVInfoStoresOnlyACompleteReply() {
        QFETCH(int, length);
        QFETCH(bool, stored);
        AppState st;
        st.testMode.radioInfo.fill(0x11);
        GetDOVInfo(st.testMode, QByteArray(length, '\x42'));
        const QByteArray expected(RadioInfoLength, stored ? '\x42' : '\x11');
        QCOMPARE(infoBytes(st), expected);
    }
};

QTEST_MAIN(TestRadioInfo)
#include "tst_radio_info.moc"
