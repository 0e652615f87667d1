#pragma once

#include "model/document.h"
#include "model/test_mode_data.h"
#include "model/tuning_printout.h"
#include "platform/print_surface.h"

#include <optional>
#include <string>

namespace karvo::tuning {

// The page of a printout, measured in the surface's own face.
PrintPage MeasuredPage(platform::PrintSurface& surface, const std::string& dateTime);

// Prints the tuning printout on a started surface and ends the document. On a failure the
// document is aborted, so nothing half printed is left, and the failure's description comes back.
std::optional<std::string> PrintTuningData(platform::PrintSurface& surface, const Document& document,
                                           bool languageChinese, const TestModeData& testMode,
                                           const std::string& dateTime);

} // namespace karvo::tuning
