/*
 * Checks how autodial entries in a RadioImage are read for display and written from typed or
 * pasted text. It also checks how keyboard keys map to autodial characters and how Enter moves the
 * row. Each entry is a 16-byte slot: entry 1 at 0x200, entry 3 at 0x220. The store tests also
 * inspect the neighbouring slots, to show that a write touches only its own 16 bytes. Entry
 * numbers 0, 9 and -3 read as empty and store nothing.
 */
#include "model/autodial_view.h"

#include "support/fixtures.h"

#include <QtTest>

using namespace karvo;
using karvo::test::bytesAt;
using karvo::test::hex;

namespace {
// Writes the bytes one per address from a upward, bypassing the store logic so the read tests
// start from raw slot bytes.
void put(RadioImage& image, int a, const QByteArray& bytes) {
    for (int i = 0; i < bytes.size(); ++i)
        image.set(a + i, static_cast<std::uint8_t>(bytes.at(i)));
}
// Pads the text with spaces to the 16-byte slot width; callers pass at most 16 characters.
QByteArray padded(const char* text) {
    QByteArray b(text);
    return b + QByteArray(16 - b.size(), ' ');
}
} // namespace

class TestAutodialView : public QObject {
    Q_OBJECT
private slots:
    // Reading drops spaces anywhere in the slot. A first byte of FF shows an empty entry even when
    // digits follow it. A byte outside ASCII comes back as the character with that code, so 0xE9
    // returns as é in UTF-8.
    void display_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("spaces dropped") << padded("12 34") << "1234";
        QTest::newRow("spaced digits") << hex("3120322033") + QByteArray(11, ' ') << "123";
        QTest::newRow("first byte FF is empty") << hex("FF313233") + QByteArray(12, ' ') << "";
        QTest::newRow("sixteen characters") << QByteArray("0123456789ABCD*#") << "0123456789ABCD*#";
        QTest::newRow("odd byte shows as its character")
            << hex("31E9") + QByteArray(14, ' ') << QString::fromUtf8("1é");
    }
    void display() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        RadioImage image;
        // Only entry 3 is written; entry 2 is never touched, so it must read as empty.
        put(image, addr::autodialEntry(3), bytes);
        QCOMPARE(QString::fromStdString(AutodialEntryText(image, 3)), text);
        QCOMPARE(AutodialEntryText(image, 2), std::string());
    }

    // Storing keeps digits, * and #, and turns a to d into upper case. It drops spaces, hyphens,
    // other letters and non-ASCII characters, keeps at most 16 characters, and writes 16 FF bytes
    // when nothing is left. The returned string is what was stored: 1 2-3é4信 keeps 1234, padded
    // with 12 spaces.
    void store_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("stored");
        QTest::newRow("single key") << "5" << padded("5") << "5";
        QTest::newRow("123") << "123" << padded("123") << "123";
        QTest::newRow("empty") << "" << QByteArray(16, char(0xFF)) << "";
        QTest::newRow("lower case letters") << "abcd" << padded("ABCD") << "ABCD";
        QTest::newRow("sixteen") << "0123456789ABCD*#" << QByteArray("0123456789ABCD*#")
                                 << "0123456789ABCD*#";
        QTest::newRow("pasted too long")
            << "12345678901234567890" << QByteArray("1234567890123456") << "1234567890123456";
        QTest::newRow("pasted junk left out") << QString::fromUtf8("1 2-3é4信") << padded("1234") << "1234";
        QTest::newRow("only junk empties") << "xyz" << QByteArray(16, char(0xFF)) << "";
    }
    void store() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, stored);
        RadioImage image;
        // The 8 slots around entry 3 are filled with 0x77 so that any stray write shows; 0x210 and
        // 0x230 are the slots just before and after it.
        image.fill(addr::AutodialMemory, 0x80, 0x77);
        const std::string result = StoreAutodialEntry(image, 3, text.toStdString());
        QCOMPARE(QString::fromStdString(result), stored);
        QCOMPARE(bytesAt(image, 0x220, 16), bytes);
        QCOMPARE(bytesAt(image, 0x210, 16), QByteArray(16, char(0x77)));
        QCOMPARE(bytesAt(image, 0x230, 16), QByteArray(16, char(0x77)));
        QCOMPARE(QString::fromStdString(AutodialEntryText(image, 3)), stored);
    }

    void typingThenEscRestores() {
        // Key 5 on entry 3 holding 123, then Esc puts 123 back.
        RadioImage image;
        StoreAutodialEntry(image, 3, "123");
        const std::string old = AutodialEntryText(image, 3);
        // The store rewrites the whole slot, so none of the longer old entry is left behind the
        // single 5.
        StoreAutodialEntry(image, 3, "5");
        QCOMPARE(bytesAt(image, 0x220, 16), padded("5"));
        StoreAutodialEntry(image, 3, old);
        QCOMPARE(bytesAt(image, 0x220, 16), padded("123"));
    }

    // Reading returns the entry without its spaces, so writing that text back stores 1234 tight;
    // re-storing a spaced entry changes its bytes even though its text looks the same.
    void editedSpacedEntryIsStoredTight() {
        RadioImage image;
        put(image, 0x200, padded("12 34"));
        StoreAutodialEntry(image, 1, AutodialEntryText(image, 1));
        QCOMPARE(bytesAt(image, 0x200, 16), padded("1234"));
    }

    // Shift+3 and Shift+8 give # and *, and other shifted digits give nothing. Letters A to D give
    // their upper case with or without Shift. E and space give nothing.
    void gridKeys_data() {
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("typed");
        QTest::newRow("5") << '5' << false << "5";
        QTest::newRow("Shift+3") << '3' << true << "#";
        QTest::newRow("Shift+8") << '8' << true << "*";
        QTest::newRow("Shift+5 nothing") << '5' << true << "";
        QTest::newRow("a") << 'a' << false << "A";
        QTest::newRow("Shift+D") << 'D' << true << "D";
        QTest::newRow("E nothing") << 'E' << false << "";
        QTest::newRow("space nothing") << ' ' << false << "";
    }
    void gridKeys() {
        QFETCH(char, key);
        QFETCH(bool, shift);
        QFETCH(QString, typed);
        const auto c = AutodialGridKey(key, shift);
        QCOMPARE(c ? QString(QChar(*c)) : QString(), typed);
    }

    void entriesOutsideTheMemoryAreLeftAlone() {
        RadioImage image;
        // The 0x44 fill from 0x1F0 spans 0x100 bytes, covering every slot plus bytes on both
        // sides, so a write anywhere near the autodial memory would break the comparison.
        image.fill(0x1F0, 0x100, 0x44);
        const RadioImage before = image;
        for (int n : {0, 9, -3}) {
            QCOMPARE(StoreAutodialEntry(image, n, "123"), std::string());
            QCOMPARE(AutodialEntryText(image, n), std::string());
        }
        QCOMPARE(image, before);
    }

    // Enter moves one row down but stays on row 8, the last entry.
    void enterMovesDown() {
        QCOMPARE(AutodialRowAfterEnter(1), 2);
        QCOMPARE(AutodialRowAfterEnter(7), 8);
        QCOMPARE(AutodialRowAfterEnter(8), 8);
    }
};

QTEST_APPLESS_MAIN(TestAutodialView)
#include "tst_autodial_view.moc"
