#pragma once

#include "model/radio_image.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace karvo::test {

// A radio of our own on the far end of a pseudo-terminal: it answers the programming and
// test-mode messages from its 1024-byte memory, byte for byte, and records what it received.
// Any answer can be scripted: silence, other bytes, a delay, several pieces, or the line going away.
class SimRadio : public QObject {
    Q_OBJECT
public:
    enum class Msg {
        Program,
        Tuning,
        Identity,
        Ack,
        Read,
        Write,
        End,
        RadioInfo,
        ExtraInfo,
        TuningDump,
        TestChannel,
        TestSignal,
        Ptt,
        Wide,
        Narrow,
        PointSelect,
        PointSet,
        PointLeave,
        PointRead,
        LevelMeasure,
        Unknown
    };

    struct Reply {
        bool silent = false;             // taken as never received: no answer, no effect
        std::optional<QByteArray> bytes; // answered with these instead; a test-mode command so
                                         // answered is refused: the radio does not carry it out
        int delayMs = 0;                 // before the first piece
        int pieces = 1;                  // the answer split into this many parts
        int pieceGapMs = 20;             // between the parts
        bool vanish = false;             // the line goes away instead of answering
        bool held = false;               // kept back until releaseHeld(), whenever that comes
        bool refused = false;            // with `bytes`: the radio does not carry the message out
        // The radio's own answer, changed on its way (cut short, garbled); the radio has carried
        // the message out all the same.
        std::function<QByteArray(const QByteArray&)> alter;

        static Reply silence() {
            Reply r;
            r.silent = true;
            return r;
        }
        static Reply with(const QByteArray& bytes) {
            Reply r;
            r.bytes = bytes;
            return r;
        }
        static Reply late(int delayMs) {
            Reply r;
            r.delayMs = delayMs;
            return r;
        }
        static Reply inPieces(int pieces, int gapMs) {
            Reply r;
            r.pieces = pieces;
            r.pieceGapMs = gapMs;
            return r;
        }
        // Answered with `bytes` and not carried out, as a radio answers a message it refuses.
        static Reply refusal(const QByteArray& bytes) {
            Reply r;
            r.bytes = bytes;
            r.refused = true;
            return r;
        }
        static Reply altered(std::function<QByteArray(const QByteArray&)> change, int delayMs = 0) {
            Reply r;
            r.alter = std::move(change);
            r.delayMs = delayMs;
            return r;
        }
        // Carried out, its answer lost on the way.
        static Reply lost() {
            return altered([](const QByteArray&) { return QByteArray(); });
        }
        static Reply heldBack() {
            Reply r;
            r.held = true;
            return r;
        }
        static Reply lineGone() {
            Reply r;
            r.vanish = true;
            return r;
        }
    };

    struct Logged {
        Msg kind;
        QByteArray bytes;
        // The radio answered as a working radio does, with nothing scripted: a time-out that follows
        // such a message came from an event loop that ran late, not from the radio.
        bool answered = false;
    };

    // How long an answer waits for the program to take any of it before the rest is dropped.
    static constexpr int SendLimitMs = 5000;
    // How long a write waits at the most for the pseudo-terminal to hand its bytes on.
    static constexpr int SettleLimitMs = 1000;

    explicit SimRadio(QObject* parent = nullptr);
    ~SimRadio() override;

    // The device the program opens: a name of the radio's own for the pseudo-terminal's slave side,
    // which goes when the radio vanishes, since the terminal's number is given again to the next one
    // opened, perhaps another test's radio.
    QString devicePath() const { return devicePath_; }
    bool isOpen() const { return master_ >= 0; }
    // Maps port number `port` to this radio for the program (KARVO_COM<port>).
    void attachAsPort(int port) const;

    RadioImage& memory() { return memory_; }
    // The 8-byte identity reply; by default the memory's model identity.
    void setIdentity(const QByteArray& identity) { identity_ = identity; }
    QByteArray identity() const;
    void setRadioInfo(const QByteArray& info) { radioInfo_ = info; }
    void setExtraInfo(const QByteArray& info) { extraInfo_ = info; }
    void setTuningDump(const QByteArray& dump) { tuningDump_ = dump; }

    // Test mode. The radio answers a point command only for the item it is in and, for a set, a
    // leave or a measurement, only at the point it is at; it answers anything else with silence.
    // Only a PTT release takes the transmitter off; leaving test mode does not.
    bool transmitting() const { return transmitting_; }
    bool inTestMode() const { return mode_ == Mode::Tuning; }
    // In program mode, its handshake included.
    bool inProgramMode() const { return mode_ == Mode::Program; }
    bool narrow() const { return narrow_; }
    int signalling() const { return signalling_; }
    // The item code the radio is in (0 outside any item) and the code of its point.
    int tuningItem() const { return itemCode_; }
    int tuningPoint() const { return pointCode_; }
    // The value a point code holds; each starts at its code.
    std::uint8_t tuningValue(std::uint8_t pointCode) const;
    void setTuningValue(std::uint8_t pointCode, std::uint8_t value) { tuningValues_[pointCode] = value; }
    // The level a measurement reports.
    void setMeasuredLevel(std::uint8_t level) { level_ = level; }

    // From now on the line behaves as a real one at `baud` with `bitsPerByte` bits a byte (start,
    // data, parity and stop bits): a message of the program counts as received only when its last
    // byte would have arrived, and every byte of an answer reaches the program one byte time after
    // the one before it. Without it both directions are instant.
    void paceAtLineRate(int baud, int bitsPerByte);
    bool paced() const { return line_ != nullptr; }
    // By the paced line's own clock, from the moment the last message the radio heard began to
    // arrive to the moment the last byte of its answer is due: what the line takes for both,
    // however late a busy machine comes round to the radio or to the program.
    std::chrono::nanoseconds lineSpan() const;
    // True once an answer was dropped because the program took none of it for SendLimitMs.
    bool stalled() const;
    // Bytes of answers still waiting for room on the line.
    qsizetype pending() const { return pending_.size(); }
    // Bytes put on the line so far, answers and scripted bytes alike.
    qint64 bytesSent() const { return bytesSent_; }

    // How the `occurrence`-th message of a kind (counted from 1; 0 for every one) is answered.
    void script(Msg kind, int occurrence, const Reply& reply);
    // Closes the line now.
    void vanish();
    // The radio is switched off and on: it forgets its mode, what it was hearing and what it had yet
    // to say, and keeps its memory. It may put `noise` on the line as it comes on.
    void switchOffAndOn(const QByteArray& noise = {});
    // Sends the answers held back so far, at the moment a test chooses rather than after a delay
    // that a busy machine may stretch past the event it was meant to follow.
    void releaseHeld();
    // Waits up to `waitMs`, without turning the event loop, until the program's end of the line has
    // bytes to read: a moment staged after a release then holds whenever the kernel passes them on.
    // Unpaced lines only.
    bool waitUntilReadable(int waitMs) const;

    // The line settings in force when the program's bytes last arrived (both sides of a
    // pseudo-terminal share them).
    struct LineSettings {
        int baud = 0;
        int dataBits = 0;
        bool parity = false;
        int stopBits = 0;
    };
    LineSettings lineSettings() const { return lineSettings_; }
    // The line settings now, while the program holds the port open.
    LineSettings currentLineSettings() const;

    const QByteArray& received() const { return received_; }
    // Takes what the program has written, waiting up to `waitMs` until the radio has heard
    // `total` bytes in all: for a moment when the event loop cannot run (a window going), since
    // bytes already written are on the line whether or not the loop has passed them on yet.
    // Unpaced lines only.
    void hearUpTo(qsizetype total, int waitMs);
    const std::vector<Logged>& messages() const { return messages_; }
    int count(Msg kind) const;
    void clearLog();

signals:
    void messageReceived(karvo::test::SimRadio::Msg kind);

private:
    enum class Mode { Idle, Program, Tuning };

    class Line;

    void onReadable();
    void take(const QByteArray& bytes);
    void parse();
    // Length of the message at the front of the buffer: 0 when it is still incomplete,
    // -1 when the front byte means nothing here.
    int frontMessage(Msg* kind) const;
    void handle(Msg kind, const QByteArray& bytes);
    QByteArray answerTo(Msg kind, const QByteArray& bytes);
    QByteArray answerInTestMode(Msg kind, const QByteArray& bytes);
    void deliver(const QByteArray& bytes, const Reply& reply);
    void send(const QByteArray& bytes);
    void writePending();

    LineSettings lineSettings_;
    int master_ = -1;
    int slave_ = -1;
    QTemporaryDir nameDir_;
    QString devicePath_;
    QSocketNotifier* notifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    QTimer* stallTimer_ = nullptr;
    QByteArray pending_;
    QByteArray held_;
    bool stalled_ = false;
    RadioImage memory_;
    std::optional<QByteArray> identity_;
    QByteArray radioInfo_;
    QByteArray extraInfo_;
    QByteArray tuningDump_;
    Mode mode_ = Mode::Idle;
    // The radio information has gone out and its extra request ('P') is the one expected next;
    // any other 'P' in program mode starts a mode request, which may still be arriving.
    bool extraInfoDue_ = false;
    QByteArray buffer_;
    QByteArray received_;
    std::vector<Logged> messages_;
    std::map<Msg, int> counts_;
    std::map<std::pair<Msg, int>, Reply> scripts_;
    std::unique_ptr<Line> line_;
    int powerCycles_ = 0; // answers due after a switch off and on are never given
    std::optional<std::chrono::steady_clock::time_point> heardAt_; // while paced bytes are taken
    qint64 bytesSent_ = 0;
    bool transmitting_ = false;
    bool narrow_ = false;
    int signalling_ = 0;
    int itemCode_ = 0;
    int pointCode_ = 0;
    std::map<std::uint8_t, std::uint8_t> tuningValues_;
    std::uint8_t level_ = 0x40;
};

} // namespace karvo::test
