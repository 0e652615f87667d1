#pragma once

#include "model/wire_bytes.h"

#include <cstdint>
#include <span>
#include <vector>

// The messages of a radio in test mode: the console's commands and the tuning screens' point
// commands, with the reply each one awaits. Plain bytes, so the console and screen logic can be
// tested without a port; the link sends them as they are.
namespace karvo::testmode {

using Bytes = std::vector<std::uint8_t>;

using wire::Ack;
using wire::EndCommand;
using wire::TuningDumpRequest;
constexpr std::uint8_t PointReadRequest = 0x07;
constexpr std::uint8_t PttPrefix = 0x08;
constexpr std::uint8_t TestChannelPrefix = wire::TestChannelCommand; // the function takes the name
constexpr std::uint8_t TestSignalPrefix = 0x11;
constexpr std::uint8_t WideCommand = 0x46;   // 'F'
constexpr std::uint8_t NarrowCommand = 0x47; // 'G'

// Second bytes of the two-byte commands.
constexpr std::uint8_t TransmitOn = 0x0D;
constexpr std::uint8_t TransmitOff = 0x0E;
constexpr std::uint8_t Select = 0x0D;
constexpr std::uint8_t Leave = 0x0E;
constexpr std::uint8_t LeaveSquelchOpen = 0x0F; // ends the four-point restore of item 10
constexpr std::uint8_t SetValue = 0x20;
constexpr std::uint8_t Measure = 0x0A;

constexpr int TestChannelMin = 1, TestChannelMax = 16;
constexpr int TestSignalMin = 1, TestSignalMax = 9;

using wire::AckLength;
using wire::TestFreqRecordLength;
using wire::TuningDumpLength;
constexpr int SixPointReadLength = 6;
constexpr int FourPointReadLength = 4;

Bytes TestChannelCommand(int channel); // 10 n
Bytes TestSignalCommand(int signal);   // 11 s
Bytes PttCommand(bool transmit);       // 08 0D / 08 0E
Bytes WideRequest();                   // 46
Bytes NarrowRequest();                 // 47
Bytes DumpRequest();                   // 05
Bytes AckMessage();                    // 06
Bytes EndRequest();                    // 45
Bytes TuningItemSelect(std::uint8_t itemCode);
Bytes PointSelectCommand(std::uint8_t pointCode);
Bytes PointSetCommand(std::uint8_t pointCode, std::uint8_t value);
Bytes PointLeaveCommand(std::uint8_t pointCode, std::uint8_t ending = Leave);
Bytes PointReadCommand();
Bytes LevelMeasureCommand(std::uint8_t itemCode);

// How a reply is judged: one byte that must be 06, an exact length whose bytes are not examined,
// any one byte (a measured level), or no reply at all (the end command).
enum class ReplyRule { Ack, ExactLength, AnyByte, NotAwaited };

struct Expectation {
    ReplyRule rule = ReplyRule::Ack;
    int length = AckLength;
};

constexpr Expectation AckReply{ReplyRule::Ack, AckLength};
constexpr Expectation LevelReply{ReplyRule::AnyByte, 1};
constexpr Expectation NoReply{ReplyRule::NotAwaited, 0};
constexpr Expectation Exactly(int length) {
    return {ReplyRule::ExactLength, length};
}

// True when the reply, read whole, is what the rule asks for.
bool ReplyIsRight(const Expectation& expected, std::span<const std::uint8_t> reply);

} // namespace karvo::testmode
