/*
 * Tests the optional features editor against the radio image held in the fixture's state. Loading
 * shows each general byte without writing it, apart from a few bytes it normalises. The numeric
 * boxes, lists and check boxes store their bytes only when the focus leaves them, while the PTT ID
 * code boxes rewrite their 16 bytes on every text change. The PTT ID type and mode decide which
 * code boxes are enabled and set the session's missing-code flags, and the load rewrites the
 * channel grid's PTT ID column through RecordingLink's overridden hooks. The last tests start the
 * whole program to check the layout, the Save As and Write commands and the real channel window.
 */
#include "frame/fields.h"
#include "frame/window_menu.h"
#include "model/app_state.h"
#include "model/channel_codec.h"
#include "model/image_defaults.h"
#include "model/ptt_id_column.h"
#include "settings/optional_form.h"
#include "support/editor_fixture.h"
#include "support/recording_workbench.h"

#include "program/program_fixture.h"
#include "support/fixtures.h"
#include "support/plain_grid.h"
#include "support/popup_watch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace karvo;
using karvo::test::PlainGrid;
using platform::MsgButton;

namespace {

// The channel windows as the optional features editor sees them.
struct RecordingLink : test::RecordingWorkbench {
    // Rows are channel numbers; the fixture fills every cell with "x", so a cell still reading "x"
    // was never rewritten.
    PlainGrid grid;
    // When false, rewritePttIdColumn returns 0 and leaves the grid alone, as with no channel
    // window open.
    bool channelWindowOpen = true;
    // Counts rebuildPttIdList calls, so tests can tell one rebuild per load from one per channel.
    int rebuilds = 0;
    // Must point at the fixture's state before the form opens, because rewritePttIdColumn reads
    // the image, channel count and language through it.
    const AppState* state = nullptr;
    int rewritePttIdColumn(int type, bool fullRule) override {
        if (!channelWindowOpen)
            return 0;
        // Delegates to the model's RewritePttIdColumn and returns its result unchanged.
        return RewritePttIdColumn(grid, state->document.image, type, fullRule, state->document.channelCount(),
                                  state->session.languageChinese);
    }
    void rebuildPttIdList() override { ++rebuilds; }
};

using Bytes = QList<QPair<int, int>>;

struct Fixture : test::EditorFixture<OptionalForm, RecordingLink> {
    RecordingLink& link = bench;

    explicit Fixture(bool chinese = false) : EditorFixture(chinese) {
        link.state = &state;
        // After the fill, the RX frequency of rows 1 to 16 is cleared, so only rows given one by
        // channel() take part in the rewrite.
        link.grid.fillAll("x");
        for (int r = 1; r <= 16; ++r)
            link.grid.setCellText(r, ColRxFreq, "");
    }
    // Writes a 16-byte code field: the code's bytes, then 0xFF padding. For example, "12" at 0x140
    // gives '1', '2' and fourteen bytes of 0xFF, and a longer code is cut to its first 16 bytes.
    void setCode(int first, const QByteArray& code) {
        for (int i = 0; i < 16; ++i)
            state.document.image.set(first + i, i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0xFF);
    }
    // A channel with an RX frequency in the grid and this PTT ID byte.
    void channel(int n, int pttByte) {
        link.grid.setCellText(n, ColRxFreq, "146.52000");
        // Byte 14 of the channel's record is the PTT ID byte the column is built from.
        state.document.image.set(addr::channelRecord(n) + 14, static_cast<std::uint8_t>(pttByte));
    }
    void open() { openAs(EntryOptional); }
    QLineEdit* box(NumericField* f) const { return f->box(); }
    QString pttCell(int r) const { return QString::fromStdString(link.grid.cellText(r, ColPttId)); }
};

using test::focus;

} // namespace

class TestOptionalForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::removeSettings(); }

    // What each general field shows for a loaded byte, and what the load itself writes.
    void loadShowsEveryField_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("tot");
        QTest::addColumn<QString>("preAlert");
        QTest::addColumn<QString>("squelch");
        QTest::addColumn<QString>("gain");
        QTest::addColumn<int>("mic");
        QTest::addColumn<int>("voice");
        QTest::addColumn<int>("delay");
        // Each row's pairs are set after the defaults in loadShowsEveryField. The TOT box shows
        // its byte times 15, so 4 shows 60 and the unset 0xFF shows 3825.
        QTest::newRow("in range") << Bytes{{0x130, 4}, {0x131, 0}, {0x134, 3}, {0x13A, 5},
                                           {0x13D, 1}, {0x12F, 2}, {0x13B, 5}}
                                  << "60"
                                  << "Off"
                                  << "3"
                                  << "5" << 1 << 1 << 5;
        QTest::newRow("unset") << Bytes{{0x130, 0xFF}, {0x131, 0xFF}, {0x134, 0xFF}, {0x13A, 0xFF},
                                        {0x13D, 0xFF}, {0x12F, 0xFF}, {0x13B, 0xFF}}
                               << "3825"
                               << ""
                               << "0"
                               << "" << -1 << -1 << -1;
        // Bytes outside a field's range show as raw numbers and lists show no item (-1), though
        // the VOX delay byte 7 still shows index 0.
        QTest::newRow("out of range")
            << Bytes{{0x130, 0}, {0x131, 200}, {0x134, 254}, {0x13A, 11}, {0x13D, 5}, {0x12F, 3}, {0x13B, 7}}
            << "0"
            << "200"
            << "254"
            << "11" << -1 << -1 << 0;
        // Voice byte 1 shows index 2 and byte 2 shows index 1, so list order and byte order
        // differ.
        QTest::newRow("voice Chinese") << Bytes{{0x12F, 1}, {0x13A, 0}} << "300"
                                       << "Off"
                                       << "0"
                                       << "Off" << 0 << 2 << 2;
    }
    void loadShowsEveryField() {
        QFETCH(Bytes, bytes);
        QFETCH(QString, tot);
        QFETCH(QString, preAlert);
        QFETCH(QString, squelch);
        QFETCH(QString, gain);
        QFETCH(int, mic);
        QFETCH(int, voice);
        QFETCH(int, delay);
        Fixture f;
        // Defaults come first, so a row that omits an address still loads a known byte; the row's
        // own pairs then override them.
        f.set({{0x130, 20}, {0x131, 0}, {0x134, 0}, {0x13D, 0}, {0x13B, 2}});
        f.set(bytes);
        // A copy taken before opening, to prove the load writes none of the listed addresses.
        const RadioImage before = f.state.document.image;
        f.open();
        QCOMPARE(f.box(f.form->txtTOT())->text(), tot);
        QCOMPARE(f.box(f.form->txtTOTPreAlert())->text(), preAlert);
        QCOMPARE(f.box(f.form->txtSQLevel())->text(), squelch);
        QCOMPARE(f.box(f.form->txtVOXGainLevel())->text(), gain);
        QCOMPARE(f.form->cboMICSens()->listIndex(), mic);
        QCOMPARE(f.form->cboVoiceAnnu()->listIndex(), voice);
        QCOMPARE(f.form->cboVOXDelayTime()->listIndex(), delay);
        for (int a : {0x130, 0x131, 0x134, 0x13A, 0x13D, 0x12F, 0x13B})
            QCOMPARE(f.at(a), int(before.at(a))); // showing writes none of them
        // The TOT box takes the focus on opening.
        QVERIFY(f.box(f.form->txtTOT())->hasFocus());
    }

    void loadSideEffects() {
        Fixture f;
        f.set({{0x12E, 0xFF}, {0x12A, 0xFF}, {0x12B, 5}});
        // The literal is split because a hex escape takes every following hex digit: "\xFF34"
        // would be one escape, not 0xFF followed by '3' and '4'.
        f.setCode(0x140, QByteArray("12\xFF"
                                    "34",
                                    5));
        f.open();
        // Unset 0x12E ticks the radio box and is written as 1, and unset 0x12A becomes 0 with RX
        // tune index 0, while a set 0x12B is left as it was.
        QVERIFY(f.form->chkRadio()->value());
        QCOMPARE(f.at(0x12E), 1);
        QCOMPARE(f.at(0x12A), 0);
        QCOMPARE(f.form->CboRxTune()->listIndex(), 0);
        QCOMPARE(f.at(0x12B), 5);
        QCOMPARE(f.form->CboTxTune()->listIndex(), 5);
        // The 0xFF inside the code is dropped: the box shows "1234" and the load rewrites the
        // field with the digits packed at its start.
        QCOMPARE(f.form->txtPTTCode(0)->box()->text(), QString("1234"));
        QCOMPARE(test::bytesAt(f.state.document.image, 0x140, 16),
                 QByteArray("1234") + QByteArray(12, '\xFF'));

        Fixture g;
        g.set({{0x12E, 0x02}, {0x12C, 1}, {0x12D, 0}});
        g.open();
        // With 0x12E at 2, the radio box stays clear and the byte untouched; in this image the
        // scrambler activation, the PTT ID group and help are hidden.
        QVERIFY(!g.form->chkRadio()->value());
        QCOMPARE(g.at(0x12E), 2);
        QVERIFY(!g.form->chkScramblerBackup()->control()->isEnabled()); // the activation's click
        QVERIFY(!g.form->chkScramblerAct()->control()->isVisible());
        QVERIFY(!g.form->findChild<QGroupBox*>("fraPTTID")->isVisible());
        QVERIFY(!g.form->findChild<QPushButton*>("cmdHelp")->isVisible());
    }

    // typed text -> shown text -> stored byte, through the window's own controls.
    void fieldsCommitWhenLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("stored");
        // TOT is raised to a multiple of 15 and stores that multiple's count: 16 becomes 30 (byte
        // 2), and an empty box gives 15 (byte 1).
        QTest::newRow("tot 16") << "txtTOT"
                                << "16"
                                << "30" << 0x130 << 2;
        QTest::newRow("tot empty") << "txtTOT"
                                   << ""
                                   << "15" << 0x130 << 1;
        QTest::newRow("pre-alert 05") << "txtTOTPreAlert"
                                      << "05"
                                      << "05" << 0x131 << 5;
        // Values above 10 are cut to 10, while 0 or empty show "Off" and store 0.
        QTest::newRow("pre-alert 99") << "txtTOTPreAlert"
                                      << "99"
                                      << "10" << 0x131 << 10;
        QTest::newRow("pre-alert empty") << "txtTOTPreAlert"
                                         << ""
                                         << "Off" << 0x131 << 0;
        QTest::newRow("squelch 7") << "txtSQLevel"
                                   << "7"
                                   << "7" << 0x134 << 7;
        QTest::newRow("vox gain 05") << "txtVOXGainLevel"
                                     << "05"
                                     << "05" << 0x13A << 5;
        QTest::newRow("vox gain 99") << "txtVOXGainLevel"
                                     << "99"
                                     << "10" << 0x13A << 10;
        QTest::newRow("vox gain 0") << "txtVOXGainLevel"
                                    << "0"
                                    << "Off" << 0x13A << 0;
    }
    void fieldsCommitWhenLeft() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, address);
        QFETCH(int, stored);
        Fixture f;
        // 0x139 at 1 turns the VOX function on, which enables the VOX gain box; the field's own
        // byte starts at 3 so any write shows.
        f.set({{0x139, 1}, {address, 3}});
        f.open();
        auto* box = f.form->findChild<QLineEdit*>(field);
        focus(box);
        // The helper focuses as by Tab, which selects the whole text, so Backspace empties the box
        // before typing.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        // Up and Down step the value inside the box and do not count as leaving it.
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(f.at(address), 3); // nothing until the box is left
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        // Return moves the focus on, which commits the typed text and reshows it in the field's
        // format.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->text(), shown);
        QCOMPARE(f.at(address), stored);
    }

    void listsAndBoxesStoreWhenLeft_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("choose"); // list index or tick; -2 leaves it as loaded
        QTest::addColumn<int>("stored");
        // The -2 rows check that a loaded byte the control cannot show, or an unset one, is not
        // rewritten by a focus visit alone.
        QTest::newRow("mic unknown untouched") << "cboMICSens" << 0x13D << 5 << -2 << 5;
        QTest::newRow("mic High") << "cboMICSens" << 0x13D << 0 << 1 << 1;
        // Voice index 1 stores 2 and index 2 stores 1, the reverse of the byte order.
        QTest::newRow("voice English") << "cboVoiceAnnu" << 0x12F << 0 << 1 << 2;
        QTest::newRow("voice Chinese") << "cboVoiceAnnu" << 0x12F << 0 << 2 << 1;
        QTest::newRow("voice unset not written") << "cboVoiceAnnu" << 0x12F << 9 << -2 << 9;
        QTest::newRow("vox delay 7 untouched") << "cboVOXDelayTime" << 0x13B << 7 << -2 << 7;
        QTest::newRow("vox delay 7 chosen") << "cboVOXDelayTime" << 0x13B << 7 << 1 << 1;
        QTest::newRow("vox delay unset") << "cboVOXDelayTime" << 0x13B << 0xFF << -2 << 0xFF;
        QTest::newRow("battery save unset untouched") << "chkBattSave" << 0x135 << 0xFF << -2 << 0xFF;
        // A tick change on an unset box stores its new state, so clearing stores 0.
        QTest::newRow("battery save unset cleared") << "chkBattSave" << 0x135 << 0xFF << 0 << 0;
        QTest::newRow("beep off") << "chkBeep" << 0x136 << 1 << 0 << 0;
        QTest::newRow("clone mode on") << "chkCloneMode" << 0x13E << 0 << 1 << 1;
        QTest::newRow("vox inhibit unset untouched") << "chkVOXInhibit" << 0x138 << 0xFF << -2 << 0xFF;
    }
    void listsAndBoxesStoreWhenLeft() {
        QFETCH(QString, control);
        QFETCH(int, address);
        QFETCH(int, loaded);
        QFETCH(int, choose);
        QFETCH(int, stored);
        Fixture f;
        // The VOX function is on, so controls it governs, such as the VOX delay list, are enabled
        // and can take the focus.
        f.set({{0x139, 1}, {address, loaded}});
        f.open();
        auto* w = f.form->findChild<QWidget*>(control);
        focus(w);
        if (auto* list = qobject_cast<QComboBox*>(w); list && choose != -2)
            test::chooseByKeys(list, choose);
        if (auto* box = qobject_cast<QCheckBox*>(w); box && choose != -2)
            test::tickByKey(box, choose != 0);
        // Choosing by keys writes nothing while the control keeps the focus; moving the focus to
        // the TOT box commits.
        QCOMPARE(f.at(address), loaded);
        focus(f.box(f.form->txtTOT()));
        QCOMPARE(f.at(address), stored);
    }

    void voxFunctionEnablesItsControls() {
        Fixture f;
        // With the VOX function off, gain, delay and cancel start disabled.
        f.set({{0x139, 0}});
        f.open();
        auto* gain = f.box(f.form->txtVOXGainLevel());
        QVERIFY(!gain->isEnabled());
        QVERIFY(!f.form->cboVOXDelayTime()->control()->isEnabled());
        QVERIFY(!f.form->chkCancel()->control()->isEnabled());
        focus(f.form->chkVOXFunc()->control());
        // Space ticks the box, which enables its controls at once, although the byte waits for the
        // focus to leave.
        QTest::keyClick(f.form->chkVOXFunc()->control(), Qt::Key_Space);
        QVERIFY(gain->isEnabled());
        QVERIFY(f.form->chkVOXInhibit()->control()->isEnabled());
        QCOMPARE(f.at(0x139), 0); // written when the box is left
        focus(f.box(f.form->txtTOT()));
        QCOMPARE(f.at(0x139), 1);
    }

    // After the load: the write-check flags and which code boxes are enabled, one row per mode and
    // type; which codes count as missing is the view's table.
    void pttIdFlagsAfterTheLoad_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("begin");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("beginEnabled");
        QTest::addColumn<bool>("endEnabled");
        // As the row names give them, type 0 is DTMF and type 1 FleetCall, and modes 0, 1 and 2
        // are BOT, EOT and Both. FleetCall disables both code boxes, and an unknown mode enables
        // both.
        QTest::newRow("DTMF BOT, end empty")
            << 0 << 0 << QByteArray("12345") << QByteArray() << true << 0 << true << false;
        QTest::newRow("DTMF Both, end empty")
            << 0 << 2 << QByteArray("1") << QByteArray() << true << 2 << true << true;
        QTest::newRow("DTMF EOT, both empty")
            << 0 << 1 << QByteArray() << QByteArray() << true << 2 << false << true;
        QTest::newRow("DTMF, unknown mode")
            << 0 << 7 << QByteArray() << QByteArray() << true << 0 << true << true;
        QTest::newRow("FleetCall Both, end empty")
            << 1 << 2 << QByteArray("1") << QByteArray() << true << 2 << false << false;
        QTest::newRow("FleetCall, both present")
            << 1 << 2 << QByteArray("1") << QByteArray("2") << false << 0 << false << false;
        QTest::newRow("no type, both present")
            << 0xFF << 2 << QByteArray("1") << QByteArray("2") << false << 0 << true << true;
    }
    void pttIdFlagsAfterTheLoad() {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QByteArray, begin);
        QFETCH(QByteArray, end);
        QFETCH(bool, check);
        QFETCH(int, missing);
        QFETCH(bool, beginEnabled);
        QFETCH(bool, endEnabled);
        Fixture f;
        // Type and mode sit at named addresses; the begin code is the 16 bytes at 0x140 and the
        // end code the 16 at 0x150.
        f.set({{addr::PttIdType, type}, {addr::PttIdMode, mode}});
        f.setCode(0x140, begin);
        f.setCode(0x150, end);
        // Cleared so that the value read after opening can only come from the load.
        f.state.session.pttIdCodeMissing = 0;
        f.open();
        QCOMPARE(f.state.session.checkPttIdCode, check);
        QCOMPARE(f.state.session.pttIdCodeMissing, missing);
        QCOMPARE(f.form->txtPTTCode(0)->control()->isEnabled(), beginEnabled);
        QCOMPARE(f.form->lblPTTCode(0)->isEnabled(), beginEnabled);
        QCOMPARE(f.form->txtPTTCode(1)->control()->isEnabled(), endEnabled);
        QCOMPARE(f.form->lblPTTCode(1)->isEnabled(), endEnabled);
        QCOMPARE(f.at(addr::PttIdType), type); // the load writes the type back as it is
        QCOMPARE(f.at(addr::PttIdMode), mode);
        // The Write command's rule over the image agrees with what the load computed.
        QCOMPARE(PttIdCodeMissing(f.state.document.image), missing);
    }

    void codeChangesRewriteTheWholeCode() {
        Fixture f;
        f.set({{addr::PttIdType, 0}, {addr::PttIdMode, 2}});
        f.setCode(0x140, "12345");
        f.setCode(0x150, "9");
        f.open();
        QLineEdit* begin = f.form->txtPTTCode(0)->box();
        // setText alone rewrites the whole 16-byte field without leaving the box: three digits,
        // then thirteen bytes of 0xFF.
        begin->setText("123");
        QCOMPARE(test::bytesAt(f.state.document.image, 0x140, 16),
                 QByteArray("123") + QByteArray(13, '\xFF'));
        QCOMPARE(f.state.session.pttIdCodeMissing, 0);
        // Emptying the begin code under DTMF Both sets the check flag and counts 1 missing, while
        // the end code at 0x150 stays untouched.
        begin->clear();
        QCOMPARE(test::bytesAt(f.state.document.image, 0x140, 16), QByteArray(16, '\xFF'));
        QVERIFY(f.state.session.checkPttIdCode);
        QCOMPARE(f.state.session.pttIdCodeMissing, 1);
        QCOMPARE(f.at(0x150), int('9'));
    }

    // The PTT ID column after the load, for both types and the channel count; rows without an RX
    // frequency are kept. The texts per byte are the view's table.
    void pttIdColumnIsRewritten_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("eight");
        QTest::addColumn<QStringList>("cells"); // rows 1-6 and 10
        const QStringList bytes = {"B0", "B1", "FF", "B2", "B9", "BA"};
        // Under FleetCall, 0xB0 and 0xFF show Off, 0xB1 and 0xBA show Own, and 0xB2 shows Fleet
        // List 1, 0xB3 Fleet List 2 and 0xB9 Fleet List 8.
        QTest::newRow("FleetCall") << 1 << false << QStringList{"Off",          "Own", "Off", "Fleet List 1",
                                                                "Fleet List 8", "Own", "Own"};
        // With the eight-channel model, row 10 keeps its "x", and the rows within the count show
        // On except for 0xB0.
        QTest::newRow("8 channels") << 0 << true << QStringList{"Off", "On", "On", "On", "On", "On", "x"};
        // Type 0xFF rewrites no cell and, per the last check, triggers no rebuild.
        QTest::newRow("no type") << 0xFF << false << QStringList{"x", "x", "x", "x", "x", "x", "x"};
    }
    void pttIdColumnIsRewritten() {
        QFETCH(int, type);
        QFETCH(bool, eight);
        QFETCH(QStringList, cells);
        Fixture f;
        // Set before the load, since the rewrite takes the channel count from the document.
        f.state.document.eightChannelModel = eight;
        f.set({{addr::PttIdType, type}});
        // Rows 1 to 6 carry these PTT ID bytes and row 10 carries 0xB1; row 7 gets no RX
        // frequency.
        const int bytes[] = {0xB0, 0xB1, 0xFF, 0xB2, 0xB9, 0xBA};
        for (int n = 1; n <= 6; ++n)
            f.channel(n, bytes[n - 1]);
        f.channel(10, 0xB1);
        f.open();
        QStringList got;
        for (int r : {1, 2, 3, 4, 5, 6, 10})
            got << f.pttCell(r);
        QCOMPARE(got, cells);
        QCOMPARE(f.pttCell(7), QString("x"));            // no RX frequency
        QCOMPARE(f.link.rebuilds, type == 0xFF ? 0 : 1); // once, not once per channel
    }

    void noRebuildWithoutAChannelOrAChannelWindow() {
        Fixture f;
        f.set({{addr::PttIdType, 1}});
        f.open();
        // No channel has an RX frequency here, so even FleetCall brings no rebuild.
        QCOMPARE(f.link.rebuilds, 0);
        Fixture g;
        g.set({{addr::PttIdType, 1}});
        g.channel(2, 0xB1);
        // With the channel window closed, the hook returns 0 and the cell keeps its "x".
        g.link.channelWindowOpen = false;
        g.open();
        QCOMPARE(g.link.rebuilds, 0);
        QCOMPARE(g.pttCell(2), QString("x"));
    }

    void chineseCaptions() {
        Fixture f(true);
        f.open();
        QCOMPARE(f.form->windowTitle(), QString::fromUtf8("可选功能"));
        QCOMPARE(f.form->findChild<QGroupBox*>("fraMode")->title(), QString::fromUtf8("模式"));
        QCOMPARE(f.form->chkRadio()->box()->text(), QString::fromUtf8("收音机"));
        QCOMPARE(f.form->findChild<QGroupBox*>("fraPTTID")->title(), QString("PTT ID"));
        f.set({{0x131, 0}});
        // The pre-alert rule shows 0 as the Chinese Off text.
        QCOMPARE(f.form->txtTOTPreAlert()->rule().display(0), QString::fromUtf8("关"));
    }

    void numericBoxesHaveNoContextMenu() {
        Fixture f;
        f.open();
        // Every line edit in the form is checked, and its object name labels a failure.
        for (auto* box : f.form->findChildren<QLineEdit*>())
            QVERIFY2(!test::ContextMenuOpens(box), qPrintable(box->objectName()));
    }

    void closingDoesNotCommitATypedValue() {
        Fixture f;
        f.set({{0x130, 4}});
        f.open();
        focus(f.box(f.form->txtTOT()));
        // The typed 99 never reaches the image: closing the frame does not commit it, so byte
        // 0x130 stays 4.
        QTest::keyClicks(f.box(f.form->txtTOT()), "99");
        f.frame->close();
        QCOMPARE(f.at(0x130), 4);
    }

    // The main window commits the active editor's focused field before Save As and Write.
    // Clicking an arrow while the box holds typed text is not leaving the box: the step starts from
    // the up-down, the box keeps the focus and nothing is stored until the box is left.
    void arrowClickDoesNotLeaveTheBox() {
        Fixture f;
        f.open();
        QLineEdit* tot = f.box(f.form->txtTOT());
        focus(tot);
        QTest::keyClicks(tot, "30");
        QTest::keyClick(tot, Qt::Key_Tab);
        QTRY_VERIFY(!tot->hasFocus());
        // 30 commits as byte 2 on Tab.
        QCOMPARE(f.at(0x130), 2);
        focus(tot);
        QTest::keyClicks(tot, "90");
        // The up-down still holds 30, so one step up gives 45 whatever was typed; the new text is
        // selected and the box keeps the focus.
        test::clickArrow(f.form->txtTOT()->upDown(), true);
        QCOMPARE(tot->text(), QString("45"));
        QCOMPARE(tot->selectedText(), QString("45"));
        QVERIFY(tot->hasFocus());
        QCOMPARE(f.at(0x130), 2);
        QTest::keyClick(tot, Qt::Key_Tab);
        QTRY_VERIFY(!tot->hasFocus());
        // Tab commits the stepped 45 as byte 3.
        QCOMPARE(f.at(0x130), 3);
    }

    // A click into a numeric box places the caret where it falls; Tab selects the whole text.
    void clickPlacesTheCaret() {
        Fixture f;
        // Byte 40 shows as 600 (40 × 15).
        f.set({{0x130, 40}});
        f.open();
        QLineEdit* tot = f.box(f.form->txtTOT());
        focus(f.form->closeButton());
        // The click falls near the right edge, so the caret lands at the end of the text.
        QTest::mouseClick(tot, Qt::LeftButton, {}, QPoint(tot->width() - 3, tot->height() / 2));
        QTRY_VERIFY(tot->hasFocus());
        // A short wait lets events queued by the focus change run before the selection is checked.
        QTest::qWait(10);
        QVERIFY(!tot->hasSelectedText());
        QCOMPARE(tot->cursorPosition(), tot->text().size());
        focus(f.form->closeButton());
        focus(tot); // by Tab
        QCOMPARE(tot->selectedText(), QString("600"));
    }

    void commandsTakeTheTypedValue() {
        // Holds the saved file and is removed with the object when the test ends.
        QTemporaryDir dir;
        test::Running p;
        p.trigger("MnuEditOptionalFeatures");
        auto* form = qobject_cast<OptionalForm*>(p.windowMenu().window(EntryOptional));
        QVERIFY(form);
        // The main window is made active and awaited before its commands are triggered.
        QApplication::setActiveWindow(&p.window());
        QVERIFY(QTest::qWaitForWindowActive(&p.window()));
        QLineEdit* tot = form->txtTOT()->box();
        focus(tot);
        tot->selectAll();
        QTest::keyClicks(tot, "16");
        const QString path = dir.filePath("typed.dat");
        p.script.expectFile(path);
        p.trigger("MnuFileSaveAs");
        // The saved file holds image byte a at offset 16 + a. Save As committed the typed 16 as
        // byte 2 and reshowed it as 30.
        QCOMPARE(int(test::fileContent(path).at(16 + 0x130)), 2);
        QCOMPARE(tot->text(), QString("30"));

        focus(tot);
        tot->selectAll();
        QTest::keyClicks(tot, "45");
        p.state.session.priorityChannelInvalid = true; // so that the write stops at its checks
        p.script.expectMessage("The following setting is incorrect.\n\n\"Priority Channel\"", MsgButton::Ok);
        // The write stops at the message, answered with Ok, yet the typed 45 has already been
        // committed as byte 3.
        p.trigger("MnuProgramWrite");
        QCOMPARE(int(p.state.document.image.at(0x130)), 3);
    }

    void opensAtFullSizeWithEveryControlVisible() {
        // Each language runs in a fresh program.
        for (bool chinese : {false, true}) {
            test::Running p;
            p.state.session.languageChinese = chinese;
            p.trigger("MnuEditOptionalFeatures");
            auto* form = qobject_cast<OptionalForm*>(p.windowMenu().window(EntryOptional));
            QVERIFY(form);
            QVERIFY(form->width() >= form->sizeHint().width());
            QVERIFY(form->height() >= form->sizeHint().height());
            for (auto* w : form->findChildren<QWidget*>()) {
                // Hidden widgets and separate windows are skipped. Every other child must lie
                // inside the form, and labels and check boxes must be at least as wide as their
                // size hints, allowing one pixel.
                if (!w->isVisible() || w->isWindow())
                    continue;
                const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
                QVERIFY2(form->rect().contains(r), qPrintable(w->objectName()));
                if (auto* l = qobject_cast<QLabel*>(w))
                    QVERIFY2(l->sizeHint().width() <= l->width() + 1, qPrintable(l->objectName()));
                if (auto* c = qobject_cast<QCheckBox*>(w))
                    QVERIFY2(c->sizeHint().width() <= c->width() + 1, qPrintable(c->objectName()));
            }
        }
    }

    void pttIdColumnOfTheChannelWindow() {
        test::Running p;
        // Channel 1 gets a full record from the test data, then PTT ID byte 0xB3 under type 1,
        // which the refreshed column shows as Fleet List 2 once the form has loaded.
        p.state.document.image.write(addr::channelRecord(1), test::recordBytes(test::SimplexQtRecord));
        p.state.document.image.set(addr::channelRecord(1) + 14, 0xB3);
        p.state.document.image.set(addr::PttIdType, 1);
        p.program->refreshChannelGrid();
        p.trigger("MnuEditOptionalFeatures");
        QCOMPARE(p.cell(1, ColPttId), QString("Fleet List 2"));
    }
};

QTEST_MAIN(TestOptionalForm)
#include "tst_optional_form.moc"
