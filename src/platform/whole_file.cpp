#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::platform {

namespace {

// Set by a test only: the offset from which a save's writes fail as on a full disk, and the error
// number the check that an existing file may be written answers with in place of the system's.
qint64 writesFullAt = -1;
int writeCheckFails = 0;

FileError systemError(int error) {
    return FileError{error};
}

// Whether the file may be written, as access() answers: 0, or -1 with the reason in errno.
int writeCheck(const char* path) {
    if (writeCheckFails != 0) {
        errno = writeCheckFails;
        return -1;
    }
    return ::access(path, W_OK);
}

// A link stays a link: the file it names is the one replaced.
QString resolvedTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Writes every byte at `offset` or gives the system's error number.
int writeAllAt(int fd, const char* data, qsizetype size, off_t offset) {
    while (size > 0) {
        qsizetype chunk = size;
        if (writesFullAt >= 0) {
            if (offset >= writesFullAt)
                return ENOSPC;
            chunk = std::min<qint64>(chunk, writesFullAt - offset);
        }
        const ssize_t written = ::pwrite(fd, data, static_cast<std::size_t>(chunk), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : ENOSPC;
        data += written;
        size -= written;
        offset += written;
    }
    return 0;
}

// Writes every byte into a new file and makes it lasting, or says why not.
std::optional<FileError> writeAll(int fd, const QByteArray& bytes) {
    if (const int error = writeAllAt(fd, bytes.constData(), bytes.size(), 0))
        return systemError(error);
    if (::fsync(fd) != 0 && errno != EINVAL)
        return systemError(errno);
    return std::nullopt;
}

std::optional<FileError> closeChecked(int fd, std::optional<FileError> error) {
    if (::close(fd) != 0 && !error)
        return systemError(errno);
    return error;
}

// The first `size` bytes of the file (fewer when it is shorter), or the system's error number.
int readHead(int fd, QByteArray& head, qsizetype size) {
    head.resize(size);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd, head.data() + done, static_cast<std::size_t>(size - done), static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        done += got;
    }
    head.truncate(done);
    return 0;
}

// A folder that takes no new file still lets a writable file be overwritten in place. Only the
// old bytes that the new ones cover are kept aside, so an old file of any size costs no more
// memory than the new content. The room for the new bytes is taken before any old byte is
// overwritten, so a full disk or a file-size limit fails while the file is still as it was; and
// the old file is cut to the new length last, so that until then whatever fails, the kept bytes
// and the old length make it whole again. A file that cannot be read is not overwritten.
std::optional<FileError> overwriteInPlace(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return closeChecked(fd, systemError(errno));
    const off_t oldSize = st.st_size;
    const off_t newSize = static_cast<off_t>(bytes.size());
    QByteArray kept;
    int error = readHead(fd, kept, static_cast<qsizetype>(std::min(oldSize, newSize)));
    if (error)
        return closeChecked(fd, systemError(error));

    if (newSize > 0)
        error = ::posix_fallocate(fd, 0, newSize);
    if (!error)
        error = writeAllAt(fd, bytes.constData(), bytes.size(), 0);
    if (!error && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (!error && newSize < oldSize && ::ftruncate(fd, newSize) != 0)
        error = errno;
    if (error) {
        // Bytes past a file-size limit set after the old file was written were never overwritten,
        // so a write back that stops there still mends the file.
        writeAllAt(fd, kept.constData(), kept.size(), 0);
        if (::ftruncate(fd, oldSize) == 0)
            ::fsync(fd);
        return closeChecked(fd, systemError(error));
    }
    // The old tail is gone now: a failing sync can only be reported.
    if (newSize < oldSize && ::fsync(fd) != 0 && errno != EINVAL)
        return closeChecked(fd, systemError(errno));
    return closeChecked(fd, std::nullopt);
}

// The replaced file's owner and group where the process may give them, so that a file saved by
// the superuser stays its owner's to save again. Anyone else keeps at least the group, when a
// member of it; a save is not refused for what it may not give.
std::optional<FileError> keepOwner(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0)
        return std::nullopt;
    if (errno != EPERM && errno != EINVAL)
        return systemError(errno);
    ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    return std::nullopt;
}

} // namespace

std::optional<FileError> SaveWholeFile(const QString& path, const QByteArray& bytes) {
    const QString targetPath = resolvedTarget(path);
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemError(errno);
    if (exists && S_ISDIR(old.st_mode))
        return systemError(EISDIR);
    // A read-only file is kept as it is, also for the superuser, who may write any file. The
    // system's own refusal keeps its number: a read-only file system is not a missing permission.
    if (exists && writeCheck(target.constData()) != 0)
        return systemError(errno);
    if (exists && (old.st_mode & 0222) == 0)
        return systemError(EACCES);

    // The copy gets a short name of its own in the same folder, so that a name of full length
    // still has room and the final rename never crosses file systems.
    const QString folder = QFileInfo(targetPath).path();
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    QByteArray copy;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        copy = QFile::encodeName(folder +
                                 QStringLiteral("/.karvo-%1.part")
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            if (exists && (errno == EACCES || errno == EPERM || errno == EROFS))
                return overwriteInPlace(target, bytes);
            return systemError(errno);
        }
    }
    if (fd < 0)
        return systemError(EEXIST);
    std::optional<FileError> error = writeAll(fd, bytes);
    if (!error && exists)
        error = keepOwner(fd, old);
    // The replaced file's mode, not the one the process's mask leaves; after the owner, whose
    // change clears the set-user and set-group bits.
    if (!error && exists && ::fchmod(fd, mode) != 0)
        error = systemError(errno);
    error = closeChecked(fd, error);
    if (!error && ::rename(copy.constData(), target.constData()) != 0)
        error = systemError(errno);
    if (error)
        ::unlink(copy.constData());
    return error;
}

FileStart ReadFileStart(const QString& path, qsizetype size) {
    FileStart result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = systemError(errno);
        return result;
    }
    if (const int error = readHead(fd, result.bytes, size)) {
        result.bytes.clear();
        result.error = systemError(error);
    }
    ::close(fd);
    return result;
}

void setSaveWritesFullAt(qint64 offset) {
    writesFullAt = offset;
}

void setSaveWriteCheckFails(int number) {
    writeCheckFails = number;
}

void KeepRunningAtFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace karvo::platform
