#pragma once

#include "frame/window_menu.h"
#include "model/document.h"
#include "model/session.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QWidget>

class QPushButton;

namespace karvo {

// The tree control of the navigation window: reports node clicks, double-clicks anywhere on it
// and Enter.
class NavigationTree : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;

signals:
    void nodeClicked();
    // `duringPress`: the second press of the double-click was delivered just before it.
    void doubleClicked(bool duringPress);
    void enterPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

// The navigation tree: a root named after the radio family and band and one node per editor
// window; a double-click or Enter opens the node's editor and takes the focus back.
class TreeViewForm : public QWidget {
    Q_OBJECT
public:
    TreeViewForm(const Session& session, const Document& document, WindowMenu& windows,
                 QWidget* parent = nullptr);

    Q_INVOKABLE void Load();
    void OpenSelectedNode();

    NavigationTree* tree() const { return treView_; }
    QTreeWidgetItem* node(const QString& key) const;
    bool nodeClickedFlag() const { return nodeClicked_; }

    static constexpr int PictureSize = 15;
    // The tree's two pictures: 1 for the root, 2 for the editor nodes.
    static QPixmap picture(int number);

    // "KARVO (VHF)" / "KARVO (UHF)" for the family's models, else empty.
    static QString RootText(std::uint8_t modelCode, std::uint8_t bandCode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void NodeClick();
    void DblClick(bool duringPress);
    void cmdCloseClick();

    const Session& session_;
    const Document& document_;
    WindowMenu& windowMenu_;
    NavigationTree* treView_;
    QPushButton* cmdClose_;
    QPushButton* cmdHelp_;
    bool nodeClicked_ = false;
    quint32 nodeClickTick_ = 0;
    // The two values before the latest node click: the second press of a double-click is not a
    // node click of its own.
    bool clickedBefore_ = false;
    quint32 tickBefore_ = 0;
};

} // namespace karvo
