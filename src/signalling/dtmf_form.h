#pragma once

#include "shell/editor_window.h"

namespace karvo {

// The DTMF editor window.
class DTMFForm : public EditorWindow {
    Q_OBJECT
public:
    DTMFForm(AppState& state, WindowManager& windows, QWidget* parent = nullptr);
};

} // namespace karvo
