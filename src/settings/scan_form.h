#pragma once

#include "frame/editor_window.h"
#include "model/scan_view.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace karvo {

class CodeField;
class ListField;
class NumericField;

// The scan editor: priority mode and channel, look back times, revert channel, dropout delay and TX
// dwell time. It owns the scan side of the priority channel shared with the channel editor.
class ScanForm : public EditorWindow {
    Q_OBJECT
public:
    explicit ScanForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    // A priority channel ticked in the channel editor shows here.
    void ShowImageChange(ImageArea area) override;
    // The channel editor's box was toggled: its number shows here, untested until committed.
    void ShowPriorityChannelNo(int channel);
    // The priority channel check of the box's text.
    void ValidatePriorityChannel();

    ListField* cboPriority() const { return cboPriority_; }
    QLineEdit* txtPriorityCH() const;
    NumericField* txtLookBackTimeA() const { return txtLookBackTimeA_; }
    NumericField* txtLookBackTimeB() const { return txtLookBackTimeB_; }
    ListField* cboRevertCH() const { return cboRevertCH_; }
    NumericField* txtDropoutDelayTime() const { return txtDropoutDelayTime_; }
    NumericField* txtTXDwellTime() const { return txtTXDwellTime_; }
    QString oldPriorityText() const { return oldPriorityText_; }
    QString oldRevertText() const { return oldRevertText_; }
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectFields();
    QString text(StringId id) const;
    // The revert code of a list text in the current language, -1 for none.
    int revertCodeOf(const QString& item) const;
    void priorityModeClick(int index);

    ScanView view_;
    QString oldPriorityText_; // OldPriorityText
    QString oldRevertText_;   // OldRevertText

    QFrame* picScanInfo_ = nullptr;
    QLabel *lblPriority_, *lblPriorityCH_, *lblLookBackTimeA_, *lblLookBackTimeB_, *lblRevertCH_;
    QLabel *lblDropoutDelayTime_, *lblTXDwellTime_;
    ListField *cboPriority_, *cboRevertCH_;
    CodeField* txtPriorityCH_;
    NumericField *txtLookBackTimeA_, *txtLookBackTimeB_, *txtDropoutDelayTime_, *txtTXDwellTime_;
    QPushButton* cmdHelp_;
};

} // namespace karvo
