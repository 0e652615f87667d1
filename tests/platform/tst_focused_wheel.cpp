// The wheel filter on its own, over plain Qt controls in a scrolling panel: what it does to each
// kind of control, with the focus and without, and how it counts the parts of a notch.
#include "platform/focused_wheel.h"

#include "support/wheel_input.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using karvo::platform::FocusedWheel;
using karvo::test::sendWheel;
using karvo::test::turnWheel;

namespace {

// A box's own handling of its arrow keys: it takes them and notes them.
struct ArrowLog : QObject {
    QList<int> keys;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Up && k != Qt::Key_Down)
            return false;
        keys << k;
        return true;
    }
};

// A window whose panel scrolls, holding one control of each kind, a plain box, and a box stepped
// by its arrow keys with an up-down.
struct Panel {
    FocusedWheel wheel;
    QWidget window;
    QScrollArea* area = new QScrollArea(&window);
    QWidget* content = new QWidget;
    QComboBox* list = new QComboBox(content);
    QSpinBox* spin = new QSpinBox(content);
    QSlider* slider = new QSlider(Qt::Horizontal, content);
    QLineEdit* plain = new QLineEdit(content);
    QLineEdit* stepped = new QLineEdit(content);
    QToolButton* upDown = new QToolButton(content);
    ArrowLog arrows;

    Panel() {
        auto* layout = new QVBoxLayout(content);
        for (QWidget* w :
             {static_cast<QWidget*>(list), static_cast<QWidget*>(spin), static_cast<QWidget*>(slider),
              static_cast<QWidget*>(plain), static_cast<QWidget*>(stepped), static_cast<QWidget*>(upDown)})
            layout->addWidget(w);
        layout->addSpacing(2000); // taller than the window: the panel scrolls
        list->addItems({"a", "b", "c", "d", "e"});
        list->setCurrentIndex(2);
        spin->setValue(5);
        slider->setRange(0, 100);
        slider->setValue(50);
        upDown->setFocusPolicy(Qt::NoFocus);
        FocusedWheel::MarkArrowStepped(stepped, {upDown});
        stepped->installEventFilter(&arrows);
        area->setWidget(content);
        area->setWidgetResizable(true);
        window.resize(300, 400);
        area->resize(300, 400);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget* control(const QString& kind) {
        const QMap<QString, QWidget*> byKind = {{"list", list},
                                                {"spin box", spin},
                                                {"slider", slider},
                                                {"stepped box", stepped},
                                                {"up-down", upDown}};
        return byKind.value(kind);
    }

    QString values() const {
        return QString("%1 %2 %3 %4")
            .arg(list->currentIndex())
            .arg(spin->value())
            .arg(slider->value())
            .arg(arrows.keys.size());
    }
    int scrolled() const { return area->verticalScrollBar()->value(); }
};

bool focusOn(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([w] { return w->hasFocus(); });
}

} // namespace

class TestFocusedWheel : public QObject {
    Q_OBJECT
private slots:
    void eachKindOfControl_data() {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("notches");
        QTest::addColumn<QString>("values"); // list index, spin box, slider, arrow keys of the box
        QTest::newRow("list") << "list" << true << -1 << "3 5 50 0";
        QTest::newRow("list, up") << "list" << true << 2 << "0 5 50 0";
        QTest::newRow("spin box") << "spin box" << true << 1 << "2 6 50 0";
        QTest::newRow("slider") << "slider" << true << 1 << "2 5 51 0";
        QTest::newRow("stepped box") << "stepped box" << true << -2 << "2 5 50 2";
        QTest::newRow("stepped box's up-down") << "up-down" << true << 1 << "2 5 50 1";
        for (const char* kind : {"list", "spin box", "slider", "stepped box", "up-down"})
            QTest::addRow("%s without the focus", kind) << kind << false << -2 << "2 5 50 0";
    }

    // Over the focused control each notch is its arrow key; over another the panel scrolls, the
    // control stays as it was and the focus where it was.
    void eachKindOfControl() {
        QFETCH(QString, over);
        QFETCH(bool, focused);
        QFETCH(int, notches);
        QFETCH(QString, values);
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        QWidget* target = p.control(over);
        QVERIFY(target);
        QWidget* focus = !focused ? p.plain : target == p.upDown ? p.stepped : target;
        QVERIFY(focusOn(focus));
        QVERIFY(turnWheel(target, notches));
        QCOMPARE(p.values(), values);
        QCOMPARE(QApplication::focusWidget(), focus);
        if (focused)
            QCOMPARE(p.scrolled(), 0);
        else
            QVERIFY(p.scrolled() > 0);
        if (over == "up-down" || over == "stepped box")
            for (int key : p.arrows.keys)
                QCOMPARE(key, notches > 0 ? int(Qt::Key_Up) : int(Qt::Key_Down));
    }

    // A fine wheel reports parts of a notch: they step once they make a whole one, and a turn of
    // another control starts from nothing.
    void partsOfANotchAddUp() {
        Panel p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        QVERIFY(focusOn(p.spin));
        for (int i = 0; i < 3; ++i)
            QVERIFY(sendWheel(p.spin, QPoint(0, 30)));
        QCOMPARE(p.spin->value(), 5);
        QVERIFY(sendWheel(p.spin, QPoint(0, 30)));
        QCOMPARE(p.spin->value(), 6);
        QVERIFY(sendWheel(p.spin, QPoint(0, 90)));
        QVERIFY(focusOn(p.list));
        QVERIFY(sendWheel(p.list, QPoint(0, -90)));
        QCOMPARE(p.list->currentIndex(), 2);
        QVERIFY(sendWheel(p.list, QPoint(0, -30)));
        QCOMPARE(p.list->currentIndex(), 3);
        QCOMPARE(p.spin->value(), 6);
    }
};

QTEST_MAIN(TestFocusedWheel)
#include "tst_focused_wheel.moc"
