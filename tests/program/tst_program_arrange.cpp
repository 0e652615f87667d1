#include "program_fixture.h"

#include "support/window_fit.h"

#include <QStyle>
#include <QStyleOptionTitleBar>

#include <map>

using namespace karvo;
using namespace karvo::test;

namespace {

// A part of a frame's title bar, in the frame's coordinates, where the frame itself lays it out.
QRect titleBarPart(const QMdiSubWindow* frame, QStyle::SubControl part) {
    const QMargins border = frame->contentsMargins();
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = int(frame->windowState());
    bar.subControls = QStyle::SC_All;
    bar.text = frame->windowTitle();
    bar.rect = QRect(border.left(), border.left(), frame->width() - border.left() - border.right(),
                     border.top() - border.left());
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, part, frame);
}

// The middle of a button of a frame's title bar.
QPoint titleBarButton(const QMdiSubWindow* frame, QStyle::SubControl button) {
    return titleBarPart(frame, button).center();
}

// A Window-menu command as a user gives it: Alt+W, then the command's access key in the menu.
void chooseFromWindowMenu(Running& r, Qt::Key accessKey) {
    QMenu* menu = r.window().action("MnuWindow")->menu();
    QVERIFY(menu);
    QApplication::setActiveWindow(&r.window());
    QVERIFY(QTest::qWaitForWindowActive(&r.window()));
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &r.window();
    QTest::keyClick(focus, Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, accessKey);
    QTRY_VERIFY(!menu->isVisible());
    // The window manager gives the main window its activation back once the menu is gone; the
    // offscreen platform leaves it with the closed menu, where a click on a frame activates none.
    QApplication::setActiveWindow(&r.window());
    QVERIFY(QTest::qWaitForWindowActive(&r.window()));
}

QString sizeText(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The caption part of a frame's title bar, in the frame's coordinates.
QRect titleBarLabel(const QMdiSubWindow* frame) {
    return titleBarPart(frame, QStyle::SC_TitleBarLabel);
}

// The child window the user sees at a point of the work area: the one whose frame the widget
// there belongs to.
QMdiSubWindow* windowAt(QMdiArea* area, const QPoint& point) {
    for (QWidget* w = area->viewport()->childAt(point); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

// The points along the middle of a frame's caption where the frame itself is what the user sees,
// in the work area's coordinates.
QList<QPoint> captionInSight(QMdiArea* area, const QMdiSubWindow* frame) {
    const QRect label = titleBarLabel(frame).translated(frame->pos());
    QList<QPoint> seen;
    for (int x = label.left(); x <= label.right(); ++x) {
        const QPoint p(x, label.center().y());
        if (area->viewport()->rect().contains(p) && windowAt(area, p) == frame)
            seen << p;
    }
    return seen;
}

} // namespace

// The four arrange commands over every child window of the program: each shown window keeps the
// size that shows all its controls and lies in the work area; minimised windows stay minimised.
class TestProgramArrange : public QObject {
    Q_OBJECT
private slots:
    void arrangedWindowsShowWhole_data() {
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<bool>("chinese");
        const QList<QPair<const char*, Qt::Key>> commands{{"cascade", Qt::Key_C},
                                                          {"tile horizontally", Qt::Key_H},
                                                          {"tile vertically", Qt::Key_V},
                                                          {"arrange icons", Qt::Key_A}};
        for (const auto& [name, key] : commands)
            for (bool chinese : {false, true})
                QTest::addRow("%s %s", name, chinese ? "zh" : "en") << int(key) << chinese;
    }

    void arrangedWindowsShowWhole() {
        QFETCH(int, accessKey);
        QFETCH(bool, chinese);
        presetSettings({{"Language", chinese ? "1" : "0"}});
        Running r;
        QVERIFY(QTest::qWaitForWindowExposed(&r.window()));
        const QRect openArea = r.window().mdiArea()->viewport()->rect();

        // Every child window open, each at the size its opening gave it, the size that shows it whole.
        std::map<int, QSize> opened;
        for (const auto& [name, index] : childWindowList()) {
            QMdiSubWindow* frame = r.openChild(index);
            QVERIFY2(frame, name);
            QTRY_VERIFY2(frame->isVisible(), name);
            opened[index] = frame->size();
            const QStringList problems = WindowFitProblems(*frame->widget(), openArea);
            QVERIFY2(problems.isEmpty(), qPrintable(QString(name) + " as opened:\n" + problems.join('\n')));
        }
        // Two minimised with the mouse on their title bar's button.
        const QList<int> minimised{EntryKeyAssign, EntryEmbedInfo};
        for (int index : minimised) {
            QMdiSubWindow* frame = r.window().childWindows().subWindow(index);
            const QPoint button = titleBarButton(frame, QStyle::SC_TitleBarMinButton);
            QTest::mouseMove(frame, button); // the frame presses the button the mouse is over
            QTest::mouseClick(frame, Qt::LeftButton, {}, button);
            QTRY_VERIFY2(frame->isMinimized(), qPrintable(QString::number(index)));
        }

        // And, where the command lays out the shown windows, the channel table maximised: Arrange
        // Icons leaves a maximised window as it is.
        if (accessKey != Qt::Key_A) {
            QMdiSubWindow* table = r.channelFrame();
            const QPoint maximise = titleBarButton(table, QStyle::SC_TitleBarMaxButton);
            QTest::mouseMove(table, maximise);
            QTest::mouseClick(table, Qt::LeftButton, {}, maximise);
            QTRY_VERIFY(table->isMaximized());
        }

        chooseFromWindowMenu(r, Qt::Key(accessKey));
        // With no window maximised any more, the menu bar gives back the room of its buttons.
        const QRect area = openArea;
        QTRY_COMPARE(r.window().mdiArea()->viewport()->rect(), area);

        const QString grabs = qEnvironmentVariable("KARVO_GRAB_DIR");
        if (!grabs.isEmpty())
            r.window().grab().save(grabs + '/' + QString(QTest::currentDataTag()).replace(' ', '-') + ".png");

        QStringList problems;
        QList<QRect> icons;
        int iconsTop = area.bottom() + 1;
        for (int index : minimised) {
            QMdiSubWindow* frame = r.window().childWindows().subWindow(index);
            if (!frame->isMinimized())
                problems << QStringLiteral("window %1: no longer minimised").arg(index);
            if (!area.contains(frame->geometry()))
                problems << QStringLiteral("window %1: icon at %2,%3 %4x%5 outside the work area %6x%7")
                                .arg(index)
                                .arg(frame->geometry().x())
                                .arg(frame->geometry().y())
                                .arg(frame->width())
                                .arg(frame->height())
                                .arg(area.width())
                                .arg(area.height());
            icons << frame->geometry();
            iconsTop = std::min(iconsTop, frame->geometry().top());
        }
        for (const auto& [name, index] : childWindowList()) {
            if (minimised.contains(index))
                continue;
            QMdiSubWindow* frame = r.window().childWindows().subWindow(index);
            const QString who = QString::fromLatin1(name);
            if (!frame->isVisible() || frame->isMinimized())
                problems << who + ": not shown";
            const QSize now = frame->size();
            if (now.width() < opened[index].width() || now.height() < opened[index].height())
                problems << who + ": " + sizeText(now) + ", opened at " + sizeText(opened[index]);
            const QWidget* content = frame->widget();
            if (content->minimumSize() == content->maximumSize() && now != opened[index])
                problems << who + ": of fixed size, " + sizeText(now) + ", opened at " +
                                sizeText(opened[index]);
            for (const QString& p : WindowFitProblems(*content, area))
                problems << who + ": " + p;
            // The windows arranged keep off the icons where there is room above them.
            if (accessKey != Qt::Key_A && opened[index].height() <= iconsTop)
                for (const QRect& icon : icons)
                    if (frame->geometry().intersects(icon))
                        problems << who + ": covers an icon";
        }
        if (accessKey == Qt::Key_A) {
            // Lined up along the bottom edge, side by side.
            for (const QRect& icon : icons)
                if (icon.bottom() != area.bottom())
                    problems << QStringLiteral("an icon ends at %1, the area at %2")
                                    .arg(icon.bottom())
                                    .arg(area.bottom());
            if (icons.size() == 2 && icons[0].intersects(icons[1]))
                problems << "the icons overlap";
        }
        QVERIFY2(problems.isEmpty(), qPrintable("\n" + problems.join('\n')));
    }

    // Tile with more windows than the work area holds side by side: the windows that do not fit
    // their share keep their size and reach under the ones after them, and every shown window
    // keeps its title bar in sight, inside the work area, where a click activates it. Where all
    // fit, they share the area without overlapping.
    void tiledWindowsKeepTheirTitleBarsInSight_data() {
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QSize>("mainSize");
        QTest::addColumn<QList<int>>("windows");
        QTest::addColumn<bool>("allFit");
        QTest::addColumn<bool>("chinese");
        const QList<QPair<const char*, Qt::Key>> commands{{"horizontally", Qt::Key_H},
                                                          {"vertically", Qt::Key_V}};
        const QList<int> seven{EntryChannel,     EntryOptional,  EntryKeyAssign,  EntryScan,
                               EntryTestChannel, EntryEmbedInfo, EntryChannelEdit};
        const QList<int> tableAndThree{EntryChannel, EntryOptional, EntryScan, EntryEmbedInfo};
        const QList<int> two{EntryKeyAssign, EntryTestChannel};
        for (bool chinese : {false, true})
            for (const auto& [name, key] : commands) {
                const char* zh = chinese ? "zh" : "en";
                QTest::addRow("%s, 1024x768, seven windows, %s", name, zh)
                    << int(key) << QSize(1024, 768) << seven << false << chinese;
                QTest::addRow("%s, 1280x1024, table and three editors, %s", name, zh)
                    << int(key) << QSize(1280, 1024) << tableAndThree << false << chinese;
                QTest::addRow("%s, 1600x1200, two that fit, %s", name, zh)
                    << int(key) << QSize(1600, 1200) << two << true << chinese;
            }
    }

    void tiledWindowsKeepTheirTitleBarsInSight() {
        QFETCH(int, accessKey);
        QFETCH(QSize, mainSize);
        QFETCH(QList<int>, windows);
        QFETCH(bool, allFit);
        QFETCH(bool, chinese);
        presetSettings({{"Language", chinese ? "1" : "0"}});
        Running r;
        r.window().resize(mainSize);
        QVERIFY(QTest::qWaitForWindowExposed(&r.window()));
        QMdiArea* area = r.window().mdiArea();
        if (!windows.contains(EntryChannel))
            r.channels().closeButton()->click();
        for (int index : windows) {
            QMdiSubWindow* frame = r.openChild(index);
            QVERIFY(frame);
            QTRY_VERIFY(frame->isVisible());
        }
        const QRect work = area->viewport()->rect();

        chooseFromWindowMenu(r, Qt::Key(accessKey));

        const QString grabs = qEnvironmentVariable("KARVO_GRAB_DIR");
        if (!grabs.isEmpty())
            r.window().grab().save(grabs + '/' + QString(QTest::currentDataTag()).replace(' ', '-') + ".png");

        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder))
            if (frame->isVisible())
                shown.prepend(frame); // the frontmost first
        QCOMPARE(shown.size(), windows.size());
        QStringList problems;
        for (QMdiSubWindow* frame : shown) {
            const QString who = frame->windowTitle();
            if (!work.contains(frame->geometry()))
                problems << who + ": reaches out of the work area";
            // In sight: a stretch of the caption at least as wide as the title bar is high.
            if (captionInSight(area, frame).size() < frame->contentsMargins().top())
                problems << who + ": title bar covered";
            if (allFit) {
                for (QMdiSubWindow* other : shown)
                    if (other != frame && other->geometry().intersects(frame->geometry()))
                        problems << who + ": overlaps " + other->windowTitle();
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable("\n" + problems.join('\n')));

        // A click on each title bar activates its window. From the front to the back: the window
        // clicked comes to the front, before the ones still to be clicked, as it already was.
        for (QMdiSubWindow* frame : shown) {
            const QList<QPoint> seen = captionInSight(area, frame);
            QVERIFY2(!seen.isEmpty(), qPrintable(frame->windowTitle()));
            const QPoint at = seen[seen.size() / 2];
            // The click goes to the widget at that point, as the window system gives it.
            QWidget* target = area->viewport()->childAt(at);
            QVERIFY(target);
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(area->viewport(), at));
            QTRY_VERIFY2(area->activeSubWindow() == frame, qPrintable(frame->windowTitle()));
        }
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramArrange)
#include "tst_program_arrange.moc"
