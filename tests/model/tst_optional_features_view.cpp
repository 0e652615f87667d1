#include "model/channel_codec.h"
#include "model/optional_features_view.h"
#include "support/plain_grid.h"

#include <QtTest>

using namespace karvo;
using karvo::test::PlainGrid;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void setCode(RadioImage& image, int first, const QByteArray& bytes) {
    for (int i = 0; i < addr::TxCodeLength; ++i)
        image.set(first + i, i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0xFF);
}

QByteArray codeBytes(const RadioImage& image, int first) {
    QByteArray out;
    for (int i = 0; i < addr::TxCodeLength; ++i)
        out.append(char(image.at(first + i)));
    return out;
}

} // namespace

class TestOptionalFeaturesView : public QObject {
    Q_OBJECT
private slots:
    void missingValue_data() {
        QTest::addColumn<bool>("begin");
        QTest::addColumn<bool>("end");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("value");
        QTest::newRow("BOT, begin missing") << true << false << 0 << 1;
        QTest::newRow("BOT, end missing") << false << true << 0 << 0;
        QTest::newRow("EOT, both missing") << true << true << 1 << 2;
        QTest::newRow("EOT, begin missing") << true << false << 1 << 0;
        QTest::newRow("Both, end missing") << false << true << 2 << 2;
        QTest::newRow("Both, both missing") << true << true << 2 << 3;
        QTest::newRow("Both, present") << false << false << 2 << 0;
        QTest::newRow("unset mode") << true << true << 0xFF << 0;
        QTest::newRow("unknown mode") << true << true << 3 << 0;
    }
    void missingValue() {
        QFETCH(bool, begin);
        QFETCH(bool, end);
        QFETCH(int, mode);
        QFETCH(int, value);
        QCOMPARE(PttIdMissingValue(begin, end, mode), value);
        // The image rule looks at the mode byte and the first byte of each code only.
        RadioImage image;
        image.set(addr::PttIdMode, static_cast<std::uint8_t>(mode));
        setCode(image, addr::BeginTxCode,
                begin ? QByteArray("\xFF"
                                   "12",
                                   3)
                      : QByteArray("12"));
        setCode(image, addr::EndTxCode, end ? QByteArray() : QByteArray("#"));
        QCOMPARE(PttIdCodeMissing(image), value);
        // With the mode the list shows, the stored mode byte plays no part.
        image.set(addr::PttIdMode, static_cast<std::uint8_t>(mode == 0 ? 1 : 0));
        QCOMPARE(PttIdCodeMissing(image, mode), value);
    }

    void codesLoadSkippingUnsetBytesAndStoreCompacted() {
        RadioImage image;
        setCode(image, addr::BeginTxCode,
                QByteArray("12\xFF"
                           "34",
                           5));
        QCOMPARE(q(LoadedPttCode(image, 0)), QString("1234"));
        StorePttCode(image, 0, LoadedPttCode(image, 0));
        QCOMPARE(codeBytes(image, addr::BeginTxCode), QByteArray("1234") + QByteArray(12, '\xFF'));
        // A shorter code leaves none of the longer one behind; an empty one is sixteen 0xFF.
        setCode(image, addr::EndTxCode, "12345");
        StorePttCode(image, 1, "123");
        QCOMPARE(codeBytes(image, addr::EndTxCode), QByteArray("123") + QByteArray(13, '\xFF'));
        StorePttCode(image, 1, "");
        QCOMPARE(codeBytes(image, addr::EndTxCode), QByteArray(16, '\xFF'));
        // Never past its own 16 bytes.
        image.set(addr::EndTxCode, 0x55);
        StorePttCode(image, 0, std::string(40, '7'));
        QCOMPARE(codeBytes(image, addr::BeginTxCode), QByteArray(16, '7'));
        QCOMPARE(image.at(addr::EndTxCode), std::uint8_t(0x55));
    }

    void codeFilter_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits and signs") << "0123456789*#"
                                          << "0123456789*#";
        QTest::newRow("lower case a-d") << "abcd"
                                        << "ABCD";
        QTest::newRow("other letters, blanks") << "e E+ x1"
                                               << "1";
        QTest::newRow("paste beyond 16") << QString(30, '9') << QString(16, '9');
        QTest::newRow("counted after filtering") << "1-2-3-4-5-6-7-8-9-0-A-B-C-D-*-#-1"
                                                 << "1234567890ABCD*#";
    }
    void codeFilter() {
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QCOMPARE(q(FilterPttCode(input.toStdString())), kept);
    }

    void cellTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("full"); // "-" leaves the cell
        QTest::newRow("DTMF 0") << 0 << 0 << "Off"
                                << "Off";
        QTest::newRow("DTMF 1") << 0 << 1 << "On"
                                << "On";
        QTest::newRow("DTMF 10") << 0 << 10 << "On"
                                 << "On";
        QTest::newRow("DTMF 15") << 0 << 15 << "Off"
                                 << "On";
        QTest::newRow("FleetCall 0") << 1 << 0 << "Off"
                                     << "Off";
        QTest::newRow("FleetCall 1") << 1 << 1 << "Own"
                                     << "Own";
        QTest::newRow("FleetCall 2") << 1 << 2 << "Own"
                                     << "Fleet List 1";
        QTest::newRow("FleetCall 9") << 1 << 9 << "Own"
                                     << "Fleet List 8";
        QTest::newRow("FleetCall 10") << 1 << 10 << "Own"
                                      << "-";
        QTest::newRow("FleetCall 11") << 1 << 11 << "Off"
                                      << "-";
        QTest::newRow("FleetCall 15") << 1 << 15 << "Off"
                                      << "-";
        QTest::newRow("no type") << 0xFF << 1 << "-"
                                 << "-";
    }
    void cellTexts() {
        QFETCH(int, type);
        QFETCH(int, selection);
        QFETCH(QString, pass);
        QFETCH(QString, full);
        const auto show = [](const std::optional<std::string>& t) { return t ? q(*t) : QString("-"); };
        QCOMPARE(show(PttIdTypePassText(type, selection, false)), pass);
        QCOMPARE(show(PttIdFullText(type, selection, false)), full);
    }

    void chineseCellTexts() {
        QCOMPARE(q(*PttIdTypePassText(0, 1, true)), QString::fromUtf8("开"));
        QCOMPARE(q(*PttIdTypePassText(1, 0, true)), QString::fromUtf8("关"));
        QCOMPARE(q(*PttIdTypePassText(1, 1, true)), QString::fromUtf8("自身"));
        QCOMPARE(q(*PttIdFullText(1, 4, true)), QString::fromUtf8("队列表 3"));
    }

    void columnRewrite_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("full");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QStringList>("cells"); // column 9 of rows 1 to 16
        QTest::addColumn<int>("written");
        const QString x = "x";
        // Byte 14 of channels 1-5: B0, B1, B3, BB, FF; channels 6-16 have no RX cell.
        QStringList rest;
        for (int i = 6; i <= 16; ++i)
            rest << x;
        QTest::newRow("DTMF pass") << 0 << false << 16
                                   << (QStringList{"Off", "On", "On", "Off", "Off"} + rest) << 5;
        QTest::newRow("DTMF full") << 0 << true << 16 << (QStringList{"Off", "On", "On", "On", "On"} + rest)
                                   << 5;
        QTest::newRow("FleetCall pass")
            << 1 << false << 16 << (QStringList{"Off", "Own", "Own", "Off", "Off"} + rest) << 5;
        QTest::newRow("FleetCall full")
            << 1 << true << 16 << (QStringList{"Off", "Own", "Fleet List 2", x, x} + rest) << 3;
        QTest::newRow("8 channels") << 0 << false << 3 << (QStringList{"Off", "On", "On", x, x} + rest) << 3;
        QTest::newRow("no type") << 0xFF << true << 16 << (QStringList{x, x, x, x, x} + rest) << 0;
    }
    void columnRewrite() {
        QFETCH(int, type);
        QFETCH(bool, full);
        QFETCH(int, channels);
        QFETCH(QStringList, cells);
        QFETCH(int, written);
        RadioImage image;
        PlainGrid grid;
        grid.fillAll("x");
        for (int r = 6; r <= 16; ++r)
            grid.setCellText(r, ColRxFreq, "");
        const std::uint8_t bytes[] = {0xB0, 0xB1, 0xB3, 0xBB, 0xFF};
        for (int n = 1; n <= 5; ++n)
            image.set(addr::channelRecord(n) + 14, bytes[n - 1]);
        QCOMPARE(RewritePttIdColumn(grid, image, type, full, channels, false), written);
        QStringList got;
        for (int r = 1; r <= 16; ++r)
            got << q(grid.cellText(r, ColPttId));
        QCOMPARE(got, cells);
        QCOMPARE(q(grid.cellText(1, ColRxFreq)), QString("x")); // other columns untouched
    }

    void viewFieldsSitAtTheirAddresses() {
        const OptionalFeaturesView v;
        QCOMPARE(v.rxAudioSensitivity.address, 0x12A);
        QCOMPARE(v.broadcastRadio.address, 0x12E);
        QCOMPARE(v.totSteps.address, 0x130);
        QCOMPARE(v.pttIdType.address, 0x133);
        QCOMPARE(v.voxGainLevel.address, 0x13A);
        QCOMPARE(v.cloneMode.address, 0x13E);
        QCOMPARE(v.txCode(0).address, 0x140);
        QCOMPARE(v.txCode(1).address, 0x150);
        QCOMPARE(v.txCode(1).length, 16);
    }
};

QTEST_APPLESS_MAIN(TestOptionalFeaturesView)
#include "tst_optional_features_view.moc"
