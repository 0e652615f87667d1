#pragma once

#include <QObject>

class QEvent;
class QLineEdit;

namespace karvo::platform {

// A middle-button press, release or double click: on X11 it pastes the selection past a box's key
// filter, so the boxes that filter keys drop it.
bool IsMiddleClick(const QEvent* event);

// Keeps the mouse from opening a text box's context menu: a context-menu request raised by the
// mouse is dropped, one raised from the keyboard (Shift+F10, the menu key) still reaches the box.
// Middle-button presses and releases are dropped too, since a middle click pastes the selection
// past the box's key filter.
class NoContextMenuFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static NoContextMenuFilter* instance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace karvo::platform

namespace karvo {
// Numeric and code boxes of the editors call this once, when they are built.
void SuppressContextMenu(QLineEdit* box);
} // namespace karvo
