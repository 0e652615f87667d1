#pragma once

#include <string>

namespace karvo {

// Caption of the channel table window and of Window entry 0 for channel n.
inline std::string ChannelWindowCaption(int n, bool languageChinese) {
    return std::string(languageChinese ? " 信道信息" : " Channel Information") + " [" +
           (languageChinese ? " 信道" : " Channel") + " -" + " " + std::to_string(n) + " ]";
}

// Entry 0's caption after New, Open and a language change, which put channel 1 back.
inline std::string ResetChannelWindowCaption(bool languageChinese) {
    return std::string(languageChinese ? " 信道信息" : " Channel Information") + " [" +
           (languageChinese ? " 信道 - 1" : " Channel-1") + " ]";
}

} // namespace karvo
