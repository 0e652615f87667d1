/*
 * Adapts a QTableWidget to the ChannelGridView interface, using grid coordinates in which row 0 is
 * the horizontal header, column 0 is the vertical header, the top-left cell is a corner label, and
 * every other cell (r, c) is table item (r−1, c−1). Column widths are kept in twips in widths_ and
 * turned into pixel section sizes, with column 0 being the vertical header's width. layout_ holds
 * the row count including the title row. quiet_ stops cellEntered during programmatic moves, and
 * each key press is offered to gridKeyPressed before the table's own handling.
 */
#include "channels/channel_grid.h"

#include "platform/text.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace karvo {

namespace {
using platform::Twips;
constexpr int MinimumRowHeightTw = 250;
// Includes the channel-number column, so the table itself has one column fewer.
constexpr int GridColumns = 10;
} // namespace

// No rows until setGridLayout runs; widths_ has one entry per grid column, all 0.
ChannelGrid::ChannelGrid(QWidget* parent)
    : QTableWidget(0, GridColumns - 1, parent), widths_(GridColumns, 0), corner_(new QLabel(this)) {
    setObjectName("ChannelGrid");
    // Cells are never edited by the table; the in-place editors do it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    // No highlight: a selected or current cell looks like any other.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, pal.color(QPalette::Base));
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    setPalette(pal);

    // Headers ignore clicks and keep no highlight, since they serve as fixed title cells.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    // A minimum of 1 pixel lets narrow twips widths apply exactly.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(Twips::toPx(MinimumRowHeightTw));
    verticalHeader()->setDefaultSectionSize(Twips::toPx(MinimumRowHeightTw));
    // Each field column gets a header item now, so title text has somewhere to go.
    for (int c = 1; c < GridColumns; ++c)
        setHorizontalHeaderItem(c - 1, new QTableWidgetItem());

    corner_->setObjectName("ChannelGridCorner");
    corner_->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the corner label to the table beneath it.
    corner_->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    // cellClicked reports table coordinates; adding 1 gives grid coordinates.
    connect(this, &QTableWidget::cellClicked, this,
            [this](int r, int c) { emit gridCellClicked(r + 1, c + 1); });
}

// The range uses gridRowCount, which includes the title row. Example: cellText(3, 2) reads item(2,
// 1), and (0, 4) reads horizontal header 3.
std::string ChannelGrid::cellText(int row, int col) const {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= gridColumnCount())
        return {};
    if (row == 0 && col == 0)
        return ss(corner_->text());
    const QTableWidgetItem* it = row == 0   ? horizontalHeaderItem(col - 1)
                                 : col == 0 ? verticalHeaderItem(row - 1)
                                            : item(row - 1, col - 1);
    return it ? ss(it->text()) : std::string();
}

// Missing header or cell items are created on first write; new header items are centred.
void ChannelGrid::setCellText(int row, int col, const std::string& text) {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= gridColumnCount())
        return;
    if (row == 0 && col == 0) {
        corner_->setText(qs(text));
        return;
    }
    if (row == 0 || col == 0) {
        QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col - 1) : verticalHeaderItem(row - 1);
        if (!it) {
            it = new QTableWidgetItem();
            it->setTextAlignment(Qt::AlignCenter);
            row == 0 ? setHorizontalHeaderItem(col - 1, it) : setVerticalHeaderItem(row - 1, it);
        }
        it->setText(qs(text));
        return;
    }
    QTableWidgetItem* it = item(row - 1, col - 1);
    if (!it) {
        it = new QTableWidgetItem();
        setItem(row - 1, col - 1, it);
    }
    it->setText(qs(text));
}

int ChannelGrid::gridColumnWidth(int col) const {
    return col < 0 || col >= gridColumnCount() ? 0 : widths_[static_cast<std::size_t>(col)];
}

// Negative widths are stored as 0.
void ChannelGrid::setGridColumnWidth(int col, int twips) {
    if (col < 0 || col >= gridColumnCount())
        return;
    widths_[static_cast<std::size_t>(col)] = std::max(0, twips);
    applyColumnWidth(col);
}

// Column 0 sets the vertical header's width and re-lays the geometry so the corner label follows.
// Other columns are hidden at 0 pixels and resized otherwise.
void ChannelGrid::applyColumnWidth(int col) {
    const int px = Twips::toPx(widths_[static_cast<std::size_t>(col)]);
    if (col == 0) {
        verticalHeader()->setFixedWidth(px);
        updateGeometries();
        return;
    }
    horizontalHeader()->setSectionHidden(col - 1, px == 0);
    if (px > 0)
        horizontalHeader()->resizeSection(col - 1, px);
}

// setRowCount gets rows − 1 because row 0 is the header, so 17 rows gives 16 channels. quiet_
// covers any current-index change that removing rows causes.
void ChannelGrid::setGridLayout(const ChannelGridLayout& layout) {
    layout_ = layout;
    // A new row count moves no current cell as far as the window is concerned.
    quiet_ = true;
    setRowCount(std::max(0, layout.rows - 1));
    quiet_ = false;
    setGeometry(Twips::toPx(layout.left), Twips::toPx(layout.top), Twips::toPx(layout.width),
                Twips::toPx(layout.height));
}

void ChannelGrid::setFreeBytesText(const std::string& text) {
    // QPointer is null once the label is destroyed, so a later call does nothing.
    if (freeBytesLabel_)
        freeBytesLabel_->setText(qs(text));
}

// Current row in grid coordinates, found by adding 1 to the table row.
int ChannelGrid::currentGridRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int ChannelGrid::currentGridColumn() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

// An out-of-range cell, including row or column 0, gives an invalid index and is ignored.
// currentChanged fires only when the index actually differs.
void ChannelGrid::setCurrentGridCell(int row, int col) {
    const QModelIndex i = model()->index(row - 1, col - 1);
    if (i.isValid())
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

// The flag is cleared again right after the move.
void ChannelGrid::placeCurrentCell(int row, int col) {
    quiet_ = true;
    setCurrentGridCell(row, col);
    quiet_ = false;
}

QRect ChannelGrid::cellRect(int row, int col) const {
    return visualRect(model()->index(row - 1, col - 1));
}

// A move to no cell raises nothing.
void ChannelGrid::onCurrentChanged(const QModelIndex& current) {
    if (quiet_ || !current.isValid())
        return;
    emit cellEntered(current.row() + 1, current.column() + 1);
}

// The event is set ignored first, so a handler's accept can be seen. If none accepts it, it is
// accepted again, the state it arrived in, before the table's navigation handles it.
void ChannelGrid::keyPressEvent(QKeyEvent* event) {
    event->ignore();
    emit gridKeyPressed(event);
    if (event->isAccepted())
        return;
    event->accept();
    QTableWidget::keyPressEvent(event);
}

// After the base class lays out the headers, the corner label is sized to their meeting point and
// raised above them.
void ChannelGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    const int frame = frameWidth();
    corner_->setGeometry(frame, frame, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

} // namespace karvo
