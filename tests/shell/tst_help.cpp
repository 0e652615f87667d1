/*
 * Tests the help layer. It checks that every topic page exists in both languages, that context
 * numbers map to topics, and that F1 on a highlighted menu item or a focused control opens the
 * right page. It also checks that handing a page to the desktop happens under a busy cursor that
 * ends on time. init() and cleanup() install RecordingHelp, whose openUrl only records each page
 * path relative to the help root. The desktop tests instead run a real HelpService against a shell
 * script named xdg-open placed first on PATH, and CursorAtBox sits in front of the scripted
 * dialogs to count message boxes raised while an override cursor is still set.
 */
#include "shell_fixture.h"

#include "platform/desktop.h"
#include "platform/help_service.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace karvo;
using karvo::test::Shell;

namespace {

class RecordingHelp : public platform::HelpService {
public:
    RecordingHelp() { setRoot(test::helpRoot()); }
    QStringList opened;

protected:
    // The local file is turned into a path relative to root(). A page at
    // root/KARVO_e/html/commport.htm is recorded as "KARVO_e/html/commport.htm", which is the form
    // the test tables compare against.
    void openUrl(const QUrl& url) override { opened << QDir(root()).relativeFilePath(url.toLocalFile()); }
};

// everyTopicHasAPage_data makes one row for each name here. Each page is then checked in both the
// English and the Chinese help.
const QStringList kTopics{"general",  "chinfo",   "chedit",    "optfeatures", "keyassign", "scaninfo",
                          "testfreq", "embmsg",   "dtmf",      "fleetcall",   "modelinfo", "treeview",
                          "language", "commport", "radioinfo", "print",       "readradio", "writeradio"};

// Notes whether the busy cursor still stands when a box comes, then lets the script answer.
class CursorAtBox final : public platform::DialogSeam {
public:
    // The constructor installs this object as the dialog seam, and the destructor gives the seam
    // back to the script. The object therefore has to live inside the script's lifetime. All three
    // seam calls are passed on to the script, and only ask also counts.
    explicit CursorAtBox(test::ScriptedDialogs& script) : script_(script) { platform::setDialogSeam(this); }
    ~CursorAtBox() override { platform::setDialogSeam(&script_); }
    int busyAtBox = 0;

    platform::MsgButton ask(const platform::MsgSpec& spec, QWidget* parent) override {
        // overrideCursor() is non-null while any override cursor is set. A non-zero busyAtBox
        // therefore means a box appeared before the busy cursor was restored.
        if (QApplication::overrideCursor())
            ++busyAtBox;
        return script_.ask(spec, parent);
    }
    std::optional<QString> chooseFile(const platform::FileSpec& spec, QWidget* parent) override {
        return script_.chooseFile(spec, parent);
    }
    int exec(QDialog& dialog) override { return script_.exec(dialog); }

private:
    test::ScriptedDialogs& script_;
};

// A stand-in for the desktop's opener in `dir`: it notes that it was asked (the file `release`
// with ".asked" added), looks for a program until the file `release` exists, then ends with
// `exitCode`.
bool writeOpener(const QString& dir, const QString& release, const QString& exitCode) {
    // The test puts dir first on PATH, so the script is found under this name. If the file cannot
    // be opened, false is returned and no script exists.
    QFile script(QDir(dir).filePath("xdg-open"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // The script creates release.asked, then polls every 0.02 s until release exists. When
    // exitCode is not "0" it prints a no-method message on stderr, and then it exits with
    // exitCode.
    script.write(QStringLiteral("#!/bin/sh\n: > '%1.asked'\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n"
                                "[ %2 = 0 ] || echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                "exit %2\n")
                     .arg(release, exitCode)
                     .toLocal8Bit());
    script.close();
    // The owner execute bit is added so the shell can run the file, and the result of setting it
    // is the function's result.
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Every test function starts with the recorder installed and ends with it removed and its list
    // cleared, so no row sees pages opened by an earlier one.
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
    void desktopIsAskedUnderTheBusyCursor_data();
    void desktopIsAskedUnderTheBusyCursor();
    void busyCursorEndsWhileAnOpenerStaysWithItsBrowser();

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
        // The lang attribute has to match the language asked for, so a Chinese path that led to an
        // English page would fail.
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
    // An unknown topic and an empty topic both open nothing and raise no error that the test would
    // see.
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
    // Both passes compare against one column, so the mapping from number to topic must not depend
    // on the language flag.
    for (bool chinese : {false, true})
        QTEST(help_.topicForContext(chinese, context), "topic");
}

void TestHelp::everyMenuContextHasAPage() {
    Shell s;
    int checked = 0;
    // Only actions with a non-zero helpContext property are checked. checked > 0 keeps the test
    // from passing when no action carries a number at all.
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
    // The row is named after the item, or after the menu when the item is empty. For the
    // ("MnuView", "") row no action is made active, so F1 falls back to the menu's own number and
    // opens general.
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
    // The menu has to be exposed before an action is made active and F1 is sent, or the key would
    // reach a menu that is not shown.
    m->popup(s.window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(m));
    if (!item.isEmpty()) {
        QAction* a = s.window->action(item);
        a->setVisible(true);
        m->setActiveAction(a);
        // This comparison makes sure the item really became active, so the page that opens belongs
        // to that item and not to the menu.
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
    // Pressing F1 on inner opens the same page as withNumber. without is parented to the main
    // window and has no number, so it opens nothing, which is why exactly two entries are
    // expected.
    auto* inner = new QLineEdit(withNumber); // takes its parent's number
    auto* without = new QLineEdit(s.window.get());

    QTest::keyClick(withNumber, Qt::Key_F1);
    QTest::keyClick(inner, Qt::Key_F1);
    QTest::keyClick(without, Qt::Key_F1);
    QCOMPARE(help_.opened, (QStringList{"KARVO_e/html/optfeatures.htm", "KARVO_e/html/optfeatures.htm"}));

    // A number whose page is missing opens nothing.
    withNumber->setProperty("helpContext", 1);
    // The contextMap table maps 1 to an empty topic, so this press adds nothing and the list stays
    // at two.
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

    // A shell started in Chinese starts with the Chinese help file, so the selection follows the
    // starting language until it is changed.
    Shell c(true);
    QCOMPARE(help_.helpFileChinese(), true);
}

void TestHelp::helpTopicsOpensGeneral() {
    Shell s(true);
    s.window->action("MnuHelpTopics")->trigger();
    QCOMPARE(help_.opened, QStringList{"KARVO_c/html/general.htm"});
}

void TestHelp::desktopIsAskedUnderTheBusyCursor_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("opener"); // the desktop opener's exit code, or "missing"
    QTest::addColumn<QString>("text");   // the box that follows; empty for none
    QTest::newRow("page shown") << false << "0"
                                << "";
    QTest::newRow("no program, English") << false << "3"
                                         << "The help page \"%1\" cannot be shown.";
    QTest::newRow("no program, Chinese") << true << "3"
                                         << "无法显示帮助页 \"%1\"。";
    QTest::newRow("no opener") << false << "missing"
                               << "The help page \"%1\" cannot be shown.";
}

// F1 with the real help service: the desktop's opener is asked under the busy cursor, and says
// only through its exit code that no program could show the page. The box follows at once, in the
// language of the help file, with the cursor restored.
void TestHelp::desktopIsAskedUnderTheBusyCursor() {
    QFETCH(bool, chinese);
    QFETCH(QString, opener);
    QFETCH(QString, text);
    QTemporaryDir bin;
    const QString release = bin.filePath("answer-now");
    // For "missing", no script is written and PATH holds only the empty temporary directory, so no
    // opener can be found. Otherwise the directory is put in front of the saved PATH, and that
    // PATH is restored at the end.
    if (opener != "missing")
        QVERIFY(writeOpener(bin.path(), release, opener));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", opener == "missing" ? bin.path().toLocal8Bit() : bin.path().toLocal8Bit() + ":" + path);

    platform::HelpService real;
    real.setRoot(test::helpRoot());
    // The real service replaces the recorder for this test, and help_ is put back before the
    // dialogs are checked.
    platform::setHelpService(&real);
    test::ScriptedDialogs script;
    CursorAtBox boxes(script);
    const QString page = real.topicPath(chinese, "chinfo");
    // A message is expected only when the row has text. %1 is filled with the full path of the
    // chinfo page, so F1 on context 4101 has to lead to that page.
    if (!text.isEmpty())
        script.expectMessage(text.arg(page), platform::MsgButton::Ok);

    Shell s(chinese);
    auto* box = new QLineEdit(s.window.get());
    box->setProperty("helpContext", 4101);
    box->show();
    // The window is activated and the test waits until focus has settled on the box, so the F1
    // below goes to the box that carries the number.
    QApplication::setActiveWindow(s.window.get());
    box->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);

    if (opener != "missing") {
        // As soon as keyClick returns, the busy cursor must already be set, before the opener has
        // answered.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        // While the opener looks, the program waits under the busy cursor and shows nothing: the
        // opener is running, and the program has taken what its start brought.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(release + ".asked"), 20000);
        // Processing pending events gives any queued result a chance to be handled, so the check
        // that no box has appeared yet means something.
        QCoreApplication::processEvents();
        QVERIFY(script.messages().empty());
        QVERIFY(QApplication::overrideCursor());
        // Creating the release file lets the script leave its loop and exit with the row's code.
        QFile answer(release);
        QVERIFY(answer.open(QIODevice::WriteOnly));
        answer.close();
    }
    // The answer is all the program waits for: the cursor goes before the busy cursor's ceiling
    // could have taken it, which never comes early by more than a coarse timer's 5 %.
    const int ceilingMs = platform::DesktopBusyAtMostMs * 95 / 100;
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::overrideCursor(), ceilingMs);
    // This repeats the time bound directly and prints the elapsed milliseconds if it fails.
    QVERIFY2(sinceAsked.elapsed() < ceilingMs, qPrintable(QString::number(sinceAsked.elapsed())));
    if (!text.isEmpty())
        QTRY_VERIFY(!script.messages().empty());
    // The short wait gives a second, unexpected box time to appear before the script's
    // expectations are checked.
    QTest::qWait(50);
    qputenv("PATH", path);
    platform::setHelpService(&help_);
    KARVO_VERIFY_DIALOGS(script);
    // Zero means that every box came after the busy cursor had already been removed.
    QCOMPARE(boxes.busyAtBox, 0);
    if (!text.isEmpty())
        QCOMPARE(script.messages().front().title, chinese ? QString("错误") : QString("Error"));
}

// An opener that returns only when the browser it started ends does not keep the busy cursor over
// the program; a refusal that comes later still shows.
void TestHelp::busyCursorEndsWhileAnOpenerStaysWithItsBrowser() {
    QTemporaryDir bin;
    const QString release = bin.filePath("answer-now");
    QVERIFY(writeOpener(bin.path(), release, "3"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    int refusals = 0;
    // The refusal callback only counts calls. With a third argument of 200, the busy cursor must
    // clear within the 2 s wait below while the script is still blocked.
    platform::OpenWithDesktop(
        QUrl::fromLocalFile(bin.filePath("page.htm")), [&refusals] { ++refusals; }, 200);
    QVERIFY(QApplication::overrideCursor());
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::overrideCursor(), 2000);
    // No refusal may arrive while the opener is still running. Releasing it with exit code 3 then
    // leads to one refusal, and the cursor does not come back.
    QCOMPARE(refusals, 0);
    QFile answer(release);
    QVERIFY(answer.open(QIODevice::WriteOnly));
    answer.close();
    QTRY_COMPARE(refusals, 1);
    QVERIFY(!QApplication::overrideCursor());
    qputenv("PATH", path);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
