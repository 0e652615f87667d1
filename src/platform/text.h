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
// A string-table text in the given language.
inline QString str(StringId id, bool languageChinese) {
    return QString::fromStdString(Strings::get(id, languageChinese));
}

} // namespace karvo
