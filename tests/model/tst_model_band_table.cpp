/*
 * Checks the model and band table: the limits SetBandLimits sets, and the window title
 * BuildMainTitle builds from a document's model code, band code and file path. It also covers the
 * path helpers GetFileName and IsNeverSavedPath. documentFor builds the document each check needs,
 * naming DefaultFileName unless another path is given. The last test checks the shape of
 * ModelBandTable itself.
 */
#include "model/image_defaults.h"
#include "model/model_band_table.h"

#include <QtTest>

#include <map>
#include <set>

using namespace karvo;

namespace {
// Only the two codes and the path are set. titlesAndLimits calls SetBandLimits before reading the
// limits, while the title tests build the title from this document as it is.
Document documentFor(int model, int band, const char* path = DefaultFileName) {
    Document d;
    d.image.setModelCode(std::uint8_t(model));
    d.image.setBandCode(std::uint8_t(band));
    d.filePath = path;
    return d;
}
} // namespace

class TestModelBandTable : public QObject {
    Q_OBJECT
private slots:
    // Each expected title is a prefix followed by the file name. A known model without that band
    // gets 0-0 limits and a title of just the name and the closing bracket, written here as an
    // empty prefix.
    void titlesAndLimits_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("lower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<QString>("prefix"); // empty: the short title of a model without that band
        auto row = [](int m, int b, int lo, int up, const char* prefix) {
            QTest::addRow("%02X/%02X", m, b) << m << b << lo << up << QString::fromUtf8(prefix);
        };
        row(0xF8, 0x01, 136, 174, "KARVO: [VHF: 136-174 MHz(M)] [ ");
        row(0xF8, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ");
        row(0xF8, 0x33, 440, 480, "KARVO: [UHF: 440-480 MHz(C)] [ ");
        row(0xF8, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ");
        row(0xF8, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ");
        row(0xF8, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ");
        row(0xF8, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ");
        row(0xF9, 0x02, 136, 150, "KARVO: [VHF: 136-150 MHz(M)] [ ");
        row(0xF9, 0x03, 150, 174, "KARVO: [VHF: 150-174 MHz(M)] [ ");
        row(0xF9, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ");
        // F9 with band 0x33 is the one title with no blank after "KARVO:".
        row(0xF9, 0x33, 440, 480, "KARVO:[UHF: 440-480 MHz(C)] [ ");
        row(0xF9, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ");
        row(0xF9, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ");
        row(0xF9, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ");
        row(0xF9, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ");
        row(0xFC, 0x01, 136, 174, "KARVO: [VHF: 136-174 MHz(M)] [ ");
        row(0xFC, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ");
        row(0xFC, 0x33, 440, 480, "KARVO: [UHF: 440-480 MHz(C)] [ ");
        row(0xFC, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ");
        row(0xFC, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ");
        row(0xFC, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ");
        row(0xFC, 0x73, 400, 470, "KARVO: [UHF: 400-470 MHz(C7)] [ ");
        row(0xFC, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ");
        // A known model with a band it does not list: 0-0 and the short title.
        row(0xF9, 0x01, 0, 0, "");
        row(0xF8, 0x73, 0, 0, "");
        row(0xF9, 0x73, 0, 0, "");
        row(0xFC, 0x02, 0, 0, "");
        // No model: the (K) title; 0x00 and 0xFF take 136-174.
        row(0x00, 0x21, 136, 174, "KARVO: [VHF: 136-174 MHz(K)] [ ");
        row(0xFF, 0x33, 136, 174, "KARVO: [VHF: 136-174 MHz(K)] [ ");
        // Model 0x55 gets the (K) title but 0-0 limits, unlike 0x00 and 0xFF.
        row(0x55, 0x01, 0, 0, "KARVO: [VHF: 136-174 MHz(K)] [ ");
    }
    void titlesAndLimits() {
        QFETCH(int, model);
        QFETCH(int, band);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(QString, prefix);
        Document d = documentFor(model, band);
        SetBandLimits(d);
        QCOMPARE(d.bandLowerMHz, lower);
        QCOMPARE(d.bandUpperMHz, upper);
        // The default path makes the name KARVO.dat, so an empty prefix expects just "KARVO.dat]".
        const QString expected = prefix.isEmpty() ? QString("KARVO.dat]") : prefix + "File Name:KARVO.dat]";
        QCOMPARE(QString::fromStdString(BuildMainTitle(d, false)), expected);
    }

    // Only the part after the last slash or backslash appears in the title. A lower-case karvo.dat
    // is shown as given, and the chinese flag swaps "File Name:" for "文件名:".
    void titleNamesTheFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("title");
        QTest::newRow("windows path")
            << "C:\\radio\\site 1.dat" << false << "KARVO: [UHF: 450-490 MHz(M)] [ File Name:site 1.dat]";
        QTest::newRow("unix path") << "/home/dealer/site 2.dat" << false
                                   << "KARVO: [UHF: 450-490 MHz(M)] [ File Name:site 2.dat]";
        QTest::newRow("default name in other case")
            << "karvo.dat" << false << "KARVO: [UHF: 450-490 MHz(M)] [ File Name:karvo.dat]";
        QTest::newRow("chinese") << "KARVO.dat" << true << "KARVO: [UHF: 450-490 MHz(M)] [ 文件名:KARVO.dat]";
        QTest::newRow("empty path") << "" << false << "KARVO: [UHF: 450-490 MHz(M)] [ File Name:]";
    }
    void titleNamesTheFile() {
        QFETCH(QString, path);
        QFETCH(bool, chinese);
        QFETCH(QString, title);
        const Document d = documentFor(0xF8, 0x21, path.toUtf8().constData());
        QCOMPARE(QString::fromStdString(BuildMainTitle(d, chinese)), title);
    }

    // F9/33 keeps its missing blank after the colon in the Chinese title too.
    void chineseTitleWithoutBlankAfterColon() {
        const Document d = documentFor(0xF9, 0x33);
        QCOMPARE(QString::fromStdString(BuildMainTitle(d, true)),
                 QString("KARVO:[UHF: 440-480 MHz(C)] [ 文件名:KARVO.dat]"));
    }

    // GetFileName takes whatever follows the last / or \, whichever comes later, so a trailing
    // separator yields an empty name. Here only the bare default name and the empty path count as
    // never saved.
    void fileNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("neverSaved");
        QTest::newRow("bare") << "KARVO.dat"
                              << "KARVO.dat" << true;
        QTest::newRow("backslash") << "C:\\a\\b.dat"
                                   << "b.dat" << false;
        QTest::newRow("slash") << "/tmp/x/b.dat"
                               << "b.dat" << false;
        QTest::newRow("mixed") << "/tmp\\x/y\\c.dat"
                               << "c.dat" << false;
        QTest::newRow("trailing separator") << "C:\\a\\"
                                            << "" << false;
        QTest::newRow("empty") << ""
                               << "" << true;
    }
    void fileNames() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(bool, neverSaved);
        QCOMPARE(QString::fromStdString(GetFileName(path.toStdString())), name);
        QCOMPARE(IsNeverSavedPath(path.toStdString()), neverSaved);
    }

    void dialogPositionsCoverEveryListedPair() {
        // Every model position 0-5 offers a contiguous range list starting at 0.
        std::map<int, std::set<int>> ranges;
        // insert returns false for a model/range pair already seen, so a duplicate pair fails
        // here.
        for (const auto& row : ModelBandTable())
            QVERIFY(ranges[row.modelPosition].insert(row.rangePosition).second);
        QCOMPARE(int(ranges.size()), 6);
        // With distinct non-negative positions, largest plus one equal to the count means every
        // position from 0 to the largest is present. For example, {0,1,2} passes and {0,2} fails.
        for (const auto& [model, positions] : ranges)
            QCOMPARE(*positions.rbegin() + 1, int(positions.size()));
        // 23 matches the 7 F8, 8 F9 and 8 FC rows with non-zero limits in titlesAndLimits_data.
        QCOMPARE(int(ModelBandTable().size()), 23);
    }
};

QTEST_APPLESS_MAIN(TestModelBandTable)
#include "tst_model_band_table.moc"
