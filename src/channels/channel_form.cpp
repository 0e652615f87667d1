/*
 * Builds the channel table window: a panel holding the channel grid, the Close, Channel Edit and
 * Help buttons, the free-memory labels, and two in-place cell editors placed on the grid's
 * viewport and driven by CellEditors. Grid signals for cell entry, clicks, keys and scrolling lead
 * to EnterCell, GridClick, GridKeyDown and GridScroll. EnterCell writes the shared ChannelCursor
 * and refreshes the caption, the Window menu entry and the free-memory count. Load must run before
 * the window is used; the refresh and layout calls then re-enter the cell the grid stands on.
 * Closing only hides the window, and Unload runs only once the exit is confirmed.
 */
#include "channels/channel_form.h"

#include "channels/cell_editors.h"
#include "channels/channel_grid.h"
#include "frame/editor_window.h"
#include "frame/grid_cell_editor.h"
#include "frame/window_menu.h"
#include "model/bcd.h"
#include "model/captions.h"
#include "model/channel_codec.h"
#include "model/channel_translate.h"
#include "model/tone_list.h"
#include "platform/context_menu.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

namespace karvo {

namespace {
using platform::Twips;

// Window size in twips; Load converts it to pixels for the host frame.
constexpr int WindowWidthTw = 12000;
constexpr int WindowHeightTw = 6500;
constexpr int PanelMarginTw = 20;
constexpr int HelpContextGrid = 4101;
// EnterCell sets the grid's help context to this base plus the current grid column, for the field
// columns only.
constexpr int HelpContextColumnBase = 4100;
constexpr int HelpContextClose = 4100;
constexpr int HelpContextChannelEdit = 4110;
constexpr const char* HelpContextProperty = "helpContext";

} // namespace

// Members are built in their declaration order, and editors_ is declared last, so the grid, input
// box and list it takes by reference already exist. The two editors are children of the grid's
// viewport, the same coordinates cellRect returns.
ChannelForm::ChannelForm(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
                         WindowMenu& windows, QWidget* parent)
    : QWidget(parent), document_(document), session_(session), cursor_(cursor), codec_(codec),
      windowMenu_(windows), Picture1_(new QFrame(this)), ChannelGrid_(new ChannelGrid(Picture1_)),
      cmdClose_(new QPushButton(Picture1_)), cmdChannelEdit_(new QPushButton(Picture1_)),
      cmdHelp_(new QPushButton(Picture1_)), LabFreeArea_(new QLabel(Picture1_)),
      LabBlankChannel_(new QLabel(Picture1_)), txtInputBox_(new QLineEdit(ChannelGrid_->viewport())),
      comInputStep_(new QComboBox(ChannelGrid_->viewport())),
      editors_(new CellEditors(document, session, cursor, codec, *ChannelGrid_, *txtInputBox_, *comInputStep_,
                               this)) {
    setObjectName("ChannelForm");
    Picture1_->setObjectName("Picture1");
    cmdClose_->setObjectName("cmdClose");
    cmdChannelEdit_->setObjectName("cmdChannelEdit");
    cmdHelp_->setObjectName("cmdHelp");
    LabFreeArea_->setObjectName("LabFreeArea");
    LabBlankChannel_->setObjectName("LabBlankChannel");
    txtInputBox_->setObjectName("txtInputBox");
    // KeepEditorKeysOffGrid is applied to the grid before the list editor is named and set up.
    KeepEditorKeysOffGrid(*ChannelGrid_);
    comInputStep_->setObjectName("comInputStep");

    LabFreeArea_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabBlankChannel_->setAlignment(Qt::AlignCenter);
    LabBlankChannel_->setFrameShape(QFrame::Box);
    // The list editor is editable, so a value can be typed as well as picked.
    comInputStep_->setEditable(true);
    SuppressContextMenu(txtInputBox_);
    SuppressContextMenu(comInputStep_->lineEdit());
    // Both editors stay hidden until a cell edit starts.
    txtInputBox_->hide();
    comInputStep_->hide();
    // setFreeBytesText calls on the grid now write to the free-bytes count label.
    ChannelGrid_->setFreeBytesLabel(LabBlankChannel_);

    // Below the grid of 16 channels.
    LabFreeArea_->setGeometry(Twips::rect(120, 4680, 1900, 330));
    LabBlankChannel_->setGeometry(Twips::rect(2100, 4680, 900, 330));
    cmdChannelEdit_->setGeometry(Twips::rect(6900, 4640, 1600, 400));
    cmdClose_->setGeometry(Twips::rect(8640, 4640, 1100, 400));
    cmdHelp_->setGeometry(Twips::rect(9880, 4640, 1100, 400));

    // Help contexts are kept as dynamic properties on each widget.
    cmdClose_->setProperty(HelpContextProperty, HelpContextClose);
    cmdChannelEdit_->setProperty(HelpContextProperty, HelpContextChannelEdit);

    connect(cmdClose_, &QPushButton::clicked, this, &ChannelForm::cmdClose_Click);
    connect(cmdChannelEdit_, &QPushButton::clicked, this, &ChannelForm::channelEditRequested);
    connect(ChannelGrid_, &ChannelGrid::cellEntered, this, &ChannelForm::EnterCell);
    // The clicked row and column are dropped; GridClick reads the current cell after
    // RedirectColumn may have moved it.
    connect(ChannelGrid_, &ChannelGrid::gridCellClicked, this, [this] { GridClick(); });
    connect(ChannelGrid_, &ChannelGrid::gridKeyPressed, this, &ChannelForm::GridKeyDown);
    // Either scroll bar moving closes an open editor through GridScroll.
    for (QScrollBar* bar : {ChannelGrid_->horizontalScrollBar(), ChannelGrid_->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ChannelForm::GridScroll);

    // The in-place editors: Window entry 0 and the channel editor follow the edited row.
    connect(editors_, &CellEditors::editorOpenedOnRow, this, [this](int row) {
        // An editor opening on a row renames Window entry 0 for that channel, even when the cell
        // was not entered through EnterCell.
        windowMenu_.setEntryCaption(EntryChannel, qs(ChannelWindowCaption(row, session_.languageChinese)));
        if (windowMenu_.isOpen(EntryChannelEdit))
            emit setEditChannelRequested(row);
    });
    // The editors ask for a recount after a store that can change the free memory.
    connect(editors_, &CellEditors::freeAreaRecountRequested, this, &ChannelForm::UpdateFreeArea);
    // The open channel editor shows every edit of its channel's row.
    connect(editors_, &CellEditors::rowLoaded, this, [this](int row) { emit tableRowLoaded(row); });
    // Signal to signal: a stored cell is passed on unchanged.
    connect(editors_, &CellEditors::cellStored, this, &ChannelForm::tableCellStored);
}

// Inside an MDI area the subwindow frame is what must be hidden, resized or retitled; standing
// alone, the form is its own frame.
QWidget* ChannelForm::host() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

void ChannelForm::hideWindow() {
    host()->hide();
}

// Captions carry a leading space. The grid layout comes first, because InitialColumnWidths reads
// the layout width it sets. The start cell is placed quietly, so no cellEntered fires; the current
// channel is then set to 1 directly.
void ChannelForm::Load() {
    const bool zh = session_.languageChinese;
    cmdHelp_->hide();
    const QString caption = " " + str(StringId::WindowChannelInformation, zh);
    setWindowTitle(caption);
    host()->setWindowTitle(caption);
    host()->resize(Twips::toPx(WindowWidthTw), Twips::toPx(WindowHeightTw));

    ChannelGrid_->setProperty(HelpContextProperty, HelpContextGrid);
    cmdClose_->setText(str(StringId::Close, zh));
    cmdHelp_->setText(str(StringId::Help, zh));
    cmdChannelEdit_->setText(str(StringId::ChannelEdit, zh));
    LabFreeArea_->setText(str(StringId::FreeAreaBytes, zh));

    karvo::LayoutChannelGrid(document_, *ChannelGrid_);
    ApplyGridFormat(*ChannelGrid_, ChannelGridFormat(zh, document_.channelCount()));
    // Widths come from the laid-out grid width and are given in twips per grid column, column 0
    // included.
    const auto widths = InitialColumnWidths(ChannelGrid_->gridLayout().width);
    for (int c = 0; c < ChannelGridColumns; ++c)
        ChannelGrid_->setGridColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    // The signalling columns start hidden; LayoutAfterTransfer shows them.
    cursor_.signallingColumnsShown = false;

    codec_.buildToneLists(zh);

    // Placed quietly: EnterCell does not run here, so the caption set above stays.
    ChannelGrid_->placeCurrentCell(1, ColRxFreq);
    ResetChannelFormEditors();
    cursor_.currentChannel = 1;
}

// Unlike ShowChannelCaption, this caption comes from ResetChannelWindowCaption, and Window entry 0
// is not renamed.
void ChannelForm::ApplyLanguage() {
    const bool zh = session_.languageChinese;
    const QString caption = qs(ResetChannelWindowCaption(zh));
    setWindowTitle(caption);
    host()->setWindowTitle(caption);
    cmdClose_->setText(str(StringId::Close, zh));
    cmdHelp_->setText(str(StringId::Help, zh));
    cmdChannelEdit_->setText(str(StringId::ChannelEdit, zh));
    LabFreeArea_->setText(str(StringId::FreeAreaBytes, zh));
    TranslateChannelGrid(document_, session_.languageChinese, *ChannelGrid_);
}

ChannelForm::~ChannelForm() {
    // The cell editors watch the grid's boxes: they go first, so no event of a box being destroyed
    // reaches them.
    delete editors_;
    // GridScroll tests editors_ for null, so any scroll signal after this point does nothing.
    editors_ = nullptr;
}

void ChannelForm::HideCellEditors() {
    // Hidden without storing: the image they were opened on may be gone.
    editors_->hideEditors();
}

// Not quiet: if the current cell changes, cellEntered fires and EnterCell updates the cursor and
// caption.
void ChannelForm::SelectFirstCell() {
    ChannelGrid_->setCurrentGridCell(1, 1);
}

// Column 0 stands for the whole row. A field column takes its text from the codec at index column
// − ColRxFreq, so ColRxFreq reads ChannelText 0 and ColRxFreq+2 reads the third text. Any other
// column changes nothing.
void ChannelForm::ShowChannelChange(ChannelChange change) {
    if (change.column == 0) {
        ShowChannelTextsInRow(codec_, *ChannelGrid_, change.channel);
        // The store may have made the channel or emptied it.
        UpdateFreeArea();
    } else if (change.column >= ColRxFreq && change.column <= ColPttId) {
        ChannelGrid_->setCellText(change.channel, change.column,
                                  codec_.text(static_cast<ChannelText>(change.column - ColRxFreq)));
    }
}

void ChannelForm::RefreshChannelGrid() {
    // A finished transfer may have brought another model: its rows first.
    karvo::RefreshChannelGrid(document_, session_.languageChinese, cursor_, codec_, *ChannelGrid_,
                              session_.transferMode == TransferMode::Finished);
    // Runs after the refresh, because the refresh may have reset the current channel.
    EnterStandingCell();
}

void ChannelForm::LayoutChannelGrid() {
    karvo::LayoutChannelGrid(document_, *ChannelGrid_);
    EnterStandingCell();
}

// With no current cell, the start is row 1 at ColRxFreq. A row past the channel count is clamped
// to it: standing on row 20 after a refresh to 16 channels gives row 16.
void ChannelForm::EnterStandingCell() {
    // A refresh resets the current channel and a new row count moves the grid's cell quietly:
    // the cell entry runs again, so that an edit lands in the channel the caption names.
    int row = ChannelGrid_->currentGridRow();
    int col = ChannelGrid_->currentGridColumn();
    const int rows = document_.channelCount();
    if (row < 1 || col < 1) {
        row = 1;
        col = ColRxFreq;
    }
    row = std::min(row, rows);
    // Quiet placement; EnterCell below is called directly, and only when needed.
    ChannelGrid_->placeCurrentCell(row, col);
    const ChannelCursor& cursor = cursor_;
    // Only the row is compared, so a column change alone does not re-enter the cell.
    if (row == cursor.currentRow && row == cursor.currentChannel)
        return; // already entered: the caption stays as it is
    EnterCell(row, col);
}

// Counted from the grid's cells rather than the document, so it matches what the table shows.
void ChannelForm::UpdateFreeArea() {
    LabBlankChannel_->setText(QString::number(FreeBytesFromGrid(document_, *ChannelGrid_)));
}

// The same order as Load: layout first, because TransferColumnWidths reads its width. The transfer
// format and widths then show every column.
void ChannelForm::LayoutAfterTransfer() {
    karvo::LayoutChannelGrid(document_, *ChannelGrid_);
    const int channels = document_.channelCount();
    ApplyGridFormat(*ChannelGrid_, TransferGridFormat(session_.languageChinese, channels));
    const auto widths = TransferColumnWidths(ChannelGrid_->gridLayout().width);
    for (int c = 0; c < ChannelGridColumns; ++c)
        ChannelGrid_->setGridColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    // Marks the signalling columns as shown for the shared cursor, before the widened columns are
    // filled.
    cursor_.signallingColumnsShown = true;
    // The read wrote its rows while these columns were hidden.
    FillWidenedColumns(document_, session_.languageChinese, codec_, *ChannelGrid_);
    EnterStandingCell();
}

// The free-memory text comes from FreeChannelBytes on the model flag with 0 as the second
// argument, not from the grid.
void ChannelForm::ResetChannelFormEditors() {
    editors_->hideEditors();
    cursor_.currentChannel = 1;
    LabBlankChannel_->setText(QString::number(FreeChannelBytes(document_.eightChannelModel, 0)));
}

// The form, its host frame and Window entry 0 all get the same caption.
void ChannelForm::ShowChannelCaption(int channel) {
    const QString caption = qs(ChannelWindowCaption(channel, session_.languageChinese));
    setWindowTitle(caption);
    host()->setWindowTitle(caption);
    windowMenu_.setEntryCaption(EntryChannel, caption);
}

// The signal is raised before the in-place editor opens on the cell.
void ChannelForm::BeginCellEdit(int row, int col, const QString& typed) {
    emit cellEditRequested(row, col, typed);
    editors_->ShowCellEditor(row, col, typed);
}

void ChannelForm::OnActivate() {
    windowMenu_.CheckWindowItem(EntryChannel);
}

// The Window menu is updated after the frame is hidden.
void ChannelForm::cmdClose_Click() {
    hideWindow(); // its own frame, held by a registry or not
    windowMenu_.CloseChannelWindow();
}

// Whatever the outcome, the frame is hidden, the channel editor is told to hide and the Window
// menu entries are closed. The close is accepted, and Unload runs, only when the exit is
// confirmed; otherwise the event is ignored and the form lives on hidden.
void ChannelForm::closeEvent(QCloseEvent* event) {
    hideWindow();
    emit hideChannelEditorRequested();
    windowMenu_.setOpen(EntryChannel, false);
    windowMenu_.setOpen(EntryChannelEdit, false);
    windowMenu_.HideWindowMenuIfIdle();
    windowMenu_.hideEntry(EntryChannel);
    if (!windowMenu_.exitConfirmed()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

void ChannelForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Close All, the close box and Close hide the frame; a minimised frame only hides its content.
    if (event->spontaneous() || host() == this || !host()->isHidden())
        return;
    // Read by showEvent on the next programmatic show.
    putAway_ = true;
    editors_->putAway();
}

void ChannelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show, or one with no put-away before it, keeps the focus the frame restores.
    if (event->spontaneous() || !putAway_)
        return;
    putAway_ = false;
    // The frame would hand the keyboard back to the control it last had, a closed cell box or the
    // Close button; the table opens again with the grid in it, as it first did.
    ChannelGrid_->setFocus(Qt::OtherFocusReason);
}

void ChannelForm::Unload() {
    windowMenu_.setOpen(EntryChannel, false);
    windowMenu_.setOpen(EntryChannelEdit, false);
    windowMenu_.HideWindowMenuIfIdle();
    windowMenu_.hideEntry(EntryChannel);
}

// While minimised the sizes are meaningless and are skipped. The panel fills the form less a
// margin of 20 twips on the right and bottom, with both sizes clamped at 0; a maximised frame
// drops the panel's box.
void ChannelForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (host()->isMinimized())
        return;
    Picture1_->setFrameShape(host()->isMaximized() ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(PanelMarginTw);
    Picture1_->setGeometry(0, 0, std::max(0, width() - margin), height() > margin ? height() - margin : 0);
}

// Grid coordinates, where row 0 and column 0 are the headers; outside the grid this is empty.
QString ChannelForm::text(int row, int col) const {
    return qs(ChannelGrid_->cellText(row, col));
}

// Row and channel are the same number, because channel n is row n. The help context changes only
// on field columns; other columns keep the previous one.
void ChannelForm::EnterCell(int row, int col) {
    cursor_.currentRow = row;
    cursor_.currentColumn = col;
    cursor_.currentChannel = row;
    ShowChannelCaption(row);
    if (windowMenu_.isOpen(EntryChannelEdit))
        emit setEditChannelRequested(row);
    if (col >= ColRxFreq && col <= ColPttId)
        ChannelGrid_->setProperty(HelpContextProperty, HelpContextColumnBase + col);
    UpdateFreeArea();
}

// A row with an empty RX cell is always moved to RX; otherwise Encode moves to TX while TX is
// empty. The move is not quiet, so EnterCell runs. Example: clicking Decode on a row with no RX
// lands on RX.
void ChannelForm::RedirectColumn() {
    const int row = ChannelGrid_->currentGridRow();
    const int col = ChannelGrid_->currentGridColumn();
    if (row < 1)
        return;
    if (text(row, ColRxFreq).isEmpty() && col != ColRxFreq)
        ChannelGrid_->setCurrentGridCell(row, ColRxFreq);
    else if (text(row, ColTxFreq).isEmpty() && col == ColEncode)
        ChannelGrid_->setCurrentGridCell(row, ColTxFreq);
}

// The edit starts on the cell as RedirectColumn left it.
void ChannelForm::GridClick() {
    RedirectColumn();
    BeginCellEdit(ChannelGrid_->currentGridRow(), ChannelGrid_->currentGridColumn());
}

// The key is posted, not sent, so the editor handles it after the scroll has finished.
void ChannelForm::GridScroll() {
    // An open in-place editor closes as Esc closes it, keeping a typed frequency.
    if (!editors_ || !editors_->editorVisible())
        return;
    if (QWidget* focus = QApplication::focusWidget())
        QCoreApplication::postEvent(
            focus, new QKeyEvent(QEvent::KeyPress, editors_->scrollCloseKey(), Qt::NoModifier));
}

// Keys the handler does not accept go to the table's own navigation. With no current cell nothing
// is taken. Enter, Return and the keypad separator act as a click.
void ChannelForm::GridKeyDown(QKeyEvent* event) {
    const int row = ChannelGrid_->currentGridRow();
    const int col = ChannelGrid_->currentGridColumn();
    if (row < 1)
        return;
    const int key = event->key();
    // The keypad's separator key arrives as a keypad comma.
    const bool keypadSeparator = key == Qt::Key_Comma && (event->modifiers() & Qt::KeypadModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter || keypadSeparator) {
        event->accept();
        GridClick();
        return;
    }

    // Digits give their own character; the period counts only from the keypad.
    QString typed;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        typed = QString(QChar('0' + (key - Qt::Key_0)));
    else if (key == Qt::Key_Period && (event->modifiers() & Qt::KeypadModifier))
        typed = ".";
    // Qt key codes for letters equal their upper-case characters, so Key_D gives "D".
    const bool letter = key == Qt::Key_D || key == Qt::Key_I || key == Qt::Key_N;
    if (letter)
        typed = QString(QChar(key));
    if (typed.isEmpty())
        return; // the grid's own handling
    // Accepted from here on: a digit in a column outside the switch, or a letter outside the tone
    // columns, is swallowed rather than moving the grid.
    event->accept();
    if (letter && col != ColDecode && col != ColEncode)
        return;

    const bool rxEmpty = text(row, ColRxFreq).isEmpty();
    const bool txEmpty = text(row, ColTxFreq).isEmpty();
    // A cell that needs an empty RX or TX first is moved there; each move raises cellEntered
    // before the edit starts.
    switch (col) {
    case ColRxFreq:
        BeginCellEdit(row, ColRxFreq, typed);
        break;
    case ColTxFreq:
        if (rxEmpty)
            ChannelGrid_->setCurrentGridCell(row, ColRxFreq);
        // Reads the column again, as it may have just moved to RX.
        BeginCellEdit(row, ChannelGrid_->currentGridColumn(), typed);
        break;
    case ColDecode:
        // The typed key is dropped when moving to RX, because a tone letter or digit typed for
        // Decode does not start a frequency.
        if (rxEmpty) {
            ChannelGrid_->setCurrentGridCell(row, ColRxFreq);
            BeginCellEdit(row, ColRxFreq);
        } else {
            BeginCellEdit(row, ColDecode, typed);
        }
        break;
    case ColEncode:
        if (rxEmpty)
            ChannelGrid_->setCurrentGridCell(row, ColRxFreq);
        else if (txEmpty)
            ChannelGrid_->setCurrentGridCell(row, ColTxFreq);
        // After a move the edit starts empty. Example: "N" typed on Encode with RX filled and TX
        // empty moves to TX and opens it blank.
        BeginCellEdit(row, ChannelGrid_->currentGridColumn(), rxEmpty || txEmpty ? QString() : typed);
        break;
    default:
        break;
    }
}

} // namespace karvo
