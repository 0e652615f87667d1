#include "support/sheet_check.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

#include <algorithm>

namespace karvo::test {

namespace {

struct Box {
    double left, right, top, bottom; // top of the capitals, and the baseline
    QString text;
};

} // namespace

QStringList SheetFaults(RecordingSurface& s) {
    // Positions are whole twips and widths are rounded up where texts are placed.
    constexpr double Tolerance = 1.0;
    const auto width = static_cast<double>(s.printableWidth());
    const auto height = static_cast<double>(s.printableHeight());
    QStringList faults;
    for (int p = 1; p <= s.pages(); ++p) {
        std::vector<Box> boxes;
        for (const RecordingSurface::Text& t : s.page(p)) {
            if (t.text.empty())
                continue;
            s.setFont(t.points, t.bold);
            const platform::PrintSurface::Heights h = s.heights();
            const double x = static_cast<double>(t.x), y = static_cast<double>(t.y);
            const Box box{x, x + s.textWidth(t.text), y + h.ascent - h.capitals, y + h.ascent,
                          QString::fromStdString(t.text)};
            const QString where = QString("page %1: %2 at %3,%4 %5 points: ")
                                      .arg(p)
                                      .arg(box.text)
                                      .arg(t.x)
                                      .arg(t.y)
                                      .arg(t.points);
            if (box.left < -Tolerance || box.right > width + Tolerance)
                faults << where + QString("past the sheet's side (%1 to %2 of %3)")
                                      .arg(box.left)
                                      .arg(box.right)
                                      .arg(width);
            if (y < 0 || y + h.ascent + h.descent > height + Tolerance)
                faults << where + QString("past the sheet's top or foot (%1 of %2)")
                                      .arg(y + h.ascent + h.descent)
                                      .arg(height);
            boxes.push_back(box);
        }
        // The texts of one line share its baseline.
        std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.bottom < b.bottom; });
        std::vector<std::vector<Box>> lines;
        for (const Box& box : boxes) {
            if (lines.empty() || box.bottom > lines.back().front().bottom + 2 * Tolerance)
                lines.emplace_back();
            lines.back().push_back(box);
        }
        for (auto& line : lines) {
            std::sort(line.begin(), line.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
            for (std::size_t i = 0; i + 1 < line.size(); ++i)
                if (line[i].right > line[i + 1].left + Tolerance)
                    faults << QString("page %1: %2 runs into %3").arg(p).arg(line[i].text, line[i + 1].text);
        }
        for (auto upper = lines.begin(); upper != lines.end(); ++upper)
            for (auto lower = std::next(upper); lower != lines.end(); ++lower)
                for (const Box& a : *upper)
                    for (const Box& b : *lower)
                        if (a.bottom > b.top + Tolerance)
                            faults << QString("page %1: the line of %2 (capitals %3 to %4) reaches into the "
                                              "line of %5 (capitals %6 to %7)")
                                          .arg(p)
                                          .arg(a.text)
                                          .arg(a.top)
                                          .arg(a.bottom)
                                          .arg(b.text)
                                          .arg(b.top)
                                          .arg(b.bottom);
    }
    return faults;
}

void SetPaper(QPrinter& printer, int pageSizeId, QPageLayout::Orientation orientation, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSizeId)));
    printer.setPageOrientation(orientation);
}

QString PaperName(int pageSizeId, QPageLayout::Orientation orientation, bool chinese) {
    return QString("%1 %2 %3")
        .arg(QPageSize::name(QPageSize::PageSizeId(pageSizeId)))
        .arg(orientation == QPageLayout::Portrait ? "upright" : "on its side")
        .arg(chinese ? "Chinese" : "English");
}

int ForEveryPaperOfThePrintSetup(const std::function<void(QPrinter&, const Paper&)>& check) {
    int papers = 0;
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        if (id == QPageSize::Custom)
            continue;
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            for (const bool chinese : {false, true}) {
                QPrinter printer(QPrinter::HighResolution);
                SetPaper(printer, id, orientation, QDir::temp().filePath("never-written.pdf"));
                ++papers;
                check(printer, Paper{id, orientation, chinese, PaperName(id, orientation, chinese)});
                if (QTest::currentTestFailed())
                    return papers;
            }
        }
    }
    return papers;
}

void AddPaperRows(std::initializer_list<NamedPaper> papers) {
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("onItsSide");
    QTest::addColumn<bool>("chinese");
    for (const NamedPaper& p : papers)
        for (const bool chinese : {false, true})
            QTest::newRow(qPrintable(QString("%1 %2").arg(p.name, chinese ? "Chinese" : "English")))
                << int(p.id) << p.onItsSide << chinese;
}

} // namespace karvo::test
