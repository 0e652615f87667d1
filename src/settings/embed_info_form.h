#pragma once

#include "frame/editor_window.h"

#include <array>

class QFrame;
class QLineEdit;

namespace karvo {

class CodeField;

// The embedded message editor: the radio's two message lines of up to 32 single-byte characters.
class EmbedInfoForm : public EditorWindow {
    Q_OBJECT
public:
    explicit EmbedInfoForm(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    QLineEdit* txtMsg(int i) const;
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text(StringId id) const;
    void storeLine(int i);

    QFrame* picEmbeddedMsg_;
    std::array<CodeField*, 2> txtMsg_{};
    QPushButton* cmdHelp_;
};

} // namespace karvo
