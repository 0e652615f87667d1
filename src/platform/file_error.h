#pragma once

#include "platform/message_box.h"

#include <QString>

namespace karvo::platform {

// Why a file could not be read or written: the system's error number. Only the number is kept, so
// the text is made when it is shown, in the language in force then.
struct FileError {
    int number = 0; // errno; 0 for none

    // The description the user reads; empty for 0.
    QString text(bool languageChinese) const;

    friend bool operator==(const FileError&, const FileError&) = default;
};

// The box that says why a file could not be read or written: exclamation icon, OK, and the title
// "错误" / "Error" in the language in force.
MsgSpec FileErrorBox(const FileError& error, bool languageChinese);

} // namespace karvo::platform
