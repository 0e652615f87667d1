/*
 * Checks the text table behind Strings and the str() lookup built on it. languagesPair scans ids
 * 1000–2999. It requires every present id to sit in an allowed block and, outside the neutral
 * block 1900–1913, to have a partner exactly 1000 away. texts compares stored texts exactly, so
 * blanks, '&' access keys, full-width marks and %1 places all count. lookupByLanguage checks that
 * the boolean picks the Chinese or the English text.
 */
#include "shell_fixture.h"

#include "platform/text.h"
#include "resources/strings.h"

#include <QTest>

using namespace karvo;

namespace {

// Allowed blocks, bounds included: 1001–1264 and 1301–1399 hold the Chinese texts, 2001–2264 and
// 2301–2399 the English ones, and 1900–1913 the texts shared by both. For example, 1264 passes and
// 1265 fails.
bool inRange(int id) {
    return (id >= 1001 && id <= 1264) || (id >= 2001 && id <= 2264) || (id >= 1900 && id <= 1913) ||
           (id >= 1301 && id <= 1399) || (id >= 2301 && id <= 2399);
}

} // namespace

class TestStringTable : public QObject {
    Q_OBJECT
private slots:
    void languagesPair();
    void texts_data();
    void texts();
    void lookupByLanguage();
};

void TestStringTable::languagesPair() {
    // The scan covers both language blocks, so every id the table has in 1000–2999 is checked
    // against the allowed blocks.
    for (int id = 1000; id < 3000; ++id) {
        if (!Strings::has(id))
            continue;
        QVERIFY2(inRange(id), qPrintable(QString::number(id)));
        // Neutral ids serve both languages, so there is no partner to look for.
        if (id >= 1900 && id <= 1913)
            continue;
        // Chinese ids pair upward and English ids downward: 1041 looks for 2041, and 2153 looks
        // for 1153.
        const int partner = id < 2000 ? id + 1000 : id - 1000;
        QVERIFY2(Strings::has(partner), qPrintable(QString("%1 without %2").arg(id).arg(partner)));
    }
    // The neutral block has no English copy, so 2900–2913 must stay empty.
    for (int id = 2900; id <= 2913; ++id)
        QVERIFY(!Strings::has(id));
}

// Rows pick texts whose details are easily lost on the way through the table. Non-ASCII literals
// go through fromUtf8, while ASCII rows rely on QString's const char* constructor.
void TestStringTable::texts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("access key") << 1001 << QString::fromUtf8("文件(&F)");
    QTest::newRow("access key, English") << 2008 << "E&xit";
    QTest::newRow("leading blank") << 1041 << QString::fromUtf8(" 可选功能");
    QTest::newRow("leading blank, English") << 2048 << " Channel Edit";
    QTest::newRow("full-width plus") << 1153 << QString::fromUtf8("优先＋当前通话");
    QTest::newRow("trailing blank") << 2153 << "Priority + Talk Back ";
    QTest::newRow("full-width question mark") << 1262 << QString::fromUtf8("数据已被修改，继续写入？");
    QTest::newRow("read caption") << 2186 << "Read data from radio";
    QTest::newRow("write caption") << 1187 << QString::fromUtf8("向对讲机写入数据");
    QTest::newRow("mode frame") << 1118 << QString::fromUtf8("模式");
    QTest::newRow("neutral") << 1903 << "VOX1";
    QTest::newRow("neutral with blank") << 1912 << "DTMF DEC(159D)";
    QTest::newRow("free area") << 1078 << QString::fromUtf8("空位(Bytes):");
    QTest::newRow("key function") << 2139 << "Squelch Off Momentary";
    QTest::newRow("apostrophe") << 2239 << "Low'";
    QTest::newRow("entry with brackets") << 1044 << QString::fromUtf8(" DTMF(双音多频)");
    QTest::newRow("hidden item") << 2007 << "Print Pre&view";
    QTest::newRow("tree node") << 1195 << QString::fromUtf8(" 信道信息");
    QTest::newRow("tree caption") << 2194 << "Tree View";
    QTest::newRow("no access key in Chinese") << 1204 << QString::fromUtf8("宽带(W)");
    QTest::newRow("access key in English") << 2204 << "&Wide";
    QTest::newRow("blank inside") << 1175 << QString::fromUtf8("D 码");
    QTest::newRow("leading digit") << 1181 << QString::fromUtf8("2数据发射调制延迟时间[毫秒]");
    QTest::newRow("as written") << 2262 << "Datas have been modified,go on?";
    QTest::newRow("last neutral") << 1913 << "DTMF ENC(159D)";
    QTest::newRow("own text") << 1301 << QString::fromUtf8("此端口没有设备");
    QTest::newRow("own text, English") << 2301 << "No device for this port";
    QTest::newRow("own text with a place") << 1302 << QString::fromUtf8("设备 %1 已被移除。");
    QTest::newRow("own text with a place, English") << 2303 << "The device %1 was disconnected.";
    QTest::newRow("file error") << 1320 << QString::fromUtf8("没有权限");
    QTest::newRow("file error, English") << 2320 << "Permission denied";
    QTest::newRow("file error with two places") << 1339 << QString::fromUtf8("%1（错误 %2）");
    QTest::newRow("file error with two places, English") << 2339 << "%1 (error %2)";
    // Two lines, straight quotes and one plain comma among the full-width ones, as the box shows them.
    QTest::newRow("printer missing")
        << 1340
        << QString::fromUtf8(
               "打印之前必须已经安装打印机。\n要安装打印机，请单击\"开始\"，指向\"设置\",选定\"打印机\"，"
               "然后再双击\"添加打印机\"。");
    QTest::newRow("printer missing, English")
        << 2340
        << QString(
               "You must install a printer before printing.\nTo install a printer, click \"Start\", point to "
               "\"Settings\", select \"Printers\", and then double-click \"Add Printer\".");
}

void TestStringTable::texts() {
    QFETCH(int, id);
    // The comparison is exact, so a trimmed leading or trailing blank fails the row.
    QTEST(QString::fromStdString(Strings::byId(id)), "text");
}

void TestStringTable::lookupByLanguage() {
    QCOMPARE(str(StringId::None, true), QString::fromUtf8("无"));
    QCOMPARE(str(StringId::None, false), QString("None"));
    // TestDTMF gives the same text in both languages, unlike None.
    QCOMPARE(str(StringId::TestDTMF, true), QString("DTMF"));
    QCOMPARE(str(StringId::TestDTMF, false), QString("DTMF"));
    // A named Chinese id finds its English text under id + 1000.
    QCOMPARE(str(StringId::Close, false), QString("&Close"));
    // This is compared with table entry 1048 rather than a literal, so the check follows whatever
    // text that entry holds.
    QCOMPARE(str(StringId::WindowChannelEdit, true), QString::fromUtf8(Strings::byId(1048).c_str()));
    // The program's own texts pair the same way.
    QCOMPARE(str(StringId::PortStoppedResponding, true), QString::fromUtf8("端口停止响应"));
    QCOMPARE(str(StringId::PortStoppedResponding, false), QString("The port stopped responding"));
}

QTEST_MAIN(TestStringTable)
#include "tst_string_table.moc"
