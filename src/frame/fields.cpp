#include "frame/fields.h"

#include "platform/box_clicks.h"
#include "platform/focused_wheel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace karvo {

namespace {

constexpr int LeadingNumberCap = 1000000;

// Keeps what a code box allows of any text the user puts in, a paste included. A text the program
// sets while the box does not have the focus (a load) is shown as it is.
class FilterValidator : public QValidator {
public:
    FilterValidator(const CodeField* field, QObject* parent) : QValidator(parent), field_(field) {}
    State validate(QString& input, int& pos) const override {
        if (!field_->box()->hasFocus())
            return Acceptable;
        const QString kept = field_->filtered(input);
        if (kept != input) {
            pos = std::min(static_cast<int>(kept.size()), pos);
            input = kept;
        }
        return Acceptable;
    }

private:
    const CodeField* field_;
};

// The editor window that holds a control: the content of its child-window frame, or its top level.
QWidget* windowOf(QWidget* w) {
    QWidget* scope = w;
    while (scope->parentWidget() && !scope->isWindow() &&
           !qobject_cast<QMdiSubWindow*>(scope->parentWidget()))
        scope = scope->parentWidget();
    return scope;
}

bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool isTab(const QKeyEvent* e) {
    return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
}

void selectWhole(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
    else if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
        list->lineEdit()->selectAll();
}

// Makes every page that holds `control` the current one of its tab widget or stack, the outermost
// first. A page that is current already is left alone: it may be half-way through a change to
// another page, which a change back from within would leave torn between the strip and the stack.
void showPagesOf(QWidget* control) {
    QList<QWidget*> pages;
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages.prepend(w);
    for (QWidget* page : pages) {
        auto* stack = static_cast<QStackedWidget*>(page->parentWidget());
        if (stack->currentWidget() == page)
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
}

// Whether Tab stops at `w` inside `scope`, as Qt's own focus chain decides it.
bool isTabStop(QWidget* w, QWidget* scope) {
    return w != scope && scope->isAncestorOf(w) && w->isVisibleTo(scope) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The tab stops met going from `from` towards `until` along the focus chain, in either direction.
QList<QWidget*> stopsBetween(QWidget* from, QWidget* until, bool forward) {
    QList<QWidget*> stops;
    QWidget* scope = windowOf(from);
    if (!until || !scope->isAncestorOf(until))
        return stops;
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
         w && w != from && w != until; w = forward ? w->nextInFocusChain() : w->previousInFocusChain())
        if (isTabStop(w, scope))
            stops << w;
    return stops;
}

// A focus move that a box cut short: the box took the activation before the control got the focus,
// and the window gives it the focus only with its activation, later. The control then gets it as
// the move would have given it, so entering it behaves alike (a box's text selected, say).
class FocusArrival : public QObject {
public:
    static void await(QWidget* target, Qt::FocusReason reason) {
        delete current.data();
        current = new FocusArrival(target, reason);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != target_ || event->type() != QEvent::FocusIn)
            return false;
        const bool activation = static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
        QWidget* target = target_;
        const Qt::FocusReason reason = reason_;
        deleteLater();
        target->removeEventFilter(this);
        if (!activation)
            return false;
        QFocusEvent moved(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(target, &moved);
        return true;
    }

private:
    FocusArrival(QWidget* target, Qt::FocusReason reason)
        : QObject(target), target_(target), reason_(reason) {
        target->installEventFilter(this);
    }
    static inline QPointer<FocusArrival> current;
    QWidget* target_;
    Qt::FocusReason reason_;
};

} // namespace

bool IsEditingKey(const QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    return event->text().isEmpty();
}

int LeadingNumber(const QString& text) {
    int v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = std::min(v * 10 + (c.unicode() - '0'), LeadingNumberCap);
    }
    return v;
}

// --- UpDownButtons ---

UpDownButtons::UpDownButtons(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum), up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up_->setObjectName("up");
    down_->setObjectName("down");
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, &UpDownButtons::clickUp);
    connect(down_, &QToolButton::clicked, this, &UpDownButtons::clickDown);
}

void UpDownButtons::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

void UpDownButtons::clickUp() {
    setPosition(position_ + 1);
    emit upClicked();
}

void UpDownButtons::clickDown() {
    setPosition(position_ - 1);
    emit downClicked();
}

void UpDownButtons::attachTo(QWidget* box) {
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(box);
    platform::FocusedWheel::MarkArrowStepped(box, {this});
}

void UpDownButtons::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

// --- Field ---

Field::Field(QWidget* control) : QObject(control), control_(control) {
    control->installEventFilter(this);
    const auto edited = [this] { markEdited(); };
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        connect(box, &QLineEdit::textEdited, this, edited);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        connect(list, &QComboBox::activated, this, edited);
        if (list->lineEdit())
            connect(list->lineEdit(), &QLineEdit::textEdited, this, edited);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, edited);
    }
}

Field* Field::of(QWidget* control) {
    return control ? control->findChild<Field*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool Field::leave() {
    if (!commitOnLeave_ || !isEdited())
        return true;
    return runCommit();
}

void Field::takeFocusBack() {
    comeBack();
    // The event that left the control may not be done with its page yet (a tab clicked, the wheel
    // over the tab strip), nor with the child window it was activating (a click on another window's
    // frame): once it is, a page it changed comes back, and the control is the one the window gives
    // the focus to again.
    QTimer::singleShot(0, control_, [this] {
        if (!control_->isVisibleTo(windowOf(control_)) || control_->window()->focusWidget() != control_)
            comeBack();
    });
}

void Field::comeBack() {
    selectOnReturn_ = true;
    showPagesOf(control_);
    control_->setFocus(Qt::OtherFocusReason);
    selectWhole(control_);
}

bool Field::CommitFocusedField(QWidget* scope) {
    QWidget* focus = QApplication::focusWidget();
    if (!scope || !focus || !scope->isAncestorOf(focus))
        return true;
    Field* field = of(focus);
    if (!field)
        return true;
    if (!field->leave())
        return false;
    // The command has the value as Enter would have given it: the cell shows what its record holds,
    // and no box is left standing for an Esc to put an older text back.
    field->endInPlaceEdit();
    return true;
}

bool Field::FocusNextInWindow(QWidget* from, bool forward) {
    if (!from)
        return false;
    QWidget* scope = windowOf(from);
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!isTabStop(w, scope))
            continue;
        QPointer<Field> field = of(from);
        if (field)
            field->tabbing_ = true;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (field)
            field->tabbing_ = false;
        return true;
    }
    return false;
}

bool Field::runCommit() {
    if (stopped_ || committing_)
        return true;
    committing_ = true;
    refused_ = false;
    commit();
    committing_ = false;
    edited_ = false;
    return !refused_;
}

bool Field::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            // Enter goes on as Tab, once the rest of this key's handling is done.
            QTimer::singleShot(0, control_, [this] {
                QWidget* focus = QApplication::focusWidget();
                FocusNextInWindow(focus && windowOf(focus)->isAncestorOf(control_) ? focus : control_);
            });
            return true;
        }
        tabbing_ = isTab(key);
        if (tabbing_)
            return false;
        return keyPress(key);
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            gotFocus(r);
        if (selectOnReturn_) {
            selectOnReturn_ = false;
            selectWhole(control_);
        }
        break;
    }
    case QEvent::FocusOut: {
        if (!commitOnLeave_)
            break;
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason)
            break;
        // Another top-level window (a message box, another program) leaves the field as it is;
        // another child window of the main window takes the value along.
        if (r == Qt::ActiveWindowFocusReason && QApplication::activeWindow() != control_->window())
            break;
        QPointer<QWidget> target = QApplication::focusWidget();
        const bool tab = tabbing_ && (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason);
        tabbing_ = false;
        const QList<QWidget*> stopsBefore =
            tab ? stopsBetween(control_, target, r == Qt::TabFocusReason) : QList<QWidget*>();
        if (leave()) {
            if (!target || target == control_ || r == Qt::ActiveWindowFocusReason)
                break;
            // A control that leaving this field enabled is the next stop, as if it had been before.
            QWidget* next = target;
            if (tab)
                for (QWidget* w : stopsBetween(control_, target, r == Qt::TabFocusReason))
                    if (!stopsBefore.contains(w)) {
                        next = w;
                        break;
                    }
            if (QApplication::focusWidget() == target) {
                if (next != target)
                    next->setFocus(r);
                break;
            }
            // A box the commit showed took the activation before the focus arrived; the window
            // keeps the move for when it is active again.
            if (!QApplication::focusWidget()) {
                if (next != target)
                    next->setFocus(r);
                if (next->window()->focusWidget() == next)
                    FocusArrival::await(next, r);
            }
            break;
        }
        // A press that took the focus from the field does not act: the user stays in the field.
        if (r == Qt::MouseFocusReason)
            platform::DropPressUnderWay();
        // The refusing commit took the focus back: the box was never left, and its own focus-out
        // would drop the selection the commit made. While a box has the window inactive the focus
        // is back in the window's keeping only.
        if (control_->hasFocus() || control_->window()->focusWidget() == control_)
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

// --- rules ---

int NumericRule::keyStep(const QString& text, int position, bool up) const {
    if (up)
        return isTopText(text) ? minimum : position + 1;
    return isBottomText(text) ? maximum : position - 1;
}

int NumericRule::clickStep(const QString& text, int positionAfter, bool up) const {
    if (up)
        return isTopText(text) ? minimum : positionAfter;
    return isBottomClickText(text) ? maximum : positionAfter;
}

NumericRule::Commit StepRule::commit(const QString& text) const {
    const int v = LeadingNumber(text);
    const int position = std::clamp((v + step_ - 1) / step_, minimum, maximum);
    return {position, display(position), position};
}

QString OffWordRule::display(int position) const {
    return position == 0 ? offWord_() : QString::number(position);
}

NumericRule::Commit OffWordRule::commit(const QString& text) const {
    const int v = LeadingNumber(text);
    if (v >= maximum)
        return {maximum, QString::number(maximum), maximum};
    if (v == 0)
        return {0, offWord_(), 0};
    return {v, text, v};
}

NumericRule::Commit PlainRule::commit(const QString& text) const {
    int v = LeadingNumber(text);
    if (v > keepUpTo_)
        v = maximum;
    return {v, QString::number(v), v};
}

// --- NumericField ---

NumericField::NumericField(QLineEdit* box, UpDownButtons* upDown, std::unique_ptr<NumericRule> rule)
    : Field(box), box_(box), upDown_(upDown), rule_(std::move(rule)) {
    upDown_->attachTo(box_);
    connect(upDown_, &UpDownButtons::upClicked, this, &NumericField::upClicked);
    connect(upDown_, &UpDownButtons::downClicked, this, &NumericField::downClicked);
}

void NumericField::load(int position, const QString& text) {
    upDown_->setPosition(position);
    box_->setText(text);
    markStored();
}

void NumericField::commit() {
    const NumericRule::Commit c = rule_->commit(box_->text());
    if (box_->text() != c.text)
        box_->setText(c.text);
    upDown_->setPosition(c.position);
    emit committed(c.stored);
}

void NumericField::show(int position) {
    position = std::clamp(position, rule_->minimum, rule_->maximum);
    box_->setText(rule_->display(position));
    upDown_->setPosition(position);
    selectAll();
}

void NumericField::stepUp() {
    markEdited();
    show(rule_->keyStep(box_->text(), upDown_->position(), true));
}

void NumericField::stepDown() {
    markEdited();
    show(rule_->keyStep(box_->text(), upDown_->position(), false));
}

void NumericField::upClicked() {
    markEdited();
    show(rule_->clickStep(box_->text(), upDown_->position(), true));
    box_->setFocus(Qt::OtherFocusReason);
}

void NumericField::downClicked() {
    markEdited();
    show(rule_->clickStep(box_->text(), upDown_->position(), false));
    box_->setFocus(Qt::OtherFocusReason);
}

void NumericField::selectAll() {
    box_->setSelection(0, static_cast<int>(box_->text().size()));
}

bool NumericField::keyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        stepUp();
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        stepDown();
        return true;
    }
    if (IsEditingKey(event))
        return false;
    const QString t = event->text();
    const QChar c = t.front();
    if (t.size() == 1 && rule_->accepts(c))
        return box_->text().size() >= rule_->maxLength && !box_->hasSelectedText();
    return true;
}

void NumericField::gotFocus(Qt::FocusReason reason) {
    if (reason != Qt::MouseFocusReason) // a click places the caret where it falls
        selectAll();
}

// --- CheckField ---

CheckField::CheckField(QCheckBox* box) : Field(box), box_(box) {
    connect(box_, &QCheckBox::toggled, this, &CheckField::changed);
}

bool CheckField::value() const {
    return box_->isChecked();
}

void CheckField::setValue(bool on) {
    box_->setChecked(on);
}

void CheckField::showValue(bool on) {
    const QSignalBlocker block(box_);
    box_->setChecked(on);
}

void CheckField::commit() {
    emit committed(box_->isChecked() ? 1 : 0);
}

// --- ListField ---

ListField::ListField(QComboBox* list) : Field(list), list_(list) {
    list_->setInsertPolicy(QComboBox::NoInsert);
    connect(list_, &QComboBox::currentIndexChanged, this, &ListField::changed);
}

void ListField::addItems(const QStringList& items) {
    const QSignalBlocker block(list_);
    const int before = list_->currentIndex();
    list_->addItems(items);
    list_->setCurrentIndex(before); // adding the first item would select it
}

void ListField::clearItems() {
    const QSignalBlocker block(list_);
    list_->clear();
}

int ListField::listIndex() const {
    return list_->currentIndex();
}

void ListField::setListIndex(int index) {
    list_->setCurrentIndex(index >= 0 && index < list_->count() ? index : -1);
}

void ListField::commit() {
    emit committed(list_->currentIndex());
}

// --- CodeField ---

CodeField::CodeField(QLineEdit* box, int maxLength, std::function<QChar(QChar)> map)
    : Field(box), box_(box), maxLength_(maxLength), map_(std::move(map)) {
    setCommitOnLeave(false);
    box_->setValidator(new FilterValidator(this, box_));
    box_->setAcceptDrops(false); // a drop would bypass the focus
    connect(box_, &QLineEdit::textChanged, this, &CodeField::changed);
}

QString CodeField::filtered(const QString& text) const {
    QString out;
    for (QChar c : text) {
        const QChar kept = map_(c);
        if (!kept.isNull() && out.size() < maxLength_)
            out += kept;
    }
    return out;
}

bool CodeField::keyPress(QKeyEvent* event) {
    if (IsEditingKey(event) || (event->modifiers() & Qt::ControlModifier))
        return false; // the validator keeps what a paste may put in
    const QString t = event->text();
    const QChar c = t.front();
    const QChar kept = t.size() == 1 ? map_(c) : QChar();
    if (kept.isNull() || (box_->text().size() >= maxLength_ && !box_->hasSelectedText()))
        return true;
    if (kept != c) {
        box_->insert(QString(kept));
        return true;
    }
    return false;
}

void CodeField::gotFocus(Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason)
        QTimer::singleShot(0, box_, [this] { box_->selectAll(); });
    else
        box_->selectAll();
    emit focused();
}

} // namespace karvo
