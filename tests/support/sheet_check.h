#pragma once

#include "support/recording_surface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QPrinter;

namespace karvo::test {

// What lies wrong on the sheets that `s` recorded, measured in the fonts of `s`: a text past an
// edge of the sheet, a text that runs into the next one on its line, and a line whose box, from
// the top of its capitals to its baseline, reaches into the box of a line under it. One fault a
// line of text, with its page.
QStringList SheetFaults(RecordingSurface& s);

// A PDF printer's paper, and its name in a failure message.
void SetPaper(QPrinter& printer, int pageSizeId, QPageLayout::Orientation orientation, const QString& file);
QString PaperName(int pageSizeId, QPageLayout::Orientation orientation, bool chinese);

// Every paper the print setup offers (Qt's standard sizes, a printer's own among them, as the setup
// lists them for a PDF file), upright and on its side, in both languages: `check` gets a PDF
// printer set to it that is never written. It stops at the first failure and gives back how many
// papers it went through.
struct Paper {
    int id; // a QPageSize::PageSizeId
    QPageLayout::Orientation orientation;
    bool chinese;
    QString name;
};
int ForEveryPaperOfThePrintSetup(const std::function<void(QPrinter&, const Paper&)>& check);

// A test's data rows for the papers named: the columns "paper" (a QPageSize::PageSizeId),
// "onItsSide" and "chinese", each paper in both languages.
struct NamedPaper {
    const char* name;
    QPageSize::PageSizeId id;
    bool onItsSide;
};
void AddPaperRows(std::initializer_list<NamedPaper> papers);

} // namespace karvo::test
