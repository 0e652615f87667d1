#pragma once

#include "frame/image_changes.h"
#include "model/channel_cursor.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace karvo {

class CellEditors;
class ChannelGrid;
class WindowMenu;

// The channel table window: every channel of the image as one row of ChannelGrid. It lives for the
// whole run; closing it only hides it until the exit has been confirmed.
class ChannelForm : public QWidget {
    Q_OBJECT
public:
    ChannelForm(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
                WindowMenu& windows, QWidget* parent = nullptr);
    ~ChannelForm() override;

    // The load step: captions, grid titles and layout, tone lists, editors hidden, channel 1.
    Q_INVOKABLE void Load();

    // The codec's whole-image refresh of this window's grid.
    void RefreshChannelGrid();
    // Rows and geometry of the grid for the model of the image.
    void LayoutChannelGrid();
    // The layout after a read or write: rows by the model, every column shown with its title.
    void LayoutAfterTransfer();
    // Free channel memory recounted from the RX cells.
    void UpdateFreeArea();
    // The window's caption and Window entry 0 name this channel; the current row stays.
    void ShowChannelCaption(int channel);
    // In-place editors hidden, channel 1 current, all channel memory free.
    void ResetChannelFormEditors();
    // Where a cell edit starts; `typed` is the key typed on the grid, empty when none goes in.
    void BeginCellEdit(int row, int col, const QString& typed = {});

    // Caption, buttons, grid titles and the words of every programmed row in the language now in
    // force; the caption names channel 1.
    void ApplyLanguage();
    // The in-place cell editors hidden.
    void HideCellEditors();
    // Row 1, column 1 made the current cell.
    void SelectFirstCell();
    // The channel editor stored into a channel: its row shows the current-channel texts again, and
    // the free channel memory is recounted.
    void ShowChannelChange(ChannelChange change);

    // The subwindow that holds this form, or the form itself when it stands alone.
    QWidget* host();
    void hideWindow();

    ChannelGrid* grid() const { return ChannelGrid_; }
    QPushButton* closeButton() const { return cmdClose_; }
    QPushButton* channelEditButton() const { return cmdChannelEdit_; }
    QPushButton* helpButton() const { return cmdHelp_; }
    QLabel* freeAreaCaption() const { return LabFreeArea_; }
    QLabel* blankChannelLabel() const { return LabBlankChannel_; }
    QLineEdit* inputBox() const { return txtInputBox_; }
    QComboBox* inputList() const { return comInputStep_; }
    CellEditors* cellEditors() const { return editors_; }

public slots:
    // Activation of the window: ticks its Window entry.
    void OnActivate();
    // The Close button: hides the window and puts the channel editor away.
    void cmdClose_Click();

signals:
    void channelEditRequested();
    // The channel editor is open and must follow the current row.
    void setEditChannelRequested(int channel);
    void hideChannelEditorRequested();
    // The in-place editors loaded a row's texts, or stored a cell (the channel editor follows them).
    void tableRowLoaded(int row);
    void tableCellStored(int row, int col);
    // A cell edit starts (the in-place editors pick it up).
    void cellEditRequested(int row, int col, const QString& typed);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnterCell(int row, int col);
    // The cell entry for the cell the grid stands on (within the channel rows) after a refresh.
    void EnterStandingCell();
    void GridClick();
    void GridKeyDown(QKeyEvent* event);
    void GridScroll();
    // Moves the current column so that a channel is entered from its RX and an encode tone only
    // exists with a TX frequency.
    void RedirectColumn();
    void Unload();
    QString text(int row, int col) const;

    Document& document_;
    Session& session_;
    ChannelCursor& cursor_;
    ChannelScratch& codec_;
    WindowMenu& windowMenu_;
    QFrame* Picture1_;
    ChannelGrid* ChannelGrid_;
    QPushButton* cmdClose_;
    QPushButton* cmdChannelEdit_;
    QPushButton* cmdHelp_;
    QLabel* LabFreeArea_;
    QLabel* LabBlankChannel_;
    QLineEdit* txtInputBox_;
    QComboBox* comInputStep_;
    CellEditors* editors_;
    // The frame was put away (hidden, not minimised): shown again, the table starts as on its first
    // opening.
    bool putAway_ = false;
};

} // namespace karvo
