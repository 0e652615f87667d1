#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The optional features editor window.
class OptionalForm : public EditorWindow {
    Q_OBJECT
public:
    explicit OptionalForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
