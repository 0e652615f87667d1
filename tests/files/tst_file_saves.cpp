#include "model/data_file.h"
#include "model/tune_data_file.h"
#include "platform/qprinter_surface.h"
#include "platform/whole_file.h"
#include "shell/file_commands.h"
#include "tuning/frm_test.h"

#include "support/file_limits.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace karvo;

using karvo::test::readRaw;
using karvo::test::writeRaw;

namespace {

enum class Kind { Data, Tune, Pdf };

RadioImage patternImage() {
    RadioImage image;
    for (int a = 0; a < addr::ImageSize; ++a)
        image.set(a, static_cast<std::uint8_t>((a * 11 + 1) & 0xFF));
    return image;
}

TuneRows patternRows() {
    TuneRows rows{};
    for (std::size_t j = 0; j < 2; ++j)
        for (std::size_t k = 0; k < 16; ++k)
            rows[j][k] = static_cast<std::uint8_t>(0x40 + 16 * j + k);
    return rows;
}

template <class Bytes> QByteArray asQBytes(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

QByteArray expectedBytes(Kind kind) {
    return kind == Kind::Data ? asQBytes(DataFileBytes(patternImage()))
                              : asQBytes(TuneDataFileBytes(patternRows()));
}

// What a failed save tells the user, in English.
std::optional<QString> save(Kind kind, const QString& path) {
    const auto error =
        kind == Kind::Data ? WriteDataFileTo(path, patternImage()) : WriteTuneDataFileTo(path, patternRows());
    if (!error)
        return std::nullopt;
    return error->text(false);
}

// A report of a few pages through the program's PDF surface, which saves it whole when it ends.
std::optional<QString> printReport(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    platform::QPrinterSurface surface(printer, false);
    if (!surface.begin())
        return QString("no printer started");
    try {
        for (int page = 1; page <= 8; ++page) {
            if (page > 1)
                surface.newPage();
            for (int line = 0; line < 50; ++line)
                surface.printAt(
                    1000, 1000 + 250 * line,
                    QString("Page %1 line %2: 146.52000 67.0 Wide").arg(page).arg(line).toStdString());
        }
        surface.end();
    } catch (const platform::PrintFailure& failure) {
        return QString::fromUtf8(failure.what());
    }
    return std::nullopt;
}

// Two prints of one report differ only in the time they were made.
QByteArray withoutTime(QByteArray pdf) {
    static const QRegularExpression time("/CreationDate \\(D:[^)]*\\)");
    return QString::fromLatin1(pdf).replace(time, "/CreationDate ()").toLatin1();
}

// The report printed once, as the saves below make it again.
const QByteArray& reportBytes() {
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath("report.pdf");
        return printReport(path) ? QByteArray() : readRaw(path);
    }();
    return bytes;
}

QByteArray newBytes(Kind kind) {
    return kind == Kind::Pdf ? reportBytes() : expectedBytes(kind);
}

std::optional<QString> saveAny(Kind kind, const QString& path) {
    return kind == Kind::Pdf ? printReport(path) : save(kind, path);
}

bool isNew(Kind kind, const QByteArray& content) {
    return kind == Kind::Pdf ? withoutTime(content) == withoutTime(reportBytes())
                             : content == expectedBytes(kind);
}

qint64 pageSize() {
    return sysconf(_SC_PAGESIZE);
}

// Pages a file of `bytes` takes on the small disk.
qint64 pagesFor(qint64 bytes) {
    return (bytes + pageSize() - 1) / pageSize();
}

QByteArray oldBytes(qint64 size) {
    return QByteArray(size, 'o');
}

// Where the save is made: a new name, an old file replaced, or an old file overwritten in place
// because its folder takes no new file.
enum class Place { New, Replaced, InPlace };
// What stops the writing: a file-size limit, a full disk (a small one, or where none can be
// mounted, writes that fail where it would be full), or always those failing writes.
enum class Stop { FileSizeLimit, FullDisk, FailingWrites };

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

mode_t currentMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

constexpr uid_t Nobody = 65534;

// "user:group mode" of a file.
QString ownership(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return "no file";
    return QString("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 4, 8, QChar('0'));
}

QString ownership(uid_t user, gid_t group, mode_t mode) {
    return QString("%1:%2 %3").arg(user).arg(group).arg(mode, 4, 8, QChar('0'));
}

// The bytes of address space this process has mapped.
// The bytes this process has read so far by any read call (rchar); -1 where the kernel does not
// count them.
qint64 bytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

qint64 addressSpaceInUse() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * pageSize();
}

// Saves over a file on a file system mounted read-only in a child process; where no file system can
// be mounted, the system's answer to the save's check is given at the same step. Gives the way
// taken, then the save's error number and what the file holds.
QByteArray savedOnAReadOnlyFileSystem(const QString& disk, const QString& name) {
    return test::reportFromChild([&]() -> QByteArray {
        const QString path = disk + "/" + name;
        const QString error = test::smallDisk(QFile::encodeName(disk), std::size_t(16 * pageSize()));
        QByteArray way = "a read-only file system";
        if (!writeRaw(path, "old"))
            return "no old file";
        if (!error.isEmpty()) {
            way = QString("the check's answer given (read-only file system: %1)").arg(error).toUtf8();
            platform::setSaveWriteCheckFails(EROFS);
        } else if (::mount(nullptr, QFile::encodeName(disk).constData(), nullptr,
                           MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
            return QByteArray("no read-only remount: ") + std::strerror(errno);
        }
        const auto saveError = platform::SaveWholeFile(path, expectedBytes(Kind::Data));
        return way + '\n' + QByteArray::number(saveError.value_or(platform::FileError{}).number) + " | " +
               readRaw(path);
    });
}

} // namespace

// The data file and the tuning-data file are saved by the same rules.
class TestFileSaves : public QObject {
    Q_OBJECT
private slots:
    // A failure keeps the system's error number; its text is made in the language asked for.
    void errorTextsInBothLanguages_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        const auto row = [](const char* name, int number, const char* english, const char* chinese) {
            QTest::newRow(name) << number << QString(english) << QString::fromUtf8(chinese);
        };
        row("EACCES", EACCES, "Permission denied", "没有权限");
        row("EPERM", EPERM, "Operation not permitted", "不允许的操作");
        row("ENOENT", ENOENT, "No such file or directory", "没有那个文件或目录");
        row("ENOTDIR", ENOTDIR, "Not a directory", "路径中有一项不是目录");
        row("EISDIR", EISDIR, "Is a directory", "是一个目录");
        row("EROFS", EROFS, "Read-only file system", "只读文件系统");
        row("ENOSPC", ENOSPC, "No space left on device", "设备上没有空间");
        row("EDQUOT", EDQUOT, "Disk quota exceeded", "超出磁盘配额");
        row("EFBIG", EFBIG, "File too large", "文件过大");
        row("EIO", EIO, "Input/output error", "输入/输出错误");
        row("ENAMETOOLONG", ENAMETOOLONG, "File name too long", "文件名过长");
        row("ELOOP", ELOOP, "Too many levels of symbolic links", "符号链接的层数过多");
        row("EMFILE", EMFILE, "Too many open files", "打开的文件过多");
        row("ENFILE", ENFILE, "Too many open files in system", "系统中打开的文件过多");
        row("ETXTBSY", ETXTBSY, "Text file busy", "文件正在运行，不能写入");
        row("EBUSY", EBUSY, "Device or resource busy", "设备或资源忙");
        row("EEXIST", EEXIST, "File exists", "文件已存在");
        row("EXDEV", EXDEV, "Invalid cross-device link", "不能跨文件系统移动文件");
        row("EINVAL", EINVAL, "Invalid argument", "无效的参数");
        row("none", 0, "", "");
        // Any other error keeps the system's words and says its number.
        const QString system = QString::fromLocal8Bit(std::strerror(ENOLINK));
        QTest::newRow("outside the table") << ENOLINK << QString("%1 (error %2)").arg(system).arg(ENOLINK)
                                           << QString::fromUtf8("%1（错误 %2）").arg(system).arg(ENOLINK);
    }
    void errorTextsInBothLanguages() {
        QFETCH(int, number);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const platform::FileError error{number};
        QCOMPARE(error.text(false), english);
        QCOMPARE(error.text(true), chinese);
    }

    // Each way a save meets a failure keeps the number for the text to be made from.
    void savesKeepTheSystemsErrorNumber_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::newRow("read-only file") << "read-only.dat" << EACCES;
        QTest::newRow("a folder in its place") << "folder.dat" << EISDIR;
        QTest::newRow("no such folder") << "no/such/a.dat" << ENOENT;
        QTest::newRow("under a plain file") << "plain/a.dat" << ENOTDIR;
        QTest::newRow("name too long") << QString(300, QChar('n')) << ENAMETOOLONG;
        QTest::newRow("the disk full at the first byte") << "full.dat" << ENOSPC;
        QTest::newRow("a file on a read-only file system") << "read-only-fs/a.dat" << EROFS;
    }
    void savesKeepTheSystemsErrorNumber() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QTemporaryDir dir;
        QVERIFY(writeRaw(dir.filePath("read-only.dat"), "old"));
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath("read-only.dat")).constData(), 0444), 0);
        QVERIFY(QDir(dir.path()).mkdir("folder.dat"));
        QVERIFY(writeRaw(dir.filePath("plain"), "plain"));
        if (number == EROFS) {
            QVERIFY(QDir(dir.path()).mkdir("read-only-fs"));
            const QByteArray outcome = savedOnAReadOnlyFileSystem(dir.filePath("read-only-fs"), name.mid(13));
            const qsizetype lineEnd = outcome.indexOf('\n');
            qInfo("by %s", outcome.left(lineEnd).constData());
            // The number the system gave, and the file as it was.
            QCOMPARE(outcome.mid(lineEnd + 1), QByteArray::number(EROFS) + " | old");
            return;
        }
        if (name == "full.dat")
            platform::setSaveWritesFullAt(0);
        const auto error = platform::SaveWholeFile(dir.filePath(name), expectedBytes(Kind::Data));
        platform::setSaveWritesFullAt(-1);
        QCOMPARE(error.value_or(platform::FileError{}).number, number);
    }

    void bothKindsSaveAlike_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("nameLength"); // bytes of the file name, extension included
        QTest::addColumn<int>("oldMode");    // -1: no old file
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("modeAfter"); // -1: what a new file gets
        for (const Kind kind : {Kind::Data, Kind::Tune}) {
            const char* k = kind == Kind::Data ? "data" : "tuning";
            const int n = 8;
            QTest::addRow("%s, new file", k) << int(kind) << n << -1 << true << -1;
            QTest::addRow("%s, 0644 file replaced", k) << int(kind) << n << 0644 << true << 0644;
            QTest::addRow("%s, 0600 file keeps its mode", k) << int(kind) << n << 0600 << true << 0600;
            QTest::addRow("%s, 0660 file keeps its mode", k) << int(kind) << n << 0660 << true << 0660;
            QTest::addRow("%s, read-only 0444 file refused", k) << int(kind) << n << 0444 << false << 0444;
            QTest::addRow("%s, read-only 0400 file refused", k) << int(kind) << n << 0400 << false << 0400;
            QTest::addRow("%s, 255-byte name, new", k) << int(kind) << 255 << -1 << true << -1;
            QTest::addRow("%s, 255-byte name, replaced", k) << int(kind) << 255 << 0600 << true << 0600;
            QTest::addRow("%s, 249-byte name, replaced", k) << int(kind) << 249 << 0644 << true << 0644;
        }
    }
    void bothKindsSaveAlike() {
        QFETCH(int, kind);
        QFETCH(int, nameLength);
        QFETCH(int, oldMode);
        QFETCH(bool, saved);
        QFETCH(int, modeAfter);
        QTemporaryDir dir;
        const QString extension = Kind(kind) == Kind::Data ? ".dat" : ".tdf";
        const QString name = QString(nameLength - 4, QChar('n')) + extension;
        const QString path = dir.filePath(name);
        const QByteArray old("the old file");
        if (oldMode >= 0) {
            QVERIFY(writeRaw(path, old));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
        }
        const auto error = save(Kind(kind), path);
        QCOMPARE(error.has_value(), !saved);
        if (error)
            QVERIFY(!error->isEmpty());
        QCOMPARE(readRaw(path), saved ? expectedBytes(Kind(kind)) : old);
        QCOMPARE(modeOf(path), modeAfter >= 0 ? mode_t(modeAfter) : (0666 & ~currentMask()));
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
    }

    // Saves that run out of room, as an ordinary user, in a child process that starts as the
    // program does: afterwards the file is whole and new, or as it was, nothing is left beside it,
    // the failure has a reason and the process is still there to say so. `room` is the file-size
    // limit in bytes, or the pages left free on a small disk beside the old file. Where no small
    // disk can be mounted (a chroot, a container without mount namespaces), the save's writes fail
    // where that disk would be full; each row says which way it ran.
    void savesThatRunOutOfRoom_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("stop");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qint64>("oldSize"); // -1: no old file
        QTest::addColumn<bool>("saved");
        QVERIFY2(!reportBytes().isEmpty(), "the report could not be printed");
        const int limit = int(Stop::FileSizeLimit);
        const std::pair<const char*, int> disks[] = {{"", int(Stop::FullDisk)},
                                                     {", failing writes", int(Stop::FailingWrites)}};
        for (const Kind kind : {Kind::Data, Kind::Tune, Kind::Pdf}) {
            const char* k = kind == Kind::Data ? "data" : kind == Kind::Tune ? "tuning" : "PDF";
            const qint64 size = newBytes(kind).size();
            const qint64 pages = pagesFor(size);
            for (const Place place : {Place::New, Place::Replaced, Place::InPlace}) {
                const char* p = place == Place::New        ? "new file"
                                : place == Place::Replaced ? "replaced"
                                                           : "in place";
                const qint64 old = place == Place::New ? -1 : size / 2;
                const int w = int(place);
                const std::pair<const char*, qint64> limits[] = {{"no byte", 0},
                                                                 {"100 bytes", 100},
                                                                 {"5000 bytes", 5000},
                                                                 {"half the file", size / 2},
                                                                 {"a byte short of the file", size - 1},
                                                                 {"just the file", size}};
                for (const auto& [l, bytes] : limits)
                    QTest::addRow("%s, %s, limit %s", k, p, l)
                        << int(kind) << w << limit << bytes << old << (bytes >= size);
                // In place the old file's own pages take new bytes as well.
                const bool fitsOldPages = place == Place::InPlace && pages <= pagesFor(old);
                for (const auto& [d, by] : disks) {
                    QTest::addRow("%s, %s, full disk%s", k, p, d)
                        << int(kind) << w << by << qint64(0) << old << fitsOldPages;
                    if (pages > 1)
                        QTest::addRow("%s, %s, disk a page short%s", k, p, d)
                            << int(kind) << w << by << pages - 1 << old << (place == Place::InPlace);
                    QTest::addRow("%s, %s, disk with just the room%s", k, p, d)
                        << int(kind) << w << by << pages << old << true;
                }
            }
            const int inPlace = int(Place::InPlace);
            const qint64 longer = 2 * size + 1;
            QTest::addRow("%s, in place over a longer file, limit halfway", k)
                << int(kind) << inPlace << limit << size / 2 << longer << false;
            QTest::addRow("%s, in place over a longer file, limit at the new size", k)
                << int(kind) << inPlace << limit << size << longer << true;
            for (const auto& [d, by] : disks)
                QTest::addRow("%s, in place over a longer file, full disk%s", k, d)
                    << int(kind) << inPlace << by << qint64(0) << longer << true;
        }
    }
    void savesThatRunOutOfRoom() {
        QFETCH(int, kind);
        QFETCH(int, place);
        QFETCH(int, stop);
        QFETCH(qint64, room);
        QFETCH(qint64, oldSize);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        // The unprivileged user reaches the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                                      QFile::ExeGroup));
        const QString disk = dir.filePath("disk");
        const QString folder = disk + "/f";
        const QString name = Kind(kind) == Kind::Data   ? "site.dat"
                             : Kind(kind) == Kind::Tune ? "t.tdf"
                                                        : "r.pdf";
        const QString target = folder + "/" + name;
        QVERIFY(QDir(dir.path()).mkdir("disk"));
        const QByteArray outcome = test::reportFromChild([&]() -> QByteArray {
            QByteArray way = "a file-size limit";
            qint64 fullAt = -1;
            if (Stop(stop) != Stop::FileSizeLimit) {
                // One page is taken, so that a disk with no room left still has a size.
                const qint64 taken = 1 + (oldSize > 0 ? pagesFor(oldSize) : 0);
                const QString error =
                    Stop(stop) == Stop::FailingWrites
                        ? QString("not asked for")
                        : test::smallDisk(QFile::encodeName(disk), std::size_t((taken + room) * pageSize()));
                if (error.isEmpty()) {
                    way = "a full small disk";
                    if (!writeRaw(disk + "/taken", QByteArray(pageSize(), 't')))
                        return "the page could not be taken";
                } else {
                    // The save's writes find the same room: the free pages, and in place the old
                    // file's own pages too.
                    fullAt = ((Place(place) == Place::InPlace ? pagesFor(oldSize) : 0) + room) * pageSize();
                    way =
                        QString("writes full from byte %1 (small disk: %2)").arg(fullAt).arg(error).toUtf8();
                }
            }
            if (!QDir(disk).mkdir("f"))
                return "no folder";
            if (oldSize >= 0 && (!writeRaw(target, oldBytes(oldSize)) ||
                                 ::chmod(QFile::encodeName(target).constData(), 0666) != 0))
                return "no old file";
            if (::chmod(QFile::encodeName(folder).constData(),
                        Place(place) == Place::InPlace ? 0555 : 0777) != 0)
                return "no folder mode";
            if (!test::becomeUser())
                return "no unprivileged user";
            platform::KeepRunningAtFileSizeLimit(); // as the program's start-up does
            platform::setSaveWritesFullAt(fullAt);
            std::optional<QString> error;
            {
                std::optional<test::FileSizeLimit> limit;
                if (Stop(stop) == Stop::FileSizeLimit)
                    limit.emplace(rlim_t(room));
                error = saveAny(Kind(kind), target);
            }
            QStringList report{error ? (error->isEmpty() ? "refused without a reason" : "refused") : "saved"};
            const QByteArray content = readRaw(target);
            if (!QFile::exists(target))
                report << "no file";
            else if (oldSize >= 0 && content == oldBytes(oldSize))
                report << "old file";
            else if (isNew(Kind(kind), content))
                report << "new file";
            else
                report << QString("other file of %1 bytes").arg(content.size());
            report
                << QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(',');
            return way + '\n' + report.join(" | ").toUtf8();
        });
        const qsizetype lineEnd = outcome.indexOf('\n');
        if (lineEnd >= 0)
            qInfo("by %s", outcome.left(lineEnd).constData());
        // An ordinary user's temporary folder goes only when its folders may be written again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString kept = Place(place) == Place::New ? "no file" : "old file";
        const QString left = saved || Place(place) != Place::New ? name : QString();
        QCOMPARE(QString::fromUtf8(outcome.mid(lineEnd + 1)),
                 QStringList({saved ? "saved" : "refused", saved ? "new file" : kept, left}).join(" | "));
    }

    // The superuser's save over another user's file in that user's folder: the file keeps its
    // owner, group and mode, so that its owner can still save it.
    void aSaveKeepsOwnerGroupAndMode_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("mode");
        for (const Kind kind : {Kind::Data, Kind::Tune, Kind::Pdf}) {
            const char* k = kind == Kind::Data ? "data" : kind == Kind::Tune ? "tuning" : "PDF";
            QTest::addRow("%s, nobody's own group, 0600", k) << int(kind) << int(Nobody) << 0600;
            QTest::addRow("%s, another group, 0664", k) << int(kind) << 100 << 0664;
        }
    }
    void aSaveKeepsOwnerGroupAndMode() {
        if (geteuid() != 0)
            QSKIP("only the superuser gives a file to another user");
        QFETCH(int, kind);
        QFETCH(int, group);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString folder = dir.filePath("home");
        QVERIFY(QDir(dir.path()).mkdir("home"));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
        const QString name = Kind(kind) == Kind::Data   ? "site.dat"
                             : Kind(kind) == Kind::Tune ? "t.tdf"
                                                        : "r.pdf";
        const QString path = folder + "/" + name;
        QVERIFY(writeRaw(path, "the old file"));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), Nobody, gid_t(group)), 0);
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);

        QCOMPARE(saveAny(Kind(kind), path), std::nullopt);
        QVERIFY(isNew(Kind(kind), readRaw(path)));
        QCOMPARE(ownership(path), ownership(Nobody, gid_t(group), mode_t(mode)));

        const int again = test::runAsUser([&] { return saveAny(Kind(kind), path) ? 1 : 0; });
        QCOMPARE(again, 0);
        QVERIFY(isNew(Kind(kind), readRaw(path)));
        // Its owner's save gives the file the group it may give: its own, unless a member.
        QCOMPARE(ownership(path), ownership(Nobody, Nobody, mode_t(mode)));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{name});
    }

    // In place over an old file far longer than the new content (sparse, so it takes no disk),
    // with the address space held to a gigabyte above what the process uses: only the bytes the
    // new content covers are kept aside, so the save fits, and it reads no more than a sliver of the
    // old file. A write that fails puts the old file back whole, tail and all.
    void inPlaceOverAFileFarLongerThanTheNewContent_data() {
        QTest::addColumn<qint64>("fullAt"); // -1: the writes do not fail
        QTest::newRow("saved") << qint64(-1);
        QTest::newRow("a write fails halfway") << expectedBytes(Kind::Data).size() / 2;
        QTest::newRow("the first write fails") << qint64(0);
    }
    void inPlaceOverAFileFarLongerThanTheNewContent() {
        QFETCH(qint64, fullAt);
        const QByteArray fresh = expectedBytes(Kind::Data);
        const qint64 oldSize = qint64(16) << 30;
        const QByteArray head(2 * fresh.size(), 'o');
        const QByteArray tail(4096, 't');
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString folder = dir.filePath("f");
        QVERIFY(QDir(dir.path()).mkdir("f"));
        const QString path = folder + "/site.dat";
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QVERIFY(old.write(head) == head.size());
            QVERIFY2(old.resize(oldSize - tail.size()), qPrintable(old.errorString()));
            QVERIFY(old.seek(oldSize - tail.size()));
            QVERIFY(old.write(tail) == tail.size());
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0); // no new file here

        const QByteArray outcome = test::reportFromChild([&]() -> QByteArray {
            ::alarm(60); // a save that runs out of memory may hang rather than end
            if (!test::becomeUser())
                return "no unprivileged user";
            // A process that changed its user may no longer read its own counts in /proc.
            ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
            const qint64 used = addressSpaceInUse();
            if (used <= 0)
                return "no size of the address space";
            const rlimit space{rlim_t(used + (qint64(1) << 30)), rlim_t(used + (qint64(1) << 30))};
            if (::setrlimit(RLIMIT_AS, &space) != 0)
                return "no address space limit";
            platform::setSaveWritesFullAt(fullAt);
            const qint64 readBefore = bytesReadSoFar();
            const bool saved = !WriteDataFileTo(path, patternImage());
            const qint64 readAfter = bytesReadSoFar();
            const qint64 read = readBefore < 0 || readAfter < 0 ? -1 : readAfter - readBefore;
            return QByteArray(saved ? "saved" : "refused") + '\n' + QByteArray::number(read);
        });
        const QList<QByteArray> lines = outcome.split('\n');
        QCOMPARE(lines.value(0), QByteArray(fullAt < 0 ? "saved" : "refused"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (fullAt < 0) {
            QCOMPARE(file.size(), qint64(fresh.size()));
            QCOMPARE(file.readAll(), fresh);
            // The bytes the save read, as the kernel counts them: far less than the old file holds.
            const qint64 read = lines.value(1).toLongLong();
            QVERIFY2(read >= 0, "the kernel keeps no count of the bytes a process reads");
            QVERIFY2(read < oldSize / 1024, qPrintable(QString("the save read %1 bytes").arg(read)));
        } else {
            QCOMPARE(file.size(), oldSize);
            QCOMPARE(file.read(head.size()), head);
            QVERIFY(file.seek(oldSize - tail.size()));
            QCOMPARE(file.read(tail.size()), tail);
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"site.dat"});
    }

    // The program itself started under a file-size limit, its standard error a file: whatever Qt
    // writes there on the way up goes there while there is room, and fails without ending the
    // program once the file is past the limit. Either way the program starts and quits.
    void theProgramStartsUnderAFileSizeLimit_data() {
        QTest::addColumn<bool>("full");
        QTest::newRow("standard error an empty file") << false;
        QTest::newRow("standard error a file past the limit") << true;
    }
    void theProgramStartsUnderAFileSizeLimit() {
        QFETCH(bool, full);
        QTemporaryDir dir;
        const qint64 limit = 1 << 20;
        const QString errors = dir.filePath("errors");
        {
            QFile file(errors);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(full ? limit + 1 : 0));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_DEBUG_PLUGINS", "1"); // Qt writes to standard error as it starts
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        environment.insert("LD_PRELOAD", KARVO_QUIT_WHEN_IDLE);
        // In a sanitized build the preloaded library comes before the sanitizer's runtime, which
        // would refuse to start the program.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           (sanitizer.isEmpty() ? "" : sanitizer + ":") + "verify_asan_link_order=0");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(errors, QIODevice::Append);
        program.setChildProcessModifier([limit] {
            const rlimit fileSize{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
        program.start(KARVO_PROGRAM, {});
        QVERIFY2(program.waitForFinished(120000), qPrintable(program.errorString()));
        QCOMPARE(program.exitStatus() == QProcess::NormalExit
                     ? QString("exit status %1").arg(program.exitCode())
                     : QString("ended by signal %1").arg(program.exitCode()),
                 QString("exit status 0"));
        if (full)
            QCOMPARE(QFileInfo(errors).size(), limit + 1);
        else
            QVERIFY(QFileInfo(errors).size() > 0);
    }
};

QTEST_MAIN(TestFileSaves)
#include "tst_file_saves.moc"
