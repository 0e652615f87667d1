#pragma once

#include "model/test_console_logic.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace karvo::tuning {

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
    // The port could not be opened or written; the description is the system's.
    void portFailed(const QString& description);
};

} // namespace karvo::tuning
