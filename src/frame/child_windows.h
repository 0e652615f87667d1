#pragma once

#include "frame/window_menu.h"
#include "model/window_entry.h"

#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QMdiArea;

namespace karvo {

// A child window frame that tells the registry when it has been closed for good.
class ChildSubWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    using QMdiSubWindow::QMdiSubWindow;
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* press) override;
};

// The single-instance child windows of the main window. Each window but the channel table is
// created on its first reference (its load step runs then) and destroyed when it unloads; the
// channel table is created elsewhere and handed in. It also runs the Window-menu commands that
// act on the windows themselves.
class ChildWindows : public QObject, public WindowHost {
    Q_OBJECT
public:
    static constexpr int Count = TreeIndex + 1;
    using Factory = std::function<QWidget*()>;

    ChildWindows(WindowMenu& windows, QMdiArea* area, QObject* parent = nullptr);

    // How window `index` (1-9) is created on its first reference.
    void setFactory(int index, Factory factory);
    // The channel table's frame (entry 0); it is never unloaded while the program runs.
    void setChannelWindow(QMdiSubWindow* window);

    QMdiSubWindow* subWindow(int index) const;
    // The frame of window `index`, loading the window first when it is not loaded.
    QMdiSubWindow* reference(int index);
    // The channel table's load step, run once when the program starts.
    void LoadChannelWindow();
    // The size a window's content asks for: its fixed size, or what its layout needs.
    static QSize ContentSize(const QWidget* content);
    // The frame size whose inner area holds the content and whose title bar holds the caption.
    static QSize FittedFrameSize(const QMdiSubWindow* frame);
    // Grows a frame until its inner area holds the content and its title bar the caption.
    static void FitFrameToContent(QMdiSubWindow* frame);
    // The smallest size that shows all of a loaded window: its size after its load step, or its
    // fitted size when that is larger.
    static QSize DesignSize(const QMdiSubWindow* frame);
    // Brings a loaded (or newly loaded) window to the front without showing it.
    void bringToFront(int index);
    // The index of a frame, or -1.
    int indexOf(const QMdiSubWindow* window) const;

    bool isLoaded(int index) const override;
    QWidget* window(int index) const override;
    void showWindow(int index) override;
    void hideWindow(int index) override;
    void unloadWindow(int index) override;

    // Window-menu and Edit-menu commands.
    void OpenEditor(int k);
    void OpenTreeView();
    // Puts every open window away: hidden with its entry, the Window menu hidden, every flag kept.
    // The editors among them are unloaded as well; the channel table and the tree stay loaded.
    void CloseAll();
    void UnloadEditorWindows();
    // The two halves of UnloadEditorWindows.
    void UnloadEditors();
    void RestoreChannelWindowPlace();
    void EntryClick(int k);
    void Cascade();
    void TileHorizontally();
    void TileVertically();
    void ArrangeIcons();

    // A hidden window takes no input: when a child window is hidden or closed with the keyboard
    // focus inside it, the focus goes to the next visible child window, or to the main window.
    void MoveFocusOutOf(QMdiSubWindow* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's load step, then its frame sized from what the step laid out.
    void runLoadStep(QMdiSubWindow* frame);
    void onActivated(QMdiSubWindow* window);
    bool flag(int index) const;
    QList<QMdiSubWindow*> arrangeable() const;
    // Side by side along one direction: Qt::Vertical stacks the windows one above the other.
    void tile(Qt::Orientation stacking);
    // The part of the area that Cascade and Tile lay the shown windows out in.
    QRect arrangeArea() const;
    // The size a window takes in a place: the place's, or its design size where the place is
    // smaller; a window of fixed size keeps it.
    static QSize ArrangedSize(const QMdiSubWindow* frame, const QSize& place);
    // Gives a shown window its arranged size at the place, inside `within` where it fits.
    void Arrange(QMdiSubWindow* frame, const QRect& place, const QRect& within) const;
    // Starts along one direction for windows of these lengths, in order: each as near its wanted
    // start as it can be while it starts at least `least` after the one before and, where there
    // is room, ends within `room`.
    static std::vector<int> StairPositions(const std::vector<int>& wanted, const std::vector<int>& lengths,
                                           int room, int least);
    // Moves a window up and left until it lies wholly inside the area's visible part.
    void KeepInsideArea(QMdiSubWindow* frame) const;
    // Moves a window up and left until it lies wholly inside `place`, as far as it can.
    static void KeepInside(QMdiSubWindow* frame, const QRect& place);
    static constexpr const char* NewFrameProperty = "newFrame";
    static constexpr const char* DesignSizeProperty = "designSize";

    WindowMenu& windowMenu_;
    QMdiArea* area_;
    std::array<QPointer<QMdiSubWindow>, Count> frames_{};
    std::array<Factory, Count> factories_{};
    bool quiet_ = false; // activations during Close All tick nothing
};

} // namespace karvo
