// The test console, its tuning screens and the radio information window on a real X server under a
// real window manager: what the server holds for them, and where the manager stacks them after a
// click on the main window they disable. Only a window manager decides that, so the test starts an
// Xvfb of its own on a free display with openbox on it, and asks the server through libxcb.

#include "link/link_test_support.h"
#include "model/image_defaults.h"
#include "platform/twips.h"
#include "print/print_list_form.h"
#include "program_fixture.h"
#include "shell/main_toolbar.h"
#include "support/sim_radio.h"
#include "support/user_input.h"
#include "support/x_desktop.h"
#include "transfer/dov_info_form.h"
#include "transfer/radio_info_command.h"
#include "tuning/test_form.h"
#include "tuning/tuning_screen.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::test::x11;
using namespace karvo::tuning;
using platform::Twips;

namespace {

// The Motif frame hints, which say what the window's frame has.
constexpr quint32 MwmFunctions = 1, MwmDecorations = 2;
constexpr quint32 MwmFuncMinimize = 8, MwmFuncMaximize = 16, MwmFuncClose = 32;
constexpr quint32 MwmDecorTitle = 8, MwmDecorMinimize = 32, MwmDecorMaximize = 64;

constexpr int Port = 3;
constexpr quint32 EscapeKey = 0xFF1B;
constexpr quint32 ReturnKey = 0xFF0D;
constexpr quint32 RightKey = 0xFF53;

QString hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

// The whole program on the X server, against a radio whose test records equal the image's.
struct Bench {
    SimRadio radio;
    Running p;
    LinkDialogs seam{p.script};
    XServer x;

    Bench() {
        RadioImage& image = p.state.document.image;
        image.setBandCode(0x01);
        image.setModelCode(0xF8);
        InitAllFrameData(p.state.document, p.state.testMode);
        p.state.session.comPort = Port;
        const std::uint8_t record1[] = {0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14};
        image.write(addr::testFreqRecord(1), record1);
        for (int n = 2; n <= 16; ++n)
            image.fill(addr::testFreqRecord(n), addr::TestFreqRecordLength, 0xFF);
        for (int a = addr::testFreqRecord(1); a < addr::testFreqRecord(1) + 16 * 8; ++a)
            radio.memory().set(a, image.at(a));
        radio.setTuningDump(QByteArray(62, '\x40'));
        radio.setRadioInfo(QByteArray(RadioInfoLength, 'A'));
        radio.attachAsPort(Port);
    }

    MDIForm1& main() { return p.window(); }
    QString received() const { return hex(radio.received()); }

    // `upper` lies above `lower`, both in the window manager's list and in the server's order of
    // the frames it put them in.
    QString above(QWidget* upper, QWidget* lower) {
        const QList<quint32> stacking = x.managerStacking();
        const qsizetype u = stacking.indexOf(xid(upper)), l = stacking.indexOf(xid(lower));
        if (u < 0 || l < 0 || u < l)
            return QString("%1 is not above %2 in the manager's list, bottom to top: %3; boxes shown: %4")
                .arg(upper->objectName(), lower->objectName(), stackingNames(), boxesShown());
        const QList<quint32> frames = x.rootChildren();
        if (frames.indexOf(x.frameOf(xid(upper))) < frames.indexOf(x.frameOf(xid(lower))))
            return QString("the frame of %1 is under that of %2")
                .arg(upper->objectName(), lower->objectName());
        return {};
    }

    QString boxesShown() const {
        QStringList texts;
        for (const platform::MsgSpec& box : p.script.messages())
            texts << box.text;
        return texts.isEmpty() ? QStringLiteral("none") : texts.join(" / ");
    }
    QString stackingNames() {
        QStringList names;
        for (quint32 id : x.managerStacking())
            names << nameOf(id);
        return names.join(", ");
    }
    QString nameOfFrame(xcb_window_t frame) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->internalWinId() && x.frameOf(xcb_window_t(w->internalWinId())) == frame)
                return w->objectName();
        return QString::number(frame);
    }

    // The user clicks the middle of a window's title bar.
    void clickTitleBar(QWidget* w) {
        const QRect client = x.rectOnScreen(xid(w));
        const QRect frame = x.rectOnScreen(x.frameOf(xid(w)));
        QVERIFY(client.top() > frame.top());
        x.click(QPoint(client.center().x(), (frame.top() + client.top()) / 2));
        QVERIFY(x.settle());
    }

    // A point of a control where its window is what the user sees, or the control's middle: one
    // that no frame shown above its window's frame covers.
    QPoint inSight(QWidget* control) {
        const QList<QRect> covers = x.shownAbove(x.frameOf(xid(control)));
        QWidget* top = control->window();
        const qreal ratio = top->devicePixelRatioF();
        const QPoint origin =
            x.onScreen(xid(top), (QPointF(control->mapTo(top, QPoint(0, 0))) * ratio).toPoint());
        const QRect r = control->rect();
        for (int y = r.top() + 4; y < r.bottom(); y += 4)
            for (int x0 = r.left() + 4; x0 < r.right(); x0 += 4) {
                const QPoint p = QPoint(x0, y);
                const QPoint onScreen = origin + (QPointF(p) * ratio).toPoint();
                if (std::none_of(covers.begin(), covers.end(),
                                 [&](const QRect& c) { return c.contains(onScreen); }))
                    return p;
            }
        return r.center();
    }

    // What the user sees at a control of a window is that window.
    bool seen(QWidget* control) { return x.seenAt(x.at(control)) == x.frameOf(xid(control)); }

    // The window manager's hints and its frame for a window the program keeps above `owner`.
    void checkKeptAbove(QWidget* w, QWidget* owner, const QSize& designed, bool sizable) {
        const xcb_window_t id = xid(w);
        QCOMPARE(x.values(id, "WM_TRANSIENT_FOR"), QList<quint32>{xid(owner)});
        // Not modal: the rest of the program is left as it is.
        QVERIFY(!x.hasAtom(id, "_NET_WM_STATE", "_NET_WM_STATE_MODAL"));
        QVERIFY(!w->isModal());
        QCOMPARE(x.text(id, "_NET_WM_NAME"), w->windowTitle());
        QVERIFY(!w->windowTitle().isEmpty());
        // A title bar with a close box and no minimise or maximise box, as the frame hints ask;
        // resized only where it is sizable.
        const QList<quint32> frameHints = x.values(id, "_MOTIF_WM_HINTS"); // flags, functions, decorations
        QCOMPARE(frameHints.size(), 5);
        QCOMPARE(frameHints[0] & (MwmFunctions | MwmDecorations), MwmFunctions | MwmDecorations);
        QCOMPARE(frameHints[1] & (MwmFuncClose | MwmFuncMinimize | MwmFuncMaximize), MwmFuncClose);
        QCOMPARE(frameHints[2] & (MwmDecorTitle | MwmDecorMinimize | MwmDecorMaximize), MwmDecorTitle);
        QVERIFY(x.hasAtom(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
        QCOMPARE(x.hasAtom(id, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"), sizable);
        // Its designed size, centred on the screen, with the frame the manager drew round it.
        const QRect client = x.rectOnScreen(id);
        const qreal ratio = w->devicePixelRatioF();
        QCOMPARE(client.size(), (QSizeF(designed) * ratio).toSize());
        const QRect frame = x.rectOnScreen(x.frameOf(id));
        QVERIFY(frame.contains(client));
        QVERIFY(frame.height() > client.height());
        const QPointF screenMiddle = QPointF(w->screen()->geometry().center()) * ratio;
        const QPointF middle = QRectF(client).center();
        QVERIFY2(std::abs(middle.x() - screenMiddle.x()) <= frame.width() - client.width() + 1 &&
                     std::abs(middle.y() - screenMiddle.y()) <= frame.height() - client.height() + 1,
                 qPrintable(QString("window at %1,%2, screen middle %3,%4")
                                .arg(middle.x())
                                .arg(middle.y())
                                .arg(screenMiddle.x())
                                .arg(screenMiddle.y())));
    }

    // The window has the keyboard: the manager made it active, and the keys go to the control
    // that has the focus in it or, where none has, to the window itself.
    bool hasKeys(QWidget* w) {
        const auto has = [&] {
            const QWidget* focus = QApplication::focusWidget();
            return x.activeWindow() == xid(w) && QApplication::activeWindow() == w &&
                   (!focus || focus->window() == w);
        };
        if (QTest::qWaitFor(has, 5000))
            return true;
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* active = QApplication::activeWindow();
        qWarning("%s has not the keys: the manager's active window is %s, Qt's %s, the focus in %s",
                 qPrintable(w->objectName()), qPrintable(nameOf(x.activeWindow())),
                 active ? qPrintable(active->objectName()) : "none",
                 focus ? qPrintable(focus->window()->objectName() + "/" + focus->metaObject()->className())
                       : "none");
        return false;
    }
    // The program's top-level widget that has a window of the server, by its name.
    static QString nameOf(xcb_window_t id) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->internalWinId() == id)
                return w->objectName();
        return QString::number(id);
    }

    // Clicks on the main window that a user makes while it is disabled, each after working in the
    // window on top: on its title bar, its menu bar and the channel table's area. The windows kept
    // above it stay above it, each above the one before.
    void clickMainWindow(const QList<QWidget*>& windows) {
        // A window that goes meanwhile (a failed exchange ends it) fails the test, not the program.
        const QList<QPointer<QWidget>> keptAbove(windows.begin(), windows.end());
        const auto allThere = [&] {
            for (const QPointer<QWidget>& w : keptAbove)
                if (!w)
                    return QString("a window kept above has gone; boxes shown: ") + boxesShown();
            return QString();
        };
        QMenuBar* bar = main().menuBar();
        QWidget* table = p.channels().grid()->viewport();
        const QRect client = x.rectOnScreen(xid(&main()));
        const QRect frame = x.rectOnScreen(x.frameOf(xid(&main())));
        const QList<QPair<QString, QPoint>> places = {
            {"title bar", QPoint(client.left() + client.width() / 4, (frame.top() + client.top()) / 2)},
            {"menu bar", x.at(bar, bar->actionGeometry(bar->actions().constFirst()).center())},
            {"channel table", x.at(table, inSight(table))}};
        for (const auto& [name, point] : places) {
            QVERIFY2(allThere().isEmpty(), qPrintable(allThere()));
            CHECKED(clickTitleBar(keptAbove.constLast()));
            QVERIFY(QTest::qWaitFor(
                [&] { return keptAbove.constLast() && x.activeWindow() == xid(keptAbove.constLast()); },
                5000));
            QVERIFY(!main().isEnabled());
            QVERIFY2(x.seenAt(point) == x.frameOf(xid(&main())), qPrintable(name + " in sight"));
            x.click(point);
            QVERIFY(x.settle());
            // The click reached the window manager: it gave the main window the activation.
            QVERIFY2(QTest::qWaitFor([&] { return x.activeWindow() == xid(&main()); }, 5000),
                     qPrintable(name));
            QVERIFY2(allThere().isEmpty(), qPrintable(allThere()));
            QWidget* lower = &main();
            for (QWidget* w : keptAbove) {
                const QString why = above(w, lower);
                QVERIFY2(why.isEmpty(), qPrintable("after a click on the " + name + ": " + why));
                lower = w;
            }
        }
    }
};

} // namespace

class TestProgramStacking : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    // The print window, through the program's real boxes, prints to a file that cannot be written;
    // the failure box is answered by its key or a click. The window manager and the program give the
    // keys back to the main window, on the widget that had them, and a key pressed reaches it. Ten
    // times over: what gives the keys back may come late.
    void theKeysComeBackAfterAFailedPrint_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("box answered by its key") << true;
        QTest::newRow("box answered by a click") << false;
    }
    void theKeysComeBackAfterAFailedPrint() {
        QFETCH(bool, byKey);
        Bench b;
        QVERIFY(b.x.managed(&b.main()));
        QVERIFY(b.hasKeys(&b.main()));
        QTRY_VERIFY(QApplication::focusWidget());
        QPointer<QWidget> before = QApplication::focusWidget();
        QTemporaryDir dir;
        // A file that cannot be written: a folder has its name.
        const QString folder = dir.filePath("report.pdf");
        QVERIFY(QDir().mkpath(folder));
        b.p.program->printer().setOutputFormat(QPrinter::PdfFormat);
        b.p.program->printer().setOutputFileName(folder);
        MainToolbar* toolbar = b.main().toolbar();
        QWidget* printButton = toolbar->widgetForAction(toolbar->positionAction(MainToolbar::PosPrint));
        QVERIFY(printButton);

        for (int run = 1; run <= 10; ++run) {
            const QString where = QString("run %1: ").arg(run);
            // The user at the windows the server shows, as each has the keys: the first box ticked
            // and OK clicked in the print window, then the failure box answered.
            enum class Step { Tick, Print, Answer, Done } step = Step::Tick;
            QString boxText;
            QTimer user;
            QObject::connect(&user, &QTimer::timeout, [&] {
                QWidget* active = QApplication::activeWindow();
                if (!active || b.x.activeWindow() != xid(active))
                    return;
                if (auto* form = qobject_cast<PrintListForm*>(active)) {
                    if (step == Step::Tick) {
                        step = Step::Print;
                        b.x.click(b.x.at(form->printItem(0), QPoint(6, form->printItem(0)->height() / 2)));
                    } else if (step == Step::Print && form->okButton()->isEnabled()) {
                        step = Step::Answer;
                        b.x.click(b.x.at(form->okButton()));
                    }
                } else if (auto* box = qobject_cast<QMessageBox*>(active); box && step == Step::Answer) {
                    step = Step::Done;
                    boxText = box->text();
                    if (byKey)
                        b.x.key(ReturnKey);
                    else
                        b.x.click(b.x.at(box->button(QMessageBox::Ok)));
                }
            });
            user.start(10);
            platform::setDialogSeam(nullptr);
            // The print window is modal: the click is not waited on here, the user's timer goes on.
            b.x.click(b.x.at(printButton));
            const bool ended = QTest::qWaitFor(
                [&] { return step == Step::Done && !QApplication::activeModalWidget(); }, 20000);
            platform::setDialogSeam(&b.seam);
            user.stop();
            QVERIFY2(ended, qPrintable(where + "the print did not end"));
            QCOMPARE(boxText, QString("The file could not be written; the report was not saved."));
            QVERIFY2(b.hasKeys(&b.main()), qPrintable(where + "the main window has not the keys"));
            QVERIFY2(QTest::qWaitFor([&] { return QApplication::focusWidget() == before; }, 5000),
                     qPrintable(where + "the focus is elsewhere"));
            KeyCounter counter;
            before->installEventFilter(&counter);
            b.x.key(RightKey);
            const bool reached = QTest::qWaitFor([&] { return counter.presses == 1; }, 5000);
            before->removeEventFilter(&counter);
            QVERIFY2(reached, qPrintable(where + "the key did not reach the focused widget"));
        }
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // A window manager far behind: the program's own request to activate one of its windows takes
    // effect in the program at once, and a window that goes while the program counts it active
    // takes the activation from every window a moment later, though the X server still sends the
    // keys to the main window, and the manager, once it catches up, finds them there and says
    // nothing. The program gives the main window the activation back, on the widget that had the
    // focus, and a key pressed reaches that widget.
    void theKeysStayWhereTheServerSendsThem() {
        Bench b;
        QVERIFY(b.x.managed(&b.main()));
        QPointer<QWidget> other = new QWidget;
        other->setObjectName("other");
        other->resize(200, 100);
        other->show();
        QVERIFY(b.x.managed(other));
        CHECKED(b.clickTitleBar(&b.main()));
        QVERIFY(b.hasKeys(&b.main()));
        QTRY_VERIFY(QApplication::focusWidget());
        QPointer<QWidget> before = QApplication::focusWidget();
        const PausedManager paused;
        qsizetype changes = 0;
        // The program lost the activation to no window, and has it back in the main window.
        const bool back = activationLostForAMoment(&b.main(), other, &changes);
        QVERIFY2(back,
                 qPrintable(QString("activation changes: %1, active now: %2")
                                .arg(changes)
                                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                                  : QString("none"))));
        QTRY_COMPARE(QApplication::focusWidget(), before.data());
        KeyCounter counter;
        before->installEventFilter(&counter);
        b.x.key(RightKey);
        QVERIFY2(QTest::qWaitFor([&] { return counter.presses == 1; }, 5000),
                 "the key did not reach the focused widget");
        desktop->pauseManager(false);
        QVERIFY(b.x.settle());
        QVERIFY(b.hasKeys(&b.main()));
        b.x.key(RightKey);
        QVERIFY(QTest::qWaitFor([&] { return counter.presses == 2; }, 5000));
        before->removeEventFilter(&counter);
    }

    // The console and a tuning screen of each kind it opens (point values, level capture): the
    // window manager is told whose they are, keeps them above the main window (and a screen above
    // the console it disables) wherever the user clicks, and a click on them reaches them.
    void theConsoleAndItsScreensStayAbove_data() {
        QTest::addColumn<int>("item"); // the tuning item whose screen opens
        QTest::newRow("six-point screen") << 1;
        QTest::newRow("level capture screen") << 12;
    }
    void theConsoleAndItsScreensStayAbove() {
        QFETCH(int, item);
        Bench b;
        QVERIFY(b.x.managed(&b.main()));
        QVERIFY(b.p.program->radioInfo().StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        QVERIFY(QTest::qWaitFor([&] { return b.p.program->testConsole() != nullptr; }, 10000));
        QPointer<TestForm> console(b.p.program->testConsole());
        QVERIFY(b.x.managed(console));
        CHECKED(b.checkKeptAbove(console, &b.main(),
                                 QSize(Twips::toPx(TestForm::WidthTw), Twips::toPx(TestForm::HeightTw)),
                                 false));
        QVERIFY(b.hasKeys(console));
        QVERIFY(console->isEnabled());
        QVERIFY(!b.main().isEnabled());
        // The console's opening exchange ends with its signalling command.
        QVERIFY2(QTest::qWaitFor([&] { return b.received().endsWith("11 01"); }, 5000),
                 qPrintable(b.received()));

        CHECKED(b.clickMainWindow({console}));
        QVERIFY(b.seen(console->CmdTune));
        // A click on the console gives it the keyboard back.
        QListWidgetItem* entry = console->LvwTuneSel->item(item - 1);
        console->LvwTuneSel->scrollToItem(entry);
        CHECKED(b.x.click(console->LvwTuneSel, console->LvwTuneSel->visualItemRect(entry).center()));
        QVERIFY(b.hasKeys(console));
        QTRY_VERIFY(console->CmdTune->isEnabled());
        CHECKED(b.x.click(console->CmdTune));
        QVERIFY(QTest::qWaitFor([&] { return console->screen() != nullptr; }, 5000));
        QPointer<TuningScreen> screen(console->screen());
        QVERIFY(b.x.managed(screen));
        CHECKED(b.checkKeptAbove(screen, console, screen->minimumSize(), false));
        QVERIFY(b.hasKeys(screen));
        QVERIFY(!console->isEnabled());

        CHECKED(b.clickMainWindow({console, screen}));
        // A click on the console, which waits for the screen, does not bury the screen either.
        const QPoint onConsole = b.inSight(console->LvwTuneSel);
        const QString seenBefore = b.nameOfFrame(b.x.seenAt(b.x.at(console->LvwTuneSel, onConsole)));
        CHECKED(b.x.click(console->LvwTuneSel, onConsole));
        QVERIFY2(QTest::qWaitFor([&] { return b.x.activeWindow() == xid(console); }, 5000),
                 qPrintable("the click on the console reached the window manager; seen there before: " +
                            seenBefore + ", active: " + Bench::nameOf(b.x.activeWindow()) +
                            ", stacking: " + b.stackingNames() + ", boxes shown: " + b.boxesShown()));
        QVERIFY2(b.above(screen, console).isEmpty(), qPrintable(b.above(screen, console)));
        QVERIFY(b.seen(screen->CmdCancel));
        // A click on the screen's title bar and Esc cancel it; the console takes the keys again,
        CHECKED(b.clickTitleBar(screen));
        QVERIFY(b.hasKeys(screen));
        QVERIFY(QTest::qWaitFor([&] { return screen->CmdCancel->isEnabled(); }, 5000));
        b.x.key(EscapeKey);
        QVERIFY(QTest::qWaitFor([&] { return screen.isNull() || !screen->isVisible(); }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return console->isEnabled(); }, 5000));
        QVERIFY(b.hasKeys(console));
        // ... in the button that opened the screen, as before it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(console->CmdTune));

        // Where the console's Close is, a click closes it: the radio leaves test mode and the main
        // window takes the keyboard.
        CHECKED(b.clickMainWindow({console}));
        QVERIFY(b.seen(console->CmdClose));
        b.radio.clearLog();
        CHECKED(b.x.click(console->CmdClose));
        QVERIFY(QTest::qWaitFor([&] { return console.isNull(); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return b.received().endsWith("45"); }, 5000));
        QVERIFY(b.main().isEnabled());
        QVERIFY(b.hasKeys(&b.main()));
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }

    // The radio information window: told to the window manager as the main window's, above it
    // after a click there; its Close, where the user sees it, closes it and gives the main window
    // back.
    void theRadioInformationWindowStaysAbove() {
        Bench b;
        QVERIFY(b.x.managed(&b.main()));
        b.p.trigger("MnuToolRadioInformation");
        QVERIFY(QTest::qWaitFor([&] { return b.p.program->radioInfo().infoForm() != nullptr; }, 10000));
        QPointer<DOVInfoForm> form(b.p.program->radioInfo().infoForm());
        QVERIFY(b.x.managed(form));
        CHECKED(b.checkKeptAbove(form, &b.main(),
                                 QSize(Twips::toPx(DOVInfoForm::WidthTw), Twips::toPx(DOVInfoForm::HeightTw)),
                                 true));
        QVERIFY(b.hasKeys(form));
        QVERIFY(!b.main().isEnabled());

        CHECKED(b.clickMainWindow({form}));
        QVERIFY(b.seen(form->cmdClose));
        CHECKED(b.x.click(form->cmdClose));
        QVERIFY(QTest::qWaitFor([&] { return form.isNull(); }, 5000));
        QVERIFY(b.main().isEnabled());
        QVERIFY(b.hasKeys(&b.main()));
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }
};

int main(int argc, char** argv) {
    return runOnDesktop<TestProgramStacking>(argc, argv);
}

#include "tst_program_stacking.moc"
