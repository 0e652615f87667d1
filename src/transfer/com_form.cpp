#include "transfer/com_form.h"

#include "link/link_guard.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/port_resolver.h"
#include "platform/serial_port.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <algorithm>
#include <iterator>

namespace karvo {

using platform::PortResolver;
using platform::Twips;

namespace {

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
}

// Four columns of five options inside the frame.
constexpr int OptionColumnsTw[] = {240, 1360, 2480, 3600};
constexpr int OptionRowsTw[] = {324, 711, 1113, 1515, 1920};
constexpr int OptionHeightTw = 195;
constexpr int OptionGapTw = 30;

int optionWidthTw(int port) {
    const int width = port <= 9 ? 1050 : port == 10 ? 1290 : 1170;
    // No wider than the room up to the next column: a wide option ran under its neighbour's button.
    const int column = (port - 1) / 5;
    if (column + 1 < static_cast<int>(std::size(OptionColumnsTw)))
        return std::min(width, OptionColumnsTw[column + 1] - OptionColumnsTw[column] - OptionGapTw);
    return width;
}

} // namespace

ProbePort::~ProbePort() {
    close();
}

bool ProbePort::open(const QString& device) {
    if (port_.isOpen() || device.isEmpty())
        return false;
    port_.setPortName(device);
    if (!port_.setBaudRate(ComForm::ProbeBaudRate) || !port_.setDataBits(QSerialPort::Data8) ||
        !port_.setParity(QSerialPort::NoParity) || !port_.setStopBits(QSerialPort::OneStop) ||
        !port_.setFlowControl(QSerialPort::NoFlowControl))
        return false;
    // A line that another program has claimed is not probed; the probe's claim stands while it is open.
    if (claim_.take(device) != platform::LineClaim::Outcome::Free)
        return false;
    const bool opened = port_.open(QIODevice::ReadWrite);
    port_.clearError();
    if (!opened)
        claim_.release();
    return opened;
}

bool ProbePort::write(const QByteArray& bytes, int timeoutMs) {
    if (!port_.isOpen() || port_.write(bytes) != bytes.size())
        return false;
    // Qt writes on its event loop; the probe makes the bytes go out now.
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(timeoutMs))
            return false;
    return port_.error() == QSerialPort::NoError;
}

void ProbePort::hold(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void ProbePort::close() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    claim_.release();
}

bool ProbePort::isOpen() const {
    return port_.isOpen();
}

// ---------------------------------------------------------------------------------------------

ComForm::ComForm(Session& session, QWidget* parent, std::unique_ptr<ProbePort> probe)
    : QDialog(parent, platform::FixedDialogFlags), session_(session),
      probe_(probe ? std::move(probe) : std::make_unique<ProbePort>()) {
    setObjectName(QStringLiteral("ComForm"));
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));

    frmPort = new QGroupBox(this);
    frmPort->setObjectName(QStringLiteral("frmPort"));
    place(frmPort, 113, 160, 4905, 2300);
    for (int i = 0; i < PortCount; ++i) {
        auto* opt = new QRadioButton(frmPort);
        opt->setObjectName(QStringLiteral("optPort"));
        opt->setProperty("index", i);
        const int port = i + 1;
        place(opt, OptionColumnsTw[i / 5], OptionRowsTw[i % 5], optionWidthTw(port), OptionHeightTw);
        opt->setToolTip(PortResolver::devicePath(port));
        optPort[static_cast<std::size_t>(i)] = opt;
    }
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    place(cmdOK, 113, 2600, 1100, 350);
    place(cmdCancel, 1296, 2600, 1100, 350);
    place(cmdHelp, 3840, 2600, 1100, 350);
    // Neither button is the default or the cancel button: Enter and Esc do not close the dialog.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(cmdOK, &QPushButton::clicked, this, &ComForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ComForm::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &ComForm::cmdHelp_Click);

    Load();
}

ComForm::~ComForm() {
    probe_->close();
}

void ComForm::Show(Session& session, QWidget* parent, std::function<void(int)> setPortPanel) {
    // The probes stall the event loop and would write into a port that an exchange is using.
    if (LinkGuard::busy())
        return;
    ComForm form(session, parent);
    form.setPortPanel = std::move(setPortPanel);
    platform::execDialog(form);
}

void ComForm::Load() {
    const bool chinese = session_.languageChinese;
    cmdHelp->hide();
    setWindowTitle(str(StringId::CommunicationPort, chinese));
    cmdOK->setText(str(StringId::OK, chinese));
    cmdCancel->setText(str(StringId::Cancel, chinese));
    cmdHelp->setText(str(StringId::Help, chinese));
    frmPort->setTitle(str(StringId::CommunicationPort, chinese));
    const QString prefix = str(StringId::COM, chinese);
    for (int n = 1; n <= PortCount; ++n) {
        QRadioButton* opt = optPort[static_cast<std::size_t>(n - 1)];
        opt->setText(prefix + QLatin1Char(' ') + QString::number(n));
        opt->setEnabled(PortProbe(n));
    }
    // The current port stays selected even when its probe has just disabled it.
    if (session_.comPort >= 1 && session_.comPort <= PortCount)
        optPort[static_cast<std::size_t>(session_.comPort - 1)]->setChecked(true);
}

bool ComForm::PortProbe(int port) {
    if (!probe_->open(PortResolver::devicePath(port)))
        return false;
    QElapsedTimer since;
    since.start();
    // A port that fails after it was opened is closed at once, so the probes of the other ports
    // still find the line free.
    if (!probe_->write(QByteArray(ProbeText), ProbeWaitMs)) {
        probe_->close();
        return false;
    }
    probe_->hold(static_cast<int>(ProbeWaitMs - since.elapsed()));
    probe_->close();
    return true;
}

void ComForm::cmdOK_Click() {
    for (int i = 0; i < PortCount; ++i) {
        if (optPort[static_cast<std::size_t>(i)]->isChecked()) {
            session_.comPort = i + 1;
            break;
        }
    }
    if (setPortPanel)
        setPortPanel(session_.comPort);
    probe_->close();
    accept();
}

void ComForm::cmdCancel_Click() {
    probe_->close();
    reject();
}

void ComForm::cmdHelp_Click() {
    OpenHelpTopic(this, QStringLiteral("commport"), session_.languageChinese);
}

void ComForm::keyPressEvent(QKeyEvent* event) {
    if (!platform::TakeDialogKey(event, focusWidget()))
        QDialog::keyPressEvent(event);
}

} // namespace karvo
