/*
 * Keeps a channel grid in memory: a table of texts, rows by columns, one width per column, and the
 * last layout set. Reads outside the table give an empty text and writes there do nothing, so
 * cellWrites counts only the writes that land.
 */
#include "plain_grid.h"

namespace karvo::test {

PlainGrid::PlainGrid(int rows, int columns)
    : cells_(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns))),
      widths_(static_cast<std::size_t>(columns), 1000) {
    layout_.rows = rows;
}

std::string PlainGrid::cellText(int row, int col) const {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= gridColumnCount())
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void PlainGrid::setCellText(int row, int col, const std::string& text) {
    if (row < 0 || row >= gridRowCount() || col < 0 || col >= gridColumnCount())
        return;
    ++cellWrites;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
}

int PlainGrid::gridColumnWidth(int col) const {
    return col < 0 || col >= gridColumnCount() ? 0 : widths_[static_cast<std::size_t>(col)];
}

void PlainGrid::setGridColumnWidth(int col, int twips) {
    if (col >= 0 && col < gridColumnCount())
        widths_[static_cast<std::size_t>(col)] = twips;
}

void PlainGrid::setGridLayout(const ChannelGridLayout& layout) {
    layout_ = layout;
    // Only the row count follows the layout. Rows that stay keep their texts, and new rows come
    // empty with the current column count: going from 17 to 20 rows adds 3 rows of 10 cells.
    cells_.resize(static_cast<std::size_t>(layout.rows), std::vector<std::string>(widths_.size()));
}

std::vector<std::string> PlainGrid::row(int r) const {
    std::vector<std::string> out;
    // Column 0 is skipped, so the default 10 columns give 9 texts; columns past the grid come back
    // empty.
    for (int c = 1; c <= 9; ++c)
        out.push_back(cellText(r, c));
    return out;
}

void PlainGrid::fillAll(const std::string& text) {
    // Writes past setCellText, so cellWrites is left as it was.
    for (auto& r : cells_)
        for (auto& c : r)
            c = text;
}

} // namespace karvo::test
