#pragma once

#include "model/session.h"
#include "platform/line_claim.h"

#include <QByteArray>
#include <QDialog>
#include <QSerialPort>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace karvo {

// The serial line the port dialog probes with: one for all twenty ports, opened at "19200,N,8,1".
// Like any serial line it refuses to open while it is open already, or a line another program claims.
class ProbePort {
public:
    virtual ~ProbePort();
    virtual bool open(const QString& device);
    // Writes the whole block out to the device; false when the device refuses it.
    virtual bool write(const QByteArray& bytes, int timeoutMs);
    // Keeps the line open for `ms` so the radio hears the probe before the line closes.
    virtual void hold(int ms);
    virtual void close();
    virtual bool isOpen() const;

private:
    QSerialPort port_;
    platform::LineClaim claim_;
};

// The port dialog: every port 1-20 is probed before it shows, a port whose probe fails is offered
// disabled, and OK takes the chosen port into ComPort and the status bar's port panel.
class ComForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int PortCount = 20;
    static constexpr int WidthTw = 5160;
    static constexpr int HeightTw = 3090;
    static constexpr int ProbeBaudRate = 19200;
    static constexpr int ProbeWaitMs = 200;
    static constexpr const char* ProbeText = "ATI1\r";

    // Loads the dialog and probes the ports (on `probe`, or on a serial line of its own).
    ComForm(Session& session, QWidget* parent = nullptr, std::unique_ptr<ProbePort> probe = {});
    ~ComForm() override;

    // Receives ComPort after OK, for the status bar's port panel.
    std::function<void(int comPort)> setPortPanel;

    // The Setup > Communication Port command: the dialog shown modally; nothing while an exchange
    // holds the link.
    static void Show(Session& session, QWidget* parent, std::function<void(int comPort)> setPortPanel);

    QGroupBox* frmPort;
    std::array<QRadioButton*, PortCount> optPort{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // One probe: open port n, write the probe text, wait, close. False when any step fails; the
    // port is never left open.
    bool PortProbe(int port);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    Session& session_;
    std::unique_ptr<ProbePort> probe_;
};

} // namespace karvo
