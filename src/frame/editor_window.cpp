#include "frame/editor_window.h"

#include "platform/text.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvo {

EditorWindow::EditorWindow(const EditorContext& context, int entry, StringId captionId, QWidget* parent)
    : QWidget(parent), document_(context.state.document), session_(context.state.session),
      cursor_(context.state.cursor), state_(context.state), windowMenu_(context.windowMenu),
      bench_(context.bench), entry_(entry), captionId_(captionId), cmdClose_(new QPushButton(this)) {
    cmdClose_->setObjectName("cmdClose");
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(cmdClose_, 0, Qt::AlignHCenter);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdCloseClick(); });
}

void EditorWindow::Load() {
    setWindowTitle(str(captionId_, session_.languageChinese));
    cmdClose_->setText(str(StringId::Close, session_.languageChinese));
}

void EditorWindow::Activate() {
    windowMenu_.CheckWindowItem(entry_);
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

} // namespace karvo
