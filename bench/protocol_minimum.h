#pragma once

#include "model/radio_image.h"
#include "platform/serial_port.h"

#include <QString>

namespace karvo::bench {

// The time a line of these settings needs for one byte: start bit, data bits, parity, stop bits.
double BitsPerByte(const platform::SerialPort::Settings& settings);
double ByteTimeMs(const platform::SerialPort::Settings& settings);

// What an exchange cannot do faster than: the bytes that must cross the line one after the other
// (each message and the reply it waits for) and every pacing interval and wait on the way, from OK
// to the window closing by itself.
struct ProtocolMinimum {
    int programBytes = 0; // messages of the program that are waited on
    int radioBytes = 0;   // replies of the radio
    int waitMs = 0;       // start delay, pacing intervals, finishing waits, closing delay

    int lineBytes() const { return programBytes + radioBytes; }
    double lineMs(double byteTimeMs) const { return lineBytes() * byteTimeMs; }
    double totalMs(double byteTimeMs) const { return lineMs(byteTimeMs) + waitMs; }
};

ProtocolMinimum ReadMinimum();
ProtocolMinimum WriteMinimum(const RadioImage& image);
// The tuning-data window's transfer, from the Read or Write click to the completion box.
ProtocolMinimum TuneReadMinimum();
ProtocolMinimum TuneWriteMinimum();

} // namespace karvo::bench
