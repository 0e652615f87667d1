#pragma once

#include "model/channel_cursor.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

#include <QObject>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace karvo {

class CellEntry;
class ChannelGrid;
class GridCellEditor;

// The two in-place editors of the channel table: the frequency box over columns 1 and 2 and the
// list over columns 3 to 9. Every accepted entry and every list choice is stored in the channel's
// record at once; an editor left in any way (Enter, Esc, a click elsewhere, another window, the
// application losing the focus) never leaves a text in the grid that the record does not hold, and
// one whose text the user did not change stores nothing. A command that takes the values as they
// stand (Save, Print, Write, Read, the memory map, Close All, the exit and the like) ends an open edit
// as Enter does, the current cell staying where it is.
class CellEditors : public QObject {
    Q_OBJECT
public:
    CellEditors(Document& document, Session& session, ChannelCursor& cursor, ChannelScratch& codec,
                ChannelGrid& grid, QLineEdit& box, QComboBox& list, QWidget* window);

    // Opens the editor of a cell (nothing while one is open); `typed` replaces the editor's text.
    void ShowCellEditor(int row, int col, const QString& typed = {});
    bool editorVisible() const;
    // Hides both editors without storing (the image is being replaced).
    void hideEditors();
    // The table is put away: what was typed into an open editor and not stored yet is stored, as
    // leaving the editor stores it, and the editor closes.
    void putAway();
    QString oldCellText() const { return OldCellText_; }
    // The key that closes the open editor when the grid scrolls: Esc, except for a frequency box
    // whose text the user changed, which Enter closes so that the text is stored as leaving the box
    // stores it. A scroll is no cancel: Esc would put the old text back.
    int scrollCloseKey() const;

signals:
    // ShowCellEditor has made a row current: Window entry 0 and the channel editor follow it.
    void editorOpenedOnRow(int row);
    // The current-channel texts have been loaded from a row (the channel editor shows them).
    void rowLoaded(int row, bool programmed);
    // A cell entry or list choice has been stored into the row's record.
    void cellStored(int row, int col);
    // An RX entry was stored: the free channel memory is recounted.
    void freeAreaRecountRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxLeaveKey(int key);
    bool listKey(QKeyEvent* event);
    void boxFocusLost(Qt::FocusReason reason);
    void listFocusLost(Qt::FocusReason reason);
    void boxTextChanged(const QString& text);
    void listChoice(int index);
    // The box's validation: checks, stores and rewrites the row; the box stays as it is.
    void commitBox();
    // The list's validation: a typed tone of column 3 or 4 is normalised and stored.
    void commitList();
    void closeBox(bool restoreOldText);
    void closeList();
    // The edit is over, its text stored or put back: both editors hidden, the grid has the keys.
    void endEdit();
    bool isToneColumn() const;
    // The list's own popup has the focus while it is open; that is no leaving.
    bool popupOpen() const;

    Document& document_;
    Session& session_;
    ChannelCursor& cursor_;
    ChannelScratch& codec_;
    ChannelGrid& grid_;
    QLineEdit& txtInputBox_;
    QComboBox& comInputStep_;
    GridCellEditor* boxEditor_;
    QWidget* window_;
    QString OldCellText_;
    // Set while the editors themselves move the focus or fill a control, so that the focus and
    // change handlers stay out of the way; and while a commit runs, so that its warning box does not
    // start a second one.
    bool quiet_ = false;
    bool committing_ = false;
    // Each editor as a field: leaving it stores what the user changed there, and nothing else.
    CellEntry* boxEntry_ = nullptr;
    CellEntry* listEntry_ = nullptr;
};

} // namespace karvo
