/*
 * Checks the data-file format and its disk I/O. A file is 1040 bytes: a six-character signature,
 * ten filler bytes, then the radio image, with image address a stored at file offset 16+a. The
 * tests cover building those bytes and deciding which contents are accepted. They also cover
 * writing and reading real files through the returned status and the system's error number,
 * including folder and file permissions seen by an unprivileged user. The last tests cover the
 * modified check against the saved snapshot, which skips the PttIdType and ModelCode addresses.
 */
#include "model/app_state.h"
#include "model/data_file.h"
#include "model/image_defaults.h"
#include "shell/file_commands.h"

#include "support/file_limits.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

using namespace karvo;

using karvo::test::readRaw;
using karvo::test::runAsUser;
using karvo::test::writeRaw;

namespace {

// Views the array's bytes as an unsigned span without copying them, so the span is only valid
// while the array it came from lives.
std::span<const std::uint8_t> span(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// Builds an accepted file with image byte (a*7+3)&0xFF, e.g. address 0 holds 3 and address 40
// holds 283&0xFF = 27. Its pattern differs from patternImage, so a test can tell which of the two
// ended up on disk.
QByteArray validFile() {
    QByteArray content("RV2281");
    content.append(QByteArray(10, char(0xFF)));
    for (int a = 0; a < addr::ImageSize; ++a)
        content.append(char((a * 7 + 3) & 0xFF));
    return content;
}

// Gives a non-default image whose byte at address a is (a*13+5)&0xFF, e.g. address 1 holds 18, so
// saves and comparisons work on data unlike the defaults.
RadioImage patternImage() {
    RadioImage image;
    for (int a = 0; a < addr::ImageSize; ++a)
        image.set(a, static_cast<std::uint8_t>((a * 13 + 5) & 0xFF));
    return image;
}

// Expected on-disk bytes of an image, in the QByteArray form that readRaw returns.
QByteArray DataFileBytesOf(const RadioImage& image) {
    const auto bytes = DataFileBytes(image);
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    // The file layout is checked offset by offset: the signature in bytes 0-5, 0xFF filler in
    // 6-15, and image address 0 at offset 16. The last address 0x3FF lands at offset 16+1023 =
    // 1039.
    void writtenBytesHoldSignatureFillerAndImage() {
        AppState state;
        state.document.image.setBandCode(0x01);
        state.document.image.setModelCode(code::ModelF8);
        InitAllFrameData(state.document, state.testMode);
        const auto bytes = DataFileBytes(state.document.image);
        QCOMPARE(bytes.size(), std::size_t(1040));
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), 6), QByteArray("RV2281"));
        for (int i = 6; i < 16; ++i)
            QCOMPARE(int(bytes[std::size_t(i)]), 0xFF);
        QCOMPARE(int(bytes[16]), int(state.document.image.at(0x000)));
        QCOMPARE(int(bytes[16]), 0xFF);
        QCOMPARE(int(bytes[1039]), int(state.document.image.at(0x3FF)));
        QCOMPARE(int(bytes[16 + addr::BandCode]), 0x01);
        QCOMPARE(int(bytes[16 + addr::ModelCode]), 0xF8);
    }

    // Only the exact length and the case-sensitive signature decide acceptance. The filler bytes
    // may hold anything. One byte more or less, an empty array, a single changed signature
    // character or another file type's signature are all refused.
    void contentCheck_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        const QByteArray good = validFile();
        QTest::newRow("exact file") << good << true;
        QByteArray otherFiller = good;
        otherFiller.replace(6, 10, QByteArray("0123456789"));
        QTest::newRow("other bytes at 6-15") << otherFiller << true;
        QTest::newRow("1039 bytes") << good.left(1039) << false;
        QTest::newRow("1041 bytes") << (good + char(0)) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QByteArray lower = good;
        lower.replace(0, 6, "rv2281");
        QTest::newRow("signature in lower case") << lower << false;
        QByteArray other = good;
        other[5] = '2';
        QTest::newRow("last signature character") << other << false;
        QByteArray tuneSignature = good;
        tuneSignature.replace(0, 6, "HOBMEK");
        QTest::newRow("tuning-data signature") << tuneSignature << false;
    }
    void contentCheck() {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        // The check and the parser must agree, so no content passes one and fails the other.
        QCOMPARE(IsDataFileContent(span(content)), accepted);
        QCOMPARE(ImageFromDataFile(span(content)).has_value(), accepted);
    }

    // The parser copies file offset 16+a into address a, which this loop compares against
    // validFile's formula.
    void imageIsTakenByRadioAddress() {
        const QByteArray content = validFile();
        const auto image = ImageFromDataFile(span(content));
        QVERIFY(image);
        for (int a = 0; a < addr::ImageSize; ++a)
            QCOMPARE(int(image->at(a)), (a * 7 + 3) & 0xFF);
    }

    void roundTripThroughDisk() {
        QTemporaryDir dir;
        // The space in the name shows that the path reaches the file system unchanged.
        const QString path = dir.filePath("site 1.dat");
        const RadioImage image = patternImage();
        // An empty optional from the writer means success. Any error comes back as a value.
        QCOMPARE(WriteDataFileTo(path, image), std::nullopt);
        QCOMPARE(QFileInfo(path).size(), qint64(1040));
        const DataFileLoad load = ReadDataFileFrom(path);
        QCOMPARE(load.status, DataFileLoad::Status::Loaded);
        QVERIFY(load.image == image);
    }

    // The old file is 2000 bytes. Saving over it must truncate, or trailing bytes would stay and
    // make the file unreadable as a data file.
    void savingOverALongerFileLeavesExactly1040Bytes() {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.dat");
        QVERIFY(writeRaw(path, QByteArray(2000, 'x')));
        QCOMPARE(WriteDataFileTo(path, patternImage()), std::nullopt);
        QCOMPARE(QFileInfo(path).size(), qint64(1040));
        QCOMPARE(ReadDataFileFrom(path).status, DataFileLoad::Status::Loaded);
    }

    // A readable file of the wrong size is WrongType, not Unreadable, whether it is longer or
    // shorter than 1040 bytes.
    void wrongFilesAreRefusedAsWrongType() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.dat");
        QVERIFY(writeRaw(path, validFile() + QByteArray(5000, char(0xFF))));
        QCOMPARE(ReadDataFileFrom(path).status, DataFileLoad::Status::WrongType);
        QVERIFY(writeRaw(path, validFile().left(1039)));
        QCOMPARE(ReadDataFileFrom(path).status, DataFileLoad::Status::WrongType);
    }

    void unreadableFilesCarryTheSystemsError_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::newRow("missing file") << "gone.dat" << ENOENT;
        QTest::newRow("a folder") << "folder.dat" << EISDIR;
        QTest::newRow("under a plain file") << "plain/a.dat" << ENOTDIR;
    }
    // Both the folder and the plain file are created for every row, so each path fails for exactly
    // the reason in its row.
    void unreadableFilesCarryTheSystemsError() {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.dat"));
        QVERIFY(writeRaw(dir.filePath("plain"), validFile()));
        const DataFileLoad load = ReadDataFileFrom(dir.filePath(name));
        QCOMPARE(load.status, DataFileLoad::Status::Unreadable);
        // The load carries the errno of the failed open, e.g. EISDIR when the path names a folder.
        QCOMPARE(load.error.number, error);
    }

    // Nothing that is not a plain file is taken for a data file, and none of it holds the read up.
    void pipesAndDevicesAreRefusedAsWrongType_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe") << QString("fifo");
        QTest::newRow("endless device") << QString("/dev/zero");
    }
    void pipesAndDevicesAreRefusedAsWrongType() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        // Relative names become a FIFO made in the temporary folder. Absolute paths such as the
        // device are read where they are.
        if (!path.startsWith('/')) {
            path = dir.filePath(path);
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        QCOMPARE(ReadDataFileFrom(path).status, DataFileLoad::Status::WrongType);
    }

    // value_or turns a success into a default FileError, so the comparison fails instead of
    // touching an empty optional.
    void writeIntoAMissingFolderFails() {
        QTemporaryDir dir;
        const auto error = WriteDataFileTo(dir.filePath("no/such/folder/a.dat"), patternImage());
        QCOMPARE(error.value_or(platform::FileError{}).number, ENOENT);
    }

    void writeUnderAPathWhoseFolderIsAFileFails() {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath("plain");
        QVERIFY(writeRaw(notAFolder, validFile()));
        const auto error = WriteDataFileTo(notAFolder + "/a.dat", patternImage());
        QCOMPARE(error.value_or(platform::FileError{}).number, ENOTDIR);
        // The plain file that stood in the folder's place must come through the failed write
        // unchanged.
        QCOMPARE(readRaw(notAFolder), validFile());
    }

    // Permissions as an ordinary user meets them: the superuser passes every one, so the write runs
    // in a child process of an unprivileged user then.
    void writeWithFolderAndFilePermissions_data() {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<bool>("fileWritable");
        QTest::addColumn<bool>("written");
        QTest::newRow("read-only folder, writable file: overwritten in place") << false << true << true;
        QTest::newRow("read-only folder, read-only file: refused") << false << false << false;
        QTest::newRow("writable folder, read-only file: refused") << true << false << false;
        QTest::newRow("writable folder, writable file: replaced") << true << true << true;
    }
    void writeWithFolderAndFilePermissions() {
        QFETCH(bool, folderWritable);
        QFETCH(bool, fileWritable);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.dat");
        QVERIFY(writeRaw(path, validFile()));
        // When running as the superuser, the files belong to it, so the child user can write only
        // through the group and other bits.
        const bool root = geteuid() == 0;
        // Owned by the superuser when it runs, so the user writes only what the bits give to all.
        const QFileDevice::Permissions everyone = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFileDevice::Permissions writers =
            root ? QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther : QFile::WriteOwner;
        // A folder needs its execute bits before anything inside it can be opened. Without them
        // every row would fail alike.
        const QFileDevice::Permissions traverse = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(
            QFile::setPermissions(path, everyone | (fileWritable ? writers : QFileDevice::Permissions())));
        QVERIFY(QFile::setPermissions(
            dir.path(), everyone | traverse | (folderWritable ? writers : QFileDevice::Permissions())));
        // The child's exit status is 1 when WriteDataFileTo returned an error and 0 when it wrote.
        const int status =
            runAsUser([&path] { return WriteDataFileTo(path, patternImage()).has_value() ? 1 : 0; });
        // The owner's rights come back before the checks, so readRaw and entryList can look inside
        // the folder and QTemporaryDir can remove it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(status, written ? 0 : 1);
        // A refused write must leave the old content in place, not a partial or emptied file.
        QCOMPARE(readRaw(path), written ? DataFileBytesOf(patternImage()) : validFile());
        // Only keep.dat may remain, hidden entries included, so no temporary or side file is left
        // behind by either outcome.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.dat"});
    }

    // The rows next to the ignored addresses show that only those exact addresses are skipped.
    // BandCode and the neighbour of PttIdType still count.
    void modifiedCheckIgnoresPttIdTypeAndModelCode_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("modified");
        QTest::newRow("PttIdType") << addr::PttIdType << false;
        QTest::newRow("ModelCode") << addr::ModelCode << false;
        QTest::newRow("BandCode") << addr::BandCode << true;
        QTest::newRow("first byte") << 0x000 << true;
        QTest::newRow("channel 1 RX") << addr::channelRecord(1) << true;
        QTest::newRow("spare byte 0x3FF") << 0x3FF << true;
        QTest::newRow("byte next to PttIdType") << addr::PttIdType + 1 << true;
    }
    void modifiedCheckIgnoresPttIdTypeAndModelCode() {
        QFETCH(int, address);
        QFETCH(bool, modified);
        AppState state;
        state.document.image = patternImage();
        SnapshotImage(state.document);
        QVERIFY(!IsImageModified(state.document));
        // XOR with 0x5A always changes the byte, whatever the pattern held there.
        state.document.image.set(address, static_cast<std::uint8_t>(state.document.image.at(address) ^ 0x5A));
        QCOMPARE(IsImageModified(state.document), modified);
    }

    // After a change to PttIdType the check still reports no change, and the saved copy is
    // expected to read 0x01 there too. The ignored bytes therefore follow the working image into
    // the snapshot.
    void ignoredBytesAreTakenIntoTheSnapshot() {
        AppState state;
        state.document.image = patternImage();
        SnapshotImage(state.document);
        state.document.image.set(addr::PttIdType, 0x01);
        QVERIFY(!IsImageModified(state.document));
        QCOMPARE(int(state.document.savedImage.at(addr::PttIdType)), 0x01);
    }

    // A fresh state's saved image differs from the pattern image, so the image counts as modified
    // until the snapshot copies it.
    void snapshotMakesSavedImageEqualToTheImage() {
        AppState state;
        state.document.image = patternImage();
        QVERIFY(IsImageModified(state.document));
        SnapshotImage(state.document);
        QVERIFY(state.document.savedImage == state.document.image);
    }
};

// No application object is built, since these tests use no dialogs or widgets.
QTEST_APPLESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
