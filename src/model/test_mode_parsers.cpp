/*
 * Turns raw test-mode replies into stored values. A tuning dump is scattered through a position
 * table into the image and TestPointValues. An eight-byte test-frequency record is either turned
 * into two display texts or compared with the image. Both record functions use TestModeData's
 * blockCounter (1-16) to pick the channel, so the caller must set it before passing the record. A
 * counter of 0 or a reply of the wrong length leaves everything unchanged.
 */
#include "model/test_mode_parsers.h"

#include <algorithm>
#include <cstdio>

namespace karvo {

namespace {

// Where each dump position (1-62) goes: a TuningBlock address, a TestPointValues slot (1-9), or
// nowhere.
struct DumpTarget {
    enum Kind { None, Image, TestPoint } kind;
    int where;
};

constexpr DumpTarget img(int a) {
    return {DumpTarget::Image, a};
}
constexpr DumpTarget slot(int s) {
    return {DumpTarget::TestPoint, s};
}
constexpr DumpTarget unused{DumpTarget::None, 0};

// Index p holds dump position p + 1. The first byte goes to slot 8, which is testPointValues[7],
// and the second goes to image address 0x1A7. Positions marked unused are read and dropped.
constexpr std::array<DumpTarget, TuningDumpLength> kDumpMap = {
    // 1-5: squelch open
    slot(8), img(0x1A7), img(0x1A6), img(0x1A5), img(0x1A4),
    // 6-10: squelch tight
    slot(9), img(0x1A3), img(0x1A2), img(0x1A1), img(0x1A0),
    // 11-16: RF high power
    slot(1), img(0x185), img(0x184), img(0x183), img(0x182), img(0x181),
    // 17-22: RF low power
    slot(2), img(0x18A), img(0x189), img(0x188), img(0x187), img(0x186),
    // 23
    unused,
    // 24-28: max deviation
    slot(4), img(0x192), img(0x191), img(0x190), img(0x18F),
    // 29-33: DQT balance
    slot(3), img(0x18E), img(0x18D), img(0x18C), img(0x18B),
    // 34-38: QT fine deviation
    slot(5), img(0x196), img(0x195), img(0x194), img(0x193),
    // 39-43: DQT fine deviation
    slot(6), img(0x19A), img(0x199), img(0x198), img(0x197),
    // 44-45: DTMF fine deviation wide, narrow
    img(0x19C), img(0x19B),
    // 46-49: sensitivity
    slot(7), img(0x19F), img(0x19E), img(0x19D),
    // 50
    unused,
    // 51-58: MSK, battery warning, VOX levels and their neighbours
    img(0x1AB), img(0x1AA), img(0x1A9), img(0x1A8), img(0x1AC), img(0x1AD), img(0x1AE), img(0x1AF),
    // 59-62
    unused, unused, unused, unused};

bool isEmptyRecord(std::uint8_t firstByte) {
    return firstByte == code::Empty;
}

bool counterInRange(int n) {
    return n >= 1 && n <= addr::TestFreqRecordCount;
}

} // namespace

void ParseTuningData(RadioImage& image, TestModeData& testMode, std::span<const std::uint8_t> reply) {
    // Checking the length first keeps every one of the table's 62 indices inside the reply.
    if (reply.size() != TuningDumpLength)
        return;
    for (std::size_t p = 0; p < kDumpMap.size(); ++p) {
        const DumpTarget& t = kDumpMap[p];
        if (t.kind == DumpTarget::Image)
            image.set(t.where, reply[p]);
        else if (t.kind == DumpTarget::TestPoint)
            testMode.testPointValues.at(static_cast<std::size_t>(t.where - 1)) = reply[p];
    }
}

std::string TestFrequencyText(std::span<const std::uint8_t> half) {
    std::uint32_t units = 0;
    // Reads the four BCD bytes from last to first, two digits each. Bytes 00 50 45 14 build 14,
    // 1445, 144550, then 14455000, which is shown as "144.55000".
    for (int i = 3; i >= 0; --i) {
        const std::uint8_t b = half[static_cast<std::size_t>(i)];
        const int hi = b >> 4, lo = b & 0x0F;
        // One nibble above 9 turns the whole half into "0", the same text an empty record gets.
        if (hi > 9 || lo > 9)
            return "0";
        units = units * 100 + static_cast<std::uint32_t>(hi * 10 + lo);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%03u.%05u", units / 100000, units % 100000);
    return text;
}

void ParseTestFreqRecord(TestModeData& testMode, std::span<const std::uint8_t> reply) {
    if (reply.size() != wire::TestFreqRecordLength || !counterInRange(testMode.blockCounter))
        return;
    // blockCounter is 1-based, so channel 1 lands in element 0.
    TestChannelRecord& record = testMode.testChannels.at(static_cast<std::size_t>(testMode.blockCounter - 1));
    // Only the first byte decides emptiness; the other seven bytes are not looked at.
    if (isEmptyRecord(reply[0])) {
        record.rxText = "0";
        record.txText = "0";
        return;
    }
    record.rxText = TestFrequencyText(reply.subspan(0, 4));
    record.txText = TestFrequencyText(reply.subspan(4, 4));
}

bool CompareTestFreq(const RadioImage& image, const TestModeData& testMode,
                     std::span<const std::uint8_t> reply) {
    if (reply.size() != wire::TestFreqRecordLength || !counterInRange(testMode.blockCounter))
        return false;
    const auto stored = image.range(addr::testFreqRecord(testMode.blockCounter), addr::TestFreqRecordLength);
    const bool replyEmpty = isEmptyRecord(reply[0]);
    const bool storedEmpty = isEmptyRecord(stored[0]);
    // When either side is empty, the remaining bytes are ignored. Two empty records match, and one
    // empty record never matches a full one.
    if (replyEmpty || storedEmpty)
        return replyEmpty == storedEmpty;
    return std::equal(stored.begin(), stored.end(), reply.begin());
}

} // namespace karvo
