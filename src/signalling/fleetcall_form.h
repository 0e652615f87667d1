#pragma once

#include "frame/editor_window.h"
#include "model/fleet_list_view.h"
#include "model/fleetcall_view.h"
#include "signalling/signal_widgets.h"

#include <cstdint>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QTabWidget;

namespace karvo {

class CellEditor;
class CheckField;
class EntryGrid;
class ListField;
class SteppedField;

// The FleetCall editor: the radio's own fleet and ID, baud rate, data delay, message mode timer and
// side tone, and the eight-entry fleet list in a grid with a floating editor. Every field writes
// the image when it is committed; the fleet list editor writes at each change the user makes.
class FleetcallForm : public EditorWindow {
    Q_OBJECT
public:
    explicit FleetcallForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    // Places the fleet list editor over a cell (row 1-8, column 1 fleet or 2 ID); this alone
    // stores nothing.
    void ShowFleetListEditor(int row, int col);

    QTabWidget* SSTab1() const { return SSTab1_; }
    SteppedField* txtFleet() const { return txtFleet_; }
    SteppedField* txtID() const { return txtID_; }
    SteppedField* txtDelayTime() const { return txtDelayTime_; }
    SteppedField* txtMsgModeTimer() const { return txtMsgModeTimer_; }
    ListField* cboBaudRate() const { return cboBaudRate_; }
    CheckField* chkSideTone() const { return chkSideTone_; }
    EntryGrid* msgFleetList() const { return msgFleetList_; }
    CellEditor* txtFleetList() const { return txtFleetList_; }
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void connectFields();
    QString text(StringId id) const;
    void pairStarted();

    void gridKey(QKeyEvent* event);
    void userText(const QString& text);
    void storeEntry(bool commit);
    void hideEditor();
    void editorEnter();
    void editorEscape();

    FleetCallView view_;
    QString OldFleetListText;
    // The entry's cells and bytes when the editor was placed.
    std::pair<QString, QString> oldFleetListRow_;
    std::vector<std::uint8_t> oldFleetListBytes_;
    int editRow_ = 1, editCol_ = FleetColumn; // the cell the editor was placed on
    bool editorChanged_ = false;              // the user changed the cell since then
    bool closingEditor_ = false;
    bool unloading_ = false;
    EditHistory editorBefore_;

    QFrame* picFleetCall_ = nullptr;
    QTabWidget* SSTab1_ = nullptr;
    QLabel *lblFleet_, *lblID_, *lblBaudRate_, *lblDelayTime_, *lblMsgModeTimer_;
    QPushButton* cmdHelp_;
    SteppedField *txtFleet_, *txtID_, *txtDelayTime_, *txtMsgModeTimer_;
    ListField* cboBaudRate_;
    CheckField* chkSideTone_;
    EntryGrid* msgFleetList_;
    CellEditor* txtFleetList_;
};

} // namespace karvo
