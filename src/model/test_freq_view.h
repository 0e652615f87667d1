#pragma once

#include "model/image_fields.h"

#include <array>
#include <string>

namespace karvo {

// The sixteen test frequency records at 0x280-0x2FF: RX BCD bytes 0-3, TX bytes 4-7.
struct TestFreqView {
    static constexpr int recordCount = addr::TestFreqRecordCount;
    static bool valid(int record) { return record >= 1 && record <= recordCount; }
    static int rxAddress(int record) { return addr::testFreqRecord(record); }
    static int txAddress(int record) { return addr::testFreqRecord(record) + 4; }
    // Record 1-16 is empty when its first byte is 0xFF; another record number counts as empty.
    static bool isEmpty(const RadioImage& image, int record) {
        if (!valid(record))
            return true;
        return image.at(rxAddress(record)) == code::Empty;
    }
};

// The band of the test frequency editor by BandCode, in whole MHz; 0 to 0 for an unknown code.
struct TestFreqBand {
    int lowerMHz = 0;
    int upperMHz = 0;
    bool known() const { return upperMHz > 0; }
};
TestFreqBand TestFreqBandLimits(std::uint8_t bandCode);

// A grid row's two cell texts.
struct TestFreqRow {
    std::string rx;
    std::string tx;
    bool operator==(const TestFreqRow&) const = default;
};

// Cell text "000.00000" of four BCD bytes, read most significant digit first up to the first nibble
// that is not a decimal digit (none gives "000.00000"); four 0xFF bytes, or fewer than four bytes,
// give "" (no frequency).
std::string TestFreqCellText(std::span<const std::uint8_t> bytes);

// Row n (1-16) as the grid shows it: both cells empty for an empty record or a record outside
// 1-16.
TestFreqRow TestFreqRowText(const RadioImage& image, int record);

// A typed text brought onto the band and the 5 kHz / 6.25 kHz rasters. Empty input gives "".
struct TestFreqValue {
    std::string text;        // "000.00000", or "" for an empty input
    bool outOfRange = false; // the out-of-range warning is due
};
// Reads the leading number (MHz); above the band gives its upper limit, below its lower; otherwise
// the nearer raster point (6.25 kHz on a tie). Junk reads 0; huge numbers count as above.
TestFreqValue TestFreqSnap(const std::string& text, TestFreqBand band);

// The outcome of committing one cell.
struct TestFreqCommit {
    TestFreqValue value;   // the edited cell's new text and the warning
    TestFreqRow row;       // both cells of the row after the commit
    bool refilled = false; // records 1-6 were refilled: reload rows 1-6
};
// Commits a cell's text into record `record` (1-16), column 1 RX or 2 TX, with `row` the row as the
// grid shows it. An empty text empties the record; otherwise an empty partner cell takes the new
// text, and the record is written from both cells: the partner as it stands, or, when it holds
// typed text not yet committed (`partnerTyped`), brought onto the band and raster as well. When every record
// is then empty and the band is known, records 1-6 take the default test frequencies; an unknown band refills
// nothing. A record outside 1-16 or a column other than 1 and 2 writes nothing and gives the row back.
TestFreqCommit CommitTestFreq(RadioImage& image, int record, int column, const std::string& text,
                              const TestFreqRow& row, bool partnerTyped);

// A grid cell (row 1-16, column 1 RX or 2 TX).
struct TestFreqCell {
    int row;
    int column;
    bool operator==(const TestFreqCell&) const = default;
};
// The cell the box opens on from Enter or a click: a TX cell of a row without RX opens its RX cell.
TestFreqCell TestFreqCellToOpen(TestFreqCell cell, const TestFreqRow& row);
// The cell that is current after Enter in the box: RX -> TX, TX -> RX of the next row; row 16's TX
// stays.
TestFreqCell TestFreqCellAfterEnter(TestFreqCell cell);

// The 128 table bytes, as the window keeps them to warn of changes on closing.
using TestFreqSnapshot = std::array<std::uint8_t, addr::TestFreqRecordLength * addr::TestFreqRecordCount>;
TestFreqSnapshot TakeTestFreqSnapshot(const RadioImage& image);
// True when any table byte differs from the snapshot.
bool TestFreqChanged(const RadioImage& image, const TestFreqSnapshot& saved);

} // namespace karvo
