#include "settings/test_channel_form.h"

namespace karvo {

TestChannelForm::TestChannelForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryTestChannel, StringId::TestFrequency, parent) {
    setObjectName("TestChannelForm");
}

} // namespace karvo
