/*
 * Supplies the editing widgets the signalling forms share. RetypeChange finds what an edit changed
 * and replays a pasted run of characters through a key filter. SteppedField joins a line edit and
 * up-down buttons under a form's Rules, which decide what a step or commit shows. CellEditor is a
 * frameless line edit for a grid that reports Enter, Escape and loss of focus. EntryGrid is an
 * eight-row read-only table addressed with 1-based rows and columns.
 */
#include "signalling/signal_widgets.h"

#include "frame/grid_cell_editor.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace karvo {

using platform::Twips;

// The common prefix p and suffix s are measured, with the suffix not running into the prefix.
// Before "12" and after "1592" give p = 1 and s = 1, so nothing is removed and "59" is inserted;
// being more than one character, it is replayed as a paste.
TypedChange RetypeChange(const QString& before, const QString& after, const AcceptChar& accept) {
    const qsizetype limit = std::min(before.size(), after.size());
    qsizetype p = 0;
    while (p < limit && before[p] == after[p])
        ++p;
    qsizetype s = 0;
    while (s < limit - p && before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    const QString removed = before.mid(p, before.size() - p - s);
    const QString inserted = after.mid(p, after.size() - p - s);
    if (inserted.size() <= 1)
        return {after, static_cast<int>(p + inserted.size())}; // a typed key, already filtered
    // A paste: its characters go in one by one, as the key filter would let them.
    QString text = before.left(p) + before.right(s);
    qsizetype pos = p;
    bool first = true;
    for (QChar c : inserted) {
        // The first accepted character is judged against the text before the edit, with the
        // replaced part counting as a selection; later ones are judged against the text built so
        // far with nothing selected.
        const QString asked = first ? before : text;
        const bool someSelected = first && !removed.isEmpty();
        const bool allSelected = asked.isEmpty() || (someSelected && removed.size() == before.size());
        const QChar k = accept(asked, someSelected, allSelected, c);
        if (k.isNull())
            continue;
        first = false;
        // Refused characters are skipped; the cursor ends after the last accepted one.
        text.insert(pos++, k);
    }
    return {text, static_cast<int>(pos)};
}

// --- SteppedField ---

SteppedField::SteppedField(QLineEdit* box, UpDownButtons* upDown, Rules rules)
    : Field(box), box_(box), upDown_(upDown), rules_(std::move(rules)) {
    // Text can reach the box only by keys or paste, both of which are filtered.
    box_->setAcceptDrops(false);
    upDown_->attachTo(box_);
    connect(upDown_, &UpDownButtons::upClicked, this, [this] { buttonStep(true); });
    connect(upDown_, &UpDownButtons::downClicked, this, [this] { buttonStep(false); });
    connect(box_, &QLineEdit::textEdited, this, &SteppedField::edited);
    // Every change is recorded so edited() can ask for the text before a user edit.
    connect(box_, &QLineEdit::textChanged, this, [this](const QString& t) { history_.changed(t); });
}

// The text is set only when it differs, so an unchanged box emits no textChanged.
void SteppedField::show(const BoxShown& shown) {
    value_ = shown.value;
    upDown_->setPosition(shown.value);
    if (box_->text() != shown.text)
        box_->setText(shown.text);
}

// Without a commit rule nothing is stored; a rule returning no value leaves the box as it is.
void SteppedField::commit() {
    if (!rules_.commit)
        return;
    if (const auto shown = rules_.commit(box_->text()))
        show(*shown);
}

// Arrow keys step from value_, the last value shown, not from the typed text's value.
void SteppedField::keyStep(bool up) {
    markEdited();
    if (const auto shown = rules_.keyStep(box_->text(), value_, up))
        show(*shown);
    selectAll();
}

// The rule is given the up-down's new position; when it returns nothing, value_ takes that
// position.
void SteppedField::buttonStep(bool up) {
    markEdited();
    if (const auto shown = rules_.buttonStep(box_->text(), value_, upDown_->position(), up))
        show(*shown);
    else
        value_ = upDown_->position();
    selectAll();
    box_->setFocus(Qt::OtherFocusReason);
}

void SteppedField::selectAll() {
    box_->setSelection(0, static_cast<int>(box_->text().size()));
}

// Digits pass while the text is shorter than maxLength or a selection will be replaced: with a
// maximum of 3, "250" with no selection refuses another digit.
QChar SteppedField::accept(const QString& text, bool someSelected, QChar c) const {
    if (rules_.letterD && (c == QLatin1Char('D') || c == QLatin1Char('d')))
        return QLatin1Char('D');
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && (text.size() < rules_.maxLength || someSelected))
        return c;
    return {};
}

// A paste is cut back to what the key filter allows; when letterD is on and the result still holds
// a D, the whole box becomes "D".
void SteppedField::edited(const QString& text) {
    const TypedChange change =
        RetypeChange(history_.before(text), text,
                     [this](const QString& t, bool some, bool, QChar c) { return accept(t, some, c); });
    QString kept = change.text;
    if (rules_.letterD && kept != text && kept.contains(QLatin1Char('D')))
        kept = QStringLiteral("D");
    if (kept != text) {
        box_->setText(kept);
        box_->setCursorPosition(std::min(change.cursor, static_cast<int>(kept.size())));
    }
}

// Returns true when the key is swallowed and false when the line edit should handle it.
bool SteppedField::keyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        keyStep(event->key() == Qt::Key_Up);
        return true;
    }
    if (IsEditingKey(event) || event->matches(QKeySequence::Paste))
        return false; // a paste is cut back to the key rules once it is in
    const QString t = event->text();
    const QChar c = t.front();
    if (t.size() != 1)
        return true;
    if (c.unicode() < 0x20 || (event->modifiers() & Qt::ControlModifier))
        return false; // Backspace and the editing shortcuts
    // With letterD on, D replaces the whole text and puts the cursor at its start.
    if (rules_.letterD && (c == QLatin1Char('D') || c == QLatin1Char('d'))) {
        markEdited();
        if (box_->text() != QLatin1String("D"))
            box_->setText(QStringLiteral("D"));
        box_->setCursorPosition(0);
        return true;
    }
    return accept(box_->text(), box_->hasSelectedText(), c).isNull();
}

// After a mouse click the select-all is queued to run after the click's own handling.
void SteppedField::gotFocus(Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason)
        QTimer::singleShot(0, box_, [this] { selectAll(); });
    else
        selectAll();
}

// --- CellEditor ---

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    setFrame(false);
}

// Enter and Escape are reported and not passed to the line edit. A printable key goes through
// acceptKey, and only its result is inserted; without acceptKey every such key is dropped.
void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        return;
    case Qt::Key_Escape:
        emit escapePressed();
        return;
    default:
        break;
    }
    const QString t = event->text();
    if (!IsEditingKey(event) && t.size() == 1 && t.front().unicode() >= 0x20 &&
        !(event->modifiers() & Qt::ControlModifier) && !event->matches(QKeySequence::Paste)) {
        const QChar k = acceptKey ? acceptKey(t.front()) : QChar();
        if (!k.isNull())
            insert(QString(k));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Focus lost to a popup or menu, or to another window, does not count as leaving; any other loss
// emits left.
void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason r = event->reason();
    if (r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason)
        return;
    if (r == Qt::ActiveWindowFocusReason && QApplication::activeWindow() != window())
        return;
    emit left();
}

// --- EntryGrid ---

EntryGrid::EntryGrid(int columns, QWidget* parent)
    : QTableWidget(8, columns, parent), corner_(new QLabel(this)) {
    // The cells only display text; editing is done by the form's own editor.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int rowHeight = Twips::toPx(255);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    QStringList numbers;
    for (int n = 1; n <= 8; ++n)
        numbers << QString::number(n);
    setVerticalHeaderLabels(numbers);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            setItem(r, c, item);
        }
    // Highlight colours are set to the normal ones so the current cell does not look highlighted.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, p.color(QPalette::Base));
    p.setColor(QPalette::HighlightedText, p.color(QPalette::Text));
    setPalette(p);
    corner_->setAlignment(Qt::AlignCenter);
    setCornerButtonEnabled(false);
    setCurrentCell(0, 0);
    // The window's editor lies in the viewport: a key it has no use for stays with it.
    KeepEditorKeysOffGrid(*this);
}

// When the page is shown while focus sits on a widget that contains the grid, focus moves into the
// grid.
void EntryGrid::setPageShown(bool shown) {
    setFocusPolicy(shown ? Qt::StrongFocus : Qt::ClickFocus);
    QWidget* focus = QApplication::focusWidget();
    if (shown && focus && focus->isAncestorOf(this))
        setFocus(Qt::TabFocusReason);
}

// Rows and columns are 1-based; one outside the table gives an empty string.
QString EntryGrid::cell(int row, int col) const {
    const QTableWidgetItem* i = item(row - 1, col - 1);
    return i ? i->text() : QString();
}

void EntryGrid::setCell(int row, int col, const QString& text) {
    if (QTableWidgetItem* i = item(row - 1, col - 1))
        i->setText(text);
}

QRect EntryGrid::cellRect(int row, int col) const {
    return visualRect(model()->index(row - 1, col - 1));
}

// The event is ignored before the signal, so a listener accepts it to take it; an event left
// unaccepted gets the table's own handling.
void EntryGrid::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit gridKeyPressed(event);
    if (event->isAccepted())
        return;
    event->accept();
    QTableWidget::keyPressEvent(event);
}

void EntryGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
}

// The corner label is kept over the place where the two headers meet.
void EntryGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    corner_->setGeometry(0, 0, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

} // namespace karvo
