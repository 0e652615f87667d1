#include "settings/optional_form.h"

namespace karvo {

OptionalForm::OptionalForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryOptional, 1098, parent) {
    setObjectName("OptionalForm");
}

} // namespace karvo
