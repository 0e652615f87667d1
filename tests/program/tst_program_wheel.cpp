// The mouse wheel in every window of the whole program: it changes only the control that has the
// focus, exactly as that control's arrow keys do, and a control it merely passes over neither
// changes nor takes the focus; over the channel table it scrolls the grid.
#include "channels/cell_editors.h"
#include "program_fixture.h"
#include "support/user_input.h"
#include "support/wheel_input.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <vector>

namespace karvo {

using namespace test;

namespace {

// Channel 3 programmed with no decode tone and high power.
constexpr const char* NoToneRecord = "00206514 00206514 ffff ffff 81 ff b0 f8";

// One control of one window that the wheel turns over.
struct WheelCase {
    const char* name;
    int entry;
    const char* control;         // what the pointer is over
    const char* focusable;       // the control a user gives the focus to turn it (the box of an up-down)
    const char* elsewhere;       // the control that holds the focus while the wheel passes over
    int notches;                 // a direction in which the control has somewhere to go
    std::vector<int> named = {}; // addresses the control would change
    int page = 0;                // the page of the window's tabs that holds the controls
};

const std::vector<WheelCase>& cases() {
    static const std::vector<WheelCase> table = {
        {"optional, mic sensitivity", EntryOptional, "cboMICSens", "cboMICSens", "txtTOT", -2, {0x13D}},
        {"optional, voice annunciation",
         EntryOptional,
         "cboVoiceAnnu",
         "cboVoiceAnnu",
         "txtTOT",
         -2,
         {0x12F}},
        {"optional, TOT box", EntryOptional, "txtTOT", "txtTOT", "txtSQLevel", 2, {0x130}},
        {"optional, TOT up-down", EntryOptional, "updTOT", "txtTOT", "txtSQLevel", -2, {0x130}},
        {"key assignment, PF1", EntryKeyAssign, "cboKey0", "cboKey0", "cboKey1", -2, {0x11D}},
        {"key assignment, PF2", EntryKeyAssign, "cboKey1", "cboKey1", "cboKey0", -2, {0x11E}},
        {"scan, priority mode", EntryScan, "cboPriority", "cboPriority", "txtDropoutDelayTime", -2, {0x160}},
        {"scan, revert channel", EntryScan, "cboRevertCH", "cboRevertCH", "txtDropoutDelayTime", 1, {0x164}},
        {"scan, dropout delay box",
         EntryScan,
         "txtDropoutDelayTime",
         "txtDropoutDelayTime",
         "txtTXDwellTime",
         2,
         {0x165}},
        {"scan, TX dwell up-down",
         EntryScan,
         "updTXDwellTime",
         "txtTXDwellTime",
         "txtDropoutDelayTime",
         2,
         {0x167}},
        {"DTMF, speed box", EntryDtmf, "txtDTMFSpeed", "txtDTMFSpeed", "txtFstDigitTime", 2, {0x110}},
        {"DTMF, speed up-down", EntryDtmf, "updDTMFSpeed", "txtDTMFSpeed", "txtFstDigitTime", 2, {0x110}},
        {"DTMF, group code", EntryDtmf, "cboGroupCode", "cboGroupCode", "txtIDCode", -1, {}, 1},
        {"DTMF, auto reset up-down",
         EntryDtmf,
         "updAutoResetTimer",
         "txtAutoResetTimer",
         "txtIDCode",
         1,
         {},
         1},
        {"FleetCall, baud rate", EntryFleetcall, "cboBaudRate", "cboBaudRate", "txtDelayTime", -1},
        {"FleetCall, data delay box", EntryFleetcall, "txtDelayTime", "txtDelayTime", "txtFleet", 2, {0x173}},
        {"FleetCall, data delay up-down",
         EntryFleetcall,
         "updDelayTime",
         "txtDelayTime",
         "txtFleet",
         2,
         {0x173}},
        {"channel editor, decode",
         EntryChannelEdit,
         "ComDecode",
         "ComDecode",
         "txtTxFreq",
         -2,
         {0x038, 0x039}},
        {"channel editor, TX power", EntryChannelEdit, "ComTxPower", "ComTxPower", "txtTxFreq", -1, {0x03D}},
        {"channel editor, channel box", EntryChannelEdit, "txtChannel", "txtChannel", "txtTxFreq", 2},
        {"channel editor, channel up-down", EntryChannelEdit, "UpDown1Down", "txtChannel", "txtTxFreq", -2},
    };
    return table;
}

QWidget* child(QWidget* window, const char* name) {
    auto* w = window->findChild<QWidget*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// What a control shows: a list's choice and text, a box's text.
QString shown(QWidget* w) {
    if (auto* list = qobject_cast<QComboBox*>(w))
        return QString("%1: %2").arg(list->currentIndex()).arg(list->currentText());
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    return {};
}

QByteArray bytesOf(const RadioImage& image) {
    QByteArray out;
    for (int a = 0; a < addr::ImageSize; ++a)
        out += char(image.at(a));
    return out;
}

QString differences(const QByteArray& before, const QByteArray& after) {
    QStringList out;
    for (int a = 0; a < before.size(); ++a)
        if (before[a] != after[a])
            out << QString("0x%1: %2 -> %3")
                       .arg(a, 3, 16, QChar('0'))
                       .arg(quint8(before[a]), 2, 16, QChar('0'))
                       .arg(quint8(after[a]), 2, 16, QChar('0'));
    return out.join(", ");
}

#define COMPARE_BYTES(after, before) QVERIFY2((after) == (before), qPrintable(differences(before, after)))

// The whole program with channel 3 programmed, its table on channel 3, and one window open and
// active.
struct OpenWindow {
    QTemporaryDir dir;
    Running p;
    QWidget* form = nullptr;

    bool open(int entry, int page = 0) {
        const QString file =
            writeDataFile(dir.filePath("site.dat"), programmedImage(0xF8, 0x01, {{3, NoToneRecord}}));
        p.script.expectFile(file);
        p.trigger("MnuFileOpen");
        p.grid().setCurrentGridCell(3, ColRxFreq);
        QMdiSubWindow* frame = p.openChild(entry);
        if (!frame)
            return false;
        form = frame->widget();
        if (page > 0) {
            // A click on the tab of the page.
            QTabBar* tabs = form->findChild<QTabWidget*>()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            if (form->findChild<QTabWidget*>()->currentIndex() != page)
                return false;
        }
        QApplication::setActiveWindow(&p.window());
        if (!QTest::qWaitForWindowActive(&p.window()))
            return false;
        p.window().mdiArea()->setActiveSubWindow(frame);
        return QTest::qWaitFor([&] { return p.window().mdiArea()->activeSubWindow() == frame; });
    }

    // The focus goes into a control as Tab takes it there.
    bool focus(const char* name) {
        QWidget* w = child(form, name);
        w->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([&] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == w || w->isAncestorOf(f));
        });
    }

    QByteArray image() const { return bytesOf(p.state.document.image); }
    void tabOut() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

// The channel table with its grid wider than the window, so that it scrolls sideways, and the
// editor of channel 3's cell `col` opened by a click.
struct TableSession : OpenWindow {
    QScrollBar* bar = nullptr;

    bool openCell(int col) {
        if (!open(EntryChannel))
            return false;
        p.grid().setGridColumnWidth(ColOptSignal, 3000);
        p.grid().setGridColumnWidth(ColPttId, 3000);
        bar = p.grid().horizontalScrollBar();
        if (!QTest::qWaitFor([&] { return bar->maximum() > 0; }))
            return false;
        QTest::mouseClick(p.grid().viewport(), Qt::LeftButton, {}, p.grid().cellRect(3, col).center());
        QWidget* editor = col <= ColTxFreq ? static_cast<QWidget*>(p.channels().inputBox())
                                           : static_cast<QWidget*>(p.channels().inputList());
        return QTest::qWaitFor([&] { return editor->isVisible() && editor->hasFocus(); });
    }
};

} // namespace

class TestProgramWheel : public QObject {
    Q_OBJECT
private slots:
    void passingOver_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("notches");
        for (std::size_t i = 0; i < cases().size(); ++i)
            for (int notches : {2, -2})
                QTest::addRow("%s, %s", cases()[i].name, notches > 0 ? "up" : "down") << int(i) << notches;
    }

    // Over a control without the focus the wheel changes nothing, shown or stored, and leaves the
    // focus where it was; leaving the focused control afterwards stores nothing either.
    void passingOver() {
        QFETCH(int, index);
        QFETCH(int, notches);
        const WheelCase& c = cases()[static_cast<std::size_t>(index)];
        OpenWindow s;
        QVERIFY(s.open(c.entry, c.page));
        QVERIFY(s.focus(c.elsewhere));
        QWidget* focused = QApplication::focusWidget();
        QWidget* target = child(s.form, c.focusable);
        const QString targetShows = shown(target);
        const QString focusedShows = shown(focused);
        const QByteArray before = s.image();

        QVERIFY(turnWheel(child(s.form, c.control), notches));
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(shown(target), targetShows);
        QCOMPARE(shown(focused), focusedShows);
        COMPARE_BYTES(s.image(), before);

        s.tabOut();
        QTRY_VERIFY(QApplication::focusWidget() != focused);
        COMPARE_BYTES(s.image(), before);
        for (int a : c.named)
            QCOMPARE(s.p.state.document.image.at(a), quint8(before[a]));
        KARVO_VERIFY_DIALOGS(s.p.script);
    }

    void focusedAsArrowKeys_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < cases().size(); ++i)
            QTest::addRow("%s", cases()[i].name) << int(i);
    }

    // Over the focused control (or its up-down) each notch is one arrow key in the focused widget:
    // what shows and what is stored, before and after leaving the control, is what the keys give.
    void focusedAsArrowKeys() {
        QFETCH(int, index);
        const WheelCase& c = cases()[static_cast<std::size_t>(index)];
        struct Outcome {
            QString shown;
            QByteArray stepped, left;
        };
        QByteArray before;
        QString shownBefore;
        const auto run = [&](bool byWheel, Outcome& out) {
            OpenWindow s;
            QVERIFY(s.open(c.entry, c.page));
            QVERIFY(s.focus(c.focusable));
            QWidget* focused = QApplication::focusWidget();
            before = s.image();
            shownBefore = shown(child(s.form, c.focusable));
            if (byWheel) {
                QVERIFY(turnWheel(child(s.form, c.control), c.notches));
            } else {
                for (int i = 0; i < std::abs(c.notches); ++i)
                    QTest::keyClick(focused, c.notches > 0 ? Qt::Key_Up : Qt::Key_Down);
            }
            QCOMPARE(QApplication::focusWidget(), focused);
            out.shown = shown(child(s.form, c.focusable));
            out.stepped = s.image();
            s.tabOut();
            QTRY_VERIFY(QApplication::focusWidget() != focused);
            out.left = s.image();
            KARVO_VERIFY_DIALOGS(s.p.script);
        };
        Outcome wheel, keys;
        run(true, wheel);
        if (QTest::currentTestFailed())
            return;
        run(false, keys);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(wheel.shown != shownBefore, qPrintable(shownBefore));
        QCOMPARE(wheel.shown, keys.shown);
        COMPARE_BYTES(wheel.stepped, keys.stepped);
        COMPARE_BYTES(wheel.left, keys.left);
        for (int a : c.named)
            QVERIFY2(wheel.left[a] != before[a], qPrintable(differences(before, wheel.left)));
    }

    // The table's list editor has the focus while it is open: the wheel over it steps its choice,
    // which is stored at once, as its arrow keys are.
    void tableListStepsAsArrowKeys() {
        QByteArray stepped[2];
        QString shownAfter[2];
        for (bool byWheel : {true, false}) {
            TableSession s;
            QVERIFY(s.openCell(ColPower));
            QComboBox* list = s.p.channels().inputList();
            const QByteArray before = s.image();
            if (byWheel)
                QVERIFY(turnWheel(list, -1));
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QVERIFY(list->isVisible());
            QCOMPARE(s.bar->value(), 0);
            stepped[byWheel] = s.image();
            shownAfter[byWheel] = shown(list);
            QCOMPARE(s.p.state.document.image.at(0x03D), quint8(0xDF)); // High to Low
            QVERIFY(stepped[byWheel] != before);
            KARVO_VERIFY_DIALOGS(s.p.script);
        }
        COMPARE_BYTES(stepped[1], stepped[0]);
        QCOMPARE(shownAfter[1], shownAfter[0]);
    }

    void tableScrollClosesTheEditor_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("overEditor");
        QTest::addColumn<QByteArray>("stored"); // channel 3's record afterwards; empty: unchanged
        QTest::newRow("RX box untouched") << int(ColRxFreq) << QString() << false << QByteArray();
        QTest::newRow("RX box untouched, wheel over it")
            << int(ColRxFreq) << QString() << true << QByteArray();
        QTest::newRow("RX box typed") << int(ColRxFreq) << "147.1" << false
                                      << QByteArray::fromHex("00007114 00206514 ffff ffff 81 ff b0 f8");
        QTest::newRow("TX box typed, wheel over it")
            << int(ColTxFreq) << "147.1" << true
            << QByteArray::fromHex("00206514 00007114 ffff ffff 81 ff b0 f8");
        QTest::newRow("power list") << int(ColPower) << QString() << false << QByteArray();
        QTest::newRow("power list, wheel over it") << int(ColPower) << QString() << true << QByteArray();
        QTest::newRow("decode list typed") << int(ColDecode) << "67.0" << false
                                           << QByteArray::fromHex("00206514 00206514 9e02 ffff 81 ff b0 f8");
    }

    // A sideways turn scrolls the grid, over its cells or over the open editor, and the scroll
    // closes the editor: a text the user typed is stored once, an untouched editor stores nothing.
    void tableScrollClosesTheEditor() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, overEditor);
        QFETCH(QByteArray, stored);
        TableSession s;
        QVERIFY(s.openCell(column));
        QWidget* editor = QApplication::focusWidget();
        QSignalSpy stores(s.p.channels().cellEditors(), &CellEditors::cellStored);
        if (!typed.isEmpty())
            QTest::keyClicks(editor, typed); // the editor opens with its text selected
        const QByteArray before = s.image();
        QCOMPARE(stores.count(), 0);

        QWidget* over = overEditor ? s.p.channels().inputList()->isVisible()
                                         ? static_cast<QWidget*>(s.p.channels().inputList())
                                         : static_cast<QWidget*>(s.p.channels().inputBox())
                                   : s.p.grid().viewport();
        const QPoint at = overEditor ? QPoint() : s.p.grid().cellRect(5, ColRxFreq).center();
        QVERIFY(turnWheel(over, -1, at, true));
        QVERIFY(s.bar->value() > 0);
        QTRY_VERIFY(!s.p.channels().cellEditors()->editorVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&s.p.grid()));
        QCoreApplication::processEvents();

        const auto record = s.p.state.document.image.range(addr::channelRecord(3), addr::ChannelRecordLength);
        const QByteArray after(reinterpret_cast<const char*>(record.data()), qsizetype(record.size()));
        if (stored.isEmpty()) {
            COMPARE_BYTES(s.image(), before);
        } else {
            QCOMPARE(after.toHex(' '), stored.toHex(' '));
            QCOMPARE(stores.count(), 1);
        }
        KARVO_VERIFY_DIALOGS(s.p.script);
    }

    // The memory map's grid holds no list: the wheel over it scrolls it, and the image stays.
    void memoryMapScrolls() {
        Running p;
        const QByteArray before = bytesOf(p.state.document.image);
        int scrolled = -1;
        p.script.expectDialog("CPUForm", [&](QDialog& d) {
            auto* grid = d.findChild<QTableWidget*>("msgMemory");
            QVERIFY(grid);
            d.show(); // the box stands on the screen while the user works in it
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QApplication::setActiveWindow(&d);
            QVERIFY(turnWheel(grid->viewport(), -3));
            scrolled = grid->verticalScrollBar()->value();
            d.findChild<QPushButton*>("cmdCancel")->click();
        });
        p.trigger("MnuProgramMemoryMap");
        KARVO_VERIFY_DIALOGS(p.script);
        QVERIFY(scrolled > 0);
        COMPARE_BYTES(bytesOf(p.state.document.image), before);
    }
};

} // namespace karvo

KARVO_PROGRAM_TEST_MAIN(karvo::TestProgramWheel)
#include "tst_program_wheel.moc"
