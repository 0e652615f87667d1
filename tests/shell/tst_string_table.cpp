#include "shell_fixture.h"

#include "platform/text.h"
#include "resources/strings.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace karvo;

namespace {

// Every string id the program's sources name: calls of the string lookups, and the rows of the
// caption tables that carry an id.
QMap<int, QString> idsInSources() {
    const QList<QRegularExpression> patterns = {
        QRegularExpression(R"(\bstr\(\s*(\d{4})\b)"),
        QRegularExpression(R"(Strings::get\(\s*(\d{4})\b)"),
        QRegularExpression(R"(\bs\(\s*(\d{4})\s*\))"),                 // short lookup lambdas
        QRegularExpression(R"(\btext\(\s*(\d{4})\s*[,)])"),             // a file's own lookup function
        QRegularExpression(R"(\{\s*Kind::\w+,\s*"\w+",\s*(\d{4})\b)"), // menu rows
        QRegularExpression(R"(\{\s*"\w*",\s*(\d{4}),\s*QStyle::)"),    // toolbar rows
        QRegularExpression(R"(\{\s*\w+::Pos\w+,\s*"[^"]*",\s*"[^"]*",\s*(\d{4})\s*\})"),    // toolbar rows
        QRegularExpression(R"(\{\s*"C\d",\s*(\d{4}),)"),                                    // tree nodes
        QRegularExpression(R"(EditorWindow\(state, windows, \w+, (\d{4})\))"),              // editor captions
        QRegularExpression(R"(\b(?:Word|k\w+)\{(\d{4})\})"),                                // named words
        QRegularExpression(R"(\b\w*(?:Caption|Text|String|Tooltip)Id\w*\s*=\s*(\d{4})\b)"), // named ids
    };
    QMap<int, QString> ids;
    QDirIterator it(test::sourceRoot(), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto& re : patterns)
            for (auto m = re.globalMatch(text); m.hasNext();)
                ids.insert(m.next().captured(1).toInt(), QFileInfo(f.fileName()).fileName());
        // The Window entries are taken as 1040 + k.
        if (text.contains(QRegularExpression(R"(\bstr\(\s*1040\s*\+)")))
            for (int k = 1; k <= 8; ++k)
                ids.insert(1040 + k, QFileInfo(f.fileName()).fileName());
    }
    return ids;
}

bool inRange(int id) {
    return (id >= 1001 && id <= 1264) || (id >= 2001 && id <= 2264) || (id >= 1900 && id <= 1913);
}

} // namespace

class TestStringTable : public QObject {
    Q_OBJECT
private slots:
    void everyIdInTheSourcesExists();
    void languagesPair();
    void texts_data();
    void texts();
    void lookupByLanguage();
};

void TestStringTable::everyIdInTheSourcesExists() {
    const QMap<int, QString> ids = idsInSources();
    QVERIFY(ids.size() > 60); // the scan found the menu table at least
    // One id of every way the sources name one, so that a changed idiom is not silently missed.
    for (int id : {1001, 1047, 1052, 1058, 1075, 1077, 1177, 1186, 1195, 1253, 1900, 1902})
        QVERIFY2(ids.contains(id), qPrintable(QString("the scan no longer finds %1").arg(id)));
    for (auto it = ids.cbegin(); it != ids.cend(); ++it) {
        const int id = it.key();
        QVERIFY2(inRange(id) && id < 2000, qPrintable(QString("%1 in %2").arg(id).arg(it.value())));
        QVERIFY2(Strings::has(id), qPrintable(QString("%1 in %2").arg(id).arg(it.value())));
        if (id < 1900)
            QVERIFY2(Strings::has(id + 1000), qPrintable(QString("%1 in %2").arg(id + 1000).arg(it.value())));
    }
}

void TestStringTable::languagesPair() {
    for (int id = 1000; id < 3000; ++id) {
        if (!Strings::has(id))
            continue;
        QVERIFY2(inRange(id), qPrintable(QString::number(id)));
        if (id >= 1900 && id <= 1913)
            continue;
        const int partner = id < 2000 ? id + 1000 : id - 1000;
        QVERIFY2(Strings::has(partner), qPrintable(QString("%1 without %2").arg(id).arg(partner)));
    }
    for (int id = 2900; id <= 2913; ++id)
        QVERIFY(!Strings::has(id));
}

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
}

void TestStringTable::texts() {
    QFETCH(int, id);
    QTEST(QString::fromStdString(Strings::byId(id)), "text");
}

void TestStringTable::lookupByLanguage() {
    QCOMPARE(str(1077, true), QString::fromUtf8("无"));
    QCOMPARE(str(1077, false), QString("None"));
    QCOMPARE(str(1901, true), QString("DTMF"));
    QCOMPARE(str(1901, false), QString("DTMF"));
}

QTEST_MAIN(TestStringTable)
#include "tst_string_table.moc"
