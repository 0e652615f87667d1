#include "settings/scan_form.h"

namespace karvo {

ScanForm::ScanForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryScan, StringId::ScanInformation, parent) {
    setObjectName("ScanForm");
}

} // namespace karvo
