/*
 * Starts the whole program from a fresh AppState and checks what the user sees first: a single
 * channel subwindow in the main window's MDI area with its Window menu entry open, a grid sized to
 * the model, the title, the status bar panels and the icon. The second test checks that activating
 * the channel subwindow moves the Window menu's tick onto its entry.
 */
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "shell/status_bar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvo;

// The whole program as it starts, with its settings in a folder of its own.
class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsTheChannelWindow() {
        AppState state;
        Program program(state);
        program.start();
        MDIForm1& main = program.window();
        ChannelForm* form = program.channelForm();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.mdiArea()->subWindowList().first()->widget(), form);
        QVERIFY(main.windowMenu().isOpen(EntryChannel));
        QVERIFY(main.windowMenu().entry(EntryChannel).visible);
        // One grid row per channel plus row 0 for the column titles: 8 + 1 = 9 for an
        // eight-channel model, 16 + 1 = 17 otherwise.
        QCOMPARE(form->grid()->gridRowCount(), state.document.eightChannelModel ? 9 : 17);
        QCOMPARE(state.cursor.currentChannel, 1);
        QCOMPARE(state.codec.decodeToneList().size(), std::size_t(265));
        QCOMPARE(main.windowTitle(), QString("KARVO: [VHF: 136-174 MHz(M)] [ File Name:KARVO.dat]"));
        QVERIFY(state.document.savedImage == state.document.image);
        // The status bar: port, then the running clock's date and time.
        QCOMPARE(main.mainStatusBar()->panelText(1), QString("COM1"));
        QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$")
                    .match(main.mainStatusBar()->panelText(2))
                    .hasMatch());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d [AP]M$")
                    .match(main.mainStatusBar()->panelText(3))
                    .hasMatch());
        QVERIFY(!main.windowIcon().isNull());
    }

    void activatingTheChannelWindowTicksItsEntry() {
        AppState state;
        Program program(state);
        program.start();
        MDIForm1& main = program.window();
        QMdiSubWindow* channelWindow = main.mdiArea()->subWindowList().first();
        auto* other = main.mdiArea()->addSubWindow(new QWidget);
        other->show();
        main.mdiArea()->setActiveSubWindow(other);
        // Ticking the Scan entry leaves the Channel entry unticked, so the Channel tick checked
        // next can only come from the activation.
        main.windowMenu().ShowWindowItem(EntryScan);
        QVERIFY(!main.windowMenu().entry(EntryChannel).checked);
        main.mdiArea()->setActiveSubWindow(channelWindow);
        // QTRY because the tick may follow the activation only once pending events have been
        // processed.
        QTRY_VERIFY(main.windowMenu().entry(EntryChannel).checked);
        QVERIFY(!main.windowMenu().entry(EntryScan).checked);
    }
};

int main(int argc, char** argv) {
    // XDG_CONFIG_HOME is pointed at a temporary folder before QApplication exists, so the program
    // reads no settings stored outside this run.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_program_start.moc"
