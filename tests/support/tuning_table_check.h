#pragma once

#include "resources/string_id.h"
#include "support/pdf_text.h"

#include <QList>
#include <QStringList>

// The tuning printout's table as a PDF shows it, read back with pdftotext.
namespace karvo::test {

// The table's items, top to bottom, and its headings, left to right.
inline constexpr StringId ItemNames[] = {
    StringId::RFHighPower,       StringId::RFLowPower,       StringId::DQTBalance,
    StringId::MaxDeviation,      StringId::QTFineDeviation,  StringId::DQTFineDeviation,
    StringId::DTMFFineDeviation, StringId::Sensitivity,      StringId::SquelchTight,
    StringId::SquelchOpen,       StringId::MSKFineDeviation, StringId::BatteryWarningLevel,
    StringId::TestVOX1,          StringId::TestVOX10,        StringId::TestRSSI};

inline constexpr StringId Headings[] = {StringId::Test,   StringId::Low,       StringId::LowPrime,
                                        StringId::Center, StringId::HighPrime, StringId::High,
                                        StringId::Narrow};

// The words of a PDF page in lines, top to bottom, each left to right: the words of a line share
// its baseline, a word printed smaller too.
QList<QList<PdfWord>> PdfLines(const QList<PdfWord>& words);

// The lines of the tuning printout from its table's title on: the title, the headings and the 15
// items; empty when the title is not on the page.
QList<QList<PdfWord>> TuningTableLines(const QList<PdfWord>& page, bool chinese);

// What stands wrong in the table: the seven headings print whole and in order, so no two read
// alike; no two items' names, the words before their values, read alike; each item's seven
// values, its last seven words, lie within their own heading's column, from the heading's start to
// the next heading's (the last one's, to `sheetRight`), nearer their own heading's start than any
// other's. Points.
QStringList TuningTableFaults(const QList<PdfWord>& page, bool chinese, double sheetRight);

} // namespace karvo::test
