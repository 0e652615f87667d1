#pragma once

#include "frame/editor_window.h"
#include "model/test_freq_view.h"

class QFrame;
class QLineEdit;
class QTableWidget;

namespace karvo {

// The test frequency editor: the sixteen RX / TX test frequency pairs as a grid, edited one cell
// at a time in a box laid over the cell, checked against the band and snapped to the raster.
class TestChannelForm : public EditorWindow {
    Q_OBJECT
public:
    explicit TestChannelForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    // Lays the box over a cell (row 1-16, column 1 RX or 2 TX) and gives it the focus.
    void EditTestFreqCell(int row, int column);
    // Commits the box's text into the cell it was opened over, its row and the record.
    void ValidateTestFreq();

    QTableWidget* msgTestFreq() const { return msgTestFreq_; }
    QLineEdit* txtTestFreq() const { return txtTestFreq_; }
    // The text of a grid cell (row 0 the headers, column 0 the record numbers).
    QString cellText(int row, int column) const;
    TestFreqCell currentCell() const;
    QSize sizeHint() const override;

protected:
    void cmdCloseClick() override;
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TestFreqBox;
    QString text(StringId id) const;
    void setCellText(int row, int column, const QString& value);
    void showRecord(int record);
    void setCurrentCell(TestFreqCell cell);
    bool gridKey(QKeyEvent* key);
    void boxEnter();
    // The edit is over with its text stored: the cell shows it, the grid has the keys.
    void endEdit();
    void boxEscape();
    void hideBox();

    QFrame* picTestFreq_;
    QTableWidget* msgTestFreq_;
    QLineEdit* txtTestFreq_;
    QPushButton* cmdHelp_;

    TestFreqSnapshot savedTestFreq_{}; // SavedTestFreq
    QString oldTestFreqText_;          // OldTestFreqText
    bool testFreqRefilled_ = false;    // TestFreqRefilled
    bool boxOpen_ = false;
    TestFreqCell editCell_{1, 1};
};

} // namespace karvo
