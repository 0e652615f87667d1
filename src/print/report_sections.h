#pragma once

#include "model/channel_scratch.h"
#include "model/page_layout.h"
#include "model/radio_image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

// The eight sections of the configuration report, in the order they print.
enum ReportSection {
    SectionOptionalFeatures = 0,
    SectionKeyAssignment = 1,
    SectionScan = 2,
    SectionDtmf = 3,
    SectionFleetCall = 4,
    SectionTestFrequency = 5,
    SectionEmbeddedMessage = 6,
    SectionChannelInformation = 7,
    ReportSectionCount = 8
};

// The section's title at line 10.
std::string ReportSectionTitle(int section, bool chinese);

// The lines below the title of sections 0 to 6, in the order they print.
std::vector<PlacedText> ReportSectionLines(int section, const RadioImage& image, bool chinese);

// The tables among `lines`, the lines of section 0 to 6 (ReportSectionLines), in the order they
// print: a section's headings over its columns and the rows under them, each row its label and then
// a text under each heading (the auto-dial memories have no heading row).
std::vector<PlacedTable> ReportSectionTables(int section, const std::vector<PlacedText>& lines);

// Channel information: the programmed channels (byte 0 not 0xFF), ascending, on every model.
std::vector<int> ReportChannelList(const RadioImage& image);
// The report's own decoding of channel n (1-16).
CurrentChannelTexts DecodeReportChannel(const RadioImage& image, int n, bool chinese);
// The nine-line block of channel n in slot s (0-3) of its page.
std::vector<PlacedText> ReportChannelBlock(const RadioImage& image, int n, int slot, bool chinese);

// The header's model, radio type and frequency texts; empty for a pair the report does not know.
struct ReportModelTexts {
    std::string model, radioType, frequency;
    bool operator==(const ReportModelTexts&) const = default;
};
ReportModelTexts ReportModelTextsFor(std::uint8_t modelCode, std::uint8_t bandCode);

// A stored byte that has no text of its own: "0x" and two hexadecimal digits.
std::string UnknownValueText(int byte);

} // namespace karvo
