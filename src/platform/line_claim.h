#pragma once

#include <QString>

namespace karvo::platform {

// This program's claim on a serial line, taken before Qt opens the device and kept while the port
// is open. Linux programs claim a line in three ways, and a line claimed in any of them by another
// program is left alone, nothing opened through Qt nor written:
// - a lock file in the system's lock folder naming a process that still runs, under any name that a
//   program holding the same device gives it;
// - the kernel's advisory lock on the device itself (flock), which the claim takes and keeps, so
//   that such programs see the line held in turn;
// - the line's exclusive mode, which keeps out everyone but the superuser, and so is asked of the
//   kernel too. Qt's serial port makes the program's own lock file and exclusive mode afterwards.
class LineClaim {
public:
    enum class Outcome {
        Free,      // no other program's claim seen; the device's flock is this program's where it opens
        Locked,    // another program's lock file or flock holds the line
        Exclusive, // another program has made the line exclusive
    };

    LineClaim() = default;
    ~LineClaim();
    LineClaim(const LineClaim&) = delete;
    LineClaim& operator=(const LineClaim&) = delete;

    // Looks for other programs' claims on `device` (a path, or a name under /dev as Qt takes it)
    // and, where there is none, takes the device's flock. An earlier claim is let go first.
    Outcome take(const QString& device);
    // Lets go of the flock; the line is free for other programs again.
    void release();

private:
    int fd_ = -1;
};

} // namespace karvo::platform
