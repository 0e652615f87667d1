/*
 * A box laid over a grid cell edits that cell's text. open() places, fills and focuses the box,
 * take() ends the edit and hands back its text, close() ends it with nothing, and
 * restoreOriginal() shows the opened text again. The box's keys pass through this editor's filter:
 * keys in the rules' leave set are reported by leaveKey, and the others go to a custom key rule or
 * the character filter. Losing the focus while open is reported by focusLeft.
 */
#include "frame/grid_cell_editor.h"

#include "platform/context_menu.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <utility>

namespace karvo {

namespace {
// Consumes key presses and releases on the viewport it filters; every other event passes on.
class ViewportKeyStop final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        event->accept(); // taken here, so it is not handed on to the grid
        return true;
    }
};
} // namespace

void KeepEditorKeysOffGrid(QAbstractScrollArea& grid) {
    // The filter is the viewport's child, so it lives and dies with the viewport.
    grid.viewport()->installEventFilter(new ViewportKeyStop(grid.viewport()));
}

GridCellEditor::GridCellEditor(QLineEdit& box, Rules rules, QObject* parent)
    : QObject(parent), box_(box), rules_(std::move(rules)) {
    box_.setAlignment(rules_.alignment);
    box_.setFrame(false);
    box_.setMaxLength(rules_.maxLength);
    box_.hide();
    box_.installEventFilter(this);
}

QRect GridCellEditor::CellRect(const QTableWidget& grid, int row, int column, const QWidget* window) {
    const QRect cell = grid.visualItemRect(grid.item(row, column));
    // visualItemRect is in viewport coordinates, so its corner is mapped from the viewport into
    // `window`.
    return QRect(grid.viewport()->mapTo(window, cell.topLeft()), cell.size());
}

void GridCellEditor::open(const QRect& cell, const QString& text, const QString& typed) {
    box_.setGeometry(cell.marginsRemoved(rules_.inset));
    original_ = text;
    box_.setText(text);
    open_ = true;
    box_.show();
    box_.raise();
    box_.selectAll();
    box_.setFocus();
    // The cell's text is loaded first so original_ and the selection hold it; a typed first
    // character then replaces it, with the caret at the end.
    if (!typed.isEmpty()) {
        box_.setText(typed);
        box_.end(false);
    }
}

std::optional<QString> GridCellEditor::take() {
    if (!open_)
        return std::nullopt;
    // open_ is cleared before hiding, so the focus-out that hiding the focused box causes emits no
    // focusLeft; a second take() gives nullopt.
    open_ = false;
    box_.hide();
    return box_.text();
}

void GridCellEditor::close() {
    open_ = false;
    box_.hide();
}

void GridCellEditor::restoreOriginal() {
    box_.setText(original_);
    box_.selectAll();
}

// True consumes the key. With upperCase and maxLength 3, at "AB" a typed 'c' inserts "C"; at "ABC"
// it is dropped unless text is selected.
bool GridCellEditor::keyPress(QKeyEvent* event) {
    const int key = event->key();
    if (rules_.leaveKeys.contains(key)) {
        emit leaveKey(key);
        return true;
    }
    if (rules_.keyRule)
        return rules_.keyRule(box_, *event);
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // editing and focus keys, not characters
    default:
        break;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && rules_.accepts && rules_.accepts(text[0])) {
        if (!rules_.upperCase)
            return false;
        if (box_.text().size() < rules_.maxLength || box_.hasSelectedText())
            box_.insert(text.toUpper());
    }
    return true; // every other character, a paste shortcut included, is dropped
}

bool GridCellEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (open_)
            emit focusLeft(static_cast<QFocusEvent*>(event)->reason());
        break;
    default:
        // Events the platform helper counts as a middle click are consumed.
        if (platform::IsMiddleClick(event))
            return true;
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace karvo
