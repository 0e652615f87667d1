#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The scan editor window.
class ScanForm : public EditorWindow {
    Q_OBJECT
public:
    ScanForm(AppState& state, WindowMenu& windows, QWidget* parent = nullptr);
};

} // namespace karvo
