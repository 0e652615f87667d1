#include "settings/embed_info_form.h"

#include "frame/fields.h"
#include "model/embedded_message_view.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QFont>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace karvo {

using platform::Twips;

namespace {

// The window's inner size: the design's 4965 x 2505 twips less its frame and title.
constexpr int InnerWidth = 4845;
constexpr int InnerHeight = 2095;

// A line keeps only characters with a single-byte code of their own; typed or pasted alike.
QChar messageCharacter(QChar c) {
    return IsMessageCharacter(c.unicode()) ? c : QChar();
}

} // namespace

EmbedInfoForm::EmbedInfoForm(const EditorContext& context, QWidget* parent)
    : EditorWindow(context, EntryEmbedInfo, StringId::WindowEmbeddedMessage, parent) {
    setObjectName("EmbedInfoForm");
    delete layout(); // every control has its own place
    picEmbeddedMsg_ = new QFrame(this);
    picEmbeddedMsg_->setObjectName("picEmbeddedMsg");
    picEmbeddedMsg_->setFrameShape(QFrame::Box);
    // The message boxes use the common Chinese serif face where the system has one.
    QFont messageFont(QStringList{QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                                  QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")});
    messageFont.setPointSizeF(9.75);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(picEmbeddedMsg_);
        box->setObjectName(i == 0 ? "txtMsg0" : "txtMsg1");
        Twips::place(box, 160, 460 + 390 * i, 4500, 320);
        box->setProperty("helpContext", 4800);
        box->setFont(messageFont);
        // The boxes keep their context menu: a paste from it is cut by the line's rule as well.
        auto* field = new CodeField(box, EmbeddedMessageView::lineLength, messageCharacter);
        field->setCommitOnLeave(true);
        connect(field, &CodeField::committed, this, [this, i] { storeLine(i); });
        txtMsg_[static_cast<std::size_t>(i)] = field;
    }
    QPushButton* close = closeButton();
    close->setParent(picEmbeddedMsg_);
    Twips::place(close, 1920, 1450, 1100, 370);
    close->setProperty("helpContext", 4800);
    cmdHelp_ = new QPushButton(picEmbeddedMsg_);
    cmdHelp_->setObjectName("cmdHelp");
    Twips::place(cmdHelp_, 3530, 1450, 1100, 370);
    cmdHelp_->setProperty("helpContext", 4800);
    setTabOrder(txtMsg(0), txtMsg(1));
    setTabOrder(txtMsg(1), close);
    setTabOrder(close, cmdHelp_);
    resize(sizeHint());
}

QString EmbedInfoForm::text(StringId id) const {
    return str(id, session_.languageChinese);
}

QLineEdit* EmbedInfoForm::txtMsg(int i) const {
    return txtMsg_.at(i == 0 ? 0 : 1)->box();
}

QSize EmbedInfoForm::sizeHint() const {
    return {Twips::toPx(InnerWidth), Twips::toPx(InnerHeight)};
}

void EmbedInfoForm::Load() {
    EditorWindow::Load();
    cmdHelp_->hide();
    cmdHelp_->setText(text(StringId::Help));
    for (int i = 0; i < 2; ++i)
        txtMsg(i)->setText(qs(EmbeddedMessageLine(document_.image, i + 1)));
    txtMsg(0)->setFocus(Qt::TabFocusReason);
    txtMsg(0)->selectAll(); // a hidden window's box gets its focus without a focus-in of its own
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
}

void EmbedInfoForm::storeLine(int i) {
    QLineEdit* box = txtMsg(i);
    const QString stored = qs(StoreEmbeddedMessageLine(document_.image, i + 1, ss(box->text())));
    if (stored != box->text())
        box->setText(stored);
}

void EmbedInfoForm::UnloadStep() {
    for (Field* field : findChildren<Field*>())
        field->stopCommitting();
    EditorWindow::UnloadStep();
}

void EmbedInfoForm::resizeEvent(QResizeEvent* event) {
    EditorWindow::resizeEvent(event);
    if (isMinimized())
        return;
    const bool maximised = parentWidget() && parentWidget()->isMaximized();
    picEmbeddedMsg_->setFrameShape(maximised ? QFrame::NoFrame : QFrame::Box);
    const int margin = Twips::toPx(20);
    picEmbeddedMsg_->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

} // namespace karvo
