#pragma once

#include "shell/editor_window.h"

namespace karvo {

// The embedded message editor window.
class EmbedInfoForm : public EditorWindow {
    Q_OBJECT
public:
    EmbedInfoForm(AppState& state, WindowManager& windows, QWidget* parent = nullptr);
};

} // namespace karvo
