#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace karvo::platform {

// Saves `bytes` as the file `path`: they go into a new copy beside it, which takes the old file's
// place, with the old file's mode, only when every byte is written. A read-only file is refused.
// A folder that takes no new file still lets a writable file be overwritten in place. Afterwards
// the file is either whole and new or as it was. nullopt on success, else the system's
// description of the failure.
std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes);

// Run once at start-up. A file-size limit (ulimit -f) would otherwise end the program in the middle
// of a save, unsaved edits and all; so the write fails instead and the save reports it like a full
// disk.
void KeepRunningAtFileSizeLimit();

} // namespace karvo::platform
