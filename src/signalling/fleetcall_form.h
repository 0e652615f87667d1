#pragma once

#include "shell/editor_window.h"

namespace karvo {

// The FleetCall editor window.
class FleetcallForm : public EditorWindow {
    Q_OBJECT
public:
    FleetcallForm(AppState& state, WindowManager& windows, QWidget* parent = nullptr);
};

} // namespace karvo
