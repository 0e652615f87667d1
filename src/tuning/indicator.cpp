/*
 * Paints the widget as one flat square in the colour of its current look; setLook stores the look
 * and schedules a repaint, and showAs also makes it visible.
 */
#include "tuning/indicator.h"

#include <QPainter>

namespace karvo::tuning {

namespace {
// Green, and any value outside the four named looks, falls through to pure green.
QColor colourOf(Indicator::Look look) {
    switch (look) {
    case Indicator::Red:
        return QColor(255, 0, 0);
    case Indicator::Blue:
        return QColor(0, 0, 255);
    case Indicator::Yellow:
        return QColor(255, 255, 0);
    case Indicator::Green:
        break;
    }
    return QColor(0, 255, 0);
}
} // namespace

Indicator::Indicator(QWidget* parent) : QWidget(parent) {
    setFixedSize(16, 16);
}

void Indicator::setLook(Look look) {
    look_ = look;
    update();
}

void Indicator::showAs(Look look) {
    setLook(look);
    show();
}

void Indicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colourOf(look_));
}

} // namespace karvo::tuning
