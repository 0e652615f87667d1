#include "settings/scan_form.h"

namespace karvo {

ScanForm::ScanForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryScan, StringId::ScanInformation, parent) {
    setObjectName("ScanForm");
}

} // namespace karvo
