#pragma once

#include "frame/editor_window.h"
#include "model/key_functions_view.h"

#include <array>

class QFrame;
class QLabel;

namespace karvo {

class ListField;

// The side view of the radio with one side key drawn red: 0 the upper key (PF1), 1 the lower key
// (PF2), -1 no picture.
class KeyPicture : public QWidget {
    Q_OBJECT
public:
    explicit KeyPicture(QWidget* parent = nullptr);
    int key() const { return key_; }
    void setKey(int key);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int key_ = -1;
};

// The key assignment editor: one function for each of the two programmable side keys.
class KeyAssign : public EditorWindow {
    Q_OBJECT
public:
    explicit KeyAssign(const EditorContext& context, QWidget* parent = nullptr);

    void Load() override;
    ListField* cboKey(int i) const { return cboKey_.at(i == 0 ? 0 : 1); }
    KeyPicture* picKey() const { return picKey_; }
    QSize sizeHint() const override;

protected:
    void UnloadStep() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text(StringId id) const;

    KeyFunctionsView view_;
    QFrame* picKeyAssign_;
    std::array<QLabel*, 2> lblKey_{};
    std::array<ListField*, 2> cboKey_{};
    KeyPicture* picKey_;
    QPushButton* cmdHelp_;
};

} // namespace karvo
