// Times the whole configuration report (every section, 16 programmed channels) printed into a PDF
// through QPrinter, beside the time to lay out the same pages on the recording surface. Exits 1
// when a PDF run fails or takes a second or more.

#include "model/app_state.h"
#include "model/image_defaults.h"
#include "platform/qprinter_surface.h"
#include "print/config_report.h"
#include "support/recording_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace karvo;

namespace {

// Ten runs give the median printed below; the first run, which may be slower, is printed apart in
// brackets.
constexpr int Runs = 10;
// The PDF median must stay below this many milliseconds, or main returns 1.
constexpr double TargetMs = 1000.0;

// Builds an image with every frame's defaults and the same 16-byte record in channels 1 through
// 16, so the report has programmed channels to lay out.
RadioImage fullImage() {
    AppState s;
    s.document.image.setModelCode(0xF8);
    s.document.image.setBandCode(0x01);
    InitAllFrameData(s.document, s.testMode);
    const std::uint8_t record[16] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14,
                                     0x13, 0x28, 0xEC, 0xA9, 0x22, 0x30, 0xB4, 0xFA};
    for (int n = 1; n <= 16; ++n)
        s.document.image.write(addr::channelRecord(n), record);
    return s.document.image;
}

// Takes the vector by value because it sorts it. It needs at least one value. With the even count
// of 10 runs it returns the upper middle value, v[5], not the mean of v[4] and v[5].
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const RadioImage image = fullImage();
    ReportRequest request;
    request.image = &image;
    request.filePath = "KARVO.dat";
    request.dateTime = "2026-12-14  18:30:00";
    request.sections.fill(true);

    // Each run writes its own numbered file here, and the directory is removed when dir goes out
    // of scope.
    QTemporaryDir dir;
    std::vector<double> pdfMs, recordedMs;
    qint64 pdfBytes = 0;
    for (int run = 0; run < Runs; ++run) {
        const QString path = dir.filePath(QString("report%1.pdf").arg(run));
        QElapsedTimer t;
        // The clock starts before the printer is made, so the PDF time also covers printer setup
        // and the surface's begin.
        t.start();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        platform::QPrinterSurface surface(printer, false);
        if (!surface.begin()) {
            std::printf("the PDF printer did not start\n");
            return 1;
        }
        if (const auto failure = RunConfigurationReport(surface, request)) {
            std::printf("printing failed: %s\n", failure->c_str());
            return 1;
        }
        pdfMs.push_back(t.nsecsElapsed() / 1e6);
        // Only the last run's file size is kept and printed.
        pdfBytes = QFileInfo(path).size();

        // The same request laid out on the recording surface, with no file, gives the layout's
        // share of the PDF time.
        t.restart();
        test::RecordingSurface recording;
        PrintConfigurationReport(recording, request);
        recordedMs.push_back(t.nsecsElapsed() / 1e6);
    }
    const double pdf = median(pdfMs);
    std::printf("whole report, 11 pages, %d runs (median, first run in brackets)\n", Runs);
    std::printf("  into a PDF:              %8.2f ms  (%.2f ms)  %lld bytes\n", pdf, pdfMs.front(),
                static_cast<long long>(pdfBytes));
    std::printf("  on the recording surface:%8.3f ms  (%.3f ms)\n", median(recordedMs), recordedMs.front());
    std::printf("  target for the PDF: under %.0f ms: %s\n", TargetMs, pdf < TargetMs ? "met" : "MISSED");
    return pdf < TargetMs ? 0 : 1;
}
