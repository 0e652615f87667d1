/*
 * Tests SuppressContextMenu on a line edit. CountingBox keeps a tally of the context-menu events
 * and the mouse presses and releases that actually reach it, and requestMenu sends a built
 * QContextMenuEvent straight to a widget. The rows show three things about a suppressed box: it
 * drops menu requests with the mouse reason but still takes keyboard ones, the middle button no
 * longer reaches it while left and right do, and after two calls it still accepts typing and
 * keyboard menus.
 */
#include "platform/context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using namespace karvo;

namespace {

// A box that counts what reaches it.
class CountingBox : public QLineEdit {
public:
    // contextMenus only counts the events the box handles itself. The override never calls the
    // base class, so no real menu opens during a test.
    int contextMenus = 0;
    QList<Qt::MouseButton> presses, releases;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++contextMenus; }
    // Each button is recorded before the base handler runs, so the buttons test can see which
    // buttons got past whatever SuppressContextMenu put in front of the box.
    void mousePressEvent(QMouseEvent* e) override {
        presses << e->button();
        QLineEdit::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        releases << e->button();
        QLineEdit::mouseReleaseEvent(e);
    }
};

void requestMenu(QWidget* w, QContextMenuEvent::Reason reason) {
    // The local and global positions both name the point (2, 2) inside the widget, so the request
    // appears to come from over the box itself.
    QContextMenuEvent e(reason, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestContextMenu : public QObject {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void buttons_data();
    void buttons();
    void boxKeepsWorking();
};

void TestContextMenu::requests_data() {
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("reaching");
    // The reason is stored as an int because the column is declared int, and requests() casts it
    // back to QContextMenuEvent::Reason.
    QTest::newRow("mouse, suppressed box") << true << int(QContextMenuEvent::Mouse) << 0;
    QTest::newRow("keyboard, suppressed box") << true << int(QContextMenuEvent::Keyboard) << 1;
    QTest::newRow("mouse, other box") << false << int(QContextMenuEvent::Mouse) << 1;
}

void TestContextMenu::requests() {
    QFETCH(bool, suppressed);
    QFETCH(int, reason);
    CountingBox box;
    if (suppressed)
        SuppressContextMenu(&box);
    requestMenu(&box, QContextMenuEvent::Reason(reason));
    QTEST(box.contextMenus, "reaching");
}

void TestContextMenu::buttons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

void TestContextMenu::buttons() {
    QFETCH(int, button);
    QFETCH(bool, reaches);
    CountingBox box;
    SuppressContextMenu(&box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const auto b = Qt::MouseButton(button);
    QTest::mousePress(&box, b);
    QTest::mouseRelease(&box, b);
    QCOMPARE(box.presses.contains(b), reaches);
    QCOMPARE(box.releases.contains(b), reaches);
}

void TestContextMenu::boxKeepsWorking() {
    CountingBox box;
    SuppressContextMenu(&box);
    SuppressContextMenu(&box); // a second call changes nothing
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // A right press, then a menu request with the mouse reason, then the release imitate a right
    // click in the order a desktop sends them. The text typed afterwards shows that the box still
    // edits normally, and the zero count shows that the mouse request was dropped.
    QTest::mousePress(&box, Qt::RightButton);
    requestMenu(&box, QContextMenuEvent::Mouse);
    QTest::mouseRelease(&box, Qt::RightButton);
    QTest::mouseClick(&box, Qt::MiddleButton);
    QTest::keyClicks(&box, "146.52");
    QCOMPARE(box.text(), QString("146.52"));
    QCOMPARE(box.contextMenus, 0);
    requestMenu(&box, QContextMenuEvent::Keyboard);
    QCOMPARE(box.contextMenus, 1);
}

QTEST_MAIN(TestContextMenu)
#include "tst_context_menu.moc"
