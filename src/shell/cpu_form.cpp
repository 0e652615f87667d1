/*
 * A modal dialog that shows the document's image as a grid of hex bytes, where cell (r, c) is byte
 * r * 16 + c. It edits single bytes in place and writes the whole grid back on OK. Keys and clicks
 * on the grid reach eventFilter, which opens the GridCellEditor over the current cell. The editor
 * reports its leaving keys to editorLeft and a focus loss to commitEdit. Edits live only in the
 * grid's texts until StoreMemoryMap parses every cell into the image, so Cancel leaves the image
 * untouched. OnMemoryMap runs the dialog, unloads the editor windows and treats a changed band or
 * model code as a replaced image.
 */
#include "shell/cpu_form.h"

#include "frame/grid_cell_editor.h"
#include "frame/image_replaced.h"

#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace karvo {

namespace {

using platform::Twips;

constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kGridWidth = 7980;
constexpr int kGridHeight = 3840;
// The row height in twips, set as the grid's default row size.
constexpr int kRowHeight = 240;

// Two uppercase hex digits, zero-padded: 10 gives "0A".
QString hexByte(int v) {
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

bool isHexDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A hexadecimal digit key on the main keyboard or the keypad, as the grid takes it.
std::optional<QChar> hexDigitKey(const QKeyEvent* event) {
    // Keys with Ctrl, Alt or Meta give nothing. The key code decides rather than the typed text,
    // so both 'a' and 'A' give 'A', and keypad digits share the main digit codes.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_F)
        return QChar('A' + (key - Qt::Key_A));
    return std::nullopt;
}

// Takes a decimal digit or an uppercase hex letter: 'B' gives 11 and '7' gives 7. commitEdit keeps
// the cells to such characters.
int digitValue(QChar c) {
    return c > QLatin1Char('9') ? c.unicode() - 'A' + 10 : c.unicode() - '0';
}

} // namespace

CPUForm::CPUForm(const Session& session, Document& document, QWidget* parent)
    : QDialog(parent), session_(session), document_(document),
      msgMemory_(new QTableWidget(RowCount, ColumnCount, this)), txtMemory_(new QLineEdit(this)),
      lblAddr_(new QLabel(QStringLiteral("0000"), this)), cmdOK_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)),
      cellEditor_(new GridCellEditor(
          *txtMemory_, {2, isHexDigit, true, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}, {}}, this)) {
    setObjectName("CPUForm");
    msgMemory_->setObjectName("msgMemory");
    txtMemory_->setObjectName("txtMemory");
    lblAddr_->setObjectName("lblAddr");
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_->setObjectName("cmdCancel");

    setWindowFlags(platform::FixedDialogFlags);
    setFixedSize(Twips::toPx(8340), Twips::toPx(5025));
    Twips::place(msgMemory_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    Twips::place(lblAddr_, 240, 4200, 1215, 330);
    Twips::place(cmdOK_, 4560, 4140, 1215, 405);
    Twips::place(cmdCancel_, 6240, 4140, 1215, 405);

    msgMemory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgMemory_->setSelectionMode(QAbstractItemView::SingleSelection);
    msgMemory_->setSelectionBehavior(QAbstractItemView::SelectItems);
    msgMemory_->setTabKeyNavigation(false);
    msgMemory_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msgMemory_->horizontalHeader()->setSectionsClickable(false);
    msgMemory_->horizontalHeader()->setMinimumSectionSize(0);
    msgMemory_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msgMemory_->verticalHeader()->setSectionsClickable(false);
    msgMemory_->verticalHeader()->setMinimumSectionSize(0);
    msgMemory_->verticalHeader()->setDefaultSectionSize(Twips::toPx(kRowHeight));

    lblAddr_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblAddr_->setAlignment(Qt::AlignCenter);
    txtMemory_->setContextMenuPolicy(Qt::NoContextMenu);

    msgMemory_->installEventFilter(this);
    msgMemory_->viewport()->installEventFilter(this);
    connect(cellEditor_, &GridCellEditor::leaveKey, this, &CPUForm::editorLeft);
    connect(cellEditor_, &GridCellEditor::focusLeft, this, &CPUForm::commitEdit);
    // The address label follows the current cell however it moves: keys, clicks or advance.
    connect(msgMemory_, &QTableWidget::currentCellChanged, this, [this] { ShowCellAddress(); });
    // Scrolling away from an open edit cancels it, as Esc does.
    for (QScrollBar* bar : {msgMemory_->verticalScrollBar(), msgMemory_->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (cellEditor_->isOpen())
                cancelEdit();
        });
    // OK stores the grid; Cancel rejects without touching the image.
    connect(cmdOK_, &QPushButton::clicked, this, &CPUForm::StoreMemoryMap);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    Load();
}

// Hiding the dialog on its way out takes the focus from an open cell box; its commit must not
// reach a window that is already half gone.
CPUForm::~CPUForm() {
    cellEditor_->disconnect(this);
}

void CPUForm::Load() {
    const bool chinese = session_.languageChinese;
    setWindowTitle(str(StringId::MemoryMap, chinese));
    cmdOK_->setText(str(StringId::OK, chinese));
    cmdCancel_->setText(str(StringId::Cancel, chinese));
    // An editor still open from before is closed without committing.
    cellEditor_->close();

    QStringList headers;
    for (int c = 0; c < ColumnCount; ++c)
        headers << QString::number(c, 16).toUpper();
    msgMemory_->setHorizontalHeaderLabels(headers);
    // 7980 / 19 gives 420 twips per byte column, and the row labels get 2 * 7980 / 19 = 840 twips.
    const int unit = kGridWidth / 19;
    msgMemory_->horizontalHeader()->setDefaultSectionSize(Twips::toPx(unit));
    msgMemory_->verticalHeader()->setFixedWidth(Twips::toPx(2 * kGridWidth / 19));

    QStringList labels;
    for (int r = 0; r < RowCount; ++r)
        labels << QStringLiteral("%1_").arg(r, 3, 16, QLatin1Char('0')).toUpper();
    msgMemory_->setVerticalHeaderLabels(labels);
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(hexByte(document_.image.at(r * 16 + c)));
            item->setTextAlignment(Qt::AlignCenter);
            // Selectable but not editable; edits go only through the overlaid cell editor.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            msgMemory_->setItem(r, c, item);
        }
    setCurrentCell(1, 1);
    ShowCellAddress();
}

// These helpers number rows and columns from 1, QTableWidget from 0.
QString CPUForm::cellText(int row, int column) const {
    return msgMemory_->item(row - 1, column - 1)->text();
}
QString CPUForm::rowLabel(int row) const {
    return msgMemory_->verticalHeaderItem(row - 1)->text();
}
QString CPUForm::columnHeader(int column) const {
    return msgMemory_->horizontalHeaderItem(column - 1)->text();
}
int CPUForm::currentRow() const {
    return msgMemory_->currentRow() + 1;
}
int CPUForm::currentColumn() const {
    return msgMemory_->currentColumn() + 1;
}
void CPUForm::setCurrentCell(int row, int column) {
    msgMemory_->setCurrentCell(row - 1, column - 1);
}

void CPUForm::ShowCellAddress() {
    // With no current cell, row or column comes out as 0 and the label keeps its text. Otherwise
    // the first three characters of the row label and the column header make the address: row
    // "01A_" and column "7" show "01A7".
    if (currentRow() < 1 || currentColumn() < 1)
        return;
    lblAddr_->setText(rowLabel(currentRow()).left(3) + columnHeader(currentColumn()));
}

bool CPUForm::isEditing() const {
    return cellEditor_->isOpen();
}

void CPUForm::EditMemoryCell(int row, int column, const QString& typed) {
    setCurrentCell(row, column);
    cellEditor_->open(GridCellEditor::CellRect(*msgMemory_, row - 1, column - 1, this),
                      msgMemory_->item(row - 1, column - 1)->text(), typed);
}

void CPUForm::commitEdit() {
    // When take() gives nothing, the cell is left unchanged.
    const std::optional<QString> typed = cellEditor_->take();
    if (!typed)
        return;
    // Non-hex characters are dropped, letters are uppercased and the last two are kept. An empty
    // result becomes "FF" and a single digit gets a leading zero: "a" gives "0A" and "1f3" gives
    // "F3".
    QString text;
    for (QChar c : *typed)
        if (isHexDigit(c))
            text += c.toUpper();
    text = text.right(2);
    if (text.isEmpty())
        text = QStringLiteral("FF");
    else if (text.size() == 1)
        text.prepend(QLatin1Char('0'));
    // The current item is the edited cell, because EditMemoryCell made it current before opening.
    msgMemory_->currentItem()->setText(text);
}

void CPUForm::cancelEdit() {
    cellEditor_->close();
    msgMemory_->setFocus();
}

void CPUForm::advance() {
    // Moves one cell right, wrapping to the first column of the next row; at the last cell it
    // stays put. Example: from (3, ColumnCount) it goes to (4, 1).
    int row = currentRow(), column = currentColumn();
    if (column < ColumnCount) {
        ++column;
    } else if (row < RowCount) {
        ++row;
        column = 1;
    } else {
        return;
    }
    setCurrentCell(row, column);
    msgMemory_->scrollToItem(msgMemory_->currentItem());
}

bool CPUForm::gridKeyDown(QKeyEvent* event) {
    const int key = event->key();
    // A keypad comma opens the cell just as Return and Enter do.
    const bool keypadSeparator = key == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || keypadSeparator) {
        EditMemoryCell(currentRow(), currentColumn());
        return true;
    }
    // A hex digit opens the current cell with that digit as the typed input; any other key goes on
    // to the grid.
    if (const auto digit = hexDigitKey(event)) {
        EditMemoryCell(currentRow(), currentColumn(), QString(*digit));
        return true;
    }
    return false;
}

void CPUForm::editorLeft(int key) {
    // Esc drops the edit. Return or Enter commits it, gives the grid back the focus and moves to
    // the next cell.
    if (key == Qt::Key_Escape) {
        cancelEdit();
        return;
    }
    commitEdit();
    msgMemory_->setFocus();
    advance();
}

bool CPUForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == msgMemory_ && event->type() == QEvent::KeyPress)
        return gridKeyDown(static_cast<QKeyEvent*>(event));
    if (watched == msgMemory_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A left click on a cell opens it, and the release is still passed on to the viewport.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && msgMemory_->currentItem())
            EditMemoryCell(currentRow(), currentColumn());
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void CPUForm::keyPressEvent(QKeyEvent* event) {
    // Esc does not cancel the memory map.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CPUForm::StoreMemoryMap() {
    // An open edit is committed first so its text is in the grid. Each cell's two characters then
    // become one byte: "3C" gives 3 * 16 + 12 = 60, stored at 16 * (r - 1) + (c - 1).
    commitEdit();
    for (int r = 1; r <= RowCount; ++r)
        for (int c = 1; c <= ColumnCount; ++c) {
            const QString text = cellText(r, c);
            const int value = digitValue(text[0]) * 16 + digitValue(text[1]);
            document_.image.set(16 * (r - 1) + (c - 1), static_cast<std::uint8_t>(value));
        }
    accept();
}

bool OnMemoryMap(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                 QWidget* parent) {
    // The codes are read before the dialog runs so that a change made by storing can be seen
    // afterwards.
    const std::uint8_t bandCode = document.image.bandCode();
    const std::uint8_t modelCode = document.image.modelCode();
    bool stored = false;
    {
        // The dialog lives in its own block so it is destroyed before the editor windows are
        // unloaded.
        CPUForm form(session, document, parent);
        stored = platform::execDialog(form) == QDialog::Accepted;
    }
    // The editor windows are unloaded whether the dialog was accepted or not.
    bench.unloadEditorWindows();
    if (document.image.bandCode() == bandCode && document.image.modelCode() == modelCode) {
        // The grid must show the bytes just stored, or a later store of a row would write its old
        // texts back over them.
        if (stored)
            bench.refreshChannelGrid();
        // false: the image keeps its band and model codes.
        return false;
    }
    // A changed band or model code is handled as a replaced image, and true reports that to the
    // caller.
    AfterImageReplaced(ImageChange::MemoryMap, document, session, testMode, bench);
    return true;
}

} // namespace karvo
