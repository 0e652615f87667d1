#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The optional features editor window.
class OptionalForm : public EditorWindow {
    Q_OBJECT
public:
    OptionalForm(AppState& state, WindowMenu& windows, QWidget* parent = nullptr);
};

} // namespace karvo
