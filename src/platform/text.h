#pragma once

#include "resources/strings.h"

#include <QString>

#include <string>

namespace karvo {

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string ss(const QString& s) {
    return s.toStdString();
}
// A string-table text (Chinese id 1001-1264 or neutral id 1900-1913) in the given language.
inline QString str(int chineseId, bool languageChinese) {
    return QString::fromStdString(Strings::get(chineseId, languageChinese));
}

} // namespace karvo
