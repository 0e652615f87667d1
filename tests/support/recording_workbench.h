#pragma once

#include "frame/workbench.h"

#include <QString>
#include <QStringList>

namespace karvo::test {

// A workbench that writes down what was asked of it, by operation name, and the last title.
struct RecordingWorkbench : Workbench {
    QStringList calls;
    QString title;
    bool channelOpen = true;         // what channelWindowOpen() answers
    ChannelGridView* grid = nullptr; // what openChannelGrid() answers

    void unloadEditors() override { calls << "unloadEditors"; }
    void restoreChannelWindowPlace() override { calls << "restoreChannelWindowPlace"; }
    void layoutChannelGrid() override { calls << "layoutChannelGrid"; }
    void layoutAfterTransfer() override { calls << "layoutAfterTransfer"; }
    void refreshChannelGrid() override { calls << "refreshChannelGrid"; }
    void showChannelWindow() override {
        calls << "showChannelWindow";
        channelOpen = true;
    }
    bool channelWindowOpen() const override { return channelOpen; }
    void hideChannelCellEditors() override { calls << "hideChannelCellEditors"; }
    ChannelGridView* channelGrid() override { return grid; }
    void showChannelCaption(int channel) override {
        calls << "showChannelCaption:" + QString::number(channel);
    }
    void selectFirstChannelCell() override { calls << "selectFirstChannelCell"; }
    void restoreChannelWindowItem() override { calls << "restoreChannelWindowItem"; }
    void showChannelWindowItem(const QString& caption) override {
        calls << "showChannelWindowItem:" + caption;
    }
    void setMainTitle(const QString& t) override {
        calls << "setMainTitle";
        title = t;
    }
    void retranslate() override { calls << "retranslate"; }
    ChannelGridView* openChannelGrid() override { return grid; }
    void showChannelPriorityState() override { calls << "showChannelPriorityState"; }
    void showChannelPriorityEnabled() override { calls << "showChannelPriorityEnabled"; }
    void showScanPriorityChannelNo(int channel) override {
        calls << "showScanPriorityChannelNo:" + QString::number(channel);
    }
    void rebuildPttIdList() override { calls << "rebuildPttIdList"; }
    void refreshEditor(int entry) override { calls << "refreshEditor:" + QString::number(entry); }
};

} // namespace karvo::test
