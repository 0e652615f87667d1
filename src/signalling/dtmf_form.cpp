#include "signalling/dtmf_form.h"

namespace karvo {

DTMFForm::DTMFForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryDtmf, StringId::DTMF, parent) {
    setObjectName("DTMFForm");
}

} // namespace karvo
