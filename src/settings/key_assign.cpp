#include "settings/key_assign.h"

namespace karvo {

KeyAssign::KeyAssign(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryKeyAssign, StringId::KeyAssignment, parent) {
    setObjectName("KeyAssign");
}

} // namespace karvo
