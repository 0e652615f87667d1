#pragma once

#include "frame/editor_window.h"

namespace karvo {

// The single-channel editor window. It has no activation step of its own: only opening it and
// choosing its Window entry tick the entry.
class ChannelEditForm : public EditorWindow {
    Q_OBJECT
public:
    explicit ChannelEditForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    void Activate() override {}

    // The channel to edit, kept within the model's channel count.
    void SetEditChannel(int channel);
    int channel() const { return channel_; }

private:
    int channel_ = 1;
};

} // namespace karvo
