#include "shell_fixture.h"

#include "platform/help_service.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace karvo;
using karvo::test::Shell;

namespace {

class RecordingHelp : public platform::HelpService {
public:
    RecordingHelp() { setRoot(test::helpRoot()); }
    QStringList opened;

protected:
    void openUrl(const QUrl& url) override { opened << QDir(root()).relativeFilePath(url.toLocalFile()); }
};

const QStringList kTopics{"general",  "chinfo",   "chedit",    "optfeatures", "keyassign", "scaninfo",
                          "testfreq", "embmsg",   "dtmf",      "fleetcall",   "modelinfo", "treeview",
                          "language", "commport", "radioinfo", "print",       "readradio", "writeradio"};

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void init() { platform::setHelpService(&help_); }
    void cleanup() {
        platform::setHelpService(nullptr);
        help_.opened.clear();
    }

    void everyTopicHasAPage_data();
    void everyTopicHasAPage();
    void openTopic_data();
    void openTopic();
    void contextMap_data();
    void contextMap();
    void everyMenuContextHasAPage();
    void f1OnHighlightedMenuItem_data();
    void f1OnHighlightedMenuItem();
    void f1OnFocusedControl();
    void f1UsesSelectedHelpFile();
    void helpTopicsOpensGeneral();
    void pageNoProgramCanShowIsReported_data();
    void pageNoProgramCanShowIsReported();

private:
    RecordingHelp help_;
};

void TestHelp::everyTopicHasAPage_data() {
    QTest::addColumn<QString>("topic");
    for (const QString& t : kTopics)
        QTest::newRow(qPrintable(t)) << t;
}

void TestHelp::everyTopicHasAPage() {
    QFETCH(QString, topic);
    for (bool chinese : {false, true}) {
        QFile page(help_.topicPath(chinese, topic));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(html.contains(chinese ? "lang=\"zh-CN\"" : "lang=\"en\""));
        QVERIFY(html.contains("<h1>"));
    }
}

void TestHelp::openTopic_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("English port page") << false << "commport" << QStringList{"KARVO_e/html/commport.htm"};
    QTest::newRow("Chinese port page") << true << "commport" << QStringList{"KARVO_c/html/commport.htm"};
    QTest::newRow("read page") << false << "readradio" << QStringList{"KARVO_e/html/readradio.htm"};
    QTest::newRow("missing page") << false << "nosuchpage" << QStringList{};
    QTest::newRow("no topic") << true << "" << QStringList{};
}

void TestHelp::openTopic() {
    QFETCH(bool, chinese);
    QFETCH(QString, topic);
    OpenHelpTopic(nullptr, topic, chinese);
    QTEST(help_.opened, "opened");
}

void TestHelp::contextMap_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("topic");
    QTest::newRow("menu title") << 2 << "general";
    QTest::newRow("model information") << 3 << "modelinfo";
    QTest::newRow("print") << 2500 << "print";
    QTest::newRow("grid column 5") << 4105 << "chinfo";
    QTest::newRow("channel editor box") << 4112 << "chedit";
    QTest::newRow("scan") << 4400 << "scaninfo";
    QTest::newRow("read") << 5100 << "readradio";
    QTest::newRow("write") << 5200 << "writeradio";
    QTest::newRow("tree view") << 8100 << "treeview";
    QTest::newRow("close all") << 9500 << "general";
    QTest::newRow("unknown") << 1 << "";
}

void TestHelp::contextMap() {
    QFETCH(int, context);
    for (bool chinese : {false, true})
        QTEST(help_.topicForContext(chinese, context), "topic");
}

void TestHelp::everyMenuContextHasAPage() {
    Shell s;
    int checked = 0;
    for (QAction* a : s.window->findChildren<QAction*>()) {
        const int id = a->property("helpContext").toInt();
        if (!id)
            continue;
        for (bool chinese : {false, true}) {
            const QString topic = help_.topicForContext(chinese, id);
            QVERIFY2(!topic.isEmpty(), qPrintable(a->objectName()));
            QVERIFY(QFile::exists(help_.topicPath(chinese, topic)));
        }
        ++checked;
    }
    QVERIFY(checked > 0);
}

// F1 on each menu item opens its page; hidden items are shown first, as a model that offers them
// would show them.
void TestHelp::f1OnHighlightedMenuItem_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("opened");
    const char* const rows[][3] = {
        {"MnuFile", "MnuFileNew", "general"},
        {"MnuFile", "MnuFileOpen", "general"},
        {"MnuFile", "MnuFileSave", "general"},
        {"MnuFile", "MnuFileSaveAs", "general"},
        {"MnuFile", "MnuFilePrint", "print"},
        {"MnuFile", "MnuFilePreview", "print"},
        {"MnuFile", "MnuFileExit", "general"},
        {"MnuModel", "MnuModelInformation", "modelinfo"},
        {"MnuEdit", "MnuEditChannelInformation", "chinfo"},
        {"MnuEdit", "MnuEditOptionalFeatures", "optfeatures"},
        {"MnuEdit", "MnuEditKeyAssignment", "keyassign"},
        {"MnuEdit", "MnuEditScanInformation", "scaninfo"},
        {"MnuEdit", "MnuEditDTMF", "dtmf"},
        {"MnuEdit", "MnuEditFleetCall", "fleetcall"},
        {"MnuEdit", "MnuEditTestFrequency", "testfreq"},
        {"MnuEdit", "MnuEditEmbeddedMessage", "embmsg"},
        {"MnuProgram", "MnuProgramRead", "readradio"},
        {"MnuProgram", "MnuProgramWrite", "writeradio"},
        {"MnuProgram", "MnuProgramTestMode", "writeradio"},
        {"MnuTool", "MnuToolRadioInformation", "radioinfo"},
        {"MnuSetup", "MnuSetupCommunicationPort", "commport"},
        {"MnuSetup", "MnuSetupLanguageFileSetup", "language"},
        {"MnuView", "MnuViewTreeView", "treeview"},
        {"MnuView", "MnuViewToolbar", "general"},
        {"MnuView", "MnuViewStatusBar", "general"},
        {"MnuWindow", "MnuWindowCascade", "general"},
        {"MnuWindow", "MnuWindowHorizontally", "general"},
        {"MnuWindow", "MnuWindowVertically", "general"},
        {"MnuWindow", "MnuWindowArrangeIcon", "general"},
        {"MnuWindow", "MnuWindowCloseAll", "general"},
        // Items without a number of their own take their menu's.
        {"MnuProgram", "MnuProgramMemoryMap", "general"},
        {"MnuHelp", "MnuHelpTopics", "general"},
        {"MnuHelp", "MnuHelpAbout", "general"},
        {"MnuView", "", "general"},
    };
    for (const auto& r : rows)
        QTest::newRow(*r[1] ? r[1] : r[0])
            << false << r[0] << r[1] << QStringList{QString("KARVO_e/html/%1.htm").arg(r[2])};
    QTest::newRow("model information, Chinese")
        << true << "MnuModel"
        << "MnuModelInformation" << QStringList{"KARVO_c/html/modelinfo.htm"};
}

void TestHelp::f1OnHighlightedMenuItem() {
    QFETCH(bool, chinese);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    Shell s(chinese);
    QMenu* m = s.window->menu(menu);
    m->popup(s.window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(m));
    if (!item.isEmpty()) {
        QAction* a = s.window->action(item);
        a->setVisible(true);
        m->setActiveAction(a);
        QCOMPARE(m->activeAction(), a);
    }
    QTest::keyClick(m, Qt::Key_F1);
    m->hide();
    QTEST(help_.opened, "opened");
}

void TestHelp::f1OnFocusedControl() {
    Shell s;
    s.window->OpenEditor(EntryOptional);
    QWidget* editor = s.reg().window(EntryOptional);
    auto* withNumber = new QLineEdit(editor);
    withNumber->setProperty("helpContext", 4201);
    auto* inner = new QLineEdit(withNumber); // takes its parent's number
    auto* without = new QLineEdit(s.window.get());

    QTest::keyClick(withNumber, Qt::Key_F1);
    QTest::keyClick(inner, Qt::Key_F1);
    QTest::keyClick(without, Qt::Key_F1);
    QCOMPARE(help_.opened, (QStringList{"KARVO_e/html/optfeatures.htm", "KARVO_e/html/optfeatures.htm"}));

    // A number whose page is missing opens nothing.
    withNumber->setProperty("helpContext", 1);
    QTest::keyClick(withNumber, Qt::Key_F1);
    QCOMPARE(help_.opened.size(), 2);
}

void TestHelp::f1UsesSelectedHelpFile() {
    Shell s(false);
    QCOMPARE(help_.helpFileChinese(), false);
    // The language dialog selects the file; F1 follows it.
    help_.selectHelpFile(true);
    auto* box = new QLineEdit(s.window.get());
    box->setProperty("helpContext", 7100);
    QTest::keyClick(box, Qt::Key_F1);
    QCOMPARE(help_.opened, QStringList{"KARVO_c/html/commport.htm"});

    Shell c(true);
    QCOMPARE(help_.helpFileChinese(), true);
}

void TestHelp::helpTopicsOpensGeneral() {
    Shell s(true);
    s.window->action("MnuHelpTopics")->trigger();
    QCOMPARE(help_.opened, QStringList{"KARVO_c/html/general.htm"});
}

void TestHelp::pageNoProgramCanShowIsReported_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << false << "The help page \"%1\" cannot be shown.";
    QTest::newRow("Chinese") << true << "无法显示帮助页 \"%1\"。";
}

// The desktop's opener finds no program for the page and says so only in its exit code: the user
// is told in a box, in the language of the help file.
void TestHelp::pageNoProgramCanShowIsReported() {
    QFETCH(bool, chinese);
    QFETCH(QString, text);
    QTemporaryDir bin;
    QFile opener(bin.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);

    platform::HelpService real;
    real.setRoot(test::helpRoot());
    platform::setHelpService(&real);
    test::ScriptedDialogs script;
    const QString page = real.topicPath(chinese, "chinfo");
    script.expectMessage(text.arg(page), platform::MsgButton::Ok);
    real.selectHelpFile(chinese);
    QVERIFY(real.openContext(4101));
    QTRY_VERIFY(!script.messages().empty());
    qputenv("PATH", path);
    KARVO_VERIFY_DIALOGS(script);
    QCOMPARE(script.messages().front().title, chinese ? QString("错误") : QString("Error"));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
