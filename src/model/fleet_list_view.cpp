/*
 * Converts fleet list entries between image bytes and the texts of the fleet and ID columns. Each
 * entry has a fleet byte and a two-byte ID word. 0 in a field means "all", and all 0xFF means the
 * entry is empty. FleetListKey and FleetListInput filter keys and pasted text. StoreFleetListEntry
 * writes both fields together, so an entry is either empty or has both fields set.
 * FleetListCellAfterEnter moves from the fleet cell to the ID cell and then to the next row.
 */
#include "model/fleet_list_view.h"

#include "model/field_text.h"

#include <algorithm>

namespace karvo {

FleetListRow FleetListEntryText(const RadioImage& image, int n, const std::string& allText) {
    FleetListRow row;
    if (!FleetListView::valid(n))
        return row;
    const int fleet = image.at(FleetListView::fleetAddress(n));
    if (fleet == 0)
        row.fleet = allText;
    else if (fleet != code::Empty)
        row.fleet = std::to_string(fleet + 99);
    const int low = image.at(FleetListView::idAddress(n));
    const int high = image.at(FleetListView::idAddress(n) + 1);
    if (low == 0 && high == 0)
        row.id = allText;
    else if (!(low == code::Empty && high == code::Empty))
        row.id = std::to_string(high * 256 + low + 999);
    return row;
}

std::optional<char> FleetListKey(const std::string& text, bool someSelected, bool allSelected, int column,
                                 char ch) {
    if (ch >= '0' && ch <= '9') {
        // Once a cell holds the "all" text "A", digits are refused until it is cleared or
        // replaced.
        if (text == "A")
            return std::nullopt;
        const std::size_t limit = column == FleetColumn ? 3 : 4;
        // With part of the text selected, a digit is accepted even at the length limit, because it
        // replaces the selection.
        if (text.size() < limit || someSelected)
            return ch;
        return std::nullopt;
    }
    if (ch == 'A' || ch == 'a')
        return allSelected || text.empty() ? std::optional<char>('A') : std::nullopt;
    return std::nullopt;
}

std::string FleetListInput(const std::string& text, int column) {
    // A leading A in either case turns the whole paste into "A", and anything after it is dropped.
    if (!text.empty() && (text[0] == 'A' || text[0] == 'a'))
        return "A";
    const std::size_t limit = column == FleetColumn ? 3 : 4;
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && digits.size() < limit)
            digits += c;
    return digits;
}

FleetListStore StoreFleetListEntry(RadioImage& image, int n, int column, const std::string& text,
                                   const FleetListRow& row, const std::string& allText, bool commit) {
    FleetListStore out{row, text};
    if (!FleetListView::valid(n) || (column != FleetColumn && column != IdColumn))
        return out;
    std::string& edited = column == FleetColumn ? out.row.fleet : out.row.id;
    std::string& partner = column == FleetColumn ? out.row.id : out.row.fleet;
    const int fleetAt = FleetListView::fleetAddress(n);
    const int idAt = FleetListView::idAddress(n);
    edited = text;
    // Clearing either column empties the whole entry: the fleet byte becomes 0xFF, the ID word
    // becomes 0xFFFF, and the partner text is cleared.
    if (text.empty()) {
        partner.clear();
        image.set(fleetAt, code::Empty);
        image.setWord(idAt, 0xFFFF);
        return out;
    }
    // Text without a leading digit, such as "A", gives 0, which stores "all" and shows allText.
    const long long number = HasLeadingDigit(text) ? LeadingWholeNumber(text) : 0;
    std::string canonical = allText;
    if (column == FleetColumn) {
        if (number != 0) {
            // The value is clamped, not refused. For example, "400" stores 349 - 99 = 250 and
            // shows "349", and "5" stores 1 and shows "100".
            const int fleet = static_cast<int>(std::clamp(number, 100LL, 349LL));
            image.set(fleetAt, static_cast<std::uint8_t>(fleet - 99));
            canonical = std::to_string(fleet);
        } else {
            image.set(fleetAt, 0);
        }
        // An entry that was empty gets "all" in the other field, so a fleet is never stored
        // without an ID.
        if (partner.empty()) {
            partner = allText;
            image.setWord(idAt, 0);
        }
    } else {
        if (number != 0) {
            const int id = static_cast<int>(std::clamp(number, 1000LL, 4999LL));
            // For example, "1234" stores the word 235. Values below 1000 are clamped up, so "7"
            // stores 1 and shows "1000".
            image.setWord(idAt, id - 999);
            canonical = std::to_string(id);
        } else {
            image.setWord(idAt, 0);
        }
        if (partner.empty()) {
            partner = allText;
            image.set(fleetAt, 0);
        }
    }
    // The image is written even while typing. Only a commit replaces the editor text with the
    // clamped form.
    if (commit) {
        out.editorText = canonical;
        edited = canonical;
    }
    return out;
}

FleetListCell FleetListCellAfterEnter(FleetListCell cell) {
    if (cell.column == FleetColumn)
        return {cell.row, IdColumn};
    // From the ID cell of the last row, Enter leaves the cell unchanged instead of moving past the
    // list.
    if (cell.row < FleetListView::entryCount)
        return {cell.row + 1, FleetColumn};
    return cell;
}

} // namespace karvo
