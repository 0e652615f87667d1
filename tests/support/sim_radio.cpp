/*
 * Simulates a radio on a pseudo-terminal for tests: the slave side gets a fixed path through a
 * symlink, and attachAsPort publishes that path in the environment. Bytes the program writes reach
 * take(), from the event loop through onReadable or, once paceAtLineRate has run, from the Line
 * thread at their line-rate arrival times. parse() then cuts them into messages with frontMessage,
 * and handle() logs each one and picks a script by kind and occurrence. The answer comes from
 * answerTo or answerInTestMode and goes out through deliver and send. Which bytes count as
 * messages depends on the shared mode_ and extraInfoDue_, and test-mode answers depend on
 * itemCode_ and pointCode_. switchOffAndOn resets that state, and vanish closes the line for good.
 */
#include "sim_radio.h"

#include "link/protocol.h"
#include "model/test_mode_messages.h"
#include "model/tuning_items.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace karvo::test {

namespace P = karvo::protocol;

namespace {
// Raw mode passes every byte through unchanged, with no echo and no line editing. If tcgetattr
// fails, the descriptor is left as it was.
void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
    }
}

namespace T = karvo::testmode;

// The item codes and point codes a radio in test mode knows.
bool isItemCode(std::uint8_t c) {
    // Walks the ItemCount items from FirstItem and compares each item's code with `c`.
    for (int item = karvo::tuning::FirstItem; item < karvo::tuning::FirstItem + karvo::tuning::ItemCount;
         ++item)
        if (karvo::tuning::ItemCode(item) == c)
            return true;
    return false;
}

// The item whose points include `c`, with its page codes; 0 when none.
int itemOfPoint(std::uint8_t c, std::vector<std::uint8_t>* codes = nullptr) {
    // The first item whose multi-point row holds `c` wins. Its row's codes are copied only when
    // `codes` is given. Items without a row are skipped.
    for (int item = karvo::tuning::FirstItem; item < karvo::tuning::FirstItem + karvo::tuning::ItemCount;
         ++item)
        if (const auto row = karvo::tuning::MultiPointRow(item))
            for (std::uint8_t code : row->codes)
                if (code == c) {
                    if (codes)
                        *codes = row->codes;
                    return item;
                }
    return 0;
}

// A code names a point either as an item code, which enters the item at its Test point, or as one
// of an item's multi-point codes.
bool isPointCode(std::uint8_t c) {
    return isItemCode(c) || itemOfPoint(c) != 0;
}

// The commands that change the radio's test-mode state when it accepts them.
bool isTestModeCommand(SimRadio::Msg kind) {
    using M = SimRadio::Msg;
    // handle() treats a scripted byte answer to any of these kinds as a refusal, so answerTo never
    // runs and the test-mode state stays as it was.
    switch (kind) {
    case M::TestSignal:
    case M::Ptt:
    case M::Wide:
    case M::Narrow:
    case M::PointSelect:
    case M::PointSet:
    case M::PointLeave:
    case M::PointRead:
    case M::LevelMeasure:
        return true;
    default:
        return false;
    }
}

// Deterministic filler in which byte i is (seed + 7·i) mod 256. For example, seed 0x30 gives 0x30,
// 0x37, 0x3E and so on.
QByteArray pattern(int length, int seed) {
    QByteArray b;
    for (int i = 0; i < length; ++i)
        b.append(static_cast<char>((seed + 7 * i) & 0xFF));
    return b;
}
// Writes all of `bytes` to a non-blocking descriptor, waiting while the line takes no more; false
// when the far end has taken nothing for `limit` or the line failed.
bool writeAllWithin(int fd, const QByteArray& bytes, std::chrono::milliseconds limit) {
    // The limit applies to each wait for room, not to the whole write. A line that keeps taking a
    // little at a time never fails here.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        // Reached on EAGAIN or a zero-byte write. Poll returns 0 only when no room opened within
        // `limit`.
        pollfd out{fd, POLLOUT, 0};
        const int ready = ::poll(&out, 1, static_cast<int>(limit.count()));
        if (ready == 0 || (ready < 0 && errno != EINTR) || (out.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
    }
    return true;
}

} // namespace

// The radio's end of a line with a baud rate. Its own thread owns the pseudo-terminal's master side,
// so that bytes go out and count as arrived at their exact times, whatever the event loop is doing.
// Arrived bytes are handed to the radio on its own thread with the time the last of them arrived.
class SimRadio::Line {
public:
    using Clock = std::chrono::steady_clock;
    using Arrived = std::function<void(const QByteArray&, Clock::time_point)>;

    // thread_ is declared last, so every other member, the eventfd included, exists before run()
    // starts.
    Line(int fd, Clock::duration byteTime, Arrived arrived)
        : fd_(fd), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), byteTime_(byteTime),
          arrived_(std::move(arrived)) {
        thread_ = std::thread([this] { run(); });
    }
    // stop_ is set before the wake so that the woken ppoll sees it. The join must come before
    // closing wake_, which the thread still polls. fd_ is not closed here.
    ~Line() {
        stop_ = true;
        wake();
        thread_.join();
        ::close(wake_);
    }

    // Queues bytes behind those still on their way, the first one starting at `from` at the earliest;
    // each one is written when its last bit is due.
    void send(const QByteArray& bytes, Clock::time_point from) {
        {
            // Bytes start no earlier than the end of those already queued, so answers never
            // overlap. Each byte is timed at its last bit: with 10 bits at 9600 baud (about 1.04
            // ms a byte), three bytes from t are due at t+1.04, t+2.08 and t+3.13 ms.
            std::lock_guard lock(mutex_);
            Clock::time_point at = std::max(from, outFree_);
            for (char c : bytes) {
                at += byteTime_;
                out_.push_back({at, c});
            }
            outFree_ = at;
            // answerDue_ marks the end of the latest send, which span() measures to.
            answerDue_ = at;
        }
        wake();
    }

    // By the line's own schedule, from the moment the last message began to arrive to the moment
    // the last byte of what was sent after it is due.
    Clock::duration span() const {
        std::lock_guard lock(mutex_);
        // messageBegan_ is set by readLine on the line thread, hence the lock.
        return answerDue_ - messageBegan_;
    }

    // True once the program took nothing of an answer for the whole send limit.
    bool stalled() const { return stalled_; }

    // Drops what has not gone out yet.
    void dropUnsent() {
        // outFree_ moves to now so later sends do not wait behind the dropped bytes. answerDue_ is
        // left as it was.
        std::lock_guard lock(mutex_);
        out_.clear();
        outFree_ = Clock::now();
    }

private:
    struct Timed {
        Clock::time_point at;
        char byte;
    };

    // Adding to the eventfd counter makes it readable, which ends the thread's ppoll at once.
    void wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }

    // Each pass waits for program bytes, a wake, or the next due byte, then hands over arrivals
    // and writes whatever is due.
    void run() {
        while (!stop_) {
            pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
            const auto due = nextDue();
            timespec wait{};
            timespec* timeout = nullptr;
            // With nothing due, timeout stays null and ppoll waits until input or a wake.
            if (due) {
                // Woken a little early and then polled, so that the bytes keep their times.
                const auto left = std::max(Clock::duration::zero(), *due - Clock::now() - SpinMargin);
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                wait.tv_sec = static_cast<time_t>(ns / 1000000000);
                wait.tv_nsec = static_cast<long>(ns % 1000000000);
                timeout = &wait;
            }
            // Any failure other than an interruption ends the thread, and no bytes are timed after
            // that.
            if (ppoll(fds, 2, timeout, nullptr) < 0 && errno != EINTR)
                return;
            // Reading the counter resets it, so the eventfd does not stay readable and spin the
            // loop.
            if (fds[1].revents & POLLIN) {
                std::uint64_t count = 0;
                [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
            }
            if (fds[0].revents & POLLIN)
                readLine();
            handOver();
            writeDue();
        }
    }

    // in_ is touched only by the line thread and needs no lock. out_ is shared with send() and
    // does. The earlier of the two fronts is the next due time.
    std::optional<Clock::time_point> nextDue() {
        std::optional<Clock::time_point> due;
        if (!in_.empty())
            due = in_.front().at;
        std::lock_guard lock(mutex_);
        if (!out_.empty() && (!due || out_.front().at < *due))
            due = out_.front().at;
        return due;
    }

    // The program's bytes left its side now; each arrives one byte time after the one before.
    void readLine() {
        // The master is non-blocking, so the loop ends on EAGAIN or end of file once everything
        // available has been read.
        char chunk[512];
        for (;;) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            const Clock::time_point now = Clock::now();
            // A message begins only when the line is idle: nothing still queued and the last
            // arrival time passed.
            if (in_.empty() && inFree_ <= now) {
                std::lock_guard lock(mutex_);
                messageBegan_ = now;
            }
            // Bytes read together are spread one byte time apart, behind any still arriving. Two
            // chunks read at once therefore arrive back to back.
            Clock::time_point at = std::max(now, inFree_);
            for (ssize_t i = 0; i < n; ++i) {
                at += byteTime_;
                in_.push_back({at, chunk[i]});
            }
            inFree_ = at;
        }
    }

    // Everything whose arrival time has passed goes over in one call, stamped with the last byte's
    // time. `last` is read only when at least one byte was taken.
    void handOver() {
        QByteArray bytes;
        Clock::time_point last;
        const auto now = Clock::now();
        while (!in_.empty() && in_.front().at <= now) {
            bytes.append(in_.front().byte);
            last = in_.front().at;
            in_.pop_front();
        }
        if (!bytes.isEmpty())
            arrived_(bytes, last);
    }

    // Due bytes are collected under the lock but written outside it, so a slow write never blocks
    // send() on the radio's thread.
    void writeDue() {
        QByteArray bytes;
        {
            std::lock_guard lock(mutex_);
            const auto now = Clock::now();
            while (!out_.empty() && out_.front().at <= now) {
                bytes.append(out_.front().byte);
                out_.pop_front();
            }
        }
        // Once set, stalled_ stays true. Bytes not written in this batch are not queued again.
        if (!bytes.isEmpty() && !writeAllWithin(fd_, bytes, SendLimit))
            stalled_ = true;
    }

    // How early the thread wakes before a due byte, to poll its way to the exact time.
    static constexpr auto SpinMargin = std::chrono::microseconds(300);
    static constexpr auto SendLimit = std::chrono::milliseconds(SimRadio::SendLimitMs);
    // Atomic because stalled() reads it from the radio's thread.
    std::atomic<bool> stalled_ = false;

    // The pseudo-terminal's master side, owned and closed by SimRadio.
    const int fd_;
    const int wake_;
    const Clock::duration byteTime_;
    const Arrived arrived_;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    // Bytes to write with their due times. Guarded by mutex_, since send() fills it from another
    // thread.
    std::deque<Timed> out_;
    // The due time of the last queued outgoing byte, where the next send starts at the earliest.
    Clock::time_point outFree_;
    Clock::time_point messageBegan_;
    Clock::time_point answerDue_;
    // Program bytes with their arrival times, used only on the line thread.
    std::deque<Timed> in_;
    Clock::time_point inFree_;
    std::thread thread_;
};

// Memory starts as (13·a + 5) mod 256 at each address a, so address 1 holds 18. The identity bytes
// then overwrite their range.
SimRadio::SimRadio(QObject* parent)
    : QObject(parent), radioInfo_(pattern(P::RadioInfoLength, 0x30)),
      extraInfo_(pattern(P::ExtraInfoLength, 0x60)), tuningDump_(pattern(P::TuningDumpLength, 0x80)) {
    for (int a = 0; a < addr::ImageSize; ++a)
        memory_.set(a, static_cast<std::uint8_t>((a * 13 + 5) & 0xFF));
    const std::uint8_t identity[] = {0x4A, 0x35, 0x38, 0x31, 0x34, 0x01, 0xF8, 0xFF};
    memory_.write(addr::ModelIdentity, identity);

    // If openpty fails, both descriptors are -1 and later calls check for that before touching the
    // line.
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    makeRaw(master_);
    makeRaw(slave_);
    // A non-blocking master lets the read loops end on EAGAIN and keeps writes from blocking the
    // event loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // The symlink gives the slave a path in nameDir_. If it cannot be made, only a warning is
    // logged and the line stays open.
    devicePath_ = nameDir_.filePath("radio");
    if (::symlink(name, devicePath_.toLocal8Bit().constData()) != 0)
        qWarning("cannot name the radio's line: %s", std::strerror(errno));
    // Until paceAtLineRate replaces it, this notifier feeds program bytes to onReadable on the
    // event loop.
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SimRadio::onReadable);
    stallTimer_ = new QTimer(this);
    stallTimer_->setSingleShot(true);
    connect(stallTimer_, &QTimer::timeout, this, [this] {
        // The program has taken nothing for the whole limit: drop the rest rather than wait for ever.
        stalled_ = true;
        pending_.clear();
        if (writeNotifier_)
            writeNotifier_->setEnabled(false);
    });
}

SimRadio::~SimRadio() {
    vanish();
}

// For example, port 3 sets KARVO_COM3 to the symlink's path.
void SimRadio::attachAsPort(int port) const {
    qputenv("KARVO_COM" + QByteArray::number(port), devicePath_.toLocal8Bit());
}

// Works only on an open line and only once. The read notifier goes away because the Line thread
// reads the master from then on.
void SimRadio::paceAtLineRate(int baud, int bitsPerByte) {
    if (master_ < 0 || line_)
        return;
    delete notifier_;
    notifier_ = nullptr;
    // A byte lasts bitsPerByte / baud seconds. With 10 bits at 9600 baud that is about 1.042 ms.
    const auto byteTime = std::chrono::duration_cast<Line::Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bitsPerByte) / baud));
    // Runs on the line thread. The queued call moves take() onto the radio's thread, and heardAt_
    // is set only while it runs, so answers sent during it start at the arrival time.
    auto arrived = [this](const QByteArray& bytes, Line::Clock::time_point at) {
        auto hear = [this, bytes, at] {
            heardAt_ = at;
            take(bytes);
            heardAt_.reset();
        };
        QMetaObject::invokeMethod(this, hear, Qt::QueuedConnection);
    };
    line_ = std::make_unique<Line>(master_, byteTime, arrived);
}

// Zero when the line is not paced.
std::chrono::nanoseconds SimRadio::lineSpan() const {
    return line_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(line_->span())
                 : std::chrono::nanoseconds::zero();
}

// line_ is reset first so its thread is joined before the master it polls is closed. The symlink
// is removed only while the master is open.
void SimRadio::vanish() {
    line_.reset();
    delete notifier_;
    notifier_ = nullptr;
    delete writeNotifier_;
    writeNotifier_ = nullptr;
    pending_.clear();
    if (master_ >= 0) {
        ::unlink(devicePath_.toLocal8Bit().constData());
        ::close(master_);
    }
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
}

// Incrementing powerCycles_ cancels delayed pieces already scheduled by deliver. Memory, tuning
// values, scripts and the message log survive the power cycle.
void SimRadio::switchOffAndOn(const QByteArray& noise) {
    ++powerCycles_;
    mode_ = Mode::Idle;
    extraInfoDue_ = false;
    transmitting_ = false;
    itemCode_ = pointCode_ = 0;
    buffer_.clear();
    held_.clear();
    pending_.clear();
    if (line_)
        line_->dropUnsent();
    if (!noise.isEmpty())
        send(noise);
}

// A set identity_ overrides memory. Otherwise Write commands into the ModelIdentity range change
// the answer.
QByteArray SimRadio::identity() const {
    if (identity_)
        return *identity_;
    const auto id = memory_.range(addr::ModelIdentity, addr::ModelIdentityLength);
    return QByteArray(reinterpret_cast<const char*>(id.data()), static_cast<int>(id.size()));
}

// Occurrence n matches the nth message of that kind. Occurrence 0 applies to every occurrence
// without a script of its own. A second script for the same pair replaces the first.
void SimRadio::script(Msg kind, int occurrence, const Reply& reply) {
    scripts_[{kind, occurrence}] = reply;
}

int SimRadio::count(Msg kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

// Counts restart, so script occurrences are numbered from 1 again after this. Scripts and mode are
// kept.
void SimRadio::clearLog() {
    received_.clear();
    messages_.clear();
    counts_.clear();
}

void SimRadio::onReadable() {
    QByteArray bytes;
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0) {
            // The port may restore other settings when it closes: keep those the bytes came with.
            lineSettings_ = currentLineSettings();
            bytes.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    take(bytes);
}

// Works only unpaced. It polls the master itself, so a test can wait without the event loop, until
// `total` bytes were received, the line closes, or the wait runs out.
void SimRadio::hearUpTo(qsizetype total, int waitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (isOpen() && !line_ && received_.size() < total) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) > 0)
            onReadable();
    }
}

// Bytes arriving after vanish are ignored and not logged.
void SimRadio::take(const QByteArray& bytes) {
    if (!isOpen())
        return;
    received_.append(bytes);
    buffer_.append(bytes);
    parse();
}

// Returns the length of the complete message at the front of buffer_, 0 while it may still be
// arriving, or -1 when the front byte starts no message. buffer_ must not be empty.
int SimRadio::frontMessage(Msg* kind) const {
    const QByteArray program(P::ProgramModeText);
    const QByteArray tuning(P::TuningModeText);
    const QByteArray info(P::RadioInfoText);
    // True only for an incomplete prefix. With 3 bytes buffered of a 7-byte text that match its
    // start, the caller returns 0 and waits for more.
    auto startsWithPrefixOf = [this](const QByteArray& text) {
        return text.startsWith(buffer_.left(text.size())) && buffer_.size() < text.size();
    };
    if (buffer_.startsWith(program)) {
        *kind = Msg::Program;
        return static_cast<int>(program.size());
    }
    if (buffer_.startsWith(tuning)) {
        *kind = Msg::Tuning;
        return static_cast<int>(tuning.size());
    }
    const auto first = static_cast<std::uint8_t>(buffer_.at(0));
    // While extra info is due, a 'P' counts as a mode request only when followed by 'R'.
    const bool modeRequest = first == 'P' && (!extraInfoDue_ || (buffer_.size() > 1 && buffer_.at(1) == 'R'));
    // In Idle mode only the mode texts are messages, and any other byte is junk.
    if (mode_ == Mode::Idle || modeRequest)
        return startsWithPrefixOf(program) || startsWithPrefixOf(tuning) ? 0 : -1;
    // No other message starts with 'T': the tuning request is still arriving.
    if (first == 'T')
        return startsWithPrefixOf(tuning) ? 0 : -1;
    switch (first) {
    case P::IdentityRequest:
        *kind = Msg::Identity;
        return 1;
    case P::Ack:
        *kind = Msg::Ack;
        return 1;
    case P::EndCommand:
        *kind = Msg::End;
        return 1;
    case P::ReadCommand:
        *kind = Msg::Read;
        // A read is command, address high byte, address low byte and length.
        return buffer_.size() >= 4 ? 4 : 0;
    case P::WriteCommand: {
        *kind = Msg::Write;
        if (buffer_.size() < 4)
            return 0;
        // The length byte gives the payload after the 4-byte header, so a length of 16 makes a
        // 20-byte message.
        const int length = 4 + static_cast<std::uint8_t>(buffer_.at(3));
        return buffer_.size() >= length ? length : 0;
    }
    case P::ExtraInfoRequest:
        *kind = Msg::ExtraInfo;
        return 1;
    case P::TuningDumpRequest:
        *kind = Msg::TuningDump;
        return 1;
    case P::TestChannelCommand:
        *kind = Msg::TestChannel;
        return buffer_.size() >= 2 ? 2 : 0;
    default:
        break;
    }
    // Test-mode commands are recognised only after the tuning request put the radio in Tuning
    // mode.
    if (mode_ == Mode::Tuning) {
        switch (first) {
        case T::TestSignalPrefix:
            *kind = Msg::TestSignal;
            return buffer_.size() >= 2 ? 2 : 0;
        case T::PttPrefix:
            *kind = Msg::Ptt;
            return buffer_.size() >= 2 ? 2 : 0;
        case T::WideCommand:
            *kind = Msg::Wide;
            return 1;
        case T::NarrowCommand:
            *kind = Msg::Narrow;
            return 1;
        case T::PointReadRequest:
            *kind = Msg::PointRead;
            return 1;
        default:
            break;
        }
        // A point command is a point code followed by a subcommand byte. An unknown subcommand
        // makes the code junk.
        if (isPointCode(first)) {
            if (buffer_.size() < 2)
                return 0;
            switch (static_cast<std::uint8_t>(buffer_.at(1))) {
            case T::Select:
                *kind = Msg::PointSelect;
                return 2;
            case T::Leave:
            case T::LeaveSquelchOpen:
                *kind = Msg::PointLeave;
                return 2;
            case T::Measure:
                *kind = Msg::LevelMeasure;
                return 2;
            case T::SetValue:
                *kind = Msg::PointSet;
                return buffer_.size() >= 3 ? 3 : 0;
            default:
                return -1;
            }
        }
    }
    if (first == 'N') {
        *kind = Msg::RadioInfo;
        if (buffer_.startsWith(info))
            return static_cast<int>(info.size());
        return startsWithPrefixOf(info) ? 0 : -1;
    }
    return -1;
}

// Junk is dropped one byte at a time and logged as Unknown, so parsing picks up again at the next
// byte that starts a message.
void SimRadio::parse() {
    while (!buffer_.isEmpty()) {
        Msg kind = Msg::Unknown;
        const int length = frontMessage(&kind);
        if (length == 0)
            return;
        if (length < 0) {
            const QByteArray junk = buffer_.left(1);
            buffer_.remove(0, 1);
            messages_.push_back({Msg::Unknown, junk, false});
            ++counts_[Msg::Unknown];
            continue;
        }
        const QByteArray bytes = buffer_.left(length);
        buffer_.remove(0, length);
        handle(kind, bytes);
        if (!isOpen())
            return;
    }
}

// An exact script for the nth occurrence wins over the occurrence-0 script. With neither, the
// default Reply applies.
void SimRadio::handle(Msg kind, const QByteArray& bytes) {
    messages_.push_back({kind, bytes, false});
    const int n = ++counts_[kind];
    Reply reply;
    if (auto it = scripts_.find({kind, n}); it != scripts_.end())
        reply = it->second;
    else if (auto every = scripts_.find({kind, 0}); every != scripts_.end())
        reply = every->second;
    // These messages end the window in which a 'P' is read as something other than a mode request.
    if (kind == Msg::ExtraInfo || kind == Msg::Program || kind == Msg::Tuning || kind == Msg::End)
        extraInfoDue_ = false;
    // Listeners hear of the message before any answer is sent, and also when the script makes the
    // radio vanish or stay silent.
    emit messageReceived(kind);
    if (reply.vanish) {
        vanish();
        return;
    }
    if (reply.silent)
        return;
    // Once in its handshake the radio waits for the identity request; another "PROGRAM" is no
    // message of that handshake, whatever a script says.
    if (kind == Msg::Program && mode_ == Mode::Program)
        return;
    // A test-mode command answered otherwise is refused, as a real radio refuses it: nothing changes.
    const bool refused = reply.bytes && (reply.refused || isTestModeCommand(kind));
    const QByteArray answer = refused ? QByteArray() : answerTo(kind, bytes);
    // Marks the message answered only when its own answer went out unchanged, whole and at once.
    if (!messages_.empty())
        messages_.back().answered = !answer.isEmpty() && !reply.bytes && !reply.alter && !reply.held &&
                                    reply.delayMs == 0 && reply.pieces == 1;
    // alter works on the radio's own answer. When that is empty, scripted bytes or nothing are
    // delivered instead.
    if (reply.alter && !answer.isEmpty())
        deliver(reply.alter(answer), reply);
    else
        deliver(reply.bytes ? *reply.bytes : answer, reply);
}

// The mode and memory changes made here apply even when a script replaces the answer, unless the
// command counts as refused.
QByteArray SimRadio::answerTo(Msg kind, const QByteArray& bytes) {
    const QByteArray ack = P::single(P::Ack);
    switch (kind) {
    case Msg::Program:
        mode_ = Mode::Program;
        return ack;
    case Msg::Tuning:
        mode_ = Mode::Tuning;
        return ack;
    case Msg::Identity:
        return identity();
    case Msg::Ack:
        return ack;
    case Msg::End:
        mode_ = Mode::Idle;
        itemCode_ = pointCode_ = 0;
        return ack;
    case Msg::Read: {
        // The address is big-endian. The answer repeats the 4-byte header with a Write command
        // byte, followed by `length` bytes, and addresses wrap at ImageSize.
        const int address =
            (static_cast<std::uint8_t>(bytes.at(1)) << 8) | static_cast<std::uint8_t>(bytes.at(2));
        const int length = static_cast<std::uint8_t>(bytes.at(3));
        QByteArray reply = bytes;
        reply[0] = static_cast<char>(P::WriteCommand);
        for (int i = 0; i < length; ++i)
            reply.append(static_cast<char>(memory_.at((address + i) % addr::ImageSize)));
        return reply;
    }
    case Msg::Write: {
        const int address =
            (static_cast<std::uint8_t>(bytes.at(1)) << 8) | static_cast<std::uint8_t>(bytes.at(2));
        for (int i = 4; i < bytes.size(); ++i)
            memory_.set((address + i - 4) % addr::ImageSize, static_cast<std::uint8_t>(bytes.at(i)));
        return ack;
    }
    case Msg::RadioInfo:
        extraInfoDue_ = true;
        return radioInfo_;
    case Msg::ExtraInfo:
        return extraInfo_;
    case Msg::TuningDump:
        return tuningDump_;
    case Msg::TestChannel: {
        // Records are numbered from 1. An out-of-range record gets no answer.
        const int record = static_cast<std::uint8_t>(bytes.at(1));
        if (record < 1 || record > addr::TestFreqRecordCount)
            return {};
        const auto r = memory_.range(addr::testFreqRecord(record), addr::TestFreqRecordLength);
        return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<int>(r.size()));
    }
    case Msg::TestSignal:
    case Msg::Ptt:
    case Msg::Wide:
    case Msg::Narrow:
    case Msg::PointSelect:
    case Msg::PointSet:
    case Msg::PointLeave:
    case Msg::PointRead:
    case Msg::LevelMeasure:
        return answerInTestMode(kind, bytes);
    case Msg::Unknown:
        break;
    }
    return {};
}

// A point reads as its own code until a PointSet stores a value for it.
std::uint8_t SimRadio::tuningValue(std::uint8_t pointCode) const {
    auto it = tuningValues_.find(pointCode);
    return it == tuningValues_.end() ? pointCode : it->second;
}

// An empty result means the radio does not answer, which is how it refuses a command.
QByteArray SimRadio::answerInTestMode(Msg kind, const QByteArray& bytes) {
    const QByteArray ack = P::single(P::Ack);
    const auto first = static_cast<std::uint8_t>(bytes.at(0));
    const auto second = bytes.size() > 1 ? static_cast<std::uint8_t>(bytes.at(1)) : 0;
    switch (kind) {
    case Msg::TestSignal:
        if (second < T::TestSignalMin || second > T::TestSignalMax)
            return {};
        signalling_ = second;
        return ack;
    case Msg::Ptt:
        if (second != T::TransmitOn && second != T::TransmitOff)
            return {};
        transmitting_ = second == T::TransmitOn;
        return ack;
    case Msg::Wide:
    case Msg::Narrow:
        narrow_ = kind == Msg::Narrow;
        return ack;
    case Msg::PointSelect: {
        // An item code enters that item at its Test point; another code moves within the item.
        if (isItemCode(first)) {
            itemCode_ = pointCode_ = first;
            return ack;
        }
        const int item = itemOfPoint(first);
        // Moving to another point works only inside the entered item: `first` must belong to the
        // same item's row.
        if (itemCode_ == 0 || item == 0 || item != itemOfPoint(static_cast<std::uint8_t>(itemCode_)))
            return {};
        pointCode_ = first;
        return ack;
    }
    case Msg::PointSet:
        // A value can be set only on the point currently selected, and likewise leaving needs that
        // point.
        if (itemCode_ == 0 || first != pointCode_)
            return {};
        tuningValues_[first] = static_cast<std::uint8_t>(bytes.at(2));
        return ack;
    case Msg::PointLeave:
        if (itemCode_ == 0 || first != pointCode_)
            return {};
        itemCode_ = pointCode_ = 0;
        return ack;
    case Msg::PointRead: {
        std::vector<std::uint8_t> codes;
        // Gives one value for each code in the entered item's row, in row order. An item without a
        // row gets no answer.
        if (itemCode_ == 0 || itemOfPoint(static_cast<std::uint8_t>(itemCode_), &codes) == 0)
            return {};
        QByteArray values;
        for (std::uint8_t c : codes)
            values.append(static_cast<char>(tuningValue(c)));
        return values;
    }
    case Msg::LevelMeasure:
        // The level is measured only for the item currently entered.
        if (itemCode_ == 0 || first != itemCode_)
            return {};
        return QByteArray(1, static_cast<char>(level_));
    default:
        return {};
    }
}

// Held bytes wait for releaseHeld. Otherwise pieces is clamped to 1..size and the last piece takes
// the rest: 10 bytes in 3 pieces go as 3, 3 and 4.
void SimRadio::deliver(const QByteArray& bytes, const Reply& reply) {
    if (bytes.isEmpty())
        return;
    if (reply.held) {
        held_ += bytes;
        return;
    }
    const int pieces = std::clamp(reply.pieces, 1, static_cast<int>(bytes.size()));
    const int size = static_cast<int>(bytes.size()) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const QByteArray part = i == pieces - 1 ? bytes.mid(i * size) : bytes.mid(i * size, size);
        // Piece i goes at delayMs + i·pieceGapMs. When both are zero, every piece is sent at once.
        const int at = reply.delayMs + i * reply.pieceGapMs;
        if (at == 0)
            send(part);
        else
            QTimer::singleShot(at, this, [this, part, cycle = powerCycles_] {
                // A piece scheduled before a power cycle is dropped.
                if (cycle == powerCycles_)
                    send(part);
            });
    }
}

// held_ is emptied before sending.
void SimRadio::releaseHeld() {
    const QByteArray bytes = std::exchange(held_, {});
    if (!bytes.isEmpty())
        send(bytes);
}

// Waits for the written bytes to show up on the slave side. Returns false when paced or closed.
bool SimRadio::waitUntilReadable(int waitMs) const {
    if (slave_ < 0 || line_)
        return false;
    pollfd fd{slave_, POLLIN, 0};
    return ::poll(&fd, 1, waitMs) > 0 && (fd.revents & POLLIN);
}

// bytesSent_ counts every send, including those timed by the paced line.
void SimRadio::send(const QByteArray& bytes) {
    if (master_ < 0)
        return;
    bytesSent_ += bytes.size();
    if (line_) {
        // An answer given as the message is heard starts when its last byte arrived: the radio
        // takes no time to think, however late the event loop came round to it.
        line_->send(bytes, heardAt_.value_or(Line::Clock::now()));
        return;
    }
    pending_.append(bytes);
    const qsizetype waiting = pending_.size();
    writePending();
    // What the radio has sent is on the line before anything else runs: the pseudo-terminal hands
    // written bytes on a moment later, which a busy machine can stretch past a time-out that is
    // due on the same turn of the loop.
    if (pending_.size() < waiting)
        waitUntilReadable(SettleLimitMs);
}

// Called again by the write notifier whenever the master has room.
void SimRadio::writePending() {
    // What the line takes now; the rest goes when the program has read enough to make room.
    while (!pending_.isEmpty() && master_ >= 0) {
        const ssize_t n = ::write(master_, pending_.constData(), static_cast<size_t>(pending_.size()));
        if (n > 0) {
            // Any progress restarts the stall timer, so it fires only after the program has taken
            // nothing for the whole SendLimitMs.
            pending_.remove(0, n);
            stallTimer_->start(SendLimitMs);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Errors other than EAGAIN drop everything still pending.
        if (n < 0 && errno != EAGAIN)
            pending_.clear();
        break;
    }
    const bool waiting = !pending_.isEmpty();
    if (!waiting)
        stallTimer_->stop();
    else if (!stallTimer_->isActive())
        stallTimer_->start(SendLimitMs);
    // The write notifier is made once and stays enabled only while bytes are waiting.
    if (waiting && !writeNotifier_ && master_ >= 0) {
        writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
        connect(writeNotifier_, &QSocketNotifier::activated, this, &SimRadio::writePending);
    }
    if (writeNotifier_)
        writeNotifier_->setEnabled(waiting);
}

// Covers both paths: the stall timer of the unpaced path and the paced line's own stall.
bool SimRadio::stalled() const {
    return stalled_ || (line_ && line_->stalled());
}

// Reads the settings the program's port put on the slave. Speeds other than 9600 and 19200 give
// -1, and any character size other than 5, 6 or 7 counts as 8. A closed line gives a default
// LineSettings.
SimRadio::LineSettings SimRadio::currentLineSettings() const {
    LineSettings out;
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0)
        return out;
    switch (cfgetospeed(&t)) {
    case B9600:
        out.baud = 9600;
        break;
    case B19200:
        out.baud = 19200;
        break;
    default:
        out.baud = -1;
        break;
    }
    switch (t.c_cflag & CSIZE) {
    case CS5:
        out.dataBits = 5;
        break;
    case CS6:
        out.dataBits = 6;
        break;
    case CS7:
        out.dataBits = 7;
        break;
    default:
        out.dataBits = 8;
        break;
    }
    out.parity = (t.c_cflag & PARENB) != 0;
    out.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    return out;
}

} // namespace karvo::test
