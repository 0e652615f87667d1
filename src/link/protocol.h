#pragma once

#include "model/radio_image.h"
#include "model/test_mode_messages.h"
#include "model/wire_bytes.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// The bytes on the wire between the program and a radio: every message, every reply length and
// the order in which a write sends the image.
namespace karvo::protocol {

using wire::Ack;
constexpr std::uint8_t IdentityRequest = 0x02;
constexpr std::uint8_t Refusal = 0x15; // the radio's answer to a message it does not carry out
using wire::EndCommand;
constexpr std::uint8_t ReadCommand = 0x52;      // 'R'
constexpr std::uint8_t WriteCommand = 0x57;     // 'W', also the first byte of a read reply
constexpr std::uint8_t ExtraInfoRequest = 0x50; // 'P'
using wire::TestChannelCommand;
using wire::TuningDumpRequest;
constexpr std::uint8_t IdentityLetter = code::IdentityLetter;

constexpr const char* ProgramModeText = "PROGRAM";
constexpr const char* TuningModeText = "TUNING "; // the trailing blank belongs to it
constexpr const char* RadioInfoText = "NRK";

// Reply lengths, fixed by the message that asks.
using wire::AckLength;
constexpr int IdentityReplyLength = 8;
constexpr int IdentityBandCodeIndex = 5;
constexpr int IdentityModelCodeIndex = 6;
constexpr int ReadReplyHeaderLength = 4; // 'W', address high, address low, length
constexpr int ReadBlockLength = addr::BlockSize;
constexpr int ReadBlockReplyLength = ReadReplyHeaderLength + ReadBlockLength; // 68
using wire::RadioInfoLength;
constexpr int ExtraInfoLength = 10;
using wire::TestFreqRecordLength;
using wire::TuningDumpLength;
constexpr int TestChannelCount = addr::TestFreqRecordCount;

// A read asks for the 16 blocks in address order and then for the last block once more.
constexpr int ReadBlockCount = addr::BlockCount;
constexpr int ReadRequestCount = ReadBlockCount + 1;

// A write sends 49 packets of 16 bytes (one of 8); the header packet is a fixed pattern.
constexpr int WritePacketLength = 16;
constexpr int WritePacketHeaderLength = 4; // 'W', address high, address low, length
constexpr int WritePacketCount = 49;
constexpr std::array<std::uint8_t, WritePacketLength> FixedFirstPacket = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x03, 0xFF};

struct WritePacketPlan {
    int address;
    int length;
    bool fixed; // data from FixedFirstPacket instead of the image
};

// Packets 1-49 (index 0-48): 0x000 fixed, 0x010-0x17F, 0x1B8-0x1FF (the last one 8 bytes),
// 0x200-0x33F. The tuning block and everything from 0x340 on stay as the radio has them.
const std::array<WritePacketPlan, WritePacketCount>& WritePlan();

QByteArray single(std::uint8_t byte);
QByteArray ProgramModeRequest();
QByteArray TuningModeRequest();
QByteArray RadioInfoRequest();

// Address of read request 1-17 (the 17th repeats the last block).
int ReadRequestAddress(int request);
// 'R', address high, address low, 0x40.
QByteArray BuildReadBlockCommand(int address);
// Write packet 1-49 of the plan, data from the image (packet 1 from FixedFirstPacket).
QByteArray BuildWritePacket(int packet, const RadioImage& image);
// 0x10, n.
QByteArray BuildTestChannelCommand(int record);

// ---- Test mode and tuning ----
// The console's and the tuning screens' messages and reply rules are built in
// model/test_mode_messages.h, where their logic is tested without a port; this puts one on the wire.
QByteArray ToWire(const testmode::Bytes& message);

} // namespace karvo::protocol
