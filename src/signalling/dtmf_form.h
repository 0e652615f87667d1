#pragma once

#include "frame/editor_window.h"
#include "model/dtmf_view.h"
#include "signalling/signal_widgets.h"

#include <cstdint>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace karvo {

class CellEditor;
class CheckField;
class CodeField;
class EntryGrid;
class ListField;
class SteppedField;

// The DTMF editor: encode settings, decode settings with the ID and stun codes, and the eight
// auto-dial memories in a grid with a floating editor. Every field writes the image when it is
// committed; the auto-dial editor writes at each change the user makes.
class DTMFForm : public EditorWindow {
    Q_OBJECT
public:
    explicit DTMFForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    void SetDTMFCaptions();
    // Places the auto-dial editor over a cell (row 1-8, column 1); this alone stores nothing.
    void ShowAutodialEditor(int row, int col);

    QTabWidget* SSTab1() const { return SSTab1_; }
    SteppedField* txtDTMFSpeed() const { return txtDTMFSpeed_; }
    SteppedField* txtFstDigitTime() const { return txtFstDigitTime_; }
    SteppedField* txtFstDigitDelay() const { return txtFstDigitDelay_; }
    SteppedField* txtTone() const { return txtTone_; }
    SteppedField* txtDCodeAssign() const { return txtDCodeAssign_; }
    SteppedField* txtAutoResetTimer() const { return txtAutoResetTimer_; }
    CheckField* chkDTMFSideTone() const { return chkDTMFSideTone_; }
    CheckField* chkClear() const { return chkClear_; }
    CodeField* txtIDCode() const { return txtIDCode_; }
    CodeField* txtStunCode() const { return txtStunCode_; }
    ListField* cboGroupCode() const { return cboGroupCode_; }
    ListField* cboCallAlert() const { return cboCallAlert_; }
    ListField* cboTranspond() const { return cboTranspond_; }
    ListField* cboStunType() const { return cboStunType_; }
    QLabel* lblStunType() const { return lblStunType_; }
    EntryGrid* msgAutodial() const { return msgAutodial_; }
    CellEditor* txtAutodial() const { return txtAutodial_; }
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectFields();
    QString text(StringId id) const;
    void pageChanged(int page);
    // False when the code was refused and the stored one shown again.
    bool commitCode(bool stun);
    void setStunTypeEnabled(bool on);

    void autodialGridKey(QKeyEvent* event);
    void autodialUserText(const QString& text);
    void storeAutodial();
    void hideAutodialEditor();
    void autodialEnter();
    void autodialEscape();

    DtmfView view_;
    std::string OldIDCode, OldStunCode;
    QString OldAutodialText;
    std::vector<std::uint8_t> oldAutodialBytes_; // the entry's bytes when the editor was placed
    int autodialRow_ = 1;                        // the row the editor was placed on
    bool autodialChanged_ = false;               // the user changed the entry since then
    bool closingEditor_ = false;
    bool refusing_ = false;
    bool unloading_ = false;
    EditHistory autodialBefore_;

    QFrame* picDTMF_ = nullptr;
    QTabWidget* SSTab1_ = nullptr;
    QLabel *lblDTMFSpeed_, *lblFstDigitTime_, *lblFstDigitDelay_, *lblTone_, *lblDCodeAssign_;
    QLabel *lblIDCode_, *lblGroupCode_, *lblAutoResetTimer_, *lblCallAlert_, *lblTranspond_;
    QLabel *lblStunCode_, *lblStunType_;
    QGroupBox* fraStun_;
    QPushButton* cmdHelp_;
    SteppedField *txtDTMFSpeed_, *txtFstDigitTime_, *txtFstDigitDelay_, *txtTone_, *txtDCodeAssign_;
    SteppedField* txtAutoResetTimer_;
    CheckField *chkDTMFSideTone_, *chkClear_;
    CodeField *txtIDCode_, *txtStunCode_;
    ListField *cboGroupCode_, *cboCallAlert_, *cboTranspond_, *cboStunType_;
    EntryGrid* msgAutodial_;
    CellEditor* txtAutodial_;
};

} // namespace karvo
