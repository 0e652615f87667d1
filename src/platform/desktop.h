#pragma once

#include <string>

class QWidget;

namespace karvo::platform {

// Moves a top-level window to the middle of the primary screen's free area.
void CentreOnScreen(QWidget* window);

// The present date and time in the system's short date and long time forms (without the time
// zone), as printouts head their pages.
std::string LocalDateTimeText();

} // namespace karvo::platform
