#pragma once

#include <QIcon>
#include <QPixmap>
#include <QToolBar>

class QAction;
class QMainWindow;

namespace karvo {

// Toolbar1: eleven positions, buttons at 1, 2, 3, 5, 7, 9 and 11 and separators between.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    enum Position {
        PosNew = 1,
        PosOpen = 2,
        PosSave = 3,
        PosPrint = 5,
        PosRead = 7,
        PosWrite = 9,
        PosAbout = 11
    };
    static constexpr int PositionCount = 11;

    explicit MainToolbar(QWidget* parent = nullptr);

    // The action at a position 1 to 11 (separators included), nullptr outside.
    QAction* positionAction(int position) const;
    // The tooltips of the seven buttons in the given language.
    void ApplyTooltips(bool chinese);
    // The action of a button; separators and other positions do nothing.
    void ButtonClick(int position);

    // The pictures of ImageList1 by key: "New", "Open", "Save", "Print", "Read", "Write", "Help".
    static QPixmap picture(const QString& key, int size = 16);

signals:
    void buttonClicked(int position);
};

// Where a toolbar dropped at (x, y) docks inside an inner area of w x h, all in twips:
// 4 right, 3 left, 2 bottom, 1 top, 0 none.
int ToolbarDropAlignment(int x, int y, int w, int h);
// Moves the toolbar to the edge of an alignment 1 to 4; alignment 0 leaves it where it is.
void ApplyToolbarAlignment(QMainWindow& window, QToolBar& toolbar, int alignment);

// View > Toolbar and View > Status Bar: the item starts ticked, a click inverts its tick and the
// bar shows exactly while it is ticked.
void ConnectViewToggle(QAction& item, QWidget& bar);

} // namespace karvo
