/*
 * Tests the main window's menus, toolbar and command wiring built by the Shell fixture. It checks
 * item captions in both languages, separators, shortcuts, starting visibility and the exact order
 * of menus and items. It also checks that applying captions again changes nothing, and that
 * shortcuts, menu items and toolbar buttons each run one command recorded in commands.ran. Further
 * tests cover Edit items opening their editors as active, checked MDI windows, where a dropped
 * toolbar docks, and Exit asking allowClose before closing. Each test builds its own Shell, so no
 * state carries from one row to the next.
 */
#include "shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "shell/main_toolbar.h"

using namespace karvo;
using karvo::test::Shell;

class TestMainMenus : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void menuOrder();
    void captionsTwiceChangeNothing();
    void toolbarTooltips_data();
    void toolbarTooltips();
    void shortcutsReachCommands_data();
    void shortcutsReachCommands();
    void itemsReachTheirCommands_data();
    void itemsReachTheirCommands();
    void toolbarButtonsRunMenuCommands_data();
    void toolbarButtonsRunMenuCommands();
    void editMenuOpensEditors();
    void droppedToolbarDocksAtTheNearEdge();
    void closeRequestAsksFirst();
};

void TestMainMenus::items_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("shown");
    // Each row gives an object name, the Chinese and English captions, the shortcut text and
    // whether the item starts visible. Separators have empty captions and an empty key, and
    // QKeySequence("") is an empty sequence, which a separator's shortcut must equal.
    const struct {
        const char *name, *cn, *en, *key;
        bool shown;
    } rows[] = {
        {"MnuFile", "文件(&F)", "&File", "", true},
        {"MnuFileNew", "新建(&N)", "&New", "Ctrl+N", true},
        {"MnuFileOpen", "打开(&O)", "&Open", "Ctrl+O", true},
        {"MnuFileSave", "保存(&S)", "&Save", "Ctrl+S", true},
        {"MnuFileSaveAs", "另存为(&A)", "Save &As", "", true},
        {"MnuFileBlank1", "", "", "", false},
        {"MnuFilePrint", "打印(&P)", "&Print", "Ctrl+P", false},
        {"MnuFilePreview", "打印预览(&V)", "Print Pre&view", "", false},
        {"MnuFileBlank2", "", "", "", true},
        {"MnuFileExit", "退出(&X)", "E&xit", "", true},
        {"MnuModel", "机型(&M)", "&Model", "", true},
        {"MnuModelInformation", "机型信息(&M)", "&Model Information", "", true},
        {"MnuEdit", "编辑(&E)", "&Edit", "", true},
        {"MnuEditChannelInformation", "信道信息(&C)", "&Channel Information", "", true},
        {"MnuEditBlank1", "", "", "", true},
        {"MnuEditOptionalFeatures", "可选功能(&O)", "&Optional Features", "", true},
        {"MnuEditKeyAssignment", "键设定(&K)", "&Key Assignment", "", true},
        {"MnuEditScanInformation", "扫描信息(&S)", "&Scan Information", "", true},
        {"MnuEditBlank2", "", "", "", false},
        {"MnuEditDTMF", "DTMF(双音多频)(&D)", "&DTMF", "", false},
        {"MnuEditFleetCall", "FleetCall(队列呼叫)(&F)", "&FleetCall", "", false},
        {"MnuEditBlank3", "", "", "", true},
        {"MnuEditTestFrequency", "测试频率(&T)", "&Test Frequency", "", true},
        {"MnuEditEmbeddedMessage", "嵌入信息(&M)", "Embedded &Message", "", true},
        {"MnuProgram", "编程(&P)", "&Program", "", true},
        {"MnuProgramRead", "从对讲机读取数据(&R)", "&Read from Radio", "Ctrl+R", true},
        {"MnuProgramWrite", "向对讲机写入数据(&W)", "&Write to Radio", "Ctrl+W", true},
        {"MnuProgramTestMode", "测试模式(&T)", "&Test Mode", "Ctrl+T", false},
        {"MnuProgramMemoryMap", "内存指针图(&M)", "&Memory Map", "Ctrl+M", false},
        {"MnuTool", "工具(&T)", "&Tools", "", false},
        {"MnuToolRadioInformation", "对讲机信息(&R)", "&Radio Information", "", true},
        {"MnuSetup", "设置(&S)", "&Setup", "", true},
        {"MnuSetupCommunicationPort", "通信端口(&C)", "&Communication Port", "", true},
        {"MnuSetupLanguageFileSetup", "语言文件设置(&L)", "&Language File Setup", "", true},
        {"MnuView", "视图(&V)", "&View", "", true},
        {"MnuViewTreeView", "树视图(&V)", "Tree &View", "", true},
        {"MnuViewBlank", "", "", "", true},
        {"MnuViewToolbar", "工具栏(&T)", "&Toolbar", "", true},
        {"MnuViewStatusBar", "状态栏(&S)", "&Status bar", "", true},
        {"MnuWindow", "窗口(&W)", "&Window", "", true},
        {"MnuWindowCascade", "层叠(&C)", "&Cascade", "", true},
        {"MnuWindowHorizontally", "横向平铺窗口(&H)", "Tile Windows &Horizontally", "", true},
        {"MnuWindowVertically", "纵向平铺窗口(&V)", "Tile Windows &Vertically", "", true},
        {"MnuWindowArrangeIcon", "排列图标(&A)", "&Arrange Icons", "", true},
        {"MnuWindowBlank1", "", "", "", true},
        {"MnuWindowCloseAll", "关闭所有窗口(&W)", "Close All &Windows", "", true},
        {"MnuWindowBlank2", "", "", "", true},
        {"MnuHelp", "帮助(&H)", "&Help", "", true},
        {"MnuHelpTopics", "帮助主题(&H)", "&Help Topics", "", false},
        {"MnuHelpBlank", "", "", "", false},
        {"MnuHelpAbout", "关于(&A)", "&About", "", true},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString(r.name) << QString::fromUtf8(r.cn) << QString(r.en) << QString(r.key)
                              << r.shown;
}

void TestMainMenus::items() {
    QFETCH(QString, name);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    QFETCH(QString, shortcut);
    QFETCH(bool, shown);

    // Every row builds two shells, so each action is checked after starting in English and again
    // after starting in Chinese.
    for (bool inChinese : {false, true}) {
        Shell s(inChinese);
        QAction* a = s.window->action(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), inChinese ? chinese : english);
        // A separator's text would be drawn as a label.
        QCOMPARE(a->isSeparator(), name.contains("Blank"));
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        QCOMPARE(a->isVisible(), shown);
        // For menu titles, the action found by name must be the menu's own menuAction. Text and
        // visibility set on that action are therefore what the menu bar shows.
        if (QMenu* m = s.window->menu(name))
            QCOMPARE(m->menuAction(), a);
    }
}

void TestMainMenus::menuOrder() {
    // The menus and their items, separators included, top to bottom as the menu bar stands.
    const QStringList expected = {
        "MnuFile: MnuFileNew MnuFileOpen MnuFileSave MnuFileSaveAs MnuFileBlank1 MnuFilePrint "
        "MnuFilePreview MnuFileBlank2 MnuFileExit",
        "MnuModel: MnuModelInformation",
        "MnuEdit: MnuEditChannelInformation MnuEditBlank1 MnuEditOptionalFeatures MnuEditKeyAssignment "
        "MnuEditScanInformation MnuEditBlank2 MnuEditDTMF MnuEditFleetCall MnuEditBlank3 "
        "MnuEditTestFrequency MnuEditEmbeddedMessage",
        "MnuProgram: MnuProgramRead MnuProgramWrite MnuProgramTestMode MnuProgramMemoryMap",
        "MnuTool: MnuToolRadioInformation",
        "MnuSetup: MnuSetupCommunicationPort MnuSetupLanguageFileSetup",
        "MnuView: MnuViewTreeView MnuViewBlank MnuViewToolbar MnuViewStatusBar",
        "MnuWindow: MnuWindowCascade MnuWindowHorizontally MnuWindowVertically MnuWindowArrangeIcon "
        "MnuWindowBlank1 MnuWindowCloseAll MnuWindowBlank2 MnuWindowSub0 MnuWindowSub1 MnuWindowSub2 "
        "MnuWindowSub3 MnuWindowSub4 MnuWindowSub5 MnuWindowSub6 MnuWindowSub7 MnuWindowSub8",
        "MnuHelp: MnuHelpTopics MnuHelpBlank MnuHelpAbout",
    };
    Shell s;
    QStringList actual;
    // Menu bar titles are walked in order, and each one is assumed to carry a menu because menu()
    // is used without a check. The Window menu ends with nine entries, MnuWindowSub0 to
    // MnuWindowSub8, after its last separator.
    for (QAction* title : s.window->menuBar()->actions()) {
        QStringList items;
        for (QAction* a : title->menu()->actions())
            items << a->objectName();
        actual << title->objectName() + ": " + items.join(' ');
    }
    QCOMPARE(actual, expected);
}

void TestMainMenus::captionsTwiceChangeNothing() {
    Shell s(true);
    // The snapshot joins each action's name, text, tooltip, visible and checked flags and shortcut
    // into one string. Any change made by the second ApplyMainCaptions therefore shows up as a
    // difference between the lists.
    auto snapshot = [&s] {
        QStringList out;
        for (QAction* a : s.window->findChildren<QAction*>())
            out << a->objectName() + '|' + a->text() + '|' + a->toolTip() + '|' +
                       QString::number(a->isVisible()) + QString::number(a->isChecked()) + '|' +
                       a->shortcut().toString();
        return out;
    };
    // Opening the scan editor first gives the Window menu a checked entry, which the later check
    // on MnuWindowSub3 relies on.
    s.window->OpenEditor(EntryScan);
    const QStringList before = snapshot();
    s.window->ApplyMainCaptions();
    QCOMPARE(snapshot(), before);

    // A switch of language re-captions the hidden items too, and leaves them hidden.
    s.state.session.languageChinese = false;
    s.window->ApplyMainCaptions();
    QCOMPARE(s.window->action("MnuEditDTMF")->text(), QString("&DTMF"));
    QVERIFY(!s.window->action("MnuEditDTMF")->isVisible());
    QCOMPARE(s.window->action("MnuTool")->text(), QString("&Tools"));
    QVERIFY(!s.window->action("MnuTool")->isVisible());
    // Window entries keep their captions and ticks.
    QCOMPARE(s.window->action("MnuWindowSub3")->text(), QString::fromUtf8(" 扫描信息"));
    QVERIFY(s.window->action("MnuWindowSub3")->isChecked());
}

// The tooltip table lives with the toolbar; the main window only has to start in its language.
void TestMainMenus::toolbarTooltips_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    QTest::newRow("7 read") << 7 << QString::fromUtf8("读取") << "Read";
    QTest::newRow("8 separator") << 8 << QString() << QString();
}

void TestMainMenus::toolbarTooltips() {
    QFETCH(int, position);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    for (bool inChinese : {false, true}) {
        Shell s(inChinese);
        const QList<QAction*> buttons = s.window->toolbar()->actions();
        // Positions in the table are counted from 1 and the bar holds 11 actions, separators
        // included. Position 8 is therefore index 7.
        QCOMPARE(buttons.size(), 11);
        QAction* b = buttons.at(position - 1);
        if (chinese.isEmpty()) {
            QVERIFY(b->isSeparator());
        } else {
            QVERIFY(!b->isSeparator());
            QCOMPARE(b->toolTip(), inChinese ? chinese : english);
        }
    }
}

void TestMainMenus::shortcutsReachCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+M memory map (hidden)") << QKeySequence("Ctrl+M") << "memoryMap";
    QTest::newRow("Ctrl+T test mode (hidden)") << QKeySequence("Ctrl+T") << "testMode";
    QTest::newRow("Ctrl+P print (hidden)") << QKeySequence("Ctrl+P") << "print";
    QTest::newRow("Ctrl+N new") << QKeySequence("Ctrl+N") << "fileNew";
    QTest::newRow("Ctrl+O open") << QKeySequence("Ctrl+O") << "fileOpen";
    QTest::newRow("Ctrl+S save") << QKeySequence("Ctrl+S") << "fileSave";
    QTest::newRow("Ctrl+R read") << QKeySequence("Ctrl+R") << "programRead";
    QTest::newRow("Ctrl+W write") << QKeySequence("Ctrl+W") << "programWrite";
}

void TestMainMenus::shortcutsReachCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, command);
    Shell s;
    QStringList& ran = s.commands.ran;
    s.window->OpenEditor(EntryOptional); // an active child window takes none of these keys
    QApplication::setActiveWindow(s.window.get());
    QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
    // The key sequence goes to the main window, and the recorded list must hold just the one
    // command it is bound to, even for items that start hidden.
    QTest::keySequence(s.window.get(), keys);
    QCOMPARE(ran, QStringList{command});
    // Deferred deletions are processed first, so an editor closed by the shortcut would show up as
    // unloaded. The editor has to survive and stay visible.
    Shell::flushDeletes();
    QVERIFY(s.reg().isLoaded(EntryOptional));
    QVERIFY(s.reg().subWindow(EntryOptional)->isVisible());
}

// Each item that runs a command of the program reaches that command and no other, hidden items
// included (their shortcuts or gestures trigger them).
void TestMainMenus::itemsReachTheirCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("command");
    const char* const rows[][2] = {
        {"MnuFileNew", "fileNew"},
        {"MnuFileOpen", "fileOpen"},
        {"MnuFileSave", "fileSave"},
        {"MnuFileSaveAs", "fileSaveAs"},
        {"MnuFilePrint", "print"},
        {"MnuModelInformation", "modelInformation"},
        {"MnuProgramRead", "programRead"},
        {"MnuProgramWrite", "programWrite"},
        {"MnuProgramTestMode", "testMode"},
        {"MnuProgramMemoryMap", "memoryMap"},
        {"MnuToolRadioInformation", "radioInformation"},
        {"MnuSetupCommunicationPort", "communicationPort"},
        {"MnuSetupLanguageFileSetup", "languageFileSetup"},
        {"MnuHelpAbout", "about"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString(r[0]) << QString(r[1]);
}

void TestMainMenus::itemsReachTheirCommands() {
    QFETCH(QString, item);
    QFETCH(QString, command);
    Shell s;
    // Triggering the action directly needs no menu on screen, so hidden items are covered too.
    // Each must add its own command name and nothing else.
    s.window->action(item)->trigger();
    QCOMPARE(s.commands.ran, QStringList{command});
}

void TestMainMenus::toolbarButtonsRunMenuCommands_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("command");
    QTest::newRow("1 new") << 1 << "fileNew";
    QTest::newRow("2 open") << 2 << "fileOpen";
    QTest::newRow("3 save") << 3 << "fileSave";
    QTest::newRow("5 print") << 5 << "print";
    QTest::newRow("7 read") << 7 << "programRead";
    QTest::newRow("9 write") << 9 << "programWrite";
    QTest::newRow("11 about") << 11 << "about";
}

void TestMainMenus::toolbarButtonsRunMenuCommands() {
    QFETCH(int, position);
    QFETCH(QString, command);
    Shell s;
    QStringList& ran = s.commands.ran;
    // The buttons are taken by position from the bar's action list, so the gaps at 4, 6, 8 and 10
    // are separators or buttons without a command in this table.
    s.window->toolbar()->actions().at(position - 1)->trigger();
    QCOMPARE(ran, QStringList{command});
}

void TestMainMenus::editMenuOpensEditors() {
    Shell s;
    const struct {
        const char* item;
        int entry;
        const char* window;
    } rows[] = {{"MnuEditOptionalFeatures", EntryOptional, "OptionalForm"},
                {"MnuEditKeyAssignment", EntryKeyAssign, "KeyAssign"},
                {"MnuEditScanInformation", EntryScan, "ScanForm"},
                {"MnuEditDTMF", EntryDtmf, "DTMFForm"},
                {"MnuEditFleetCall", EntryFleetcall, "FleetcallForm"},
                {"MnuEditTestFrequency", EntryTestChannel, "TestChannelForm"},
                {"MnuEditEmbeddedMessage", EntryEmbedInfo, "EmbedInfoForm"}};
    // The items are triggered one after another on the same shell. Each must register an editor
    // with the expected object name, make its subwindow the active one and check its entry in the
    // window list, even when earlier editors are already open.
    for (const auto& r : rows) {
        s.window->action(r.item)->trigger();
        QVERIFY(s.reg().window(r.entry));
        QCOMPARE(s.reg().window(r.entry)->objectName(), QString(r.window));
        QCOMPARE(s.window->mdiArea()->activeSubWindow(), s.reg().subWindow(r.entry));
        QVERIFY(s.wm().entry(r.entry).checked);
    }
}

void TestMainMenus::droppedToolbarDocksAtTheNearEdge() {
    Shell s;
    MainToolbar* bar = s.window->toolbar();
    const QSize area = s.window->mdiArea()->size();
    QCOMPARE(s.window->toolBarArea(bar), Qt::TopToolBarArea);
    // Drop points are given in MDI area coordinates. A point 5 px from the right edge docks the
    // bar on the right, a central point leaves it where it is, and a point 5 px above the bottom
    // docks it at the bottom.
    s.window->ToolbarDropped({area.width() - 5, area.height() / 2});
    QCOMPARE(s.window->toolBarArea(bar), Qt::RightToolBarArea);
    s.window->ToolbarDropped({area.width() / 2, area.height() / 2}); // the middle leaves it there
    QCOMPARE(s.window->toolBarArea(bar), Qt::RightToolBarArea);
    // The area size is read again because docking the bar on the right changed it, and the bottom
    // drop point must be measured from the current height.
    const QSize moved = s.window->mdiArea()->size();
    s.window->ToolbarDropped({moved.width() / 2, moved.height() - 5});
    QCOMPARE(s.window->toolBarArea(bar), Qt::BottomToolBarArea);
    QVERIFY(bar->isVisible());
}

void TestMainMenus::closeRequestAsksFirst() {
    Shell s;
    bool answer = false;
    int asked = 0;
    // allowClose is called on every Exit. Returning false keeps the window visible, and returning
    // true lets it close, so asked counts one call for each trigger.
    s.commands.allowClose = [&] {
        ++asked;
        return answer;
    };
    s.window->action("MnuFileExit")->trigger();
    QCOMPARE(asked, 1);
    QVERIFY(s.window->isVisible());
    answer = true;
    s.window->action("MnuFileExit")->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(!s.window->isVisible());
}

QTEST_MAIN(TestMainMenus)
#include "tst_main_menus.moc"
