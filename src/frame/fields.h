#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace karvo {

// The number at the start of a text: its leading decimal digits, 0 when there are none. Long digit
// runs (a pasted text) saturate instead of overflowing.
int LeadingNumber(const QString& text);

// An up-down control: two arrow buttons holding a position within minimum..maximum, tied to no
// box. A click moves the position by one, stopping at the bounds, and is reported afterwards, also
// at a bound. A position given from outside is clamped into the range.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(int minimum, int maximum, QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }

    // The user's clicks on the arrows.
    void clickUp();
    void clickDown();
    // The arrows belong to `box`: a click on them gives the box the focus, or leaves it there, so
    // clicking an arrow is never leaving the box.
    void attachTo(QWidget* box);

signals:
    void upClicked();
    void downClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};

// What the editors' fields share. Every way of leaving a field runs through `leave()`: moving the
// focus to another control of the main window (not a box, a menu or a list's own popup, nor while
// the window unloads), a button pressed by mouse or by its access key, and the commands that take
// the image as it stands (CommitFocusedField). Leaving commits a field the user changed since it was
// loaded or last stored, once; a field the user did not touch stores nothing. Enter moves the focus
// on to the next control of the window as Tab would, after the rest of the key's handling. A field
// is a child of its control.
class Field : public QObject {
    Q_OBJECT
public:
    explicit Field(QWidget* control);

    QWidget* control() const { return control_; }
    // The commit body, as leaving the control runs it.
    virtual void commit() {}
    // Whether leaving the control commits it.
    void setCommitOnLeave(bool on) { commitOnLeave_ = on; }
    // After a command has taken the value: a box laid over a grid's cell ends its edit there. Other
    // fields stay as they are.
    virtual void endInPlaceEdit() {}
    // From now on nothing commits: the window is being unloaded.
    void stopCommitting() { stopped_ = true; }

    // Whether the user changed the control since it was loaded or last stored. Typing, pasting and
    // deleting in a box, a choice in a list and a click on a check box count by themselves; a field
    // whose own keys or buttons change what it shows (steps) marks itself, and a field that can tell
    // by its text answers from that.
    virtual bool isEdited() const { return edited_; }
    void markEdited() { edited_ = true; }
    // The control shows what the image holds: after a load, or when a store elsewhere showed it.
    void markStored() { edited_ = false; }

    // The one way a field is left: an edited field commits, an untouched one stores nothing.
    // False when the commit refused the text and kept the focus in the field.
    bool leave();

    // After a box that refused the text: the control takes the focus back with its whole text
    // selected, on its own page of any tab widget or stack it lies in. The box's window manager
    // gives the window its activation back a little later, and until then the window's other focus
    // events must not undo this: the selection is made again when the focus arrives.
    void takeFocusBack();

    // The field of a control, or nullptr.
    static Field* of(QWidget* control);
    // Leaves the field that holds the focus when it lies inside `scope`, as leave() does, and ends a
    // cell box's edit; false when that field refused its text.
    static bool CommitFocusedField(QWidget* scope);
    // The focus goes to the next control of the window that holds `from` in tab order, or to the
    // previous one, wrapping within that window; false when the window has no other stop.
    static bool FocusNextInWindow(QWidget* from, bool forward = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A key on the control; true consumes it.
    virtual bool keyPress(QKeyEvent*) { return false; }
    virtual void gotFocus(Qt::FocusReason) {}
    // Runs the commit unless one is running or the window unloads; false when it refused.
    bool runCommit();
    // Called by a commit that refuses the text (it shows the stored text again).
    void refuse() { refused_ = true; }

private:
    void comeBack();

    QWidget* control_;
    bool commitOnLeave_ = true;
    bool stopped_ = false;
    bool committing_ = false;
    bool edited_ = false;
    bool refused_ = false;
    bool selectOnReturn_ = false;
    bool tabbing_ = false; // the focus is leaving by the Tab key, or by Enter as Tab
};

// Keys that edit or move in a box without typing a character: Backspace, Delete and the caret keys.
// Key filters leave them to the box; they are no typed characters, whatever text they carry.
bool IsEditingKey(const QKeyEvent* event);

// How a numeric field shows, wraps and commits its value.
class NumericRule {
public:
    NumericRule(int minimum, int maximum, int maxLength)
        : minimum(minimum), maximum(maximum), maxLength(maxLength) {}
    virtual ~NumericRule() = default;

    const int minimum, maximum;
    const int maxLength; // typed characters only; a loaded or pasted text may be longer

    virtual QString display(int position) const { return QString::number(position); }
    // Up (key or arrow) at this text wraps to the minimum.
    virtual bool isTopText(const QString& text) const { return text == display(maximum); }
    // Down by the arrow key at this text wraps to the maximum.
    virtual bool isBottomText(const QString& text) const { return text == display(minimum); }
    // Down by the up-down's arrow at this text wraps to the maximum.
    virtual bool isBottomClickText(const QString& text) const { return isBottomText(text); }
    // A typed character the box takes (while there is room): digits.
    virtual bool accepts(QChar c) const { return c.isDigit() && c.unicode() < 128; }
    // The position an arrow key steps to from the shown text and the up-down's position.
    virtual int keyStep(const QString& text, int position, bool up) const;
    // The position an up-down click shows, once the up-down has moved to `positionAfter`.
    virtual int clickStep(const QString& text, int positionAfter, bool up) const;

    struct Commit {
        int position;
        QString text;
        int stored;
    };
    virtual Commit commit(const QString& text) const = 0;
};

// Position n shows n x step; a committed number goes up to the next whole step, within the range.
class StepRule : public NumericRule {
public:
    StepRule(int step, int minimum, int maximum, int maxLength)
        : NumericRule(minimum, maximum, maxLength), step_(step) {}
    QString display(int position) const override { return QString::number(position * step_); }
    Commit commit(const QString& text) const override;

private:
    int step_;
};

// 0 shows a word ("Off") and 1..maximum their number. Down by key wraps at any text whose number
// is 0; a committed number from 1 below the maximum keeps the text as typed ("05").
class OffWordRule : public NumericRule {
public:
    OffWordRule(int maximum, int maxLength, std::function<QString()> offWord)
        : NumericRule(0, maximum, maxLength), offWord_(std::move(offWord)) {}
    QString display(int position) const override;
    bool isBottomText(const QString& text) const override { return LeadingNumber(text) == 0; }
    bool isBottomClickText(const QString& text) const override { return text == offWord_(); }
    Commit commit(const QString& text) const override;

private:
    std::function<QString()> offWord_;
};

// Plain numbers; a loaded number above the range (up to `keepUpTo`) is written back as it is,
// anything larger takes the top of the range.
class PlainRule : public NumericRule {
public:
    PlainRule(int minimum, int maximum, int maxLength, int keepUpTo)
        : NumericRule(minimum, maximum, maxLength), keepUpTo_(keepUpTo) {}
    Commit commit(const QString& text) const override;

private:
    int keepUpTo_;
};

// A numeric text box with its up-down. Digits only, up to the rule's length while nothing is
// selected; Up and Down step from the up-down's position and wrap by the shown text; nothing is
// stored until the commit, which emits `committed` with the value to store.
class NumericField : public Field {
    Q_OBJECT
public:
    NumericField(QLineEdit* box, UpDownButtons* upDown, std::unique_ptr<NumericRule> rule);

    QLineEdit* box() const { return box_; }
    UpDownButtons* upDown() const { return upDown_; }
    const NumericRule& rule() const { return *rule_; }

    // Shows a loaded value: the up-down takes the position (clamped), the box the text, uncut.
    void load(int position, const QString& text);
    void commit() override;

    // The arrow keys' steps.
    void stepUp();
    void stepDown();

signals:
    void committed(int stored);

protected:
    bool keyPress(QKeyEvent* event) override;
    void gotFocus(Qt::FocusReason reason) override;

private:
    void show(int position);
    void upClicked();
    void downClicked();
    void selectAll();

    QLineEdit* box_;
    UpDownButtons* upDown_;
    std::unique_ptr<NumericRule> rule_;
};

// A check box. `changed` is the Click: it runs on every change of the tick, the program's own
// included; `showValue` changes the tick without it. The commit emits the value, 0 or 1.
class CheckField : public Field {
    Q_OBJECT
public:
    explicit CheckField(QCheckBox* box);

    QCheckBox* box() const { return box_; }
    bool value() const;
    void setValue(bool on);
    void showValue(bool on);
    void commit() override;

signals:
    void changed(bool on);
    void committed(int value);

private:
    QCheckBox* box_;
};

// A drop-down list that only offers its items. Filling and emptying it select nothing and run
// nothing; `changed` is the Click: it runs on every change of the selection, the program's own
// included, with -1 for none. The commit emits the selected index.
class ListField : public Field {
    Q_OBJECT
public:
    explicit ListField(QComboBox* list);

    QComboBox* list() const { return list_; }
    void addItems(const QStringList& items);
    void clearItems();
    int listIndex() const;
    void setListIndex(int index);
    void commit() override;

signals:
    void changed(int index);
    void committed(int index);

private:
    QComboBox* list_;
};

// A text box that keeps only the characters a rule allows (mapped first, e.g. upper-cased), at
// most `maxLength` of them, whether typed or pasted; a loaded text is shown as it is. `changed`
// runs on every change of the text, the program's own included.
class CodeField : public Field {
    Q_OBJECT
public:
    // `map` gives the character to keep for a typed one, or a null QChar to drop it.
    CodeField(QLineEdit* box, int maxLength, std::function<QChar(QChar)> map);

    QLineEdit* box() const { return box_; }
    // What the box keeps of a text.
    QString filtered(const QString& text) const;

    // Leaving the box commits it only once setCommitOnLeave(true) is given.
    void commit() override { emit committed(); }

signals:
    void changed(const QString& text);
    void focused();
    void committed();

protected:
    bool keyPress(QKeyEvent* event) override;
    void gotFocus(Qt::FocusReason reason) override;

private:
    QLineEdit* box_;
    int maxLength_;
    std::function<QChar(QChar)> map_;
};

} // namespace karvo
