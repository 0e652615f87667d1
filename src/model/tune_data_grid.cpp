/*
 * Translates between the first TuneData row and the 4 x 3 grid of cell texts, and clamps edited
 * texts to byte values. It also moves the cursor inside the grid and applies the answer to the
 * change question against the reference copy. Only elements 0-12 of row 0 are read or written
 * here.
 */
#include "model/tune_data_grid.h"

#include <algorithm>

namespace karvo::tunegrid {

// Rows 1-3 run down each column: (1, 1) is element 1, (3, 1) is element 3, (1, 2) is element 4 and
// (3, 3) is element 9. Row 4 takes elements 10-12.
int CellElement(int row, int col) {
    if (row == LastRow)
        return 9 + col;
    return 1 + 3 * (col - 1) + (row - 1);
}

int BandFromBandCode(std::uint8_t bandCode) {
    return bandCode > 9 ? BandUhf : BandVhf;
}

// Any byte other than 0xAA counts as UHF, including the 0x80 left by initialTuneData.
int BandFromMarker(std::uint8_t marker) {
    return marker == VhfMarker ? BandVhf : BandUhf;
}

std::uint8_t MarkerForBand(int band) {
    return band == BandVhf ? VhfMarker : UhfMarker;
}

std::string BandButtonCaption(int band) {
    return band == BandVhf ? "VHF->UHF" : "UHF->VHF";
}

CellTexts ShowTuneData(const TuneRows& rows) {
    CellTexts cells;
    for (int r = 1; r <= LastRow; ++r)
        for (int c = 1; c <= LastCol; ++c)
            cells[r - 1][c - 1] = std::to_string(rows[0][CellElement(r, c)]);
    return cells;
}

void CollectTuneData(TuneRows& rows, int band, const CellTexts& cells) {
    rows[0][0] = MarkerForBand(band);
    for (int r = 1; r <= LastRow; ++r)
        for (int c = 1; c <= LastCol; ++c)
            rows[0][CellElement(r, c)] = CellValue(cells[r - 1][c - 1]);
}

namespace {

// The leading digits as a number, stopping counting once it is past any byte.
int leadingNumber(const std::string& text) {
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            break;
        // Capping at 1000 keeps long digit strings from overflowing int while staying above 255.
        value = std::min(value * 10 + (ch - '0'), 1000);
    }
    return value;
}

} // namespace

std::string CommitCellText(const std::string& text) {
    const int value = leadingNumber(text);
    // An empty text, or one starting with a non-digit, also gives 0, so "", "abc" and "0" all
    // become "1". "300" becomes "255", and "12x" becomes "12".
    if (value == 0)
        return "1";
    return std::to_string(std::min(value, 255));
}

// Unlike CommitCellText, an empty text gives 0 here rather than 1.
std::uint8_t CellValue(const std::string& text) {
    return static_cast<std::uint8_t>(std::min(leadingNumber(text), 255));
}

Cell NextCell(Cell cell) {
    if (cell.col < LastCol)
        return {cell.row, cell.col + 1};
    if (cell.row < LastRow)
        return {cell.row + 1, 1};
    return {1, 1};
}

Cell MoveCell(Cell cell, Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {std::max(cell.row - 1, 1), cell.col};
    case Direction::Down:
        return {std::min(cell.row + 1, LastRow), cell.col};
    case Direction::Left:
        return {cell.row, std::max(cell.col - 1, 1)};
    case Direction::Right:
        return {cell.row, std::min(cell.col + 1, LastCol)};
    }
    return cell;
}

bool TuneDataChanged(const TuneDataState& tune) {
    return tune.tuneData != tune.tuneDataBackup;
}

void RestoreTuneData(TuneDataState& tune) {
    tune.tuneData = tune.tuneDataBackup;
}

WriteAfterQuestion ApplyChangeAnswer(TuneDataState& tune, ChangeAnswer answer) {
    switch (answer) {
    case ChangeAnswer::Yes:
        SynchronizeArray(tune);
        return WriteAfterQuestion::Write;
    case ChangeAnswer::No:
        RestoreTuneData(tune);
        return WriteAfterQuestion::WriteReference;
    case ChangeAnswer::Cancel:
        break;
    }
    // Cancel, and any value outside the enum, restores TuneData and reports Stop.
    RestoreTuneData(tune);
    return WriteAfterQuestion::Stop;
}

} // namespace karvo::tunegrid
