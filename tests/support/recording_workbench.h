/*
 * Stands in for the workbench: each operation asked of it is appended to calls in order, as its
 * name with any argument after a colon, and has no other effect. Beyond that it keeps only the
 * last title and whether the channel window counts as open.
 */
#pragma once

#include "frame/workbench.h"

#include <QString>
#include <QStringList>

namespace karvo::test {

// A workbench that writes down what was asked of it, by operation name, and the last title.
struct RecordingWorkbench : Workbench {
    QStringList calls;
    QString title;
    bool channelOpen = true; // what channelWindowOpen() answers

    void unloadEditors() override { calls << "unloadEditors"; }
    void restoreChannelWindowPlace() override { calls << "restoreChannelWindowPlace"; }
    void layoutChannelGrid() override { calls << "layoutChannelGrid"; }
    void layoutAfterTransfer() override { calls << "layoutAfterTransfer"; }
    void refreshChannelGrid() override { calls << "refreshChannelGrid"; }
    void showChannelWindow() override {
        calls << "showChannelWindow";
        // After this call, channelWindowOpen() answers true even where a test had set channelOpen
        // to false.
        channelOpen = true;
    }
    bool channelWindowOpen() const override { return channelOpen; }
    void hideChannelCellEditors() override { calls << "hideChannelCellEditors"; }
    void showChannelCaption(int channel) override {
        // Channel 5 is logged as showChannelCaption:5.
        calls << "showChannelCaption:" + QString::number(channel);
    }
    void selectFirstChannelCell() override { calls << "selectFirstChannelCell"; }
    void restoreChannelWindowItem() override { calls << "restoreChannelWindowItem"; }
    void showChannelWindowItem(const QString& caption) override {
        calls << "showChannelWindowItem:" + caption;
    }
    void setMainTitle(const QString& t) override {
        // Only the name goes into calls; the text is kept in title, where the last one set wins.
        calls << "setMainTitle";
        title = t;
    }
    void retranslate() override { calls << "retranslate"; }
    int rewritePttIdColumn(int type, bool fullRule) override {
        // Type 2 with fullRule false is logged as rewritePttIdColumn:2:pass. The call always
        // returns 0.
        calls << QString("rewritePttIdColumn:%1:%2").arg(type).arg(fullRule ? "full" : "pass");
        return 0;
    }
    void rebuildPttIdList() override { calls << "rebuildPttIdList"; }
};

} // namespace karvo::test
