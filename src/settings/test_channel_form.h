#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The test frequency editor window.
class TestChannelForm : public EditorWindow {
    Q_OBJECT
public:
    explicit TestChannelForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
