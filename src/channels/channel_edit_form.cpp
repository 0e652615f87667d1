#include "channels/channel_edit_form.h"

#include <QPushButton>

#include <algorithm>

namespace karvo {

ChannelEditForm::ChannelEditForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryChannelEdit, StringId::WindowChannelEdit, parent) {
    setObjectName("ChannelEditForm");
    closeButton()->setObjectName("cmdOK");
}

void ChannelEditForm::Load() {
    windowMenu_.setOpen(EntryChannelEdit, true);
    EditorWindow::Load();
    SetEditChannel(state_.cursor.currentChannel);
}

void ChannelEditForm::SetEditChannel(int channel) {
    channel_ = std::clamp(channel, 1, document_.channelCount());
}

} // namespace karvo
