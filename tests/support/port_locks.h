#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QString>
#include <QSysInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

// Ports marked as held by another program, as terminal programs and other serial tools mark them: a
// lock file in the system's lock folder naming their process, with no hold on the file itself.
namespace karvo::test {

// The lock file that Qt's serial port keeps while it holds `device` open, found among this
// process's open files rather than worked out, so that the program's own search is checked
// against Qt's. Empty when Qt could not open the device.
inline QString qtLockPath(const QString& device) {
    QSerialPort port(device);
    if (!port.open(QIODevice::ReadWrite))
        return {};
    const QDir open("/proc/self/fd");
    for (const QString& fd : open.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(open.filePath(fd));
        if (QFileInfo(target).fileName().startsWith("LCK.."))
            return target;
    }
    return {};
}

// What another program sees of its lock file: its bytes and its modification time.
struct FileState {
    bool exists = false;
    QByteArray bytes;
    qint64 modifiedNs = 0;

    friend bool operator==(const FileState&, const FileState&) = default;
};

inline FileState fileState(const QString& path) {
    FileState state;
    struct stat info {};
    QFile file(path);
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !file.open(QIODevice::ReadOnly))
        return state;
    state.exists = true;
    state.bytes = file.readAll();
    state.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return state;
}

// Marks a port as held the way other programs do: a file naming their process and nothing more
// (no lock on the file itself), last changed `ageSeconds` ago.
inline bool markAsHeld(const QString& path, const QByteArray& bytes, int ageSeconds) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    const timespec then{::time(nullptr) - ageSeconds, 0};
    const timespec times[2] = {then, then};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The classic UUCP lock: the process number alone, in ten columns.
inline QByteArray uucpLock(pid_t pid) {
    return QString::asprintf("%10d\n", int(pid)).toLatin1();
}

// Qt's form of a lock, as another Qt program named "minicom" on this machine leaves it.
inline QByteArray qtFormLock(pid_t pid) {
    return QByteArray::number(pid) + "\nminicom\n" + QSysInfo::machineHostName().toUtf8() + '\n';
}

// A port held for a minute by another program that still runs: a child process that waits, and
// its lock of `device` (the UUCP form, or Qt's) where Qt looks for it. Both go with the object.
class HeldPort {
public:
    enum class Form { Uucp, Qt };

    explicit HeldPort(const QString& device, Form form = Form::Uucp) : path_(qtLockPath(device)) {
        if (path_.isEmpty())
            return;
        holder_ = ::fork();
        if (holder_ == 0)
            for (;;)
                ::pause();
        if (holder_ > 0 &&
            markAsHeld(path_, form == Form::Uucp ? uucpLock(holder_) : qtFormLock(holder_), 60))
            before_ = fileState(path_);
    }
    ~HeldPort() {
        if (before_.exists)
            QFile::remove(path_);
        if (holder_ > 0) {
            ::kill(holder_, SIGKILL);
            ::waitpid(holder_, nullptr, 0);
        }
    }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    // The lock stands, naming the running holder.
    bool marked() const { return before_.exists; }
    // The lock is as its maker left it: the same bytes, the same modification time.
    bool untouched() const { return before_.exists && fileState(path_) == before_; }
    const QString& lockPath() const { return path_; }

private:
    QString path_;
    pid_t holder_ = -1;
    FileState before_;
};

} // namespace karvo::test
