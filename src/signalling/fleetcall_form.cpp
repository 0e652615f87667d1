#include "signalling/fleetcall_form.h"

namespace karvo {

FleetcallForm::FleetcallForm(AppState& state, WindowManager& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryFleetcall, 1045, parent) {
    setObjectName("FleetcallForm");
}

} // namespace karvo
