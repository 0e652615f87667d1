#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace karvo::test {

// Counts the events the application delivers, to any object, that `counts` picks, for as long as
// it stands; it leaves every event to go on as it would.
class EventsSeen : public QObject {
public:
    explicit EventsSeen(std::function<bool(QObject*, QEvent*)> counts) : counts_(std::move(counts)) {
        qApp->installEventFilter(this);
    }
    ~EventsSeen() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (counts_(watched, event))
            ++count;
        return false;
    }

private:
    std::function<bool(QObject*, QEvent*)> counts_;
};

} // namespace karvo::test
