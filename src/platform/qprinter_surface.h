#pragma once

#include "platform/print_surface.h"

#include <QFont>
#include <QPainter>

class QPrinter;

namespace karvo::platform {

// True when the printer can take a document: a named printer, or a file to print into.
bool HasPrinterChosen(const QPrinter& printer);

// The print surface on a QPrinter (a system printer or a PDF file) through a QPainter.
class QPrinterSurface final : public PrintSurface {
public:
    explicit QPrinterSurface(QPrinter& printer);
    ~QPrinterSurface() override;

    // Starts the document; false when no printer could be started.
    bool begin();

    std::int64_t printableWidth() const override;
    std::int64_t printableHeight() const override;
    void setFont(int points, bool bold) override;
    double textWidth(const std::string& text) const override;
    void printAt(std::int64_t x, std::int64_t y, const std::string& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    int pageNumber() const override { return page_; }
    void newPage() override;
    void end() override;
    void abort() override;

private:
    void check(const char* failure) const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    double pxPerTwip_ = 1.0;
    int page_ = 1;
};

} // namespace karvo::platform
