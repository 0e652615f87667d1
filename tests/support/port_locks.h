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
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

// Ports claimed by another program, in the ways Linux programs claim a serial line: a lock file in
// the system's lock folder naming their process, with no hold on the file itself; the kernel's
// advisory lock on the device (flock); the line's exclusive mode.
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

// A terminal program's lock: the number in ten columns, then the program's name and its user's.
inline QByteArray terminalLock(pid_t pid) {
    return QString::asprintf("%10d term root\n", int(pid)).toLatin1();
}

// Qt's form of a lock, as another Qt program named "minicom" on this machine leaves it.
inline QByteArray qtFormLock(pid_t pid) {
    return QByteArray::number(pid) + "\nminicom\n" + QSysInfo::machineHostName().toUtf8() + '\n';
}

// The lock file that another program holding the device behind `port` names `name`, in the folder
// where Qt keeps its own lock of that port.
inline QString lockPathNamed(const QString& port, const QString& name) {
    const QString qtLock = qtLockPath(port);
    return qtLock.isEmpty() ? QString() : QFileInfo(qtLock).path() + "/LCK.." + name;
}

// A port held for a minute by another program that still runs: a child process that waits, and its
// lock file at `lockPath` in the form given. Both go with the object.
class HeldPort {
public:
    enum class Form { Uucp, Terminal, Qt };

    explicit HeldPort(const QString& lockPath, Form form = Form::Uucp) : path_(lockPath) {
        if (path_.isEmpty())
            return;
        holder_ = ::fork();
        if (holder_ == 0)
            for (;;)
                ::pause();
        if (holder_ > 0 && markAsHeld(path_, lockBytes(form, holder_), 60))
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
    static QByteArray lockBytes(Form form, pid_t pid) {
        switch (form) {
        case Form::Uucp:
            return uucpLock(pid);
        case Form::Terminal:
            return terminalLock(pid);
        case Form::Qt:
            return qtFormLock(pid);
        }
        return {};
    }

    QString path_;
    pid_t holder_ = -1;
    FileState before_;
};

// Another program with the device open, holding it by the kernel's advisory lock or in the line's
// exclusive mode, until the object goes; it lets go as such a program does when it ends.
class ClaimedLine {
public:
    enum class How { Flock, Exclusive };

    ClaimedLine(const QString& device, How how) {
        int ready[2], stop[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        if (::pipe2(stop, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        holder_ = ::fork();
        if (holder_ == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            const bool claimed = fd >= 0 && (how == How::Flock ? ::flock(fd, LOCK_EX | LOCK_NB) == 0
                                                               : ::ioctl(fd, TIOCEXCL) == 0);
            const char answer = claimed ? '1' : '0';
            if (::write(ready[1], &answer, 1) != 1 || !claimed)
                ::_exit(1);
            char byte;
            while (::read(stop[0], &byte, 1) < 0 && errno == EINTR) {
            }
            if (how == How::Exclusive)
                ::ioctl(fd, TIOCNXCL);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char answer = 0;
        while (holder_ > 0 && ::read(ready[0], &answer, 1) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        claimed_ = answer == '1';
    }
    ~ClaimedLine() {
        if (stop_ >= 0)
            ::close(stop_);
        if (holder_ > 0)
            ::waitpid(holder_, nullptr, 0);
    }
    ClaimedLine(const ClaimedLine&) = delete;
    ClaimedLine& operator=(const ClaimedLine&) = delete;

    // The other program has the line as it meant to.
    bool claimed() const { return claimed_; }

private:
    pid_t holder_ = -1;
    int stop_ = -1;
    bool claimed_ = false;
};

// Another program that has had the device open from before and, when asked, tries the kernel's
// advisory lock on it, as programs that claim lines so do, letting it go again at once.
class FlockTrier {
public:
    explicit FlockTrier(const QString& device) {
        int ask[2], answer[2];
        if (::pipe2(ask, O_CLOEXEC) != 0)
            return;
        if (::pipe2(answer, O_CLOEXEC) != 0) {
            ::close(ask[0]);
            ::close(ask[1]);
            return;
        }
        trier_ = ::fork();
        if (trier_ == 0) {
            ::close(ask[1]);
            ::close(answer[0]);
            const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            char byte = fd >= 0 ? 0 : char(errno);
            if (::write(answer[1], &byte, 1) != 1 || fd < 0)
                ::_exit(1);
            while (::read(ask[0], &byte, 1) == 1) {
                byte = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : char(errno);
                if (byte == 0)
                    ::flock(fd, LOCK_UN);
                if (::write(answer[1], &byte, 1) != 1)
                    ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(ask[0]);
        ::close(answer[1]);
        ask_ = ask[1];
        answer_ = answer[0];
        opened_ = trier_ > 0 && reply() == 0;
    }
    ~FlockTrier() {
        if (ask_ >= 0)
            ::close(ask_);
        if (answer_ >= 0)
            ::close(answer_);
        if (trier_ > 0)
            ::waitpid(trier_, nullptr, 0);
    }
    FlockTrier(const FlockTrier&) = delete;
    FlockTrier& operator=(const FlockTrier&) = delete;

    bool opened() const { return opened_; }
    // 0 when the lock could be taken now, else the error met; -1 when the other program is gone.
    int tryLock() {
        const char byte = 't';
        return ask_ >= 0 && ::write(ask_, &byte, 1) == 1 ? reply() : -1;
    }

private:
    int reply() {
        char byte = 0;
        ssize_t n = 0;
        while ((n = ::read(answer_, &byte, 1)) < 0 && errno == EINTR) {
        }
        return n == 1 ? int(byte) : -1;
    }

    pid_t trier_ = -1;
    int ask_ = -1;
    int answer_ = -1;
    bool opened_ = false;
};

} // namespace karvo::test
