#pragma once

// The program's windows on a real X server under a real window manager: an Xvfb of its own on a
// free display with openbox on it, and the test's own connection to the server, which asks what
// the server holds and moves the mouse and presses keys there through XTEST. A test that includes
// this links libxcb and its XTEST part.

#include "support/events_seen.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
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
#include <vector>

// A helper's failed check ends the calling test function too.
#define CHECKED(call)                                                                                        \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

namespace karvo::test::x11 {

using Clock = std::chrono::steady_clock;

// Starts a program that ends with this process, even when this process dies first.
inline pid_t spawn(const QList<QByteArray>& args, const QList<QByteArray>& environment, int outFd,
                   int keepFd = -1) {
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

    // The window manager stops handling anything, as a manager far behind on a busy machine does,
    // or goes on again; it works off what came meanwhile, in order.
    void pauseManager(bool paused) {
        if (manager_ > 0)
            kill(manager_, paused ? SIGSTOP : SIGCONT);
    }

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
        kill(pid, SIGCONT); // a paused one takes the end only once it goes on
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

inline Desktop* desktop = nullptr;

// The window manager stopped for as long as this stands, as one far behind on a busy machine is;
// it goes on again whatever the case finds, so that the cases after it meet a working manager.
class PausedManager {
public:
    PausedManager() { desktop->pauseManager(true); }
    ~PausedManager() { desktop->pauseManager(false); }
    PausedManager(const PausedManager&) = delete;
    PausedManager& operator=(const PausedManager&) = delete;
};

// With the manager paused: `other` activated in the program and gone, then `keeps` activated. Qt
// counts no window active for a moment while the X server still sends the keys to `keeps`, then
// has it active again. True when that happened; `changes` counts the activation changes seen.
inline bool activationLostForAMoment(QWidget* keeps, QPointer<QWidget>& other, qsizetype* changes = nullptr) {
    QList<QWindow*> seen;
    const auto watch =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&seen](QWindow* w) { seen << w; });
    other->activateWindow();
    const bool otherActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == other.data(); }, 5000);
    delete other;
    keeps->activateWindow();
    const bool back =
        otherActive &&
        QTest::qWaitFor([&] { return seen.contains(nullptr) && QApplication::activeWindow() == keeps; }, 10000);
    QObject::disconnect(watch);
    if (changes)
        *changes = seen.size();
    return back;
}

// A test program's whole run: the desktop first, so that the application's windows go there.
template <typename Test> int runOnDesktop(int argc, char** argv) {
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
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// A top-level widget's window on the server.
inline xcb_window_t xid(QWidget* w) {
    return xcb_window_t(w->window()->winId());
}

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

    // Shown, exposed and managed: the window manager has framed it and lists it.
    bool managed(QWidget* w) {
        return w && w->isVisible() &&
               QTest::qWaitFor(
                   [&] {
                       return w->windowHandle() && w->windowHandle()->isExposed() &&
                              frameOf(xid(w)) != xid(w) && managerStacking().contains(xid(w));
                   },
                   10000);
    }
    // A point of a control on the screen, by default its middle.
    QPoint at(QWidget* control, QPoint local) {
        QWidget* top = control->window();
        const QPointF native = QPointF(control->mapTo(top, local)) * top->devicePixelRatioF();
        return onScreen(xid(top), native.toPoint());
    }
    QPoint at(QWidget* control) { return at(control, control->rect().center()); }

    // The user clicks a control; the window manager has done what it does with the click.
    void click(QWidget* control, QPoint local) {
        click(at(control, local));
        QVERIFY(settle());
    }
    void click(QWidget* control) { click(control, control->rect().center()); }
    // The user's left button pressed and let go at a point of the screen. A click inside one of the
    // program's windows that no modal window blocks is one the program takes in (settle waits for it).
    void click(const QPoint& p) {
        press(p);
        release();
    }
    // The user's left button pressed at a point of the screen and held.
    void press(const QPoint& p) {
        if (reachesProgram(p))
            ++clicksSent_;
        xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(p.x()), int16_t(p.y()),
                            0);
        xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }
    // The left button let go where the mouse is.
    void release() {
        xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }
    // A key pressed and let go while a modifier key is held, both by their key symbols.
    void keyWith(quint32 modifier, quint32 keysym) {
        const xcb_keycode_t held = keycode(modifier);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        key(keysym);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, held, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }
    // A key pressed and let go, by its key symbol.
    void key(quint32 keysym) {
        const xcb_keycode_t code = keycode(keysym);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        roundTrip();
    }
    xcb_keycode_t keycode(quint32 keysym) {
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
        return code;
    }

    // The program has taken in the clicks sent to its windows, and the window manager has handled
    // everything that came before, the program's requests for them included: it handles the
    // server's events in their order, so once it has answered a request sent after them, it has
    // handled them all.
    bool settle() {
        const int sent = clicksSent_;
        if (!QTest::qWaitFor([&] { return taken_.count >= sent; }, 20000))
            return false;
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

    // The point lies in the inside of one of the program's shown windows, on top there, and no
    // modal window keeps the mouse from it.
    bool reachesProgram(const QPoint& p) {
        const xcb_window_t top = seenAt(p);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->internalWinId())
                continue;
            const xcb_window_t id = xcb_window_t(w->internalWinId());
            if (frameOf(id) != top || !rectOnScreen(id).contains(p))
                continue;
            const QWidget* modal = QApplication::activeModalWidget();
            return !modal || modal == w;
        }
        return false;
    }

    // The clicks that reach the program's windows, counted by their presses as the application takes
    // them in. Taking in a press in a window it does not count active, the program asks the window
    // manager to activate that window: what the manager did with a click is known only once the
    // program has taken it in too.
    EventsSeen taken_{[](QObject* watched, QEvent* event) {
        return event->type() == QEvent::MouseButtonPress && event->spontaneous() && watched->isWindowType();
    }};
    int clicksSent_ = 0;

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t probe_ = XCB_NONE;
};

} // namespace karvo::test::x11
