/*
 * Builds each test-mode message as a plain byte vector, one function per command, and judges a
 * whole reply against the Expectation that goes with a command. Channel, signal and point values
 * are passed through as given, keeping only their low eight bits.
 */
#include "model/test_mode_messages.h"

namespace karvo::testmode {

namespace {
// Keeps the low eight bits: 17 gives 0x11, and 257 gives 0x01.
std::uint8_t low(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}
} // namespace

Bytes TestChannelCommand(int channel) {
    return {TestChannelPrefix, low(channel)};
}
Bytes TestSignalCommand(int signal) {
    return {TestSignalPrefix, low(signal)};
}
Bytes PttCommand(bool transmit) {
    return {PttPrefix, transmit ? TransmitOn : TransmitOff};
}
Bytes WideRequest() {
    return {WideCommand};
}
Bytes NarrowRequest() {
    return {NarrowCommand};
}
Bytes DumpRequest() {
    return {TuningDumpRequest};
}
Bytes AckMessage() {
    return {Ack};
}
Bytes EndRequest() {
    return {EndCommand};
}
Bytes TuningItemSelect(std::uint8_t itemCode) {
    return PointSelectCommand(itemCode);
}
Bytes PointSelectCommand(std::uint8_t pointCode) {
    return {pointCode, Select};
}
Bytes PointSetCommand(std::uint8_t pointCode, std::uint8_t value) {
    return {pointCode, SetValue, value};
}
Bytes PointLeaveCommand(std::uint8_t pointCode, std::uint8_t ending) {
    return {pointCode, ending};
}
Bytes PointReadCommand() {
    return {PointReadRequest};
}
Bytes LevelMeasureCommand(std::uint8_t itemCode) {
    return {itemCode, Measure};
}

// ExactLength compares only the size. AnyByte accepts any single byte. NotAwaited accepts
// anything, including a reply that has bytes.
bool ReplyIsRight(const Expectation& expected, std::span<const std::uint8_t> reply) {
    switch (expected.rule) {
    case ReplyRule::Ack:
        return reply.size() == 1 && reply[0] == Ack;
    case ReplyRule::ExactLength:
        return static_cast<int>(reply.size()) == expected.length;
    case ReplyRule::AnyByte:
        return reply.size() == 1;
    case ReplyRule::NotAwaited:
        return true;
    }
    // Reached only for a rule value outside the four enumerators.
    return false;
}

} // namespace karvo::testmode
