#include "settings/embed_info_form.h"

namespace karvo {

EmbedInfoForm::EmbedInfoForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryEmbedInfo, StringId::WindowEmbeddedMessage, parent) {
    setObjectName("EmbedInfoForm");
}

} // namespace karvo
