#pragma once

#include "model/tune_data.h"

#include <array>
#include <cstdint>
#include <string>

// How the tuning-data window shows TuneData: twelve cells of a 4 x 3 grid (rows 1-3 the QT
// deviation at three tones, row 4 the DQT deviation; columns 1-3 the low, centre and high point),
// and the band marker (0, 0) behind the band.
namespace karvo::tunegrid {

constexpr int LastRow = 4;
constexpr int LastCol = 3;
constexpr std::uint8_t VhfMarker = 0xAA;
constexpr std::uint8_t UhfMarker = 0x55;

enum TuneBands { BandUhf = 1, BandVhf = 2 };

// The index k of element (0, k) that cell (row 1-4, col 1-3) shows.
int CellElement(int row, int col);

// TuneBand from the image's BandCode: above 9 is UHF.
int BandFromBandCode(std::uint8_t bandCode);
// TuneBand from the marker: 0xAA is VHF, anything else UHF.
int BandFromMarker(std::uint8_t marker);
std::uint8_t MarkerForBand(int band);
// The caption of the band button: "VHF->UHF" for VHF, "UHF->VHF" for UHF.
std::string BandButtonCaption(int band);

// The twelve cell texts, [row - 1][col - 1], as plain decimal numbers.
using CellTexts = std::array<std::array<std::string, LastCol>, LastRow>;
CellTexts ShowTuneData(const TuneRows& rows);
// The marker from the band, then each shown element from its cell's number.
void CollectTuneData(TuneRows& rows, int band, const CellTexts& cells);

// What a committed edit leaves in the cell: the leading digits as a number, 0 (an empty text too)
// as "1", above 255 as "255".
std::string CommitCellText(const std::string& text);
// The byte a cell's text stands for: its leading digits, limited to 255.
std::uint8_t CellValue(const std::string& text);

struct Cell {
    int row = 1;
    int col = 1;
    bool operator==(const Cell&) const = default;
};
// Enter: one column right, then the next row's first column, from the last cell back to (1, 1).
Cell NextCell(Cell cell);
// An arrow key: one step, not past the grid's edges.
enum class Direction { Up, Down, Left, Right };
Cell MoveCell(Cell cell, Direction direction);

// The reference copy and the values before a write.
bool TuneDataChanged(const TuneDataState& tune);
void RestoreTuneData(TuneDataState& tune);

// The answers of the change question, asked before a write when TuneDataChanged.
enum class ChangeAnswer { Yes, No, Cancel };
enum class WriteAfterQuestion {
    Write,          // TuneData goes as it is
    WriteReference, // TuneData is the reference copy again; the grid shows it
    Stop            // TuneData is the reference copy again; the grid keeps the edits
};
// Applies an answer to the two copies and says what follows.
WriteAfterQuestion ApplyChangeAnswer(TuneDataState& tune, ChangeAnswer answer);

} // namespace karvo::tunegrid
