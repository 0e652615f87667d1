#include "model/app_state.h"
#include "platform/port_resolver.h"
#include "program_fixture.h"
#include "shell/file_commands.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/status_bar.h"
#include "support/events_seen.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"
#include "transfer/com_form.h"
#include "transfer/dov_info_form.h"
#include "transfer/radio_info_command.h"
#include "tuning/test_form.h"
#include "tuning/tuning_screen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;
using namespace karvo::test;
using platform::MsgButton;
using Press = ScriptedDialogs::Press;

namespace {
const QString ExitQuestion = QString::fromUtf8("Do you wish to exit KARVO program？");
const QString SaveQuestion = QStringLiteral("Do you wish to save the changes in \"KARVO.dat\" ?");
const QString LinkError = QStringLiteral("please check all connections and communication port settings.");

DOVInfoForm* openInfoWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<DOVInfoForm*>(w); form && form->isVisible())
            return form;
    return nullptr;
}
} // namespace

// The port dialog and the radio information exchange as the main window's commands reach them.
class TestProgramLinkCommands : public QObject {
    Q_OBJECT
private slots:
    void init() {
        for (int n = 1; n <= ComForm::PortCount; ++n)
            qputenv(platform::PortResolver::overrideVariable(n), "/nonexistent/karvo-port");
    }

    void communicationPortChangesThePortOfTheNextExchange() {
        SimRadio radio;
        radio.attachAsPort(9);
        AppState state;
        Program program(state);
        program.start();
        MDIForm1& main = program.window();
        QCOMPARE(main.mainStatusBar()->panelText(1), QString("COM1"));
        ScriptedDialogs script;
        script.expectDialog("ComForm", [](QDialog& d) {
            auto& form = static_cast<ComForm&>(d);
            QVERIFY(form.optPort[8]->isEnabled());
            form.optPort[8]->setChecked(true);
            form.cmdOK->click();
        });
        main.action("MnuSetupCommunicationPort")->trigger();
        KARVO_VERIFY_DIALOGS(script);
        QCOMPARE(state.session.comPort, 9);
        QCOMPARE(main.mainStatusBar()->panelText(1), QString("COM9"));

        // The radio information command talks on the port just chosen.
        radio.clearLog();
        main.commands().radioInformation();
        QTRY_VERIFY_WITH_TIMEOUT(openInfoWindow(), 5000);
        QCOMPARE(radio.count(SimRadio::Msg::RadioInfo), 1);
        QVERIFY(!main.isEnabled());
        DOVInfoForm* form = openInfoWindow();
        QVERIFY(form->isEnabled());
        QCOMPARE(form->LabModel->text(), QString("KARVO"));
        form->cmdClose->click();
        QVERIFY(main.isEnabled());
        QTRY_VERIFY(!openInfoWindow());
    }

    // The program ends with its main window, even while the radio information window shows.
    void exitClosesTheRadioInformationWindow() {
        SimRadio radio;
        radio.attachAsPort(1);
        AppState state;
        Program program(state);
        program.start();
        MDIForm1& main = program.window();
        main.commands().radioInformation();
        QTRY_VERIFY_WITH_TIMEOUT(openInfoWindow(), 5000);
        ScriptedDialogs script;
        script.expectMessage(QString::fromUtf8("Do you wish to exit KARVO program？"),
                             platform::MsgButton::Yes);
        main.close();
        KARVO_VERIFY_DIALOGS(script);
        QTRY_VERIFY(!openInfoWindow());
    }

    // File > Exit, by its keys, while the radio information exchange runs against a silent radio:
    // the error box comes over the exit question and is answered Retry. The exchange then
    // completes while the question still stands, or after it has been answered. Either way the
    // question takes its keys and its mouse click, nothing is disabled or shown under it, and the
    // program ends or stays as answered; staying, the information window comes once no box stands
    // and the main window is enabled again when it closes.
    void theExitQuestionAnswersWhileTheRadioInformationExchangeEnds_data() {
        QTest::addColumn<bool>("completesUnder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pressed");
        for (bool under : {true, false})
            for (MsgButton answer : {MsgButton::No, MsgButton::Yes})
                for (Press press : {Press::Key, Press::Mouse})
                    QTest::addRow(
                        "%s, %s by %s", under ? "completed under the question" : "question answered first",
                        answer == MsgButton::Yes ? "Yes" : "No", press == Press::Key ? "key" : "mouse")
                        << under << int(answer) << int(press);
    }
    void theExitQuestionAnswersWhileTheRadioInformationExchangeEnds() {
        QFETCH(bool, completesUnder);
        QFETCH(int, answer);
        QFETCH(int, pressed);
        const Press press = Press(pressed);
        SimRadio radio;
        radio.attachAsPort(1);
        radio.setRadioInfo(QByteArray(RadioInfoLength, 'A'));
        radio.script(SimRadio::Msg::Program, 1, SimRadio::Reply::silence());
        // Room for the question's answer before the completion.
        if (!completesUnder)
            radio.script(SimRadio::Msg::End, 1, SimRadio::Reply::late(120));
        Running p;
        // The times a radio information window is shown, however briefly.
        EventsSeen shown([](QObject* watched, QEvent* event) {
            return event->type() == QEvent::Show && qobject_cast<DOVInfoForm*>(watched);
        });
        RadioInfoCommand& command = p.program->radioInfo();
        const auto exchangeRuns = [&] { return command.exchange() && command.exchange()->running(); };
        p.script.expectMessage(ExitQuestion, MsgButton(answer), press);
        p.script.expectMessage(LinkError, MsgButton::Retry, press);
        bool completedUnder = false, mainEnabledUnder = false, questionEnabledUnder = false;
        bool infoUnder = true;
        p.script.whileOpen(ExitQuestion, [&] {
            QPointer<QWidget> question = QApplication::activeModalWidget();
            // The radio's silence brings the error box over the question; Retry answers it.
            const bool retried = QTest::qWaitFor(
                [&] {
                    return p.script.messages().size() == 2 && QApplication::activeModalWidget() == question;
                },
                5000);
            if (retried && completesUnder) {
                Q_UNUSED(QTest::qWaitFor([&] { return !exchangeRuns(); }, 5000)); // checked below
                // What follows the completion has had its time.
                QTest::qWait(100);
            }
            completedUnder = !exchangeRuns();
            mainEnabledUnder = p.window().isEnabled();
            questionEnabledUnder = question && question->isEnabled();
            infoUnder = openInfoWindow() != nullptr;
        });
        p.trigger("MnuToolRadioInformation");
        QVERIFY(exchangeRuns());
        p.press(QKeySequence("Alt+F"));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
        KARVO_VERIFY_DIALOGS(p.script);
        QCOMPARE(completedUnder, completesUnder);
        QVERIFY(mainEnabledUnder);
        QVERIFY(questionEnabledUnder);
        QVERIFY(!infoUnder);

        if (MsgButton(answer) == MsgButton::Yes) {
            QVERIFY(!p.window().isVisible());
            QVERIFY(p.windowMenu().exitConfirmed());
            QVERIFY(QTest::qWaitFor([&] { return !exchangeRuns(); }, 5000));
            QTest::qWait(100);
            // Not even for a moment before the program ends.
            QCOMPARE(shown.count, 0);
            return;
        }
        QVERIFY(p.window().isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(openInfoWindow(), 5000);
        QCOMPARE(shown.count, 1);
        QCOMPARE(command.exchange()->outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(!p.window().isEnabled());
        DOVInfoForm* form = openInfoWindow();
        QVERIFY(form->isEnabled());
        QTest::mouseClick(form->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!openInfoWindow());
        QVERIFY(p.window().isEnabled());
        QVERIFY(p.window().isVisible());
    }

    // The test-mode entry completes while the exit question stands: the console opens, and the
    // main window is disabled, only once the question has been answered. No: the console is open
    // over the disabled main window. Yes: the console takes the radio out of test mode first and
    // the exit comes back after it, asked again.
    void theTestConsoleWaitsForTheExitQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("pressed");
        for (MsgButton answer : {MsgButton::No, MsgButton::Yes})
            for (Press press : {Press::Key, Press::Mouse})
                QTest::addRow("%s by %s", answer == MsgButton::Yes ? "Yes" : "No",
                              press == Press::Key ? "key" : "mouse")
                    << int(answer) << int(press);
    }
    void theTestConsoleWaitsForTheExitQuestion() {
        QFETCH(int, answer);
        QFETCH(int, pressed);
        const Press press = Press(pressed);
        SimRadio radio;
        radio.attachAsPort(1);
        radio.setTuningDump(QByteArray(62, '\x40'));
        Running p;
        const RadioImage& image = p.state.document.image;
        for (int a = addr::testFreqRecord(1); a < addr::testFreqRecord(1) + 16 * addr::TestFreqRecordLength;
             ++a)
            radio.memory().set(a, image.at(a));
        RadioInfoCommand& command = p.program->radioInfo();
        p.script.expectMessage(ExitQuestion, MsgButton(answer), press);
        bool completedUnder = false, mainEnabledUnder = false, questionEnabledUnder = false;
        bool consoleUnder = true;
        p.script.whileOpen(ExitQuestion, [&] {
            QPointer<QWidget> question = QApplication::activeModalWidget();
            completedUnder = QTest::qWaitFor([&] { return !command.exchange()->running(); }, 10000);
            // What follows the completion has had its time.
            QTest::qWait(100);
            mainEnabledUnder = p.window().isEnabled();
            questionEnabledUnder = question && question->isEnabled();
            consoleUnder = p.program->testConsole() != nullptr;
        });
        QVERIFY(command.StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        p.press(QKeySequence("Alt+F"));
        QTRY_VERIFY(QApplication::activePopupWidget());
        // The entry has read the tuning dump into the image: the save question follows, and
        // after the console has gone the exit asks again.
        if (MsgButton(answer) == MsgButton::Yes)
            for (MsgButton then : {MsgButton::No, MsgButton::Yes, MsgButton::No})
                p.script.expectMessage(then == MsgButton::Yes ? ExitQuestion : SaveQuestion, then, press);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
        QVERIFY(completedUnder);
        QCOMPARE(command.exchange()->outcome(), LinkExchange::Outcome::Finished);
        QVERIFY(mainEnabledUnder);
        QVERIFY(questionEnabledUnder);
        QVERIFY(!consoleUnder);
        QVERIFY(radio.inTestMode());

        if (MsgButton(answer) == MsgButton::No) {
            KARVO_VERIFY_DIALOGS(p.script);
            QTRY_VERIFY(p.program->testConsole());
            QVERIFY(!p.window().isEnabled());
            QVERIFY(p.window().isVisible());
            return;
        }
        // The console leaves test mode, then the exit is asked again and ends the program.
        QTRY_VERIFY_WITH_TIMEOUT(!p.window().isVisible(), 10000);
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(!radio.inTestMode());
        QVERIFY(!p.program->testConsole());
    }

    // File > Save over a file that cannot be written: the radio information exchange completes
    // while the overwrite warning stands. The failure box that follows the warning answers its
    // keys, and only then is the main window disabled and the information window shown.
    void aCommandsBoxesComeBeforeTheInformationWindow() {
        SimRadio radio;
        radio.attachAsPort(1);
        radio.setRadioInfo(QByteArray(RadioInfoLength, 'A'));
        Running p;
        QTemporaryDir dir;
        const QString path = dir.filePath("no folder/radio.dat");
        p.state.document.filePath = path.toStdString();
        const QString failure =
            WriteDataFileTo(path, p.state.document.image).value_or(platform::FileError{}).text(false);
        QVERIFY(!failure.isEmpty());
        RadioInfoCommand& command = p.program->radioInfo();
        const QString warning = QStringLiteral("Overwrite Warning!\nSave File Name:radio.dat");
        p.script.expectMessage(warning, MsgButton::Ok);
        p.script.expectMessage(failure, MsgButton::Ok, Press::Mouse);
        bool completedUnder = false, infoUnder = true;
        p.script.whileOpen(warning, [&] {
            completedUnder = QTest::qWaitFor([&] { return !command.exchange()->running(); }, 5000);
            QTest::qWait(100);
            infoUnder = openInfoWindow() != nullptr;
        });
        bool mainEnabledUnderFailure = false;
        p.script.whileOpen(failure, [&] { mainEnabledUnderFailure = p.window().isEnabled(); });
        p.trigger("MnuToolRadioInformation");
        p.press(QKeySequence("Ctrl+S"));
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(completedUnder);
        QVERIFY(!infoUnder);
        QVERIFY(mainEnabledUnderFailure);
        QTRY_VERIFY(openInfoWindow());
        QVERIFY(!p.window().isEnabled());
    }

    void theRadioInformationItemStaysInItsHiddenMenu() {
        AppState state;
        Program program(state);
        program.start();
        MDIForm1& main = program.window();
        QVERIFY(!main.action("MnuTool")->isVisible());
        QVERIFY(program.findChild<RadioInfoCommand*>());
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    TestProgramLinkCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_link_commands.moc"
