/*
 * Builds a status bar of three sunken label panels. The first stretches and shows the port,
 * starting at COM1. The two permanent panels on the right take the date and time whenever the
 * owned clock emits textsChanged.
 */
#include "shell/status_bar.h"

#include <QLabel>

namespace karvo {

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("StatusBar1");
    setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
    }
    addWidget(panels_[0], 1);
    addPermanentWidget(panels_[1]);
    addPermanentWidget(panels_[2]);
    setPortPanel(1);
    connect(&clock_, &StatusClock::textsChanged, this, [this](const QString& date, const QString& time) {
        panels_[1]->setText(date);
        panels_[2]->setText(time);
    });
}

void MainStatusBar::setPortPanel(int comPort) {
    panels_[0]->setText(QStringLiteral("COM%1").arg(comPort));
}

QLabel* MainStatusBar::panel(int panel) const {
    // Panel numbers count from 1, so panel 1 is panels_[0].
    return panels_[panel - 1];
}

QString MainStatusBar::panelText(int panel) const {
    return panels_[panel - 1]->text();
}

} // namespace karvo
