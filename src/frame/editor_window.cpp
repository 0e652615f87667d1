#include "frame/editor_window.h"

#include "frame/fields.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvo {

EditorWindow::EditorWindow(const EditorContext& context, int entry, StringId captionId, QWidget* parent)
    : QWidget(parent), document_(context.document), session_(context.session),
      windowMenu_(context.windowMenu), bench_(context.bench), entry_(entry), captionId_(captionId),
      cmdClose_(new QPushButton(this)) {
    cmdClose_->setObjectName("cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(cmdClose_, 0, Qt::AlignHCenter);
    connect(cmdClose_, &QPushButton::clicked, this, &EditorWindow::closePressed);
    connect(&bench_.imageChanges(), &ImageChanges::changed, this, [this](ImageArea area, const QObject* by) {
        if (by != this && windowMenu_.isOpen(entry_))
            ShowImageChange(area);
    });
}

void EditorWindow::Load() {
    setWindowTitle(str(captionId_, session_.languageChinese));
    cmdClose_->setText(str(StringId::Close, session_.languageChinese));
}

void EditorWindow::Activate() {
    windowMenu_.CheckWindowItem(entry_);
}

void EditorWindow::closePressed() {
    // A field still holding the focus (the access key does not move it) is left as any leaving
    // does; a text it refuses keeps the focus in its box and the window open.
    if (!Field::CommitFocusedField(this))
        return;
    cmdCloseClick();
}

void EditorWindow::cmdCloseClick() {
    windowMenu_.HideWindowItem(entry_);
    windowMenu_.unloadWindow(entry_);
}

void EditorWindow::UnloadStep() {
    windowMenu_.HideWindowItem(entry_);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    UnloadStep();
    event->accept();
}

bool EditorWindow::focusNextPrevChild(bool next) {
    // Qt's own walk would also stop at an up-down, which hands the focus on to its box from
    // wherever the up-down stands in the focus chain, and so cut the ring short.
    QWidget* focus = focusWidget();
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    return Field::FocusNextInWindow(focus, next);
}

} // namespace karvo
