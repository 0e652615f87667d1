#include "signalling/fleetcall_form.h"

namespace karvo {

FleetcallForm::FleetcallForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryFleetcall, StringId::WindowFleetCall, parent) {
    setObjectName("FleetcallForm");
}

} // namespace karvo
