#pragma once

#include "model/image_fields.h"
#include "resources/string_id.h"

#include <optional>
#include <string>

namespace karvo {

// The eight fleet list entries: a fleet byte and a little-endian ID word, entries 1-4 at 0x1C0,
// 5-8 at 0x1D0. Fleet byte fleet - 99 (1-250), 0 All, 0xFF none; ID word ID - 999 (1-4000),
// 0 All, 0xFFFF none.
struct FleetListView {
    static constexpr int entryCount = 8;
    static bool valid(int n) { return n >= 1 && n <= entryCount; }
    static int fleetAddress(int n) { return addr::fleetListEntry(n); }
    static int idAddress(int n) { return addr::fleetListEntry(n) + 1; }
    static ByteField fleet(int n) { return ByteField{fleetAddress(n)}; }
    static WordField id(int n) { return WordField{idAddress(n)}; }
};

constexpr StringId AllStringId = StringId::All; // "All" / "全部"

// Column 1 is the fleet, column 2 the ID.
enum FleetListColumn { FleetColumn = 1, IdColumn = 2 };

// One grid row's texts.
struct FleetListRow {
    std::string fleet;
    std::string id;
    bool operator==(const FleetListRow&) const = default;
};

// Entry n (1-8) as the grid shows it; any bytes show (an ID word above 4000 as its number). n
// outside 1-8 gives an empty row.
FleetListRow FleetListEntryText(const RadioImage& image, int n, const std::string& allText);

// A typed character let through the editor's key filter, or nullopt when it is dropped: digits
// up to 3 (fleet) or 4 (ID) characters unless some text is selected, never after a lone "A"; "A"
// or "a" as "A" only when the selection covers the whole text.
std::optional<char> FleetListKey(const std::string& text, bool someSelected, bool allSelected, int column,
                                 char ch);

// A pasted text as the editor may hold it: "A" when it begins with "A" or "a"; otherwise its
// digits in order, cut at 3 (fleet) or 4 (ID). Any input is safe.
std::string FleetListInput(const std::string& text, int column);

// The outcome of storing one cell of an entry.
struct FleetListStore {
    FleetListRow row;       // the row's cells afterwards (a completed partner included)
    std::string editorText; // the editor's text afterwards: canonical on a commit, else unchanged
};
// Stores the cell (`column`) of entry n from the editor's text, with `row` the row as the grid
// shows it: an empty text empties the entry (three 0xFF); "A", the All text and junk read 0 (All);
// numbers are brought into 100-349 / 1000-4999 without overflow; an empty partner becomes All. Only
// a commit rewrites the editor's text to its canonical form. n outside 1-8 or a column other than
// 1 and 2 writes nothing and gives the row and text back unchanged.
FleetListStore StoreFleetListEntry(RadioImage& image, int n, int column, const std::string& text,
                                   const FleetListRow& row, const std::string& allText, bool commit);

// The cell that is current after Enter: fleet -> ID of the row; ID -> fleet of the next row; the
// ID cell of row 8 stays.
struct FleetListCell {
    int row;
    int column;
    bool operator==(const FleetListCell&) const = default;
};
FleetListCell FleetListCellAfterEnter(FleetListCell cell);

} // namespace karvo
