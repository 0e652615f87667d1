#pragma once

#include "model/channel_grid_view.h"

#include <string>
#include <vector>

namespace karvo::test {

// An in-memory channel grid: ten columns, rows as laid out, every cell a plain text.
class PlainGrid : public ChannelGridView {
public:
    explicit PlainGrid(int rows = 17, int columns = 10);

    std::string cellText(int row, int col) const override;
    void setCellText(int row, int col, const std::string& text) override;
    int gridColumnCount() const override { return static_cast<int>(widths_.size()); }
    int gridColumnWidth(int col) const override;
    void setGridColumnWidth(int col, int twips) override;
    int gridRowCount() const override { return static_cast<int>(cells_.size()); }
    ChannelGridLayout gridLayout() const override { return layout_; }
    void setGridLayout(const ChannelGridLayout& layout) override;
    void setFreeBytesText(const std::string& text) override { freeBytes = text; }

    // Every cell of a row, columns 1 to 9.
    std::vector<std::string> row(int r) const;
    // Fills every cell with a marker text, to see which cells a write touched.
    void fillAll(const std::string& text);

    std::string freeBytes;
    int cellWrites = 0;

private:
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> widths_;
    ChannelGridLayout layout_;
};

} // namespace karvo::test
