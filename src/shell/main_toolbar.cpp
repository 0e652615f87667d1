/*
 * Builds the main toolbar from a table of seven buttons spread over eleven positions, draws the
 * button pictures in code and reports clicks as position numbers. The constructor walks positions
 * 1 to PositionCount and adds a separator wherever the Buttons table has no row. Because of this,
 * each action's index in actions() is its position minus one, and positionAction and ApplyTooltips
 * depend on that. ButtonClick emits buttonClicked only for button positions. Free functions map a
 * drop point in twips to a dock edge, move a toolbar to that edge of a main window, and tie a
 * checkable View item to a bar's visibility.
 */
#include "shell/main_toolbar.h"

#include "platform/text.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>

namespace karvo {

namespace {

// One toolbar button: its position from 1 to 11, the action's object name, the key passed to
// MainToolbar::picture and the tooltip string.
struct ButtonDef {
    int position;
    const char* key;        // object name of the button
    const char* pictureKey; // picture of ImageList1
    StringId tooltipId;
};

// Positions 4, 6, 8 and 10 have no row, and the constructor turns each of them into a separator.
// The About button uses the picture key "Help".
constexpr ButtonDef Buttons[] = {
    {MainToolbar::PosNew, "New", "New", StringId::TipNew},
    {MainToolbar::PosOpen, "Open", "Open", StringId::TipOpen},
    {MainToolbar::PosSave, "Save", "Save", StringId::TipSave},
    {MainToolbar::PosPrint, "Print", "Print", StringId::TipPrint},
    {MainToolbar::PosRead, "Read", "Read", StringId::TipRead},
    {MainToolbar::PosWrite, "Write", "Write", StringId::TipWrite},
    {MainToolbar::PosAbout, "About", "Help", StringId::TipAbout},
};

// Linear search over the seven rows. It returns nullptr for a separator position or any number
// outside the table, which is how the constructor and ButtonClick tell buttons from gaps.
const ButtonDef* buttonAt(int position) {
    for (const ButtonDef& b : Buttons)
        if (b.position == position)
            return &b;
    return nullptr;
}

// The pictures are drawn on a 16-unit grid and scaled to the requested size.
void drawPage(QPainter& p) {
    // Page outline with its top-right corner cut off from (10,1) to (13,4); the grey triangle
    // drawn below fills that fold.
    QPainterPath page;
    page.moveTo(3, 1);
    page.lineTo(10, 1);
    page.lineTo(13, 4);
    page.lineTo(13, 15);
    page.lineTo(3, 15);
    page.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(210, 210, 210));
    p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(10, 4), QPointF(13, 4)}));
}

void drawFolder(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 20), 0.8));
    p.setBrush(QColor(230, 190, 70));
    // The back of the folder with its tab, overlaid next by a lighter front flap slanted to look
    // opened.
    p.drawPolygon(QPolygonF({QPointF(1, 4), QPointF(5, 4), QPointF(6.5, 5.5), QPointF(13, 5.5),
                             QPointF(13, 13), QPointF(1, 13)}));
    p.setBrush(QColor(250, 220, 110));
    p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(12.5, 13), QPointF(1, 13)}));
}

void drawDisk(QPainter& p) {
    p.setPen(QPen(QColor(20, 30, 80), 0.8));
    p.setBrush(QColor(50, 80, 170));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5.5));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setBrush(QColor(50, 80, 170));
    p.drawRect(QRectF(6, 10.5, 1.8, 3));
}

void drawPrinter(QPainter& p) {
    p.setPen(QPen(QColor(50, 50, 50), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1, 8, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1, 6, 14, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 10, 8, 5));
    p.setBrush(QColor(40, 170, 60));
    p.drawEllipse(QRectF(12, 7.5, 1.6, 1.6));
}

void drawRadio(QPainter& p) {
    // The radio stays in the left half (x 1.5 to 7.5), so an arrow between 8.5 and 15.5 fits
    // beside it.
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(QRectF(2.5, 1, 1.5, 5)); // antenna
    p.drawRoundedRect(QRectF(1.5, 5, 6, 10), 1.2, 1.2);
    p.setBrush(QColor(140, 200, 230));
    p.drawRect(QRectF(2.5, 6.5, 4, 2.5));
    p.setPen(QPen(QColor(150, 150, 150), 0.7));
    // With y = 10.5, 11.8 and 13.1 the loop draws three grille lines; the next value, 14.4, ends
    // it.
    for (double y = 10.5; y < 14; y += 1.3)
        p.drawLine(QPointF(2.8, y), QPointF(6.2, y));
}

// A horizontal arrow between 8.5 and 15.5; towards the radio when `towardsRadio`.
void drawArrow(QPainter& p, bool towardsRadio, const QColor& colour) {
    p.setPen(QPen(colour.darker(140), 0.7));
    p.setBrush(colour);
    // Towards the radio puts the arrow's point at x 8.5, next to the radio; otherwise the point is
    // at 15.5, away from it.
    if (towardsRadio)
        p.drawPolygon(QPolygonF({QPointF(15.5, 8.5), QPointF(12, 8.5), QPointF(12, 6), QPointF(8.5, 10),
                                 QPointF(12, 14), QPointF(12, 11.5), QPointF(15.5, 11.5)}));
    else
        p.drawPolygon(QPolygonF({QPointF(8.5, 8.5), QPointF(12, 8.5), QPointF(12, 6), QPointF(15.5, 10),
                                 QPointF(12, 14), QPointF(12, 11.5), QPointF(8.5, 11.5)}));
}

void drawHelp(QPainter& p) {
    p.setPen(QPen(QColor(20, 50, 120), 0.8));
    p.setBrush(QColor(60, 110, 210));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QPen mark(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(5.5, 6);
    hook.cubicTo(5.5, 3, 10.5, 3, 10.5, 6);
    hook.cubicTo(10.5, 8, 8, 8, 8, 10);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 11.5, 2, 2));
}

} // namespace

// Draws in 16-unit coordinates scaled by size / 16, so size 32 gives a factor of 2.0 and the same
// shapes at double size. An unknown key returns a fully transparent pixmap.
QPixmap MainToolbar::picture(const QString& key, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    if (key == "New") {
        drawPage(p);
        // "New" is the plain page with an orange cross at its lower right.
        p.setPen(QPen(QColor(230, 170, 0), 1.2));
        p.drawLine(QPointF(12, 9), QPointF(16, 13));
        p.drawLine(QPointF(16, 9), QPointF(12, 13));
    } else if (key == "Open") {
        drawFolder(p);
    } else if (key == "Save") {
        drawDisk(p);
    } else if (key == "Print") {
        drawPrinter(p);
    } else if (key == "Read") {
        drawRadio(p);
        // Read is a green arrow leaving the radio; Write, below, is a red arrow pointing into it.
        drawArrow(p, false, QColor(40, 170, 60));
    } else if (key == "Write") {
        drawRadio(p);
        drawArrow(p, true, QColor(210, 60, 40));
    } else if (key == "Help") {
        drawHelp(p);
    }
    return pixmap;
}

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName("Toolbar1");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    for (int position = 1; position <= PositionCount; ++position) {
        const ButtonDef* def = buttonAt(position);
        if (!def) {
            // Separators are named "Separator4" and so on, and they keep every later action at
            // index position − 1.
            addSeparator()->setObjectName(QStringLiteral("Separator%1").arg(position));
            continue;
        }
        QIcon icon;
        // Both a 16 and a 32 pixel picture are added, so the icon can pick the closer size when
        // drawn larger.
        icon.addPixmap(picture(def->pictureKey, 16));
        icon.addPixmap(picture(def->pictureKey, 32));
        QAction* action = addAction(icon, QString());
        action->setObjectName(def->key);
        action->setData(position);
        // The position is captured by value; each action reports its own number.
        connect(action, &QAction::triggered, this, [this, position] { ButtonClick(position); });
    }
    // Tooltips start in the non-Chinese texts until a caller applies the session language.
    ApplyTooltips(false);
}

QAction* MainToolbar::positionAction(int position) const {
    const QList<QAction*> all = actions();
    // Relies on the constructor's order. Position 5 gives all.at(4), the Print action; 0 or 12
    // give nullptr.
    if (position < 1 || position > all.size())
        return nullptr;
    return all.at(position - 1);
}

void MainToolbar::ApplyTooltips(bool chinese) {
    for (const ButtonDef& b : Buttons) {
        QAction* action = positionAction(b.position);
        // The text and the tooltip both get the same string.
        action->setText(str(b.tooltipId, chinese));
        action->setToolTip(str(b.tooltipId, chinese));
    }
}

void MainToolbar::ButtonClick(int position) {
    if (!buttonAt(position))
        return;
    emit buttonClicked(position);
}

int ToolbarDropAlignment(int x, int y, int w, int h) {
    // The edges are tested right, left, bottom, then top, and the first match wins. For example,
    // with w = 12000 and h = 9000, the point x = 100, y = 8800 fails the right test and passes the
    // left one (y < 8995), so it gives 3. The point x = 11800, y = 300 passes none of the tests
    // and gives 0.
    if (x > w - 400 && y > 400 && y < h - 400)
        return 4;
    // The left edge reaches down to 5 twips above the bottom, so the bottom-left corner docks left.
    if (x < 400 && y > 400 && y < h - 5)
        return 3;
    if (y > h - 400 && x > 400 && x < w - 400)
        return 2;
    if (y < 400 && x > 400 && x < w - 400)
        return 1;
    return 0;
}

void ApplyToolbarAlignment(QMainWindow& window, QToolBar& toolbar, int alignment) {
    Qt::ToolBarArea area;
    switch (alignment) {
    case 1:
        area = Qt::TopToolBarArea;
        break;
    case 2:
        area = Qt::BottomToolBarArea;
        break;
    case 3:
        area = Qt::LeftToolBarArea;
        break;
    case 4:
        area = Qt::RightToolBarArea;
        break;
    default:
        // Alignment 0 or any other unknown value only repaints the toolbar and leaves its area
        // unchanged.
        toolbar.update();
        return;
    }
    // addToolBar with a toolbar already in the window moves it to the new area.
    window.addToolBar(area, &toolbar);
    toolbar.update();
}

void ConnectViewToggle(QAction& item, QWidget& bar) {
    item.setCheckable(true);
    // The first tick follows the bar's current state. After that, the toggled signal drives
    // visibility, and the connection's context is the bar, so it ends with the bar.
    item.setChecked(!bar.isHidden());
    QObject::connect(&item, &QAction::toggled, &bar, [&bar](bool ticked) { bar.setVisible(ticked); });
}

} // namespace karvo
