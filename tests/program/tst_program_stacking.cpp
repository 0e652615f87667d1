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
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace karvo;
using namespace karvo::test;
using namespace karvo::tuning;
using platform::Twips;

namespace {

using Clock = std::chrono::steady_clock;

// A helper's failed check ends the calling test function too.
#define CHECKED(call)                                                                                        \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

// Starts a program that ends with this process, even when this process dies first.
pid_t spawn(const QList<QByteArray>& args, const QList<QByteArray>& environment, int outFd, int keepFd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    if (outFd >= 0) {
        dup2(outFd, STDOUT_FILENO);
        dup2(outFd, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    for (const QByteArray& assignment : environment)
        putenv(strdup(assignment.constData()));
    std::vector<char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// An X server of its own on a free display, managed by openbox; both end with the test program.
class Desktop {
public:
    ~Desktop() {
        end(manager_);
        end(server_);
    }

    // Before the application starts: the program's windows go to this display.
    bool start(QString* why) {
        if (!home_.isValid())
            return fail(why, "no temporary folder");
        int displayPipe[2];
        if (pipe(displayPipe) != 0)
            return fail(why, "no pipe");
        const QByteArray log = home_.filePath("desktop.log").toLocal8Bit();
        const int logFd = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // -displayfd: the server takes the first free display and names it on the pipe.
        server_ = spawn({"Xvfb", "-displayfd", QByteArray::number(displayPipe[1]), "-screen", "0",
                         "1280x1024x24", "-dpi", "96", "-nolisten", "tcp", "-noreset"},
                        {}, logFd, displayPipe[1]);
        close(displayPipe[1]);
        const QByteArray number = readLine(displayPipe[0], 20000);
        close(displayPipe[0]);
        if (server_ < 0 || number.isEmpty()) {
            close(logFd);
            return fail(why, "Xvfb did not start (tools/setup.sh installs it): " + logText());
        }
        display = ":" + number;
        // The manager's own configuration, not the user's.
        const QByteArray config = home_.filePath("config").toLocal8Bit();
        manager_ = spawn({"openbox", "--sm-disable"},
                         {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + config, "XDG_CACHE_HOME=" + config,
                          "XDG_DATA_HOME=" + config},
                         logFd);
        close(logFd);
        if (manager_ < 0 || !waitForManager())
            return fail(why, "openbox did not start (tools/setup.sh installs it): " + logText());
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }

    QByteArray display;

private:
    static bool fail(QString* why, const QString& text) {
        *why = text;
        return false;
    }
    QString logText() const {
        QFile f(home_.filePath("desktop.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    static QByteArray readLine(int fd, int limitMs) {
        QByteArray line;
        const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
        while (!line.endsWith('\n') && Clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(fd, &c, 1) != 1)
                break;
            line.append(c);
        }
        return line.trimmed();
    }
    // The manager has taken the screen once it owns the WM_S0 selection.
    bool waitForManager() {
        xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
        bool managed = false;
        if (!xcb_connection_has_error(c)) {
            xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 5, "WM_S0"), nullptr);
            const auto until = Clock::now() + std::chrono::seconds(20);
            while (a && !managed && Clock::now() < until && waitpid(manager_, nullptr, WNOHANG) == 0) {
                xcb_get_selection_owner_reply_t* owner =
                    xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a->atom), nullptr);
                managed = owner && owner->owner != XCB_NONE;
                free(owner);
                if (!managed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            free(a);
        }
        xcb_disconnect(c);
        return managed;
    }
    static void end(pid_t& pid) {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (waitpid(pid, nullptr, WNOHANG) == 0) {
            if (Clock::now() > until) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid = -1;
    }

    QTemporaryDir home_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
};

Desktop* desktop = nullptr;

// Counts the key presses that reach a widget, and keeps them from it.
class KeyCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        ++presses;
        return true;
    }
};

// The test's own connection to the X server: what the server holds, and the user's mouse and keys.
class XServer {
public:
    XServer() : c_(xcb_connect(desktop->display.constData(), nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        probe_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, probe_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(c_);
    }
    ~XServer() { xcb_disconnect(c_); }

    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        free(r);
        return a;
    }

    // A property of 32-bit values (windows or atoms).
    QList<quint32> values(xcb_window_t w, const char* property) {
        QList<quint32> out;
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        if (r && r->format == 32) {
            const auto* v = static_cast<const quint32*>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
                out << v[i];
        }
        free(r);
        return out;
    }
    QString text(xcb_window_t w, const char* property) {
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        QString out;
        if (r && r->format == 8)
            out = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                    xcb_get_property_value_length(r));
        free(r);
        return out;
    }
    bool hasAtom(xcb_window_t w, const char* property, const char* value) {
        return values(w, property).contains(atom(value));
    }
    xcb_window_t activeWindow() { return values(root_, "_NET_ACTIVE_WINDOW").value(0); }
    // Bottom to top, as the window manager keeps them.
    QList<quint32> managerStacking() { return values(root_, "_NET_CLIENT_LIST_STACKING"); }

    // The children of the root, bottom to top: the frames the window manager put the windows in.
    QList<quint32> rootChildren() {
        QList<quint32> out;
        auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (r) {
            const xcb_window_t* kids = xcb_query_tree_children(r);
            for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
                out << kids[i];
        }
        free(r);
        return out;
    }
    // The child of the root that holds a window: its frame once the window manager manages it.
    xcb_window_t frameOf(xcb_window_t w) {
        for (int depth = 0; depth < 16 && w != XCB_NONE; ++depth) {
            auto* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            const xcb_window_t parent = r ? r->parent : XCB_NONE;
            free(r);
            if (parent == root_)
                return w;
            w = parent;
        }
        return XCB_NONE;
    }
    // The mapped child of the root that is on top at a point of the screen.
    xcb_window_t seenAt(const QPoint& p) {
        auto* r = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, root_, root_, int16_t(p.x()), int16_t(p.y())), nullptr);
        const xcb_window_t child = r ? r->child : XCB_NONE;
        free(r);
        return child;
    }
    // Where the frames that are shown above a frame lie on the screen.
    QList<QRect> shownAbove(xcb_window_t frame) {
        const QList<quint32> frames = rootChildren();
        QList<QRect> out;
        for (qsizetype i = frames.indexOf(frame) + 1; i > 0 && i < frames.size(); ++i) {
            auto* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, frames[i]), nullptr);
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
                out << rectOnScreen(frames[i]);
            free(a);
        }
        return out;
    }
    QPoint onScreen(xcb_window_t w, const QPoint& p) {
        auto* r = xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, w, root_, int16_t(p.x()), int16_t(p.y())), nullptr);
        const QPoint out = r ? QPoint(r->dst_x, r->dst_y) : QPoint(-1, -1);
        free(r);
        return out;
    }
    QRect rectOnScreen(xcb_window_t w) {
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        const QRect out = g ? QRect(onScreen(w, QPoint(0, 0)), QSize(g->width, g->height)) : QRect();
        free(g);
        return out;
    }

    // The user's left button pressed and let go at a point of the screen.
    void click(const QPoint& p) {
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(p.x()), int16_t(p.y()),
                            0);
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }
    // A key pressed and let go, by its key symbol.
    void key(quint32 keysym) {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t code = 0;
        if (map) {
            const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
            for (int i = 0; i < count * map->keysyms_per_keycode && !code; ++i)
                if (syms[i] == keysym)
                    code = xcb_keycode_t(setup->min_keycode + i / map->keysyms_per_keycode);
        }
        free(map);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }

    // The window manager has handled everything that came before: it handles the server's events
    // in their order, so once it has answered a request sent after them, it has handled them all.
    bool settle() {
        xcb_delete_property(c_, probe_, atom("_NET_FRAME_EXTENTS"));
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = probe_;
        ask.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(c_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ask));
        xcb_flush(c_);
        return QTest::qWaitFor([this] { return !values(probe_, "_NET_FRAME_EXTENTS").isEmpty(); }, 5000);
    }

private:
    void roundTrip() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t probe_ = XCB_NONE;
};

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

    // A top-level widget's window on the server.
    static xcb_window_t xid(QWidget* w) { return xcb_window_t(w->window()->winId()); }

    // Shown, exposed and managed: the window manager has framed it and lists it.
    bool managed(QWidget* w) {
        return w && w->isVisible() &&
               QTest::qWaitFor(
                   [&] {
                       return w->windowHandle() && w->windowHandle()->isExposed() &&
                              x.frameOf(xid(w)) != xid(w) && x.managerStacking().contains(xid(w));
                   },
                   10000);
    }

    // A point of a control on the screen.
    QPoint at(QWidget* control, QPoint local = {}) {
        if (local.isNull())
            local = control->rect().center();
        QWidget* top = control->window();
        const QPointF native = QPointF(control->mapTo(top, local)) * top->devicePixelRatioF();
        return x.onScreen(xid(top), native.toPoint());
    }

    // The user clicks a control; the window manager has done what it does with the click.
    void click(QWidget* control, QPoint local = {}) {
        x.click(at(control, local));
        QVERIFY(x.settle());
    }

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
    bool seen(QWidget* control) { return x.seenAt(at(control)) == x.frameOf(xid(control)); }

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
    void clickMainWindow(const QList<QWidget*>& keptAbove) {
        QMenuBar* bar = main().menuBar();
        QWidget* table = p.channels().grid()->viewport();
        const QRect client = x.rectOnScreen(xid(&main()));
        const QRect frame = x.rectOnScreen(x.frameOf(xid(&main())));
        const QList<QPair<QString, QPoint>> places = {
            {"title bar", QPoint(client.left() + client.width() / 4, (frame.top() + client.top()) / 2)},
            {"menu bar", at(bar, bar->actionGeometry(bar->actions().constFirst()).center())},
            {"channel table", at(table, inSight(table))}};
        for (const auto& [name, point] : places) {
            CHECKED(clickTitleBar(keptAbove.constLast()));
            QVERIFY(QTest::qWaitFor([&] { return x.activeWindow() == xid(keptAbove.constLast()); }, 5000));
            QVERIFY(!main().isEnabled());
            QVERIFY2(x.seenAt(point) == x.frameOf(xid(&main())), qPrintable(name + " in sight"));
            x.click(point);
            QVERIFY(x.settle());
            // The click reached the window manager: it gave the main window the activation.
            QVERIFY2(QTest::qWaitFor([&] { return x.activeWindow() == xid(&main()); }, 5000),
                     qPrintable(name));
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
        QVERIFY(b.managed(&b.main()));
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
                if (!active || b.x.activeWindow() != Bench::xid(active))
                    return;
                if (auto* form = qobject_cast<PrintListForm*>(active)) {
                    if (step == Step::Tick) {
                        step = Step::Print;
                        b.x.click(b.at(form->printItem(0), QPoint(6, form->printItem(0)->height() / 2)));
                    } else if (step == Step::Print && form->okButton()->isEnabled()) {
                        step = Step::Answer;
                        b.x.click(b.at(form->okButton()));
                    }
                } else if (auto* box = qobject_cast<QMessageBox*>(active); box && step == Step::Answer) {
                    step = Step::Done;
                    boxText = box->text();
                    if (byKey)
                        b.x.key(ReturnKey);
                    else
                        b.x.click(b.at(box->button(QMessageBox::Ok)));
                }
            });
            user.start(10);
            platform::setDialogSeam(nullptr);
            b.x.click(b.at(printButton));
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
        QVERIFY(b.managed(&b.main()));
        QVERIFY(b.p.program->radioInfo().StartMainExchange(RadioInfoCommand::Mode::TestModeEntry));
        QVERIFY(QTest::qWaitFor([&] { return b.p.program->testConsole() != nullptr; }, 10000));
        QPointer<TestForm> console(b.p.program->testConsole());
        QVERIFY(b.managed(console));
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
        CHECKED(b.click(console->LvwTuneSel, console->LvwTuneSel->visualItemRect(entry).center()));
        QVERIFY(b.hasKeys(console));
        QTRY_VERIFY(console->CmdTune->isEnabled());
        CHECKED(b.click(console->CmdTune));
        QVERIFY(QTest::qWaitFor([&] { return console->screen() != nullptr; }, 5000));
        QPointer<TuningScreen> screen(console->screen());
        QVERIFY(b.managed(screen));
        CHECKED(b.checkKeptAbove(screen, console, screen->minimumSize(), false));
        QVERIFY(b.hasKeys(screen));
        QVERIFY(!console->isEnabled());

        CHECKED(b.clickMainWindow({console, screen}));
        // A click on the console, which waits for the screen, does not bury the screen either.
        const QPoint onConsole = b.inSight(console->LvwTuneSel);
        const QString seenBefore = b.nameOfFrame(b.x.seenAt(b.at(console->LvwTuneSel, onConsole)));
        CHECKED(b.click(console->LvwTuneSel, onConsole));
        QVERIFY2(QTest::qWaitFor([&] { return b.x.activeWindow() == Bench::xid(console); }, 5000),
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
        CHECKED(b.click(console->CmdClose));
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
        QVERIFY(b.managed(&b.main()));
        b.p.trigger("MnuToolRadioInformation");
        QVERIFY(QTest::qWaitFor([&] { return b.p.program->radioInfo().infoForm() != nullptr; }, 10000));
        QPointer<DOVInfoForm> form(b.p.program->radioInfo().infoForm());
        QVERIFY(b.managed(form));
        CHECKED(b.checkKeptAbove(form, &b.main(),
                                 QSize(Twips::toPx(DOVInfoForm::WidthTw), Twips::toPx(DOVInfoForm::HeightTw)),
                                 true));
        QVERIFY(b.hasKeys(form));
        QVERIFY(!b.main().isEnabled());

        CHECKED(b.clickMainWindow({form}));
        QVERIFY(b.seen(form->cmdClose));
        CHECKED(b.click(form->cmdClose));
        QVERIFY(QTest::qWaitFor([&] { return form.isNull(); }, 5000));
        QVERIFY(b.main().isEnabled());
        QVERIFY(b.hasKeys(&b.main()));
        QString why;
        QVERIFY2(b.seam.done(&why), qPrintable(why));
    }
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    Desktop x11;
    QString why;
    if (!x11.start(&why)) {
        fprintf(stderr, "FAIL: %s\n", qPrintable(why));
        return 1;
    }
    desktop = &x11;
    QApplication app(argc, argv);
    TestProgramStacking test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_stacking.moc"
