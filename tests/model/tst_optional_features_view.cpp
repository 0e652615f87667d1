/*
 * Checks the PTT ID rules of the optional features view. It covers which transmit codes count as
 * missing for the selected mode, and how the two 16-byte codes load, store and filter. It also
 * checks where the view's fields sit in the image. setCode and codeBytes write and read the raw
 * bytes of one code, padding with 0xFF, so each check can set up or inspect the image directly.
 */
#include "model/optional_features_view.h"

#include <QtTest>

using namespace karvo;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Writes TxCodeLength bytes starting at first, filling past the end of bytes with 0xFF, so a short
// or empty array leaves the rest unset.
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
    // The value adds 1 when the begin code is missing and the mode is 0 or 2, and 2 when the end
    // code is missing and the mode is 1 or 2. Modes outside 0-2 give 0, and both codes missing
    // under mode 2 gives 1 + 2 = 3.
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
        // The split literal keeps \xFF from swallowing the following digits into one hex escape. A
        // begin code whose first byte is 0xFF counts as missing even though "12" follows.
        setCode(image, addr::BeginTxCode,
                begin ? QByteArray("\xFF"
                                   "12",
                                   3)
                      : QByteArray("12"));
        // An empty array leaves all sixteen end bytes at 0xFF.
        setCode(image, addr::EndTxCode, end ? QByteArray() : QByteArray("#"));
        QCOMPARE(PttIdCodeMissing(image), value);
        // With the mode the list shows, the stored mode byte plays no part.
        image.set(addr::PttIdMode, static_cast<std::uint8_t>(mode == 0 ? 1 : 0));
        QCOMPARE(PttIdCodeMissing(image, mode), value);
    }

    // Index 0 is the begin code at BeginTxCode and index 1 the end code at EndTxCode.
    void codesLoadSkippingUnsetBytesAndStoreCompacted() {
        RadioImage image;
        setCode(image, addr::BeginTxCode,
                QByteArray("12\xFF"
                           "34",
                           5));
        // The 0xFF in the middle is skipped on load, giving "1234", and the store writes it back
        // packed to the front.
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
        // Forty digits are cut to sixteen. The byte just past the begin code, the first end-code
        // byte, keeps its 0x55.
        StorePttCode(image, 0, std::string(40, '7'));
        QCOMPARE(codeBytes(image, addr::BeginTxCode), QByteArray(16, '7'));
        QCOMPARE(image.at(addr::EndTxCode), std::uint8_t(0x55));
    }

    // Keeps digits, * and #, plus A-D in either case as upper case, and drops everything else
    // before capping the length at 16. In the last row the seventeenth kept character, the final
    // 1, is lost.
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

    // The second code starts 16 bytes after the first, at 0x150.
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
