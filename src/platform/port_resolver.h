#pragma once

#include <QString>

namespace karvo::platform {

// The program's port numbers COM1..COM20 and the devices they stand for on this system.
class PortResolver {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 20;

    // Device path of port n: KARVO_COM<n> when set, else COM1-8 -> /dev/ttyUSB0-7,
    // COM9-12 -> /dev/ttyACM0-3, COM13-20 -> /dev/ttyS0-7. Empty for a number outside 1..20
    // without an override.
    static QString devicePath(int port);
    // "COM" and the number, as the user sees it.
    static QString portName(int port);
    // The environment variable that maps port n to any path.
    static QByteArray overrideVariable(int port);
};

} // namespace karvo::platform
