// Random sequences of the user's presses, releases, double clicks and keys over every kind of
// control of the program's windows, with warning and refusal boxes coming between a press and its
// release. A box is answered by Space, Enter, Esc or the mouse; the release comes inside it, or the
// button is held across it and let go afterwards; a window may be closed while the box stands.
// After every step:
// - the click acted once, or was dropped after a refusal, and the user stayed in the field;
// - nothing is drawn pressed, and no list is left open that the user did not open;
// - once no box stands, the program has an active window;
// - a click on the channel table activates it, and a value typed there next reaches the record
//   as a save writes it.
//
// The events come as the window system brings them: into the top-level window under the pointer,
// or the one with the keyboard, through Qt's window-system interface, so that Qt's own press
// receiver, focus moves and modal blocking apply. While the button is held the pointer belongs to
// the window the press went to: a release made while a box stands goes there, and the box blocks it.
// There is no window manager here: activation is what Qt is told.
//
// The sequences come from a fixed list of seeds. By hand: KARVO_CLICK_SEED=<n> or random,
// KARVO_CLICK_RUNS=<sequences> and KARVO_CLICK_STEPS=<steps>; KARVO_CLICK_TRACE=1 prints each step
// as it runs. A broken rule prints the seed and the sequence, cut down to the fewest steps that still
// break it.

#include "channels/channel_edit_form.h"
#include "frame/fields.h"
#include "model/bcd.h"
#include "model/data_file.h"
#include "program_fixture.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace karvo;
using namespace karvo::test;

namespace {

// The seeds run on every test run.
constexpr quint32 Seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int StepsPerSequence = 60;
// How long the program may take to settle after a step before a rule counts as broken: far beyond
// what a loaded machine needs.
constexpr int SettleMs = 2000;
// A minimal sequence is looked for within these many runs of the program, and this long.
constexpr int MostReplays = 40;
constexpr int ReduceMs = 15000;

// --- the sequence ---

// The child windows the sequences use.
enum class Win { Table, Editor, Scan, Dtmf };
constexpr Win AllWindows[] = {Win::Table, Win::Editor, Win::Scan, Win::Dtmf};
constexpr int WindowEntries[] = {EntryChannel, EntryChannelEdit, EntryScan, EntryDtmf};
constexpr const char* WindowNames[] = {"channel table", "channel editor", "scan", "DTMF"};

int entryOf(Win w) {
    return WindowEntries[int(w)];
}
const char* winName(Win w) {
    return WindowNames[int(w)];
}

// What a click is on.
enum class Ctl {
    BeatShift,   // check box
    ScanAdd,     // check box
    ChannelEdit, // push button of the channel table
    ChannelUp,   // the channel editor's up-down, which takes no focus
    LookBackUp,  // the scan window's up-down beside its box
    LookBackDown,
    TxPower,  // list box of the channel editor
    Priority, // list box of the scan window
    Cell,     // a cell of the channel table
    TitleBar, // a child window's title bar
    CloseBox, // a child window's close button
    // Boxes typed into.
    EditorRx,
    EditorTx,
    TableRx,
    DtmfId,
    PriorityChannel,
};

struct CtlInfo {
    Ctl ctl;
    const char* name;
    Win win;
};
constexpr CtlInfo Controls[] = {
    {Ctl::BeatShift, "Beat Shift", Win::Editor},
    {Ctl::ScanAdd, "Scan Add", Win::Editor},
    {Ctl::ChannelEdit, "Channel Edit", Win::Table},
    {Ctl::ChannelUp, "channel up arrow", Win::Editor},
    {Ctl::LookBackUp, "look back up arrow", Win::Scan},
    {Ctl::LookBackDown, "look back down arrow", Win::Scan},
    {Ctl::TxPower, "TX Power list", Win::Editor},
    {Ctl::Priority, "Priority list", Win::Scan},
    {Ctl::Cell, "cell", Win::Table},
    {Ctl::TitleBar, "title bar", Win::Table},
    {Ctl::CloseBox, "close box", Win::Table},
    {Ctl::EditorRx, "RX box", Win::Editor},
    {Ctl::EditorTx, "TX box", Win::Editor},
    {Ctl::TableRx, "RX cell", Win::Table},
    {Ctl::DtmfId, "ID code", Win::Dtmf},
    {Ctl::PriorityChannel, "priority channel", Win::Scan},
};
const CtlInfo& info(Ctl c) {
    for (const CtlInfo& i : Controls)
        if (i.ctl == c)
            return i;
    return Controls[0];
}

// How the user answers a box.
enum class Answer { Space, Enter, Esc, Mouse };
const char* answerName(Answer a) {
    constexpr const char* names[] = {"Space", "Enter", "Esc", "the mouse"};
    return names[int(a)];
}

// When a press that a box met is let go.
enum class Release {
    InBox, // while the box stands
    After, // held across the box, let go as soon as it has gone
    Later, // held across the box, let go once the program has settled
};

// What else happens while the box stands.
enum class Under { Nothing, CloseAll, CloseWindow };

struct Step {
    enum Kind { Click, Type, Key, Pick } kind = Click;
    Ctl ctl = Ctl::BeatShift;
    Win win = Win::Table; // the frame of a title bar or close box
    int row = 1, col = ColRxFreq;
    QString text; // typed into the box (Type)
    Qt::Key key = Qt::Key_Tab;
    Qt::KeyboardModifiers mods;
    int item = 0;       // the list item clicked (Pick)
    bool twice = false; // a double click
    Answer answer = Answer::Enter;
    Release release = Release::InBox;
    Under under = Under::Nothing;
    // The check that follows: a value typed into the channel table.
    int probeRow = 1;
    QString probeValue;
    Answer probeAnswer = Answer::Enter;
};

// The window of the control a step clicks.
Win windowOf(const Step& s) {
    return s.ctl == Ctl::TitleBar || s.ctl == Ctl::CloseBox ? s.win : info(s.ctl).win;
}

QString describe(const Step& s) {
    QString what;
    switch (s.kind) {
    case Step::Click:
    case Step::Type: {
        what = s.twice ? "double click " : "click ";
        if (s.ctl == Ctl::TitleBar || s.ctl == Ctl::CloseBox)
            what += QString("the %1's %2").arg(winName(s.win), info(s.ctl).name);
        else if (s.ctl == Ctl::Cell || s.ctl == Ctl::TableRx)
            what +=
                QString("the table's %1 of row %2, column %3").arg(info(s.ctl).name).arg(s.row).arg(s.col);
        else
            what += QString("the %1's %2").arg(winName(info(s.ctl).win), info(s.ctl).name);
        if (s.kind == Step::Type)
            what += QString(", type \"%1\"").arg(s.text);
        break;
    }
    case Step::Key:
        what = "key " + QKeySequence(s.key | s.mods).toString();
        break;
    case Step::Pick:
        what = QString("click item %1 of the open list").arg(s.item);
        break;
    }
    if (s.kind == Step::Click || s.kind == Step::Type) {
        what += QString("; if a box comes: release %1, answer by %2")
                    .arg(s.release == Release::InBox   ? "inside it"
                         : s.release == Release::After ? "held across it, right after"
                                                       : "held across it, once the program settled")
                    .arg(answerName(s.answer));
        if (s.under == Under::CloseAll)
            what += ", Close All while it stands";
        else if (s.under == Under::CloseWindow)
            what += ", the window closed while it stands";
    } else {
        what += QString("; if a box comes: answer by %1").arg(answerName(s.answer));
    }
    // A typed value waits for the next step; an open list takes the next step.
    if (s.kind != Step::Type)
        what += QString("; then, with no list open, \"%1\" typed into row %2's RX and Enter (if a box "
                        "comes: answer by %3)")
                    .arg(s.probeValue)
                    .arg(s.probeRow)
                    .arg(answerName(s.probeAnswer));
    return what;
}

// The steps, each with the boxes it met when that is known.
QString describe(const std::vector<Step>& steps, const std::vector<QStringList>& met = {}) {
    QStringList lines;
    for (std::size_t i = 0; i < steps.size(); ++i)
        lines << QString("  %1. %2%3")
                     .arg(i + 1)
                     .arg(describe(steps[i]))
                     .arg(i < met.size()
                              ? " -- boxes met: " + (met[i].isEmpty() ? QString("none") : met[i].join(" / "))
                              : QString());
    return lines.join('\n');
}

// The next step at random, after the last one; what the program did with the steps does not count,
// so that a seed gives the same steps on every machine.
Step draw(QRandomGenerator& rng, const Step& last) {
    const bool typed = last.kind == Step::Type;
    const bool listed =
        (last.kind == Step::Click && (last.ctl == Ctl::TxPower || last.ctl == Ctl::Priority)) ||
        (last.kind == Step::Key && last.key == Qt::Key_Space);
    Step s;
    const auto pick = [&rng](int n) { return int(rng.bounded(n)); };
    s.answer = Answer(pick(4));
    s.release = s.answer == Answer::Mouse ? Release::InBox : Release(pick(3));
    s.under = pick(10) == 0 ? Under(1 + pick(2)) : Under::Nothing;
    s.probeRow = 1 + pick(6);
    static const char* const probeValues[] = {"146.55", "140.1", "150.025", "136.5", "160.75", "144.0"};
    s.probeValue = probeValues[pick(6)];
    s.probeAnswer = Answer(pick(4));
    if (listed && pick(4) != 0) {
        // A list the last step opened takes the next click or key.
        if (pick(2) == 0) {
            s.kind = Step::Pick;
            s.item = pick(4);
        } else {
            s.kind = Step::Key;
            static const Qt::Key listKeys[] = {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Down};
            s.key = listKeys[pick(3)];
        }
        return s;
    }
    // A typed value waits in its box: mostly the next step leaves it, by a click or a key.
    const int roll = typed ? (pick(4) == 0 ? pick(20) : 50 + pick(50)) : pick(100);
    if (roll < 20) {
        s.kind = Step::Key;
        // Alt+C is the Close button's access key.
        static const QKeyCombination keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,
                                               Qt::Key_Escape, Qt::Key_Space,   Qt::Key_Down,
                                               Qt::Key_Up,     Qt::Key_5,       Qt::ALT | Qt::Key_C};
        const QKeyCombination k = keys[pick(int(std::size(keys)))];
        s.key = k.key();
        s.mods = k.keyboardModifiers();
        return s;
    }
    if (roll < 50) {
        s.kind = Step::Type;
        struct Entry {
            Ctl ctl;
            const char* texts[3];
        };
        // Each box with a text that warns and goes on, or is refused, and one it takes quietly.
        static const Entry entries[] = {
            {Ctl::EditorRx, {"250", "120", "146.5"}}, {Ctl::EditorTx, {"300", "100", "147"}},
            {Ctl::TableRx, {"200", "700", "148.5"}},  {Ctl::DtmfId, {"45", "1", "123"}},
            {Ctl::PriorityChannel, {"5", "9", "2"}},
        };
        const Entry& e = entries[pick(5)];
        s.ctl = e.ctl;
        s.text = e.texts[pick(3)];
        s.row = 1 + pick(6);
        return s;
    }
    s.kind = Step::Click;
    static const Ctl clicks[] = {Ctl::BeatShift,  Ctl::ScanAdd,      Ctl::ChannelEdit, Ctl::ChannelUp,
                                 Ctl::LookBackUp, Ctl::LookBackDown, Ctl::TxPower,     Ctl::Priority,
                                 Ctl::Cell,       Ctl::TitleBar,     Ctl::CloseBox};
    s.ctl = clicks[pick(int(std::size(clicks)))];
    s.win = AllWindows[pick(4)];
    s.row = 1 + pick(6);
    s.col = ColRxFreq + pick(4);
    const bool button = s.ctl == Ctl::BeatShift || s.ctl == Ctl::ScanAdd || s.ctl == Ctl::ChannelEdit ||
                        s.ctl == Ctl::ChannelUp || s.ctl == Ctl::LookBackUp || s.ctl == Ctl::LookBackDown;
    s.twice = button && pick(5) == 0;
    if (s.ctl == Ctl::CloseBox && s.win == Win::Table)
        s.win = Win::Scan; // the table's own close box only hides it; the editors' unload them
    return s;
}

// --- the user's hand: mouse and keys as the window system brings them ---

class Hand {
public:
    explicit Hand(QWidget& main) : main_(main) {}

    bool held() const { return held_; }
    QPoint at() const { return at_; }

    // The top-level window the pointer's events go to at a point: an open list takes them all, else
    // the topmost window there.
    QWindow* windowAt(QPoint global) const {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->windowHandle();
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget* w : tops)
            if (w != &main_ && w->isVisible() && w->isModal() && w->frameGeometry().contains(global))
                return w->windowHandle();
        return main_.windowHandle();
    }

    void moveTo(QPoint global) {
        at_ = global;
        QWindow* w = held_ && grab_ ? grab_.data() : windowAt(global);
        send(w, QEvent::MouseMove, Qt::NoButton);
    }
    // The button goes down where the pointer is; whatever the press brings (a box) runs before it
    // returns.
    void press(int gap = 1000) {
        time_ += gap;
        held_ = true;
        grab_ = windowAt(at_);
        send(grab_, QEvent::MouseButtonPress, Qt::LeftButton);
    }
    void release(int gap = 60) {
        if (!held_)
            return;
        time_ += gap;
        held_ = false;
        QWindow* w = grab_ && grab_->isVisible() ? grab_.data() : windowAt(at_);
        grab_ = nullptr;
        send(w, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
    // A key into the window that has the keyboard; none when no window has it.
    bool key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWindow* w = QGuiApplication::focusWindow();
        if (!w)
            return false;
        QTest::keyClick(w, k, mods);
        return true;
    }
    bool type(const QString& text) {
        for (QChar c : text) {
            QWindow* w = QGuiApplication::focusWindow();
            if (!w)
                return false;
            QTest::keyClick(w, c.toLatin1());
        }
        return true;
    }
    // The focused box emptied by End and Backspace, then `text` typed.
    bool retype(const QString& text) {
        key(Qt::Key_End);
        for (int i = 0; i < 12; ++i)
            key(Qt::Key_Backspace);
        return type(text);
    }

private:
    void send(QWindow* w, QEvent::Type type, Qt::MouseButton button) {
        if (!w)
            return;
        const Qt::MouseButtons buttons = held_ ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(w, w->mapFromGlobal(at_), at_, buttons, button, type, Qt::NoModifier, time_);
        QCoreApplication::processEvents();
    }

    QWidget& main_;
    QPoint at_;
    bool held_ = false;
    QPointer<QWindow> grab_;
    // Event times: steps far enough apart that only a double click makes one.
    int time_ = 100000;
};

// --- what a click was meant to do, and what it did ---

struct Watch {
    enum Kind { Button, List, GridCell, Box, Tab, Title, Close } kind = Button;
    QPointer<QWidget> actor;
    QPointer<QMdiSubWindow> frame; // the child window clicked
    int clicks = 0;                // a button's clicks by the user, a cell's clicks, a list's openings
    std::vector<QMetaObject::Connection> links;
    std::unique_ptr<QObject> filter;

    ~Watch() {
        for (const auto& c : links)
            QObject::disconnect(c);
    }
};

// Counts a window's showings.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(int& count) : count_(count) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++count_;
        return false;
    }

private:
    int& count_;
};

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? nameOf(focus) + " of " + nameOf(focus->window()) : QString("nothing");
}

// A rule broken: its name, the same for the same rule, and what was seen.
struct Broken {
    QString rule;
    QString seen;
    int step = -1;
    explicit operator bool() const { return !rule.isEmpty(); }
};

// --- the program and the sequence run on it ---

class Bench {
public:
    Bench() : hand_(p_.window()) {
        p_.script.answerEveryBox([this](const platform::MsgSpec& spec) { meetBox(spec); });
    }
    ~Bench() {
        // The program ends here without its exit: a text left in a cell's box is not stored then,
        // with a box shown while the windows go.
        p_.program->hideChannelCellEditors();
        p_.script.answerEveryBox(nullptr);
    }

    // The image, the windows in their places, the main window active.
    bool setUp() {
        RadioImage image =
            programmedImage(0xF8, 0x01, {{1, SimplexQtRecord}, {2, SimplexQtRecord}, {3, SimplexQtRecord}});
        p_.script.expectFile(writeDataFile(dir_.filePath("start.dat"), image));
        p_.trigger("MnuFileOpen");
        if (!p_.script.done())
            return false;
        main().resize(1700, 1250);
        main().show();
        QApplication::setActiveWindow(&main());
        if (!QTest::qWaitForWindowActive(&main()))
            return false;
        for (Win w : AllWindows)
            if (!open(w))
                return false;
        return true;
    }

    // The boxes each step met, in order.
    std::vector<QStringList> met;

    MDIForm1& main() { return p_.window(); }
    const RadioImage& image() { return p_.state.document.image; }

    // Runs the steps until one breaks a rule.
    Broken run(const std::vector<Step>& steps, bool trace) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (trace)
                qInfo().noquote() << QString("step %1: %2").arg(i + 1).arg(describe(steps[i]));
            met.emplace_back();
            Broken b = runStep(steps[i]);
            if (b) {
                b.step = int(i);
                return b;
            }
        }
        return {};
    }

private:
    QMdiSubWindow* frameOf(Win w) { return main().childWindows().subWindow(entryOf(w)); }
    bool isOpen(Win w) {
        QMdiSubWindow* f = frameOf(w);
        return f && f->isVisible() && p_.windowMenu().isOpen(entryOf(w));
    }

    // Opens a window from the menu and puts its frame in its place, apart from the others.
    bool open(Win w) {
        if (!isOpen(w)) {
            if (w == Win::Table)
                p_.trigger("MnuEditChannelInformation");
            else
                p_.openChild(entryOf(w));
        }
        QMdiSubWindow* f = frameOf(w);
        if (!f || !QTest::qWaitFor([f] { return f->isVisible(); }, SettleMs))
            return false;
        if (f->isMinimized() || f->isMaximized())
            f->showNormal();
        f->move(placeOf(w));
        return true;
    }
    QPoint placeOf(Win w) {
        const QSize table = frameOf(Win::Table) ? frameOf(Win::Table)->size() : QSize(700, 500);
        const QSize editor = frameOf(Win::Editor) ? frameOf(Win::Editor)->size() : QSize(400, 400);
        switch (w) {
        case Win::Table:
            return {0, 0};
        case Win::Editor:
            return {table.width() + 4, 0};
        case Win::Scan:
            return {table.width() + 4, editor.height() + 4};
        case Win::Dtmf:
            return {0, table.height() + 4};
        }
        return {};
    }

    template <typename T = QWidget> T* in(Win w, const char* name) {
        QMdiSubWindow* f = frameOf(w);
        return f && f->widget() ? f->widget()->findChild<T*>(name) : nullptr;
    }
    ChannelEditForm* editor() { return qobject_cast<ChannelEditForm*>(frameOf(Win::Editor)->widget()); }

    // Where a click on a control goes: the widget and the point in it.
    struct Spot {
        QPointer<QWidget> widget;
        QPoint local;
        Watch::Kind kind = Watch::Button;
        QPointer<QWidget> actor;
    };
    std::optional<Spot> spotOf(Ctl c, Win win, int row, int col) {
        const auto at = [](QWidget* w, Watch::Kind kind, QPoint local = {}) -> std::optional<Spot> {
            if (!w || !w->isVisible())
                return std::nullopt;
            return Spot{w, local.isNull() ? w->rect().center() : local, kind, w};
        };
        switch (c) {
        case Ctl::BeatShift:
            return at(editor()->beatShiftBox(), Watch::Button, {6, editor()->beatShiftBox()->height() / 2});
        case Ctl::ScanAdd:
            return at(editor()->scanAddBox(), Watch::Button, {6, editor()->scanAddBox()->height() / 2});
        case Ctl::ChannelEdit:
            return at(p_.channels().channelEditButton(), Watch::Button);
        case Ctl::ChannelUp:
            return at(editor()->upButton(), Watch::Button);
        case Ctl::LookBackUp:
        case Ctl::LookBackDown: {
            auto* upDown = in<UpDownButtons>(Win::Scan, "updLookBackTimeA");
            return upDown ? at(arrow(upDown, c == Ctl::LookBackUp), Watch::Button) : std::nullopt;
        }
        case Ctl::TxPower:
            return at(editor()->txPowerList(), Watch::List);
        case Ctl::Priority:
            return at(in<QComboBox>(Win::Scan, "cboPriority"), Watch::List);
        case Ctl::Cell:
        case Ctl::TableRx: {
            ChannelGrid& g = p_.grid();
            std::optional<Spot> s = at(g.viewport(), Watch::GridCell, g.cellRect(row, col).center());
            if (s)
                s->actor = &g;
            return s;
        }
        case Ctl::TitleBar:
        case Ctl::CloseBox: {
            QMdiSubWindow* f = frameOf(win);
            return at(f, c == Ctl::TitleBar ? Watch::Title : Watch::Close,
                      c == Ctl::TitleBar ? titleBarPartOf(f, QStyle::SC_TitleBarLabel) : closeBoxOf(f));
        }
        case Ctl::EditorRx:
            return at(editor()->rxBox(), Watch::Box);
        case Ctl::EditorTx:
            return at(editor()->txBox(), Watch::Box);
        case Ctl::DtmfId:
            return at(in<QLineEdit>(Win::Dtmf, "txtIDCode"), Watch::Box);
        case Ctl::PriorityChannel:
            return at(in<QLineEdit>(Win::Scan, "txtPriorityCH"), Watch::Box);
        }
        return std::nullopt;
    }

    // --- a box that comes during a step ---

    void meetBox(const platform::MsgSpec& spec) {
        boxes_ << spec.text;
        if (!met.empty())
            met.back() << spec.text;
        if (spec.icon == platform::MsgIcon::Critical && spec.text == "Invalid Data.")
            refused_ = true;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            trouble_ << "a box \"" + spec.text + "\" that is not the active modal window";
            return;
        }
        const bool first = boxes_.size() == 1;
        const Step& s = step_;
        Answer answer = boxAnswer_;
        if (hand_.held() && first) {
            if (boxRelease_ == Release::InBox) {
                hand_.release(200);
                if (twice_) {
                    // The second click of the double click: into the box, or the window it blocks.
                    hand_.press(80);
                    hand_.release(60);
                    secondInBox_ = true;
                }
            }
        }
        if (first && clicking_ && s.under != Under::Nothing)
            closeUnderBox(s);
        if (hand_.held() && answer == Answer::Mouse)
            answer = Answer::Enter; // the button is held: the keys answer
        if (!box->isVisible())
            return;
        switch (answer) {
        case Answer::Space:
            QTest::keyClick(box->windowHandle(), Qt::Key_Space);
            break;
        case Answer::Enter:
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            break;
        case Answer::Esc:
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            break;
        case Answer::Mouse: {
            QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            if (!b)
                break;
            const QPoint back = hand_.at();
            hand_.moveTo(b->mapToGlobal(b->rect().center()));
            hand_.press(300);
            hand_.release(60);
            hand_.moveTo(back);
            break;
        }
        }
        if (box->isVisible())
            trouble_
                << QString("the box \"%1\" stood after its answer by %2").arg(spec.text, answerName(answer));
    }

    void closeUnderBox(const Step& s) {
        if (s.under == Under::CloseAll)
            p_.trigger("MnuWindowCloseAll");
        else if (QMdiSubWindow* f = frameOf(windowOf(s)))
            f->close();
        closedUnder_ = true;
    }

    // --- one step and its checks ---

    void beginStep(const Step& s, Answer answer, Release release, bool twice, bool clicking = false) {
        step_ = s;
        byKey_ = s.kind == Step::Key;
        clicking_ = clicking;
        boxes_.clear();
        trouble_.clear();
        refused_ = false;
        closedUnder_ = false;
        secondInBox_ = false;
        boxAnswer_ = answer;
        boxRelease_ = release;
        twice_ = twice;
    }

    // A click at a spot, a box it meets answered as the step says; then whether the click did its
    // work, once.
    Broken click(const Spot& spot, const Step& s, Answer answer, bool twice, Release release) {
        beginStep(s, answer, release, twice, true);
        Watch watch;
        watch.kind = spot.kind;
        watch.actor = spot.actor;
        QWidget* top = spot.widget->window();
        const QPoint global = spot.widget->mapToGlobal(spot.local);
        // What the pointer finds there: the control, or something over it.
        QWidget* found = top->childAt(top->mapFromGlobal(global));
        const bool listWasOpen = QApplication::activePopupWidget() != nullptr;
        const bool onIt = found && (found == spot.widget ||
                                    (spot.kind != Watch::GridCell && spot.widget->isAncestorOf(found)));
        if (!listWasOpen && !onIt) {
            if (spot.kind == Watch::GridCell && found && qobject_cast<QLineEdit*>(found)) {
                watch.kind = Watch::Box; // the cell's own box stands over it
                watch.actor = found;
            } else if (spot.kind == Watch::GridCell && found && found->parentWidget() &&
                       qobject_cast<QComboBox*>(found->parentWidget())) {
                watch.kind = Watch::List;
                watch.actor = found->parentWidget();
            } else {
                return {"covered", QString("the point of the click lies on %1, not on %2")
                                       .arg(found ? found->metaObject()->className() : "nothing",
                                            spot.widget->metaObject()->className())};
            }
        }
        for (QWidget* w = spot.widget; w; w = w->parentWidget())
            if (auto* f = qobject_cast<QMdiSubWindow*>(w)) {
                watch.frame = f;
                break;
            }
        if (auto* b = qobject_cast<QAbstractButton*>(watch.actor.data()); b && watch.kind == Watch::Button)
            watch.links.push_back(QObject::connect(b, &QAbstractButton::clicked, b, [&watch, b] {
                if (!b->isDown()) // an auto-repeat's click comes while the button is down
                    ++watch.clicks;
            }));
        if (watch.kind == Watch::GridCell)
            watch.links.push_back(QObject::connect(&p_.grid(), &ChannelGrid::gridCellClicked, &p_.grid(),
                                                   [&watch] { ++watch.clicks; }));
        if (auto* list = qobject_cast<QComboBox*>(watch.actor.data()); list && watch.kind == Watch::List) {
            watch.filter = std::make_unique<ShowCounter>(watch.clicks);
            list->view()->window()->installEventFilter(watch.filter.get());
        }

        // A disabled control takes no click.
        const bool enabled = watch.actor && watch.actor->isEnabled();
        hand_.moveTo(global);
        hand_.press();
        if (hand_.held()) {
            if (release == Release::Later && !boxes_.isEmpty())
                settle();
            hand_.release(boxes_.isEmpty() ? 60 : 200);
        }
        if (twice && !secondInBox_) {
            hand_.press(80);
            hand_.release(60);
        }
        if (!trouble_.isEmpty())
            return {"box", trouble_.join("; ")};
        // A list the click was on is open because the user opened it.
        if (auto* list = qobject_cast<QComboBox*>(watch.actor.data());
            list && watch.kind == Watch::List && QApplication::activePopupWidget() == list->view()->window())
            openList_ = list;
        if (Broken b = settled())
            return b;

        // The click acted once, or was dropped after a refusal.
        const bool gone = closedUnder_ || !watch.actor || !watch.actor->isVisible() ||
                          (watch.frame && !watch.frame->isVisible() && watch.kind != Watch::Close);
        if (gone || listWasOpen || !enabled)
            return {};
        // The second click of a double click that came after the box is a click of its own.
        const bool second = twice && !secondInBox_;
        if (refused_ && !second) {
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->objectName() != "txtIDCode")
                return {"refusal", "after \"Invalid Data.\" the focus is in " + focusName()};
            if (watch.kind == Watch::Button && watch.clicks != 0)
                return {"once after refusal",
                        QString("the click acted %1 times after a refusal").arg(watch.clicks)};
            if (watch.kind == Watch::List && watch.clicks != 0)
                return {"once after refusal", "the list opened after a refusal"};
            return {};
        }
        const int expected = (refused_ ? 0 : 1) + (second ? 1 : 0);
        switch (watch.kind) {
        case Watch::Button:
            if (watch.clicks != expected)
                return {"once: button", QString("%1 took %2 clicks, not %3 (boxes: %4)")
                                            .arg(watch.actor->objectName())
                                            .arg(watch.clicks)
                                            .arg(expected)
                                            .arg(boxesMet())};
            return {};
        case Watch::List:
            // A release that comes over the open list a while after it opened picks the item there,
            // as Qt has a held press do.
            if (watch.clicks != 1)
                return {"once: list", QString("%1 opened its list %2 times (boxes: %3)")
                                          .arg(watch.actor->objectName())
                                          .arg(watch.clicks)
                                          .arg(boxesMet())};
            return {};
        case Watch::GridCell:
            if (watch.clicks != 1)
                return {"once: cell",
                        QString("the cell took %1 clicks (boxes: %2)").arg(watch.clicks).arg(boxesMet())};
            return tableActive();
        case Watch::Box:
            if (QApplication::focusWidget() != watch.actor)
                return {"once: box", QString("the click into %1 left the focus in %2 (boxes: %3)")
                                         .arg(watch.actor->objectName(), focusName(), boxesMet())};
            return {};
        case Watch::Tab:
            return {};
        case Watch::Title:
            if (main().mdiArea()->activeSubWindow() != watch.frame)
                return {"once: title bar",
                        QString("a click on its title bar did not activate the %1 (boxes: %2)")
                            .arg(watch.frame->widget()->objectName(), boxesMet())};
            if (watch.frame == frameOf(Win::Table))
                return tableActive();
            return {};
        case Watch::Close:
            if (watch.frame && watch.frame->isVisible())
                return {"once: close box", QString("a click on its close box left the %1 open (boxes: %2)")
                                               .arg(watch.frame->widget()->objectName(), boxesMet())};
            return {};
        }
        return {};
    }

    QString boxesMet() const { return boxes_.isEmpty() ? QString("none") : boxes_.join(" / "); }

    // The event loop turned until the program has taken in what came.
    void settle() {
        (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 200);
        QCoreApplication::processEvents();
    }

    // The rules that hold once a step is over.
    Broken settled() {
        if (!QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, SettleMs))
            return {"box", "a box still stands"};
        // An open list has the keys and the mouse to itself: the program's active window counts once
        // it has gone.
        if (!QApplication::activePopupWidget() &&
            !QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, SettleMs))
            return {"active",
                    QString("no window is active (boxes: %1, focus in %2)").arg(boxesMet(), focusName())};
        if (hand_.held())
            return {};
        // An access key shows its button pressed for a moment before it clicks; the mouse leaves
        // nothing to come up later.
        const auto down = [] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
                    return b;
            return static_cast<QAbstractButton*>(nullptr);
        };
        if (down() && (!byKey_ || !QTest::qWaitFor([&] { return !down(); }, SettleMs))) {
            QAbstractButton* b = down();
            return {"pressed", QString("%1 (%2) of %3 is drawn pressed with no button held (boxes: %4)")
                                   .arg(b->objectName(), b->metaObject()->className(),
                                        b->window()->objectName(), boxesMet())};
        }
        QWidget* popup = QApplication::activePopupWidget();
        if (openList_ && (!popup || popup != openList_->view()->window()))
            openList_ = nullptr;
        if (popup && !openList_)
            return {"list",
                    QString("the list %1 is open, which no step opened (boxes: %2)")
                        .arg(popup->parentWidget() ? popup->parentWidget()->objectName() : QString("?"),
                             boxesMet())};
        return {};
    }

    Broken tableActive() {
        if (main().mdiArea()->activeSubWindow() != frameOf(Win::Table) ||
            QApplication::activeWindow() != &main())
            return {"table",
                    QString("a click on the channel table left it inactive: active child %1, active "
                            "window %2 (boxes: %3)")
                        .arg(main().mdiArea()->activeSubWindow()
                                 ? main().mdiArea()->activeSubWindow()->widget()->objectName()
                                 : QString("none"),
                             QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                          : QString("none"),
                             boxesMet())};
        return {};
    }

    // A window opened from the menu when the step needs it, a box it meets answered as the step
    // says. A window the program opened itself (Channel Edit) goes to its place too.
    bool ensureOpen(Win w, const Step& s) {
        for (Win other : AllWindows)
            if (isOpen(other) && frameOf(other)->pos() != placeOf(other))
                frameOf(other)->move(placeOf(other));
        if (isOpen(w))
            return true;
        beginStep(s, s.answer, Release::InBox, false);
        return open(w);
    }

    Broken runStep(const Step& s) {
        if (Broken b = act(s))
            return b;
        // An open list stays for the next step, and so does a typed value, for the step that leaves
        // its box.
        if (openList_ || s.kind == Step::Type)
            return {};
        return probe(s);
    }

    Broken act(const Step& s) {
        switch (s.kind) {
        case Step::Pick: {
            if (!openList_)
                return {};
            QAbstractItemView* view = openList_->view();
            const QModelIndex index = view->model()->index(std::min(s.item, openList_->count() - 1), 0);
            Spot spot{view->viewport(), view->visualRect(index).center(), Watch::Tab, view->viewport()};
            beginStep(s, s.answer, Release::InBox, false);
            const QPoint global = view->viewport()->mapToGlobal(spot.local);
            hand_.moveTo(global);
            hand_.press();
            hand_.release();
            if (Broken b = settled())
                return b;
            if (openList_)
                return {"list", "a click on an item left its list open"};
            return {};
        }
        case Step::Key: {
            beginStep(s, s.answer, Release::InBox, false);
            QComboBox* focusedList = qobject_cast<QComboBox*>(QApplication::focusWidget());
            if (!hand_.key(s.key, s.mods))
                return {"active", "no window has the keyboard"};
            // Space opens a focused list.
            if (s.key == Qt::Key_Space && focusedList &&
                QApplication::activePopupWidget() == focusedList->view()->window())
                openList_ = focusedList;
            return settled();
        }
        case Step::Click:
        case Step::Type: {
            const Win w = windowOf(s);
            if (!ensureOpen(w, s))
                return {"open", QString("the %1 did not open").arg(winName(w))};
            if (Broken b = settled())
                return b;
            if (s.ctl == Ctl::DtmfId) {
                // The ID code lies on the decode page: its tab first.
                auto* tabs = in<QTabWidget>(Win::Dtmf, "SSTab1");
                if (tabs && tabs->currentIndex() != 1) {
                    QTabBar* bar = tabs->tabBar();
                    Spot spot{bar, bar->tabRect(1).center(), Watch::Tab, bar};
                    if (Broken b = click(spot, s, s.answer, false, s.release))
                        return b;
                    if (tabs->currentIndex() != 1)
                        return {}; // dropped after a refusal: the user stays where the box left him
                }
            }
            const std::optional<Spot> spot =
                spotOf(s.ctl, s.win, s.row, s.kind == Step::Type ? ColRxFreq : s.col);
            if (!spot)
                return {};
            if (Broken b = click(*spot, s, s.answer, s.twice, s.release))
                return b;
            if (s.kind == Step::Type && !refused_) {
                auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (!box)
                    return {};
                beginStep(s, s.answer, Release::InBox, false);
                hand_.retype(s.text);
                return settled();
            }
            return {};
        }
        }
        return {};
    }

    // A value typed into a cell of the channel table and left by Enter reaches the record, as a save
    // writes it.
    Broken probe(const Step& s) {
        if (!ensureOpen(Win::Table, s))
            return {"open", "the channel table did not open"};
        Step probeStep = s;
        probeStep.under = Under::Nothing;
        probeStep.twice = false;
        const std::optional<Spot> spot = spotOf(Ctl::TableRx, Win::Table, s.probeRow, ColRxFreq);
        if (!spot)
            return {"probe", "the channel table is not shown"};
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (Broken b = click(*spot, probeStep, s.probeAnswer, false, Release::InBox)) {
                b.seen = "the click into the table after the step: " + b.seen;
                return b;
            }
            if (!refused_)
                break;
        }
        if (Broken b = tableActive())
            return b;
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!box || box != p_.channels().inputBox())
            return {"probe", "a click on an RX cell left the focus in " + focusName()};
        beginStep(probeStep, s.probeAnswer, Release::InBox, false);
        hand_.retype(s.probeValue);
        hand_.key(Qt::Key_Return);
        if (Broken b = settled())
            return b;
        const std::optional<BcdBytes> bcd = BcdFrequencyFromText(ss(s.probeValue));
        const auto saved = [&] {
            const std::vector<std::uint8_t> file = DataFileBytes(image());
            const std::size_t at = datafile::HeaderLength + std::size_t(addr::channelRecord(s.probeRow));
            return std::equal(bcd->begin(), bcd->end(), file.begin() + std::ptrdiff_t(at));
        };
        if (!bcd || !QTest::qWaitFor(saved, SettleMs))
            return {"record",
                    QString("RX %1 typed into row %2 and left by Enter is not in the saved record; the "
                            "cell shows \"%3\" (boxes: %4)")
                        .arg(s.probeValue)
                        .arg(s.probeRow)
                        .arg(p_.cell(s.probeRow, ColRxFreq), boxesMet())};
        return {};
    }

    QTemporaryDir dir_;
    Running p_;
    Hand hand_;
    QPointer<QComboBox> openList_; // the list whose popup the sequence opened
    // The step running and what it met.
    Step step_;
    QStringList boxes_;
    QStringList trouble_;
    bool refused_ = false;
    bool closedUnder_ = false;
    bool secondInBox_ = false;
    bool twice_ = false;
    bool clicking_ = false; // the step's own click is under way, not a command before it
    bool byKey_ = false;    // the step is a key
    Answer boxAnswer_ = Answer::Enter;
    Release boxRelease_ = Release::InBox;
};

// --- seeds, runs and the shortest sequence that breaks a rule ---

// A sequence from a seed, made step by step for the state the program is in; it stops at the first
// rule broken.
struct Outcome {
    std::vector<Step> steps;
    Broken broken;
    bool setUp = true;
};

Outcome runSeed(quint32 seed, int steps, bool trace) {
    Outcome out;
    QRandomGenerator rng(seed);
    Bench bench;
    if (!bench.setUp()) {
        out.setUp = false;
        return out;
    }
    for (int i = 0; i < steps; ++i) {
        out.steps.push_back(draw(rng, out.steps.empty() ? Step{} : out.steps.back()));
        if (trace)
            qInfo().noquote()
                << QString("seed %1 step %2: %3").arg(seed).arg(i + 1).arg(describe(out.steps.back()));
        Broken b = bench.run({out.steps.back()}, false);
        if (b) {
            b.step = i;
            out.broken = b;
            break;
        }
    }
    return out;
}

Broken replay(const std::vector<Step>& steps, std::vector<QStringList>* met = nullptr) {
    Bench bench;
    if (!bench.setUp())
        return {"setup", "the program did not start"};
    Broken b = bench.run(steps, false);
    if (met)
        *met = bench.met;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return b;
}

// The fewest steps, in order, that still break the same rule, within the runs and the time allowed:
// runs of steps left out, halved down to single steps, the breaking step always kept. `whole` tells
// whether the search ran to its end.
std::vector<Step> shortest(std::vector<Step> steps, const QString& rule, bool* whole) {
    int replays = 0;
    QElapsedTimer spent;
    spent.start();
    const auto more = [&] { return replays < MostReplays && spent.elapsed() < ReduceMs; };
    for (std::size_t run = std::max<std::size_t>(1, steps.size() / 2); run >= 1 && more();) {
        bool fewer = false;
        for (std::size_t from = 0; from + 1 < steps.size() && more();) {
            const std::size_t to = std::min(from + run, steps.size() - 1);
            std::vector<Step> candidate(steps.begin(), steps.begin() + std::ptrdiff_t(from));
            candidate.insert(candidate.end(), steps.begin() + std::ptrdiff_t(to), steps.end());
            ++replays;
            if (const Broken b = replay(candidate); b && b.rule == rule) {
                steps = candidate;
                fewer = true;
            } else {
                from = to;
            }
        }
        if (!fewer && run == 1)
            break;
        if (!fewer)
            run /= 2;
    }
    *whole = more();
    return steps;
}

int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

} // namespace

class TestProgramClickSequences : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSettings(); }

    void everyStepKeepsTheRules_data() {
        QTest::addColumn<quint32>("seed");
        const QByteArray chosen = qgetenv("KARVO_CLICK_SEED");
        if (chosen.isEmpty()) {
            for (quint32 seed : Seeds)
                QTest::addRow("seed %u", seed) << seed;
            return;
        }
        quint32 first = chosen == "random" ? QRandomGenerator::global()->generate() : chosen.toUInt();
        const int runs = envNumber("KARVO_CLICK_RUNS", 1);
        for (int i = 0; i < runs; ++i)
            QTest::addRow("seed %u", first + quint32(i)) << first + quint32(i);
    }
    void everyStepKeepsTheRules() {
        QFETCH(quint32, seed);
        const int steps = envNumber("KARVO_CLICK_STEPS", StepsPerSequence);
        const bool trace = qEnvironmentVariableIsSet("KARVO_CLICK_TRACE");
        const Outcome out = runSeed(seed, steps, trace);
        QVERIFY2(out.setUp, "the program did not start with its windows in place");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!out.broken)
            return;
        bool whole = false;
        const std::vector<Step> few = shortest(out.steps, out.broken.rule, &whole);
        std::vector<QStringList> met;
        const Broken again = replay(few, &met);
        QFAIL(qPrintable(QString("seed %1: step %2 broke the rule \"%3\": %4\nthe sequence:\n%5\n"
                                 "the fewest steps that break it%6 (%7):\n%8")
                             .arg(seed)
                             .arg(out.broken.step + 1)
                             .arg(out.broken.rule, out.broken.seen, describe(out.steps))
                             .arg(whole ? "" : ", as far as the search went")
                             .arg(again ? again.seen : QString("not broken again"))
                             .arg(describe(few, met))));
    }
};

KARVO_PROGRAM_TEST_MAIN(TestProgramClickSequences)
#include "tst_program_click_sequences.moc"
