/*
 * Reads a page of pdftotext words back into lines and checks the tuning printout's table on it.
 * PdfLines groups the words by baseline and orders each line by left edge. TuningTableLines finds
 * the table's title among those lines and cuts out the title, the headings and the 15 item lines.
 * TuningTableFaults compares the headings with the localised strings and each item's last seven
 * words with the heading columns, gathering every fault as a sentence.
 */
#include "support/tuning_table_check.h"

#include "resources/strings.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace karvo::test {

namespace {

// pdftotext's boxes, and the baselines worked out from them, are exact to a few hundredths of a
// point; the lines of the smallest sheet stand more than a point apart.
constexpr double Tolerance = 0.3;

// Item lines under the headings line: a table is the title line, the headings line and these, 17
// lines in all.
constexpr int Items = 15;

} // namespace

QList<QList<PdfWord>> PdfLines(const QList<PdfWord>& words) {
    QList<std::pair<double, PdfWord>> byBaseline;
    for (const PdfWord& w : words)
        byBaseline.append({pdfCapitals(w).baseline, w});
    std::sort(byBaseline.begin(), byBaseline.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QList<PdfWord>> lines;
    double baseline = 0;
    // A line is anchored to the baseline of its first word, the smallest one in it. A word joins
    // the line while its baseline is within Tolerance of that one, so baselines 100.0, 100.2 and
    // 100.4 give two lines, the third starting its own, rather than a chain that drifts.
    for (const auto& [b, w] : byBaseline) {
        if (lines.isEmpty() || b > baseline + Tolerance) {
            lines.append(QList<PdfWord>());
            baseline = b;
        }
        lines.last().append(w);
    }
    // Sorting by baseline loses the left-to-right order, so each line is sorted again by left
    // edge.
    for (QList<PdfWord>& line : lines)
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return lines;
}

QList<QList<PdfWord>> TuningTableLines(const QList<PdfWord>& page, bool chinese) {
    const QList<QList<PdfWord>> lines = PdfLines(page);
    // Only the first word of the localised title string is matched, against each line's first
    // word.
    const QString title =
        QString::fromStdString(Strings::get(StringId::AllTuningData, chinese)).split(' ').first();
    // The bound keeps room for the headings and all 15 items after the title. A title too near the
    // page's end is not found, and mid always returns 17 lines.
    for (qsizetype i = 0; i + 2 + Items <= lines.size(); ++i)
        if (lines[i].first().text == title)
            return lines.mid(i, 2 + Items);
    return {};
}

QStringList TuningTableFaults(const QList<PdfWord>& page, bool chinese, double sheetRight) {
    const QList<QList<PdfWord>> table = TuningTableLines(page, chinese);
    if (table.isEmpty())
        return {"no table of 15 items under its title"};
    QStringList expected;
    for (const StringId id : {StringId::Test, StringId::Low, StringId::LowPrime, StringId::Center,
                              StringId::HighPrime, StringId::High, StringId::Narrow})
        expected << QString::fromStdString(Strings::get(id, chinese));
    const QList<PdfWord>& headings = table[1];
    QStringList shown;
    for (const PdfWord& w : headings)
        shown << w.text;
    QStringList faults;
    if (QSet<QString>(shown.begin(), shown.end()).size() != shown.size())
        faults << "two headings read alike: " + shown.join('|');
    // The column checks below index seven headings by position, so a mismatch ends the check here,
    // keeping any duplicate fault found.
    if (shown != expected)
        return faults << "the headings read " + shown.join('|') + ", not " + expected.join('|');
    QSet<QString> names;
    for (int k = 0; k < Items; ++k) {
        const QList<PdfWord>& line = table[2 + k];
        // An item needs at least one name word before its seven values.
        if (line.size() < 8) {
            faults << QString("item %1 has %2 words").arg(k + 1).arg(line.size());
            continue;
        }
        QStringList name;
        for (qsizetype w = 0; w + 7 < line.size(); ++w)
            name << line[w].text;
        if (names.contains(name.join(' ')))
            faults << QString("item %1: the name %2 reads as another").arg(k + 1).arg(name.join(' '));
        names.insert(name.join(' '));
        for (int c = 0; c < 7; ++c) {
            const PdfWord& value = line[line.size() - 7 + c];
            const double start = headings[c].xMin;
            const double end = c + 1 < 7 ? headings[c + 1].xMin : sheetRight;
            // A tie counts as a fault, since such a value could belong to either column. With
            // headings starting at 100 and 150, a value at 126 is 24 from the second and 26 from
            // its own, so it is reported.
            for (int d = 0; d < 7; ++d)
                if (d != c && std::abs(value.xMin - headings[d].xMin) <= std::abs(value.xMin - start))
                    faults << QString("item %1: %2 at %3 is as near %4 as %5")
                                  .arg(k + 1)
                                  .arg(value.text)
                                  .arg(value.xMin)
                                  .arg(headings[d].text)
                                  .arg(headings[c].text);
            // Tolerance lets a value start or end a little past its column's bounds.
            if (value.xMin < start - Tolerance || value.xMax > end + Tolerance)
                faults << QString("item %1: %2 at %3 to %4 is not in the column of %5, %6 to %7")
                              .arg(k + 1)
                              .arg(value.text)
                              .arg(value.xMin)
                              .arg(value.xMax)
                              .arg(headings[c].text)
                              .arg(start)
                              .arg(end);
        }
    }
    return faults;
}

} // namespace karvo::test
