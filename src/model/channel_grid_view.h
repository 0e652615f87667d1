#pragma once

#include <string>

namespace karvo {

// Columns of the channel grid.
enum ChannelColumn {
    ColChannelNo = 0,
    ColRxFreq = 1,
    ColTxFreq = 2,
    ColDecode = 3,
    ColEncode = 4,
    ColPower = 5,
    ColWidth = 6,
    ColScanAdd = 7,
    ColOptSignal = 8,
    ColPttId = 9,
    ChannelGridColumns = 10
};

// Rows (title row included) and position of the channel grid, in twips.
struct ChannelGridLayout {
    int rows = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    bool operator==(const ChannelGridLayout&) const = default;
};

// The channel table window as the channel codec writes it: the grid, whose row 0 holds the titles
// and column 0 the channel numbers (channel n is row n), and the free-bytes label beside it.
// Cells outside the grid read as empty and ignore writes.
class ChannelGridView {
public:
    virtual ~ChannelGridView() = default;

    virtual std::string cellText(int row, int col) const = 0;
    virtual void setCellText(int row, int col, const std::string& text) = 0;

    virtual int gridColumnCount() const = 0;
    // Width of a column in twips; a column of width 0 is hidden.
    virtual int gridColumnWidth(int col) const = 0;
    virtual void setGridColumnWidth(int col, int twips) = 0;

    // Row count, the title row included.
    virtual int gridRowCount() const = 0;
    virtual ChannelGridLayout gridLayout() const = 0;
    // Sets the row count and the geometry; rows that appear are empty.
    virtual void setGridLayout(const ChannelGridLayout& layout) = 0;

    virtual void setFreeBytesText(const std::string& text) = 0;
};

} // namespace karvo
