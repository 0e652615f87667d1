#include "shell/main_window.h"

#include "channels/channel_form.h"
#include "model/channel_codec.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"
#include "shell/window_manager.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace karvo {

MDIForm1::MDIForm1(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), mdi_(new QMdiArea(this)), windows_(new WindowManager(state, this)) {
    setObjectName("MDIForm1");
    setCentralWidget(mdi_);
    resize(800, 600);
}

void MDIForm1::Load() {
    state_.image.setBandCode(0x01);
    state_.image.setModelCode(code::ModelF8);
    state_.eightChannelModel = IsEightChannelModel(state_.image);
    InitAllFrameData(state_);
    state_.savedImage = state_.image;
    state_.filePath = DefaultFileName;
    setWindowTitle(qs(BuildMainTitle(state_)));

    // The channel table: created at start-up, shown, and kept for the whole run.
    channelForm_ = new ChannelForm(state_, *windows_);
    QMdiSubWindow* channelWindow = mdi_->addSubWindow(channelForm_);
    connect(mdi_, &QMdiArea::subWindowActivated, channelForm_, [this, channelWindow](QMdiSubWindow* w) {
        if (w == channelWindow)
            channelForm_->OnActivate();
    });
    state_.windowOpen[EntryChannel] = true;
    windows_->ShowWindowItem(EntryChannel);
    channelForm_->Load();
    LoadChannelTable(state_);
    channelForm_->RefreshChannelGrid();
    channelWindow->show();
}

} // namespace karvo
