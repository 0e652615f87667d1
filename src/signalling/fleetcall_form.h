#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The FleetCall editor window.
class FleetcallForm : public EditorWindow {
    Q_OBJECT
public:
    explicit FleetcallForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
