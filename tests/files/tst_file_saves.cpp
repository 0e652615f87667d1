#include "model/data_file.h"
#include "model/tune_data_file.h"
#include "shell/file_commands.h"
#include "tuning/frm_test.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace karvo;

using karvo::test::readRaw;
using karvo::test::writeRaw;

namespace {

enum class Kind { Data, Tune };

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
};

QTEST_GUILESS_MAIN(TestFileSaves)
#include "tst_file_saves.moc"
