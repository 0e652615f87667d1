/*
 * Opens each editor window over fixture data and walks its focus ring with Tab and with Shift+Tab,
 * in both language modes. The editors have different form types, so each is opened through the
 * OpenEditor interface, which a templated holder implements around the fixture for that form.
 * Every focused widget is named by stopName, which maps it to the named control it belongs to. The
 * names visited are compared with the row's ring, reversed after its first entry for Shift+Tab and
 * closed by the first control again.
 */
#include "channels/channel_edit_form.h"
#include "settings/embed_info_form.h"
#include "settings/key_assign.h"
#include "settings/optional_form.h"
#include "settings/scan_form.h"
#include "settings/test_channel_form.h"
#include "signalling/dtmf_form.h"
#include "signalling/fleetcall_form.h"

#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <QApplication>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace karvo;

namespace {

using Bytes = QList<QPair<int, int>>;

// An editor opened over the defaults of an F8 with some bytes changed, whatever its kind.
struct OpenEditor {
    // A common base lets one factory return editors of any form type and lets rings() reach the
    // window without knowing that type.
    virtual ~OpenEditor() = default;
    virtual EditorWindow* window() const = 0;
};

template <class Form> struct Opened : OpenEditor {
    test::EditorFixture<Form> f;
    // The bytes and the priority flag go into the fixture before openAs, so the form reads them
    // when it opens.
    Opened(WindowEntry entry, bool chinese, const Bytes& bytes, bool priorityFixed = false) : f(chinese) {
        f.set(bytes);
        f.state.session.priorityFixed = priorityFixed;
        f.openAs(entry);
    }
    EditorWindow* window() const override { return f.form; }
};

// Maps a row's editor name to its window entry and form type; any other name gives nullptr, which
// rings() fails on.
std::unique_ptr<OpenEditor> open(const QString& editor, bool chinese, const Bytes& bytes) {
    if (editor == "channel")
        // The scan editor left in the mode Fixed: the priority check box takes part.
        return std::make_unique<Opened<ChannelEditForm>>(EntryChannelEdit, chinese, bytes, true);
    if (editor == "optional")
        return std::make_unique<Opened<OptionalForm>>(EntryOptional, chinese, bytes);
    if (editor == "keys")
        return std::make_unique<Opened<KeyAssign>>(EntryKeyAssign, chinese, bytes);
    if (editor == "scan")
        return std::make_unique<Opened<ScanForm>>(EntryScan, chinese, bytes);
    if (editor == "test frequencies")
        return std::make_unique<Opened<TestChannelForm>>(EntryTestChannel, chinese, bytes);
    if (editor == "message")
        return std::make_unique<Opened<EmbedInfoForm>>(EntryEmbedInfo, chinese, bytes);
    if (editor == "DTMF")
        return std::make_unique<Opened<DTMFForm>>(EntryDtmf, chinese, bytes);
    if (editor == "FleetCall")
        return std::make_unique<Opened<FleetcallForm>>(EntryFleetcall, chinese, bytes);
    return nullptr;
}

// The control a focused widget stands for: the focused widget itself, or the named control it is
// a part of (an editable list's box); a tab strip by its own name.
QString stopName(QWidget* w, QWidget* form) {
    // A focus outside the form, or none at all, is given a readable name, so the comparison fails
    // on that name instead of the walk below touching a null or foreign widget.
    if (!w || !form->isAncestorOf(w))
        return w ? QString("outside: %1").arg(w->metaObject()->className()) : QString("nothing");
    // Checked before the name walk, so the tab strip is reported as tabs whatever its own object
    // name.
    if (qobject_cast<QTabBar*>(w))
        return "tabs";
    // Walks up from the focused widget to the first ancestor with a name of its own, skipping
    // names starting with qt_, the prefix Qt uses for the internal children of composite widgets.
    for (; w && w != form; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            return w->objectName();
    // Reached when no widget between the focus and the form has a usable name.
    return "unnamed";
}

} // namespace

// Tab and Shift+Tab go round every editor window: from its first control every enabled control is
// visited once, in the window's order, and the ring closes on the first control again; Shift+Tab
// goes the same ring backwards. Both languages.
class TestTabRings : public QObject {
    Q_OBJECT
private slots:
    void rings_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("page"); // the tab widget's page shown, -1 for none
        QTest::addColumn<QStringList>("ring");
        // Channel 1 programmed, so that its settings are enabled.
        QTest::newRow("channel editor")
            << "channel" << test::channelRecordBytes(1, "00206514 00256514 ffff ffff 08 af b1 fa") << -1
            << QStringList{"txtChannel", "txtRxFreq",  "txtTxFreq",          "ComDecode",
                           "ComEncode",  "ComTxPower", "ComWideNarrow",      "ComBusyLock",
                           "ChkShift",   "ChkScanAdd", "ChkPriorityChannel", "cmdOK"};
        // The VOX function on, so that the VOX fields are enabled.
        const QStringList optional{
            "txtTOT",          "txtTOTPreAlert", "txtSQLevel",        "cboMICSens",    "cboVoiceAnnu",
            "chkBattSave",     "chkBeep",        "chkRadio",          "chkVOXFunc",    "txtVOXGainLevel",
            "cboVOXDelayTime", "chkCancel",      "chkVOXProceedTone", "chkVOXInhibit", "chkCloneMode",
            "cmdClose"};
        QTest::newRow("optional features") << "optional" << Bytes{{0x139, 1}} << -1 << optional;
        QTest::newRow("key assignment")
            << "keys" << Bytes{} << -1 << QStringList{"cboKey0", "cboKey1", "cmdClose"};
        QTest::newRow("scan, priority None")
            << "scan" << Bytes{{0x160, 0}} << -1
            << QStringList{"cboPriority", "cboRevertCH", "txtDropoutDelayTime", "txtTXDwellTime", "cmdClose"};
        QTest::newRow("scan, priority Fixed")
            << "scan" << Bytes{{0x160, 1}} << -1
            << QStringList{"cboPriority", "txtPriorityCH",       "txtLookBackTimeA", "txtLookBackTimeB",
                           "cboRevertCH", "txtDropoutDelayTime", "txtTXDwellTime",   "cmdClose"};
        QTest::newRow("scan, priority Selected")
            << "scan" << Bytes{{0x160, 2}} << -1
            << QStringList{"cboPriority",         "txtLookBackTimeA", "txtLookBackTimeB", "cboRevertCH",
                           "txtDropoutDelayTime", "txtTXDwellTime",   "cmdClose"};
        QTest::newRow("test frequencies")
            << "test frequencies" << Bytes{} << -1 << QStringList{"msgTestFreq", "cmdClose"};
        QTest::newRow("embedded message")
            << "message" << Bytes{} << -1 << QStringList{"txtMsg0", "txtMsg1", "cmdClose"};
        QTest::newRow("DTMF, Encode")
            << "DTMF" << Bytes{} << 0
            << QStringList{"txtDTMFSpeed",   "txtFstDigitTime", "txtFstDigitDelay", "txtTone",
                           "txtDCodeAssign", "chkDTMFSideTone", "cmdClose",         "tabs"};
        // A stun code, so that the stun type is enabled.
        QTest::newRow("DTMF, Decode")
            << "DTMF" << Bytes{{0x1F0, '1'}, {0x1F1, '2'}, {0x1F2, '3'}} << 1
            << QStringList{"txtIDCode", "cboGroupCode", "txtAutoResetTimer", "cboCallAlert", "cboTranspond",
                           "chkClear",  "txtStunCode",  "cboStunType",       "cmdClose",     "tabs"};
        QTest::newRow("DTMF, Autodial Memory")
            << "DTMF" << Bytes{} << 2 << QStringList{"msgAutodial", "cmdClose", "tabs"};
        QTest::newRow("FleetCall, FleetCall")
            << "FleetCall" << Bytes{} << 0
            << QStringList{"txtFleet",        "txtID",       "cboBaudRate", "txtDelayTime",
                           "txtMsgModeTimer", "chkSideTone", "cmdClose",    "tabs"};
        QTest::newRow("FleetCall, Fleet List")
            << "FleetCall" << Bytes{} << 1 << QStringList{"msgFleetList", "cmdClose", "tabs"};
    }
    void rings() {
        QFETCH(QString, editor);
        QFETCH(Bytes, bytes);
        QFETCH(int, page);
        QFETCH(QStringList, ring);
        // Each row runs four times, for both languages and both keys, with a fresh editor each
        // time so one walk's focus cannot leak into the next.
        for (const bool chinese : {false, true}) {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                const auto opened = open(editor, chinese, bytes);
                QVERIFY(opened && opened->window());
                QWidget* form = opened->window();
                // Rows with a page switch the tab widget to it first, so the ring is walked on
                // that page.
                if (page >= 0)
                    form->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(page);
                QWidget* first = form->findChild<QWidget*>(ring.front());
                QVERIFY(first);
                test::focus(first);
                // The starting stop is recorded first, so visited ends up with ring.size() + 1
                // names.
                QStringList visited{stopName(QApplication::focusWidget(), form)};
                for (qsizetype i = 0; i < ring.size(); ++i) {
                    QWidget* before = QApplication::focusWidget();
                    QTest::keyClick(before, key);
                    // Waits for each key press to move the focus; a press that leaves it in place
                    // fails here instead of repeating a name.
                    QTRY_VERIFY(QApplication::focusWidget() != before);
                    visited << stopName(QApplication::focusWidget(), form);
                }
                QStringList expected = ring;
                // Shift+Tab keeps the first control first and visits the rest backwards: a ring a,
                // b, c is expected as a, c, b, then a again.
                if (key == Qt::Key_Backtab)
                    std::reverse(expected.begin() + 1, expected.end());
                expected << ring.front();
                QCOMPARE(visited, expected);
            }
        }
    }
};

QTEST_MAIN(TestTabRings)
#include "tst_tab_rings.moc"
