/*
 * Checks the mapping between stored PF key bytes and positions in the key function list, in both
 * directions. It also checks how a load-then-store round trip through KeyFunctionsView treats
 * bytes that have no list item. KeyFunctionIndex turns a byte into an index, KeyFunctionByte turns
 * an index back into a byte or nothing, and KeyFunctionStringId gives the string id for an index.
 */
#include "model/key_functions_view.h"

#include <QtTest>

using namespace karvo;

class TestKeyFunctionsView : public QObject {
    Q_OBJECT
private slots:
    // 0xFF maps to index 0, bytes 0 and 1 both map to index 1, bytes 2-11 map to themselves, and
    // any other byte gives -1.
    void load_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("index");
        QTest::newRow("FF None") << 0xFF << 0;
        QTest::newRow("0 Autodial") << 0 << 1;
        QTest::newRow("1 Autodial") << 1 << 1;
        QTest::newRow("2 Key Lock") << 2 << 2;
        QTest::newRow("10 Squelch Off Momentary") << 10 << 10;
        QTest::newRow("11 Temporary Delete") << 11 << 11;
        QTest::newRow("12 no item") << 12 << -1;
        QTest::newRow("254 no item") << 254 << -1;
    }
    void load() {
        QFETCH(int, byte);
        QFETCH(int, index);
        QCOMPARE(KeyFunctionIndex(byte), index);
    }

    // Index 1 stores 0, so a stored 1 cannot survive a round trip unchanged.
    void store_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("byte");
        QTest::newRow("None") << 0 << 0xFF;
        QTest::newRow("Autodial") << 1 << 0;
        QTest::newRow("Key Lock") << 2 << 2;
        QTest::newRow("Squelch Off Momentary") << 10 << 10;
        QTest::newRow("Temporary Delete") << 11 << 11;
    }
    void store() {
        QFETCH(int, index);
        QFETCH(int, byte);
        QCOMPARE(KeyFunctionByte(index), std::optional<std::uint8_t>(static_cast<std::uint8_t>(byte)));
    }

    // Byte 200 loads as -1, which stores as no value, so the guarded write is skipped and the byte
    // stays as it was.
    void noSelectionKeepsTheByte() {
        QVERIFY(!KeyFunctionByte(-1).has_value());
        QVERIFY(!KeyFunctionByte(12).has_value());
        RadioImage image;
        image.set(addr::Pf2Function, 200);
        const KeyFunctionsView view;
        if (const auto b = KeyFunctionByte(KeyFunctionIndex(view.key(1).get(image))))
            view.key(1).set(image, *b);
        QCOMPARE(int(image.at(addr::Pf2Function)), 200);
    }

    // Byte 1 loads as index 1 and stores back as 0. Key 0 reads the PF1 byte and key 1 sits at the
    // PF2 address.
    void leavingTheListRewritesAutodialAsZero() {
        RadioImage image;
        image.set(addr::Pf1Function, 1);
        const KeyFunctionsView view;
        view.key(0).set(image, *KeyFunctionByte(KeyFunctionIndex(view.key(0).get(image))));
        QCOMPARE(int(image.at(addr::Pf1Function)), 0);
        QCOMPARE(view.key(1).address, addr::Pf2Function);
    }

    // Indexes past 11 give string id 0.
    void itemStrings() {
        QCOMPARE(KeyFunctionStringId(0), 1077);
        QCOMPARE(KeyFunctionStringId(1), 1130);
        QCOMPARE(KeyFunctionStringId(11), 1140);
        QCOMPARE(KeyFunctionStringId(12), 0);
    }
};

QTEST_APPLESS_MAIN(TestKeyFunctionsView)
#include "tst_key_functions_view.moc"
