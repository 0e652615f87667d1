#include "frame/image_replaced.h"

#include "model/captions.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "model/model_band_table.h"
#include "platform/text.h"

namespace karvo {

namespace {
void setTitle(const Document& document, bool languageChinese, Workbench& bench) {
    bench.setMainTitle(qs(BuildMainTitle(document, languageChinese)));
}

// New and Open put channel 1 back in Window entry 0 and make it the current cell.
void backToChannelOne(bool languageChinese, Workbench& bench) {
    bench.showChannelWindowItem(qs(ResetChannelWindowCaption(languageChinese)));
    bench.selectFirstChannelCell();
}
} // namespace

void AfterImageReplaced(ImageChange change, Document& document, Session& session, TestModeData& testMode,
                        Workbench& bench) {
    switch (change) {
    case ImageChange::MemoryMap:
        InitAllFrameData(document, testMode);
        SnapshotImage(document);
        document.eightChannelModel = IsEightChannelModel(document.image);
        bench.layoutChannelGrid();
        bench.refreshChannelGrid();
        document.filePath = DefaultFileName;
        setTitle(document, session.languageChinese, bench);
        break;
    case ImageChange::ModelChange:
        InitAllFrameData(document, testMode);
        SnapshotImage(document);
        bench.unloadEditors();
        if (!bench.channelWindowOpen())
            bench.showChannelWindow();
        // A cell box still open was typed into the image that has gone, maybe on a channel the new
        // model does not have: it goes without storing, as under New.
        bench.hideChannelCellEditors();
        bench.restoreChannelWindowPlace();
        document.eightChannelModel = IsEightChannelModel(document.image);
        bench.layoutChannelGrid();
        bench.refreshChannelGrid();
        document.filePath = DefaultFileName;
        setTitle(document, session.languageChinese, bench);
        break;
    case ImageChange::New:
        InitAllFrameData(document, testMode);
        SnapshotImage(document);
        bench.refreshChannelGrid();
        document.filePath = DefaultFileName;
        setTitle(document, session.languageChinese, bench);
        backToChannelOne(session.languageChinese, bench);
        break;
    case ImageChange::Open:
        SetHardwareLimits(document);
        document.eightChannelModel = IsEightChannelModel(document.image);
        bench.layoutChannelGrid();
        SnapshotImage(document);
        bench.refreshChannelGrid();
        setTitle(document, session.languageChinese, bench);
        backToChannelOne(session.languageChinese, bench);
        break;
    case ImageChange::Read:
        // The radio's own settings passed its checks when they were written.
        session.priorityChannelInvalid = false;
        SetHardwareLimits(document);
        bench.refreshChannelGrid();
        document.filePath = DefaultFileName;
        setTitle(document, session.languageChinese, bench);
        break;
    }
}

} // namespace karvo
