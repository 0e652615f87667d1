// A click on a child window's close box, its Close button or Alt+C while a field holds a value
// whose leaving shows a box: the user's real clicks and keys on a real X server with a window
// manager, where the button's release comes while the box stands. After the box the close acts
// as the window's rule says: it goes on when the value was taken, and when the field refused it
// the window stays and the very next click closes it.

#include "channels/channel_grid.h"
#include "frame/editor_window.h"
#include "model/image_defaults.h"
#include "program_fixture.h"
#include "support/fixtures.h"
#include "support/user_input.h"
#include "support/x_desktop.h"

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
};

const std::vector<CloseCase>& cases() {
    static const std::vector<CloseCase> table = {
        {"channel editor RX out of range", EntryChannelEdit,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), clickAndType("txtRxFreq", "200"),
         "Frequency is out of range.", true, addr::channelRecord(1), QByteArray::fromHex("00000020"),
         nullptr},
        {"channel table RX out of range", EntryChannel,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), firstRxCell("200"),
         "Frequency is out of range.", true, addr::channelRecord(1), QByteArray::fromHex("00000020"),
         nullptr},
        {"channel editor TX out of range", EntryChannelEdit,
         channelRecordBytes(1, "00206514 00206514 9e02 9e02 81 df b0 f8"), clickAndType("txtTxFreq", "120"),
         "Frequency is out of range.", true, addr::channelRecord(1) + 4, QByteArray::fromHex("00000012"),
         nullptr},
        {"DTMF ID code refused",
         EntryDtmf,
         {},
         decodePageThen(clickAndType("txtIDCode", "45")),
         "Invalid Data.",
         false,
         0x120,
         QByteArray("000"),
         nullptr},
        {"DTMF stun code refused",
         EntryDtmf,
         {{0x1F0, '1'}, {0x1F1, '2'}, {0x1F2, '3'}},
         decodePageThen(clickAndType("txtStunCode", "4")),
         "Invalid Data.",
         false,
         0x1F0,
         QByteArray("123"),
         nullptr},
        {"scan priority channel not programmed", EntryScan,
         Bytes{{0x160, 1}, {0x161, 3}} + channelRecordBytes(3, "00206514 00206514 9e02 9e02 81 df b0 f8"),
         clickAndType("txtPriorityCH", "5"), "Channel must be selected\nfrom the programmed Channel's", true,
         0x161, QByteArray::fromHex("03"), nullptr},
        {"test frequency out of range",
         EntryTestChannel,
         {},
         firstTestFreqCell("500"),
         "Frequency is out of range.",
         true,
         addr::testFreqRecord(1),
         QByteArray::fromHex("00004017"),
         "Test Frequency data have changed.\nplease execute write to radio before entering into Test Mode."},
    };
    return table;
}

enum Way { CloseBox, CloseClicked, AltC };

const char* wayName(Way w) {
    switch (w) {
    case CloseBox:
        return "close box";
    case CloseClicked:
        return "Close clicked";
    case AltC:
        return "Alt+C";
    }
    return "";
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
        QTest::addColumn<bool>("later");   // a stopped close clicked again after a double click's time
        for (std::size_t i = 0; i < cases().size(); ++i)
            for (Way w : {CloseBox, CloseClicked, AltC})
                for (bool mouse : {false, true})
                    for (bool later : {false, true}) {
                        if (later && cases()[i].goesOn)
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
        Bench b;
        RadioImage& image = b.p.state.document.image;
        for (const auto& [a, v] : c.loaded)
            image.set(a, std::uint8_t(v));
        b.main().resize(1000, 700);
        QVERIFY(b.managed(&b.main()));
        QMdiSubWindow* opened = b.p.openChild(c.entry);
        QVERIFY(opened);
        QPointer<QMdiSubWindow> frame(opened);
        QWidget* editor = frame->widget();
        auto* editorWindow = qobject_cast<EditorWindow*>(editor);
        QPushButton* closeButton =
            editorWindow ? editorWindow->closeButton() : editor->findChild<QPushButton*>("cmdClose");
        QVERIFY(closeButton);
        QTRY_COMPARE(b.main().mdiArea()->activeSubWindow(), frame.data());
        QTest::qWait(50);
        CHECKED(c.enter(b, editor));
        const QByteArray before = bytesAt(image, c.address, c.stored.size());

        const auto press =
            ScriptedDialogs::Press(byMouse ? ScriptedDialogs::Press::Mouse : ScriptedDialogs::Press::Key);
        b.p.script.expectMessage(c.message, platform::MsgButton::Ok, press);
        const bool closeBox = Way(way) == CloseBox;
        if (c.closeMessage && !closeBox)
            b.p.script.expectMessage(c.closeMessage, platform::MsgButton::Ok, press);
        const QPoint closeAt =
            closeBox ? b.x.at(frame, closeBoxOf(frame)) : b.x.at(closeButton, closeButton->rect().center());
        const auto act = [&] {
            if (Way(way) == AltC) {
                b.x.keyWith(AltKey, 'c');
            } else {
                b.x.click(closeAt);
            }
            QVERIFY(b.x.settle());
        };
        CHECKED(act());
        QTRY_VERIFY_WITH_TIMEOUT(!b.p.script.messages().empty(), 20000);
        if (!c.goesOn) {
            // Stopped: the window stays, with the value refused. The next click comes soon enough
            // to make a double click with the one the box stopped, or after that time.
            QTest::qWait(later ? QApplication::doubleClickInterval() + 200 : 100);
            QVERIFY(frame && frame->isVisible());
            QVERIFY(b.p.windowMenu().isOpen(c.entry));
            QCOMPARE(bytesAt(image, c.address, c.stored.size()), before);
            // The user goes on once the window has the keyboard back, in the field that refused.
            // A loaded machine (the sanitizer run beside other tests) may take long to hand it back.
            QTRY_VERIFY_WITH_TIMEOUT(b.x.activeWindow() == xid(&b.main()) && QApplication::focusWidget() &&
                                         editor->isAncestorOf(QApplication::focusWidget()),
                                     20000);
            CHECKED(act());
        }
        QVERIFY2(QTest::qWaitFor([&] { return !b.p.windowMenu().isOpen(c.entry); }, 20000),
                 qPrintable(QString("the window is still open; boxes shown: %1, focus in %2")
                                .arg(b.p.script.messages().size())
                                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                 : QString("nothing"))));
        QTRY_VERIFY(frame.isNull() || !frame->isVisible());
        QCOMPARE(bytesAt(image, c.address, c.stored.size()), c.stored);
        QCOMPARE(b.p.script.messages().front().text, QString(c.message));
        KARVO_VERIFY_DIALOGS(b.p.script);
    }
};

int main(int argc, char** argv) {
    return runOnDesktop<TestProgramCloseBox>(argc, argv);
}

#include "tst_program_close_box.moc"
