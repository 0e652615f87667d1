#include "model/tone_list.h"

#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

using namespace karvo;

class TestToneList : public QObject {
    Q_OBJECT
private slots:
    // Normal and inverted halves sit 107 apart, so D017N at 51 pairs with D017I at 158, and D754N
    // at 157 with D754I at 264.
    void positions_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("first QT") << 1 << "67.0";
        QTest::newRow("second QT") << 2 << "69.3";
        QTest::newRow("100.0") << 13 << "100.0";
        QTest::newRow("last QT") << 50 << "254.1";
        QTest::newRow("first DQT") << 51 << "D017N";
        QTest::newRow("D050N") << 60 << "D050N";
        QTest::newRow("D065N") << 64 << "D065N";
        QTest::newRow("D645N") << 146 << "D645N";
        QTest::newRow("last normal") << 157 << "D754N";
        QTest::newRow("first inverted") << 158 << "D017I";
        QTest::newRow("D065I") << 171 << "D065I";
        QTest::newRow("last inverted") << 264 << "D754I";
    }
    void positions() {
        QFETCH(int, position);
        QFETCH(QString, text);
        ToneList list;
        BuildToneList(list, false);
        QCOMPARE(int(list.size()), 265);
        QCOMPARE(QString::fromStdString(list[std::size_t(position)]), text);
    }

    void firstEntryFollowsLanguage() {
        ToneList english, chinese;
        BuildToneList(english, false);
        BuildToneList(chinese, true);
        QCOMPARE(QString::fromStdString(english[0]), QString("None"));
        QCOMPARE(QString::fromStdString(chinese[0]), QString("无"));
        // Only entry 0 depends on the language; every later entry must be identical.
        QVERIFY(std::equal(english.begin() + 1, english.end(), chinese.begin() + 1));
    }

    void halvesAreAlignedAndUnique() {
        ToneList list;
        BuildToneList(list, false);
        for (int p = 51; p <= 157; ++p) {
            QString normal = QString::fromStdString(list[std::size_t(p)]);
            // Offset 107 is 158 - 51, the start of the inverted half relative to the normal one.
            QString inverted = QString::fromStdString(list[std::size_t(p + 107)]);
            QVERIFY(normal.endsWith('N') && inverted.endsWith('I'));
            QCOMPARE(normal.chopped(1), inverted.chopped(1));
        }
        // Collecting all 265 texts into a set must keep 265 of them, so no text repeats.
        QCOMPARE(int(std::set<std::string>(list.begin(), list.end()).size()), 265);
    }

    // Catches a mistyped entry: the QT tones rise with one decimal digit, the DQT codes rise and
    // are octal.
    void textsAreWellFormedAndAscending() {
        ToneList list;
        BuildToneList(list, false);
        double lastTone = 0;
        for (int p = 1; p <= 50; ++p) {
            const QString text = QString::fromStdString(list[std::size_t(p)]);
            QVERIFY2(QRegularExpression("^[1-9][0-9]{1,2}\\.[0-9]$").match(text).hasMatch(),
                     qPrintable(text));
            // Each tone must be strictly greater than the one before it.
            QVERIFY2(text.toDouble() > lastTone, qPrintable(text));
            lastTone = text.toDouble();
        }
        int lastCode = -1;
        for (int p = 51; p <= 157; ++p) {
            const QString text = QString::fromStdString(list[std::size_t(p)]);
            QVERIFY2(QRegularExpression("^D[0-7]{3}N$").match(text).hasMatch(), qPrintable(text));
            // The three digits are read in base 8, so D065 gives 53, and each code must exceed the
            // last.
            const int code = text.mid(1, 3).toInt(nullptr, 8);
            QVERIFY2(code > lastCode, qPrintable(text));
            lastCode = code;
        }
    }

    void rebuildReplacesTheList() {
        // The list starts with a stale entry and a Chinese build, so the English build must
        // replace the contents rather than append to them.
        ToneList list{"stale"};
        BuildToneList(list, true);
        BuildToneList(list, false);
        QCOMPARE(int(list.size()), 265);
        QCOMPARE(QString::fromStdString(list[0]), QString("None"));
    }
};

QTEST_APPLESS_MAIN(TestToneList)
#include "tst_tone_list.moc"
