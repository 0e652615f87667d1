/*
 * Checks the main window's start-up and its window menu. Each test builds its own AppState and
 * MDIForm1 and calls Load before show. The first test checks that the channel form comes up as the
 * MDI area's only subwindow and that the shared state is marked to match. The second checks that
 * activating a subwindow moves the menu's tick to that window's entry.
 */
#include "channels/channel_form.h"
#include "channels/channel_grid.h"
#include "shell/main_window.h"
#include "shell/window_manager.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace karvo;

class TestChannelWindowStart : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsTheChannelWindow() {
        AppState state;
        MDIForm1 main(state);
        main.Load();
        main.show();
        ChannelForm* form = main.channelForm();
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.mdiArea()->subWindowList().first()->widget(), form);
        QVERIFY(state.windowOpen[EntryChannel]);
        QVERIFY(main.windowManager()->entry(EntryChannel).visible);
        // The expected row count follows the model flag in the state: 9 when eightChannelModel is
        // set, otherwise 17.
        QCOMPARE(form->grid()->gridRowCount(), state.eightChannelModel ? 9 : 17);
        QCOMPARE(state.currentChannel, 1);
        QCOMPARE(state.decodeToneList.size(), std::size_t(265));
    }

    void activatingTheChannelWindowTicksItsEntry() {
        AppState state;
        MDIForm1 main(state);
        main.Load();
        main.show();
        QMdiSubWindow* channelWindow = main.mdiArea()->subWindowList().first();
        auto* other = main.mdiArea()->addSubWindow(new QWidget);
        other->show();
        main.mdiArea()->setActiveSubWindow(other);
        // Ticking the scan entry first makes the later check meaningful: the tick must move away
        // from EntryScan, not merely stay on EntryChannel.
        main.windowManager()->ShowWindowItem(EntryScan);
        QVERIFY(!main.windowManager()->entry(EntryChannel).checked);
        main.mdiArea()->setActiveSubWindow(channelWindow);
        // QTRY_VERIFY keeps processing events until the check passes or times out, because the
        // tick follows the activation only after its events have been delivered.
        QTRY_VERIFY(main.windowManager()->entry(EntryChannel).checked);
        QVERIFY(!main.windowManager()->entry(EntryScan).checked);
    }
};

QTEST_MAIN(TestChannelWindowStart)
#include "tst_channel_window_start.moc"
