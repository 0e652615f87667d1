#pragma once

#include "model/page_layout.h"
#include "model/radio_image.h"
#include "platform/print_surface.h"
#include "print/report_sections.h"

#include <array>
#include <optional>
#include <string>

namespace karvo {

// What one report prints.
struct ReportRequest {
    const RadioImage* image = nullptr;
    std::string filePath;
    bool chinese = false;
    std::string dateTime; // the current date and time, as the system shows them
    std::array<bool, ReportSectionCount> sections{};
};

// The report title of the page header.
std::string ReportTitle(bool chinese);

// Prints the ticked sections, each on fresh pages, and ends the document. A printer failure
// (platform::PrintFailure) leaves the document to the caller to abort.
void PrintConfigurationReport(platform::PrintSurface& surface, const ReportRequest& request);

// Prints the report on a started surface. On a failure the document is aborted, so nothing half
// printed is left, and the failure's description comes back.
std::optional<std::string> RunConfigurationReport(platform::PrintSurface& surface,
                                                  const ReportRequest& request);

} // namespace karvo
