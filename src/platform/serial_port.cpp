#include "platform/serial_port.h"

#include "platform/file_error.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace karvo::platform {

namespace {

// Qt keeps only its words for a refused device, not the system's error number, and its words for
// most numbers are in English whatever its translation. So the system is asked again, as the port
// opens a device: the number it gives now, or 0 where the device opens as a serial line (the
// refusal was then Qt's own, such as another program's lock on the port).
int openErrorOf(const QString& device) {
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    termios settings{};
    const int error = ::tcgetattr(fd, &settings) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// The same question of a line that is open.
int lineErrorOf(qintptr handle) {
    termios settings{};
    if (handle < 0 || ::tcgetattr(static_cast<int>(handle), &settings) == 0)
        return 0;
    return errno;
}

} // namespace

QString PortFailure::text(bool languageChinese) const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NoDevice:
        return str(StringId::PortNoDevice, languageChinese);
    case Kind::Removed:
        return str(StringId::PortDeviceRemoved, languageChinese).arg(device);
    case Kind::Disconnected:
        return str(StringId::PortDeviceDisconnected, languageChinese).arg(device);
    case Kind::NotResponding:
        return str(StringId::PortStoppedResponding, languageChinese);
    case Kind::System:
        if (number == 0)
            return systemText;
        if (number == ENOTTY)
            return str(StringId::PortNotASerialLine, languageChinese);
        return FileError{number}.text(languageChinese);
    }
    return {};
}

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::onError);
}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::open(const QString& device, const Settings& settings) {
    close();
    device_ = device;
    buffer_.clear();
    failedReported_ = false;
    if (device.isEmpty()) {
        failure_ = {PortFailure::Kind::NoDevice, device, 0, {}};
        return false;
    }
    port_.setPortName(device);
    switch (claim_.take(device)) {
    case LineClaim::Outcome::Locked:
        // Qt's own refusal of a locked port, in its words and its translation's language.
        failure_ = {PortFailure::Kind::System, device, 0,
                    QCoreApplication::translate("QSerialPort", "Permission error while locking the device")};
        return false;
    case LineClaim::Outcome::Exclusive:
        // What the system tells anyone but the superuser who opens such a line.
        failure_ = {PortFailure::Kind::System, device, EBUSY, {}};
        return false;
    case LineClaim::Outcome::Free:
        break;
    }
    port_.setBaudRate(settings.baudRate);
    port_.setDataBits(settings.dataBits);
    port_.setParity(settings.parity);
    port_.setStopBits(settings.stopBits);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QString text = port_.errorString();
        const int number = openErrorOf(device);
        if (number == 0 && text.isEmpty())
            failure_ = {PortFailure::Kind::NotResponding, device, 0, {}};
        else
            failure_ = {PortFailure::Kind::System, device, number, number == 0 ? text : QString()};
        port_.clearError();
        claim_.release();
        return false;
    }
    // Some adapters (and pseudo-terminals) have no modem lines; the link works without them.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
    failure_ = {};
    return true;
}

void SerialPort::close() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    claim_.release();
    buffer_.clear();
}

bool SerialPort::isOpen() const {
    return port_.isOpen();
}

bool SerialPort::write(const QByteArray& bytes) {
    if (!port_.isOpen())
        return false;
    if (port_.write(bytes) != bytes.size()) {
        onError(QSerialPort::WriteError);
        return false;
    }
    // Onto the line now rather than at the event loop's next pass.
    port_.flush();
    return true;
}

void SerialPort::clear() {
    if (port_.isOpen()) {
        // Takes what the driver already holds, so that nothing stale is read afterwards.
        port_.readAll();
        port_.clear(QSerialPort::AllDirections);
    }
    buffer_.clear();
}

void SerialPort::clearInput() {
    if (port_.isOpen()) {
        port_.readAll();
        port_.clear(QSerialPort::Input);
    }
    buffer_.clear();
}

void SerialPort::setThreshold(int n) {
    threshold_ = n;
    checkThreshold();
}

QByteArray SerialPort::takeUpTo(int n) {
    QByteArray taken = buffer_.left(n);
    buffer_.remove(0, taken.size());
    return taken;
}

void SerialPort::gatherWaiting() {
    pollfd fd{static_cast<int>(port_.handle()), POLLIN, 0};
    if (port_.isOpen() && fd.fd >= 0 && ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN))
        port_.waitForReadyRead(0);
}

void SerialPort::onReadyRead() {
    buffer_.append(port_.readAll());
    checkThreshold();
}

void SerialPort::checkThreshold() {
    if (threshold_ > 0 && buffer_.size() >= threshold_)
        emit received();
}

bool SerialPort::hungUp() const {
    pollfd fd{static_cast<int>(port_.handle()), POLLIN, 0};
    return fd.fd >= 0 && ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
}

bool SerialPort::lineQuiet() const {
    pollfd fd{static_cast<int>(port_.handle()), POLLIN, 0};
    return fd.fd >= 0 && ::poll(&fd, 1, 0) == 0;
}

PortFailure SerialPort::lostDevice() const {
    // A line that hung up ends in an empty read, which sets no system error: the port's own text
    // is then whatever an earlier call (setting the modem lines, a read with nothing waiting) left.
    if (!QFileInfo::exists(device_))
        return {PortFailure::Kind::Removed, device_, 0, {}};
    if (hungUp())
        return {PortFailure::Kind::Disconnected, device_, 0, {}};
    if (const int number = lineErrorOf(port_.handle()))
        return {PortFailure::Kind::System, device_, number, {}};
    const QString text = port_.errorString();
    if (text.isEmpty())
        return {PortFailure::Kind::NotResponding, device_, 0, {}};
    return {PortFailure::Kind::System, device_, 0, text};
}

void SerialPort::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // A read woken for bytes that a clear of the input dropped in the same turn of the event
        // loop finds none, and Qt stops reading until it is asked to read again. The line is still
        // there, with nothing on it and no hang-up: read on.
        if (port_.isOpen() && QFileInfo::exists(device_) && lineQuiet()) {
            port_.clearError();
            buffer_.append(port_.readAll());
            checkThreshold();
            return;
        }
        break;
    case QSerialPort::WriteError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
        break;
    default:
        return;
    }
    if (!port_.isOpen() || failedReported_)
        return;
    failedReported_ = true;
    failure_ = lostDevice();
    emit failed(failure_);
}

} // namespace karvo::platform
