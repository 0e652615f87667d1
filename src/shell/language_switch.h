#pragma once

#include "frame/workbench.h"
#include "model/app_state.h"

class QWidget;

namespace karvo {

class WindowMenu;

// Setup > Language File Setup: runs the language dialog and, when the language changed, brings
// the main window, the channel window and the tone lists into the new language. Returns true when
// the language changed.
bool SwitchLanguage(AppState& state, WindowMenu& windows, Workbench& bench, QWidget* parent = nullptr);

} // namespace karvo
