#include "link/protocol.h"
#include "platform/pacing_timer.h"
#include "platform/qt_translation.h"
#include "platform/serial_port.h"
#include "support/sim_radio.h"

#include "support/file_limits.h"
#include "support/fixtures.h"
#include "support/port_locks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace karvo;
using namespace karvo::test;
using platform::PortFailure;
using platform::SerialPort;
using Msg = SimRadio::Msg;

using karvo::test::hex;

namespace {
// Sends one message and gathers exactly `length` reply bytes (or what came within a second).
QByteArray exchange(SerialPort& port, const QByteArray& message, int length) {
    port.clear();
    port.write(message);
    QElapsedTimer t;
    t.start();
    while (port.available() < length && t.elapsed() < 1000)
        QTest::qWait(5);
    QTest::qWait(20); // anything beyond the reply would arrive now
    return port.takeUpTo(port.available());
}

const char* const QtLockText = "Permission error while locking the device";
const char* const QtLockTextChinese = "锁定设备时出现权限错误";

// A process of another user than this one, which this one may not signal: the parent first (the
// suite, when it runs as the superuser and the check as an ordinary user), else any other; 0 where
// every process here is this user's own.
pid_t anotherUsersProcess() {
    QList<pid_t> candidates = {::getppid()};
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (const pid_t pid = entry.toInt(); pid > 0)
            candidates << pid;
    for (const pid_t pid : candidates)
        if (::kill(pid, 0) != 0 && errno == EPERM)
            return pid;
    return 0;
}

const char* const NoOtherUsersProcess = "no process of another user";

// Opens `device` in a child running as another user while a lock file named `lockName` names a
// running process of yet another user. The lock file is this user's own, in the folder where Qt
// looks for this user, so that nothing but the process keeps Qt from taking it over. Gives, a line
// each: whether the port opened, the failure's kind and number, whether the lock file stayed as
// made, and the failure's text.
QByteArray openedUnderAnotherUsersLock(const QString& device, const QString& lockName) {
    return reportFromChild([&]() -> QByteArray {
        if (!becomeUser())
            return "no other user";
        const pid_t holder = anotherUsersProcess();
        if (holder == 0)
            return NoOtherUsersProcess;
        int ownMaster = -1, ownSlave = -1;
        char ownName[256] = {};
        if (::openpty(&ownMaster, &ownSlave, ownName, nullptr, nullptr) != 0)
            return "no terminal of its own";
        const QString ownLock = qtLockPath(QString::fromLocal8Bit(ownName));
        if (ownLock.isEmpty())
            return "Qt kept no lock file of this user's";
        const QString path = QFileInfo(ownLock).path() + '/' + lockName;
        const auto removeLock = qScopeGuard([&] { QFile::remove(path); });
        if (!markAsHeld(path, uucpLock(holder), 60))
            return "no lock file";
        const FileState before = fileState(path);
        SerialPort refused;
        const bool opened = refused.open(device);
        const FileState after = fileState(path);
        const bool unchanged = after.exists && after == before;
        const PortFailure& told = refused.failure();
        return QByteArray::number(opened) + '\n' + QByteArray::number(int(told.kind)) + '\n' +
               QByteArray::number(told.number) + '\n' + QByteArray::number(unchanged) + '\n' +
               told.systemText.toUtf8();
    });
}

} // namespace

class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void opensAPseudoTerminalWithoutModemLines() {
        SimRadio radio;
        SerialPort port;
        QVERIFY2(port.open(radio.devicePath()), qPrintable(port.failure().text(false)));
        QVERIFY(port.isOpen());
        QVERIFY(port.failure().kind == PortFailure::Kind::None);
        QVERIFY(port.failure().text(false).isEmpty());
    }

    void missingDeviceIsReported() {
        SerialPort port;
        QVERIFY(!port.open("/nonexistent/ttyKARVO"));
        QVERIFY(port.failure().kind == PortFailure::Kind::System);
        QVERIFY(!port.failure().text(false).isEmpty());
        QVERIFY(!port.open(QString()));
        QVERIFY(port.failure().kind == PortFailure::Kind::NoDevice);
        // A good open forgets the failure.
        SimRadio radio;
        QVERIFY(port.open(radio.devicePath()));
        QVERIFY(port.failure().kind == PortFailure::Kind::None);
    }

    // The port keeps what happened; its text is made in the language asked for when it is shown.
    void failureTextsInBothLanguages_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("qtText");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("text");
        using K = PortFailure::Kind;
        const auto row = [](const char* name, K kind, int number, const QString& qtText, bool chinese,
                            const QString& text) {
            QTest::addRow("%s, %s", name, chinese ? "Chinese" : "English")
                << int(kind) << number << qtText << chinese << text;
        };
        for (const bool zh : {false, true}) {
            const auto pick = [zh](const char* english, const char* chinese) {
                return zh ? QString::fromUtf8(chinese) : QString(english);
            };
            row("no device", K::NoDevice, 0, "", zh, pick("No device for this port", "此端口没有设备"));
            row("removed", K::Removed, 0, "", zh,
                pick("The device /dev/ttyUSB3 has been removed.", "设备 /dev/ttyUSB3 已被移除。"));
            row("disconnected", K::Disconnected, 0, "", zh,
                pick("The device /dev/ttyUSB3 was disconnected.", "设备 /dev/ttyUSB3 已断开连接。"));
            row("not responding", K::NotResponding, 0, "", zh,
                pick("The port stopped responding", "端口停止响应"));
            // The system's refusals that a port meets, from the program's own table.
            row("no permission", K::System, EACCES, "Permission denied", zh,
                pick("Permission denied", "没有权限"));
            row("input/output error", K::System, EIO, "Input/output error", zh,
                pick("Input/output error", "输入/输出错误"));
            row("not a serial line", K::System, ENOTTY, "Inappropriate ioctl for device", zh,
                pick("The device is not a serial port", "该设备不是串行端口"));
            row("busy", K::System, EBUSY, "Device or resource busy", zh,
                pick("Device or resource busy", "设备或资源忙"));
            row("no such device", K::System, ENODEV, "No such device", zh,
                pick("No such device", "没有那个设备"));
            row("no such device or address", K::System, ENXIO, "No such device or address", zh,
                pick("No such device or address", "没有那个设备或地址"));
            // A rare number keeps the system's words, with the number.
            const QString rare = QString::fromLocal8Bit(std::strerror(EHWPOISON));
            row("a rare number", K::System, EHWPOISON, rare, zh,
                zh ? QString::fromUtf8("%1（错误 %2）").arg(rare).arg(EHWPOISON)
                   : QString("%1 (error %2)").arg(rare).arg(EHWPOISON));
            // A refusal of Qt's own has no number: its words come as Qt gave them, in the language
            // of the translation in force then.
            const QString qtOwn = pick(QtLockText, QtLockTextChinese);
            row("Qt's own refusal", K::System, 0, qtOwn, zh, qtOwn);
            row("none", K::None, 0, "", zh, "");
        }
    }
    void failureTextsInBothLanguages() {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QString, qtText);
        QFETCH(bool, chinese);
        const PortFailure failure{PortFailure::Kind(kind), "/dev/ttyUSB3", number,
                                  number == 0 ? qtText : QString()};
        QTEST(failure.text(chinese), "text");
    }

    // A device that the system or Qt refuses, opened for real: the box's text is the program's
    // language in the Chinese program, whatever gave the refusal.
    void refusedDevicesAreToldInTheProgramsLanguage_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<int>("number"); // -1: either Qt's own refusal or the system's, see below
        QTest::addColumn<QString>("text");
        for (const bool zh : {false, true}) {
            const auto pick = [zh](const char* english, const char* chinese) {
                return zh ? QString::fromUtf8(chinese) : QString(english);
            };
            const char* language = zh ? "Chinese" : "English";
            QTest::addRow("missing, %s", language)
                << "missing" << zh << ENOENT << pick("No such file or directory", "没有那个文件或目录");
            QTest::addRow("a pseudo-terminal still locked, %s", language)
                << "locked terminal" << zh << EIO << pick("Input/output error", "输入/输出错误");
            QTest::addRow("not a serial line, %s", language)
                << "not a line" << zh << ENOTTY
                << pick("The device is not a serial port", "该设备不是串行端口");
            QTest::addRow("held by another port, %s", language) << "held" << zh << -1 << QString();
            // Another program's claim on the line. A lock file, with no hold on the file, naming a
            // process that still runs: the port is held however old the file is, under whichever
            // name the other program gave the device, and Qt's words for a lock say so; so is a port
            // whose device another program holds with the kernel's advisory lock.
            const QString lockText = pick(QtLockText, QtLockTextChinese);
            QTest::addRow("locked a minute ago by a running program, UUCP form, %s", language)
                << "uucp lock" << zh << 0 << lockText;
            QTest::addRow("locked a minute ago by a running program, Qt's form, %s", language)
                << "qt form lock" << zh << 0 << lockText;
            QTest::addRow("locked a minute ago by a running program, number and words, %s", language)
                << "terminal lock" << zh << 0 << lockText;
            QTest::addRow("named through a link, the device's own name locked, %s", language)
                << "device name lock" << zh << 0 << lockText;
            QTest::addRow("named through a link, the link's last part locked, %s", language)
                << "link name lock" << zh << 0 << lockText;
            QTest::addRow("locked by a running program of another user, %s", language)
                << "other user's lock" << zh << 0 << lockText;
            QTest::addRow("the device locked with flock by another program, %s", language)
                << "flock" << zh << 0 << lockText;
            // A line another program made exclusive: what the system tells an ordinary user, and
            // what the superuser, whom the system lets in, is told as well.
            QTest::addRow("made exclusive by another program, %s", language)
                << "exclusive" << zh << EBUSY << pick("Device or resource busy", "设备或资源忙");
        }
    }
    void refusedDevicesAreToldInTheProgramsLanguage() {
        QFETCH(QString, how);
        QFETCH(bool, chinese);
        QFETCH(int, number);
        QFETCH(QString, text);
        // Qt's texts in the program's language, as the program installs them.
        platform::QtTranslation translation;
        QVERIFY(translation.apply(chinese));
        QString device;
        int master = -1;
        SimRadio radio;
        SerialPort holder;
        const QStringList lockForms = {"uucp lock", "qt form lock", "terminal lock", "device name lock",
                                       "link name lock"};
        const bool claimed =
            lockForms.contains(how) || how == "other user's lock" || how == "flock" || how == "exclusive";
        QTemporaryDir links;
        QString qtLock;                   // where Qt put its own lock of the device
        std::optional<HeldPort> marked;   // another program's lock file, made where Qt looks for it
        std::optional<ClaimedLine> other; // another program holding the device open
        SimRadio::LineSettings lineBefore;
        if (how == "missing") {
            device = "/nonexistent/ttyKARVO";
        } else if (how == "locked terminal") {
            // Its slave side refuses to open until the master unlocks it.
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            QVERIFY(master >= 0);
            QCOMPARE(::grantpt(master), 0);
            device = QString::fromLocal8Bit(::ptsname(master));
        } else if (how == "not a line") {
            device = "/dev/null";
        } else if (claimed) {
            // The radio's own name for its line is a link to the pseudo-terminal.
            device = radio.devicePath();
            const QString ownName = QFileInfo(device).canonicalFilePath();
            QVERIFY(QFileInfo(device).isSymLink() && ownName.startsWith("/dev/"));
            QString lockPath;
            if (how == "device name lock") {
                lockPath = qtLockPath(ownName);
            } else if (how == "link name lock") {
                // A lasting name, as the system gives a USB adapter, and a lock named after it.
                const QString name = QString("usb-KARVO_Test_%1-if00-port0").arg(::getpid());
                device = links.filePath(name);
                QVERIFY(QFile::link(ownName, device));
                lockPath = lockPathNamed(device, name);
            } else {
                lockPath = qtLockPath(device);
            }
            qtLock = qtLockPath(device);
            QVERIFY2(!qtLock.isEmpty() && !lockPath.isEmpty(), "Qt kept no lock file while it held the port");
            QVERIFY(!QFileInfo::exists(qtLock));
            lineBefore = radio.currentLineSettings();
            if (lockForms.contains(how)) {
                const auto form = how == "uucp lock"      ? HeldPort::Form::Uucp
                                  : how == "qt form lock" ? HeldPort::Form::Qt
                                                          : HeldPort::Form::Terminal;
                marked.emplace(lockPath, form);
                QVERIFY(marked->marked());
            } else if (how == "flock" || how == "exclusive") {
                other.emplace(ownName,
                              how == "flock" ? ClaimedLine::How::Flock : ClaimedLine::How::Exclusive);
                QVERIFY(other->claimed());
            }
        } else {
            device = radio.devicePath();
            QVERIFY(holder.open(device));
        }
        SerialPort port;
        PortFailure failure;
        if (how == "other user's lock") {
            const QByteArray report = openedUnderAnotherUsersLock(device, QFileInfo(qtLock).fileName());
            if (report == NoOtherUsersProcess)
                QSKIP("Every process here is the checking user's own: none of another user to name in a "
                      "lock");
            const QList<QByteArray> parts = report.split('\n');
            QVERIFY2(parts.size() == 5, report.constData());
            QCOMPARE(parts[0], "0");
            QVERIFY2(parts[3] == "1", "the lock file was changed");
            failure = {PortFailure::Kind(parts[1].toInt()), device, parts[2].toInt(),
                       QString::fromUtf8(parts[4])};
        } else {
            // A refused port keeps nothing of the device open: no claim is left to stand in the way.
            const QMap<int, QString> openBefore = openFiles();
            QVERIFY(!port.open(device));
            QCOMPARE(openFiles(), openBefore);
            failure = port.failure();
        }
        QVERIFY(failure.kind == PortFailure::Kind::System);
        QCOMPARE(failure.device, device);
        if (number >= 0) {
            QCOMPARE(failure.number, number);
            QCOMPARE(failure.text(chinese), text);
        } else {
            // The port's lock is Qt's own refusal, in the words of its serial port catalogue; the
            // holder keeps the line exclusive, which the system tells an ordinary user first and the
            // program tells the superuser.
            QVERIFY2(failure.number == 0 || failure.number == EBUSY,
                     qPrintable(QString::number(failure.number)));
            const QString told = failure.text(chinese);
            QVERIFY(!told.isEmpty());
            if (chinese)
                QVERIFY2(!told.contains(QRegularExpression("[A-Za-z]")), qPrintable(told));
            else
                QVERIFY2(!told.contains(QRegularExpression("\\p{Han}")), qPrintable(told));
            // Nothing of the holder's line was disturbed.
            QVERIFY(holder.isOpen());
            QVERIFY(holder.write(protocol::ProgramModeRequest()));
            QTRY_COMPARE(holder.available(), 1);
        }
        if (claimed) {
            // The other program's mark stays as it made it, and Qt made none of its own.
            if (marked)
                QVERIFY(marked->untouched());
            if (!marked || marked->lockPath() != qtLock)
                QVERIFY(!QFileInfo::exists(qtLock));
            // Nothing of the program reached the line: no byte, and not even its settings.
            QVERIFY(!port.write(protocol::ProgramModeRequest()));
            QVERIFY(radio.received().isEmpty());
            const SimRadio::LineSettings lineAfter = radio.currentLineSettings();
            QCOMPARE(lineAfter.baud, lineBefore.baud);
            QCOMPARE(lineAfter.stopBits, lineBefore.stopBits);
        }
        if (master >= 0)
            ::close(master);
    }

    // Once the other program lets go, the line is the program's, and the program's claim stands in
    // the other program's way for as long as the port is open, in a program it starts as well.
    void aLineIsTheProgramsOnceLetGoAndClaimedWhileOpen_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("flock") << int(ClaimedLine::How::Flock);
        QTest::newRow("exclusive") << int(ClaimedLine::How::Exclusive);
    }
    void aLineIsTheProgramsOnceLetGoAndClaimedWhileOpen() {
        QFETCH(int, how);
        SimRadio radio;
        const QString device = radio.devicePath();
        // A program that had the line open before the program came, and tries its lock now and then.
        FlockTrier trier(device);
        QVERIFY(trier.opened());
        QCOMPARE(trier.tryLock(), 0);
        SerialPort port;
        {
            const ClaimedLine other(device, ClaimedLine::How(how));
            QVERIFY(other.claimed());
            QVERIFY(!port.open(device));
        }
        QVERIFY2(port.open(device), qPrintable(port.failure().text(false)));
        QCOMPARE(trier.tryLock(), EWOULDBLOCK);
        // A program started meanwhile (the help's browser, say) does not take the claim with it.
        QProcess started;
        started.start("cat", {});
        QVERIFY(started.waitForStarted());
        QCOMPARE(exchange(port, protocol::ProgramModeRequest(), 1), hex("06"));
        port.close();
        QCOMPARE(trier.tryLock(), 0);
        started.closeWriteChannel();
        QVERIFY(started.waitForFinished());
        // Opened again, the line is claimed again; a refused open leaves no claim behind.
        QVERIFY(port.open(device));
        QCOMPARE(trier.tryLock(), EWOULDBLOCK);
    }

    // A lock file whose process has ended was left behind: the port is taken over, however new.
    void aLockOfAnEndedProgramIsTakenOver_data() {
        QTest::addColumn<bool>("uucpForm");
        QTest::addColumn<int>("ageSeconds");
        QTest::newRow("UUCP form, made just now") << true << 0;
        QTest::newRow("Qt's form, a minute old") << false << 60;
    }
    void aLockOfAnEndedProgramIsTakenOver() {
        QFETCH(bool, uucpForm);
        QFETCH(int, ageSeconds);
        SimRadio radio;
        const QString lockPath = qtLockPath(radio.devicePath());
        QVERIFY2(!lockPath.isEmpty(), "Qt kept no lock file while it held the port");
        const auto removeLock = qScopeGuard([&] { QFile::remove(lockPath); });
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        QVERIFY(ended > 0);
        QCOMPARE(::waitpid(ended, nullptr, 0), ended);
        QVERIFY(markAsHeld(lockPath, uucpForm ? uucpLock(ended) : qtFormLock(ended), ageSeconds));
        SerialPort port;
        QVERIFY2(port.open(radio.devicePath()), qPrintable(port.failure().text(false)));
        // The lock is this program's own now.
        QVERIFY(fileState(lockPath).bytes.startsWith(QByteArray::number(::getpid()) + '\n'));
        QVERIFY(port.write(protocol::ProgramModeRequest()));
        QTRY_COMPARE(port.available(), 1);
        QCOMPARE(port.takeUpTo(1), hex("06"));
    }

    // Qt's own refusal of a port whose lock it keeps comes in the language of the translation
    // loaded, under the context and source text that the program names for another program's
    // lock; whoever runs it, since Qt refuses the lock before it opens the device.
    void qtsOwnLockRefusalIsInTheTranslationsLanguage_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void qtsOwnLockRefusalIsInTheTranslationsLanguage() {
        QFETCH(bool, chinese);
        platform::QtTranslation translation;
        QVERIFY(translation.apply(chinese));
        SimRadio radio;
        QSerialPort holder(radio.devicePath());
        QSerialPort refused(radio.devicePath());
        QVERIFY(holder.open(QIODevice::ReadWrite));
        QVERIFY(!refused.open(QIODevice::ReadWrite));
        QCOMPARE(refused.error(), QSerialPort::PermissionError);
        const QString told = refused.errorString();
        QCOMPARE(told, QCoreApplication::translate("QSerialPort", QtLockText));
        if (chinese)
            QCOMPARE(told, QString::fromUtf8(QtLockTextChinese));
        else
            QCOMPARE(told, QString(QtLockText));
    }

    void receivedWaitsForTheThresholdAndKeepsTheRest() {
        SimRadio radio;
        radio.script(Msg::Identity, 1, SimRadio::Reply::inPieces(4, 30));
        SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        QCOMPARE(exchange(port, protocol::ProgramModeRequest(), 1), hex("06"));
        QSignalSpy spy(&port, &SerialPort::received);
        port.setThreshold(8);
        port.write(protocol::single(protocol::IdentityRequest));
        QTRY_VERIFY(port.available() >= 2);
        QVERIFY(port.available() < 8);
        QVERIFY(spy.isEmpty());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(port.takeUpTo(5), radio.identity().left(5));
        QCOMPARE(port.available(), 3);
        QCOMPARE(port.takeUpTo(10), radio.identity().mid(5));
    }

    void lostDeviceIsReportedOnce() {
        SimRadio radio;
        SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        QSignalSpy spy(&port, &SerialPort::failed);
        const QString device = radio.devicePath();
        radio.vanish();
        QTRY_COMPARE(spy.count(), 1);
        // What happened to the device, not a system text left over from an earlier call. (The
        // freed name may already serve another pseudo-terminal, so it is not opened again here.)
        const auto failure = spy.front().front().value<PortFailure>();
        QVERIFY(failure.kind == PortFailure::Kind::Removed);
        QCOMPARE(failure.device, device);
        QVERIFY(port.failure().kind == PortFailure::Kind::Removed);
        QCOMPARE(failure.text(false), "The device " + device + " has been removed.");
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    // Bytes that a clear of the input drops in the turn of the event loop that brings their notice:
    // the read that the notice wakes finds nothing, which is no loss of the line, and what comes
    // next is received.
    void bytesDroppedAsTheirNoticeComesLoseNothing() {
        int master = -1, slave = -1;
        char name[256] = {};
        QCOMPARE(openpty(&master, &slave, name, nullptr, nullptr), 0);
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
        // Made before the port, so that its notice comes first in a turn that brings both.
        platform::PacingTimer clearing;
        SerialPort port;
        QVERIFY(port.open(QString::fromLocal8Bit(name)));
        port.setThreshold(1);
        QSignalSpy failed(&port, &SerialPort::failed);
        QSignalSpy received(&port, &SerialPort::received);
        QObject::connect(&clearing, &platform::PacingTimer::timeout, &port, [&] { port.clearInput(); });
        // The byte is on the line and the timer due before the loop turns again.
        QCOMPARE(::write(master, "\x15", 1), 1);
        clearing.start(0);
        QTRY_VERIFY(!clearing.isActive());
        QCOMPARE(received.count(), 0);
        QCOMPARE(::write(master, "\x06", 1), 1);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(port.takeUpTo(1), QByteArray("\x06"));
        QCOMPARE(failed.count(), 0);
        QVERIFY(port.isOpen());
        port.close();
        ::close(slave);
        ::close(master);
    }

    // The messages of the other exchanges, answered from the radio's own data.
    void simulatedRadioAnswersEveryMessage() {
        SimRadio radio;
        SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        // Before "PROGRAM" the radio listens to nothing else.
        QCOMPARE(exchange(port, hex("02"), 1), QByteArray());
        QCOMPARE(radio.count(Msg::Unknown), 1);
        QCOMPARE(exchange(port, protocol::ProgramModeRequest(), 1), hex("06"));
        QCOMPARE(exchange(port, hex("02"), 8), radio.identity());
        QCOMPARE(exchange(port, hex("06"), 1), hex("06"));
        QCOMPARE(exchange(port, protocol::RadioInfoRequest(), 34).size(), 34);
        QCOMPARE(exchange(port, hex("50"), 10).size(), 10);
        QByteArray block = exchange(port, protocol::BuildReadBlockCommand(0x1C0), 68);
        QCOMPARE(block.left(4), hex("5701C040"));
        const auto data = radio.memory().range(0x1C0, 64);
        QCOMPARE(block.mid(4), QByteArray(reinterpret_cast<const char*>(data.data()), 64));
        QCOMPARE(exchange(port, hex("570330045A5B5C5D"), 1), hex("06"));
        QCOMPARE(radio.memory().at(0x333), 0x5D);
        QCOMPARE(exchange(port, hex("45"), 1), hex("06"));

        QCOMPARE(exchange(port, protocol::TuningModeRequest(), 1), hex("06"));
        QCOMPARE(exchange(port, hex("05"), 62).size(), 62);
        const auto record = radio.memory().range(addr::testFreqRecord(3), 8);
        QCOMPARE(exchange(port, protocol::BuildTestChannelCommand(3), 8),
                 QByteArray(reinterpret_cast<const char*>(record.data()), 8));
        QCOMPARE(radio.count(Msg::TestChannel), 1);
        QCOMPARE(radio.messages().back().bytes, hex("1003"));
    }

    // An answer larger than the line holds goes out as the program takes it, the event loop
    // running all the while.
    void aFloodOfAnAnswerArrivesWhole() {
        SimRadio radio;
        QByteArray flood;
        for (int i = 0; i < 100000; ++i)
            flood.append(static_cast<char>(i * 31 + i / 251));
        radio.script(Msg::Program, 1, SimRadio::Reply::with(flood));
        SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        QVERIFY(port.write(protocol::ProgramModeRequest()));
        QTRY_COMPARE_WITH_TIMEOUT(port.available(), int(flood.size()), 10000);
        QCOMPARE(port.takeUpTo(port.available()), flood);
        QCOMPARE(radio.pending(), 0);
        QVERIFY(!radio.stalled());
    }

    // A program that takes nothing: the radio drops the rest after its limit instead of hanging.
    void anAnswerThatIsNeverTakenIsDroppedAfterTheLimit() {
        SimRadio radio;
        radio.script(Msg::Program, 1, SimRadio::Reply::with(QByteArray(100000, 'F')));
        const int fd = ::open(radio.devicePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        const QByteArray request = protocol::ProgramModeRequest();
        QCOMPARE(::write(fd, request.constData(), static_cast<size_t>(request.size())),
                 ssize_t(request.size()));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(radio.stalled(), SimRadio::SendLimitMs + 5000);
        QVERIFY(clock.elapsed() >= SimRadio::SendLimitMs - 500);
        QCOMPARE(radio.pending(), 0);
        ::close(fd);
    }

    // At 9600 baud with 11 bits a byte, a message and its reply take their bytes' time on the line.
    void pacedRadioKeepsTheLineRate_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("replyLength");
        QTest::addColumn<int>("firstByte");
        QTest::newRow("PROGRAM and its Ack") << protocol::ProgramModeRequest() << 1 << int(protocol::Ack);
        QTest::newRow("read request and its block")
            << protocol::BuildReadBlockCommand(0x040) << protocol::ReadBlockReplyLength
            << int(protocol::WriteCommand);
    }
    void pacedRadioKeepsTheLineRate() {
        QFETCH(QByteArray, message);
        QFETCH(int, replyLength);
        QFETCH(int, firstByte);
        SimRadio radio;
        radio.paceAtLineRate(9600, 11);
        QVERIFY(radio.paced());
        SerialPort port;
        QVERIFY(port.open(radio.devicePath()));
        if (message != protocol::ProgramModeRequest())
            QCOMPARE(exchange(port, protocol::ProgramModeRequest(), 1), hex("06"));
        port.clear();
        const qint64 sentBefore = radio.bytesSent();
        port.setThreshold(replyLength);
        QElapsedTimer clock;
        qint64 tookNs = -1;
        connect(&port, &SerialPort::received, this, [&] { tookNs = clock.nsecsElapsed(); });
        clock.start();
        port.write(message);
        QTRY_VERIFY_WITH_TIMEOUT(tookNs >= 0, 2000);

        const double lineMs = (message.size() + replyLength) * 11 * 1000.0 / 9600;
        QVERIFY2(tookNs / 1e6 >= lineMs,
                 qPrintable(QString("%1 ms for %2 ms").arg(tookNs / 1e6).arg(lineMs)));
        // No more than that by the line's own clock; the wall clock adds what a busy machine adds.
        const double spanMs = radio.lineSpan().count() / 1e6;
        QVERIFY2(std::abs(spanMs - lineMs) < 0.01,
                 qPrintable(QString("%1 ms on the line for %2 ms").arg(spanMs).arg(lineMs)));
        const QByteArray reply = port.takeUpTo(replyLength);
        QCOMPARE(reply.size(), replyLength);
        QCOMPARE(static_cast<std::uint8_t>(reply.at(0)), firstByte);
        QCOMPARE(radio.bytesSent() - sentBefore, qint64(replyLength));
    }
};

QTEST_MAIN(TestSerialPort)
#include "tst_serial_port.moc"
