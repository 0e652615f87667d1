/*
 * Tests for the main toolbar and two helpers of the main window. MainToolbar holds PositionCount
 * actions addressed by 1-based position: each is either a named, iconed button whose tooltip is
 * switched between English and Chinese by ApplyTooltips, or a separator. Button clicks are
 * reported through buttonClicked with the position. ToolbarDropAlignment maps a point in twips on
 * the form to an alignment code. ConnectViewToggle ties a checkable View action to a bar's
 * visibility. The hidden memory-map gesture is checked both as the pure IsMemoryMapGesture test
 * and through MemoryMapGestureFilter on a live widget.
 */
#include "shell/main_toolbar.h"
#include "shell/memory_map_gesture.h"
#include "shell/status_bar.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>

using namespace karvo;

class TestMainToolbar : public QObject {
    Q_OBJECT
private slots:
    // Positions 4, 6, 8 and 10 are separators, marked by empty names.
    void positions_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("1") << 1 << "New"
                           << "New"
                           << "新建";
        QTest::newRow("2") << 2 << "Open"
                           << "Open"
                           << "打开";
        QTest::newRow("3") << 3 << "Save"
                           << "Save"
                           << "保存";
        QTest::newRow("4") << 4 << ""
                           << ""
                           << "";
        QTest::newRow("5") << 5 << "Print"
                           << "Print"
                           << "打印";
        QTest::newRow("6") << 6 << ""
                           << ""
                           << "";
        QTest::newRow("7") << 7 << "Read"
                           << "Read"
                           << "读取";
        QTest::newRow("8") << 8 << ""
                           << ""
                           << "";
        QTest::newRow("9") << 9 << "Write"
                           << "Write"
                           << "写入";
        QTest::newRow("10") << 10 << ""
                            << ""
                            << "";
        QTest::newRow("11") << 11 << "About"
                            << "About"
                            << "关于";
    }
    void positions() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        MainToolbar bar;
        QCOMPARE(bar.objectName(), QString("Toolbar1"));
        // PositionCount counts separators as well as buttons, since it is compared with every
        // action on the bar.
        QCOMPARE(bar.actions().size(), MainToolbar::PositionCount);
        QAction* action = bar.positionAction(position);
        QVERIFY(action);
        QCOMPARE(action->isSeparator(), name.isEmpty());
        if (name.isEmpty())
            return;
        QCOMPARE(action->objectName(), name);
        QVERIFY(!action->icon().isNull());
        QCOMPARE(action->toolTip(), english);
        // Switching to Chinese and back must restore the English text exactly, so the tooltip is
        // not lost after one switch.
        bar.ApplyTooltips(true);
        QCOMPARE(action->toolTip(), chinese);
        bar.ApplyTooltips(false);
        QCOMPARE(action->toolTip(), english);
    }

    void clicksSelectTheirAction() {
        MainToolbar bar;
        QSignalSpy any(&bar, &MainToolbar::buttonClicked);
        // Separator positions and the out-of-range positions 0 and 12 passed to ButtonClick emit
        // nothing.
        for (int position : {4, 6, 8, 10, 0, 12})
            bar.ButtonClick(position);
        QCOMPARE(any.count(), 0);

        // Each triggered action emits its own position, and the spy records the positions in
        // trigger order.
        bar.positionAction(5)->trigger();
        bar.positionAction(7)->trigger();
        bar.positionAction(9)->trigger();
        bar.positionAction(11)->trigger();
        bar.positionAction(1)->trigger();
        bar.positionAction(2)->trigger();
        bar.positionAction(3)->trigger();
        QList<int> positions;
        for (const auto& call : any)
            positions << call.at(0).toInt();
        QCOMPARE(positions, (QList<int>{5, 7, 9, 11, 1, 2, 3}));
    }

    void picturesAreDrawn_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"New", "Open", "Save", "Print", "Read", "Write", "Help"})
            QTest::newRow(key) << QString(key);
    }
    void picturesAreDrawn() {
        QFETCH(QString, key);
        // Out of the 256 pixels in a 16 x 16 picture, more than 40 must be non-transparent, so a
        // blank or nearly blank drawing fails. QVERIFY2 reports the count when it fails. Read and
        // Write must also be drawn differently.
        const QImage image = MainToolbar::picture(key, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        int painted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(painted > 40, qPrintable(QString::number(painted)));
        QVERIFY(MainToolbar::picture("Read").toImage() != MainToolbar::picture("Write").toImage());
    }

    // Points are in twips on a 12000 x 9000 form. Codes 4, 3, 2 and 1 mark the right, left, bottom
    // and top bands, and 0 means no dock. Corners, the middle, and points exactly 400 from an edge
    // all give 0, so each band is strict at its limit. The left band also ends short of the
    // bottom: y = H - 100 docks, but y = H - 5 does not.
    void dropZones_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("alignment");
        const int W = 12000, H = 9000;
        QTest::newRow("right edge") << W - 200 << H / 2 << 4;
        QTest::newRow("left edge low") << 200 << H - 100 << 3;
        QTest::newRow("left edge limit") << 200 << H - 5 << 0;
        QTest::newRow("top-left corner") << 200 << 200 << 0;
        QTest::newRow("bottom edge") << W / 2 << H - 100 << 2;
        QTest::newRow("top edge") << W / 2 << 100 << 1;
        QTest::newRow("middle") << W / 2 << H / 2 << 0;
        QTest::newRow("top-right corner") << W - 100 << 100 << 0;
        QTest::newRow("bottom-right corner") << W - 100 << H - 100 << 0;
        QTest::newRow("x exactly W-400") << W - 400 << H / 2 << 0;
        QTest::newRow("x exactly 400 on top") << 400 << 100 << 0;
        QTest::newRow("y exactly 400 on the left") << 100 << 400 << 0;
    }
    void dropZones() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, alignment);
        QCOMPARE(ToolbarDropAlignment(x, y, 12000, 9000), alignment);
    }

    // Both actions start checked because both bars start visible. Each trigger flips only its own
    // bar: hiding the toolbar leaves the status bar shown, and re-showing the toolbar leaves the
    // status bar hidden.
    void viewItemsToggleTheirBars() {
        QMainWindow window;
        auto* toolbar = new MainToolbar(&window);
        window.addToolBar(toolbar);
        auto* status = new MainStatusBar(&window);
        window.setStatusBar(status);
        QAction viewToolbar("&Toolbar");
        QAction viewStatus("&Status bar");
        ConnectViewToggle(viewToolbar, *toolbar);
        ConnectViewToggle(viewStatus, *status);
        QVERIFY(viewToolbar.isChecked());
        QVERIFY(viewStatus.isChecked());

        viewToolbar.trigger();
        QVERIFY(!viewToolbar.isChecked());
        QVERIFY(toolbar->isHidden());
        QVERIFY(!status->isHidden());
        viewStatus.trigger();
        QVERIFY(status->isHidden());
        viewToolbar.trigger();
        QVERIFY(viewToolbar.isChecked());
        QVERIFY(!toolbar->isHidden());
        QVERIFY(status->isHidden());
    }

    // The gesture needs the right button with Shift, Ctrl and Alt together. From the edge rows, it
    // opens for x in 12001..12199 and y in 31..199 twips, with each limit excluded.
    void memoryMapGesture_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("opens");
        const int all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        const int right = Qt::RightButton;
        QTest::newRow("inside") << right << all << 12100 << 100 << true;
        QTest::newRow("x 12001") << right << all << 12001 << 100 << true;
        QTest::newRow("x 12199, y 199") << right << all << 12199 << 199 << true;
        QTest::newRow("y 31") << right << all << 12100 << 31 << true;
        QTest::newRow("x 12000") << right << all << 12000 << 100 << false;
        QTest::newRow("x 12200") << right << all << 12200 << 100 << false;
        QTest::newRow("y 30") << right << all << 12100 << 30 << false;
        QTest::newRow("y 200") << right << all << 12100 << 200 << false;
        QTest::newRow("only Ctrl and Alt")
            << right << int(Qt::ControlModifier | Qt::AltModifier) << 12100 << 100 << false;
        QTest::newRow("only Shift and Ctrl")
            << right << int(Qt::ShiftModifier | Qt::ControlModifier) << 12100 << 100 << false;
        QTest::newRow("no keys") << right << 0 << 12100 << 100 << false;
        QTest::newRow("left button") << int(Qt::LeftButton) << all << 12100 << 100 << false;
        QTest::newRow("middle button") << int(Qt::MiddleButton) << all << 12100 << 100 << false;
    }
    void memoryMapGesture() {
        QFETCH(int, button);
        QFETCH(int, keys);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, opens);
        QCOMPARE(IsMemoryMapGesture(Qt::MouseButton(button), Qt::KeyboardModifiers(keys), x, y), opens);
    }

    // The filter acts on a mouse release, converts the widget position to twips and emits
    // memoryMapRequested only when the gesture check passes.
    void gestureOnARealWidget() {
        QWidget background;
        background.resize(1000, 300);
        MemoryMapGestureFilter filter;
        background.installEventFilter(&filter);
        QSignalSpy spy(&filter, &MemoryMapGestureFilter::memoryMapRequested);
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // 807 px = 12105 twips, 6 px = 90 twips at 96 dpi.
        QTest::mouseRelease(&background, Qt::RightButton, all, QPoint(807, 6));
        QCOMPARE(spy.count(), 1);
        // Keys and buttons are the table's above; here, pixels taken as twips at the edge.
        QTest::mouseRelease(&background, Qt::RightButton, all, QPoint(800, 6)); // 12000 twips
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestMainToolbar)
#include "tst_main_toolbar.moc"
