#pragma once

#include "model/app_state.h"
#include "platform/print_surface.h"

#include <optional>
#include <string>

namespace karvo::tuning {

// Prints the tuning printout on a started surface and ends the document. On a failure the
// document is aborted, so nothing half printed is left, and the failure's description comes back.
std::optional<std::string> PrintTuningData(platform::PrintSurface& surface, const AppState& state,
                                           const std::string& dateTime);

} // namespace karvo::tuning
