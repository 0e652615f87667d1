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
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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

std::optional<QString> save(Kind kind, const QString& path) {
    return kind == Kind::Data ? WriteDataFileTo(path, patternImage())
                              : WriteTuneDataFileTo(path, patternRows());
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
// What stops the writing: a file-size limit or a full disk.
enum class Stop { FileSizeLimit, FullDisk };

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

} // namespace

// The data file and the tuning-data file are saved by the same rules.
class TestFileSaves : public QObject {
    Q_OBJECT
private slots:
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
    // limit in bytes, or the pages left free on a small disk beside the old file.
    void savesThatRunOutOfRoom_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("stop");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qint64>("oldSize"); // -1: no old file
        QTest::addColumn<bool>("saved");
        QVERIFY2(!reportBytes().isEmpty(), "the report could not be printed");
        const int limit = int(Stop::FileSizeLimit);
        const int disk = int(Stop::FullDisk);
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
                QTest::addRow("%s, %s, full disk", k, p)
                    << int(kind) << w << disk << qint64(0) << old << fitsOldPages;
                if (pages > 1)
                    QTest::addRow("%s, %s, disk a page short", k, p)
                        << int(kind) << w << disk << pages - 1 << old << (place == Place::InPlace);
                QTest::addRow("%s, %s, disk with just the room", k, p)
                    << int(kind) << w << disk << pages << old << true;
            }
            const int inPlace = int(Place::InPlace);
            const qint64 longer = 2 * size + 1;
            QTest::addRow("%s, in place over a longer file, limit halfway", k)
                << int(kind) << inPlace << limit << size / 2 << longer << false;
            QTest::addRow("%s, in place over a longer file, limit at the new size", k)
                << int(kind) << inPlace << limit << size << longer << true;
            QTest::addRow("%s, in place over a longer file, full disk", k)
                << int(kind) << inPlace << disk << qint64(0) << longer << true;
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
            if (Stop(stop) == Stop::FullDisk) {
                // One page is taken, so that a disk with no room left still has a size.
                const qint64 taken = 1 + (oldSize > 0 ? pagesFor(oldSize) : 0);
                const QString error =
                    test::smallDisk(QFile::encodeName(disk), std::size_t((taken + room) * pageSize()));
                if (!error.isEmpty())
                    return "no small disk: " + error.toUtf8();
                if (!writeRaw(disk + "/taken", QByteArray(pageSize(), 't')))
                    return "the page could not be taken";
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
            return report.join(" | ").toUtf8();
        });
        // An ordinary user's temporary folder goes only when its folders may be written again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString kept = Place(place) == Place::New ? "no file" : "old file";
        const QString left = saved || Place(place) != Place::New ? name : QString();
        QCOMPARE(QString::fromUtf8(outcome),
                 QStringList({saved ? "saved" : "refused", saved ? "new file" : kept, left}).join(" | "));
    }
};

QTEST_MAIN(TestFileSaves)
#include "tst_file_saves.moc"
