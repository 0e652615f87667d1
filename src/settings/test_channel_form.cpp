/*
 * Shows the test frequency records as a three-column grid and edits one RX or TX cell at a time
 * through a single line edit laid over that cell. A key or left click on the grid goes through
 * eventFilter and gridKey to EditTestFreqCell, which places the box, stores the cell in editCell_
 * along with its old text, and opens it. While boxOpen_ is set, anything typed is mirrored into
 * the cell. TestFreqBox turns Enter, Esc and a lasting focus loss into boxEnter, boxEscape and
 * hideBox, and its commit runs ValidateTestFreq, which stores the text through CommitTestFreq and
 * redraws the row. Grid rows in this class start at 1, with row 0 the header, while QTableWidget
 * rows start at 0.
 */
#include "settings/test_channel_form.h"

#include "frame/fields.h"
#include "frame/grid_cell_editor.h"
#include "platform/context_menu.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace karvo {

using platform::Twips;

namespace {

// The window's inner size: the design's 4215 x 5770 twips less its frame and title.
constexpr int InnerWidth = 4095;
constexpr int InnerHeight = 5360;
// The grid's width in twips; Load splits it among the three columns.
constexpr int GridWidthTw = 3405;
// One row height in twips, used for the data rows and for the header, so that Load can size the
// grid from the header's height.
constexpr int RowHeightTw = 240;
// The most characters the box takes by typing; TestFreqBox::keyPress checks it.
constexpr int MaxTyped = 9;

// Only ASCII digits and the decimal point count; the < 128 test keeps out digits of other scripts
// that isDigit alone would accept.
bool isFrequencyCharacter(QChar c) {
    return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.');
}

// Both the main keyboard's Return and the keypad's Enter.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

// The box laid over a cell: Enter and Esc end the edit, leaving it for another control of the main
// window commits and hides it.
class TestFreqBox : public Field {
public:
    // Field wraps the box; its commit hook goes to the form's ValidateTestFreq and its end-of-edit
    // hook to endEdit.
    TestFreqBox(QLineEdit* box, TestChannelForm* form) : Field(box), box_(box), form_(form) {}
    void commit() override { form_->ValidateTestFreq(); }
    void endInPlaceEdit() override { form_->endEdit(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Enter and Esc are handled before Field::eventFilter sees them, and returning true keeps
        // them from the box.
        if (watched == box_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isEnter(key)) {
                form_->boxEnter();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                form_->boxEscape();
                return true;
            }
        }
        // Field handles the event first; after that, a focus loss that is not to a popup or the
        // menu bar hides the box, leaving the cell as it is, and Field's result is returned.
        const bool taken = Field::eventFilter(watched, event);
        if (watched == box_ && event->type() == QEvent::FocusOut && leavesForGood(event))
            form_->hideBox();
        return taken;
    }
    // Editing keys return false. A frequency character returns true only when the box already
    // holds MaxTyped characters and nothing is selected. Any other key returns true. Example:
    // "145.12500" has 9 characters, so a further '5' returns true unless part of the text is
    // selected and would be replaced.
    bool keyPress(QKeyEvent* event) override {
        if (IsEditingKey(event))
            return false;
        const QString t = event->text();
        if (t.size() == 1 && isFrequencyCharacter(t.front()))
            return box_->text().size() >= MaxTyped && !box_->hasSelectedText();
        return true;
    }

private:
    // A box, a menu or a list's popup over the window leaves the box open.
    bool leavesForGood(QEvent* event) const {
        // A focus loss caused by another window becoming active closes the box only while the
        // box's own window is still the active one, so switching to another window leaves it open.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason)
            return false;
        return r != Qt::ActiveWindowFocusReason || QApplication::activeWindow() == box_->window();
    }

    QLineEdit* box_;
    TestChannelForm* form_;
};

TestChannelForm::TestChannelForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryTestChannel, StringId::TestFrequency, parent) {
    setObjectName("TestChannelForm");
    delete layout(); // every control has its own place
    picTestFreq_ = new QFrame(this);
    picTestFreq_->setObjectName("picTestFreq");
    picTestFreq_->setFrameShape(QFrame::Box);

    // One table row per record and three columns: record number, RX and TX. Record r lives in
    // table row r - 1.
    msgTestFreq_ = new QTableWidget(TestFreqView::recordCount, 3, picTestFreq_);
    msgTestFreq_->setObjectName("msgTestFreq");
    Twips::place(msgTestFreq_, 300, 285, GridWidthTw, 4420);
    // The table never edits in place. Every edit goes through the overlaid box, which eventFilter
    // opens.
    msgTestFreq_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgTestFreq_->setSelectionMode(QAbstractItemView::NoSelection);
    msgTestFreq_->setTabKeyNavigation(false);
    // The scroll bars stay off because Load sizes the grid to show every record.
    msgTestFreq_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgTestFreq_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgTestFreq_->verticalHeader()->hide();
    msgTestFreq_->horizontalHeader()->setSectionsClickable(false);
    msgTestFreq_->horizontalHeader()->setHighlightSections(false);
    msgTestFreq_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msgTestFreq_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets the twip-based row height stand even below the style's usual minimum
    // section size.
    msgTestFreq_->verticalHeader()->setMinimumSectionSize(1);
    msgTestFreq_->verticalHeader()->setDefaultSectionSize(Twips::toPx(RowHeightTw));
    msgTestFreq_->horizontalHeader()->setFixedHeight(Twips::toPx(RowHeightTw));
    msgTestFreq_->setProperty("helpContext", 4700);
    // The table itself gives eventFilter its keys, and its viewport gives it mouse releases.
    msgTestFreq_->installEventFilter(this);
    msgTestFreq_->viewport()->installEventFilter(this);
    for (int r = 0; r < TestFreqView::recordCount; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 0) {
                // The record number column is fixed: never current, never edited.
                item->setFlags(Qt::NoItemFlags);
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(palette().button());
                item->setForeground(palette().buttonText());
            } else {
                // Data cells are enabled but neither selectable nor editable, so only the
                // current-cell mark shows on them.
                item->setFlags(Qt::ItemIsEnabled);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            msgTestFreq_->setItem(r, c, item);
        }

    // The box is a child of the viewport so that visualRect coordinates place it straight over a
    // cell.
    txtTestFreq_ = new QLineEdit(msgTestFreq_->viewport());
    KeepEditorKeysOffGrid(*msgTestFreq_);
    txtTestFreq_->setObjectName("txtTestFreq");
    txtTestFreq_->setProperty("helpContext", 4700);
    txtTestFreq_->setAlignment(Qt::AlignRight);
    SuppressContextMenu(txtTestFreq_);
    txtTestFreq_->hide();
    // The box's Field is not kept in a member; later code reaches it through
    // Field::of(txtTestFreq_).
    new TestFreqBox(txtTestFreq_, this);
    // EditTestFreqCell sets the box's text before it raises boxOpen_, and every close path clears
    // boxOpen_ first, so only text set while the box is open reaches the cell.
    connect(txtTestFreq_, &QLineEdit::textChanged, this, [this](const QString& value) {
        // The cell under the box always holds the box's text.
        if (boxOpen_)
            setCellText(editCell_.row, editCell_.column, value);
    });

    QPushButton* close = closeButton();
    // The close button is moved onto the frame next to the grid.
    close->setParent(picTestFreq_);
    Twips::place(close, 1320, 4815, 1100, 360);
    close->setProperty("helpContext", 4700);
    cmdHelp_ = new QPushButton(picTestFreq_);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 2880, 4815, 1100, 360);
    cmdHelp_->setProperty("helpContext", 4700);
    setTabOrder(msgTestFreq_, txtTestFreq_);
    setTabOrder(txtTestFreq_, close);
    setTabOrder(close, cmdHelp_);
    // Sized from sizeHint's twip dimensions before Load fills the grid.
    resize(sizeHint());
}

QString TestChannelForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

QSize TestChannelForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

// Row 0 reads the header items, which stay null until Load sets the labels, so it gives an empty
// string before then. Rows from 1 up map to table row - 1, and a missing item also gives an empty
// string.
QString TestChannelForm::cellText(int row, int column) const {
    if (row == 0)
        return msgTestFreq_->horizontalHeaderItem(column) ? msgTestFreq_->horizontalHeaderItem(column)->text()
                                                          : QString();
    const QTableWidgetItem* item = msgTestFreq_->item(row - 1, column);
    return item ? item->text() : QString();
}

void TestChannelForm::setCellText(int row, int column, const QString& value) {
    // Row 0 maps to table row -1, which has no item, so headers are never written here.
    if (QTableWidgetItem* item = msgTestFreq_->item(row - 1, column))
        item->setText(value);
}

TestFreqCell TestChannelForm::currentCell() const {
    // A current column of 0 or -1 is reported as column 1, because column 0 is never edited. No
    // current row gives row 0.
    return {msgTestFreq_->currentRow() + 1, std::max(1, msgTestFreq_->currentColumn())};
}

void TestChannelForm::setCurrentCell(TestFreqCell cell) {
    msgTestFreq_->setCurrentCell(cell.row - 1, cell.column);
}

void TestChannelForm::showRecord(int record) {
    // One record's RX and TX texts are taken from the image through TestFreqRowText and go into
    // columns 1 and 2.
    const TestFreqRow row = TestFreqRowText(document_.image, record);
    setCellText(record, 1, qs(row.rx));
    setCellText(record, 2, qs(row.tx));
}

void TestChannelForm::Load() {
    EditorWindow::Load();
    // The help button stays hidden; only its caption is set.
    cmdHelp_->hide();
    cmdHelp_->setText(text(StringId::Help));
    // No refill is pending at the start, so the first endEdit writes the box's text back.
    testFreqRefilled_ = false;
    for (int r = 1; r <= TestFreqView::recordCount; ++r)
        setCellText(r, 0, QString::number(r));
    const bool zh = session_.languageChinese;
    msgTestFreq_->setHorizontalHeaderLabels(
        {zh ? QStringLiteral("信道") : QStringLiteral("Channel"),
         zh ? QStringLiteral(" 接收 [MHz]") : QStringLiteral(" RX [MHz]"),
         zh ? QStringLiteral(" 发射 [MHz]") : QStringLiteral(" TX [MHz]")});
    for (int c = 0; c < 3; ++c)
        msgTestFreq_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);

    const int w = Twips::toPx(GridWidthTw);
    // The width is split 2/8, 3/8 and 3/8, rounded to nearest by the + 4. For 3405 twips that
    // gives (6810 + 4) / 8 = 851 and (10215 + 4) / 8 = 1277 twips, and 851 + 1277 + 1277 = 3405.
    msgTestFreq_->setColumnWidth(0, Twips::toPx((GridWidthTw * 2 + 4) / 8));
    msgTestFreq_->setColumnWidth(1, Twips::toPx((GridWidthTw * 3 + 4) / 8));
    msgTestFreq_->setColumnWidth(2, Twips::toPx((GridWidthTw * 3 + 4) / 8));
    // The header's height stands for a row height because both come from RowHeightTw. The grid
    // gets room for the header and every record row, plus 7 pixels.
    const int rowHeight = msgTestFreq_->horizontalHeader()->height();
    msgTestFreq_->resize(w + 7, (TestFreqView::recordCount + 1) * rowHeight + 7);

    setCurrentCell({1, 1});
    txtTestFreq_->hide();
    // The snapshot of the image as loaded; cmdCloseClick compares the image with it to decide
    // whether to warn.
    savedTestFreq_ = TakeTestFreqSnapshot(document_.image);
    for (int r = 1; r <= TestFreqView::recordCount; ++r)
        showRecord(r);
    msgTestFreq_->setFocus(Qt::TabFocusReason);
    // Inside an MDI sub-window, the frame is fitted to the window's new size.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void TestChannelForm::EditTestFreqCell(int row, int column) {
    setCurrentCell({row, column});
    const QModelIndex index = msgTestFreq_->model()->index(row - 1, column);
    // The box covers exactly the cell's rectangle in viewport coordinates.
    txtTestFreq_->setGeometry(msgTestFreq_->visualRect(index));
    editCell_ = {row, column};
    // Kept so that boxEscape can put the cell's text back.
    oldTestFreqText_ = cellText(row, column);
    txtTestFreq_->setText(oldTestFreqText_);
    // The opening text counts as already stored, so leaving the box untouched stores nothing.
    Field::of(txtTestFreq_)->markStored();
    boxOpen_ = true;
    txtTestFreq_->show();
    txtTestFreq_->raise();
    // All text is selected, so the first character typed replaces it.
    txtTestFreq_->selectAll();
    txtTestFreq_->setFocus(Qt::OtherFocusReason);
}

void TestChannelForm::ValidateTestFreq() {
    // When no box is open, for example a commit arriving after endEdit, boxEscape, hideBox or
    // UnloadStep, nothing is stored.
    if (!boxOpen_)
        return;
    const auto [r, c] = editCell_;
    // Both cells are read from the grid. The edited one already mirrors the box through the
    // textChanged hook.
    const TestFreqRow row{ss(cellText(r, 1)), ss(cellText(r, 2))};
    // The other cell holds what was loaded or committed: it is stored as it stands.
    const TestFreqCommit result = CommitTestFreq(document_.image, r, c, ss(txtTestFreq_->text()), row, false);
    // An out-of-range value only warns; the texts CommitTestFreq returns are still written back
    // below.
    if (result.value.outOfRange) {
        const bool zh = session_.languageChinese;
        platform::MsgSpec spec;
        spec.text = zh ? QStringLiteral("频率超出范围。") : QStringLiteral("Frequency is out of range.");
        spec.title = zh ? QStringLiteral("警告") : QStringLiteral("Warning");
        spec.icon = platform::MsgIcon::Exclamation;
        platform::ask(spec, this);
    }
    // The box and both cells take the texts CommitTestFreq returns, so the grid shows the stored
    // form of the value rather than the raw typing.
    txtTestFreq_->setText(qs(result.value.text));
    setCellText(r, 1, qs(result.row.rx));
    setCellText(r, 2, qs(result.row.tx));
    // After a refill, records 1 to 6 are redrawn from the image, and testFreqRefilled_ tells
    // endEdit not to write the box's text over them.
    if (result.refilled) {
        testFreqRefilled_ = true;
        for (int record = 1; record <= 6; ++record)
            showRecord(record);
    }
}

void TestChannelForm::boxEnter() {
    Field::of(txtTestFreq_)->leave(); // an untouched cell stores nothing
    endEdit();
    // The next cell is worked out from the edited cell, not from the grid's current one.
    setCurrentCell(TestFreqCellAfterEnter(editCell_));
}

void TestChannelForm::endEdit() {
    // The text is read first. boxOpen_ is then cleared before the grid takes the focus, so a
    // commit set off by the box's focus loss returns at once in ValidateTestFreq.
    const QString committed = txtTestFreq_->text();
    boxOpen_ = false;
    msgTestFreq_->setFocus(Qt::OtherFocusReason);
    txtTestFreq_->hide();
    // After a refill the grid already holds the stored texts, so only the flag is cleared, ready
    // for the next edit.
    if (testFreqRefilled_)
        testFreqRefilled_ = false;
    else
        setCellText(editCell_.row, editCell_.column, committed);
}

void TestChannelForm::boxEscape() {
    // boxOpen_ is cleared before the focus moves, so the focus loss commits nothing, and the cell
    // gets back the text it had when the box opened.
    boxOpen_ = false;
    setCellText(editCell_.row, editCell_.column, oldTestFreqText_);
    msgTestFreq_->setFocus(Qt::OtherFocusReason);
    txtTestFreq_->hide();
}

void TestChannelForm::hideBox() {
    // The cell is left as it is because it already mirrors what was typed; no commit is made here.
    boxOpen_ = false;
    txtTestFreq_->hide();
}

bool TestChannelForm::gridKey(QKeyEvent* key) {
    const TestFreqCell cell = currentCell();
    if (isEnter(key)) {
        const TestFreqRow row{ss(cellText(cell.row, 1)), ss(cellText(cell.row, 2))};
        // TestFreqCellToOpen picks the cell to open from the current cell and that row's texts; a
        // left click does the same in eventFilter.
        const TestFreqCell open = TestFreqCellToOpen(cell, row);
        EditTestFreqCell(open.row, open.column);
        return true;
    }
    const QString t = key->text();
    if (t.isEmpty() || !t.front().isPrint())
        return false; // moving keys, Tab and Esc are the grid's own
    // A frequency character opens the current cell with that character as its whole text and the
    // cursor at the end. It is marked edited so that leaving the box commits it even when nothing
    // more is typed.
    if (t.size() == 1 && isFrequencyCharacter(t.front())) {
        EditTestFreqCell(cell.row, cell.column);
        txtTestFreq_->setText(t);
        Field::of(txtTestFreq_)->markEdited();
        txtTestFreq_->end(false);
    }
    return true; // no other character does anything, a jump by letter included
}

bool TestChannelForm::eventFilter(QObject* watched, QEvent* event) {
    // Every key on the table goes to gridKey, and the table's own handling runs only when gridKey
    // returns false.
    if (watched == msgTestFreq_ && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(event));
    // A left-button release on the viewport opens the cell TestFreqCellToOpen chooses, and the
    // event is then still passed on.
    if (watched == msgTestFreq_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const TestFreqCell cell = currentCell();
        const TestFreqRow row{ss(cellText(cell.row, 1)), ss(cellText(cell.row, 2))};
        const TestFreqCell open = TestFreqCellToOpen(cell, row);
        EditTestFreqCell(open.row, open.column);
    }
    return EditorWindow::eventFilter(watched, event);
}

void TestChannelForm::cmdCloseClick() {
    // The warning appears on every close while the image differs from the Load snapshot; the
    // window closes either way.
    if (TestFreqChanged(document_.image, savedTestFreq_)) {
        const bool zh = session_.languageChinese;
        platform::MsgSpec spec;
        spec.text = zh ? QStringLiteral("测试频率数据已更改。\n在进入测试模式之前执行\"向对讲机写入数据\"。")
                       : QStringLiteral("Test Frequency data have changed.\n"
                                        "please execute write to radio before entering into Test Mode.");
        spec.title = zh ? QStringLiteral("警告") : QStringLiteral("Warning");
        spec.icon = platform::MsgIcon::Exclamation;
        platform::ask(spec, this);
    }
    EditorWindow::cmdCloseClick();
}

void TestChannelForm::UnloadStep() {
    // stopCommitting is called on every Field child before the base unload. boxOpen_ is cleared so
    // that a late commit of the box does nothing.
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    boxOpen_ = false;
    EditorWindow::UnloadStep();
}

void TestChannelForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    if (isMinimized())
        return;
    // The frame loses its box while the sub-window is maximised. It fills the window less a
    // 20-twip margin, kept at 0 or more for tiny sizes.
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    picTestFreq_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    picTestFreq_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

} // namespace karvo
