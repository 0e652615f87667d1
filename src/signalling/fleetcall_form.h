#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The FleetCall editor window.
class FleetcallForm : public EditorWindow {
    Q_OBJECT
public:
    FleetcallForm(AppState& state, WindowMenu& windows, QWidget* parent = nullptr);
};

} // namespace karvo
