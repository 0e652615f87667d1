// A click on a control of a child window, or on a child window's frame, while a field holds a value
// whose leaving shows a box: the user's real presses, releases and keys on a real X server with a
// window manager. The button's release comes while the box stands, or the button is held through a
// box answered by key and let go after it. One rule for every kind of control: the close box, Close
// (clicked or by Alt+C), a check box, a push button, a list box, an up-down, a table cell, the
// maximise button, and another window's close box, title bar and list box. Where the field's value
// was taken with a warning, the click acts once after the box; where the field refused its text,
// the click is dropped, the user stays in the field and the very next click acts. Either way no
// control is left drawn pressed, and the program goes on as before the box: a click on the channel
// table activates it and brings it forward, and a value typed there next is stored.

#include "channels/channel_grid.h"
#include "frame/editor_window.h"
#include "model/image_defaults.h"
#include "program_fixture.h"
#include "support/fixtures.h"
#include "support/user_input.h"
#include "support/x_desktop.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::test::x11;

namespace {

using Bytes = AddressBytes;

constexpr quint32 ReturnKey = 0xFF0D, EndKey = 0xFF57, BackSpaceKey = 0xFF08, AltKey = 0xFFE9, EscapeKey = 0xFF1B;

// The whole program on the X server.
struct Bench {
    Running p;
    XServer x;

    MDIForm1& main() { return p.window(); }

    // Managed, and the window the manager gave the keyboard.
    bool managed(QWidget* w) {
        return x.managed(w) && QTest::qWaitFor([&] { return x.activeWindow() == xid(w); }, 10000);
    }
    void type(const QString& text) {
        for (QChar c : text)
            x.key(c.unicode());
    }
};

// Where the focus goes and what is typed there.
using Enter = std::function<void(Bench&, QWidget* editor)>;

template <typename W = QWidget> W* child(QWidget* editor, const char* name) {
    auto* w = editor->findChild<W*>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The focused box's text emptied by End and Backspace, then `text` typed.
void retype(Bench& b, QLineEdit* box, const char* text) {
    b.x.key(EndKey);
    for (int i = 0; i < 12; ++i)
        b.x.key(BackSpaceKey);
    QTRY_COMPARE(box->text(), QString());
    b.type(text);
    QTRY_COMPARE(box->text(), QString(text));
}

// A click into a box, its text emptied, then `text` typed.
Enter clickAndType(const char* name, const char* text) {
    return [name, text](Bench& b, QWidget* editor) {
        auto* box = child<QLineEdit>(editor, name);
        CHECKED(b.x.click(box));
        QTRY_COMPARE(QApplication::focusWidget(), box);
        retype(b, box, text);
    };
}

Enter decodePageThen(Enter then) {
    return [then](Bench& b, QWidget* editor) {
        QTabBar* strip = child<QTabWidget>(editor, "SSTab1")->tabBar();
        CHECKED(b.x.click(strip, strip->tabRect(1).center()));
        QTRY_COMPARE(child<QTabWidget>(editor, "SSTab1")->currentIndex(), 1);
        then(b, editor);
    };
}

// The test frequency box opened over record 1's RX cell by a click, then typing.
Enter firstTestFreqCell(const char* text) {
    return [text](Bench& b, QWidget* editor) {
        auto* grid = child<QTableWidget>(editor, "msgTestFreq");
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        CHECKED(b.x.click(grid->viewport(), cell.center()));
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == "txtTestFreq");
        b.type(text);
        QTRY_COMPARE(static_cast<QLineEdit*>(QApplication::focusWidget())->text(), QString(text));
    };
}

// Channel 1's RX cell of the channel table clicked, its box emptied and `text` typed there.
Enter firstRxCell(const char* text) {
    return [text](Bench& b, QWidget* table) {
        auto* grid = child<ChannelGrid>(table, "ChannelGrid");
        CHECKED(b.x.click(grid->viewport(), grid->cellRect(1, ColRxFreq).center()));
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->objectName() == "txtInputBox");
        retype(b, static_cast<QLineEdit*>(QApplication::focusWidget()), text);
    };
}

struct CloseCase {
    const char* name;
    int entry;
    Bytes loaded;
    Enter enter;
    const char* message; // the box that leaving the field shows
    bool goesOn;         // the close goes on after the box; else the next click closes
    int address;         // what the field stores, once, whichever way it is left
    QByteArray stored;
    const char* closeMessage; // a box the Close button shows after the field's, or nullptr
    const char* checkBox;     // a check box of the window, or nullptr
    const char* button;       // a push button of the window besides Close, or nullptr
    // The cases that try every kind of control; the others keep to Close, the close box, the
    // channel table's close box and the controls named above.
    bool everyKind = false;
    const char* listBox = nullptr; // a list box of the window
    const char* upDown = nullptr;  // an up-down of the window, whose up arrow is clicked
    const char* table = nullptr;   // a table of the window, the cell clicked, and its box
    int cellRow = 0, cellColumn = 0;
    const char* cellBox = nullptr;
    int otherEntry = -1; // another window, open beside, and its list box
    const char* otherList = nullptr;
};

const std::vector<CloseCase>& cases() {
    static const std::vector<CloseCase> table = {
        {"channel editor RX out of range",
         EntryChannelEdit,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         clickAndType("txtRxFreq", "200"),
         "Frequency is out of range.",
         true,
         addr::channelRecord(1),
         QByteArray::fromHex("00000020"),
         nullptr,
         "ChkShift",
         nullptr,
         true,
         "ComTxPower",
         nullptr,
         nullptr,
         0,
         0,
         nullptr,
         EntryScan,
         "cboPriority"},
        {"channel table RX out of range", EntryChannel,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), firstRxCell("200"),
         "Frequency is out of range.", true, addr::channelRecord(1), QByteArray::fromHex("00000020"), nullptr,
         nullptr, "cmdChannelEdit", true, nullptr, nullptr, "ChannelGrid", 2, ColRxFreq - 1, "txtInputBox"},
        {"channel editor TX out of range", EntryChannelEdit,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), clickAndType("txtTxFreq", "120"),
         "Frequency is out of range.", true, addr::channelRecord(1) + 4, QByteArray::fromHex("00000012"),
         nullptr, "ChkShift", nullptr},
        {"DTMF ID code refused",
         EntryDtmf,
         {},
         decodePageThen(clickAndType("txtIDCode", "45")),
         "Invalid Data.",
         false,
         0x120,
         QByteArray("000"),
         nullptr,
         "chkClear",
         nullptr,
         true,
         "cboGroupCode",
         "updAutoResetTimer",
         nullptr,
         0,
         0,
         nullptr,
         EntryScan,
         "cboPriority"},
        {"DTMF stun code refused",
         EntryDtmf,
         {{0x1F0, '1'}, {0x1F1, '2'}, {0x1F2, '3'}},
         decodePageThen(clickAndType("txtStunCode", "4")),
         "Invalid Data.",
         false,
         0x1F0,
         QByteArray("123"),
         nullptr,
         "chkClear",
         nullptr},
        {"scan priority channel not programmed",
         EntryScan,
         Bytes{{0x160, 1}, {0x161, 3}} + channelRecordBytes(3, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         clickAndType("txtPriorityCH", "5"),
         "Channel must be selected\nfrom the programmed Channel's",
         true,
         0x161,
         QByteArray::fromHex("03"),
         nullptr,
         nullptr,
         nullptr,
         true,
         "cboPriority",
         "updLookBackTimeA",
         nullptr,
         0,
         0,
         nullptr,
         EntryOptional,
         "cboMICSens"},
        {"test frequency out of range",
         EntryTestChannel,
         {},
         firstTestFreqCell("500"),
         "Frequency is out of range.",
         true,
         addr::testFreqRecord(1),
         QByteArray::fromHex("00004017"),
         "Test Frequency data have changed.\nplease execute write to radio before entering into Test Mode.",
         nullptr,
         nullptr,
         true,
         nullptr,
         nullptr,
         "msgTestFreq",
         1,
         1,
         "txtTestFreq"},
    };
    return table;
}

// What the user clicks, or presses, while the field holds the value.
enum Way {
    CloseBox,
    CloseClicked,
    AltC,
    CheckBox,
    PushButton,
    OtherCloseBox,
    ListBox,
    UpDown,
    TableCell,
    MaximiseButton,
    OtherTitleBar,
    OtherListBox
};
constexpr Way Ways[] = {CloseBox, CloseClicked, AltC,      CheckBox,       PushButton,    OtherCloseBox,
                        ListBox,  UpDown,       TableCell, MaximiseButton, OtherTitleBar, OtherListBox};

const char* wayName(Way w) {
    switch (w) {
    case CloseBox:
        return "close box";
    case CloseClicked:
        return "Close clicked";
    case AltC:
        return "Alt+C";
    case CheckBox:
        return "check box clicked";
    case PushButton:
        return "push button clicked";
    case OtherCloseBox:
        return "channel table's close box";
    case ListBox:
        return "list box clicked";
    case UpDown:
        return "up-down clicked";
    case TableCell:
        return "table cell clicked";
    case MaximiseButton:
        return "maximise button";
    case OtherTitleBar:
        return "channel table's title bar";
    case OtherListBox:
        return "another window's list box clicked";
    }
    return "";
}

// The window has a control for the way.
bool offers(const CloseCase& c, Way w) {
    switch (w) {
    case CloseBox:
    case CloseClicked:
    case AltC:
        return true;
    case CheckBox:
        return c.checkBox;
    case PushButton:
        return c.button;
    case OtherCloseBox:
        return c.entry != EntryChannel;
    case ListBox:
        return c.listBox;
    case UpDown:
        return c.upDown;
    case TableCell:
        return c.table;
    case MaximiseButton:
        return c.everyKind;
    case OtherTitleBar:
        return c.everyKind && c.entry != EntryChannel;
    case OtherListBox:
        return c.otherList;
    }
    return false;
}

// The widget with the focus, and its window, for a failure's message.
QString focusNow() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() + " of " + focus->window()->objectName() : QString("nothing");
}

QByteArray bytesAt(const RadioImage& image, int address, qsizetype length) {
    QByteArray out;
    for (int a = address; a < address + length; ++a)
        out.append(char(image.at(a)));
    return out;
}

// A control of any window of the program drawn pressed: a button held down, a slider held.
bool anythingPressed() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isDown())
            return true;
        if (auto* slider = qobject_cast<QAbstractSlider*>(w); slider && slider->isSliderDown())
            return true;
    }
    return false;
}

// A channel's RX cell of the channel table clicked, and `text` typed into the box that opens there.
void typeIntoCell(Bench& b, ChannelGrid* grid, int channel, const char* text) {
    CHECKED(b.x.click(grid->viewport(), grid->cellRect(channel, ColRxFreq).center()));
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == "txtInputBox");
    const QPointer<QLineEdit> box = static_cast<QLineEdit*>(QApplication::focusWidget());
    b.type(text);
    QTRY_COMPARE(box ? box->text() : QString(), QString(text));
}

// The up arrow of an up-down: its own button, or the up button of a field's up-down.
QAbstractButton* upArrow(QWidget* editor, const char* name) {
    auto* w = child<QWidget>(editor, name);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button;
    return child<QAbstractButton>(w, "up");
}

} // namespace

class TestProgramCloseBox : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void oneClickActsAfterTheBox_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("byMouse"); // the box answered by the mouse, else by keys
        QTest::addColumn<bool>("held");    // the button held through the box and let go after it
        QTest::addColumn<bool>("later");   // a dropped click made again after a double click's time
        for (std::size_t i = 0; i < cases().size(); ++i)
            for (Way w : Ways)
                for (const auto& [mouse, held] : {std::pair(false, false), {true, false}, {false, true}})
                    for (bool later : {false, true}) {
                        const CloseCase& c = cases()[i];
                        if (!offers(c, w) || (later && (c.goesOn || held)) || (held && w == AltC))
                            continue;
                        QTest::addRow("%s, %s, %s%s", c.name, wayName(w),
                                      held    ? "held through a box answered by key"
                                      : mouse ? "box answered by mouse"
                                              : "box answered by key",
                                      later ? ", clicked again later" : "")
                            << int(i) << int(w) << mouse << held << later;
                    }
    }
    void oneClickActsAfterTheBox() {
        QFETCH(int, row);
        QFETCH(int, way);
        QFETCH(bool, byMouse);
        QFETCH(bool, held);
        QFETCH(bool, later);
        const CloseCase& c = cases()[std::size_t(row)];
        const Way w = Way(way);
        Bench b;
        RadioImage& image = b.p.state.document.image;
        for (const auto& [a, v] : c.loaded)
            image.set(a, std::uint8_t(v));
        b.main().resize(1200, 900);
        QVERIFY(b.managed(&b.main()));
        // A first click where it does nothing, far from every control: the row's clicks make no
        // double click with the last one of the row before.
        CHECKED(b.x.click(b.main().statusBar()));
        QMdiArea* area = b.main().mdiArea();
        QPointer<QMdiSubWindow> table(b.p.channelFrame());
        // Another window opened first, so that the window is the active one.
        QPointer<QMdiSubWindow> other;
        if (w == OtherListBox) {
            other = b.p.openChild(c.otherEntry);
            QVERIFY(other);
        }
        QMdiSubWindow* opened = b.p.openChild(c.entry);
        QVERIFY(opened);
        QPointer<QMdiSubWindow> frame(opened);
        if (frame != table) {
            // Below the channel table's title bar, so that its close box stays in sight.
            frame->move(table->x() + 40, table->y() + 60);
            QVERIFY(b.main().childAt(table->mapTo(&b.main(), closeBoxOf(table))) == table.data());
        }
        // Right of the window, below the channel table's title bar.
        if (other)
            other->move(frame->geometry().right() + 10, table->y() + 60);
        QWidget* editor = frame->widget();
        auto* editorWindow = qobject_cast<EditorWindow*>(editor);
        QPushButton* closeButton =
            editorWindow ? editorWindow->closeButton() : editor->findChild<QPushButton*>("cmdClose");
        QVERIFY(closeButton);
        QTRY_COMPARE(area->activeSubWindow(), frame.data());
        QTRY_VERIFY(b.x.activeWindow() == xid(&b.main()) && QApplication::activeWindow() == &b.main());
        CHECKED(c.enter(b, editor));
        const QByteArray before = bytesAt(image, c.address, c.stored.size());

        // The control clicked.
        QPointer<QWidget> control;
        switch (w) {
        case CloseClicked:
            control = closeButton;
            break;
        case CheckBox:
            control = child<QCheckBox>(editor, c.checkBox);
            break;
        case PushButton:
            control = child<QPushButton>(editor, c.button);
            break;
        case ListBox:
            control = child<QComboBox>(editor, c.listBox);
            break;
        case UpDown:
            control = upArrow(editor, c.upDown);
            break;
        case TableCell:
            control = child<QTableWidget>(editor, c.table)->viewport();
            break;
        case OtherListBox:
            control = child<QComboBox>(other->widget(), c.otherList);
            break;
        default:
            break;
        }
        auto* list = qobject_cast<QComboBox*>(control.data());
        auto* cells = w == TableCell ? child<QTableWidget>(editor, c.table) : nullptr;
        const QModelIndex cell = cells ? cells->model()->index(c.cellRow, c.cellColumn) : QModelIndex();
        // The user's clicks that the control took, as it counts them (one on another cell counts
        // as many); a list counts its popups.
        int clicks = 0;
        if (auto* button = qobject_cast<QAbstractButton*>(control.data()))
            QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        if (cells)
            QObject::connect(cells, &QAbstractItemView::clicked,
                             [&](const QModelIndex& at) { clicks += at == cell ? 1 : 100; });
        const EventsSeen popups([&](QObject* watched, QEvent* event) {
            return list && event->type() == QEvent::Show && watched == list->view()->window();
        });
        // How long an up-down's arrow was held down: past the repeat delay it steps again.
        QElapsedTimer down;
        qint64 heldDown = 0;
        if (w == UpDown) {
            auto* arrow = static_cast<QAbstractButton*>(control.data());
            QObject::connect(arrow, &QAbstractButton::pressed, [&down] { down.start(); });
            QObject::connect(arrow, &QAbstractButton::released, [&] { heldDown = down.elapsed(); });
        }
        const auto maximised = [&] { return frame && frame->isMaximized(); };
        // What the control does, once it acts.
        const auto acted = [&] {
            switch (w) {
            case CloseBox:
            case CloseClicked:
            case AltC:
                return !b.p.windowMenu().isOpen(c.entry);
            case CheckBox:
            case UpDown:
                return clicks > 0;
            case PushButton:
                return clicks > 0 && b.p.windowMenu().isOpen(EntryChannelEdit); // Channel Edit
            case OtherCloseBox:
                return table.isNull() || !table->isVisible();
            case ListBox:
            case OtherListBox:
                return popups.count > 0 && QApplication::activePopupWidget() == list->view()->window();
            case TableCell: {
                const QWidget* box = QApplication::focusWidget();
                return clicks > 0 && box && box->objectName() == c.cellBox &&
                       box->geometry().contains(cells->visualRect(cell).center());
            }
            case MaximiseButton:
                return maximised();
            case OtherTitleBar: // a click, not a double click with the one dropped
                return table && area->activeSubWindow() == table && !table->isMaximized() &&
                       area->subWindowList(QMdiArea::StackingOrder).last() == table;
            }
            return false;
        };

        const auto press =
            ScriptedDialogs::Press(byMouse ? ScriptedDialogs::Press::Mouse : ScriptedDialogs::Press::Key);
        b.p.script.expectMessage(c.message, platform::MsgButton::Ok, press);
        if (c.closeMessage && (w == CloseClicked || w == AltC))
            b.p.script.expectMessage(c.closeMessage, platform::MsgButton::Ok, press);
        QPoint at;
        if (w == CloseBox)
            at = b.x.at(frame, closeBoxOf(frame));
        else if (w == MaximiseButton)
            at = b.x.at(frame, titleBarPartOf(frame, QStyle::SC_TitleBarMaxButton));
        else if (w == OtherCloseBox)
            at = b.x.at(table, closeBoxOf(table));
        else if (w == OtherTitleBar)
            at = b.x.at(table, QPoint(table->width() / 3, closeBoxOf(table).y()));
        else if (w == CheckBox)
            at = b.x.at(control, QPoint(6, control->height() / 2));
        else if (cells)
            at = b.x.at(control, cells->visualRect(cell).center());
        else if (control)
            at = b.x.at(control, control->rect().center());
        // A click, or a press held until the box over it has gone and then let go.
        const auto act = [&](bool holding) {
            if (w == AltC) {
                b.x.keyWith(AltKey, 'c');
            } else if (!holding) {
                b.x.click(at);
            } else {
                const auto boxes = b.p.script.messages().size();
                b.x.press(at);
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return b.p.script.messages().size() > boxes && !QApplication::activeModalWidget();
                    },
                    20000));
                b.x.release();
            }
            QVERIFY(b.x.settle());
        };
        CHECKED(act(held));
        QTRY_VERIFY_WITH_TIMEOUT(!b.p.script.messages().empty(), 20000);
        if (!c.goesOn) {
            // Dropped: nothing acts, with the value refused. The next click comes soon enough to
            // make a double click with the one dropped, or after that time.
            QTest::qWait(later ? QApplication::doubleClickInterval() + 200 : 100);
            QVERIFY(frame && frame->isVisible());
            QVERIFY(!acted());
            QCOMPARE(popups.count, 0);
            QVERIFY(!anythingPressed());
            QCOMPARE(bytesAt(image, c.address, c.stored.size()), before);
            // The user goes on once the window has the keyboard back, in the field that refused.
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return b.x.activeWindow() == xid(&b.main()) && QApplication::focusWidget() &&
                                    editor->isAncestorOf(QApplication::focusWidget());
                         },
                         20000),
                     qPrintable(QString("the keys are not back in the field: focus in %1").arg(focusNow())));
            CHECKED(act(false));
        }
        QVERIFY2(QTest::qWaitFor(acted, 20000),
                 qPrintable(QString("the %1 did not act (%4 clicks); boxes shown: %2, focus in %3")
                                .arg(wayName(w))
                                .arg(b.p.script.messages().size())
                                .arg(focusNow())
                                .arg(clicks)));
        QVERIFY(!anythingPressed());
        // Once: an up-down's arrow held past the repeat delay steps again, as it does anywhere.
        if (w == UpDown && heldDown >= static_cast<QAbstractButton*>(control.data())->autoRepeatDelay())
            QVERIFY(clicks >= 1);
        else if (control && !list)
            QCOMPARE(clicks, 1);
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), c.stored);
        if (list) {
            QCOMPARE(popups.count, 1);
            // Then an item is picked by the mouse, or the list closed by Esc.
            if (byMouse) {
                QAbstractItemView* items = list->view();
                const int pick = list->currentIndex() == 0 ? 1 : 0;
                CHECKED(
                    b.x.click(items->viewport(), items->visualRect(items->model()->index(pick, 0)).center()));
                QTRY_COMPARE(list->currentIndex(), pick);
            } else {
                b.x.key(EscapeKey);
            }
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        if (w == CloseBox || w == CloseClicked || w == AltC)
            QTRY_VERIFY(frame.isNull() || !frame->isVisible());
        else if (w != OtherCloseBox)
            QVERIFY(frame && frame->isVisible());
        if (w == PushButton)
            QTRY_VERIFY(b.p.window().childWindows().subWindow(EntryChannelEdit)->isVisible());
        QCOMPARE(b.p.script.messages().front().text, QString(c.message));
        if (maximised())
            frame->showNormal();

        // The program goes on as before the box. A click on the channel table's title bar (shown
        // again from the Edit menu where it was closed) activates it and brings it forward.
        if (!table->isVisible())
            b.p.trigger("MnuEditChannelInformation");
        QTRY_VERIFY(table->isVisible());
        CHECKED(b.x.click(table, QPoint(table->width() / 3, closeBoxOf(table).y())));
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return area->activeSubWindow() == table &&
                                QApplication::activeWindow() == &b.main() &&
                                b.x.activeWindow() == xid(&b.main());
                     },
                     20000),
                 qPrintable(QString("the channel table is not active: the active window is %1, focus in %2")
                                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                  : QString("none"))
                                .arg(focusNow())));
        QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), table.data());
        // A frequency typed into an empty channel's cell is stored once the user clicks away.
        auto* grid = child<ChannelGrid>(table->widget(), "ChannelGrid");
        const QByteArray stored = QByteArray::fromHex("00000015");
        CHECKED(typeIntoCell(b, grid, 2, "150"));
        CHECKED(b.x.click(grid->viewport(), grid->cellRect(4, ColRxFreq).center()));
        QTRY_COMPARE(bytesAt(image, addr::channelRecord(2), stored.size()), stored);
        KARVO_VERIFY_DIALOGS(b.p.script);
    }

    // A moment with no active window while the keys still come to the main window (a window that
    // Qt counted active has gone, and the window manager, far behind, never says where the keys
    // went) leaves an open cell box as it is, with what is typed in it: the user goes on typing.
    void aCellBoxOutlastsAMomentWithNoActiveWindow() {
        Bench b;
        RadioImage& image = b.p.state.document.image;
        b.main().resize(1200, 900);
        QVERIFY(b.managed(&b.main()));
        QPointer<QWidget> other = new QWidget;
        other->resize(200, 100);
        other->show();
        QVERIFY(b.x.managed(other));
        QMdiSubWindow* table = b.p.channelFrame();
        auto* grid = child<ChannelGrid>(table->widget(), "ChannelGrid");
        CHECKED(b.x.click(table, QPoint(table->width() / 3, closeBoxOf(table).y())));
        QTRY_VERIFY(b.x.activeWindow() == xid(&b.main()) && QApplication::activeWindow() == &b.main());
        CHECKED(typeIntoCell(b, grid, 2, "15"));
        QPointer<QWidget> cellBox = QApplication::focusWidget();
        {
            const PausedManager paused;
            // Gone, and the keys handed back to the main window, as after a box.
            QVERIFY2(activationLostForAMoment(&b.main(), other), "the activation was not lost and taken back");
            QVERIFY(cellBox && cellBox->isVisible());
            QTRY_COMPARE(QApplication::focusWidget(), cellBox.data());
        }
        QVERIFY(b.x.settle());
        b.type("0");
        QTRY_COMPARE(static_cast<QLineEdit*>(cellBox.data())->text(), QString("150"));
        CHECKED(b.x.click(grid->viewport(), grid->cellRect(4, ColRxFreq).center()));
        QTRY_COMPARE(bytesAt(image, addr::channelRecord(2), 4), QByteArray::fromHex("00000015"));
        KARVO_VERIFY_DIALOGS(b.p.script);
    }

    // A window closed while a box stands over a click into it takes the click along: once the box
    // has gone nothing opens on the closed window, nothing stays pressed, and the window opened again
    // takes a click and a value as before.
    void aClickGoesWithTheWindowClosedUnderItsBox_data() {
        QTest::addColumn<bool>("closeAll"); // Close All, else the table's own frame closed
        QTest::addColumn<bool>("byMouse");  // the box answered by the mouse, else by keys
        QTest::addColumn<bool>("held");     // the button held through the box and let go after it
        for (bool closeAll : {true, false})
            for (const auto& [mouse, held] : {std::pair(false, false), {true, false}, {false, true}})
                QTest::addRow("%s, %s", closeAll ? "Close All" : "the table closed",
                              held    ? "held through a box answered by key"
                              : mouse ? "box answered by mouse"
                                      : "box answered by key")
                    << closeAll << mouse << held;
    }
    void aClickGoesWithTheWindowClosedUnderItsBox() {
        QFETCH(bool, closeAll);
        QFETCH(bool, byMouse);
        QFETCH(bool, held);
        Bench b;
        RadioImage& image = b.p.state.document.image;
        b.main().resize(1200, 900);
        QVERIFY(b.managed(&b.main()));
        CHECKED(b.x.click(b.main().statusBar()));
        const QPointer<QMdiSubWindow> table = b.p.channelFrame();
        auto* grid = child<ChannelGrid>(table->widget(), "ChannelGrid");
        CHECKED(b.x.click(table, QPoint(table->width() / 3, closeBoxOf(table).y())));
        QTRY_VERIFY(b.x.activeWindow() == xid(&b.main()) && QApplication::activeWindow() == &b.main());
        CHECKED(typeIntoCell(b, grid, 2, "200"));
        const QString outOfRange = "Frequency is out of range.";
        b.p.script.whileOpen(outOfRange, [&] {
            if (closeAll)
                b.p.trigger("MnuWindowCloseAll");
            else
                table->close();
        });
        b.p.script.expectMessage(outOfRange, platform::MsgButton::Ok,
                                 byMouse ? ScriptedDialogs::Press::Mouse : ScriptedDialogs::Press::Key);
        // Into another channel's cell: leaving the box shows the warning.
        const QPoint at = b.x.at(grid->viewport(), grid->cellRect(5, ColRxFreq).center());
        if (held) {
            b.x.press(at);
            QVERIFY(QTest::qWaitFor(
                [&] { return !b.p.script.messages().empty() && !QApplication::activeModalWidget(); }, 20000));
            b.x.release();
        } else {
            b.x.click(at);
        }
        QVERIFY(b.x.settle());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(table && !table->isVisible());
        QVERIFY2(b.p.channels().inputBox()->isHidden(), "a box opened on the closed table");
        QVERIFY(!anythingPressed());
        QTRY_VERIFY(QApplication::activeWindow() == &b.main());

        // Opened again, the table takes a click into a cell and the value typed there.
        b.p.trigger("MnuEditChannelInformation");
        QTRY_VERIFY(table->isVisible());
        QVERIFY(b.x.settle());
        CHECKED(typeIntoCell(b, grid, 4, "150"));
        b.x.key(ReturnKey);
        QTRY_COMPARE(bytesAt(image, addr::channelRecord(4), 4), QByteArray::fromHex("00000015"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QVERIFY(b.p.channels().inputBox()->isHidden());
        KARVO_VERIFY_DIALOGS(b.p.script);
    }
};

int main(int argc, char** argv) {
    return runOnDesktop<TestProgramCloseBox>(argc, argv);
}

#include "tst_program_close_box.moc"
