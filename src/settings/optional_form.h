#pragma once

#include "shell/editor_window.h"

namespace karvo {

// The optional features editor window.
class OptionalForm : public EditorWindow {
    Q_OBJECT
public:
    OptionalForm(AppState& state, WindowManager& windows, QWidget* parent = nullptr);
};

} // namespace karvo
