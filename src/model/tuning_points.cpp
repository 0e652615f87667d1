/*
 * Computes the receive and transmit frequencies of the tuning points, formats them as MHz texts,
 * and turns text-box input and arrow-key steps into tuning values 0-255. Frequencies are carried
 * as whole 10 Hz units, 100000 to the MHz, so every step is exact integer arithmetic.
 * PointLabelTexts ties the parts together: the Test page's labels come from the chosen test
 * channel record, and every other page's come from BandPointFrequency over TuningBandLimits of the
 * image's model and band codes.
 */
#include "model/tuning_points.h"

#include "model/model_band_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace karvo::tuning {

namespace {

// In these 10 Hz units, HalfStep (5000) is 50 kHz and FullStep (10000) is 100 kHz.
constexpr long long UnitsPerMHz = 100000;
constexpr long long HalfStep = 5000; // 50 kHz
constexpr long long FullStep = 10000;
constexpr int MaxValue = 255;

// Whole-number division rounded to the nearest, a half going to the even neighbour.
long long roundedDivide(long long numerator, long long denominator) {
    // Goes through long double so that nearbyint rounds in the current mode, which is to
    // nearest-even by default: (3, 2) gives 2 and (5, 2) also gives 2.
    const long double exact = static_cast<long double>(numerator) / static_cast<long double>(denominator);
    return static_cast<long long>(std::nearbyint(exact));
}

} // namespace

BandLimits TuningBandLimits(std::uint8_t modelCode, std::uint8_t bandCode) {
    const ModelBandRow* row = FindModelBand(modelCode, bandCode);
    if (!row)
        return {};
    // Whole-MHz limits are scaled up here: a row of 136 and 174 MHz gives 13600000 and 17400000.
    return {row->lowerMHz * UnitsPerMHz, row->upperMHz * UnitsPerMHz};
}

PointFrequency BandPointFrequency(const BandLimits& band, Point point) {
    const long long L = band.lower, U = band.upper;
    // q is a quarter of the band's width and m is its middle plus 50 kHz. For 13600000-17400000, q
    // = 950000 and m = 15505000, so Center receives at 155.05000 MHz and transmits at 155.10000
    // MHz.
    const long long q = roundedDivide(U - L, 4);
    const long long m = roundedDivide(L + U, 2) + HalfStep;
    switch (point) {
    case Point::Low:
        return {L + HalfStep, L + FullStep};
    case Point::LowPrime:
        return {L + q + HalfStep, L + q + FullStep};
    case Point::Center:
        return {m, m + HalfStep};
    case Point::HighPrime:
        return {U - q + HalfStep, U - q + FullStep};
    // High steps inward from the upper limit, so its transmit frequency lies below its receive
    // one: 173.95000 and 173.90000 MHz for a band that ends at 174 MHz.
    case Point::High:
        return {U - HalfStep, U - FullStep};
    // Test has no band frequency; it falls through to 0 and 0.
    case Point::Test:
        break;
    }
    return {};
}

std::string PointFrequencyText(long long units) {
    char text[40];
    const char* sign = units < 0 ? "-" : "";
    // The sign is split off so that both the quotient and the remainder are formatted from a
    // non-negative magnitude: -150000 prints as -001.50000MHz.
    const long long a = units < 0 ? -units : units;
    std::snprintf(text, sizeof text, "%s%03lld.%05lldMHz", sign, a / UnitsPerMHz, a % UnitsPerMHz);
    return text;
}

std::optional<long long> TestChannelUnits(const std::string& text) {
    // The texts come from the test-record parser: digits with at most one point.
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& t) {
        return std::all_of(t.begin(), t.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    // Capping the whole part at 12 digits keeps stoll and the later multiplication inside long
    // long. An empty fraction, as in "146" or "146.", is accepted.
    if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(fraction))
        return std::nullopt;
    // The fraction is padded or cut to five digits, the 10 Hz places: "146.52" gives 14652000, and
    // "146.123456" drops its sixth digit.
    const std::string five = (fraction + "00000").substr(0, 5);
    return std::stoll(whole) * UnitsPerMHz + std::stoll(five);
}

std::string TestChannelFrequencyText(const std::string& text) {
    const auto units = TestChannelUnits(text);
    return units ? PointFrequencyText(*units) : text + "MHz";
}

PointLabels PointLabelTexts(const Document& document, const TestModeData& testMode, Point point,
                            int testChannelNo) {
    if (point == Point::Test) {
        // A channel number outside 1 to the record count is clamped to the first or last record
        // instead of being rejected.
        const int n = std::clamp(testChannelNo, 1, addr::TestFreqRecordCount);
        const TestChannelRecord& r = testMode.testChannels.at(static_cast<std::size_t>(n - 1));
        return {TestChannelFrequencyText(r.rxText), TestChannelFrequencyText(r.txText)};
    }
    const PointFrequency f =
        BandPointFrequency(TuningBandLimits(document.image.modelCode(), document.image.bandCode()), point);
    return {PointFrequencyText(f.rx), PointFrequencyText(f.tx)};
}

int TuningValueOfText(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    bool any = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        any = true;
        // Saturates at 256 so that a long run of digits cannot overflow; the final min brings it
        // down to 255.
        value = std::min<long long>(value * 10 + (text[i++] - '0'), MaxValue + 1);
    }
    // A minus sign or a text with no digits gives 0, not a negative value.
    if (!any || negative)
        return 0;
    // A point whose next character is '5' or higher rounds up: "12.5" gives 13, "12.4" gives 12,
    // and "255.9" stays 255.
    if (i < text.size() && text[i] == '.' && i + 1 < text.size() && text[i + 1] >= '5')
        ++value;
    return static_cast<int>(std::min<long long>(value, MaxValue));
}

std::string LevelLabelText(std::uint8_t level) {
    return " " + std::to_string(level);
}

std::optional<int> StepTuningValue(int value, int delta) {
    // The value is clamped before it is compared, so a step past an end lands on that end: 254
    // stepped by +5 gives 255, and 255 stepped by +1 gives none.
    const int next = std::clamp(value + delta, 0, MaxValue);
    if (next == value)
        return std::nullopt;
    return next;
}

} // namespace karvo::tuning
