#pragma once

#include <QRect>
#include <QWidget>

namespace karvo::platform {

// Window geometry is designed in twips (1440 per inch). At 96 dpi one pixel is 15 twips.
class Twips {
public:
    static int dpi() { return dpi_; }
    static void setDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    static int toPx(int twips) { return (twips * dpi_ + 720) / 1440; }
    static int fromPx(int px) { return (px * 1440 + dpi_ / 2) / dpi_; }
    static QRect rect(int left, int top, int width, int height) {
        return {toPx(left), toPx(top), toPx(width), toPx(height)};
    }
    // Places a control at a geometry given in twips.
    static void place(QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(rect(left, top, width, height));
    }

private:
    static inline int dpi_ = 96;
};

} // namespace karvo::platform
