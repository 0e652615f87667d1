#include "shell/main_window.h"

#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"

#include <QMdiArea>

namespace karvo {

MDIForm1::MDIForm1(AppState& state, QWidget* parent) : QMainWindow(parent), state_(state), mdi_(new QMdiArea(this)) {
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
}

} // namespace karvo
