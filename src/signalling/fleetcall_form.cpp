#include "signalling/fleetcall_form.h"

namespace karvo {

FleetcallForm::FleetcallForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryFleetcall, StringId::WindowFleetCall, parent) {
    setObjectName("FleetcallForm");
}

} // namespace karvo
