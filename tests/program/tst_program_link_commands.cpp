#include "model/app_state.h"
#include "platform/port_resolver.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/status_bar.h"
#include "support/scripted_dialogs.h"
#include "support/sim_radio.h"
#include "transfer/com_form.h"
#include "transfer/dov_info_form.h"
#include "transfer/radio_info_command.h"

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

namespace {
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
