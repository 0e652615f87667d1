/*
 * Drives the tree window through the Shell fixture: opening it from the View menu, its node texts,
 * keys, pictures and size, the root text taken from the image's model and band codes, opening
 * editors by Enter or double-click, and closing it. A FakeClock is set as the current clock around
 * each test, so the double-click tests can choose the tick count between clicks. State is read
 * back from the Window menu model through wm() and from the window registry through reg().
 * Deferred deletions are flushed before the checks that depend on them.
 */
#include "shell_fixture.h"

#include "model/captions.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "shell/tree_view_form.h"

#include <QAction>
#include <QMdiArea>
#include <QTest>

using namespace karvo;
using karvo::test::Shell;

namespace {

// Returns whatever now holds, so a test sets the time by assignment. quint32 arithmetic on it
// wraps at 2^32 like a real tick count.
class FakeClock : public platform::Clock {
public:
    quint32 now = 1000;
    quint32 tickMs() const override { return now; }
};

} // namespace

class TestTreeView : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function and data row, so every run
    // sees clock_ as the current clock and leaves none set afterwards.
    void init() { platform::Clock::setCurrent(&clock_); }
    void cleanup() { platform::Clock::setCurrent(nullptr); }

    void nodes_data();
    void nodes();
    void rootText_data();
    void rootText();
    void enterOnRootOpensNothing();
    void doubleClick_data();
    void doubleClick();
    void doubleClickBeforeAnyNodeClick();
    void enterOpensNode_data();
    void enterOpensNode();
    void visibleEntryLeftToActivation();
    void channelNodeShowsHiddenChannelWindow();
    void closeAllKeepsTree();
    void closeButtonAndBoxUnload_data();
    void closeButtonAndBoxUnload();

private:
    // Triggering the View menu action while the tree is loaded hands back the same form, as
    // closeAllKeepsTree shows. qobject_cast yields null if the tree slot holds no TreeViewForm,
    // and callers check for that.
    static TreeViewForm* openTree(Shell& s) {
        s.window->action("MnuViewTreeView")->trigger();
        return qobject_cast<TreeViewForm*>(s.reg().window(WindowHost::TreeIndex));
    }
    // visualItemRect is in viewport coordinates, which matches the viewport the mouse events are
    // sent to.
    static QPoint centre(TreeViewForm* t, const QString& key) {
        return t->tree()->visualItemRect(t->node(key)).center();
    }
    FakeClock clock_;
};

// The root text is the same in both rows; only the six editor nodes, the caption and the Close
// button change with the language.
void TestTreeView::nodes_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("close");
    QTest::newRow("English") << false
                             << QStringList{"KARVO (VHF)",      " Channel Information", " Optional Features",
                                            " Key Assignment",  " Scan Information",    " Test Frequency",
                                            " Embedded Message"}
                             << "Tree View"
                             << "&Close";
    QTest::newRow("Chinese") << true
                             << QStringList{"KARVO (VHF)",
                                            QString::fromUtf8(" 信道信息"),
                                            QString::fromUtf8(" 可选功能"),
                                            QString::fromUtf8(" 键设定"),
                                            QString::fromUtf8(" 扫描信息"),
                                            QString::fromUtf8(" 测试频率"),
                                            QString::fromUtf8(" 嵌入信息")}
                             << QString::fromUtf8("树视图") << QString::fromUtf8("关闭(&C)");
}

void TestTreeView::nodes() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, texts);
    Shell s(chinese);
    TreeViewForm* t = openTree(s);
    QVERIFY(t);
    QVERIFY(s.wm().treeOpen());
    // The frame is sized after the load step, so the whole window shows inside it.
    const QMdiSubWindow* frame = s.reg().subWindow(WindowHost::TreeIndex);
    QVERIFY(frame->contentsRect().width() >= t->width());
    QVERIFY(frame->contentsRect().height() >= t->height());
    QCOMPARE(t->size(), t->minimumSize());
    // Keys are listed in pre-order with the root first; there is no C5 or C6 node.
    const QStringList keys{"R", "C1", "C2", "C3", "C4", "C7", "C8"};
    QStringList got, gotKeys;
    // QTreeWidgetItemIterator walks every item depth first, which gives the root and then its six
    // children in order.
    for (QTreeWidgetItemIterator it(t->tree()); *it; ++it) {
        got << (*it)->text(0);
        gotKeys << (*it)->data(0, Qt::UserRole).toString();
    }
    QCOMPARE(got, texts);
    QCOMPARE(gotKeys, keys);
    // Picture 1 on the root, picture 2 on every editor node: two different 15 x 15 drawings.
    const QImage one = TreeViewForm::picture(1).toImage();
    const QImage two = TreeViewForm::picture(2).toImage();
    QCOMPARE(one.size(), QSize(15, 15));
    QCOMPARE(two.size(), QSize(15, 15));
    QVERIFY(one != two);
    for (const QImage* picture : {&one, &two}) {
        int drawn = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                drawn += qAlpha(picture->pixel(x, y)) > 0;
        // More than 40 of the 225 pixels must be non-transparent, so a blank picture fails.
        QVERIFY(drawn > 40);
    }
    QCOMPARE(t->tree()->iconSize(), QSize(15, 15));
    for (QTreeWidgetItemIterator it(t->tree()); *it; ++it) {
        // Converting to the reference image's format makes the comparison turn on pixels rather
        // than on image formats.
        const QImage shown = (*it)->icon(0).pixmap(QSize(15, 15)).toImage().convertToFormat(one.format());
        // Only the root has no parent, so it alone carries picture 1.
        QCOMPARE(shown, (*it)->parent() ? two : one);
    }
    QCOMPARE(t->tree()->topLevelItemCount(), 1);
    QCOMPARE(t->node("R")->childCount(), 6);
    QVERIFY(t->node("R")->isExpanded());
    QCOMPARE(t->tree()->currentItem(), t->node("R"));
    QTEST(s.reg().subWindow(WindowHost::TreeIndex)->windowTitle(), "caption");
    QTEST(t->findChild<QPushButton*>("cmdClose")->text(), "close");
    QVERIFY(t->findChild<QPushButton*>("cmdHelp")->isHidden());
    QVERIFY(!t->nodeClickedFlag());
    // The tree has the focus when the window opens; the window has a fixed size and no
    // minimise or maximise button.
    QCOMPARE(t->focusWidget(), t->tree());
    // The size is given in twips and converted by Twips::toPx, so the check follows that
    // conversion rather than fixed pixel values.
    QCOMPARE(t->size(), QSize(platform::Twips::toPx(4755), platform::Twips::toPx(3795)));
    const Qt::WindowFlags flags = s.reg().subWindow(WindowHost::TreeIndex)->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void TestTreeView::rootText_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("text");
    // Each row writes a model and a band code into the image; model codes 0x00 and 0xFA leave the
    // root text empty.
    QTest::newRow("F9 band 09") << 0xF9 << 0x09 << "KARVO (VHF)";
    QTest::newRow("F9 band 0A") << 0xF9 << 0x0A << "KARVO (UHF)";
    QTest::newRow("F8 band 01") << 0xF8 << 0x01 << "KARVO (VHF)";
    QTest::newRow("FC band 71") << 0xFC << 0x71 << "KARVO (UHF)";
    QTest::newRow("model 00") << 0x00 << 0x01 << "";
    QTest::newRow("model FA") << 0xFA << 0x20 << "";
}

void TestTreeView::rootText() {
    QFETCH(int, model);
    QFETCH(int, band);
    Shell s;
    // The codes are set before openTree, so the node text checked is the one built when the tree
    // opened.
    s.state.document.image.setModelCode(static_cast<std::uint8_t>(model));
    s.state.document.image.setBandCode(static_cast<std::uint8_t>(band));
    TreeViewForm* t = openTree(s);
    QTEST(t->node("R")->text(0), "text");
}

// With the channel window closed, the menu is hidden. Enter on the root opens no editor but still
// shows the menu, and the tree stays active with the focus.
void TestTreeView::enterOnRootOpensNothing() {
    Shell s;
    s.closeChannelWindow();
    QVERIFY(!s.wm().menuVisible());
    TreeViewForm* t = openTree(s);
    QVERIFY(!s.wm().menuVisible());
    // The root is current right after opening, as nodes shows, so Enter acts on it.
    QTest::keyClick(t->tree(), Qt::Key_Return);
    // Deferred deletions run before the checks, so windows deleted late do not count as open.
    Shell::flushDeletes();
    QVERIFY(s.wm().menuVisible());
    for (int k = 0; k < WindowEntryCount; ++k) {
        QVERIFY(!s.wm().isOpen(k));
        QVERIFY(!s.wm().entry(k).visible);
    }
    QCOMPARE(s.window->mdiArea()->activeSubWindow(), s.reg().subWindow(WindowHost::TreeIndex));
    QCOMPARE(t->focusWidget(), t->tree());
}

// A second click opens the node only if it comes less than 500 ms after the first by the clock:
// 499 ms opens and 500 ms does not. Start 0xFFFFFF00 is 256 ticks before the wrap. Adding 300
// wraps to 44 and the unsigned difference is still 300, so it opens; 600, which wraps to 344, does
// not.
void TestTreeView::doubleClick_data() {
    QTest::addColumn<quint32>("start");
    QTest::addColumn<quint32>("delay");
    QTest::addColumn<bool>("opens");
    QTest::newRow("at once") << 1000u << 0u << true;
    QTest::newRow("499 ms") << 1000u << 499u << true;
    QTest::newRow("500 ms") << 1000u << 500u << false;
    QTest::newRow("2 s") << 1000u << 2000u << false;
    QTest::newRow("across the wrap") << 0xFFFFFF00u << 300u << true;
    QTest::newRow("late across the wrap") << 0xFFFFFF00u << 600u << false;
}

void TestTreeView::doubleClick() {
    QFETCH(quint32, start);
    QFETCH(quint32, delay);
    QFETCH(bool, opens);
    Shell s;
    TreeViewForm* t = openTree(s);
    QWidget* vp = t->tree()->viewport();
    const QPoint at = centre(t, "C3");

    // As the platform delivers a double-click: press, release, press, double-click, release.
    clock_.now = start;
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    // quint32 addition wraps, so the wrap rows give a tick smaller than start.
    clock_.now = start + delay;
    QTest::mousePress(vp, Qt::LeftButton, {}, at);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
    Shell::flushDeletes();

    // C3 is the Key Assignment node. When opens is false, that entry must stay unloaded, closed
    // and hidden.
    QCOMPARE(s.wm().isOpen(EntryKeyAssign), opens);
    QCOMPARE(s.reg().isLoaded(EntryKeyAssign), opens);
    QCOMPARE(s.wm().entry(EntryKeyAssign).visible, opens);
    if (opens) {
        QCOMPARE(s.wm().entry(EntryKeyAssign).caption, QString(" Key Assignment"));
        QVERIFY(s.wm().entry(EntryKeyAssign).checked);
        QVERIFY(!s.wm().entry(EntryChannel).checked);
        QVERIFY(s.reg().subWindow(EntryKeyAssign)->isVisible());
        // Opening an editor from the tree leaves the tree as the active window, holding the focus.
        QCOMPARE(s.window->mdiArea()->activeSubWindow(), s.reg().subWindow(WindowHost::TreeIndex));
        QCOMPARE(t->focusWidget(), t->tree());
    }
}

// C2 is current but was never clicked, so a double-click on empty space sets no clicked flag and
// opens nothing.
void TestTreeView::doubleClickBeforeAnyNodeClick() {
    Shell s;
    TreeViewForm* t = openTree(s);
    t->tree()->setCurrentItem(t->node("C2"));
    QWidget* vp = t->tree()->viewport();
    // The point is two pixels above the viewport's bottom edge, below the seven rows; itemAt
    // confirms that no item is there.
    const QPoint empty(vp->width() / 2, vp->height() - 2);
    QVERIFY(!t->tree()->itemAt(empty));
    QTest::mouseDClick(vp, Qt::LeftButton, {}, empty);
    QVERIFY(!t->nodeClickedFlag());
    QVERIFY(!s.wm().isOpen(EntryOptional));
    QVERIFY(!s.reg().isLoaded(EntryOptional));
}

void TestTreeView::enterOpensNode_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("C2") << "C2" << int(EntryOptional) << "OptionalForm";
    QTest::newRow("C3") << "C3" << int(EntryKeyAssign) << "KeyAssign";
    QTest::newRow("C4") << "C4" << int(EntryScan) << "ScanForm";
    QTest::newRow("C7") << "C7" << int(EntryTestChannel) << "TestChannelForm";
    QTest::newRow("C8") << "C8" << int(EntryEmbedInfo) << "EmbedInfoForm";
}

// Each node is opened in both languages. The caption comes from the table at 1040 plus the entry
// number, plus 1000 for English: entry 2, Key Assignment, reads 1042 in Chinese and 2042 in
// English.
void TestTreeView::enterOpensNode() {
    QFETCH(QString, key);
    QFETCH(int, entry);
    for (bool chinese : {false, true}) {
        Shell s(chinese);
        TreeViewForm* t = openTree(s);
        t->tree()->setCurrentItem(t->node(key));
        // This test uses Key_Enter and the others use Key_Return; both open the current node.
        QTest::keyClick(t->tree(), Qt::Key_Enter);
        QVERIFY(s.wm().isOpen(entry));
        QTEST(s.reg().window(entry)->objectName(), "window");
        QCOMPARE(s.wm().entry(entry).caption,
                 QString::fromStdString(Strings::byId(1040 + entry + (chinese ? 0 : 1000))));
        QVERIFY(s.wm().entry(entry).checked);
        QVERIFY(s.wm().menuVisible());
        QCOMPARE(s.window->mdiArea()->activeSubWindow(), s.reg().subWindow(WindowHost::TreeIndex));
    }
}

// Two editors are open before the tree opens, with Scan opened last and ticked.
void TestTreeView::visibleEntryLeftToActivation() {
    Shell s;
    s.window->OpenEditor(EntryOptional);
    s.window->OpenEditor(EntryScan);
    TreeViewForm* t = openTree(s);
    // The tree leaves a visible entry's caption alone: a changed caption stays.
    s.wm().setEntryCaption(EntryOptional, "kept");
    t->tree()->setCurrentItem(t->node("C2"));
    QTest::keyClick(t->tree(), Qt::Key_Return);
    QCOMPARE(s.wm().entry(EntryOptional).caption, QString("kept"));
    // Showing the editor activated it, and its activation moved the tick.
    QVERIFY(s.wm().entry(EntryOptional).checked);
    QVERIFY(!s.wm().entry(EntryScan).checked);
}

// The channel window is hidden with row 4 current. The channel node shows it again and builds its
// English caption from that row.
void TestTreeView::channelNodeShowsHiddenChannelWindow() {
    Shell s;
    s.state.cursor.currentRow = 4;
    s.closeChannelWindow();
    TreeViewForm* t = openTree(s);
    t->tree()->setCurrentItem(t->node("C1"));
    QTest::keyClick(t->tree(), Qt::Key_Return);
    QVERIFY(s.wm().isOpen(EntryChannel));
    QVERIFY(s.channelFrame->isVisible());
    QCOMPARE(s.wm().entry(EntryChannel).caption, qs(ChannelWindowCaption(4, false)));
    QVERIFY(s.wm().entry(EntryChannel).checked);
}

// Close All hides the tree but keeps it loaded with its flag on. Opening it again brings back the
// same form with its current node, and the menu stays hidden.
void TestTreeView::closeAllKeepsTree() {
    Shell s;
    TreeViewForm* t = openTree(s);
    t->tree()->setCurrentItem(t->node("C4"));
    s.window->CloseAllWindows();
    QVERIFY(!s.reg().subWindow(WindowHost::TreeIndex)->isVisible());
    QVERIFY(s.wm().treeOpen());
    QCOMPARE(openTree(s), t);
    QVERIFY(s.reg().subWindow(WindowHost::TreeIndex)->isVisible());
    QCOMPARE(t->tree()->currentItem(), t->node("C4"));
    QVERIFY(!s.wm().menuVisible());
}

void TestTreeView::closeButtonAndBoxUnload_data() {
    QTest::addColumn<bool>("button");
    QTest::newRow("Close button") << true;
    QTest::newRow("close box") << false;
}

void TestTreeView::closeButtonAndBoxUnload() {
    QFETCH(bool, button);
    Shell s;
    s.closeChannelWindow();
    s.window->OpenEditor(EntryScan);
    TreeViewForm* t = openTree(s);
    s.clickClose(EntryScan);
    QVERIFY(s.wm().menuVisible()); // the tree's flag keeps it
    // QPointer turns null when the form is destroyed, so deletion is checked without touching a
    // dangling pointer.
    QPointer<TreeViewForm> guard(t);
    // The Close button and the frame's close box must both unload the tree, clear its flag and
    // hide the menu.
    if (button)
        s.clickClose(WindowHost::TreeIndex);
    else
        s.reg().subWindow(WindowHost::TreeIndex)->close();
    Shell::flushDeletes();
    QVERIFY(guard.isNull());
    QVERIFY(!s.wm().treeOpen());
    QVERIFY(!s.reg().isLoaded(WindowHost::TreeIndex));
    QVERIFY(!s.wm().menuVisible());
}

QTEST_MAIN(TestTreeView)
#include "tst_tree_view.moc"
