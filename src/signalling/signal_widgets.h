#pragma once

#include "frame/fields.h"

#include <QLineEdit>
#include <QTableWidget>

#include <functional>
#include <optional>

class QLabel;

namespace karvo {

// What a numeric box shows and the value its up-down holds.
struct BoxShown {
    QString text;
    int value = 0;
};

// Whether a typed character goes in, given the text before it and its selection: the character to
// insert, or a null QChar to drop it.
using AcceptChar = std::function<QChar(const QString& text, bool someSelected, bool allSelected, QChar c)>;

// A change of a box's text by the user, rebuilt as typing would have made it: a change that puts in
// at most one character has passed the key filter already and stays; a paste puts its characters in
// one by one through `accept`. `cursor` is where the caret goes.
struct TypedChange {
    QString text;
    int cursor = 0;
};
TypedChange RetypeChange(const QString& before, const QString& after, const AcceptChar& accept);

// The text a box held before a user's edit, whichever of its change signals comes first.
class EditHistory {
public:
    void changed(const QString& text) {
        previous_ = last_;
        last_ = text;
    }
    QString before(const QString& edited) const { return last_ == edited ? previous_ : last_; }

private:
    QString previous_, last_;
};

// A numeric box with its up-down whose steps, commit and paste rule come from the signalling
// model's functions. Typing keeps digits (and, where allowed, the letter D) up to the field's
// length; a pasted text is cut back by the same rules; steps never write the image except where
// a rule's function does so itself.
class SteppedField : public Field {
    Q_OBJECT
public:
    struct Rules {
        int maxLength = 0;
        // Up or Down key from the shown text and the up-down value; nullopt only selects the text.
        std::function<std::optional<BoxShown>(const QString& text, int value, bool up)> keyStep;
        // An up-down arrow, which has already moved the control from `before` to `after`.
        std::function<std::optional<BoxShown>(const QString& text, int before, int after, bool up)>
            buttonStep;
        // The commit: stores and gives what the box shows then; nullopt changes nothing.
        std::function<std::optional<BoxShown>(const QString& text)> commit;
        // The D code assignment's letter D.
        bool letterD = false;
    };
    SteppedField(QLineEdit* box, UpDownButtons* upDown, Rules rules);

    QLineEdit* box() const { return box_; }
    UpDownButtons* upDown() const { return upDown_; }
    int value() const { return value_; }
    void show(const BoxShown& shown);
    void commit() override;
    void stepUp() { keyStep(true); }
    void stepDown() { keyStep(false); }

protected:
    bool keyPress(QKeyEvent* event) override;
    void gotFocus(Qt::FocusReason reason) override;

private:
    void keyStep(bool up);
    void buttonStep(bool up);
    void selectAll();
    void edited(const QString& text);
    QChar accept(const QString& text, bool someSelected, QChar c) const;

    QLineEdit* box_;
    UpDownButtons* upDown_;
    Rules rules_;
    int value_ = 0;
    EditHistory history_;
};

// The floating editor laid over a grid cell. Enter and Esc are reported, not handled; typed
// characters pass `acceptKey`, which gives the character to insert or a null QChar to drop it.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent);
    std::function<QChar(QChar)> acceptKey;

signals:
    void enterPressed();
    void escapePressed();
    // The editor lost the focus to another control.
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A small grid of eight entries: row 0 and column 0 of the grid's coordinates are the table's own
// headers, entry n is row n, and the cell columns count from 1. It never edits itself; letters
// never jump to rows. Its window lays a CellEditor in its viewport; a key the open editor has no
// use for (Up, Page Down, Ctrl+Home) stays there, so the current cell moves only when the edit ends.
class EntryGrid : public QTableWidget {
    Q_OBJECT
public:
    EntryGrid(int columns, QWidget* parent);

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    int currentGridRow() const { return currentRow() + 1; }
    int currentGridColumn() const { return currentColumn() + 1; }
    void setCurrentGridCell(int row, int col) { setCurrentCell(row - 1, col - 1); }
    QRect cellRect(int row, int col) const;
    QLabel* cornerLabel() const { return corner_; }
    void keyboardSearch(const QString&) override {}
    // The grid is a tab stop only while its page is shown. Its page shown while a control of
    // another page had the focus leaves the focus on the bare page, where keys go nowhere: the grid
    // takes it then.
    void setPageShown(bool shown);

signals:
    // A key on the grid; a handler that takes it accepts the event, else the grid moves.
    void gridKeyPressed(QKeyEvent* event);
    // The left button was released over the grid.
    void leftReleased();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void updateGeometries() override;

private:
    QLabel* corner_;
};

} // namespace karvo
