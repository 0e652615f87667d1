#pragma once

#include "platform/print_surface.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <memory>

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace karvo::platform {

// True when the printer can take a document: a named printer, or a file to print into.
bool HasPrinterChosen(const QPrinter& printer);

// The print surface on a QPrinter through a QPainter. A PDF file is drawn in memory on the
// printer's page layout and resolution and saved whole when the document ends, so a failed write
// (a full disk) is seen and leaves no part of a file behind. Failure descriptions are in the
// language given.
class QPrinterSurface final : public PrintSurface {
public:
    QPrinterSurface(QPrinter& printer, bool chinese);
    ~QPrinterSurface() override;

    // Starts the document; false when no printer could be started.
    bool begin();

    std::int64_t printableWidth() const override;
    std::int64_t printableHeight() const override;
    void setFont(int points, bool bold) override;
    double textWidth(const std::string& text) const override;
    Heights heights() const override;
    Reach glyphReach(const std::string& text) const override;
    void printAt(std::int64_t x, std::int64_t y, const std::string& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    int pageNumber() const override { return page_; }
    void newPage() override;
    void end() override;
    void abort() override;

private:
    enum class Fault { Text, Page, NewPage, Finish, FileNotWritten };
    [[noreturn]] void fail(Fault fault) const;
    void check(Fault fault) const;
    bool toFile() const { return fileDocument_; }

    QPrinter& printer_;
    bool chinese_;
    std::unique_ptr<QBuffer> pdfBytes_;
    std::unique_ptr<QPdfWriter> pdf_;
    QString pdfTarget_;
    bool fileDocument_ = false;
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    QFont font_;
    double pxPerTwip_ = 1.0;
    int page_ = 1;
};

} // namespace karvo::platform
