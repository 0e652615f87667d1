#pragma once

#include <QByteArray>
#include <QString>

#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace karvo::test {

// Lowers the largest file this process may write, as a full disk would stop it; restores on exit.
// A write past the limit ends the process with SIGXFSZ unless the program's start-up has set that
// signal aside, which is what the cases under a limit show.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lower = saved_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// Turns this process (a child) into an unprivileged user: "nobody" when it is the superuser; an
// ordinary user only gives up what its own namespace (smallDisk below) lent it.
inline bool becomeUser() {
    if (geteuid() == 0)
        return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2]{};
    return syscall(SYS_capset, &header, none) == 0;
}

// Runs `work` in a child process, as an unprivileged user (becomeUser), and gives its exit status
// (-1 when it did not end normally).
template <class Work> int runAsUser(Work work) {
    const pid_t child = fork();
    if (child == 0)
        _exit(becomeUser() ? work() : 2);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs `work` in a child process and gives back the bytes it returned, or how the child ended
// when it did not get to return them.
template <class Work> QByteArray reportFromChild(Work work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const QByteArray report = work();
        const char* data = report.constData();
        qsizetype left = report.size();
        while (left > 0) {
            const ssize_t n = write(pipeEnds[1], data, static_cast<std::size_t>(left));
            if (n <= 0)
                _exit(3);
            data += n;
            left -= n;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray report;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            report.append(chunk, n);
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return "no child";
    if (WIFSIGNALED(status))
        return "ended by signal " + QByteArray::number(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0)
        return "exit status " + QByteArray::number(WEXITSTATUS(status));
    return report;
}

namespace detail {
inline bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = write(fd, text.constData(), std::size_t(text.size())) == text.size();
    close(fd);
    return ok;
}
} // namespace detail

// Mounts an empty file system of `bytes` (whole pages) on `folder`, seen by this process and its
// children alone, so a disk can be full without filling a real one. For a child process only: the
// superuser mounts in a mount namespace of its own, an ordinary user in a user namespace (its
// lent rights go again with becomeUser). Empty on success, else what failed.
inline QString smallDisk(const QByteArray& folder, std::size_t bytes) {
    auto failed = [](const char* step) { return QString("%1: %2").arg(step, std::strerror(errno)); };
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return failed("mount namespace");
    } else {
        const QByteArray uid = QByteArray::number(geteuid());
        const QByteArray gid = QByteArray::number(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failed("user namespace");
        if (!detail::writeProcFile("/proc/self/setgroups", "deny") ||
            !detail::writeProcFile("/proc/self/uid_map", uid + ' ' + uid + " 1") ||
            !detail::writeProcFile("/proc/self/gid_map", gid + ' ' + gid + " 1"))
            return failed("user mapping");
    }
    // Nothing mounted here reaches the rest of the system: the mount that holds the folder, the
    // deepest one above it, becomes private. Only a mount's root takes that, so the folders above
    // are tried in turn; under a root that is no mount's root (a chroot) there may be none.
    char* real = realpath(folder.constData(), nullptr);
    if (!real)
        return failed("folder");
    QByteArray above(real);
    std::free(real);
    while (mount(nullptr, above.constData(), nullptr, MS_PRIVATE, nullptr) != 0) {
        if (errno != EINVAL || above == "/")
            return failed("private mounts");
        above.truncate(std::max<qsizetype>(above.lastIndexOf('/'), 1));
    }
    const QByteArray options = "size=" + QByteArray::number(qulonglong(bytes)) + ",mode=0755";
    if (mount("karvo-test", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        return failed("small disk");
    return {};
}

} // namespace karvo::test
