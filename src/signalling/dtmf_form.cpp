#include "signalling/dtmf_form.h"

namespace karvo {

DTMFForm::DTMFForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryDtmf, StringId::DTMF, parent) {
    setObjectName("DTMFForm");
}

} // namespace karvo
