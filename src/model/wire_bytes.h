#pragma once

#include "model/radio_image.h"

#include <cstdint>

// The bytes and reply lengths that both the program's own exchanges (link/protocol.h) and the test
// mode's messages (model/test_mode_messages.h) put on or take from the wire. They live here, at the
// bottom, so each is written once; the other headers name them from here.
namespace karvo::wire {

constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t TuningDumpRequest = 0x05;
constexpr std::uint8_t TestChannelCommand = 0x10; // followed by the record number 1-16
constexpr std::uint8_t EndCommand = 0x45;         // 'E'

constexpr int AckLength = 1;
constexpr int RadioInfoLength = 34;
constexpr int TuningDumpLength = 62;
constexpr int TestFreqRecordLength = addr::TestFreqRecordLength;

} // namespace karvo::wire
