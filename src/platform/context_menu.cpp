/*
 * Drops mouse-raised context-menu requests and middle-button clicks on text boxes through one
 * shared filter, while keyboard-raised menus still reach the box. SuppressContextMenu installs it
 * on a box, and IsMiddleClick also serves other key-filtering code.
 */
#include "platform/context_menu.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace karvo::platform {

NoContextMenuFilter* NoContextMenuFilter::instance() {
    // One filter serves every box; it holds no state.
    static NoContextMenuFilter* filter = new NoContextMenuFilter();
    return filter;
}

bool NoContextMenuFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu:
        // Only the mouse reason is eaten; a keyboard request falls through and the box opens its
        // menu.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        break;
    default:
        // Press, release and double click are all swallowed, so no half of a middle click reaches
        // the box.
        if (IsMiddleClick(event))
            return true;
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool IsMiddleClick(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

} // namespace karvo::platform

namespace karvo {
void SuppressContextMenu(QLineEdit* box) {
    // A null box is skipped rather than filtered.
    if (box)
        box->installEventFilter(platform::NoContextMenuFilter::instance());
}
} // namespace karvo
