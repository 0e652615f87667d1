/*
 * Builds the bytes a radio receives: read-block commands, write packets, test-channel commands and
 * the text requests. A write follows a fixed plan made once: a fixed header packet, then packets
 * over three address ranges. The address in each command is sent high byte first.
 */
#include "link/protocol.h"

namespace karvo::protocol {

namespace {

constexpr int TuningBlockStart = addr::TuningBlock;
constexpr int AfterTuningBlock = addr::TuningBlockEnd + 1;
constexpr int WrittenEnd = addr::EmbeddedMessage + 2 * addr::EmbeddedMessageLineLength; // 0x340

// Each range is cut into 16-byte packets, and the last one may be shorter: a range that ends 8
// bytes past a packet start gives an 8-byte packet. plan.at throws if the ranges yield more than
// WritePacketCount packets.
std::array<WritePacketPlan, WritePacketCount> makePlan() {
    std::array<WritePacketPlan, WritePacketCount> plan{};
    std::size_t n = 0;
    // Packet 1 carries FixedFirstPacket, not the image's header bytes.
    plan[n++] = {addr::ImageHeader, WritePacketLength, true};
    const int ranges[][2] = {{addr::channelRecord(1), TuningBlockStart},
                             {AfterTuningBlock, addr::AutodialMemory},
                             {addr::AutodialMemory, WrittenEnd}};
    for (const auto& r : ranges)
        for (int a = r[0]; a < r[1]; a += WritePacketLength)
            plan.at(n++) = {a, std::min(WritePacketLength, r[1] - a), false};
    return plan;
}

} // namespace

// The function-local static is built on the first call and shared after that.
const std::array<WritePacketPlan, WritePacketCount>& WritePlan() {
    static const auto plan = makePlan();
    return plan;
}

QByteArray single(std::uint8_t byte) {
    return QByteArray(1, static_cast<char>(byte));
}
QByteArray ProgramModeRequest() {
    return QByteArray(ProgramModeText);
}
QByteArray TuningModeRequest() {
    return QByteArray(TuningModeText);
}
QByteArray RadioInfoRequest() {
    return QByteArray(RadioInfoText);
}

// Requests count from 1. Any request above ReadBlockCount maps to the last block, so requests 16
// and 17 both give 15 * BlockSize.
int ReadRequestAddress(int request) {
    const int block = std::min(request, ReadBlockCount) - 1;
    return block * addr::BlockSize;
}

// Only the low 16 bits of the address are sent; the length byte always asks for a whole block.
QByteArray BuildReadBlockCommand(int address) {
    QByteArray m;
    m.append(static_cast<char>(ReadCommand));
    m.append(static_cast<char>((address >> 8) & 0xFF));
    m.append(static_cast<char>(address & 0xFF));
    m.append(static_cast<char>(ReadBlockLength));
    return m;
}

// Packets are 1-based; WritePlan().at throws for a packet outside 1-49. The data comes from the
// image at the planned address, or from FixedFirstPacket for the fixed packet.
QByteArray BuildWritePacket(int packet, const RadioImage& image) {
    const WritePacketPlan& p = WritePlan().at(static_cast<std::size_t>(packet - 1));
    QByteArray m;
    m.append(static_cast<char>(WriteCommand));
    m.append(static_cast<char>((p.address >> 8) & 0xFF));
    m.append(static_cast<char>(p.address & 0xFF));
    m.append(static_cast<char>(p.length));
    for (int i = 0; i < p.length; ++i)
        m.append(static_cast<char>(p.fixed ? FixedFirstPacket.at(static_cast<std::size_t>(i))
                                           : image.at(p.address + i)));
    return m;
}

// Only the low byte of the record number goes on the wire.
QByteArray BuildTestChannelCommand(int record) {
    QByteArray m;
    m.append(static_cast<char>(TestChannelCommand));
    m.append(static_cast<char>(record & 0xFF));
    return m;
}

// ---- Test mode and tuning ----

QByteArray ToWire(const testmode::Bytes& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()), static_cast<qsizetype>(message.size()));
}

} // namespace karvo::protocol
