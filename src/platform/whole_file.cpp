#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo::platform {

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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
        const ssize_t written = ::pwrite(fd, data, static_cast<std::size_t>(size), offset);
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
std::optional<QString> writeAll(int fd, const QByteArray& bytes) {
    if (const int error = writeAllAt(fd, bytes.constData(), bytes.size(), 0))
        return systemError(error);
    if (::fsync(fd) != 0 && errno != EINVAL)
        return systemError(errno);
    return std::nullopt;
}

std::optional<QString> closeChecked(int fd, std::optional<QString> error) {
    if (::close(fd) != 0 && !error)
        return systemError(errno);
    return error;
}

// The whole file, or the system's error number.
int readAll(int fd, QByteArray& content) {
    content.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(content.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        content.append(chunk, got);
    }
}

// A folder that takes no new file still lets a writable file be overwritten in place. The old
// bytes are kept aside and the room for the new ones is taken before any old byte is overwritten,
// so a full disk or a file-size limit fails while the file is still as it was; whatever fails
// after that, the old bytes go back. A file that cannot be read back is not overwritten.
std::optional<QString> overwriteInPlace(const QByteArray& target, const QByteArray& bytes) {
    const int fd = ::open(target.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    QByteArray old;
    int error = readAll(fd, old);
    if (error)
        return closeChecked(fd, systemError(error));

    const off_t newSize = static_cast<off_t>(bytes.size());
    bool cut = false;
    if (newSize > 0)
        error = ::posix_fallocate(fd, 0, newSize);
    if (!error)
        error = writeAllAt(fd, bytes.constData(), bytes.size(), 0);
    if (!error && newSize < static_cast<off_t>(old.size())) {
        cut = true;
        if (::ftruncate(fd, newSize) != 0)
            error = errno;
    }
    if (!error && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (error) {
        // Only what was overwritten goes back, so an old file longer than a file-size limit that
        // was set after it was written can still be mended.
        const qsizetype overwritten = cut ? old.size() : std::min(old.size(), bytes.size());
        writeAllAt(fd, old.constData(), overwritten, 0);
        if (::ftruncate(fd, static_cast<off_t>(old.size())) == 0)
            ::fsync(fd);
        return closeChecked(fd, systemError(error));
    }
    return closeChecked(fd, std::nullopt);
}

} // namespace

std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes) {
    const QString targetPath = resolvedTarget(path);
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return systemError(errno);
    if (exists && S_ISDIR(old.st_mode))
        return systemError(EISDIR);
    // A read-only file is kept as it is, also for the superuser, who may write any file.
    if (exists && (::access(target.constData(), W_OK) != 0 || (old.st_mode & 0222) == 0))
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
    std::optional<QString> error = writeAll(fd, bytes);
    // The replaced file's mode, not the one the process's mask leaves.
    if (!error && exists && ::fchmod(fd, mode) != 0)
        error = systemError(errno);
    error = closeChecked(fd, error);
    if (!error && ::rename(copy.constData(), target.constData()) != 0)
        error = systemError(errno);
    if (error)
        ::unlink(copy.constData());
    return error;
}

void KeepRunningAtFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace karvo::platform
