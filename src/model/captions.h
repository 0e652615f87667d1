#pragma once

#include <string>

namespace karvo {

// Caption of the channel table window and of Window entry 0 for channel n.
inline std::string ChannelWindowCaption(int n, bool languageChinese) {
    return std::string(languageChinese ? " 信道信息" : " Channel Information") + " [" +
           (languageChinese ? " 信道" : " Channel") + " -" + " " + std::to_string(n) + " ]";
}

} // namespace karvo
