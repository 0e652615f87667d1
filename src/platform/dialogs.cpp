#include "platform/dialogs.h"

#include "platform/box_clicks.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <unordered_map>
#include <vector>

namespace karvo::platform {

namespace {

QMessageBox::StandardButton toQt(MsgButton b) {
    switch (b) {
    case MsgButton::Ok:
        return QMessageBox::Ok;
    case MsgButton::Cancel:
        return QMessageBox::Cancel;
    case MsgButton::Yes:
        return QMessageBox::Yes;
    case MsgButton::No:
        return QMessageBox::No;
    case MsgButton::Retry:
        return QMessageBox::Retry;
    case MsgButton::Abort:
        return QMessageBox::Abort;
    case MsgButton::Ignore:
        return QMessageBox::Ignore;
    case MsgButton::None:
        break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon toQt(MsgIcon i) {
    switch (i) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Room beside the caption: the window icon and the close, minimise and maximise buttons.
constexpr int TitleBarChromePx = 110;

class QtDialogSeam final : public DialogSeam {
public:
    MsgButton ask(const MsgSpec& spec, QWidget* parent) override {
        const std::unique_ptr<QMessageBox> box = BuildMessageBox(spec, parent);
        const int answer = box->exec();
        for (MsgButton b : spec.buttons)
            if (toQt(b) == answer)
                return b;
        // Closed with Esc or the close box: the box's escape button, else Cancel / No.
        if (spec.buttons.contains(MsgButton::Cancel))
            return MsgButton::Cancel;
        if (spec.buttons.contains(MsgButton::No))
            return MsgButton::No;
        return spec.buttons.isEmpty() ? MsgButton::None : spec.buttons.last();
    }

    std::optional<QString> chooseFile(const FileSpec& spec, QWidget* parent) override {
        QFileDialog dialog(parent, spec.title, spec.initialDir, spec.filter);
        dialog.setAcceptMode(spec.mode == FileSpec::Mode::Save ? QFileDialog::AcceptSave
                                                               : QFileDialog::AcceptOpen);
        dialog.setFileMode(spec.mode == FileSpec::Mode::Save ? QFileDialog::AnyFile
                                                             : QFileDialog::ExistingFile);
        if (!spec.confirmOverwrite)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!spec.initialName.isEmpty())
            dialog.selectFile(spec.initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }

    int exec(QDialog& dialog) override { return dialog.exec(); }
};

QtDialogSeam& realSeam() {
    static QtDialogSeam seam;
    return seam;
}

DialogSeam* installed = nullptr;

// The windows held: how many holds stand, and what waits for the last to go.
struct Held {
    int holds = 0;
    std::vector<std::function<void()>> waiting;
    QMetaObject::Connection gone;
};
std::unordered_map<const QWidget*, Held>& heldWindows() {
    static std::unordered_map<const QWidget*, Held> held;
    return held;
}

// The window that has the keys as a box comes up (else the box's owner). A window manager does not
// always hand them back when the box has gone: the window it would choose may be going too, or
// already gone. So once the box has returned, on the next turn of the event loop, the window gets
// them back unless another has taken them meanwhile (a box shown next, a window opened); the
// widget focused in it has them again with it.
class KeysBack {
public:
    explicit KeysBack(QWidget* parent)
        : window_(QApplication::activeWindow() ? QApplication::activeWindow()
                  : parent                     ? parent->window()
                                               : nullptr) {}
    ~KeysBack() {
        if (!window_)
            return;
        QTimer::singleShot(0, window_, [window = window_] {
            const QWidget* active = QApplication::activeWindow();
            if (window && window->isVisible() && window->isEnabled() && (!active || !active->isVisible()))
                window->activateWindow();
        });
    }
    KeysBack(const KeysBack&) = delete;
    KeysBack& operator=(const KeysBack&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace

WindowHold::WindowHold(QWidget* widget)
    : window_(widget ? widget->window() : nullptr), alive_(widget ? widget->window() : nullptr) {
    if (!window_)
        return;
    Held& held = heldWindows()[window_];
    if (held.holds++ == 0)
        held.gone = QObject::connect(alive_.data(), &QObject::destroyed,
                                     [key = window_] { heldWindows().erase(key); });
}

WindowHold::~WindowHold() {
    // A window gone all the same has taken its entry along.
    if (!alive_)
        return;
    const auto it = heldWindows().find(window_);
    if (it == heldWindows().end() || --it->second.holds > 0)
        return;
    const std::vector<std::function<void()>> waiting = std::move(it->second.waiting);
    QObject::disconnect(it->second.gone);
    heldWindows().erase(it);
    for (const auto& then : waiting)
        if (alive_)
            then();
}

void WhenWindowFree(QWidget* widget, std::function<void()> then) {
    if (const auto it = heldWindows().find(widget->window()); it != heldWindows().end()) {
        it->second.waiting.push_back(std::move(then));
        return;
    }
    then();
}

int TitleBarWidthNeeded(const QWidget* window) {
    QString title = window->windowTitle();
    if (title.isEmpty())
        title = QGuiApplication::applicationDisplayName();
    QFont font = window->font();
    font.setBold(true); // the widest a title bar may draw it
    return QFontMetrics(font).horizontalAdvance(title) + TitleBarChromePx;
}

std::unique_ptr<QMessageBox> BuildMessageBox(const MsgSpec& spec, QWidget* parent) {
    auto box =
        std::make_unique<QMessageBox>(toQt(spec.icon), spec.title, spec.text, QMessageBox::NoButton, parent);
    for (MsgButton b : spec.buttons)
        box->addButton(toQt(b));
    box->setDefaultButton(toQt(spec.defaultButton));
    // A short text leaves the box too narrow for its caption, which the title bar then elides.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(
            new QSpacerItem(TitleBarWidthNeeded(box.get()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

QAbstractButton* MessageBoxButton(const QMessageBox& box, MsgButton answer) {
    return box.button(toQt(answer));
}

DialogSeam& dialogs() {
    return installed ? *installed : realSeam();
}
void setDialogSeam(DialogSeam* seam) {
    installed = seam;
}

MsgButton ask(const MsgSpec& spec, QWidget* parent) {
    const WindowHold hold(parent);
    const KeysBack keys(parent);
    const BoxOverPress press;
    return dialogs().ask(spec, parent);
}
std::optional<QString> chooseFile(const FileSpec& spec, QWidget* parent) {
    const WindowHold hold(parent);
    const KeysBack keys(parent);
    const BoxOverPress press;
    return dialogs().chooseFile(spec, parent);
}
bool TakeDialogKey(QKeyEvent* event, QWidget* focus) {
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isVisible())
            button->click();
        event->accept();
        return true;
    default:
        return false;
    }
}

int execDialog(QDialog& dialog) {
    const WindowHold hold(dialog.parentWidget());
    const KeysBack keys(dialog.parentWidget());
    const BoxOverPress press;
    return dialogs().exec(dialog);
}

} // namespace karvo::platform
