#include "settings/embed_info_form.h"

namespace karvo {

EmbedInfoForm::EmbedInfoForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryEmbedInfo, StringId::WindowEmbeddedMessage, parent) {
    setObjectName("EmbedInfoForm");
}

} // namespace karvo
