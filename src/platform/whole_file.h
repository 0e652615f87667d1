#pragma once

#include "platform/file_error.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace karvo::platform {

// Saves `bytes` as the file `path`: they go into a new copy beside it, which takes the old file's
// place, with the old file's mode, owner and group as far as the process may give them, only when
// every byte is written. A read-only file is refused. A folder that takes no new file still lets a
// writable file be overwritten in place. Afterwards the file is either whole and new or as it was.
// nullopt on success, else the system's error.
std::optional<FileError> SaveWholeFile(const QString& path, const QByteArray& bytes);

// The start of a file as read, or why it could not be read.
struct FileStart {
    QByteArray bytes;
    std::optional<FileError> error;
};
// Reads the first `size` bytes of the file `path` (fewer when it is shorter) without writing to it.
FileStart ReadFileStart(const QString& path, qsizetype size);

// For tests where no small disk can be made: from byte `offset` of a file on, every write of a
// save fails as on a full disk. A negative offset lifts it.
void setSaveWritesFullAt(qint64 offset);
// For tests where no read-only file system can be mounted: the check that an existing file may be
// written gets, in place of the system's answer, a refusal with the error `number` in errno, which
// the save then treats as it treats the system's own. 0 lifts it.
void setSaveWriteCheckFails(int number);

// Run first thing in main, before anything may write to standard error. A file-size limit
// (ulimit -f) would otherwise end the program at a write past it, be it a save, unsaved edits and
// all, or a warning to a standard error file already that long; so the write fails instead, and a
// save reports it like a full disk.
void KeepRunningAtFileSizeLimit();

} // namespace karvo::platform
