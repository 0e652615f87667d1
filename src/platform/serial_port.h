#pragma once

#include "platform/line_claim.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace karvo::platform {

// What refused or ended the use of a port. Only what happened is kept: the text is made when it is
// shown, in the language in force then.
struct PortFailure {
    enum class Kind {
        None,
        NoDevice,      // the port number stands for no device
        Removed,       // the device has gone
        Disconnected,  // the device hung up
        NotResponding, // an error that the port gave no description of
        System,        // the system refused the device (`number`), or Qt did for a reason of its own
    };
    Kind kind = Kind::None;
    QString device;
    int number = 0;     // Kind::System: the system's error number; 0 where the refusal was Qt's own
    QString systemText; // Kind::System with no number: Qt's words, in its translation's language

    // The description the user reads; empty for Kind::None.
    QString text(bool languageChinese) const;
};

// A serial line as the exchanges use it: opened with fixed settings, bytes gathered until a
// threshold is reached, then one `received()` event; a lost device is reported once by `failed()`.
class SerialPort : public QObject {
    Q_OBJECT
public:
    struct Settings {
        qint32 baudRate = 9600;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::StopBits stopBits = QSerialPort::TwoStop;
    };
    // "9600,N,8,2", no flow control.
    static Settings linkSettings() { return {}; }

    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    // Opens the device unless another program has claimed it; DTR and RTS are raised afterwards and a
    // refusal of either is ignored. The program's claim on the line stands until the port closes.
    bool open(const QString& device, const Settings& settings = linkSettings());
    void close();
    bool isOpen() const;
    QString device() const { return device_; }
    // Why the last open failed or the device was lost; Kind::None after a good open.
    const PortFailure& failure() const { return failure_; }

    // Writes the whole block; false when the device refused it.
    bool write(const QByteArray& bytes);
    // Drops what waits in both directions, the gathered bytes included.
    void clear();
    // Drops only what has been received and not yet taken.
    void clearInput();

    // `received()` is raised whenever at least `n` bytes have been gathered (0: never).
    void setThreshold(int n);
    int threshold() const { return threshold_; }
    int available() const { return static_cast<int>(buffer_.size()); }
    const QByteArray& gathered() const { return buffer_; }
    // Takes at most n of the gathered bytes; the rest stays for the next read.
    QByteArray takeUpTo(int n);
    // Gathers at once what the line holds now, which the port's own notice would bring only on a
    // later turn of the event loop; `received()` follows where it reaches the threshold.
    void gatherWaiting();

signals:
    void received();
    void failed(const karvo::platform::PortFailure& failure);

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void checkThreshold();
    // The device reports a hang-up or an error.
    bool hungUp() const;
    // Nothing to read and nothing wrong with the device.
    bool lineQuiet() const;
    // What ended the port's use, found from the device itself.
    PortFailure lostDevice() const;

    QSerialPort port_;
    LineClaim claim_;
    QString device_;
    PortFailure failure_;
    QByteArray buffer_;
    int threshold_ = 0;
    bool failedReported_ = false;
};

} // namespace karvo::platform
