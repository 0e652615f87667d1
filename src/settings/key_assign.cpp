#include "settings/key_assign.h"

namespace karvo {

KeyAssign::KeyAssign(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryKeyAssign, StringId::KeyAssignment, parent) {
    setObjectName("KeyAssign");
}

} // namespace karvo
