#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The DTMF editor window.
class DTMFForm : public EditorWindow {
    Q_OBJECT
public:
    explicit DTMFForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
