#pragma once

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

} // namespace karvo::platform
