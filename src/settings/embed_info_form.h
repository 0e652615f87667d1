#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The embedded message editor window.
class EmbedInfoForm : public EditorWindow {
    Q_OBJECT
public:
    explicit EmbedInfoForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
