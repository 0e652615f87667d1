#include "frame/image_replaced.h"

#include "model/captions.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"

namespace karvo {

namespace {
void setTitle(const AppState& state, Workbench& bench) {
    bench.setMainTitle(qs(BuildMainTitle(state.document, state.session.languageChinese)));
}

// New and Open put channel 1 back in Window entry 0 and make it the current cell.
void backToChannelOne(const AppState& state, Workbench& bench) {
    bench.showChannelWindowItem(qs(ResetChannelWindowCaption(state.session.languageChinese)));
    bench.selectFirstChannelCell();
}
} // namespace

void AfterImageReplaced(ImageChange change, AppState& state, Workbench& bench) {
    Document& doc = state.document;
    switch (change) {
    case ImageChange::MemoryMap:
        InitAllFrameData(state.document, state.testMode);
        SnapshotImage(state.document);
        doc.eightChannelModel = IsEightChannelModel(doc.image);
        bench.layoutChannelGrid();
        bench.refreshChannelGrid();
        doc.filePath = DefaultFileName;
        setTitle(state, bench);
        break;
    case ImageChange::ModelChange:
        InitAllFrameData(state.document, state.testMode);
        SnapshotImage(state.document);
        bench.unloadEditors();
        if (!bench.channelWindowOpen())
            bench.showChannelWindow();
        bench.restoreChannelWindowPlace();
        doc.eightChannelModel = IsEightChannelModel(doc.image);
        bench.layoutChannelGrid();
        bench.refreshChannelGrid();
        doc.filePath = DefaultFileName;
        setTitle(state, bench);
        break;
    case ImageChange::New:
        InitAllFrameData(state.document, state.testMode);
        SnapshotImage(state.document);
        bench.refreshChannelGrid();
        doc.filePath = DefaultFileName;
        setTitle(state, bench);
        backToChannelOne(state, bench);
        break;
    case ImageChange::Open:
        SetHardwareLimits(state.document);
        doc.eightChannelModel = IsEightChannelModel(doc.image);
        bench.layoutChannelGrid();
        SnapshotImage(state.document);
        bench.refreshChannelGrid();
        setTitle(state, bench);
        backToChannelOne(state, bench);
        break;
    case ImageChange::Read:
        // The radio's own settings passed its checks when they were written.
        state.session.priorityChannelInvalid = false;
        SetHardwareLimits(state.document);
        bench.refreshChannelGrid();
        doc.filePath = DefaultFileName;
        setTitle(state, bench);
        break;
    }
}

} // namespace karvo
