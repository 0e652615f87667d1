#include "signalling/dtmf_form.h"

namespace karvo {

DTMFForm::DTMFForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryDtmf, 1123, parent) {
    setObjectName("DTMFForm");
}

} // namespace karvo
