/*
 * Maps the program's port numbers to device paths, with an environment variable taking precedence
 * over fixed ranges, and gives each its display name.
 */
#include "platform/port_resolver.h"

#include <QtGlobal>

namespace karvo::platform {

QByteArray PortResolver::overrideVariable(int port) {
    return "KARVO_COM" + QByteArray::number(port);
}

QString PortResolver::devicePath(int port) {
    const QByteArray var = overrideVariable(port);
    // A variable set to an empty value counts as unset, so the fixed ranges apply.
    if (qEnvironmentVariableIsSet(var.constData()) && !qEnvironmentVariableIsEmpty(var.constData()))
        return qEnvironmentVariable(var.constData());
    if (port >= 1 && port <= 8)
        return QStringLiteral("/dev/ttyUSB%1").arg(port - 1);
    // COM10 gives 10 - 9 = 1, /dev/ttyACM1.
    if (port >= 9 && port <= 12)
        return QStringLiteral("/dev/ttyACM%1").arg(port - 9);
    if (port >= 13 && port <= 20)
        return QStringLiteral("/dev/ttyS%1").arg(port - 13);
    return {};
}

QString PortResolver::portName(int port) {
    return QStringLiteral("COM%1").arg(port);
}

} // namespace karvo::platform
