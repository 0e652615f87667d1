#pragma once

#include <QColor>
#include <QWidget>

namespace karvo::tuning {

// A solid square that shows a state in colour: green receive, red transmit, blue the channel
// width, yellow measuring.
class Indicator : public QWidget {
    Q_OBJECT
public:
    enum Look { Green, Red, Blue, Yellow };

    explicit Indicator(QWidget* parent = nullptr);
    void setLook(Look look);
    Look look() const { return look_; }
    // Shown with the given look.
    void showAs(Look look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_ = Green;
};

} // namespace karvo::tuning
