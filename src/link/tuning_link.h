#pragma once

#include "model/one_message_exchange.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace karvo {

// The one thing the test console and the tuning screens need of the serial line: put a message on
// it and hear back. The windows pace and judge through their logic classes; the link only carries
// bytes, so the console and its screens share one port and one implementation.
class TuningLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the port if it is closed, drops what is left in its buffers, writes the message whole
    // and waits up to `timeoutMs` for `message.expect.length` bytes. Emits exactly one of
    // replied(), timedOut() or portFailed() for it, unless the message awaits no reply.
    virtual void request(const testmode::OutgoingMessage& message, int timeoutMs) = 0;
    // Closes the port; the next request opens it again. A reply still on its way is dropped.
    virtual void closePort() = 0;

signals:
    // The awaited number of bytes, read whole.
    void replied(const QByteArray& reply);
    // Nothing, or too little, came within the time-out.
    void timedOut();
    // The port could not be opened or written, or the device was lost.
    void portFailed(const karvo::platform::PortFailure& failure);
};

// Carries out a logic's request on a window's send timer: Arm (re)starts it with the delay, Disarm
// stops it; Wait and Ignore leave it as it is.
inline void PaceSendTimer(QTimer& timer, testmode::Request request) {
    switch (request.kind) {
    case testmode::Request::Arm:
        timer.start(request.delayMs);
        break;
    case testmode::Request::Disarm:
        timer.stop();
        break;
    case testmode::Request::Wait:
    case testmode::Request::Ignore:
        break;
    }
}

} // namespace karvo
