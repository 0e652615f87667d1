#include "settings/optional_form.h"

namespace karvo {

OptionalForm::OptionalForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryOptional, StringId::OptionalFeatures, parent) {
    setObjectName("OptionalForm");
}

} // namespace karvo
