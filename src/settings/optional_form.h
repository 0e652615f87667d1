/*
 * Declares the optional features editor: an EditorWindow whose Load fills its fields, with
 * UnloadStep and resizeEvent hooking the window's teardown and resizing. The field wrappers
 * (numeric, list, check and code fields) are held as pointers and handed out through const
 * getters. The two PTT code boxes and their labels are indexed 0 and 1. Private helpers build the
 * controls, connect their signals, and apply the rules that tie the PTT type, the PTT mode, the
 * code boxes and the VOX settings together.
 */
#pragma once

#include "frame/editor_window.h"
#include "model/optional_features_view.h"

#include <array>

// Forward declarations are enough here because the header only stores pointers to these Qt
// classes.
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace karvo {

// The field wrappers are likewise only pointed to, so their names suffice.
class CheckField;
class CodeField;
class ListField;
class NumericField;

// The optional features editor: the general settings, the VOX, audio and clone settings, and the
// PTT ID settings (kept in a hidden frame, set only by the load) that feed the write checks.
class OptionalForm : public EditorWindow {
    Q_OBJECT
public:
    explicit OptionalForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    void SetOptionalCaptions();
    // Rewrites the channel table's PTT ID column by the full rule (Off, On, Own, Fleet List n).
    void RefreshPttIdColumn();

    NumericField* txtTOT() const { return txtTOT_; }
    NumericField* txtTOTPreAlert() const { return txtTOTPreAlert_; }
    NumericField* txtSQLevel() const { return txtSQLevel_; }
    NumericField* txtVOXGainLevel() const { return txtVOXGainLevel_; }
    ListField* cboMICSens() const { return cboMICSens_; }
    ListField* cboVoiceAnnu() const { return cboVoiceAnnu_; }
    ListField* cboPTTIDType() const { return cboPTTIDType_; }
    ListField* cboPTTID() const { return cboPTTID_; }
    ListField* cboVOXDelayTime() const { return cboVOXDelayTime_; }
    ListField* CboRxTune() const { return CboRxTune_; }
    ListField* CboTxTune() const { return CboTxTune_; }
    CheckField* chkBattSave() const { return chkBattSave_; }
    CheckField* chkBeep() const { return chkBeep_; }
    CheckField* chkRadio() const { return chkRadio_; }
    CheckField* chkScramblerAct() const { return chkScramblerAct_; }
    CheckField* chkScramblerBackup() const { return chkScramblerBackup_; }
    CheckField* chkVOXFunc() const { return chkVOXFunc_; }
    CheckField* chkCancel() const { return chkCancel_; }
    CheckField* chkVOXProceedTone() const { return chkVOXProceedTone_; }
    CheckField* chkVOXInhibit() const { return chkVOXInhibit_; }
    CheckField* chkCloneMode() const { return chkCloneMode_; }
    // Both indexed getters go through std::array::at, so an index other than 0 or 1 throws
    // std::out_of_range instead of reading past the array.
    CodeField* txtPTTCode(int i) const { return txtPTTCode_.at(static_cast<std::size_t>(i)); }
    QLabel* lblPTTCode(int i) const { return lblPTTCode_.at(static_cast<std::size_t>(i)); }
    QFrame* picOpt() const { return picOpt_; }
    // The design size, which the frame takes after the load.
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectFields();
    QString text(StringId id) const;

    void pttTypeChanged();
    void pttModeChanged();
    // The index passed to the per-code helpers selects one of the two code boxes, with the same
    // range as txtPTTCode.
    void codeChanged(int i);
    void setCodeText(int i, const QString& code);
    void enableCode(int i, bool on);
    void voxEnableRule();

    OptionalFeaturesView view_;

    QFrame* picOpt_ = nullptr;
    QLabel *lblTOT_, *lblTOTPreAlert_, *lblSQLevel_, *lblMicSens_, *lblVoiceAnnu_;
    QLabel *lblPTTIDType_, *lblPTTID_, *lblVOXGainLevel_, *lblVOXDelayTime_, *lblRxTune_, *lblTxTune_;
    // The two PTT code labels, paired by index with txtPTTCode_ and value-initialised to null.
    std::array<QLabel*, 2> lblPTTCode_{};
    QGroupBox *fraVOX_, *fraMode_, *fraPTTID_;
    QPushButton* cmdHelp_;
    NumericField *txtTOT_, *txtTOTPreAlert_, *txtSQLevel_, *txtVOXGainLevel_;
    ListField *cboMICSens_, *cboVoiceAnnu_, *cboPTTIDType_, *cboPTTID_, *cboVOXDelayTime_;
    ListField *CboRxTune_, *CboTxTune_;
    CheckField *chkBattSave_, *chkBeep_, *chkRadio_, *chkScramblerAct_, *chkScramblerBackup_;
    CheckField *chkVOXFunc_, *chkCancel_, *chkVOXProceedTone_, *chkVOXInhibit_, *chkCloneMode_;
    // The two PTT code boxes, index-matched to lblPTTCode_ and value-initialised to null.
    std::array<CodeField*, 2> txtPTTCode_{};
};

} // namespace karvo
