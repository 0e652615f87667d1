/*
 * Computes the channel grid's size and position in twips from the channel count, and its column
 * widths from a grid width. Each width is rounded half to even in integer arithmetic.
 */
#include "model/channel_grid_geometry.h"

namespace karvo {

ChannelGridLayout ChannelGridLayoutFor(int channels) {
    ChannelGridLayout layout;
    // One extra row holds the titles, and any count other than 8 gets the 16-channel height.
    layout.rows = channels + 1;
    layout.height = channels == 8 ? 2400 : 4440;
    layout.left = 120;
    layout.top = 75;
    layout.width = 10650;
    return layout;
}

// Only the first eight columns get a share; columns 8 and 9 stay 0, which hides them. Example:
// width 10650 gives column 1 10650 * 11 + 32000 = 149150 hundredths, which is 1491.5 and rounds to
// the even 1492.
std::array<int, ChannelGridColumns> InitialColumnWidths(int gridWidth) {
    // Share of the grid width in percent, plus twips; rounded half to even.
    constexpr std::array<std::pair<int, int>, 8> shares{
        {{10, 200}, {11, 320}, {11, 320}, {11, 300}, {11, 300}, {8, 300}, {7, 300}, {8, 320}}};
    std::array<int, ChannelGridColumns> widths{};
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const long long hundredths =
            static_cast<long long>(gridWidth) * shares[i].first + 100LL * shares[i].second;
        long long q = hundredths / 100;
        const long long r = hundredths % 100;
        if (r > 50 || (r == 50 && q % 2 != 0))
            ++q;
        widths[i] = static_cast<int>(q);
    }
    return widths;
}

std::array<int, ChannelGridColumns> TransferColumnWidths(int gridWidth) {
    // Hundredths of the grid width; column 9 also gets W / 110. Halves round to even.
    constexpr std::array<int, ChannelGridColumns> shares{10, 11, 11, 11, 11, 8, 7, 8, 10, 11};
    auto roundHalfEven = [](long long numerator, long long denominator) {
        long long q = numerator / denominator;
        const long long r2 = 2 * (numerator % denominator);
        if (r2 > denominator || (r2 == denominator && q % 2 != 0))
            ++q;
        return static_cast<int>(q);
    };
    std::array<int, ChannelGridColumns> widths{};
    for (std::size_t i = 0; i < shares.size(); ++i)
        widths[i] = roundHalfEven(static_cast<long long>(gridWidth) * shares[i], 100);
    // W * 11 / 100 + W / 110 as one value, rounded once.
    widths[ColPttId] = roundHalfEven(static_cast<long long>(gridWidth) * (11 * 110 + 100), 11000);
    return widths;
}

} // namespace karvo
