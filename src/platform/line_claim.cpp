#include "platform/line_claim.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace karvo::platform {

namespace {

// Where Qt's serial port opens a port name: a path as it stands, any other name under /dev.
QString systemLocation(const QString& device) {
    if (device.startsWith(u'/') || device.startsWith(QStringLiteral("./")) ||
        device.startsWith(QStringLiteral("../")))
        return device;
    return QStringLiteral("/dev/") + device;
}

// The port name Qt gives a device path, from which it names the lock file.
QString qtPortName(const QString& path) {
    QSerialPort named;
    named.setPortName(path);
    return named.portName();
}

// The lock file that Qt's serial port uses for a port name: in the first of its folders that can be
// read and either holds the file already or can take one. Qt 6.4 keeps this search to itself; the
// folders and their order are those it tries.
QString lockFilePath(const QString& portName) {
    const QString name = QStringLiteral("/LCK..") + QString(portName).replace(u'/', u'_');
    const QStringList folders = {
        "/var/lock",         "/etc/locks", "/var/spool/locks",
        "/var/spool/uucp",   "/tmp",       "/var/tmp",
        "/var/lock/lockdev", "/run/lock",  QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFileInfo::exists(folder + name) || info.isWritable()))
            return folder + name;
    }
    return {};
}

// Every name under which a program holding the same device as `device` names its lock: Qt's name
// for the port as given; for a name that leads elsewhere, Qt's name for the device it finally leads
// to, as a program opening the device itself names it; and for a link, the link's own last part, as
// terminal programs opened through it name it.
QStringList lockNames(const QString& device) {
    const QString location = systemLocation(device);
    QStringList names = {qtPortName(location)};
    const QFileInfo info(location);
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty())
        names << qtPortName(target);
    if (info.isSymLink())
        names << info.fileName();
    names.removeDuplicates();
    return names;
}

// The process number a lock file gives: the number at the start of its first line, after any
// blanks, whatever follows it there. The UUCP form is the number alone ("%10d\n"), terminal programs
// add their name and their user's on the same line, Qt's form has the number on a line of its own.
// 0 where the file gives none.
pid_t lockOwner(const QString& path) {
    QFile lock(path);
    if (path.isEmpty() || !lock.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = lock.readLine(128);
    qsizetype at = 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    qint64 pid = 0;
    const qsizetype digits = at;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        pid = pid * 10 + (line[at] - '0');
        if (pid > std::numeric_limits<pid_t>::max())
            return 0;
    }
    return at > digits ? static_cast<pid_t>(pid) : 0;
}

// Qt takes another program's lock file for abandoned, deletes it and opens the port, when the file
// gives no program name that matches its process (the UUCP form gives none, a process of another
// user shows none) or is older than 30 s, even while that process runs: only Qt's own locks, which
// keep the file locked as well, stay held. The programs that make such files mean them to hold while
// their process lives, so the port is held whenever a lock file names a live process other than
// this one; a process of another user, which may not be signalled, is alive too. A file whose
// process number cannot be read, or whose process has ended, is left to Qt. The names looked under
// are every name that a program holding the same device gives it.
bool HeldByAnotherProgram(const QString& device) {
    for (const QString& name : lockNames(device)) {
        const pid_t pid = lockOwner(lockFilePath(name));
        if (pid > 0 && pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM))
            return true;
    }
    return false;
}

} // namespace

LineClaim::~LineClaim() {
    release();
}

LineClaim::Outcome LineClaim::take(const QString& device) {
    release();
    if (HeldByAnotherProgram(device))
        return Outcome::Locked;
    // A descriptor of the claim's own: it never makes the line the controlling terminal nor waits for
    // a carrier, and a program started from here (the help's browser) does not inherit the lock. A
    // device that does not open here is left for the port to open and tell why it cannot.
    const int fd = ::open(QFile::encodeName(systemLocation(device)).constData(),
                          O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Free;
    // The superuser may open a line that another program made exclusive; only the kernel's answer
    // tells it so. A device that is no serial line has no such mode.
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
        ::close(fd);
        return Outcome::Exclusive;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::Locked : Outcome::Free;
    }
    fd_ = fd;
    return Outcome::Free;
}

void LineClaim::release() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace karvo::platform
