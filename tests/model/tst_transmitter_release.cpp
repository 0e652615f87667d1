#include "model/test_console_logic.h"
#include "model/tuning_screen_logic.h"

#include "test_mode_driver.h"

#include <QtTest>

#include <deque>
#include <memory>

using namespace karvo;
using namespace karvo::testmode;
using karvo::test::consoleAction;
using karvo::test::hexOf;
using karvo::test::run;
using karvo::test::TestModeRadio;

namespace {

// A radio that keys and unkeys only as it accepts PTT commands. Each PTT command takes the next
// scripted answer, if any: "ack", "none" (never heard) or "15" (refused); a PTT command it does not
// accept changes nothing.
struct KeyingRadio {
    struct State {
        bool transmitting = false;
        std::deque<QString> pttAnswers;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    TestModeRadio base;

    std::optional<std::vector<std::uint8_t>> operator()(const Bytes& m) const {
        const bool on = m == PttCommand(true);
        if (on || m == PttCommand(false)) {
            QString answer = "ack";
            if (!state->pttAnswers.empty()) {
                answer = state->pttAnswers.front();
                state->pttAnswers.pop_front();
            }
            if (answer == "none")
                return std::nullopt;
            if (answer != "ack")
                return std::vector<std::uint8_t>{static_cast<std::uint8_t>(answer.toInt(nullptr, 16))};
            state->transmitting = on;
        }
        return base(m);
    }
    bool transmitting() const { return state->transmitting; }
    void answerPtt(const QStringList& answers) { state->pttAnswers.assign(answers.begin(), answers.end()); }
};

TestConsoleLogic loadedConsole(const KeyingRadio& radio) {
    TestConsoleLogic c;
    run(c, c.load(1, 1), radio);
    return c;
}

// The screens with a PTT button: "six" item 1, "four" item 3 (wide), "single" item 7 (wide).
int itemOf(const QString& screen) {
    return screen == "six" ? 1 : screen == "four" ? 3 : 7;
}

TuningScreenLogic screenNamed(const QString& screen) {
    if (screen == "six")
        return TuningScreenLogic::multiPoint(1, {0x80, 0x50, 0x5A, 0x64, 0x6E, 0x78});
    if (screen == "four")
        return TuningScreenLogic::multiPoint(3, {0x80, 0x41, 0x42, 0x43});
    return TuningScreenLogic::singleValue(7, 0x1D, 0x33);
}

// "ptt", "page t", "set v", "ok", "cancel", "close"; several joined by '|' are clicked before any
// goes out.
Request screenAction(TuningScreenLogic& s, const QString& actions) {
    Request r{Request::Ignore};
    for (const QString& action : actions.split('|')) {
        const QStringList w = action.split(' ');
        const int n = w.size() > 1 ? w[1].toInt() : 0;
        if (w[0] == "ptt")
            r = s.togglePtt();
        else if (w[0] == "page")
            r = s.selectPage(n);
        else if (w[0] == "set")
            r = s.setValue(n);
        else if (w[0] == "ok")
            r = s.ok();
        else if (w[0] == "cancel")
            r = s.cancel();
        else if (w[0] == "close")
            r = s.closeBox();
    }
    return r;
}

Request consoleActions(TestConsoleLogic& c, const QString& actions) {
    Request r{Request::Ignore};
    for (const QString& action : actions.split('|'))
        r = consoleAction(c, action);
    return r;
}

// The console's commands after a screen, with the bytes each sends when no release is due.
const QList<QPair<QString, QString>> FollowUps = {
    {"channel 2", "10 02; 06"}, {"signal 3", "11 03"},       {"ptt", "08 0D"},   {"wide", "46"},
    {"narrow", "47"},           {"tune 9", "05; 06; 0D 0D"}, {"print", "08 0E"}, {"exit", "11 01; 45"},
};

} // namespace

class TestTransmitterRelease : public QObject {
    Q_OBJECT
private slots:
    // A screen keyed, then left by OK, Cancel or the close box while the radio does not answer its
    // release, or refuses it, and the error box cancelled: the screen goes with its transmitter
    // possibly keyed, and the console takes it over. Its indicator shows transmit, and whatever
    // the user does next (any command, the printout, the exit) sends the release first, so the
    // radio ends with its transmitter off. A release that was answered hands nothing over.
    void aScreenLeftKeyedHandsTheTransmitterToTheConsole_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("release"); // the answer to the screen's release
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("bytes"); // the console's bytes for `next`
        for (const QString screen : {"six", "four", "single"})
            for (const QString release : {"none", "15", "ack"})
                for (const QString leave : {"ok", "cancel", "close"})
                    for (const auto& [next, bytes] : FollowUps) {
                        const bool handedOver = release != "ack";
                        // The printout's release and a PTT click that unkeys go out alone.
                        QString expected = bytes;
                        if (handedOver && next == "ptt")
                            expected = "08 0E";
                        else if (handedOver && next != "print")
                            expected = "08 0E; " + bytes;
                        QTest::addRow("%s, release %s, %s, then %s", qPrintable(screen), qPrintable(release),
                                      qPrintable(leave), qPrintable(next))
                            << screen << release << leave << next << expected;
                    }
    }
    void aScreenLeftKeyedHandsTheTransmitterToTheConsole() {
        QFETCH(QString, screen);
        QFETCH(QString, release);
        QFETCH(QString, leave);
        QFETCH(QString, next);
        QFETCH(QString, bytes);
        KeyingRadio radio;
        radio.base.readLength = screen == "six" ? 6 : 4;
        TestConsoleLogic c = loadedConsole(radio);
        QCOMPARE(run(c, c.enterTuning(itemOf(screen)), radio).lastOutcome, int(ConsoleOutcome::OpenScreen));

        TuningScreenLogic s = screenNamed(screen);
        QCOMPARE(run(s, s.togglePtt(), radio).text(), "08 0D");
        QVERIFY(radio.transmitting());
        QVERIFY(s.transmitterMayBeKeyed());

        radio.answerPtt({release});
        const auto left = run(s, screenAction(s, leave), radio);
        QVERIFY(left.text().startsWith("08 0E"));
        const bool handedOver = release != "ack";
        QCOMPARE(left.lastOutcome, int(handedOver ? ScreenOutcome::Wrong : ScreenOutcome::Finished));
        // Cancel in the error box: the screen goes as it is, and says what it knows.
        QCOMPARE(s.transmitterMayBeKeyed(), handedOver);
        QCOMPARE(radio.transmitting(), handedOver);
        QCOMPARE(c.screenClosed(s.transmitterMayBeKeyed()), handedOver ? Look::Transmit : Look::Unchanged);
        QCOMPARE(c.pttOn(), handedOver);
        QCOMPARE(c.transmitterMayBeKeyed(), handedOver);

        const auto t = run(c, consoleAction(c, next), radio);
        QCOMPARE(t.text(), bytes);
        QVERIFY(!c.outstanding());
        if (next == "ptt" && !handedOver) {
            // The console keyed the radio itself, and knows it.
            QVERIFY(radio.transmitting());
            QVERIFY(c.transmitterMayBeKeyed());
            return;
        }
        QVERIFY(!radio.transmitting());
        QVERIFY(!c.transmitterMayBeKeyed());
        QVERIFY(!c.pttReleasePending());
    }

    // From a transmit-on going out until a transmit-off is acknowledged, the screen may have the
    // radio transmitting, whatever its button says; a PTT command the radio does not answer, or
    // refuses, leaves it as it was. Each row: actions run to their end, the answers the radio
    // gives to the PTT commands among them in order.
    void theScreenKnowsWhenItsTransmitterMayBeKeyed_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("pttAnswers");
        QTest::addColumn<bool>("mayBeKeyed");
        QTest::addColumn<bool>("transmitting");
        QTest::newRow("never keyed") << "six" << QStringList{"page 2", "set 9"} << QStringList{} << false
                                     << false;
        QTest::newRow("keyed") << "six" << QStringList{"ptt"} << QStringList{"ack"} << true << true;
        QTest::newRow("key unanswered")
            << "four" << QStringList{"ptt"} << QStringList{"none"} << true << false;
        QTest::newRow("key refused") << "single" << QStringList{"ptt"} << QStringList{"15"} << true << false;
        QTest::newRow("keyed and unkeyed")
            << "six" << QStringList{"ptt", "ptt"} << QStringList{"ack", "ack"} << false << false;
        QTest::newRow("unkey unanswered")
            << "four" << QStringList{"ptt", "ptt"} << QStringList{"ack", "none"} << true << true;
        QTest::newRow("unkey refused")
            << "single" << QStringList{"ptt", "ptt"} << QStringList{"ack", "15"} << true << true;
        QTest::newRow("released by a page change")
            << "six" << QStringList{"ptt", "page 3"} << QStringList{"ack", "ack"} << false << false;
        QTest::newRow("page change's release refused")
            << "four" << QStringList{"ptt", "page 1"} << QStringList{"ack", "15"} << true << true;
        QTest::newRow("released by OK")
            << "single" << QStringList{"ptt", "ok"} << QStringList{"ack", "ack"} << false << false;
        QTest::newRow("released by the close box")
            << "six" << QStringList{"ptt", "close"} << QStringList{"ack", "ack"} << false << false;
        QTest::newRow("keyed again after a release") << "four" << QStringList{"ptt", "page 2", "ptt"}
                                                     << QStringList{"ack", "ack", "ack"} << true << true;
        QTest::newRow("a click on and off before either went out")
            << "single" << QStringList{"ptt|ptt"} << QStringList{"ack"} << false << false;
    }
    void theScreenKnowsWhenItsTransmitterMayBeKeyed() {
        QFETCH(QString, screen);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, pttAnswers);
        QFETCH(bool, mayBeKeyed);
        QFETCH(bool, transmitting);
        KeyingRadio radio;
        radio.base.readLength = screen == "six" ? 6 : 4;
        radio.answerPtt(pttAnswers);
        TuningScreenLogic s = screenNamed(screen);
        for (const QString& a : actions)
            run(s, screenAction(s, a), radio);
        QCOMPARE(s.transmitterMayBeKeyed(), mayBeKeyed);
        QCOMPARE(radio.transmitting(), transmitting);
        QVERIFY(radio.state->pttAnswers.empty());
    }

    // The same for the console's own PTT; Cancel in the error box leaves what it knew, for the
    // window to warn of.
    void theConsoleKnowsWhenItsTransmitterMayBeKeyed_data() {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("pttAnswers");
        QTest::addColumn<bool>("mayBeKeyed");
        QTest::newRow("never keyed") << QStringList{"wide", "channel 2"} << QStringList{} << false;
        QTest::newRow("keyed") << QStringList{"ptt"} << QStringList{"ack"} << true;
        QTest::newRow("key unanswered") << QStringList{"ptt"} << QStringList{"none"} << true;
        QTest::newRow("key refused") << QStringList{"ptt"} << QStringList{"15"} << true;
        QTest::newRow("keyed and unkeyed") << QStringList{"ptt", "ptt"} << QStringList{"ack", "ack"} << false;
        QTest::newRow("unkey unanswered") << QStringList{"ptt", "ptt"} << QStringList{"ack", "none"} << true;
        QTest::newRow("released before a command")
            << QStringList{"ptt", "narrow"} << QStringList{"ack", "ack"} << false;
        QTest::newRow("release before a command refused")
            << QStringList{"ptt", "tune 4"} << QStringList{"ack", "15"} << true;
        QTest::newRow("released by the printout")
            << QStringList{"ptt", "print"} << QStringList{"ack", "ack"} << false;
        QTest::newRow("the exit's release unanswered")
            << QStringList{"ptt", "exit"} << QStringList{"ack", "none"} << true;
        QTest::newRow("a click on and off before either went out")
            << QStringList{"ptt|ptt"} << QStringList{"ack"} << false;
    }
    void theConsoleKnowsWhenItsTransmitterMayBeKeyed() {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, pttAnswers);
        QFETCH(bool, mayBeKeyed);
        KeyingRadio radio;
        TestConsoleLogic c = loadedConsole(radio);
        radio.answerPtt(pttAnswers);
        for (const QString& a : actions)
            run(c, consoleActions(c, a), radio);
        QCOMPARE(c.transmitterMayBeKeyed(), mayBeKeyed);
        c.abort();
        QCOMPARE(c.transmitterMayBeKeyed(), mayBeKeyed);
    }

    // A transmit-off clicked and replaced by another action before it went out is still sent
    // first: requests replace one another, but the radio is still transmitting.
    void anUnkeyReplacedBeforeItWentOutIsSentFirst_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("six: PTT off, then OK") << "six"
                                               << "ptt|ok"
                                               << "08 0E; 12 0E";
        QTest::newRow("four: PTT off, then a page change") << "four"
                                                           << "ptt|page 2"
                                                           << "08 0E; 66 0D; 07; 06";
        QTest::newRow("single: PTT off, then the close box") << "single"
                                                             << "ptt|close"
                                                             << "08 0E; 1D 0D; 1D 20 33";
        QTest::newRow("console: PTT off, then wide") << "console"
                                                     << "ptt|wide"
                                                     << "08 0E; 46";
        QTest::newRow("console: PTT off, then the exit") << "console"
                                                         << "ptt|exit"
                                                         << "08 0E; 11 01; 45";
    }
    void anUnkeyReplacedBeforeItWentOutIsSentFirst() {
        QFETCH(QString, window);
        QFETCH(QString, actions);
        QFETCH(QString, bytes);
        KeyingRadio radio;
        radio.base.readLength = window == "six" ? 6 : 4;
        if (window == "console") {
            TestConsoleLogic c = loadedConsole(radio);
            run(c, c.togglePtt(), radio);
            QVERIFY(radio.transmitting());
            QCOMPARE(run(c, consoleActions(c, actions), radio).text(), bytes);
            QVERIFY(!c.transmitterMayBeKeyed());
        } else {
            TuningScreenLogic s = screenNamed(window);
            run(s, s.togglePtt(), radio);
            QVERIFY(radio.transmitting());
            QCOMPARE(run(s, screenAction(s, actions), radio).text(), bytes);
            QVERIFY(!s.transmitterMayBeKeyed());
        }
        QVERIFY(!radio.transmitting());
    }
};

QTEST_GUILESS_MAIN(TestTransmitterRelease)
#include "tst_transmitter_release.moc"
