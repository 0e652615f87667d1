#include "settings/embed_info_form.h"

namespace karvo {

EmbedInfoForm::EmbedInfoForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryEmbedInfo, 1047, parent) {
    setObjectName("EmbedInfoForm");
}

} // namespace karvo
