#include "model/embedded_message_view.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::hex;

namespace {
// Copies the bytes into the image one at a time, starting at address a. Tests use it to lay down
// arbitrary byte runs that fill cannot express.
void put(RadioImage& image, int a, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        image.set(a + i, static_cast<std::uint8_t>(bytes.at(i)));
}
// Decodes the string as UTF-8, which matches text.toStdString() on the way in, so non-ASCII
// results can be compared as QStrings.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

class TestEmbeddedMessageView : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the line number, the text handed to the store, the 32 bytes expected at that
    // line, and the text the store reports back. In "33 characters are cut", 33 'y' become 32
    // bytes with no room for an FF terminator, and only 32 characters come back.
    void store_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("stored");
        const QByteArray ff(32, char(0xFF));
        QTest::newRow("five letters")
            << 1 << "HELLO" << hex("48454C4C4F") + QByteArray(27, char(0xFF)) << "HELLO";
        QTest::newRow("empty line 2") << 2 << "" << ff << "";
        QTest::newRow("32 characters fill the line")
            << 1 << QString(32, 'x') << QByteArray(32, 'x') << QString(32, 'x');
        QTest::newRow("33 characters are cut")
            << 2 << QString(33, 'y') << QByteArray(32, 'y') << QString(32, 'y');
        QTest::newRow("Latin-1 one to one")
            << 1 << QString::fromUtf8("Café ±") << hex("436166E920B1") + QByteArray(26, char(0xFF))
            << QString::fromUtf8("Café ±");
        // A character outside the set is skipped, not replaced, so "A信B" stores 41 42 followed by
        // 30 bytes of 0xFF.
        QTest::newRow("wide characters left out")
            << 1 << QString::fromUtf8("A信B") << hex("4142") + QByteArray(30, char(0xFF)) << "AB";
        // U+00FF is refused because its Latin-1 byte is the end marker, so storing it would cut
        // the line short when it is loaded.
        QTest::newRow("U+00FF would end the line")
            << 1 << QString::fromUtf8("AÿB") << hex("4142") + QByteArray(30, char(0xFF)) << "AB";
    }
    void store() {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, stored);
        RadioImage image;
        // 0x300..0x33F covers both lines, and 0x2FF and 0x340 are the neighbouring bytes on either
        // side.
        image.fill(0x300, 0x40, 0x55);
        image.set(0x2FF, 0x11);
        image.set(0x340, 0x22);
        const std::string result = StoreEmbeddedMessageLine(image, line, text.toStdString());
        QCOMPARE(q(result), stored);
        // The stored line must match exactly. The next check uses 3 - line to reach the other line
        // (1 gives 2, 2 gives 1), which must still hold 0x55.
        QCOMPARE(bytesAt(image, EmbeddedMessageView::lineAddress(line), 32), bytes);
        // Nothing outside the line.
        QCOMPARE(bytesAt(image, EmbeddedMessageView::lineAddress(3 - line), 32), QByteArray(32, char(0x55)));
        QCOMPARE(int(image.at(0x2FF)), 0x11);
        QCOMPARE(int(image.at(0x340)), 0x22);
        // What is stored loads back as shown.
        QCOMPARE(q(EmbeddedMessageLine(image, line)), stored);
    }

    void load_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("stops at the first FF") << hex("4142FF43") << "AB";
        QTest::newRow("all FF") << QByteArray(32, char(0xFF)) << "";
        QTest::newRow("32 characters, no FF") << QByteArray(32, 'z') << QString(32, 'z');
        QTest::newRow("high bytes as Latin-1") << hex("E9FCFF") << QString::fromUtf8("éü");
    }
    void load() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        RadioImage image;
        image.fill(0x300, 0x40, 0xFF);
        put(image, 0x300, bytes);
        image.set(0x320, 'Q');
        QCOMPARE(q(EmbeddedMessageLine(image, 1)), text);
        QCOMPARE(q(EmbeddedMessageLine(image, 2)), QString("Q"));
    }

    void reStoringDropsBytesAfterTheFirstFF() {
        RadioImage image;
        put(image, 0x300, hex("4142FF43"));
        // Loading stops at the FF, so 'C' is lost on the round trip and the store pads with FF
        // from the third byte on.
        StoreEmbeddedMessageLine(image, 1, EmbeddedMessageLine(image, 1));
        QCOMPARE(bytesAt(image, 0x300, 32), hex("4142") + QByteArray(30, char(0xFF)));
    }

    void loadedControlBytesSurviveAStore() {
        RadioImage image;
        put(image, 0x300, hex("41850942"));
        // MessageLineInput drops tabs and IsMessageCharacter rejects U+0085, yet a load followed
        // by a store writes 0x85 and 0x09 back unchanged. The store itself therefore does not
        // filter what a load produced.
        StoreEmbeddedMessageLine(image, 1, EmbeddedMessageLine(image, 1));
        QCOMPARE(bytesAt(image, 0x300, 5), hex("41850942FF"));
    }

    void input_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Hello"
                               << "Hello";
        QTest::newRow("Chinese left out") << QString::fromUtf8("你好A") << "A";
        QTest::newRow("controls left out") << "A\tB\nC"
                                           << "ABC";
        // A paste longer than 32 characters keeps only its first 32.
        QTest::newRow("paste cut at 32") << QString(40, 'k') << QString(32, 'k');
        QTest::newRow("Latin-1 kept") << QString::fromUtf8("Ñandú") << QString::fromUtf8("Ñandú");
        QTest::newRow("emoji left out") << QString::fromUtf8("a😀b") << "ab";
    }
    void input() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(q(MessageLineInput(typed.toStdString())), kept);
    }

    void otherLinesAreLeftAlone() {
        RadioImage image;
        image.fill(0x2E0, 0x80, 0x44);
        const RadioImage before = image;
        for (int line : {0, 3}) {
            QCOMPARE(StoreEmbeddedMessageLine(image, line, "HI"), std::string());
            QCOMPARE(EmbeddedMessageLine(image, line), std::string());
        }
        QCOMPARE(image, before);
    }

    void characterSet() {
        QVERIFY(IsMessageCharacter(U' '));
        QVERIFY(IsMessageCharacter(U'~'));
        QVERIFY(IsMessageCharacter(U'\u00E9'));
        // U+00FF is the end-marker byte, U+0085 and 0x7F are control codes, and U+4FE1 has no
        // Latin-1 byte. By contrast, é is in the set.
        QVERIFY(!IsMessageCharacter(U'\u00FF'));
        QVERIFY(!IsMessageCharacter(U'\u0085'));
        QVERIFY(!IsMessageCharacter(U'\u4FE1'));
        QVERIFY(!IsMessageCharacter(U'\x7F'));
    }
};

QTEST_APPLESS_MAIN(TestEmbeddedMessageView)
#include "tst_embedded_message_view.moc"
