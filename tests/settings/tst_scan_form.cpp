/*
 * Tests the scan information editor against a radio image, mostly through a fixture that opens the
 * form on its own with a recording workbench, and once through the whole program. The fixture
 * writes bytes, opens the form, drives it by focus and keys as a user would, and then reads back
 * image bytes with at() and the shared session state. Most checks rely on a rule: a field's byte
 * changes only when focus leaves the field or the window closes, so the tests call leave() before
 * they look. The bytes used are 0x160 (mode), 0x161 (priority channel), 0x162 (look back A), 0x164
 * (revert), 0x165–0x166 (dropout delay, low byte first) and 0x167–0x168 (TX dwell).
 */
#include "channels/channel_edit_form.h"
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/image_defaults.h"
#include "settings/scan_form.h"
#include "support/editor_fixture.h"
#include "support/recording_workbench.h"
#include "support/user_input.h"

#include "program/program_fixture.h"
#include "support/fixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace karvo;
using platform::MsgButton;

namespace {

// The error text shown when a typed priority channel is not programmed; tests script an Ok answer
// to it before typing.
const QString Refusal = "Channel must be selected\nfrom the programmed Channel's";

// The channel editor as the scan editor sees it: the image areas announced, counted.
struct RecordingLink : test::RecordingWorkbench {
    // Every image area the form reports through imageChanges, in order, so that a count taken
    // before an action can be compared with one taken after.
    QList<ImageArea> announced;
    RecordingLink() {
        QObject::connect(&imageChanges(), &ImageChanges::changed,
                         [this](ImageArea area, const QObject*) { announced << area; });
    }
    // Counts PriorityMode reports; stateShown below counts PriorityChannel reports.
    int enabledShown() const { return static_cast<int>(announced.count(ImageArea::PriorityMode)); }
    int stateShown() const { return static_cast<int>(announced.count(ImageArea::PriorityChannel)); }
};

using Bytes = QList<QPair<int, int>>;

// The scripted answers outlive the window, so nothing it shows on its way out reaches a real box.
struct Scripted {
    test::ScriptedDialogs script;
};

// Scripted is listed first, so its script is constructed before the editor fixture's members and
// destroyed after them.
struct Fixture : Scripted, test::EditorFixture<ScanForm, RecordingLink> {
    using EditorFixture::EditorFixture;
    // Another name for the fixture's bench, typed as the RecordingLink it was created as.
    RecordingLink& link = bench;

    // Writes 0x00 to each channel's record byte, which the form counts as a programmed channel;
    // 0xFF at the same byte leaves the channel empty, as refusedEntryRetestsWhatItRestores shows.
    void program(std::initializer_list<int> channels) {
        for (int n : channels)
            state.document.image.set(addr::channelRecord(n), 0x00);
    }
    void open() { openAs(EntryScan); }
    QLineEdit* priorityBox() const { return form->txtPriorityCH(); }
    // Reads the revert list's items in order. Their count shows which set the mode loaded: 2 for
    // None and 4 for Fixed. The trailing space in "Priority + Talk Back " is part of the item
    // text.
    QStringList revertItems() const {
        QStringList out;
        for (int i = 0; i < form->cboRevertCH()->list()->count(); ++i)
            out << form->cboRevertCH()->list()->itemText(i);
        return out;
    }
    // The user picks a mode in the list, which keeps the focus.
    void chooseMode(int index) {
        // The control gets the focus first so the key choice counts as the user's. The list keeps
        // the focus, so the mode byte is written only on a later leave() or close.
        focus(form->cboPriority()->control());
        test::chooseByKeys(form->cboPriority()->list(), index);
    }
    // Types into the priority channel box and leaves it.
    void enterChannel(const QString& typed) {
        focus(priorityBox());
        // Select-all followed by Backspace empties the box through key events; with an empty typed
        // string, the box is left empty when focus leaves it.
        priorityBox()->selectAll();
        QTest::keyClick(priorityBox(), Qt::Key_Backspace);
        QTest::keyClicks(priorityBox(), typed);
        leave();
    }
    // Moving the focus to the Close button is what commits the field that had it.
    void leave() { focus(form->closeButton()); }
    static void focus(QWidget* w) {
        // A QLineEdit focused for the Tab reason selects its whole text, so keys typed next
        // replace it. QTRY_VERIFY waits for the focus to arrive, and a failure here returns only
        // from this helper.
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
    }
};

} // namespace

class TestScanForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    // A default image loads mode None: the priority box and look back fields are disabled, and the
    // revert list holds only the two Selected items.
    void defaultsLoad() {
        Fixture f;
        f.open();
        QCOMPARE(f.form->cboPriority()->list()->currentText(), QString("None"));
        QCOMPARE(f.priorityBox()->text(), QString());
        QVERIFY(!f.priorityBox()->isEnabled());
        QCOMPARE(f.form->txtLookBackTimeA()->box()->text(), QString("2.00"));
        QCOMPARE(f.form->txtLookBackTimeB()->box()->text(), QString("3.00"));
        QVERIFY(!f.form->txtLookBackTimeA()->box()->isEnabled());
        QVERIFY(!f.form->txtLookBackTimeB()->upDown()->isEnabled());
        QCOMPARE(f.revertItems(), QStringList({"Selected", "Selected + Talk Back"}));
        QCOMPARE(f.form->cboRevertCH()->list()->currentText(), QString("Selected + Talk Back"));
        QCOMPARE(f.form->txtDropoutDelayTime()->box()->text(), QString("3"));
        QCOMPARE(f.form->txtTXDwellTime()->box()->text(), QString("3"));
        QVERIFY(f.form->cboPriority()->control()->hasFocus());
        QVERIFY(!f.form->findChild<QPushButton*>("cmdHelp")->isVisible());
        QCOMPARE(f.form->windowTitle(), QString("Scan Information"));
    }

    // Bytes with no item or beyond the up-downs: the window opens, and each byte stays until its
    // field is committed.
    void outOfRangeBytesStay() {
        Fixture f;
        // 0x160=7 and 0x164=9 match no list item, so both lists show index -1. 0x162=100 shows
        // 5.45 while its up-down stops at 91. 0x165/0x166 = 0x0190 = 400 shows 400, above the
        // up-down's 300.
        f.set({{0x160, 7}, {0x162, 100}, {0x164, 9}, {0x165, 0x90}, {0x166, 0x01}});
        f.open();
        QCOMPARE(f.form->cboPriority()->listIndex(), -1);
        QCOMPARE(f.revertItems().size(), 2);
        QCOMPARE(f.form->cboRevertCH()->listIndex(), -1);
        QCOMPARE(f.form->txtLookBackTimeA()->box()->text(), QString("5.45"));
        QCOMPARE(f.form->txtLookBackTimeA()->upDown()->position(), 91);
        QCOMPARE(f.form->txtDropoutDelayTime()->box()->text(), QString("400"));
        QCOMPARE(f.form->txtDropoutDelayTime()->upDown()->position(), 300);
        // Entering and leaving a list without choosing anything leaves its byte as loaded.
        for (QWidget* w : {f.form->cboPriority()->control(), f.form->cboRevertCH()->control()}) {
            f.focus(w);
            f.leave();
        }
        QCOMPARE(f.at(0x160), 7);
        QCOMPARE(f.at(0x164), 9);
        QCOMPARE(f.at(0x162), 100);
        QCOMPARE(f.at(0x166), 0x01);
        // Leaving the untouched delay box commits nothing, so 400 stays both in the box and in the
        // bytes.
        f.focus(f.form->txtDropoutDelayTime()->box());
        f.leave();
        QCOMPARE(f.form->txtDropoutDelayTime()->box()->text(), QString("400"));
        QCOMPARE(f.at(0x165), 0x90);
        QCOMPARE(f.at(0x166), 0x01);
        // Typed over, the same text is brought into the range.
        f.focus(f.form->txtDropoutDelayTime()->box());
        // The focus selected the text, so "400" replaces it. Once typed, the value is limited to
        // 300 = 0x012C, which puts 0x2C at 0x165 and keeps 0x01 at 0x166.
        QTest::keyClicks(f.form->txtDropoutDelayTime()->box(), "400");
        f.leave();
        QCOMPARE(f.form->txtDropoutDelayTime()->box()->text(), QString("300"));
        QCOMPARE(f.at(0x165), 0x2C);
        QCOMPARE(f.at(0x166), 0x01);
    }

    void modeByteUnsetLoadsAsNoneAndStaysUntilChosen() {
        Fixture f;
        // Unlike 7, 0xFF loads as item 0 (None), but the byte is still left as it is.
        f.set({{0x160, 0xFF}});
        f.open();
        QCOMPARE(f.form->cboPriority()->listIndex(), 0);
        QCOMPARE(f.at(0x160), 0xFF);
        f.leave(); // untouched
        QCOMPARE(f.at(0x160), 0xFF);
        // Choosing 1 and then 0 ends on the loaded index; the byte is written only because a
        // choice was made, not because the index changed.
        f.chooseMode(1);
        f.chooseMode(0);
        f.leave();
        QCOMPARE(f.at(0x160), 0);
    }

    void choosingAMode() {
        Fixture f;
        // 0x161=0xFF means no priority channel, so choosing Fixed flags the channel as invalid.
        f.set({{0x161, 0xFF}});
        f.open();
        const int shownBefore = f.link.enabledShown();
        f.chooseMode(PriorityFixedMode);
        QVERIFY(f.state.session.priorityFixed);
        QVERIFY(f.state.session.priorityChannelInvalid);
        QVERIFY(f.priorityBox()->isEnabled());
        QVERIFY(f.form->txtLookBackTimeA()->box()->isEnabled());
        QCOMPARE(f.revertItems().size(), 4);
        // The mode choice is reported once, as PriorityMode, at the choice itself, while its byte
        // waits for the close below.
        QCOMPARE(f.link.enabledShown(), shownBefore + 1);
        QCOMPARE(f.at(0x160), 0); // not before the list is left
        f.form->closeButton()->click();
        QCOMPARE(f.at(0x160), 1);

        Fixture g;
        g.program({2});
        g.open();
        g.chooseMode(PriorityFixedMode);
        g.enterChannel("2");
        QVERIFY(!g.state.session.priorityChannelInvalid);
        QCOMPARE(g.state.session.priorityChannelNo, 2);
        // Leaving Fixed clears the channel number and the box, and puts 0xFF at 0x161 at the
        // choice itself, without a leave().
        g.chooseMode(PrioritySelected);
        QVERIFY(!g.state.session.priorityChannelInvalid);
        QVERIFY(!g.state.session.priorityFixed);
        QCOMPARE(g.state.session.priorityChannelNo, 0);
        QCOMPARE(g.priorityBox()->text(), QString());
        QCOMPARE(g.at(0x161), 0xFF);
        QCOMPARE(g.revertItems(), QStringList({"Priority", "Priority + Talk Back "}));
    }

    void revertChoiceFollowsItsText() {
        Fixture f;
        f.open();
        f.chooseMode(PriorityFixedMode);
        f.focus(f.form->cboRevertCH()->control());
        // Item 3 in the Fixed list is recorded in oldRevertText, but 0x164 keeps its loaded 1.
        test::chooseByKeys(f.form->cboRevertCH()->list(), 3);
        QCOMPARE(f.form->oldRevertText(), QString("Priority + Talk Back "));
        QCOMPARE(f.at(0x164), 1); // nothing stored by the choice itself
        // Each mode change rebuilds the list and selects "Selected + Talk Back" instead of the
        // uncommitted choice, and 0x164 still holds 1.
        f.chooseMode(PriorityNone);
        QCOMPARE(f.form->cboRevertCH()->list()->currentText(), QString("Selected + Talk Back"));
        QCOMPARE(f.at(0x164), 1);
        f.chooseMode(PriorityFixedMode);
        QCOMPARE(f.form->cboRevertCH()->list()->currentText(), QString("Selected + Talk Back"));
        QCOMPARE(f.at(0x164), 1);
    }

    void revertLoadsByPosition_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("revert");
        QTest::addColumn<QString>("shown");
        // The same revert byte shows different text depending on the mode's list; 7 matches no
        // item, so the current text is empty.
        QTest::newRow("2 in Selected") << 2 << 2 << "Priority";
        QTest::newRow("2 in None") << 0 << 2 << "Selected";
        QTest::newRow("3 in Fixed") << 1 << 3 << "Priority + Talk Back ";
        QTest::newRow("7") << 1 << 7 << "";
    }
    void revertLoadsByPosition() {
        QFETCH(int, mode);
        QFETCH(int, revert);
        Fixture f;
        f.set({{0x160, mode}, {0x164, revert}});
        f.open();
        QTEST(f.form->cboRevertCH()->list()->currentText(), "shown");
        QCOMPARE(f.at(0x164), revert); // until the list is committed or the mode clicked
    }

    // Channels 1, 3 and 16 programmed and "3" accepted before.
    void priorityChannelCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("invalid");
        // Numbers outside the channels are brought to the nearest end, here 16 or 1, and then
        // checked. 5 is not programmed, so it is refused and the last accepted 3 comes back. An
        // emptied box stores 0xFF and flags the channel invalid.
        QTest::newRow("16 stays") << "16"
                                  << "16" << 16 << false << false;
        QTest::newRow("20 becomes 16") << "20"
                                       << "16" << 16 << false << false;
        QTest::newRow("5 refused") << "5"
                                   << "3" << 3 << true << false;
        QTest::newRow("0 becomes 1") << "0"
                                     << "1" << 1 << false << false;
        QTest::newRow("emptied") << ""
                                 << "" << 0xFF << false << true;
    }
    void priorityChannelCheck() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(bool, refused);
        Fixture f;
        f.program({1, 3, 16});
        // 0x160=1 loads mode Fixed, which enables the priority box.
        f.set({{0x160, 1}, {0x161, 3}});
        f.open();
        // The refusal box appears during leave(), so its answer must be scripted before typing.
        if (refused)
            f.script.expectMessage(Refusal, MsgButton::Ok);
        f.enterChannel(typed);
        QCOMPARE(f.priorityBox()->text(), shown);
        QCOMPARE(f.at(0x161), stored);
        QTEST(f.state.session.priorityChannelInvalid, "invalid");
        QCOMPARE(f.form->oldPriorityText(), shown);
        // An empty shown text converts to 0, which matches the cleared channel number in the
        // emptied row.
        QCOMPARE(f.state.session.priorityChannelNo, shown.toInt());
        // Also fails if a scripted message was never shown.
        QVERIFY(f.script.done());
        if (refused) {
            QCOMPARE(f.script.messages().front().title, QString("Error"));
            QCOMPARE(int(f.script.messages().front().icon), int(platform::MsgIcon::Critical));
        }
    }

    // A refused entry brings back the last accepted channel only when that channel still holds an
    // RX frequency; channels beyond an 8-channel model never count.
    void refusedEntryRetestsWhatItRestores() {
        Fixture f;
        f.program({3});
        f.set({{0x160, 1}, {0x161, 3}});
        f.open();
        // Written after open, so the form's last accepted "3" no longer names a programmed channel
        // when the refusal restores it.
        f.state.document.image.set(addr::channelRecord(3), 0xFF); // channel 3 emptied meanwhile
        f.script.expectMessage(Refusal, MsgButton::Ok);
        f.enterChannel("5");
        QCOMPARE(f.priorityBox()->text(), QString());
        QCOMPARE(f.at(0x161), 0xFF);
        QVERIFY(f.state.session.priorityChannelInvalid);
        QVERIFY(f.script.done());

        Fixture g;
        g.state.document.image.setModelCode(code::ModelF9);
        g.state.document.image.setBandCode(0x01);
        // Channel 9 holds a record under this model and band code, yet it is refused and no
        // channel is restored.
        g.program({9});
        g.set({{0x160, 1}});
        g.open();
        g.script.expectMessage(Refusal, MsgButton::Ok);
        g.enterChannel("9");
        QCOMPARE(g.priorityBox()->text(), QString());
        QVERIFY(g.state.session.priorityChannelInvalid);
        QVERIFY(g.script.done());
    }

    void channelEditorNumberIsShownUntested() {
        Fixture f;
        f.program({1, 3});
        f.set({{0x160, 1}, {0x161, 3}});
        f.open();
        // Puts "0" in the box without checking or storing it; oldPriorityText keeps the accepted
        // "3".
        f.form->ShowPriorityChannelNo(0);
        QCOMPARE(f.priorityBox()->text(), QString("0"));
        QCOMPARE(f.form->oldPriorityText(), QString("3"));
        // Leaving the box runs the check on the shown "0": it becomes 1, is stored at 0x161 and is
        // reported as PriorityChannel.
        f.focus(f.priorityBox());
        f.leave();
        QCOMPARE(f.priorityBox()->text(), QString("1"));
        QCOMPARE(f.at(0x161), 1);
        QVERIFY(f.link.stateShown() > 0);
    }

    // What only the window shows of the look back and delay rules: keys, arrows and the point.
    void numericFieldsThroughTheirControls() {
        Fixture f;
        f.set({{0x160, 1}});
        f.open();
        QLineEdit* a = f.form->txtLookBackTimeA()->box();
        f.focus(a);
        // 0.53 falls to the 0.50 step and stores 1 at 0x162.
        QTest::keyClicks(a, "0.53");
        f.leave();
        QCOMPARE(a->text(), QString("0.50"));
        QCOMPARE(f.at(0x162), 1);
        f.focus(a);
        // The arrows wrap at the ends of the range: Down from 0.50 gives 5.00, and Up gives 0.50
        // back. The text moves while 0x162 keeps 1.
        QTest::keyClick(a, Qt::Key_Down);
        QCOMPARE(a->text(), QString("5.00"));
        QTest::keyClick(a, Qt::Key_Up);
        QCOMPARE(a->text(), QString("0.50"));
        QCOMPARE(f.at(0x162), 1);
        test::emptyByKeys(a);
        QTest::keyClick(a, Qt::Key_Down); // the up-down stands at 1
        QCOMPARE(a->text(), QString("0.50"));

        QLineEdit* d = f.form->txtDropoutDelayTime()->box();
        const int low = f.at(0x165), high = f.at(0x166);
        f.focus(d);
        test::emptyByKeys(d);
        QTest::keyClick(d, Qt::Key_Down);
        QCOMPARE(d->text(), QString("300"));
        // An emptied box, its Down arrow clicked: the step starts from the up-down, the box keeps
        // the focus and nothing is stored.
        test::emptyByKeys(d);
        test::clickArrow(f.form->txtDropoutDelayTime()->upDown(), false);
        QCOMPARE(d->text(), QString("299"));
        QVERIFY(d->hasFocus());
        QCOMPARE(f.at(0x165), low);
        QCOMPARE(f.at(0x166), high);
        // Anything above the range is limited to 300 on leaving and stored as 0x2C, 0x01.
        QTest::keyClicks(d, "301");
        f.leave();
        QCOMPARE(d->text(), QString("300"));
        QCOMPARE(f.at(0x165), 0x2C);
        QCOMPARE(f.at(0x166), 0x01);
        QLineEdit* t = f.form->txtTXDwellTime()->box();
        f.focus(t);
        test::emptyByKeys(t);
        // An emptied dwell box commits as 0 and clears both of its bytes.
        f.leave();
        QCOMPARE(t->text(), QString("0"));
        QCOMPARE(f.at(0x167), 0);
        QCOMPARE(f.at(0x168), 0);
    }

    void tabOrderAndHelp() {
        Fixture f;
        f.set({{0x160, 1}});
        f.open();
        const QStringList order{"cboPriority", "txtPriorityCH",       "txtLookBackTimeA", "txtLookBackTimeB",
                                "cboRevertCH", "txtDropoutDelayTime", "txtTXDwellTime",   "cmdClose"};
        const int help[] = {4401, 4402, 4403, 4404, 4405, 4406, 4407, 4400};
        f.focus(f.form->cboPriority()->control());
        // Each Tab must land on the next control with its own help context; the wait ensures focus
        // has moved before it is read.
        for (int i = 0; i < order.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            QCOMPARE(w->objectName(), order[i]);
            QCOMPARE(w->property("helpContext").toInt(), help[i]);
            if (i + 1 < order.size()) {
                QTest::keyClick(w, Qt::Key_Tab);
                QTRY_VERIFY(QApplication::focusWidget() != w);
            }
        }
    }

    void chineseCaptions() {
        // true opens the fixture in Chinese.
        Fixture f(true);
        f.open();
        QCOMPARE(f.form->windowTitle(), QString("扫描信息"));
        QCOMPARE(f.form->findChild<QLabel*>("lblDropoutDelayTime")->text(),
                 QString("扫描接收恢复延迟时间[s]"));
        QCOMPARE(f.revertItems(), QStringList({"选定", "选定＋当前通话"}));
        QCOMPARE(f.form->closeButton()->text(), QString("关闭(&C)"));
    }

    // Through the real program: the scan editor and the channel editor share the priority channel.
    void priorityLinkWithTheChannelEditor() {
        QTemporaryDir dir;
        test::Running p;
        // An F8 image with channels 5 and 7 programmed; the scripted file answer lets File Open
        // load it without a real dialog.
        const RadioImage image = test::programmedImage(
            code::ModelF8, 0x01, {{5, test::SimplexQtRecord}, {7, test::SimplexQtRecord}});
        p.script.expectFile(test::writeDataFile(dir.filePath("scan.dat"), image));
        p.trigger("MnuFileOpen");
        p.grid().setCurrentGridCell(5, ColRxFreq);
        p.channels().channelEditButton()->click();
        auto* editor = qobject_cast<ChannelEditForm*>(p.windowMenu().window(EntryChannelEdit));
        QVERIFY(editor);
        QCOMPARE(editor->channel(), 5);
        p.trigger("MnuEditScanInformation");
        auto* scan = qobject_cast<ScanForm*>(p.windowMenu().window(EntryScan));
        QVERIFY(scan);
        QVERIFY(!editor->priorityBox()->isEnabled());
        // Set on the list directly, the mode reaches the channel editor at once and enables its
        // priority box.
        scan->cboPriority()->list()->setCurrentIndex(PriorityFixedMode);
        QVERIFY(editor->priorityBox()->isEnabled());

        // A widget in an inactive window never reports hasFocus, so the main window must be active
        // before the focus helper can succeed.
        QApplication::setActiveWindow(&p.window());
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QLineEdit* box = scan->txtPriorityCH();
        // Channel 5, which the editor shows, ticks its box; 7 unticks it, and 7 is the value left
        // stored.
        for (const auto& [typed, ticked] : {std::pair{"5", true}, std::pair{"7", false}}) {
            Fixture::focus(box);
            QTest::keyClicks(box, typed);
            Fixture::focus(scan->closeButton());
            QCOMPARE(editor->priorityBox()->isChecked(), ticked);
        }
        QCOMPARE(int(p.state.document.image.at(0x161)), 7);
        QCOMPARE(p.state.session.priorityChannelNo, 7);

        // A tick in the editor writes 5 back into the scan box and the session.
        editor->priorityBox()->click(); // the user ticks channel 5 in the channel editor
        QCOMPARE(box->text(), QString("5"));
        QCOMPARE(p.state.session.priorityChannelNo, 5);
        // Put away by Close All and opened again, both load the shared channel afresh.
        p.trigger("MnuWindowCloseAll");
        QVERIFY(!p.windowMenu().isLoaded(EntryScan));
        p.trigger("MnuEditChannelInformation");
        p.channels().channelEditButton()->click();
        editor = qobject_cast<ChannelEditForm*>(p.windowMenu().window(EntryChannelEdit));
        QVERIFY(editor);
        QVERIFY(editor->priorityBox()->isChecked());
        // Unticking clears the shared channel to 0, so the reopened scan window shows an empty box
        // and 0x161 holds 0xFF.
        editor->priorityBox()->click();
        QCOMPARE(p.state.session.priorityChannelNo, 0);
        p.trigger("MnuEditScanInformation");
        scan = qobject_cast<ScanForm*>(p.windowMenu().window(EntryScan));
        QVERIFY(scan);
        QCOMPARE(scan->txtPriorityCH()->text(), QString()); // as a load shows no priority channel
        QCOMPARE(int(p.state.document.image.at(0x161)), 0xFF);
        // Mode None both disables and unticks the editor's priority box.
        scan->cboPriority()->list()->setCurrentIndex(PriorityNone);
        QVERIFY(!editor->priorityBox()->isEnabled());
        QVERIFY(!editor->priorityBox()->isChecked());
    }
};

KARVO_PROGRAM_TEST_MAIN(TestScanForm)
#include "tst_scan_form.moc"
