/*
 * Turns a stored system error number into the text a user reads, and into the message box that
 * reports it. FileError::text looks the number up in ownText, which maps common errors to the
 * program's own strings in either language. Any other nonzero number falls back to a format string
 * filled with the system's own description and the number itself. FileErrorBox wraps that text in
 * an exclamation box with a single OK button, which is also the default.
 */
#include "platform/file_error.h"

#include "platform/text.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace karvo::platform {

namespace {

// The errors a file or a port's device can meet in everyday use, in the program's own words.
std::optional<StringId> ownText(int number) {
    switch (number) {
    case EACCES:
        return StringId::FileErrorAccess;
    case EPERM:
        return StringId::FileErrorNotPermitted;
    case ENOENT:
        return StringId::FileErrorNoSuchFile;
    case ENOTDIR:
        return StringId::FileErrorNotAFolder;
    case EISDIR:
        return StringId::FileErrorIsAFolder;
    case EROFS:
        return StringId::FileErrorReadOnlyDisk;
    case ENOSPC:
        return StringId::FileErrorDiskFull;
    case EDQUOT:
        return StringId::FileErrorQuota;
    case EFBIG:
        return StringId::FileErrorTooLarge;
    case EIO:
        return StringId::FileErrorInputOutput;
    case ENAMETOOLONG:
        return StringId::FileErrorNameTooLong;
    case ELOOP:
        return StringId::FileErrorLinkLoop;
    case EMFILE:
        return StringId::FileErrorTooManyOpen;
    case ENFILE:
        return StringId::FileErrorTooManyOpenInSystem;
    case ETXTBSY:
        return StringId::FileErrorBeingRun;
    case EBUSY:
        return StringId::FileErrorBusy;
    case EEXIST:
        return StringId::FileErrorExists;
    case EXDEV:
        return StringId::FileErrorCrossDevice;
    case EINVAL:
        return StringId::FileErrorInvalid;
    case ENODEV:
        return StringId::FileErrorNoSuchDevice;
    case ENXIO:
        return StringId::FileErrorNoSuchDeviceOrAddress;
    default:
        return std::nullopt;
    }
}

} // namespace

QString FileError::text(bool languageChinese) const {
    // Zero stands for no error, so the text is empty and nothing is looked up.
    if (number == 0)
        return {};
    // A matched number, such as ENOSPC, gets the program's wording in the chosen language; only
    // unmatched numbers reach the fallback below.
    if (const auto id = ownText(number))
        return str(*id, languageChinese);
    // A rare error keeps the system's words, and the number says which it was in any language.
    return str(StringId::FileErrorOther, languageChinese)
        .arg(QString::fromLocal8Bit(std::strerror(number)))
        .arg(number);
}

// The text is made here, so the box uses the language passed in now, not whatever is in force when
// it is finally shown.
MsgSpec FileErrorBox(const FileError& error, bool languageChinese) {
    return {error.text(languageChinese),
            ErrorTitle(languageChinese),
            MsgIcon::Exclamation,
            {MsgButton::Ok},
            MsgButton::Ok};
}

} // namespace karvo::platform
