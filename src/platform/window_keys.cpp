/*
 * Watches every event the application delivers, through one filter that lives from construction to
 * destruction. A key press goes to the Return handling and a shortcut event to the menu handling.
 * Each handler returns true only when it has taken the event, which then goes no further; false
 * leaves Qt's own handling untouched.
 */
#include "platform/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>

namespace karvo::platform {

namespace {

bool pressFocusedButton(QObject* watched, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The keypad Enter carries the keypad modifier, so that one is set aside; Ctrl, Shift or Alt
    // with Return leave the key to others.
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (others != Qt::KeyboardModifiers())
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isVisible() || !button->isEnabled())
        return false;
    // A held key is accepted and eaten on every repeat but clicks only once, so the repeats do not
    // reach a default button either.
    key->accept();
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

// The title of `bar` whose access key is `keys`, visible and enabled.
QAction* menuTitleFor(const QMenuBar* bar, const QKeySequence& keys) {
    for (QAction* title : bar->actions())
        if (title->isVisible() && title->isEnabled() && title->menu() &&
            QKeySequence::mnemonic(title->text()) == keys)
            return title;
    return nullptr;
}

bool openSharedMenuTitle(QObject* watched, QShortcutEvent* shortcut) {
    // Only a key that matches more than one shortcut is taken; a key with a single owner keeps
    // Qt's handling.
    if (!shortcut->isAmbiguous())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* bar = qobject_cast<QMenuBar*>(widget);
    if (!bar)
        bar = widget->window()->findChild<QMenuBar*>();
    if (!bar || !bar->isVisible())
        return false;
    QAction* title = menuTitleFor(bar, shortcut->key());
    if (!title)
        return false;
    // Making the title active opens its menu, and returning true keeps Qt from giving the key to
    // the control.
    bar->setActiveAction(title);
    return true;
}

} // namespace

WindowKeys::WindowKeys(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return pressFocusedButton(watched, static_cast<QKeyEvent*>(event));
    case QEvent::Shortcut:
        return openSharedMenuTitle(watched, static_cast<QShortcutEvent*>(event));
    default:
        return false;
    }
}

} // namespace karvo::platform
