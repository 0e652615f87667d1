#pragma once

#include "frame/editor_window.h"
#include "model/channel_codec.h"
#include "model/channel_edit_model.h"
#include "model/channel_edit_view.h"

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace karvo {

class Field;

// The single-channel editor window: every setting of the channel in its channel box as its own
// control, kept in step with the channel table's row of that channel. It has no activation step
// of its own: only opening it and choosing its Window entry tick the entry.
class ChannelEditForm : public EditorWindow {
    Q_OBJECT
public:
    explicit ChannelEditForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    void Activate() override {}

    // The channel table's Channel Edit button, once the window is shown: the table's current
    // channel, its controls refreshed, the channel number selected.
    void OpenChannelEditor();
    // Puts a channel number into the channel box, which loads that channel.
    void SetEditChannel(int channel);
    int channel() const { return model_.channel(); }

    // The current-channel frequencies and tones into their boxes.
    void ShowChannelInEditForm();
    // Controls of a programmed channel enabled (only while the window is open).
    void EnableChannelEditControls();
    // Controls of an empty channel emptied and disabled; nothing is stored by it.
    void ClearChannelEditControls();
    // The edited channel into its record, its scan-add bit and its table row.
    void StoreEditedChannel();
    // The PTT ID list for the current PttIdType, on the edited channel's own entry.
    void RebuildPttIdList();

    // The scan editor's priority mode or channel shown in the Priority Channel box.
    void ShowImageChange(ImageArea area) override;
    // The priority channel's state shown in the Priority Channel box; nothing is stored by it.
    void ShowPriorityState();
    // Only the Enabled state of the Priority Channel box, by the priority mode and this channel's RX.
    void ShowPriorityEnabled();

    // The channel table's edits of a row, while this window is open on that channel: the row's
    // texts loaded as a cell editor opens, and a cell stored by the table (the controls then show
    // the record as a load shows it).
    void ShowTableRowLoaded(int row);
    void ShowTableCellStored(int row, int col);

    QLineEdit* channelBox() const { return txtChannel_; }
    QLineEdit* rxBox() const { return txtRxFreq_; }
    QLineEdit* txBox() const { return txtTxFreq_; }
    QComboBox* decodeList() const { return ComDecode_; }
    QComboBox* encodeList() const { return ComEncode_; }
    QComboBox* txPowerList() const { return ComTxPower_; }
    QComboBox* wideNarrowList() const { return ComWideNarrow_; }
    QComboBox* busyLockList() const { return ComBusyLock_; }
    QComboBox* optSignalList() const { return ComSelSignal_; }
    QComboBox* spUnmuteList() const { return ComSPMute_; }
    QComboBox* pttIdList() const { return ComPTTID_; }
    QComboBox* autoDialList() const { return ComAutoDial_; }
    QCheckBox* beatShiftBox() const { return ChkShift_; }
    QCheckBox* scanAddBox() const { return ChkScanAdd_; }
    QCheckBox* priorityBox() const { return ChkPriorityChannel_; }
    QCheckBox* companderBox() const { return ChkYaKuo_; }
    QToolButton* upButton() const { return upButton_; }
    QToolButton* downButton() const { return downButton_; }

protected:
    void cmdCloseClick() override;
    void UnloadStep() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Texts of the string table in the window's language.
    QString text(StringId id) const;
    // The channel words the codec writes, in the window's language.
    ChannelWords words() const;

    // A typed frequency by the channel windows' rule, with the range warning; none when the
    // record cannot hold the result (a band limit of 0 MHz for an unknown band).
    std::optional<std::string> normaliseFrequency(const std::string& typed);

    // What the channel table's row of this channel shows in a column.
    std::string cell(int col) const;
    // A column's current-channel text shown in the table's row, not stored yet.
    // The table's row of this channel shows a column's current-channel text again.
    void announceColumn(int col);
    // The current-channel texts stored into the channel's record, and its row shown again.
    void storeChannel();
    ChannelRecordView record() const { return model_.record(); }
    int lastChannel() const;

    void SetEditFormCaptions();
    void LoadChannelIntoEditForm();
    // Every control from the channel's row and record, as a load shows it.
    void showChannel();
    void RefreshPass();
    void RebuildMuteAndBusyLists();
    void SelectMuteAndBusyFromImage();
    void selectMuteAndBusy(const MuteBusySelection& selection);
    void fillPttIdItems();
    void selectPttIdFromRow();
    void selectOptSignalFromRow(bool fill);
    void setChannelText(const std::string& value);

    // Control handling.
    void txtChannelChange();
    void txtRxFreqChange();
    void txtTxFreqChange();
    void rxEntry();
    void txEntry();
    void decodeEntry();
    void encodeEntry();
    void ComDecodeClick();
    void ComEncodeClick();
    void ComSelSignalClick();
    void ComTxPowerClick();
    void ComWideNarrowClick();
    void ComPTTIDClick();
    void ComBusyLockClick();
    void ComSPMuteClick();
    void ComAutoDialClick();
    void ChkShiftClick();
    void ChkYaKuoClick();
    void ChkScanAddClick();
    void ChkPriorityChannelClick(bool ticked);
    void stepChannel(bool up);
    bool channelBoxKey(QKeyEvent* key);
    bool frequencyBoxKey(QLineEdit* box, QKeyEvent* key);
    bool toneListKey(QComboBox* list, QKeyEvent* key);
    void sendTab();
    void stopFields();
    // The entry controls show what the image holds: leaving them stores nothing until the user
    // changes them.
    void markFieldsStored();

    QFrame* Picture1_;
    QFrame* Frame1_;
    QLineEdit* txtChannel_;
    QToolButton* upButton_;
    QToolButton* downButton_;
    QLineEdit* txtRxFreq_;
    QLineEdit* txtTxFreq_;
    QComboBox* ComDecode_;
    QComboBox* ComEncode_;
    QComboBox* ComTxPower_;
    QComboBox* ComWideNarrow_;
    QComboBox* ComBusyLock_;
    QComboBox* ComSelSignal_;
    QComboBox* ComSPMute_;
    QComboBox* ComPTTID_;
    QComboBox* ComAutoDial_;
    QCheckBox* ChkShift_;
    QCheckBox* ChkScanAdd_;
    QCheckBox* ChkPriorityChannel_;
    QCheckBox* ChkYaKuo_;
    QPushButton* cmdHelp_;
    ChannelCursor& cursor_;
    ChannelScratch& codec_;
    QList<QLabel*> labels_;
    // The entry controls' fields: the RX and TX boxes, the tone lists, busy lock and scan add.
    QList<Field*> fields_;

    ChannelEditModel model_;
    // Set as the window unloads: a focus change or key that arrives while its controls go away
    // must not run their handling against an image that may already be replaced.
    bool unloading_ = false;
};

} // namespace karvo
