#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class QAbstractScrollArea;
class QKeyEvent;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace karvo {

// A key reaches a grid's viewport only from an editor laid over one of its cells, since the grid
// itself takes the focus, not its viewport. A key the editor has no use for (Up, Page Down,
// Ctrl+Home) stops there, so that the grid's current cell does not move under an open editor.
void KeepEditorKeysOffGrid(QAbstractScrollArea& grid);

// A text box that floats over one cell of a grid while the cell is edited. The window decides what
// opens it, what a committed text becomes and where the cursor goes next; the editor keeps the box,
// the text the cell had, the characters the box takes and the keys that leave it.
class GridCellEditor : public QObject {
    Q_OBJECT
public:
    struct Rules {
        int maxLength = 0;
        // The characters typed into the box; every other character is dropped.
        bool (*accepts)(QChar) = nullptr;
        // Typed characters go in upper case (hexadecimal cells).
        bool upperCase = false;
        // Keys handed to the window through leaveKey() instead of the box.
        QList<int> leaveKeys;
        // Taken off the cell's rectangle, so that the grid lines stay visible.
        QMargins inset;
        Qt::Alignment alignment = Qt::AlignCenter;
        // When set, decides every key but the leave keys in place of `accepts` and `upperCase`: true
        // consumes the key (handled or dropped), false lets the box edit with it.
        bool (*keyRule)(QLineEdit& box, const QKeyEvent& key) = nullptr;
    };

    GridCellEditor(QLineEdit& box, Rules rules, QObject* parent = nullptr);

    // Opens the box over `cell` (in the box's parent's coordinates) with `text` selected; a typed
    // character that opened it replaces the text, the cursor after it.
    void open(const QRect& cell, const QString& text, const QString& typed = {});
    bool isOpen() const { return open_; }
    // The cell's text when the box opened.
    QString originalText() const { return original_; }
    // Closes the box and hands back its text; nothing when it was not open.
    std::optional<QString> take();
    // Closes the box without a text.
    void close();
    // Esc inside the box: the cell's text again, selected, the box still open.
    void restoreOriginal();

    QLineEdit& box() const { return box_; }

    // The rectangle of a table cell (rows and columns from 0) in `window`'s coordinates.
    static QRect CellRect(const QTableWidget& grid, int row, int column, const QWidget* window);

signals:
    // One of the rules' leave keys was pressed in the open box.
    void leaveKey(int key);
    // The box lost the focus while open; the window commits or cancels.
    void focusLeft(Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent* event);

    QLineEdit& box_;
    Rules rules_;
    QString original_;
    bool open_ = false;
};

} // namespace karvo
