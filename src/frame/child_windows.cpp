#include "frame/child_windows.h"

#include "frame/editor_window.h"
#include "frame/fields.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <algorithm>

namespace karvo {

void ChildSubWindow::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && onClosed)
        onClosed();
}

void ChildSubWindow::mousePressEvent(QMouseEvent* press) {
    // A box shown on the press's way took the mouse from the title bar, which then forgot the
    // button under it: it learns it again where the press is. The frame takes the first move as
    // the end of a move or resize and only the next one as hovering.
    QMouseEvent hover(QEvent::MouseMove, press->position(), press->scenePosition(), press->globalPosition(),
                      Qt::NoButton, Qt::NoButton, press->modifiers());
    for (int i = 0; i < 2; ++i)
        QMdiSubWindow::mouseMoveEvent(&hover);
    QMdiSubWindow::mousePressEvent(press);
}

ChildWindows::ChildWindows(WindowMenu& windows, QMdiArea* area, QObject* parent)
    : QObject(parent), windowMenu_(windows), area_(area) {
    windowMenu_.setHost(this);
    connect(area_, &QMdiArea::subWindowActivated, this, &ChildWindows::onActivated);
}

void ChildWindows::setFactory(int index, Factory factory) {
    factories_.at(static_cast<std::size_t>(index)) = std::move(factory);
}

namespace {
// The frame's system menu carries Ctrl+W for Close on this platform, which is the Write command's
// key here; the frames take no keys of their own.
void dropFrameShortcuts(QMdiSubWindow* frame) {
    if (QMenu* menu = frame->systemMenu())
        for (QAction* a : menu->actions())
            a->setShortcuts({});
}
} // namespace

void ChildWindows::setChannelWindow(QMdiSubWindow* window) {
    if (window) {
        dropFrameShortcuts(window);
        window->installEventFilter(this);
    }
    frames_[EntryChannel] = window;
    if (window && window->mdiArea() != area_)
        area_->addSubWindow(window);
}

QMdiSubWindow* ChildWindows::subWindow(int index) const {
    return frames_.at(static_cast<std::size_t>(index)).data();
}

bool ChildWindows::isLoaded(int index) const {
    return subWindow(index) != nullptr;
}

QWidget* ChildWindows::window(int index) const {
    auto* frame = subWindow(index);
    return frame ? frame->widget() : nullptr;
}

int ChildWindows::indexOf(const QMdiSubWindow* window) const {
    if (!window)
        return -1;
    for (int i = 0; i < Count; ++i)
        if (frames_[static_cast<std::size_t>(i)] == window)
            return i;
    return -1;
}

QMdiSubWindow* ChildWindows::reference(int index) {
    auto& frame = frames_.at(static_cast<std::size_t>(index));
    if (frame || index == EntryChannel)
        return frame;
    const auto& factory = factories_.at(static_cast<std::size_t>(index));
    if (!factory)
        return nullptr;
    QWidget* content = factory();
    auto* sub = new ChildSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (content->property("fixedFrame").toBool())
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setWidget(content);
    dropFrameShortcuts(sub);
    sub->installEventFilter(this);
    sub->onClosed = [this, sub] {
        for (auto& f : frames_)
            if (f == sub)
                f = nullptr;
    };
    area_->addSubWindow(sub);
    frame = sub;
    runLoadStep(sub);
    sub->setProperty(NewFrameProperty, true);
    return frame;
}

void ChildWindows::LoadChannelWindow() {
    if (auto* frame = subWindow(EntryChannel))
        runLoadStep(frame);
}

void ChildWindows::runLoadStep(QMdiSubWindow* frame) {
    QWidget* content = frame->widget();
    QMetaObject::invokeMethod(content, "Load", Qt::DirectConnection);
    // The area gave the frame a size when it was added, before the load step laid out the content.
    FitFrameToContent(frame);
    // A window that places its controls itself has no size hint to show them by; what its load
    // step laid out is the size the arrange commands keep.
    frame->setProperty(DesignSizeProperty, frame->size());
}

namespace {
constexpr int CaptionSlackPx = 8;
} // namespace

void ChildWindows::KeepInsideArea(QMdiSubWindow* frame) const {
    // The area places a new window where it overlaps the others least, which may be below its
    // visible part; it has no scroll bars to reach it there.
    KeepInside(frame, area_->viewport()->rect());
}

void ChildWindows::KeepInside(QMdiSubWindow* frame, const QRect& place) {
    QRect g = frame->geometry();
    g.moveLeft(std::max(place.left(), std::min(g.left(), place.left() + place.width() - g.width())));
    g.moveTop(std::max(place.top(), std::min(g.top(), place.top() + place.height() - g.height())));
    frame->move(g.topLeft());
}

QSize ChildWindows::ContentSize(const QWidget* content) {
    // A window without a layout places its controls itself and states its size as a minimum.
    QSize size = content->minimumSize();
    if (content->layout())
        size = size.expandedTo(content->sizeHint()).expandedTo(content->minimumSizeHint());
    return size.boundedTo(content->maximumSize());
}

QSize ChildWindows::FittedFrameSize(const QMdiSubWindow* frame) {
    QWidget* content = frame->widget();
    if (!content)
        return frame->size();
    const QMargins border = frame->contentsMargins(); // title bar and frame edges
    QSize outer = ContentSize(content).grownBy(border);
    // Room for the caption beside the frame's buttons as well: the frame paints its title inside
    // its border, in the title bar's font, and elides what the label leaves no room for.
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    bar.titleBarFlags = frame->windowFlags();
    bar.subControls = QStyle::SC_All;
    bar.rect = QRect(border.left(), 0, outer.width() - border.left() - border.right(), border.top());
    const QRect label =
        frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, frame);
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true); // the widest the style may draw it
    const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(frame->windowTitle()) + CaptionSlackPx;
    if (label.isValid() && label.width() < captionWidth)
        outer.rwidth() += captionWidth - label.width();
    return outer;
}

void ChildWindows::FitFrameToContent(QMdiSubWindow* frame) {
    if (frame->widget())
        frame->resize(FittedFrameSize(frame).expandedTo(frame->size()));
}

QSize ChildWindows::DesignSize(const QMdiSubWindow* frame) {
    // What the load step gave the frame, or more when its caption has grown since.
    return frame->property(DesignSizeProperty).toSize().expandedTo(FittedFrameSize(frame));
}

void ChildWindows::showWindow(int index) {
    auto* frame = reference(index);
    if (!frame)
        return;
    frame->show();
    frame->widget()->show();
    if (frame->property(NewFrameProperty).toBool()) {
        frame->setProperty(NewFrameProperty, false);
        KeepInsideArea(frame);
    }
    frame->raise();
    area_->setActiveSubWindow(frame);
}

void ChildWindows::bringToFront(int index) {
    auto* frame = reference(index);
    if (!frame)
        return;
    frame->raise();
    if (frame->isVisible())
        area_->setActiveSubWindow(frame);
}

void ChildWindows::hideWindow(int index) {
    if (auto* frame = subWindow(index))
        frame->hide();
}

void ChildWindows::unloadWindow(int index) {
    if (index == EntryChannel)
        return;
    if (auto* frame = subWindow(index)) {
        frame->close();
    } else if (index == TreeIndex) { // a window put away by Close All: its flag still ends up clear
        windowMenu_.setTreeOpen(false);
        windowMenu_.HideWindowMenuIfIdle();
    } else if (windowMenu_.isOpen(index)) {
        windowMenu_.HideWindowItem(index);
    }
}

bool ChildWindows::flag(int index) const {
    return index == TreeIndex ? windowMenu_.treeOpen() : windowMenu_.isOpen(index);
}

void ChildWindows::onActivated(QMdiSubWindow* window) {
    if (quiet_)
        return;
    const int index = indexOf(window);
    if (index == EntryChannel)
        windowMenu_.CheckWindowItem(EntryChannel);
    else if (auto* editor = qobject_cast<EditorWindow*>(window ? window->widget() : nullptr))
        editor->Activate();
}

void ChildWindows::OpenEditor(int k) {
    windowMenu_.setMenuVisible(true);
    windowMenu_.setOpen(k, true);
    if (!windowMenu_.entry(k).visible)
        windowMenu_.ShowWindowItem(k);
    showWindow(k);
}

void ChildWindows::OpenTreeView() {
    windowMenu_.setTreeOpen(true);
    showWindow(TreeIndex);
}

void ChildWindows::CloseAll() {
    // Putting the windows away leaves the focused field as any other way of leaving it does; then
    // the keyboard goes to the main window, not to a window about to be hidden.
    Field::CommitFocusedField(area_);
    QWidget* main = area_->window();
    if (QWidget* focus = main->focusWidget(); focus && area_->isAncestorOf(focus))
        main->setFocus(Qt::OtherFocusReason);
    QScopedValueRollback guard(quiet_, true);
    for (int k = 0; k < WindowEntryCount; ++k) {
        if (!windowMenu_.isOpen(k))
            continue;
        hideWindow(k);
        windowMenu_.hideEntry(k);
    }
    if (windowMenu_.treeOpen())
        hideWindow(TreeIndex);
    windowMenu_.setMenuVisible(false);
    // An editor put away is unloaded as well, so that it opens again as on its first opening,
    // whatever focus, page or cell box it was left with. It stays open for the Window menu until
    // it is opened again or unloaded.
    for (int k = EntryChannel + 1; k < WindowEntryCount; ++k) {
        if (!windowMenu_.isOpen(k) || !isLoaded(k))
            continue;
        unloadWindow(k);
        windowMenu_.setOpen(k, true);
    }
}

void ChildWindows::UnloadEditorWindows() {
    UnloadEditors();
    RestoreChannelWindowPlace();
}

void ChildWindows::UnloadEditors() {
    static constexpr int order[] = {EntryOptional,  EntryKeyAssign, EntryScan,
                                    EntryDtmf,      EntryFleetcall, EntryTestChannel,
                                    EntryEmbedInfo, TreeIndex,      EntryChannelEdit};
    for (int index : order)
        if (flag(index))
            unloadWindow(index);
}

void ChildWindows::RestoreChannelWindowPlace() {
    if (auto* channel = subWindow(EntryChannel)) {
        const Qt::WindowStates s = channel->windowState();
        if (s & (Qt::WindowMinimized | Qt::WindowMaximized)) {
            if (channel->isVisible()) {
                channel->showNormal();
            } else {
                // The frame shows itself when its state changes; a hidden one stays hidden.
                QScopedValueRollback guard(quiet_, true);
                QMdiSubWindow* active = area_->activeSubWindow();
                channel->setWindowState(s & ~(Qt::WindowMinimized | Qt::WindowMaximized));
                channel->hide();
                if (active && active != channel)
                    area_->setActiveSubWindow(active);
            }
        }
        channel->move(0, 0);
    }
}

void ChildWindows::MoveFocusOutOf(QMdiSubWindow* frame) {
    QWidget* main = area_->window();
    const auto inside = [frame, main] {
        QWidget* focus = main->focusWidget();
        return focus && (focus == frame || frame->isAncestorOf(focus));
    };
    if (!inside())
        return;
    const QList<QMdiSubWindow*> recent = area_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        QMdiSubWindow* next = *it;
        if (next == frame || !next->isVisible())
            continue;
        area_->setActiveSubWindow(next);
        if (!inside())
            return;
    }
    main->setFocus(Qt::OtherFocusReason);
}

bool ChildWindows::eventFilter(QObject* watched, QEvent* event) {
    // Only a window hidden by itself: the main window going away takes its children along.
    if (event->type() == QEvent::Hide)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(watched); frame && frame->isHidden())
            MoveFocusOutOf(frame);
    return QObject::eventFilter(watched, event);
}

void ChildWindows::EntryClick(int k) {
    windowMenu_.CheckWindowItem(k);
    bringToFront(k);
}

QList<QMdiSubWindow*> ChildWindows::arrangeable() const {
    QList<QMdiSubWindow*> list;
    for (auto* w : area_->subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible() && !w->isMinimized())
            list.prepend(w); // the active window first
    return list;
}

QRect ChildWindows::arrangeArea() const {
    // Above the icons of minimised windows along the bottom edge, so that these stay in sight; an
    // icon moved up into the area takes nothing from it.
    QRect r = area_->viewport()->rect();
    int iconsTop = r.height();
    for (auto* w : area_->subWindowList())
        if (w->isVisible() && w->isMinimized())
            iconsTop = std::min(iconsTop, w->geometry().top());
    if (iconsTop > r.height() / 2)
        r.setHeight(iconsTop);
    return r;
}

QSize ChildWindows::ArrangedSize(const QMdiSubWindow* frame, const QSize& place) {
    QSize size = place.expandedTo(DesignSize(frame));
    // A window of fixed size keeps it.
    if (const QWidget* content = frame->widget())
        size = size.boundedTo(content->maximumSize().grownBy(frame->contentsMargins()));
    return size;
}

void ChildWindows::Arrange(QMdiSubWindow* frame, const QRect& place, const QRect& within) const {
    frame->showNormal();
    frame->setGeometry(QRect(place.topLeft(), ArrangedSize(frame, place.size())));
    KeepInside(frame, within);
    KeepInsideArea(frame); // a window taller than the part above the icons covers them
}

void ChildWindows::Cascade() {
    const auto list = arrangeable();
    if (list.isEmpty())
        return;
    const QRect r = arrangeArea();
    // One title bar down and to the right per window, so that the captions behind stay in sight;
    // the frontmost window ends the stair. A window that would reach past the area moves back
    // into it.
    for (auto* w : list)
        w->showNormal(); // a maximised frame has no title bar to measure the step by
    const int step = list.front()->contentsMargins().top();
    int stair = 0;
    for (auto it = list.rbegin(); it != list.rend(); ++it, ++stair)
        Arrange(*it, QRect(QPoint(stair * step, stair * step), DesignSize(*it)), r);
}

void ChildWindows::TileHorizontally() {
    tile(Qt::Vertical);
}

void ChildWindows::TileVertically() {
    tile(Qt::Horizontal);
}

std::vector<int> ChildWindows::StairPositions(const std::vector<int>& wanted, const std::vector<int>& lengths,
                                              int room, int least) {
    const std::size_t n = wanted.size();
    // The latest start that leaves room for every window after this one.
    std::vector<int> latest(n);
    for (std::size_t k = n; k-- > 0;) {
        latest[k] = room - lengths[k];
        if (k + 1 < n)
            latest[k] = std::min(latest[k], latest[k + 1] - least);
    }
    std::vector<int> at(n);
    int earliest = 0;
    for (std::size_t k = 0; k < n; ++k) {
        at[k] = std::max(earliest, std::min(wanted[k], latest[k]));
        earliest = at[k] + least;
    }
    return at;
}

void ChildWindows::tile(Qt::Orientation stacking) {
    QList<QMdiSubWindow*> list = arrangeable();
    if (list.isEmpty())
        return;
    for (auto* w : list)
        w->showNormal(); // a maximised frame has no title bar to measure by
    const QRect r = arrangeArea();
    const bool rows = stacking == Qt::Vertical;
    const int n = static_cast<int>(list.size());
    const int length = rows ? r.height() : r.width();
    const int titleBar = list.front()->contentsMargins().top();
    std::vector<QRect> places;
    std::vector<int> wanted;
    for (int i = 0; i < n; ++i) {
        // Edges at i * length / n, so the windows fill the whole area whatever its size.
        const int from = i * length / n;
        const int size = (i + 1) * length / n - from;
        places.push_back(rows ? QRect(0, from, r.width(), size) : QRect(from, 0, size, r.height()));
        wanted.push_back(from);
    }
    const auto lengthsOf = [&] {
        std::vector<int> lengths;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const QSize arranged = ArrangedSize(list[static_cast<qsizetype>(i)], places[i].size());
            lengths.push_back(rows ? arranged.height() : arranged.width());
        }
        return lengths;
    };
    std::vector<int> lengths = lengthsOf();
    const auto beyondShare = [&] {
        for (std::size_t i = 0; i < places.size(); ++i)
            if (lengths[i] > (rows ? places[i].height() : places[i].width()))
                return true;
        return false;
    };
    // A share smaller than the window would cut its controls off: it keeps its size and reaches
    // under the windows after it, which then start at least a title bar after it, as on Cascade's
    // stair. So that those lie in front of it, the windows then go from the back to the front,
    // and the frontmost one ends the stair; where every window fits, the frontmost comes first.
    if (beyondShare()) {
        std::reverse(list.begin(), list.end());
        lengths = lengthsOf();
    }
    // One above the other, that leaves each title bar in sight; side by side, a window that
    // another reaches under also steps down a title bar below that one.
    const std::vector<int> at = StairPositions(wanted, lengths, length, titleBar);
    std::vector<int> tops(places.size(), 0);
    for (std::size_t i = 0; i < places.size(); ++i) {
        QRect place = places[i];
        if (rows) {
            place.moveTop(at[i]);
        } else {
            for (std::size_t j = 0; j < i; ++j)
                if (at[j] + lengths[j] > at[i])
                    tops[i] = std::max(tops[i], tops[j] + titleBar);
            place = QRect(at[i], tops[i], place.width(), r.height() - tops[i]);
        }
        Arrange(list[static_cast<qsizetype>(i)], place, r);
    }
}

void ChildWindows::ArrangeIcons() {
    // Left to right along the bottom edge; a full row starts the next one above it.
    const QRect r = area_->viewport()->rect();
    int x = 0;
    int bottom = r.height();
    int rowHeight = 0;
    for (auto* w : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible() || !w->isMinimized())
            continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > r.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        w->move(x, bottom - s.height());
        x += s.width();
        rowHeight = std::max(rowHeight, s.height());
    }
}

} // namespace karvo
