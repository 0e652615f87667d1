#include "settings/optional_form.h"

namespace karvo {

OptionalForm::OptionalForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryOptional, StringId::OptionalFeatures, parent) {
    setObjectName("OptionalForm");
}

} // namespace karvo
