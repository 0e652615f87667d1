#include "settings/test_channel_form.h"

namespace karvo {

TestChannelForm::TestChannelForm(AppState& state, WindowMenu& windows, QWidget* parent)
    : EditorWindow(state, windows, EntryTestChannel, StringId::TestFrequency, parent) {
    setObjectName("TestChannelForm");
}

} // namespace karvo
