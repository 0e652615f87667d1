/*
 * Keeps at most one About box and draws the program's picture and the tiled MDI background in
 * code. Show builds the box only while the static QPointer is empty. WA_DeleteOnClose empties that
 * pointer on close, so the next Show builds a fresh box. The constructor places the controls in
 * twips, fills them through Load and centres the box on the primary screen's available area.
 * TileOrigins, TileMDIBkgd and BackgroundTile form the background path: tile positions, a
 * screen-sized picture painted from them, and the tile itself.
 */
#include "shell/about_form.h"

#include "platform/text.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace karvo {

using platform::Twips;

namespace {

// Becomes null once the box is deleted on close, which is how Show knows to build a new one.
QPointer<AboutForm> openBox;

QFont dialogFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    // A fractional size needs setPointSizeF; setPointSize takes whole points only.
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

QString AboutForm::versionText(bool languageChinese) {
    const QStringList lines =
        languageChinese
            ? QStringList{QString::fromUtf8("KARVO对讲机编程软件"), QString::fromUtf8("用于KARVO"), QString(),
                          QString::fromUtf8("版本 1.00"), QString::fromUtf8("发布2010/11/04")}
            : QStringList{"KARVO RADIO PROGRAMMING SOFTWARE", "FOR KARVO", QString(), "VERSION 1.00",
                          "RELEASE 11/04/2010"};
    return lines.join(u'\n');
}

QPixmap AboutForm::programPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 32-unit space scaled to the requested size, so every size gives the same
    // picture on a transparent ground.
    p.scale(size / 32.0, size / 32.0);
    // A hand-held radio: antenna, body, display and keypad.
    p.setPen(QPen(QColor(15, 15, 20), 1.0));
    p.setBrush(QColor(40, 40, 48));
    p.drawRoundedRect(QRectF(9, 1, 4, 10), 1.5, 1.5);
    QLinearGradient body(QPointF(7, 9), QPointF(25, 31));
    body.setColorAt(0, QColor(70, 72, 84));
    body.setColorAt(1, QColor(30, 30, 36));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(7, 9, 18, 22), 3, 3);
    p.setBrush(QColor(150, 210, 150));
    p.drawRect(QRectF(10, 12, 12, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 205));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(10.5 + col * 4, 20.5 + row * 3.2, 3, 2.2));
    p.setBrush(QColor(220, 60, 40));
    p.drawEllipse(QRectF(21, 3, 3, 3));
    return pixmap;
}

AboutForm* AboutForm::instance() {
    return openBox.data();
}

AboutForm* AboutForm::Show(bool languageChinese) {
    // Repeated calls reuse the open box and bring it to the front; the language only matters when
    // a new box is built.
    if (!openBox)
        openBox = new AboutForm(languageChinese);
    openBox->show();
    openBox->raise();
    openBox->activateWindow();
    return openBox.data();
}

AboutForm::AboutForm(bool languageChinese)
    : QWidget(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutForm");
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is fixed before the rule below is clipped to rect(), which must already be the
    // final size.
    setFixedSize(Twips::toPx(4890), Twips::toPx(2820));

    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Base);

    LblAbout = new QLabel(this);
    LblAbout->setObjectName("LblAbout");
    LblAbout->setFont(dialogFont());
    LblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblAbout->setGeometry(Twips::rect(1080, 120, 3615, 1665));

    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    // The rule runs from edge to edge; it was drawn a little wider than the window.
    Frame1->setGeometry(Twips::rect(0, 1920, 4935, 135).intersected(rect()));

    cmdClose = new QPushButton(this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setFont(dialogFont());
    cmdClose->setGeometry(Twips::rect(1800, 2280, 1020, 372));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    Load(languageChinese);

    // With no primary screen the box stays where the window system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void AboutForm::Load(bool languageChinese) {
    const QPixmap picture = programPicture(32);
    Picture1->setPixmap(picture);
    // The label is sized to the pixmap rather than in twips, so the 32-pixel picture shows
    // unscaled.
    Picture1->setGeometry(Twips::toPx(504), Twips::toPx(252), picture.width(), picture.height());
    cmdClose->setText(str(StringId::Close, languageChinese));
    setWindowTitle(languageChinese ? QString::fromUtf8("关于 KARVO") : QStringLiteral("About KARVO"));
    LblAbout->setText(versionText(languageChinese));
}

QList<QPoint> TileOrigins(QSize screenPx, QSize tilePx) {
    // Example: a 1920 x 1080 screen with 64 x 64 tiles gives x from 0 to 1920 in 31 steps and y
    // from 0 to 1024 in 17 steps, 527 origins in all. The column at x = 1920 starts at the
    // picture's right edge.
    QList<QPoint> origins;
    // A zero step would never end the loops, so a tile without size returns an empty list.
    if (tilePx.width() <= 0 || tilePx.height() <= 0)
        return origins;
    for (int y = 0; y <= screenPx.height(); y += tilePx.height())
        for (int x = 0; x <= screenPx.width(); x += tilePx.width())
            origins.append(QPoint(x, y));
    return origins;
}

void TileMDIBkgd(QMdiArea& area, QSize screenPx, const QPixmap& tile) {
    QPixmap background(screenPx);
    background.fill(Qt::transparent);
    {
        QPainter p(&background);
        for (const QPoint& at : TileOrigins(screenPx, tile.size()))
            p.drawPixmap(at, tile);
    }
    area.setBackground(QBrush(background));
}

QPixmap BackgroundTile() {
    QPixmap tile(64, 64);
    tile.fill(QColor(96, 112, 136));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 138, 164), 1.0));
    // Circles with diameters 8, 24, 40 and 56 around the tile's centre.
    for (int r = 8; r <= 56; r += 16)
        p.drawEllipse(QPointF(32, 32), r / 2.0, r / 2.0);
    return tile;
}

void TileBackground(QMdiArea& area) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    TileMDIBkgd(area, screen->size(), BackgroundTile());
}

} // namespace karvo
