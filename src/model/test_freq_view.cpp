/*
 * Converts between the test frequency table's BCD records and the grid's "000.00000" texts, snaps
 * typed texts onto the band and the 5 kHz and 6.25 kHz rasters, and commits cells into the image.
 * A commit writes both halves of a record from the new text and its partner cell. When the table
 * becomes empty, the commit refills the defaults. Snapshots of the table bytes let the window
 * detect changes.
 */
#include "model/test_freq_view.h"

#include "model/bcd.h"
#include "model/image_defaults.h"

#include <algorithm>

namespace karvo {

namespace {
// The record bytes of a snapped text. A band with no limits snaps to 0 MHz, which the stricter
// text reading of a channel frequency refuses; a test frequency stores it as it is shown.
BcdBytes snappedBytes(const std::string& snapped) {
    return EncodeBcdFrequency(static_cast<std::uint32_t>(ScaledLeadingNumber(snapped, 5).value_or(0)));
}
} // namespace

TestFreqBand TestFreqBandLimits(std::uint8_t bandCode) {
    const auto band = BandEdges(bandCode);
    // An unknown code gives 0 to 0, which known() reports as unknown.
    return band ? TestFreqBand{band->lowMHz, band->highMHz} : TestFreqBand{};
}

std::string TestFreqCellText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 ||
        std::all_of(bytes.begin(), bytes.begin() + 4, [](std::uint8_t b) { return b == code::Empty; }))
        return "";
    std::int64_t units = 0;
    // Byte 3 holds the most significant digits, high nibble first: bytes 00 50 45 14 read as
    // 14455000 units of 10 Hz, shown as "144.55000".
    for (int i = 3; i >= 0; --i) {
        const std::uint8_t b = bytes[static_cast<std::size_t>(i)];
        for (int nibble : {b >> 4, b & 0x0F}) {
            // A nibble that is not a digit ends the reading with the digits taken so far.
            if (nibble > 9)
                return FormatFixed(units, 5, 3);
            units = units * 10 + nibble;
        }
    }
    return FormatFixed(units, 5, 3);
}

TestFreqRow TestFreqRowText(const RadioImage& image, int record) {
    if (!TestFreqView::valid(record) || TestFreqView::isEmpty(image, record))
        return {};
    return {TestFreqCellText(image.range(TestFreqView::rxAddress(record), 4)),
            TestFreqCellText(image.range(TestFreqView::txAddress(record), 4))};
}

TestFreqValue TestFreqSnap(const std::string& text, TestFreqBand band) {
    if (text.empty())
        return {};
    // Hertz; a number too long for 64 bits is far above every band.
    const auto hz = ScaledLeadingNumber(text, 6);
    constexpr std::int64_t perMHz = 1'000'000;
    const std::int64_t lower = band.lowerMHz * perMHz;
    const std::int64_t upper = band.upperMHz * perMHz;
    // No number snaps to the upper limit with the warning; with an unknown band, any positive
    // entry thus becomes "000.00000".
    if (!hz || *hz > upper)
        return {FormatFixed(upper / 10, 5, 3), true};
    if (*hz < lower)
        return {FormatFixed(lower / 10, 5, 3), true};
    const std::int64_t a = *hz;
    // Rounds half up to the nearest multiple: 145.004 MHz gives 145005000 Hz on the 5 kHz grid and
    // 145000000 on the 6.25 kHz grid; the 5 kHz point is 1 kHz away against 4 kHz, so "145.00500"
    // results.
    auto nearest = [a](std::int64_t step) { return (a + step / 2) / step * step; };
    const std::int64_t p5 = nearest(5000);
    const std::int64_t p625 = nearest(6250);
    std::int64_t chosen = a;
    // A value already on either grid stays; on a tie the 6.25 kHz point wins because the
    // comparison is strict.
    if (a != p5 && a != p625)
        chosen = std::abs(a - p5) < std::abs(a - p625) ? p5 : p625;
    // Hertz divided by 10 gives the 10 Hz units that the five decimals show.
    return {FormatFixed(chosen / 10, 5, 3), false};
}

TestFreqCommit CommitTestFreq(RadioImage& image, int record, int column, const std::string& text,
                              const TestFreqRow& row, bool partnerTyped) {
    TestFreqCommit out;
    if (!TestFreqView::valid(record) || (column != 1 && column != 2)) {
        out.row = row;
        return out;
    }
    const TestFreqBand band = TestFreqBandLimits(image.bandCode());
    out.value = TestFreqSnap(text, band);
    if (out.value.text.empty()) {
        // The whole record, RX and TX, goes back to empty bytes.
        image.fill(TestFreqView::rxAddress(record), addr::TestFreqRecordLength, code::Empty);
    } else {
        const std::string& other = column == 1 ? row.tx : row.rx;
        std::string partner = other;
        if (other.empty())
            partner = out.value.text;
        else if (partnerTyped)
            partner = TestFreqSnap(other, band).text;
        out.row = column == 1 ? TestFreqRow{out.value.text, partner} : TestFreqRow{partner, out.value.text};
        // Both halves are rewritten even when only one cell changed.
        image.write(TestFreqView::rxAddress(record), snappedBytes(out.row.rx));
        image.write(TestFreqView::txAddress(record), snappedBytes(out.row.tx));
    }
    bool allEmpty = true;
    for (int n = 1; n <= TestFreqView::recordCount; ++n)
        allEmpty = allEmpty && TestFreqView::isEmpty(image, n);
    if (allEmpty && band.known()) {
        FillDefaultTestFrequencies(image, band.lowerMHz, band.upperMHz);
        out.refilled = true;
        // Only rows 1-6 change in the refill; a later record keeps its empty row.
        if (record <= 6)
            out.row = TestFreqRowText(image, record);
    }
    return out;
}

TestFreqCell TestFreqCellToOpen(TestFreqCell cell, const TestFreqRow& row) {
    if (cell.column == 2 && row.rx.empty())
        cell.column = 1;
    return cell;
}

TestFreqCell TestFreqCellAfterEnter(TestFreqCell cell) {
    if (cell.column == 1)
        return {cell.row, 2};
    if (cell.row < TestFreqView::recordCount)
        return {cell.row + 1, 1};
    return cell;
}

TestFreqSnapshot TakeTestFreqSnapshot(const RadioImage& image) {
    TestFreqSnapshot s{};
    // s.size() is the whole table, record length times record count, read from
    // addr::TestFreqTable.
    const auto bytes = image.range(addr::TestFreqTable, static_cast<int>(s.size()));
    std::copy(bytes.begin(), bytes.end(), s.begin());
    return s;
}

bool TestFreqChanged(const RadioImage& image, const TestFreqSnapshot& saved) {
    return TakeTestFreqSnapshot(image) != saved;
}

} // namespace karvo
