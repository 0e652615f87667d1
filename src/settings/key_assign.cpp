/*
 * Builds the key assignment window: two lists, one for each programmable side key, plus a drawn
 * side view of the radio that paints one key red. The constructor places every control in twips on
 * a boxed frame and wires each list's commit to write a function byte through the key view into
 * the document image. Load fills both lists with the function names, selects the stored functions
 * and focuses the first list. From then on the window's event filter moves the red key to
 * whichever list receives focus. Unloading tells every field to stop committing before the base
 * class unloads.
 */
#include "settings/key_assign.h"

#include "frame/fields.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace karvo {

using platform::Twips;

namespace {

// The window's inner size: the design's 6600 x 4905 twips less its frame and title.
constexpr int InnerWidth = 6480;
// Adding the frame and title back gives the design size: 6480 + 120 = 6600 wide and 4495 + 410 =
// 4905 high.
constexpr int InnerHeight = 4495;
// The picture is 111 x 256 pixels at the design's resolution.
constexpr int PictureWidthTw = 1665;
// At 15 twips per design pixel: 111 x 15 = 1665 and 256 x 15 = 3840.
constexpr int PictureHeightTw = 3840;

} // namespace

// --- KeyPicture ---

KeyPicture::KeyPicture(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Not marked opaque, so whatever lies behind the widget shows through wherever paintEvent
    // draws nothing, as with a key of -1.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void KeyPicture::setKey(int key) {
    // Repaints only on a real change, so repeated focus-ins on the same list schedule no extra
    // update.
    if (key == key_)
        return;
    key_ = key;
    update();
}

QSize KeyPicture::sizeHint() const {
    return {Twips::toPx(PictureWidthTw), Twips::toPx(PictureHeightTw)};
}

void KeyPicture::paintEvent(QPaintEvent*) {
    // The starting value -1 leaves the widget unpainted.
    if (key_ < 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 111 x 256 grid and scaled to the widget.
    p.scale(width() / 111.0, height() / 256.0);
    p.fillRect(QRectF(0, 0, 111, 256), Qt::white);

    const QColor body(60, 60, 64), edge(20, 20, 22), face(96, 96, 102);
    // Antenna, knobs, body and belt clip seen from the side.
    p.setPen(QPen(edge, 1));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(58, 4, 12, 62), 5, 5);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(36, 44, 14, 20), 3, 3);
    p.drawRoundedRect(QRectF(74, 50, 14, 14), 3, 3);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(28, 62, 66, 188), 10, 10);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(86, 96, 10, 120), 4, 4); // belt clip
    p.setPen(QPen(QColor(130, 130, 136), 1));
    for (int y = 160; y <= 236; y += 8)
        p.drawLine(QPointF(36, y), QPointF(80, y)); // battery ribs

    // PTT bar and the two side keys on the front edge.
    p.setPen(QPen(edge, 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(20, 84, 10, 40), 3, 3);
    // Upper key first (index 0, PF1), lower key second (index 1, PF2); key_ picks which one is
    // filled red.
    const QRectF keys[2] = {QRectF(20, 132, 10, 16), QRectF(20, 154, 10, 16)};
    for (int i = 0; i < 2; ++i) {
        p.setBrush(i == key_ ? QColor(220, 20, 20) : face);
        p.drawRoundedRect(keys[i], 3, 3);
    }
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(QColor(200, 20, 20));
    // The digit sits beside the highlighted key: key_ 0 writes "1" at the upper key, and any other
    // value writes "2" at the lower one.
    p.drawText(QRectF(0, keys[key_ == 0 ? 0 : 1].top(), 19, 16), Qt::AlignCenter,
               key_ == 0 ? QStringLiteral("1") : QStringLiteral("2"));
}

// --- KeyAssign ---

KeyAssign::KeyAssign(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryKeyAssign, StringId::KeyAssignment, parent) {
    setObjectName("KeyAssign");
    delete layout(); // every control has its own place
    picKeyAssign_ = new QFrame(this);
    picKeyAssign_->setObjectName("picKeyAssign");
    picKeyAssign_->setFrameShape(QFrame::Box);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* l = new QLabel(i == 0 ? QStringLiteral("PF1") : QStringLiteral("PF2"), picKeyAssign_);
        l->setObjectName(i == 0 ? "lblKey0" : "lblKey1");
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Twips::place(l, 60, 400 + 600 * i, 435, 315);
        lblKey_[k] = l;
        auto* c = new QComboBox(picKeyAssign_);
        c->setObjectName(i == 0 ? "cboKey0" : "cboKey1");
        Twips::place(c, 594, 400 + 600 * i, 3715, 315);
        // Help ids 4301 for PF1 and 4302 for PF2.
        c->setProperty("helpContext", 4301 + i);
        // The window filters each list's events so that its focus-ins move the picture's red key.
        c->installEventFilter(this);
        cboKey_[k] = new ListField(c);
        // index is the list position; KeyFunctionByte turns it into the byte to store, or into
        // nothing.
        connect(cboKey_[k], &ListField::committed, this, [this, i](int index) {
            // A byte with no item stays as it is.
            if (const auto byte = KeyFunctionByte(index))
                view_.key(i).set(document_.image, *byte);
        });
    }
    QPushButton* close = closeButton();
    close->setParent(picKeyAssign_);
    Twips::place(close, 1320, 3850, 1090, 375);
    close->setProperty("helpContext", 4300);
    cmdHelp_ = new QPushButton(picKeyAssign_);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 2520, 3850, 1090, 375);
    cmdHelp_->setProperty("helpContext", 4300);

    picKey_ = new KeyPicture(this);
    picKey_->setObjectName("picKey");
    // Only the top-left corner comes from the twips rectangle; the size is the picture's own hint,
    // 1665 x 3840 twips.
    picKey_->setGeometry(QRect(Twips::rect(4482, 413, 0, 0).topLeft(), picKey_->sizeHint()));
    // The picture is a sibling of the frame under the window, so raising keeps it stacked above
    // the frame.
    picKey_->raise();

    setTabOrder(cboKey_[0]->control(), cboKey_[1]->control());
    setTabOrder(cboKey_[1]->control(), close);
    setTabOrder(close, cmdHelp_);
    resize(sizeHint());
}

QString KeyAssign::text(StringId id) const {
    return str(id, session_.languageChinese);
}

QSize KeyAssign::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

void KeyAssign::Load() {
    EditorWindow::Load();
    cmdHelp_->hide();
    cmdHelp_->setText(text(StringId::Help));
    QStringList items;
    // Item i is the name of function i, the same index that KeyFunctionIndex gives for a stored
    // byte and that KeyFunctionByte maps back on commit.
    for (int i = 0; i < KeyFunctionCount; ++i)
        items << text(static_cast<StringId>(KeyFunctionStringId(i)));
    for (ListField* list : cboKey_)
        list->addItems(items);
    for (int i = 0; i < 2; ++i)
        cboKey_[static_cast<std::size_t>(i)]->setListIndex(
            KeyFunctionIndex(view_.key(i).get(document_.image)));
    cboKey_[0]->control()->setFocus(Qt::TabFocusReason);
    picKey_->setKey(0); // a hidden window's list gets its focus without a focus-in of its own
    // Inside an MDI frame, the frame is refitted to the window's size hint.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

bool KeyAssign::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        // Focus coming back from a closed popup, such as the list's own drop-down, leaves the key
        // alone; focus arriving for any other reason moves the red key to the list that took it.
        if (r != Qt::PopupFocusReason)
            for (int i = 0; i < 2; ++i)
                if (watched == cboKey_[static_cast<std::size_t>(i)]->control())
                    picKey_->setKey(i);
    }
    // The event is never consumed here; it always goes on to the base filter.
    return EditorWindow::eventFilter(watched, event);
}

void KeyAssign::UnloadStep() {
    // Every field under the window stops committing before the base class runs its unload step.
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

void KeyAssign::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    if (isMinimized())
        return;
    // A maximised MDI frame drops the box border; the frame ends 20 twips short of the window's
    // right and bottom edges.
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    picKeyAssign_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    // std::max holds the size at 0 when the window is smaller than the margin.
    picKeyAssign_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

} // namespace karvo
