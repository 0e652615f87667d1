#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QFrame;
class QLabel;
class QMdiArea;
class QPushButton;

namespace karvo {

// The About box: the program's picture, name and version, and a Close button. It has no close
// box and no owner, and there is only ever one.
class AboutForm : public QWidget {
    Q_OBJECT
public:
    // Help > About and toolbar button 11: shows the box, creating it when it is not open.
    static AboutForm* Show(bool languageChinese);
    // The open box, or nullptr.
    static AboutForm* instance();

    // Lines of the version text in a language.
    static QString versionText(bool languageChinese);
    // The program's picture (icon 101), drawn here.
    static QPixmap programPicture(int size = 32);

    QLabel* Picture1;
    QLabel* LblAbout;
    QFrame* Frame1;
    QPushButton* cmdClose;

private:
    explicit AboutForm(bool languageChinese);
    void Load(bool languageChinese);
};

// Where the tiles of a tiled background go: every multiple of the tile size from 0 up to and
// including the screen's width and height (the last row and column may stand partly outside).
// A tile without size gives none.
QList<QPoint> TileOrigins(QSize screenPx, QSize tilePx);
// Covers the MDI area's background with the tile repeated over a screen-sized picture.
void TileMDIBkgd(QMdiArea& area, QSize screenPx, const QPixmap& tile);
// The background tile (bitmap 104), drawn here.
QPixmap BackgroundTile();
// The main window's background tiled over the whole primary screen. Nothing in the program calls
// it: the background keeps the platform's workspace colour.
void TileBackground(QMdiArea& area);

} // namespace karvo
