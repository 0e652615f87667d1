#include "platform/qprinter_surface.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>

#include <cmath>

namespace karvo::platform {

bool HasPrinterChosen(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

QPrinterSurface::QPrinterSurface(QPrinter& printer) : printer_(printer) {}

QPrinterSurface::~QPrinterSurface() {
    // A document neither ended nor aborted is dropped, never sent half done.
    if (painter_.isActive())
        abort();
}

bool QPrinterSurface::begin() {
    if (!HasPrinterChosen(printer_))
        return false;
    if (!painter_.begin(&printer_))
        return false;
    pxPerTwip_ = printer_.resolution() / 1440.0;
    page_ = 1;
    font_ = painter_.font();
    setFont(10, false);
    return true;
}

void QPrinterSurface::check(const char* failure) const {
    if (!painter_.isActive() || printer_.printerState() == QPrinter::Error)
        throw PrintFailure(failure);
}

std::int64_t QPrinterSurface::printableWidth() const {
    return std::llround(printer_.width() / pxPerTwip_);
}

std::int64_t QPrinterSurface::printableHeight() const {
    return std::llround(printer_.height() / pxPerTwip_);
}

void QPrinterSurface::setFont(int points, bool bold) {
    font_.setPointSize(points);
    font_.setBold(bold);
    painter_.setFont(font_);
}

double QPrinterSurface::textWidth(const std::string& text) const {
    return QFontMetricsF(font_, &printer_).horizontalAdvance(QString::fromStdString(text)) / pxPerTwip_;
}

void QPrinterSurface::printAt(std::int64_t x, std::int64_t y, const std::string& text) {
    const QFontMetricsF metrics(font_, &printer_);
    painter_.drawText(QPointF(x * pxPerTwip_, y * pxPerTwip_ + metrics.ascent()),
                      QString::fromStdString(text));
    check("The printer stopped taking the text.");
}

void QPrinterSurface::line(double x1, double y1, double x2, double y2) {
    painter_.setPen(QPen(Qt::black, 0));
    painter_.drawLine(QPointF(x1 * pxPerTwip_, y1 * pxPerTwip_), QPointF(x2 * pxPerTwip_, y2 * pxPerTwip_));
    check("The printer stopped taking the page.");
}

void QPrinterSurface::newPage() {
    if (!printer_.newPage())
        throw PrintFailure("The printer could not start a new page.");
    ++page_;
    check("The printer could not start a new page.");
}

void QPrinterSurface::end() {
    if (!painter_.end() || printer_.printerState() == QPrinter::Error)
        throw PrintFailure("The printer could not finish the document.");
}

void QPrinterSurface::abort() {
    printer_.abort();
    if (painter_.isActive())
        painter_.end();
    // A file printer may already have written part of the document.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

} // namespace karvo::platform
