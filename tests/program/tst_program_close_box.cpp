// A click on a control of a child window, or on a child window's frame, while a field holds a value
// whose leaving shows a box: the user's real clicks and keys on a real X server with a window
// manager, where the button's release comes while the box stands. One rule for every control: the
// close box, Close (clicked or by Alt+C), a check box, a push button and another window's close box.
// Where the field's value was taken with a warning, the click acts after the box; where the field
// refused its text, the click is dropped, the user stays in the field and the very next click acts.
// Either way no control is left drawn pressed.

#include "channels/channel_grid.h"
#include "frame/editor_window.h"
#include "model/image_defaults.h"
#include "program_fixture.h"
#include "support/fixtures.h"
#include "support/user_input.h"
#include "support/x_desktop.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <functional>
#include <vector>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::test::x11;

namespace {

using Bytes = AddressBytes;

constexpr quint32 EndKey = 0xFF57, BackSpaceKey = 0xFF08, AltKey = 0xFFE9;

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
};

const std::vector<CloseCase>& cases() {
    static const std::vector<CloseCase> table = {
        {"channel editor RX out of range", EntryChannelEdit,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), clickAndType("txtRxFreq", "200"),
         "Frequency is out of range.", true, addr::channelRecord(1), QByteArray::fromHex("00000020"), nullptr,
         "ChkShift", nullptr},
        {"channel table RX out of range", EntryChannel,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), firstRxCell("200"),
         "Frequency is out of range.", true, addr::channelRecord(1), QByteArray::fromHex("00000020"), nullptr,
         nullptr, "cmdChannelEdit"},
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
         nullptr},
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
        {"scan priority channel not programmed", EntryScan,
         Bytes{{0x160, 1}, {0x161, 3}} + channelRecordBytes(3, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         clickAndType("txtPriorityCH", "5"), "Channel must be selected\nfrom the programmed Channel's", true,
         0x161, QByteArray::fromHex("03"), nullptr, nullptr, nullptr},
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
         nullptr},
    };
    return table;
}

// What the user clicks, or presses, while the field holds the value.
enum Way { CloseBox, CloseClicked, AltC, CheckBox, PushButton, OtherCloseBox };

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
    }
    return "";
}

// The window has a control for the way.
bool offers(const CloseCase& c, Way w) {
    return (w != CheckBox || c.checkBox) && (w != PushButton || c.button) &&
           (w != OtherCloseBox || c.entry != EntryChannel);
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

} // namespace

class TestProgramCloseBox : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void oneClickActsAfterTheBox_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("byMouse"); // the box answered by the mouse, else by keys
        QTest::addColumn<bool>("later");   // a dropped click made again after a double click's time
        for (std::size_t i = 0; i < cases().size(); ++i)
            for (Way w : {CloseBox, CloseClicked, AltC, CheckBox, PushButton, OtherCloseBox})
                for (bool mouse : {false, true})
                    for (bool later : {false, true}) {
                        if (!offers(cases()[i], w) || (later && cases()[i].goesOn))
                            continue;
                        QTest::addRow("%s, %s, box answered by %s%s", cases()[i].name, wayName(w),
                                      mouse ? "mouse" : "key", later ? ", clicked again later" : "")
                            << int(i) << int(w) << mouse << later;
                    }
    }
    void oneClickActsAfterTheBox() {
        QFETCH(int, row);
        QFETCH(int, way);
        QFETCH(bool, byMouse);
        QFETCH(bool, later);
        const CloseCase& c = cases()[std::size_t(row)];
        const Way w = Way(way);
        Bench b;
        RadioImage& image = b.p.state.document.image;
        for (const auto& [a, v] : c.loaded)
            image.set(a, std::uint8_t(v));
        b.main().resize(1200, 900);
        QVERIFY(b.managed(&b.main()));
        QPointer<QMdiSubWindow> table(b.p.channelFrame());
        QMdiSubWindow* opened = b.p.openChild(c.entry);
        QVERIFY(opened);
        QPointer<QMdiSubWindow> frame(opened);
        if (frame != table) {
            // Below the channel table's title bar, so that its close box stays in sight.
            frame->move(table->x() + 40, table->y() + 60);
            QVERIFY(b.main().childAt(table->mapTo(&b.main(), closeBoxOf(table))) == table.data());
        }
        QWidget* editor = frame->widget();
        auto* editorWindow = qobject_cast<EditorWindow*>(editor);
        QPushButton* closeButton =
            editorWindow ? editorWindow->closeButton() : editor->findChild<QPushButton*>("cmdClose");
        QVERIFY(closeButton);
        QTRY_COMPARE(b.main().mdiArea()->activeSubWindow(), frame.data());
        QTRY_VERIFY(b.x.activeWindow() == xid(&b.main()) && QApplication::activeWindow() == &b.main());
        CHECKED(c.enter(b, editor));
        const QByteArray before = bytesAt(image, c.address, c.stored.size());

        // The control clicked, drawn pressed while the mouse holds it.
        QPointer<QAbstractButton> control;
        if (w == CloseClicked)
            control = closeButton;
        else if (w == CheckBox)
            control = child<QCheckBox>(editor, c.checkBox);
        else if (w == PushButton)
            control = child<QPushButton>(editor, c.button);
        // The user's clicks that the control took, as it counts them.
        int clicks = 0;
        if (control)
            QObject::connect(control, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        // What the control does, once it acts.
        const auto acted = [&] {
            switch (w) {
            case CloseBox:
            case CloseClicked:
            case AltC:
                return !b.p.windowMenu().isOpen(c.entry);
            case CheckBox:
                return clicks > 0;
            case PushButton:
                return clicks > 0 && b.p.windowMenu().isOpen(EntryChannelEdit); // Channel Edit
            case OtherCloseBox:
                return table.isNull() || !table->isVisible();
            }
            return false;
        };
        const auto pressedLook = [&] { return control && control->isDown(); };

        const auto press =
            ScriptedDialogs::Press(byMouse ? ScriptedDialogs::Press::Mouse : ScriptedDialogs::Press::Key);
        b.p.script.expectMessage(c.message, platform::MsgButton::Ok, press);
        if (c.closeMessage && (w == CloseClicked || w == AltC))
            b.p.script.expectMessage(c.closeMessage, platform::MsgButton::Ok, press);
        QPoint at;
        if (w == CloseBox)
            at = b.x.at(frame, closeBoxOf(frame));
        else if (w == OtherCloseBox)
            at = b.x.at(table, closeBoxOf(table));
        else if (control)
            at = b.x.at(control, w == CheckBox ? QPoint(6, control->height() / 2) : control->rect().center());
        const auto act = [&] {
            if (w == AltC)
                b.x.keyWith(AltKey, 'c');
            else
                b.x.click(at);
            QVERIFY(b.x.settle());
        };
        CHECKED(act());
        QTRY_VERIFY_WITH_TIMEOUT(!b.p.script.messages().empty(), 20000);
        if (!c.goesOn) {
            // Dropped: nothing acts, with the value refused. The next click comes soon enough to
            // make a double click with the one dropped, or after that time.
            QTest::qWait(later ? QApplication::doubleClickInterval() + 200 : 100);
            QVERIFY(frame && frame->isVisible());
            QVERIFY(!acted());
            QVERIFY(!pressedLook());
            QCOMPARE(bytesAt(image, c.address, c.stored.size()), before);
            // The user goes on once the window has the keyboard back, in the field that refused.
            QVERIFY2(
                QTest::qWaitFor(
                    [&] {
                        return b.x.activeWindow() == xid(&b.main()) && QApplication::focusWidget() &&
                               editor->isAncestorOf(QApplication::focusWidget());
                    },
                    20000),
                qPrintable(QString("the keys are not back in the field: focus in %1").arg(focusNow())));
            CHECKED(act());
        }
        QVERIFY2(QTest::qWaitFor(acted, 20000),
                 qPrintable(QString("the %1 did not act (%4 clicks); boxes shown: %2, focus in %3")
                                .arg(wayName(w))
                                .arg(b.p.script.messages().size())
                                .arg(focusNow())
                                .arg(clicks)));
        QVERIFY(!pressedLook());
        if (w == CheckBox || w == PushButton)
            QCOMPARE(clicks, 1);
        if (w == CloseBox || w == CloseClicked || w == AltC)
            QTRY_VERIFY(frame.isNull() || !frame->isVisible());
        else if (w != OtherCloseBox)
            QVERIFY(frame && frame->isVisible());
        if (w == PushButton)
            QTRY_VERIFY(b.p.window().childWindows().subWindow(EntryChannelEdit)->isVisible());
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), c.stored);
        QCOMPARE(b.p.script.messages().front().text, QString(c.message));
        KARVO_VERIFY_DIALOGS(b.p.script);
    }
};

int main(int argc, char** argv) {
    return runOnDesktop<TestProgramCloseBox>(argc, argv);
}

#include "tst_program_close_box.moc"
