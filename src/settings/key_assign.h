#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The key assignment editor window.
class KeyAssign : public EditorWindow {
    Q_OBJECT
public:
    KeyAssign(AppState& state, WindowMenu& windows, QWidget* parent = nullptr);
};

} // namespace karvo
