#pragma once

#include "frame/fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolButton>
#include <QtTest>

namespace karvo::test {

// Counts the key presses that reach a widget, and keeps them from it.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        ++presses;
        return true;
    }
};

// Chooses a list's item as a user does with the keyboard: Home, then Down to the item. The list
// must have the focus.
inline void chooseByKeys(QComboBox* list, int index) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// Ticks or clears a focused check box with the space bar.
inline void tickByKey(QCheckBox* box, bool on) {
    if (box->isChecked() != on)
        QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(box->isChecked(), on);
}

// Empties a focused box with End and Backspace.
inline void emptyByKeys(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_End);
    while (!box->text().isEmpty()) {
        const auto before = box->text().size();
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(box->text().size() < before);
    }
}

// Types `typed` into a focused box, then Home and Delete: the box's first character goes.
inline void typeAndDeleteFirst(QLineEdit* box, const QString& typed) {
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
}

// The mouse on an up-down's arrow.
inline QToolButton* arrow(UpDownButtons* upDown, bool up) {
    return upDown->findChild<QToolButton*>(up ? "up" : "down");
}
inline void clickArrow(UpDownButtons* upDown, bool up) {
    QToolButton* b = arrow(upDown, up);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Closes a window by its Close button: its access key, Alt+C, in the focused control, or a click.
inline void closeByKeyOrClick(QWidget* focused, QWidget* close, bool byKey) {
    if (byKey)
        QTest::keyClick(focused, Qt::Key_C, Qt::AltModifier);
    else
        QTest::mouseClick(close, Qt::LeftButton);
}

// A part of a child window's title bar: one of its buttons, or the caption (SC_TitleBarLabel).
inline QPoint titleBarPartOf(QMdiSubWindow* frame, QStyle::SubControl part) {
    QStyleOptionTitleBar opt;
    opt.initFrom(frame);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = frame->windowFlags();
    opt.titleBarState = int(frame->windowState()) | int(Qt::WindowActive);
    opt.state |= QStyle::State_Active;
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, frame);
    const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    opt.rect = QRect(border, border, frame->width() - 2 * border, height);
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &opt, part, frame).center();
}

// The close box of a child window's title bar.
inline QPoint closeBoxOf(QMdiSubWindow* frame) {
    return titleBarPartOf(frame, QStyle::SC_TitleBarCloseButton);
}

// The mouse on it; the title bar learns from the mouse's moves which of its buttons is under it.
inline void clickCloseBox(QMdiSubWindow* frame) {
    QTest::mouseMove(frame, frame->rect().center());
    QTest::mouseMove(frame, closeBoxOf(frame));
    QTest::mouseClick(frame, Qt::LeftButton, {}, closeBoxOf(frame));
}

} // namespace karvo::test
