#pragma once

#include "shell/status_clock.h"

#include <QStatusBar>

class QLabel;

namespace karvo {

// StatusBar1: panel 1 the port, panel 2 the date, panel 3 the time.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // "COM" and the port number, with no blank.
    void setPortPanel(int comPort);
    // Panel 1 to 3.
    QString panelText(int panel) const;
    QLabel* panel(int panel) const;

    StatusClock& clock() { return clock_; }

private:
    QLabel* panels_[3];
    StatusClock clock_;
};

} // namespace karvo
