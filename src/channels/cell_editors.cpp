#include "channels/cell_editors.h"

#include "channels/channel_grid.h"
#include "channels/entry_keys.h"
#include "channels/frequency_warning.h"
#include "frame/fields.h"
#include "frame/grid_cell_editor.h"
#include "model/channel_codec.h"
#include "model/channel_entry.h"
#include "platform/keyboard_window.h"
#include "platform/text.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

#include <functional>
#include <optional>

namespace karvo {

namespace {

constexpr int MaxFrequencyChars = 9;
constexpr int MaxToneChars = 5;
constexpr int HelpContextColumnBase = 4100;
constexpr const char* HelpContextProperty = "helpContext";

bool isLeaveKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// The frequency box takes the characters of a frequency, typed or pasted, and every editing key.
bool frequencyBoxKey(QLineEdit& box, const QKeyEvent& event) {
    if (PasteAsTyped(&box, &event, EntryKind::Frequency, MaxFrequencyChars))
        return true;
    if (TypesNoCharacter(&event))
        return false; // Backspace, arrows and the like
    const QString t = event.text();
    return !(t.size() == 1 && t.at(0).unicode() < 0x80 &&
             FrequencyEntryChar(static_cast<char>(t.at(0).unicode())));
}

GridCellEditor::Rules frequencyBoxRules() {
    GridCellEditor::Rules rules;
    rules.maxLength = MaxFrequencyChars;
    rules.leaveKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
    rules.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    rules.keyRule = frequencyBoxKey;
    return rules;
}

// A line edit keeps this much room either side of its text, and its caret takes a pixel more.
constexpr int LineEditTextMargin = 2;
constexpr int CaretWidth = 1;

// The list's width for a cell: the cell's, or more where the cell is too narrow for the list's
// longest text (an item or the text it shows), so that its text field never scrolls part of a word
// out of sight ("Narrow" in the narrow W/N column).
int listEditorWidth(const QComboBox& list, const QSize& cell, const QString& shown) {
    const QFontMetricsF fm(list.lineEdit()->font());
    qreal widest = fm.horizontalAdvance(shown);
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(list.itemText(i)));
    const int bearings = std::max(0, qCeil(-fm.minLeftBearing())) + std::max(0, qCeil(-fm.minRightBearing()));
    const int field = qCeil(widest) + bearings + 2 * LineEditTextMargin + CaretWidth;
    // What the list's frame and arrow take of its width, as its style lays it out.
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    option.rect = QRect(QPoint(), cell);
    const QRect edit =
        list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    return std::max(cell.width(), field + cell.width() - edit.width());
}

// A box of the program (Save's overwrite warning, say) takes the focus for a while only: the
// editor stays open with what is typed in it, as it does under a menu. So does the moment in which
// Qt counts no window active while the keys still come to the editor's window.
bool lostForAWhile(Qt::FocusReason reason, const QWidget& editor) {
    return reason == Qt::ActiveWindowFocusReason &&
           (QApplication::activeModalWidget() || platform::KeysStillOn(&editor));
}

} // namespace

// An open editor as a field of the window. Every way of leaving it (Enter, Esc, Tab, a click
// elsewhere, another window, the table put away, a command such as Save, Write or Read) goes through
// leave(), which stores the editor's text only when it differs from the text the editor opened with
// or last stored: typing a text back as it was is no change, and a text the user never changed is not
// checked again (a tone below 67.0, a frequency off the raster or outside the band, an RX whose
// defaults would set the auto-dial memory back to 1). The editors watch the keys and the focus
// themselves, so the field acts on no event of its control.
class CellEntry : public Field {
public:
    CellEntry(QWidget* control, std::function<QString()> text, std::function<void()> store,
              std::function<void()> end)
        : Field(control), text_(std::move(text)), store_(std::move(store)), end_(std::move(end)) {}
    // The editor's text is what the record holds: as opened, or as just stored.
    void showsStored(const QString& text) { stored_ = text; }
    // Stored while the user goes on typing (the ninth character): leaving checks and stores it again.
    void storedInPassing() { stored_.reset(); }
    bool isEdited() const override { return !stored_ || text_() != *stored_; }
    void commit() override { store_(); }
    void endInPlaceEdit() override { end_(); }

protected:
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    std::function<QString()> text_;
    std::function<void()> store_;
    std::function<void()> end_;
    std::optional<QString> stored_;
};

CellEditors::CellEditors(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
                         ChannelGrid& grid, QLineEdit& box, QComboBox& list, QWidget* window)
    : QObject(window), document_(document), session_(session), cursor_(cursor), codec_(codec), grid_(grid),
      txtInputBox_(box), comInputStep_(list), boxEditor_(new GridCellEditor(box, frequencyBoxRules(), this)),
      window_(window) {
    comInputStep_.setEditable(true);
    comInputStep_.setInsertPolicy(QComboBox::NoInsert);
    comInputStep_.setCompleter(nullptr);
    // A drop would pass by the keys.
    txtInputBox_.setAcceptDrops(false);
    comInputStep_.lineEdit()->setAcceptDrops(false);
    comInputStep_.installEventFilter(this);
    comInputStep_.lineEdit()->installEventFilter(this);
    boxEntry_ = new CellEntry(
        &txtInputBox_, [this] { return txtInputBox_.text(); }, [this] { commitBox(); },
        [this] { endEdit(); });
    listEntry_ = new CellEntry(
        &comInputStep_, [this] { return comInputStep_.currentText(); }, [this] { commitList(); },
        [this] { endEdit(); });
    connect(&txtInputBox_, &QLineEdit::textChanged, this, &CellEditors::boxTextChanged);
    connect(boxEditor_, &GridCellEditor::leaveKey, this, &CellEditors::boxLeaveKey);
    connect(boxEditor_, &GridCellEditor::focusLeft, this, &CellEditors::boxFocusLost);
    connect(&comInputStep_, &QComboBox::currentIndexChanged, this, &CellEditors::listChoice);
}

bool CellEditors::editorVisible() const {
    return !txtInputBox_.isHidden() || !comInputStep_.isHidden();
}

void CellEditors::hideEditors() {
    quiet_ = true;
    // The keys an editor had go to the grid on screen, as when an edit ends, not to its frame.
    const QWidget* focus = grid_.window()->focusWidget();
    if (grid_.isVisible() && (focus == &txtInputBox_ || focus == &comInputStep_))
        grid_.setFocus(Qt::OtherFocusReason);
    boxEditor_->close();
    comInputStep_.hide();
    quiet_ = false;
}

void CellEditors::putAway() {
    if (!txtInputBox_.isHidden())
        boxEntry_->leave();
    if (!comInputStep_.isHidden())
        listEntry_->leave();
    hideEditors();
}

int CellEditors::scrollCloseKey() const {
    if (!txtInputBox_.isHidden() && txtInputBox_.text() != OldCellText_)
        return Qt::Key_Return;
    return Qt::Key_Escape;
}

bool CellEditors::popupOpen() const {
    return comInputStep_.view() && comInputStep_.view()->isVisible();
}

bool CellEditors::isToneColumn() const {
    return cursor_.currentColumn == ColDecode || cursor_.currentColumn == ColEncode;
}

void CellEditors::ShowCellEditor(int row, int col, const QString& typed) {
    if (editorVisible() || row < 1 || col < ColRxFreq || col > ColPttId)
        return;
    cursor_.currentRow = row;
    cursor_.currentChannel = row;
    emit editorOpenedOnRow(row);
    cursor_.currentColumn = col;
    const QString cell = qs(grid_.cellText(row, col));
    OldCellText_ = cell;
    LoadCurrentChannelFromGrid(document_, session_.languageChinese, codec_, grid_, row);
    emit rowLoaded(row, !codec_.texts().rxFreqText.empty());
    if (col != ColRxFreq && grid_.cellText(row, ColRxFreq).empty())
        return;

    quiet_ = true;
    {
        const QSignalBlocker block(&comInputStep_);
        comInputStep_.clear();
    }
    const QRect rect = grid_.cellRect(row, col);
    if (col == ColRxFreq || col == ColTxFreq) {
        txtInputBox_.setProperty(HelpContextProperty, HelpContextColumnBase + col);
        txtInputBox_.setEnabled(true);
        boxEditor_->open(rect, cell);
        quiet_ = false;
        boxEntry_->showsStored(cell);
        if (!typed.isEmpty())
            txtInputBox_.setText(typed); // copied into the cell like any typing
        return;
    }
    comInputStep_.setProperty(HelpContextProperty, HelpContextColumnBase + col);
    {
        // Filling the list is no choice; the item that shows the cell's text is the current one, so
        // that Up and Down step from it.
        const QSignalBlocker block(&comInputStep_);
        for (const std::string& item : CellListItems(document_, session_.languageChinese, codec_, col))
            comInputStep_.addItem(qs(item));
        comInputStep_.setCurrentIndex(comInputStep_.findText(cell, Qt::MatchExactly));
        comInputStep_.setEditText(typed.isEmpty() ? cell : typed);
    }
    const int height = comInputStep_.sizeHint().height();
    const int width =
        listEditorWidth(comInputStep_, QSize(rect.width(), height), comInputStep_.currentText());
    // A list wider than its cell keeps within the grid: by the right edge it grows to the left.
    int left = rect.left();
    if (width > rect.width())
        left = std::max(0, std::min(left, grid_.viewport()->width() - width));
    comInputStep_.setGeometry(left, rect.top(), width, height);
    comInputStep_.setEnabled(true);
    comInputStep_.show();
    comInputStep_.raise();
    comInputStep_.setFocus(Qt::OtherFocusReason);
    // Opened by a click or Enter the text is selected, so typing replaces it; a typed character that
    // opened the list has replaced it already and the caret follows it.
    listEntry_->showsStored(cell);
    if (typed.isEmpty())
        comInputStep_.lineEdit()->selectAll();
    else
        comInputStep_.lineEdit()->end(false);
    quiet_ = false;
}

bool CellEditors::eventFilter(QObject* watched, QEvent* event) {
    const bool onList = watched == &comInputStep_ || watched == comInputStep_.lineEdit();
    if (!onList)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return listKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (watched == &comInputStep_)
            listFocusLost(static_cast<QFocusEvent*>(event)->reason());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CellEditors::boxLeaveKey(int key) {
    closeBox(key == Qt::Key_Escape);
}

bool CellEditors::listKey(QKeyEvent* event) {
    const int key = event->key();
    if (isLeaveKey(key)) {
        // With the popup open the keys belong to it.
        if (popupOpen())
            return false;
        closeList();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    if (!isToneColumn())
        return !event->text().isEmpty(); // these values are chosen, not typed: only the arrows go on
    QLineEdit* edit = comInputStep_.lineEdit();
    if (PasteAsTyped(edit, event, EntryKind::Tone, MaxToneChars))
        return true;
    if (TypesNoCharacter(event))
        return false;
    TypeToneCharacter(edit, event, MaxToneChars);
    return true;
}

void CellEditors::boxTextChanged(const QString& text) {
    if (quiet_ || txtInputBox_.isHidden())
        return;
    grid_.setCellText(cursor_.currentRow, cursor_.currentColumn, ss(text));
    // The ninth character checks and stores the entry while the box stays open.
    if (text.size() >= MaxFrequencyChars) {
        commitBox();
        boxEntry_->storedInPassing();
    }
}

void CellEditors::commitBox() {
    if (committing_)
        return;
    committing_ = true;
    const int row = cursor_.currentRow;
    const int col = cursor_.currentColumn;
    const FrequencyCellResult result =
        EnterFrequencyCell(document_, session_, cursor_, codec_, grid_, row, col, ss(txtInputBox_.text()));
    if (col == ColRxFreq && result.entry.insideWindow && result.stored)
        OldCellText_ = qs(result.entry.text);
    boxEntry_->showsStored(txtInputBox_.text());
    // However the box is left or stored (Enter, Esc, a click elsewhere, the ninth character, Save),
    // a channel made or emptied counts at once.
    if (col == ColRxFreq)
        emit freeAreaRecountRequested();
    if (result.entry.outOfBand)
        ShowFrequencyRangeWarning(window_, session_.languageChinese);
    emit cellStored(row, col);
    committing_ = false;
}

void CellEditors::boxFocusLost(Qt::FocusReason reason) {
    // A menu opened over the box, or a box shown over it, leaves it open: the box gets the keyboard
    // back when the menu or the box goes.
    if (quiet_ || committing_ || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
        txtInputBox_.isHidden() || lostForAWhile(reason, txtInputBox_))
        return;
    // Leaving for another window or another application commits too: the cell already shows what
    // was typed, and it must not show a text that its record does not hold. What a command stored
    // already (Save, Close All, the exit) is not stored a second time.
    boxEntry_->leave();
    quiet_ = true;
    boxEditor_->close();
    quiet_ = false;
}

void CellEditors::closeBox(bool restoreOldText) {
    quiet_ = true;
    if (restoreOldText) {
        txtInputBox_.setText(OldCellText_);
        grid_.setCellText(cursor_.currentRow, cursor_.currentColumn, ss(OldCellText_));
    }
    quiet_ = false;
    boxEntry_->leave();
    endEdit();
    QCoreApplication::postEvent(&grid_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
}

void CellEditors::endEdit() {
    quiet_ = true;
    grid_.setFocus(Qt::OtherFocusReason);
    txtInputBox_.setEnabled(false);
    boxEditor_->close();
    comInputStep_.hide();
    quiet_ = false;
}

void CellEditors::listChoice(int index) {
    if (quiet_ || index < 0 || comInputStep_.isHidden())
        return;
    const int row = cursor_.currentRow;
    const int col = cursor_.currentColumn;
    ChooseCellListItem(document_, session_, codec_, grid_, row, col, ss(comInputStep_.itemText(index)));
    listEntry_->showsStored(comInputStep_.currentText());
    emit cellStored(row, col);
}

void CellEditors::commitList() {
    if (committing_ || !isToneColumn())
        return;
    committing_ = true;
    const int row = cursor_.currentRow;
    const int col = cursor_.currentColumn;
    const std::string text =
        EnterToneCell(document_, session_, codec_, grid_, row, col, ss(comInputStep_.currentText()));
    {
        const QSignalBlocker block(&comInputStep_);
        comInputStep_.setEditText(qs(text));
    }
    listEntry_->showsStored(qs(text));
    emit cellStored(row, col);
    committing_ = false;
}

void CellEditors::listFocusLost(Qt::FocusReason reason) {
    // As the box: a menu or a box over the list leaves it open, and gives it the keyboard back.
    if (quiet_ || committing_ || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason ||
        comInputStep_.isHidden() || popupOpen() || lostForAWhile(reason, comInputStep_))
        return;
    listEntry_->leave();
    quiet_ = true;
    comInputStep_.hide();
    quiet_ = false;
}

void CellEditors::closeList() {
    const int row = cursor_.currentRow;
    const int col = cursor_.currentColumn;
    endEdit();
    listEntry_->leave();
    const GridCell next = CellAfterListEditor(document_, grid_, row, col);
    grid_.setCurrentGridCell(next.row, next.col);
}

} // namespace karvo
