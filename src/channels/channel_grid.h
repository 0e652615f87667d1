#pragma once

#include "model/channel_grid_view.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>

#include <vector>

namespace karvo {

// The channel table's grid. Row 0 and column 0 of the grid's coordinates are the title row and the
// channel-number column, shown as the table's own headers so that they stay put while it scrolls;
// channel n is row n. Geometry and column widths are kept in twips.
class ChannelGrid : public QTableWidget, public ChannelGridView {
    Q_OBJECT
public:
    explicit ChannelGrid(QWidget* parent = nullptr);

    std::string cellText(int row, int col) const override;
    void setCellText(int row, int col, const std::string& text) override;
    int gridColumnCount() const override { return static_cast<int>(widths_.size()); }
    int gridColumnWidth(int col) const override;
    void setGridColumnWidth(int col, int twips) override;
    int gridRowCount() const override { return layout_.rows; }
    ChannelGridLayout gridLayout() const override { return layout_; }
    void setGridLayout(const ChannelGridLayout& layout) override;
    void setFreeBytesText(const std::string& text) override;

    // The label that shows the free channel memory.
    void setFreeBytesLabel(QLabel* label) { freeBytesLabel_ = label; }
    QLabel* cornerLabel() const { return corner_; }

    // Current cell in grid coordinates (channel rows and field columns from 1); 0 when there is none.
    int currentGridRow() const;
    int currentGridColumn() const;
    // Moves the current cell; a change raises cellEntered once.
    void setCurrentGridCell(int row, int col);
    // Moves the current cell without raising cellEntered (the start position).
    void placeCurrentCell(int row, int col);

    // Rectangle of a cell in viewport coordinates, for the in-place editors.
    QRect cellRect(int row, int col) const;

    // Letters are meaningful keys on this grid; they never jump to rows.
    void keyboardSearch(const QString&) override {}

signals:
    // The current cell changed, by the user or by the program.
    void cellEntered(int row, int col);
    // A cell was clicked, after the current cell moved to it.
    void gridCellClicked(int row, int col);
    // A key on the grid; a handler that takes it accepts the event, else the grid handles it.
    void gridKeyPressed(QKeyEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    void onCurrentChanged(const QModelIndex& current);
    void applyColumnWidth(int col);

    std::vector<int> widths_;
    ChannelGridLayout layout_;
    QLabel* corner_;
    QPointer<QLabel> freeBytesLabel_;
    bool quiet_ = false;
};

} // namespace karvo
