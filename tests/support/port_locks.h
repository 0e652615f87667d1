#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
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

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <initializer_list>

// Ports claimed by another program, in the ways Linux programs claim a serial line: a lock file in
// the system's lock folder naming their process, with no hold on the file itself; the kernel's
// advisory lock on the device (flock); the line's exclusive mode.
namespace karvo::test {

// What this process has open: each descriptor and what it leads to.
inline QMap<int, QString> openFiles() {
    QMap<int, QString> open;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        open.insert(fd.toInt(), QFile::symLinkTarget(fds.filePath(fd)));
    return open;
}

// The lock file that Qt's serial port keeps while it holds `device` open, found among this
// process's open files rather than worked out, so that the program's own search is checked
// against Qt's. Empty when Qt could not open the device.
inline QString qtLockPath(const QString& device) {
    QSerialPort port(device);
    if (!port.open(QIODevice::ReadWrite))
        return {};
    for (const QString& target : openFiles())
        if (QFileInfo(target).fileName().startsWith("LCK.."))
            return target;
    return {};
}

// For a child that stays while the test goes on: closes what it inherited but the descriptors it
// talks on (sorted, all from 3 on), so that it keeps no other child's pipe from reaching its end.
inline void keepOnlyDescriptors(std::initializer_list<int> kept) {
    unsigned first = 3;
    for (const int fd : kept) {
        if (unsigned(fd) > first)
            ::close_range(first, unsigned(fd) - 1, 0);
        first = unsigned(fd) + 1;
    }
    ::close_range(first, ~0U, 0);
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
        if (holder_ == 0) {
            keepOnlyDescriptors({});
            for (;;)
                ::pause();
        }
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

// Another program: a child process that talks with this one a byte at a time, reading on one pipe and
// answering on another, until this side closes its end; it is waited for when the object goes.
class OtherProgram {
public:
    // `work(in, out)` runs in the child; its result is the child's exit status.
    template <class Work> explicit OtherProgram(Work work) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            keepOnlyDescriptors({std::min(in[0], out[1]), std::max(in[0], out[1])});
            ::_exit(work(in[0], out[1]));
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~OtherProgram() {
        for (const int fd : {in_, out_})
            if (fd >= 0)
                ::close(fd);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Sends the other program a byte and gives its answer; -1 where it is gone.
    int ask(char byte) { return send(in_, byte) ? receive(out_) : -1; }
    // The other program's next answer; -1 where it is gone.
    int answer() { return child_ > 0 ? receive(out_) : -1; }

    // One byte from `fd`, or -1 at its end; the child reads with it too.
    static int receive(int fd) {
        char byte = 0;
        ssize_t n = 0;
        while (fd >= 0 && (n = ::read(fd, &byte, 1)) < 0 && errno == EINTR) {
        }
        return n == 1 ? int(byte) : -1;
    }
    static bool send(int fd, char byte) { return fd >= 0 && ::write(fd, &byte, 1) == 1; }

private:
    pid_t child_ = -1;
    int in_ = -1;
    int out_ = -1;
};

// Another program with the device open, holding it by the kernel's advisory lock or in the line's
// exclusive mode, until the object goes; it lets go as such a program does when it ends.
class ClaimedLine {
public:
    enum class How { Flock, Exclusive };

    ClaimedLine(const QString& device, How how)
        : holder_([path = QFile::encodeName(device), how](int in, int out) {
              const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
              const bool claimed = fd >= 0 && (how == How::Flock ? ::flock(fd, LOCK_EX | LOCK_NB) == 0
                                                                 : ::ioctl(fd, TIOCEXCL) == 0);
              if (!OtherProgram::send(out, claimed ? '1' : '0') || !claimed)
                  return 1;
              while (OtherProgram::receive(in) >= 0) {
              }
              if (how == How::Exclusive)
                  ::ioctl(fd, TIOCNXCL);
              return 0;
          }),
          claimed_(holder_.answer() == '1') {}

    // The other program has the line as it meant to.
    bool claimed() const { return claimed_; }

private:
    OtherProgram holder_;
    bool claimed_ = false;
};

// Another program that has had the device open from before and, when asked, tries the kernel's
// advisory lock on it, as programs that claim lines so do, letting it go again at once.
class FlockTrier {
public:
    explicit FlockTrier(const QString& device)
        : trier_([path = QFile::encodeName(device)](int in, int out) {
              const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
              if (!OtherProgram::send(out, fd >= 0 ? 0 : char(errno)) || fd < 0)
                  return 1;
              while (OtherProgram::receive(in) >= 0) {
                  const char refusal = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : char(errno);
                  if (refusal == 0)
                      ::flock(fd, LOCK_UN);
                  if (!OtherProgram::send(out, refusal))
                      return 1;
              }
              return 0;
          }),
          opened_(trier_.answer() == 0) {}

    bool opened() const { return opened_; }
    // 0 when the lock could be taken now, else the error met; -1 when the other program is gone.
    int tryLock() { return trier_.ask('t'); }

private:
    OtherProgram trier_;
    bool opened_ = false;
};

} // namespace karvo::test
