/*
 * Checks the Window menu model reached through wm() against the registry of loaded child windows
 * from reg(). The model keeps, for each entry, a visible, checked and caption state and an open
 * flag, plus a flag for the tree and whether the menu shows. Most tests run a short script of user
 * steps on a fresh Shell and compare state strings built by four helpers with expected rows.
 * Others check that the rendered actions follow the model, captions in both languages, the channel
 * row, unload order and normalisation, and tiling, cascading and icon arrangement.
 */
#include "shell_fixture.h"

#include "model/captions.h"
#include "platform/text.h"

#include <QAction>
#include <QMdiArea>
#include <QTest>

using namespace karvo;
using karvo::test::Shell;

namespace {

// Indexed by entry number: openK triggers kEditItems[K], so K must be 0–7. Entry 8, the channel
// editor, has no Edit item and is reached through chedit.
const char* const kEditItems[] = {"MnuEditChannelInformation",
                                  "MnuEditOptionalFeatures",
                                  "MnuEditKeyAssignment",
                                  "MnuEditScanInformation",
                                  "MnuEditDTMF",
                                  "MnuEditFleetCall",
                                  "MnuEditTestFrequency",
                                  "MnuEditEmbeddedMessage"};

// Runs a blank-separated script: openK (Edit menu), chedit (the channel editor's opener), closeK
// (Close button; 0 the channel table's), boxK (close box), clickK (Window entry), closeall, unload,
// restore, tree (View > Tree View), treeclose, activateK (the user switches to window K).
void runScript(Shell& s, const QString& script) {
    // Empty parts are skipped, so an empty script runs nothing and doubled blanks do no harm.
    for (const QString& op : script.split(' ', Qt::SkipEmptyParts)) {
        // num reads the digits after the prefix: for "close3", mid(5) is "3" and gives 3. toInt
        // returns 0 when no number follows, so a bare prefix means entry 0.
        const auto num = [&op](int from) { return op.mid(from).toInt(); };
        // The order of the tests matters. "closeall" also starts with "close" and is excluded
        // there; otherwise num would read "all" as 0 and close the channel table. "tree" and
        // "treeclose" are matched whole, and an unknown step fails the test at once.
        if (op.startsWith("open"))
            s.window->action(kEditItems[num(4)])->trigger();
        else if (op == "chedit")
            s.openChannelEditor();
        else if (op.startsWith("close") && op != "closeall")
            num(5) == EntryChannel ? s.closeChannelWindow() : s.clickClose(num(5));
        else if (op.startsWith("box"))
            s.reg().subWindow(num(3))->close();
        else if (op.startsWith("click"))
            s.window->action("MnuWindowSub" + QString::number(num(5)))->trigger();
        else if (op.startsWith("activate"))
            s.window->mdiArea()->setActiveSubWindow(s.reg().subWindow(num(8)));
        else if (op == "closeall")
            s.window->action("MnuWindowCloseAll")->trigger();
        else if (op == "unload")
            s.window->UnloadEditorWindows();
        else if (op == "restore")
            s.window->RestoreChannelWindowItem();
        else if (op == "tree")
            s.window->action("MnuViewTreeView")->trigger();
        else if (op == "treeclose")
            s.clickClose(WindowHost::TreeIndex);
        else
            QFAIL(qPrintable("unknown step " + op));
        // Deferred deletions run after every step, so the next step and the final checks see
        // closed windows as gone.
        Shell::flushDeletes();
    }
}

// Entry k as '-' hidden, 'v' shown, 'V' shown and ticked.
QString entries(Shell& s) {
    // Gives one character per Window menu entry; with nine entries, the start-up state reads
    // "V--------".
    QString out;
    for (int k = 0; k < WindowEntryCount; ++k) {
        const auto& e = s.wm().entry(k);
        out += !e.visible ? '-' : e.checked ? 'V' : 'v';
    }
    return out;
}

// Gives isOpen for each entry, then the tree flag as the last character, which makes ten
// characters in the rows below.
QString flags(Shell& s) {
    QString out;
    for (int k = 0; k < WindowEntryCount; ++k)
        out += s.wm().isOpen(k) ? '1' : '0';
    return out + (s.wm().treeOpen() ? '1' : '0');
}

// Gives one character per child window slot; in the rows below, the last slot is the tree's.
QString loaded(Shell& s) {
    QString out;
    for (int i = 0; i < ChildWindows::Count; ++i)
        out += s.reg().isLoaded(i) ? '1' : '0';
    return out;
}

// Unloaded slots have no subwindow, so the pointer is tested before isVisible.
QString shown(Shell& s) {
    QString out;
    for (int i = 0; i < ChildWindows::Count; ++i)
        out += s.reg().subWindow(i) && s.reg().subWindow(i)->isVisible() ? '1' : '0';
    return out;
}

} // namespace

class TestWindowMenu : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void everyEditorCloses_data();
    void everyEditorCloses();
    void renderedMenuFollowsModel();
    void entryCaptions_data();
    void entryCaptions();
    void channelEntryKeepsCurrentRow();
    void restoreResetsToChannelOne();
    void putAwayWindowLoadsAfresh();
    void closeAllKeepsTicks();
    void unloadedWindowLoadsAfresh();
    void unloadOrder();
    void unloadNormalisesChannelWindow_data();
    void unloadNormalisesChannelWindow();
    void tiling_data();
    void tiling();
    void cascade();
    void arrangeIcons();
    void arrangeIconsInRows();
};

// Each row runs a script on a fresh Shell and gives the expected entries, flags, loaded and shown
// strings, and whether the Window menu is visible. In "reopen moves tick", open1 open2 open1
// leaves entries 1 and 2 visible with only entry 1 ticked: "vVv------".
void TestWindowMenu::rules_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("menu");

    // clang-format off
    QTest::newRow("start-up") << "" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    QTest::newRow("open one") << "open1" << "vV-------" << "1100000000" << "1100000000" << "1100000000" << true;
    QTest::newRow("reopen moves tick") << "open1 open2 open1" << "vVv------" << "1110000000" << "1110000000" << "1110000000" << true;
    QTest::newRow("hidden DTMF item") << "open4" << "v---V----" << "1000100000" << "1000100000" << "1000100000" << true;
    // Close All hides every entry and the menu and unloads the editors, yet the open flags stay
    // set: 1110000000.
    QTest::newRow("close all") << "open1 open2 closeall" << "---------" << "1110000000" << "1000000000" << "0000000000" << false;
    QTest::newRow("reopen after close all") << "open1 open2 closeall open1" << "-V-------" << "1110000000" << "1100000000" << "0100000000" << true;
    // After Close All, reopening and closing entry 1 clears its flag but leaves the menu visible
    // even though no entry shows.
    QTest::newRow("close after close all keeps menu") << "open1 open2 closeall open1 close1" << "---------" << "1010000000" << "1000000000" << "0000000000" << true;
    // Closing the channel table clears every flag, the channel editor's included, and hides the
    // menu.
    QTest::newRow("channel close after close all") << "chedit closeall open0 close0" << "---------" << "0000000000" << "1000000000" << "0000000000" << false;
    QTest::newRow("close button") << "open3 close3" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    QTest::newRow("close box") << "open7 box7" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    QTest::newRow("last close hides menu") << "close0" << "---------" << "0000000000" << "1000000000" << "0000000000" << false;
    // Opening the tree alone loads and shows the last slot and sets the tree flag, but it does not
    // show the menu.
    QTest::newRow("tree leaves menu hidden") << "close0 tree" << "---------" << "0000000001" << "1000000001" << "0000000001" << false;
    QTest::newRow("tree close") << "close0 tree treeclose" << "---------" << "0000000000" << "1000000000" << "0000000000" << false;
    QTest::newRow("tree after close all") << "closeall tree" << "---------" << "1000000001" << "1000000001" << "0000000001" << false;
    // Unload clears the editor flags and the tree flag and unloads the tree; only entry 0's flag
    // stays.
    QTest::newRow("unload after close all") << "open1 open2 tree closeall unload" << "---------" << "1000000000" << "1000000000" << "0000000000" << false;
    QTest::newRow("unload shown windows") << "open1 open6 chedit unload" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    QTest::newRow("unload with nothing open") << "unload" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    // Restore shows entry 0 unticked and shows the menu, without showing the channel window or
    // setting its flag.
    QTest::newRow("restore after channel close") << "close0 restore" << "v--------" << "0000000000" << "1000000000" << "0000000000" << true;
    QTest::newRow("restore with entry shown") << "open1 restore" << "vV-------" << "1100000000" << "1100000000" << "1100000000" << true;
    // The channel editor opener ticks entry 8 and leaves entry 0 visible but unticked.
    QTest::newRow("channel editor opener") << "chedit" << "v-------V" << "1000000010" << "1000000010" << "1000000010" << true;
    QTest::newRow("activation unticks entry 8") << "chedit open1" << "vV------v" << "1100000010" << "1100000010" << "1100000010" << true;
    QTest::newRow("click entry 8") << "chedit open1 click8" << "vv------V" << "1100000010" << "1100000010" << "1100000010" << true;
    QTest::newRow("click entry") << "open6 open7 click6" << "v-----Vv-" << "1000001100" << "1000001100" << "1000001100" << true;
    // Closing the channel table also unloads the channel editor in slot 8.
    QTest::newRow("channel close unloads editor") << "chedit close0" << "---------" << "0000000000" << "1000000000" << "0000000000" << false;
    QTest::newRow("edit menu reopens channel") << "close0 open0" << "V--------" << "1000000000" << "1000000000" << "1000000000" << true;
    // Clicking entry 0 while its window is hidden ticks the entry, but it neither shows the window
    // nor sets its flag.
    QTest::newRow("click entry of hidden window") << "close0 restore click0" << "V--------" << "0000000000" << "1000000000" << "0000000000" << true;
    QTest::newRow("user activation") << "open1 open2 activate1" << "vVv------" << "1110000000" << "1110000000" << "1110000000" << true;
    QTest::newRow("user activates channel editor") << "open1 chedit activate8" << "vv------V" << "1100000010" << "1100000010" << "1100000010" << true;
    // Activating the channel table by hand ticks entry 0 and unticks both 1 and 8.
    QTest::newRow("user activates channel table") << "open1 chedit activate0" << "Vv------v" << "1100000010" << "1100000010" << "1100000010" << true;
    // clang-format on
}

// Every row starts from a fresh Shell, which has the channel window open and its entry ticked, as
// the start-up row shows.
void TestWindowMenu::rules() {
    QFETCH(QString, script);
    Shell s;
    runScript(s, script);
    QTEST(entries(s), "entries");
    QTEST(flags(s), "flags");
    QTEST(loaded(s), "loaded");
    QTEST(shown(s), "shown");
    QTEST(s.wm().menuVisible(), "menu");
}

// Covers entries 1 up to the last, each closed by its Close button, its close box and the unload
// command: 24 rows with nine entries.
void TestWindowMenu::everyEditorCloses_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("how");
    for (int k = 1; k < WindowEntryCount; ++k)
        for (const char* how : {"close", "box", "unload"})
            QTest::addRow("entry %d %s", k, how) << k << QString(how);
}

void TestWindowMenu::everyEditorCloses() {
    QFETCH(int, entry);
    QFETCH(QString, how);
    Shell s;
    // The channel window is closed first, so the editor under test is the only thing that can keep
    // the menu visible, and closing it must hide the menu.
    s.closeChannelWindow();
    runScript(s, entry == EntryChannelEdit ? QString("chedit") : "open" + QString::number(entry));
    QVERIFY(s.wm().isOpen(entry));
    QVERIFY(s.wm().entry(entry).visible && s.wm().entry(entry).checked);
    // The channel editor's opener leaves the menu as it was.
    QCOMPARE(s.wm().menuVisible(), entry != EntryChannelEdit);
    QPointer<QWidget> window = s.reg().window(entry);
    // Activating it again keeps its tick: the channel editor has no activation step, and the
    // others tick their own entry.
    s.wm().CheckWindowItem(EntryChannel);
    // Clearing the active subwindow first makes the next call a real change, so the activation
    // step runs even if the editor was already active.
    s.window->mdiArea()->setActiveSubWindow(nullptr);
    s.window->mdiArea()->setActiveSubWindow(s.reg().subWindow(entry));
    QCOMPARE(s.wm().entry(entry).checked, entry != EntryChannelEdit);

    // Unload takes every editor at once; the other two ways build a step such as "box3".
    if (how == "unload")
        runScript(s, "unload");
    else
        runScript(s, how + QString::number(entry));
    // QPointer is null once the window object is destroyed, so closing here means deletion, not
    // hiding.
    QVERIFY(window.isNull());
    QVERIFY(!s.wm().isOpen(entry));
    QVERIFY(!s.wm().entry(entry).visible);
    QVERIFY(!s.reg().isLoaded(entry));
    QVERIFY(!s.wm().menuVisible());
}

// After the script, every MnuWindowSubK action must match its entry's visible, checked and caption
// fields. Close All must then hide the MnuWindow menu together with all its entries.
void TestWindowMenu::renderedMenuFollowsModel() {
    Shell s;
    runScript(s, "open1 open2 open1 chedit");
    for (int k = 0; k < WindowEntryCount; ++k) {
        QAction* a = s.window->action("MnuWindowSub" + QString::number(k));
        QVERIFY(a);
        QCOMPARE(a->isVisible(), s.wm().entry(k).visible);
        QCOMPARE(a->isChecked(), s.wm().entry(k).checked);
        QCOMPARE(a->text(), s.wm().entry(k).caption);
    }
    QVERIFY(s.window->action("MnuWindow")->isVisible());
    runScript(s, "closeall");
    QVERIFY(!s.window->action("MnuWindow")->isVisible());
    for (int k = 0; k < WindowEntryCount; ++k)
        QVERIFY(!s.window->action("MnuWindowSub" + QString::number(k))->isVisible());
}

// Menu captions carry a leading blank; window titles drop it for entries 1–4 and 6 but keep it for
// 5, 7 and 8.
void TestWindowMenu::entryCaptions_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("windowCaption");
    const struct {
        int k;
        const char *en, *cn, *winEn, *winCn;
    } rows[] = {
        {1, " Optional Features", " 可选功能", "Optional Features", "可选功能"},
        {2, " Key Assignment", " 键设定", "Key Assignment", "键设定"},
        {3, " Scan Information", " 扫描信息", "Scan Information", "扫描信息"},
        {4, " DTMF", " DTMF(双音多频)", "DTMF", "DTMF(双音多频)"},
        {5, " FleetCall", " FleetCall(队列呼叫)", " FleetCall", " FleetCall(队列呼叫)"},
        {6, " Test Frequency", " 测试频率", "Test Frequency", "测试频率"},
        {7, " Embedded Message", " 嵌入信息", " Embedded Message", " 嵌入信息"},
        {8, " Channel Edit", " 信道编辑", " Channel Edit", " 信道编辑"},
    };
    for (const auto& r : rows) {
        QTest::addRow("entry %d English", r.k) << r.k << false << QString(r.en) << QString(r.winEn);
        QTest::addRow("entry %d Chinese", r.k)
            << r.k << true << QString::fromUtf8(r.cn) << QString::fromUtf8(r.winCn);
    }
}

void TestWindowMenu::entryCaptions() {
    QFETCH(int, entry);
    QFETCH(bool, chinese);
    Shell s(chinese);
    if (entry == EntryChannelEdit)
        s.openChannelEditor();
    else
        s.window->OpenEditor(entry);
    QTEST(s.wm().entry(entry).caption, "caption");
    QTEST(s.window->action("MnuWindowSub" + QString::number(entry))->text(), "caption");
    QTEST(s.reg().subWindow(entry)->windowTitle(), "windowCaption");
    // The channel editor's button is cmdOK and the others' is cmdClose, with the same text in each
    // language.
    QCOMPARE(s.reg()
                 .window(entry)
                 ->findChild<QPushButton*>(entry == EntryChannelEdit ? "cmdOK" : "cmdClose")
                 ->text(),
             chinese ? QString::fromUtf8("关闭(&C)") : QString("&Close"));
}

// Reopening the hidden channel window through OpenEditor keeps row 5 current and names that row in
// the caption.
void TestWindowMenu::channelEntryKeepsCurrentRow() {
    Shell s;
    s.state.cursor.currentRow = 5;
    s.closeChannelWindow();
    s.window->OpenEditor(EntryChannel);
    QCOMPARE(s.wm().entry(EntryChannel).caption, QString(" Channel Information [ Channel - 5 ]"));
    QCOMPARE(s.state.cursor.currentRow, 5);
    QVERIFY(s.channelFrame->isVisible());
}

// Restore sets the current row back to 1 and rebuilds the caption for row 1, here in Chinese,
// leaving the entry unticked.
void TestWindowMenu::restoreResetsToChannelOne() {
    Shell s(true);
    s.state.cursor.currentRow = 7;
    s.closeChannelWindow();
    s.window->RestoreChannelWindowItem();
    QCOMPARE(s.state.cursor.currentRow, 1);
    QCOMPARE(s.wm().entry(EntryChannel).caption, qs(ChannelWindowCaption(1, true)));
    QVERIFY(!s.wm().entry(EntryChannel).checked);
}

void TestWindowMenu::putAwayWindowLoadsAfresh() {
    Shell s;
    s.window->OpenEditor(EntryScan);
    QPointer<QWidget> before = s.reg().window(EntryScan);
    runScript(s, "closeall");
    // Put away, it is unloaded; it still counts as open until it is opened again or unloaded.
    QVERIFY(before.isNull());
    QVERIFY(s.wm().isOpen(EntryScan));
    // The language is switched between the two openings, so the Chinese title shows that the
    // second opening built a new window.
    s.state.session.languageChinese = true;
    s.window->OpenEditor(EntryScan);
    QVERIFY(s.reg().window(EntryScan));
    QCOMPARE(s.reg().subWindow(EntryScan)->windowTitle(), QString::fromUtf8("扫描信息"));
    QCOMPARE(s.wm().entry(EntryScan).caption, QString::fromUtf8(" 扫描信息"));
}

// Close All leaves the tick where it was: on entry 2, the last one opened.
void TestWindowMenu::closeAllKeepsTicks() {
    Shell s;
    runScript(s, "open1 open2 closeall");
    QVERIFY(!s.wm().entry(EntryChannel).checked);
    QVERIFY(!s.wm().entry(EntryOptional).checked);
    QVERIFY(s.wm().entry(EntryKeyAssign).checked);
    // The renderer shows the hidden entries with the ticks they keep.
    QVERIFY(s.window->action("MnuWindowSub2")->isChecked());
    // A restored entry 0 comes back unticked; the others keep their ticks.
    runScript(s, "restore");
    QCOMPARE(entries(s), QString("v--------"));
    QVERIFY(s.wm().entry(EntryKeyAssign).checked);
}

// Unloading deletes the window, and the next OpenEditor loads a new one into its slot.
void TestWindowMenu::unloadedWindowLoadsAfresh() {
    Shell s;
    s.window->OpenEditor(EntryKeyAssign);
    QPointer<QWidget> first = s.reg().window(EntryKeyAssign);
    s.window->UnloadEditorWindows();
    Shell::flushDeletes();
    QVERIFY(first.isNull());
    s.window->OpenEditor(EntryKeyAssign);
    QVERIFY(s.reg().window(EntryKeyAssign));
}

// The script loads every editor, the tree and the channel editor, then Close All hides them and
// open3 shows entry 3 again. Unload must then take entries 1–7, the tree and entry 8, in that
// order.
void TestWindowMenu::unloadOrder() {
    Shell s;
    runScript(s, "open1 open2 open3 open4 open5 open6 open7 tree chedit closeall open3");
    // Each unload step hides its entry; the tree has none, so it shows as its flag going off.
    QStringList order;
    bool treeOpen = s.wm().treeOpen();
    QList<bool> visible;
    for (int k = 0; k < WindowEntryCount; ++k)
        visible << s.wm().entry(k).visible;
    // Runs on each changed signal. It records a tree flag that went off, then each entry that went
    // from visible to hidden, and keeps the last seen state for the next signal.
    QObject::connect(&s.wm(), &WindowMenu::changed, [&] {
        if (treeOpen && !s.wm().treeOpen())
            order << "tree";
        treeOpen = s.wm().treeOpen();
        for (int k = 0; k < WindowEntryCount; ++k) {
            if (visible[k] != s.wm().entry(k).visible && !s.wm().entry(k).visible)
                order << QString::number(k);
            visible[k] = s.wm().entry(k).visible;
        }
    });
    // Entries hidden by Close All are shown again here, so that every unload step is seen.
    for (int k = 1; k < WindowEntryCount; ++k)
        s.wm().showEntry(k, s.wm().entryCaption(k));
    // The baseline is taken again once every entry is shown, so only hiding done by unload is
    // recorded.
    for (int k = 0; k < WindowEntryCount; ++k)
        visible[k] = s.wm().entry(k).visible;
    s.window->UnloadEditorWindows();
    // Catches the tree flag if it went off after the last changed signal.
    if (treeOpen && !s.wm().treeOpen())
        order << "tree";
    QCOMPARE(order, QStringList({"1", "2", "3", "4", "5", "6", "7", "tree", "8"}));
    // Afterwards only the channel window stays open and loaded.
    QCOMPARE(flags(s), QString("1000000000"));
    QCOMPARE(loaded(s), QString("1000000000"));
}

// Whatever its state, unload brings the channel frame back to normal and to the top-left corner; a
// frame that was hidden stays hidden.
void TestWindowMenu::unloadNormalisesChannelWindow_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << false;
    QTest::newRow("normal") << int(Qt::WindowNoState) << false;
    QTest::newRow("maximised and hidden") << int(Qt::WindowMaximized) << true;
}

void TestWindowMenu::unloadNormalisesChannelWindow() {
    QFETCH(int, state);
    QFETCH(bool, hidden);
    Shell s;
    // The frame is moved away from (0, 0) first, so the move back can be seen.
    s.channelFrame->move(120, 80);
    if (state == Qt::WindowMaximized)
        s.channelFrame->showMaximized();
    else if (state == Qt::WindowMinimized)
        s.channelFrame->showMinimized();
    if (hidden)
        s.closeChannelWindow();
    s.window->UnloadEditorWindows();
    QVERIFY(!(s.channelFrame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
    QCOMPARE(s.channelFrame->pos(), QPoint(0, 0));
    QCOMPARE(s.channelFrame->isVisible(), !hidden);
    QVERIFY(s.reg().isLoaded(EntryChannel));
}

// Horizontal tiling stacks the windows top to bottom at full width; vertical tiling puts them side
// by side at full height.
void TestWindowMenu::tiling_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("horizontally") << "MnuWindowHorizontally" << true;
    QTest::newRow("vertically") << "MnuWindowVertically" << false;
}

void TestWindowMenu::tiling() {
    QFETCH(QString, command);
    QFETCH(bool, stacked);
    Shell s;
    // The tree is loaded and then hidden by Close All, so tiling must leave it hidden and lay out
    // only the two shown editors.
    runScript(s, "open1 open2 tree closeall open1 open2");
    // Room for two of the larger window either way: every share holds its window.
    const QSize larger =
        s.reg().subWindow(EntryOptional)->size().expandedTo(s.reg().subWindow(EntryKeyAssign)->size());
    // The frame around the viewport is the window size minus the viewport size, so adding twice
    // the larger editor gives a viewport of exactly that size. For a 250 x 180 editor in an 800 x
    // 600 window with a 600 x 400 viewport, the window becomes 700 x 560.
    s.window->resize(s.window->size() - s.window->mdiArea()->viewport()->size() + larger * 2);
    // This is taken before the command, so the check after it shows that the arrangement changes
    // no menu state.
    const QString before = entries(s) + flags(s);
    s.window->action(command)->trigger();
    const QRect area = s.window->mdiArea()->viewport()->rect();
    const QRect a = s.reg().subWindow(EntryOptional)->geometry();
    const QRect b = s.reg().subWindow(EntryKeyAssign)->geometry();
    QVERIFY(!a.intersects(b));
    if (stacked) {
        QCOMPARE(a.width(), area.width());
        QCOMPARE(a.height() + b.height(), area.height());
    } else {
        QCOMPARE(a.height(), area.height());
        QCOMPARE(a.width() + b.width(), area.width());
    }
    QVERIFY(!s.reg().subWindow(WindowHost::TreeIndex)->isVisible());
    QCOMPARE(entries(s) + flags(s), before);
}

// Both editors start on the same geometry, so cascading must step them apart; the hidden tree
// keeps its geometry.
void TestWindowMenu::cascade() {
    Shell s;
    runScript(s, "open1 open2 tree closeall open1 open2");
    s.reg().subWindow(EntryOptional)->setGeometry(300, 200, 200, 150);
    s.reg().subWindow(EntryKeyAssign)->setGeometry(300, 200, 200, 150);
    const QRect hidden = s.reg().subWindow(WindowHost::TreeIndex)->geometry();
    const QString before = entries(s) + flags(s);
    s.window->action("MnuWindowCascade")->trigger();
    const QRect a = s.reg().subWindow(EntryOptional)->geometry();
    const QRect b = s.reg().subWindow(EntryKeyAssign)->geometry();
    // Stepped down and to the right from the top-left corner, one behind the other.
    QVERIFY(a.topLeft() != b.topLeft());
    // One of the two starts at the area's top-left corner, so the smaller top and the smaller left
    // are both 0.
    QVERIFY(qMin(a.top(), b.top()) == 0 && qMin(a.left(), b.left()) == 0);
    QVERIFY(!s.reg().subWindow(WindowHost::TreeIndex)->isVisible());
    QCOMPARE(s.reg().subWindow(WindowHost::TreeIndex)->geometry(), hidden);
    QCOMPARE(entries(s) + flags(s), before);
}

// Two minimised windows dropped at arbitrary points must be lined up along the bottom edge without
// overlap, while the normal Scan window keeps its geometry.
void TestWindowMenu::arrangeIcons() {
    Shell s;
    runScript(s, "open1 open2 open3");
    s.reg().subWindow(EntryOptional)->showMinimized();
    s.reg().subWindow(EntryKeyAssign)->showMinimized();
    s.reg().subWindow(EntryOptional)->move(200, 30);
    s.reg().subWindow(EntryKeyAssign)->move(40, 90);
    const QRect scan = s.reg().subWindow(EntryScan)->geometry();
    const QString before = entries(s) + flags(s);
    s.window->action("MnuWindowArrangeIcon")->trigger();
    const QRect area = s.window->mdiArea()->viewport()->rect();
    const QRect a = s.reg().subWindow(EntryOptional)->geometry();
    const QRect b = s.reg().subWindow(EntryKeyAssign)->geometry();
    QCOMPARE(a.bottom(), area.bottom());
    QCOMPARE(b.bottom(), area.bottom());
    QVERIFY(!a.intersects(b));
    QCOMPARE(s.reg().subWindow(EntryScan)->geometry(), scan);
    QCOMPARE(entries(s) + flags(s), before);
}

void TestWindowMenu::arrangeIconsInRows() {
    Shell s;
    runScript(s, "open1 open2 open3 open4 open5 open6 open7 chedit tree");
    // A window 420 pixels wide leaves too little room for all the icons in one row.
    s.window->resize(420, 500);
    QList<QMdiSubWindow*> icons;
    // The script loaded every slot, so each subWindow is non-null; all of them are minimised at
    // the same point.
    for (int i = 0; i < ChildWindows::Count; ++i) {
        icons << s.reg().subWindow(i);
        icons.last()->showMinimized();
        icons.last()->move(10, 10);
    }
    s.window->action("MnuWindowArrangeIcon")->trigger();
    const QRect area = s.window->mdiArea()->viewport()->rect();
    // More icons than fit in one row: they fill rows from the bottom up, none on another.
    for (int i = 0; i < icons.size(); ++i) {
        QVERIFY2(area.contains(icons[i]->geometry()), qPrintable(QString::number(i)));
        for (int j = i + 1; j < icons.size(); ++j)
            QVERIFY2(!icons[i]->geometry().intersects(icons[j]->geometry()),
                     qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }
    // The first slot, the channel window, ends up on the bottom row.
    QCOMPARE(icons.first()->geometry().bottom(), area.bottom());
}

QTEST_MAIN(TestWindowMenu)
#include "tst_window_menu.moc"
