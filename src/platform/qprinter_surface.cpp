/*
 * Draws through one QPainter on either the chosen printer or, for PDF output, a QPdfWriter writing
 * into a memory buffer, turning the surface's twips into device pixels with pxPerTwip_. begin()
 * has to succeed before any drawing; each drawing call then checks the painter, and for a printer
 * its state, and throws PrintFailure through fail(). A document finishes with end() or abort(),
 * and the destructor aborts one still active. For a file, bytes reach the disk only in end().
 */
#include "platform/qprinter_surface.h"

#include "platform/whole_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace karvo::platform {

bool HasPrinterChosen(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

QPrinterSurface::QPrinterSurface(QPrinter& printer, bool chinese) : printer_(printer), chinese_(chinese) {}

QPrinterSurface::~QPrinterSurface() {
    // A document neither ended nor aborted is dropped, never sent half done.
    if (painter_.isActive())
        abort();
}

bool QPrinterSurface::begin() {
    if (!HasPrinterChosen(printer_))
        return false;
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        pdfTarget_ = printer_.outputFileName();
        // A file in a folder that does not exist: no printer to start.
        if (!QFileInfo(QFileInfo(pdfTarget_).path()).isDir())
            return false;
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        pdf_ = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdf_->setPageLayout(printer_.pageLayout());
        pdf_->setResolution(printer_.resolution());
        pdf_->setCreator(printer_.creator());
        pdf_->setTitle(printer_.docName());
        device_ = pdf_.get();
        fileDocument_ = true;
    } else {
        device_ = &printer_;
    }
    // On failure the PDF writer and buffer are dropped and fileDocument_ cleared, so a later
    // abort() or the destructor touches no file state.
    if (!painter_.begin(device_)) {
        fileDocument_ = false;
        pdf_.reset();
        pdfBytes_.reset();
        return false;
    }
    // At 600 dpi this is 600 / 1440 ≈ 0.417 pixels per twip, so a printable width of 4800 pixels
    // reports 11520 twips.
    pxPerTwip_ = device_->logicalDpiX() / 1440.0;
    page_ = 1;
    // Starts from the painter's default face; setFont() changes only its size and weight
    // afterwards.
    font_ = painter_.font();
    setFont(10, false);
    return true;
}

void QPrinterSurface::fail(Fault fault) const {
    const char* text = "";
    switch (fault) {
    case Fault::Text:
        text = chinese_ ? "打印机停止接收文字。" : "The printer stopped taking the text.";
        break;
    case Fault::Page:
        text = chinese_ ? "打印机停止接收页面。" : "The printer stopped taking the page.";
        break;
    case Fault::NewPage:
        text = chinese_ ? "打印机无法开始新的一页。" : "The printer could not start a new page.";
        break;
    case Fault::Finish:
        text = chinese_ ? "打印机无法完成文档。" : "The printer could not finish the document.";
        break;
    case Fault::FileNotWritten:
        text = chinese_ ? "无法写入文件，报告未保存。"
                        : "The file could not be written; the report was not saved.";
        break;
    }
    throw PrintFailure(text);
}

void QPrinterSurface::check(Fault fault) const {
    // A PDF file has no printer whose state could report an error, so only the painter's activity
    // is checked for it.
    if (!painter_.isActive() || (!toFile() && printer_.printerState() == QPrinter::Error))
        fail(fault);
}

std::int64_t QPrinterSurface::printableWidth() const {
    return std::llround(device_->width() / pxPerTwip_);
}

std::int64_t QPrinterSurface::printableHeight() const {
    return std::llround(device_->height() / pxPerTwip_);
}

void QPrinterSurface::setFont(int points, bool bold) {
    font_.setPointSize(points);
    font_.setBold(bold);
    painter_.setFont(font_);
}

double QPrinterSurface::textWidth(const std::string& text) const {
    return QFontMetricsF(font_, device_).horizontalAdvance(QString::fromStdString(text)) / pxPerTwip_;
}

PrintSurface::Heights QPrinterSurface::heights() const {
    const QFontMetricsF metrics(font_, device_);
    return {metrics.ascent() / pxPerTwip_, metrics.descent() / pxPerTwip_, metrics.capHeight() / pxPerTwip_};
}

PrintSurface::Reach QPrinterSurface::glyphReach(const std::string& text) const {
    // The tight box of the glyphs as shaped, with the faces Qt falls back to for characters the
    // default face lacks.
    const QRectF box = QFontMetricsF(font_, device_).tightBoundingRect(QString::fromStdString(text));
    if (box.isEmpty())
        return {};
    // Qt's box is relative to the baseline, its top negative above it; each side is clamped at 0,
    // so text lying wholly below the baseline reaches nothing above it.
    return {std::max(0.0, -box.top()) / pxPerTwip_, std::max(0.0, box.bottom()) / pxPerTwip_};
}

void QPrinterSurface::printAt(std::int64_t x, std::int64_t y, const std::string& text) {
    const QFontMetricsF metrics(font_, device_);
    // y is the top of the text, while drawText places the baseline, hence the ascent added.
    painter_.drawText(QPointF(x * pxPerTwip_, y * pxPerTwip_ + metrics.ascent()),
                      QString::fromStdString(text));
    check(Fault::Text);
}

void QPrinterSurface::line(double x1, double y1, double x2, double y2) {
    // A pen of width 0 draws the thinnest line the device has, whatever the resolution.
    painter_.setPen(QPen(Qt::black, 0));
    painter_.drawLine(QPointF(x1 * pxPerTwip_, y1 * pxPerTwip_), QPointF(x2 * pxPerTwip_, y2 * pxPerTwip_));
    check(Fault::Page);
}

void QPrinterSurface::newPage() {
    if (!device_->newPage())
        fail(Fault::NewPage);
    // The page count rises only once the device has started the new page.
    ++page_;
    check(Fault::NewPage);
}

void QPrinterSurface::end() {
    if (!painter_.end() || (!toFile() && printer_.printerState() == QPrinter::Error))
        fail(Fault::Finish);
    if (!toFile())
        return;
    // The document is complete in memory; the file appears whole or not at all.
    const QByteArray bytes = pdfBytes_->data();
    pdf_.reset();
    pdfBytes_.reset();
    if (SaveWholeFile(pdfTarget_, bytes))
        fail(Fault::FileNotWritten);
}

void QPrinterSurface::abort() {
    // Only a printer job is cancelled; a file document simply never gets written.
    if (!toFile() && painter_.isActive())
        printer_.abort();
    if (painter_.isActive())
        painter_.end();
    // Nothing of a file document has reached the disk.
    pdf_.reset();
    pdfBytes_.reset();
}

} // namespace karvo::platform
