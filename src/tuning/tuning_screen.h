#pragma once

#include "link/tuning_link.h"
#include "model/tuning_screen_logic.h"
#include "platform/message_box.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class QPushButton;

namespace karvo::tuning {

class Indicator;

// What every tuning screen shares: its exchange driven by TuningScreenLogic over the console's
// link, the OK and Cancel buttons, the error box, and the closing. OK, Cancel and the close box
// all run their closing sequence with the window still up but inert; only when it has ended (or
// the error box was cancelled) does the window go, and closed() follows 30 ms later so the console
// takes the port back after the radio has settled. A screen that goes without its transmitter
// confirmed off says so, and the console takes the transmitter over.
class TuningScreen : public QWidget {
    Q_OBJECT
public:
    ~TuningScreen() override;

    const testmode::TuningScreenLogic& logic() const { return logic_; }
    bool chinese() const { return chinese_; }
    // True from OK, Cancel or the close box on: no control takes input any more.
    bool inert() const { return inert_; }

    QPushButton* CmdOK;
    QPushButton* CmdCancel;

signals:
    // The screen has gone; the console may be enabled again. `transmitterMayBeKeyed` when no
    // transmit-off was acknowledged after the screen's last transmit-on.
    void closed(bool transmitterMayBeKeyed);

protected:
    TuningScreen(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese, QWidget* parent);

    // Runs a request of the logic: arms, re-arms or stops the send timer.
    void run(testmode::Request request);
    testmode::TuningScreenLogic& mutableLogic() { return logic_; }
    // Places the OK and Cancel buttons (twips) and captions them.
    void placeButtons(int left, int okTop, int cancelTop);
    QString S(StringId chineseId) const;

    // What a screen shows after a reply; the defaults show nothing.
    virtual void showLook(testmode::Look) {}
    virtual void redrawPage(int) {}
    virtual void showReadValue(int, int) {}
    virtual void afterReply() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sendStep();
    void onReply(const QByteArray& reply);
    void onTimedOut();
    void onPortFailed(const platform::PortFailure& failure);
    void apply(const testmode::ScreenOutcome& outcome);
    void askRetry();
    void leave(testmode::Request request);
    void finish(const std::optional<platform::MsgSpec>& why = std::nullopt);

    testmode::TuningScreenLogic logic_;
    TuningLink& link_;
    bool chinese_;
    QTimer sendTimer_;
    bool inert_ = false;
    bool finished_ = false;
    bool centred_ = false;
};

} // namespace karvo::tuning
