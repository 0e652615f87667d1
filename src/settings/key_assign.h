#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The key assignment editor window.
class KeyAssign : public EditorWindow {
    Q_OBJECT
public:
    explicit KeyAssign(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
