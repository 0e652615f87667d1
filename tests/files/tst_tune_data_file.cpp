/*
 * Tests the tune data file: 48 bytes made of a six-character signature, ten filler bytes and two
 * rows of 16 bytes. patternRows and patternFile build rows and the file bytes they should become,
 * and each row byte tells its place, so the conversion tests compare whole arrays. Content checks
 * run one table through both the check and the parse. Read tests put real files on disk
 * (read-only, missing, a folder, a pipe, a locked file) and check the status and kept error
 * number. Save tests check round trips, shrinking, links and refused paths, with the permission
 * cases run as an unprivileged user.
 */
#include "model/tune_data_file.h"
#include "tuning/frm_test.h"

#include "support/file_limits.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <unistd.h>

using namespace karvo;

using karvo::test::readRaw;
using karvo::test::runAsUser;
using karvo::test::writeRaw;

namespace {

// Views the array's bytes in place as the span the tune file functions take, so the span is only
// good while b lives.
std::span<const std::uint8_t> span(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// toStdString hands the path over as UTF-8.
std::filesystem::path fsPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

// Element (j, k) holds 16j + k + 1, so every byte tells its place.
TuneRows patternRows() {
    TuneRows rows{};
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 16; ++k)
            rows[j][k] = static_cast<std::uint8_t>(16 * j + k + 1);
    return rows;
}

// The bytes patternRows should become: signature, ten 0xFF fillers, then 1 to 32. Element (1, 0)
// sits at offset 16 + 16 = 32 and holds 16·1 + 0 + 1 = 17, which is byte i + 1 for i = 16.
QByteArray patternFile() {
    QByteArray content("HOBMEK");
    content.append(QByteArray(10, char(0xFF)));
    for (int i = 0; i < 32; ++i)
        content.append(char(i + 1));
    return content;
}

} // namespace

class TestTuneDataFile : public QObject {
    Q_OBJECT
private slots:
    void bytesAreSignatureFillerAndBothRows() {
        const auto bytes = TuneDataFileBytes(patternRows());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), patternFile());
    }

    // Only the exact size of 48 and the signature, case and all, decide; the filler bytes may hold
    // anything, as the zeroed filler row shows.
    void contentChecks_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        const QByteArray good = patternFile();
        QByteArray lowerCase = good;
        lowerCase.replace(0, 6, "hobmek");
        QByteArray otherFiller = good;
        otherFiller.replace(6, 10, QByteArray(10, char(0x00)));
        QTest::newRow("48 bytes, signature") << good << true;
        QTest::newRow("filler not 0xFF") << otherFiller << true;
        QTest::newRow("signature in small letters") << lowerCase << false;
        QTest::newRow("47 bytes") << good.left(47) << false;
        QTest::newRow("49 bytes") << good + QByteArray(1, char(0xFF)) << false;
        QTest::newRow("100000 bytes") << good + QByteArray(100000 - 48, char(0xFF)) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("data file signature") << QByteArray("RV2281") + good.mid(6) << false;
    }
    // The check and the parse must agree on every row, and an accepted file must parse back to
    // exactly patternRows.
    void contentChecks() {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QCOMPARE(IsTuneDataFileContent(span(content)), accepted);
        const auto rows = TuneRowsFromFile(span(content));
        QCOMPARE(rows.has_value(), accepted);
        if (accepted)
            QVERIFY(*rows == patternRows());
    }

    void readsAnAcceptedFileWithoutWritingIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.tdf");
        QVERIFY(writeRaw(path, patternFile()));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner)); // a read-only file opens too
        // The time is compared after the read, so a read that rewrote the file, even with the same
        // bytes, fails the test.
        const QDateTime before = QFileInfo(path).lastModified();
        const TuneFileLoad load = ReadTuneDataFile(fsPath(path));
        QCOMPARE(load.status, TuneFileLoad::Status::Loaded);
        QVERIFY(load.rows == patternRows());
        QCOMPARE(readRaw(path), patternFile());
        QCOMPARE(QFileInfo(path).lastModified(), before);
    }

    void readRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        const int wrong = int(TuneFileLoad::Status::WrongType);
        const int unreadable = int(TuneFileLoad::Status::Unreadable);
        QTest::newRow("47 bytes") << "short.tdf" << patternFile().left(47) << wrong;
        // 48 + 99952 = 100000 bytes. A wrong size is WrongType, not a read failure.
        QTest::newRow("100000 bytes") << "long.tdf" << patternFile() + QByteArray(99952, 'x') << wrong;
        QTest::newRow("empty") << "empty.tdf" << QByteArray() << wrong;
        // Nothing is written for this name, so the open fails with ENOENT.
        QTest::newRow("missing file") << "missing.tdf" << QByteArray() << unreadable;
    }
    void readRefusals() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (name != "missing.tdf")
            QVERIFY(writeRaw(path, content));
        const TuneFileLoad load = ReadTuneDataFile(fsPath(path));
        QCOMPARE(int(load.status), status);
        // The error number is kept for the window to word: here the file that is not there.
        QCOMPARE(load.error, status == int(TuneFileLoad::Status::Unreadable) ? ENOENT : 0);
        // A refused name is never created.
        QCOMPARE(QFileInfo::exists(path), name != "missing.tdf");
    }

    void aFolderOrAnUnreadableFileIsAReadFailure() {
        QTemporaryDir dir;
        TuneFileLoad load = ReadTuneDataFile(fsPath(dir.path()));
        QCOMPARE(load.status, TuneFileLoad::Status::Unreadable);
        QCOMPARE(load.error, EISDIR);
        // The superuser reads every file, so the read is an unprivileged user's.
        const QString path = dir.filePath("locked.tdf");
        QVERIFY(writeRaw(path, patternFile()));
        // Owner write only: an unprivileged read is refused with EACCES. The folder gets execute
        // for everyone so that user can reach the file at all.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ExeGroup | QFile::ExeOther));
        // The check runs inside the lambda, which returns 0 only for Unreadable with EACCES.
        const int status = runAsUser([&path] {
            const TuneFileLoad locked = ReadTuneDataFile(fsPath(path));
            return locked.status == TuneFileLoad::Status::Unreadable && locked.error == EACCES ? 0 : 1;
        });
        QCOMPARE(status, 0);
    }

    void aPipeIsRefusedWithoutWaitingForIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath("fifo.tdf");
        // The pipe has no writer, so the call coming back with WrongType shows it neither blocked
        // on the open nor on a read.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        QCOMPARE(ReadTuneDataFile(fsPath(path)).status, TuneFileLoad::Status::WrongType);
    }

    void saveThenOpenRoundTrips() {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.tdf");
        QCOMPARE(WriteTuneDataFileTo(path, patternRows()), std::nullopt);
        QCOMPARE(readRaw(path), patternFile());
        QVERIFY(ReadTuneDataFile(fsPath(path)).rows == patternRows());
        // Only r.tdf is left in the folder, hidden entries included, so the save leaves no side
        // file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"r.tdf"});
    }

    void savingOverALongerFileLeaves48Bytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("over.tdf");
        // 5000 bytes beforehand: the save must cut the file to 48 bytes, not just overwrite the
        // start.
        QVERIFY(writeRaw(path, QByteArray(5000, 'x')));
        QCOMPARE(WriteTuneDataFileTo(path, patternRows()), std::nullopt);
        QCOMPARE(readRaw(path), patternFile());
    }

    void savingThroughALinkReplacesTheFileItNames() {
        QTemporaryDir dir;
        const QString target = dir.filePath("real.tdf");
        const QString link = dir.filePath("link.tdf");
        QVERIFY(writeRaw(target, QByteArray("old")));
        // After the save the link is still a link, and the file it names holds the new bytes.
        QVERIFY(QFile::link(target, link));
        QCOMPARE(WriteTuneDataFileTo(link, patternRows()), std::nullopt);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readRaw(target), patternFile());
    }

    void saveRefusals() {
        QTemporaryDir dir;
        // A folder and a path whose parent does not exist both come back as an error value.
        QVERIFY(WriteTuneDataFileTo(dir.path(), patternRows()).has_value()); // a folder
        QVERIFY(WriteTuneDataFileTo(dir.filePath("no/such/folder.tdf"), patternRows()).has_value());
        // A file the user may not write, in a folder that takes no new file: the superuser writes
        // either, so the save is an unprivileged user's.
        const QString locked = dir.filePath("locked");
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        const QString path = locked + "/t.tdf";
        QVERIFY(writeRaw(path, QByteArray("old")));
        const QFileDevice::Permissions readers = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFileDevice::Permissions traverse = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(path,
                                      readers | (geteuid() == 0 ? QFile::WriteOwner : QFile::Permissions())));
        // With no write bit on the folder, no new file can be made beside t.tdf.
        QVERIFY(QFile::setPermissions(locked, readers | traverse));
        QVERIFY(QFile::setPermissions(dir.path(), readers | traverse | QFile::WriteOwner));
        const int status =
            runAsUser([&path] { return WriteTuneDataFileTo(path, patternRows()).has_value() ? 1 : 0; });
        // Write is given back before the comparisons, so a failed one still leaves a folder the
        // temporary directory can remove.
        QVERIFY(QFile::setPermissions(locked, readers | traverse | QFile::WriteOwner));
        QCOMPARE(status, 1);
        // The refused save leaves the old bytes and no extra entry in the folder.
        QCOMPARE(readRaw(path), QByteArray("old"));
        QCOMPARE(QDir(locked).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"t.tdf"});
    }
};

QTEST_GUILESS_MAIN(TestTuneDataFile)
#include "tst_tune_data_file.moc"
