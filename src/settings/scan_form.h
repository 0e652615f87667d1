#pragma once

#include "shell/editor_window.h"

namespace karvo {

// The scan editor window.
class ScanForm : public EditorWindow {
    Q_OBJECT
public:
    ScanForm(AppState& state, WindowManager& windows, QWidget* parent = nullptr);
};

} // namespace karvo
