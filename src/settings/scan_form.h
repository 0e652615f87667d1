#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The scan editor window.
class ScanForm : public EditorWindow {
    Q_OBJECT
public:
    explicit ScanForm(const EditorContext& context, QWidget* parent = nullptr);
};

} // namespace karvo
