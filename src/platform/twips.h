#pragma once

namespace karvo::platform {

// Window geometry is designed in twips (1440 per inch). At 96 dpi one pixel is 15 twips.
class Twips {
public:
    static int dpi() { return dpi_; }
    static void setDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    static int toPx(int twips) { return (twips * dpi_ + 720) / 1440; }
    static int fromPx(int px) { return (px * 1440 + dpi_ / 2) / dpi_; }

private:
    static inline int dpi_ = 96;
};

} // namespace karvo::platform
