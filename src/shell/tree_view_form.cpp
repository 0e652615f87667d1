/*
 * Builds the navigation window: a tree whose root is labelled from the radio image's model and
 * band codes, with one child per row of kNodes, each item carrying its key in Qt::UserRole.
 * NavigationTree turns mouse presses, double-clicks and Enter into signals. TreeViewForm records
 * the time of each node click, and a double-click soon after a recorded click, or Enter, opens the
 * matching editor through WindowMenu and brings the tree back to the front. Closing by the button
 * or by the frame clears the tree's open flag in WindowMenu.
 */
#include "shell/tree_view_form.h"

#include "model/captions.h"
#include "platform/clock.h"
#include "platform/help_service.h"
#include "platform/text.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>

namespace karvo {

namespace {
using platform::Twips;

// The editor nodes: key, caption string, Window entry.
struct NodeRow {
    // Stored in each child's UserRole and matched by node() and OpenSelectedNode; the root carries
    // "R", which no row has, so opening the root opens no editor.
    const char* key;
    StringId stringId;
    int entry;
};
// The rows' order is the order of the root's children in the tree.
constexpr NodeRow kNodes[] = {
    {"C1", StringId::ChannelInformation, EntryChannel},
    {"C2", StringId::WindowOptionalFeatures, EntryOptional},
    {"C3", StringId::WindowKeyAssignment, EntryKeyAssign},
    {"C4", StringId::WindowScanInformation, EntryScan},
    {"C7", StringId::WindowTestFrequency, EntryTestChannel},
    {"C8", StringId::WindowEmbeddedMessage, EntryEmbedInfo},
};

// Longest gap, in clock milliseconds, between the recorded node click and the double-click for the
// double-click to open an editor.
constexpr quint32 DoubleClickLimitMs = 500;

// Picture 1, the root: a hand-held radio.
void drawRadio(QPainter& p) {
    // Coordinates are pixels inside the PictureSize (15) square pixmap; thin pens and antialiasing
    // keep the strokes sharp at that size.
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(QRectF(4, 0.5, 1.5, 4.5)); // antenna
    p.drawRoundedRect(QRectF(3, 4.5, 9, 10), 1.5, 1.5);
    p.setBrush(QColor(140, 200, 230));
    p.drawRect(QRectF(4.5, 6, 6, 3));
    p.setPen(QPen(QColor(160, 160, 160), 0.8));
    // Three speaker lines, at y 10.5, 12 and 13.5.
    for (double y = 10.5; y < 14; y += 1.5)
        p.drawLine(QPointF(5, y), QPointF(10, y));
}

// Picture 2, an editor: a sheet with lines of settings.
void drawSheet(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 10, 12));
    p.setPen(QPen(QColor(50, 90, 180), 1.0));
    // Three setting lines, at y 4.5, 7 and 9.5.
    for (double y = 4.5; y < 12; y += 2.5)
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
}

} // namespace

// Any number other than 1 or 2 gives a transparent pixmap with nothing drawn on it.
QPixmap TreeViewForm::picture(int number) {
    QPixmap pixmap(PictureSize, PictureSize);
    // A new QPixmap's contents are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (number == 1)
        drawRadio(p);
    else if (number == 2)
        drawSheet(p);
    return pixmap;
}

void NavigationTree::mousePressEvent(QMouseEvent* event) {
    // The hit test runs before the base handler, so it reflects the item under the pointer at the
    // moment of the press.
    const bool onNode = itemAt(event->position().toPoint()) != nullptr;
    QTreeWidget::mousePressEvent(event);
    // Set after the base handler has made the pressed item current; a press on empty space clears
    // the flag and emits nothing.
    pressed_ = onNode;
    if (onNode)
        emit nodeClicked();
}

void NavigationTree::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    QTreeWidget::mouseReleaseEvent(event);
}

void NavigationTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // pressed_ is true only between a press on a node and the next release or double-click, so
    // true here means a press came without a release since.
    const bool duringPress = pressed_;
    pressed_ = false;
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClicked(duringPress);
}

void NavigationTree::keyPressEvent(QKeyEvent* event) {
    // Return and Enter never reach the base handler, so its own handling of those keys does not
    // run.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// The tree and buttons are children of the form and are deleted with it; session, document and
// window menu are held by reference and must outlive the form.
TreeViewForm::TreeViewForm(const Session& session, const Document& document, WindowMenu& windows,
                           QWidget* parent)
    : QWidget(parent), session_(session), document_(document), windowMenu_(windows),
      treView_(new NavigationTree(this)), cmdClose_(new QPushButton(this)), cmdHelp_(new QPushButton(this)) {
    setObjectName("TreeViewForm");
    setProperty("fixedFrame", true); // single border with a close box only
    treView_->setObjectName("treView");
    cmdClose_->setObjectName("cmdClose");
    cmdHelp_->setObjectName("cmdHelp");
    treView_->setHeaderHidden(true);
    // No edit triggers, so a double-click never starts editing an item's caption.
    treView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treView_->setIconSize(QSize(PictureSize, PictureSize));
    // Twips::rect converts these design positions from twips to pixels.
    treView_->setGeometry(Twips::rect(165, 165, 2950, 3045));
    cmdClose_->setGeometry(Twips::rect(3370, 2400, 1100, 370));
    cmdHelp_->setGeometry(Twips::rect(3370, 2845, 1100, 370));
    setTabOrder(treView_, cmdClose_);
    connect(treView_, &NavigationTree::nodeClicked, this, &TreeViewForm::NodeClick);
    connect(treView_, &NavigationTree::doubleClicked, this, &TreeViewForm::DblClick);
    connect(treView_, &NavigationTree::enterPressed, this, &TreeViewForm::OpenSelectedNode);
    connect(cmdClose_, &QPushButton::clicked, this, &TreeViewForm::cmdCloseClick);
    // The language is read when the button is clicked, not when it is connected.
    connect(cmdHelp_, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(this, "treeview", session_.languageChinese); });
}

// Other model codes give an empty string, leaving the root without text. Band 0x09 gives "KARVO
// (VHF)"; 0x0A and above give "KARVO (UHF)".
QString TreeViewForm::RootText(std::uint8_t modelCode, std::uint8_t bandCode) {
    if (modelCode != 0xF8 && modelCode != 0xF9 && modelCode != 0xFC)
        return {};
    return bandCode < 0x0A ? "KARVO (VHF)" : "KARVO (UHF)";
}

void TreeViewForm::Load() {
    const bool chinese = session_.languageChinese;
    cmdHelp_->hide();
    // The form's size is fixed, so the frame cannot resize it.
    setFixedSize(Twips::toPx(4755), Twips::toPx(3795));
    setWindowTitle(str(StringId::TreeView, chinese));
    cmdClose_->setText(str(StringId::Close, chinese));
    cmdHelp_->setText(str(StringId::Help, chinese));

    // clear() deletes every earlier item, so pointers taken from node() before a reload must not
    // be used after it.
    treView_->clear();
    auto* root =
        new QTreeWidgetItem(treView_, {RootText(document_.image.modelCode(), document_.image.bandCode())});
    root->setData(0, Qt::UserRole, "R");
    root->setIcon(0, QIcon(picture(1)));
    for (const auto& row : kNodes) {
        auto* item = new QTreeWidgetItem(root, {str(row.stringId, chinese)});
        item->setData(0, Qt::UserRole, QString(row.key));
        item->setIcon(0, QIcon(picture(2)));
    }
    treView_->expandItem(root);
    treView_->setCurrentItem(root);
    // Click state is reset, so after each load the first double-click only opens an editor once a
    // node click has been recorded after it.
    nodeClicked_ = false;
    nodeClickTick_ = platform::Clock::current().tickMs();
}

// Walks every item depth-first and returns the first whose key matches, or null when none does.
QTreeWidgetItem* TreeViewForm::node(const QString& key) const {
    for (QTreeWidgetItemIterator it(treView_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// Saves the state before this click, so DblClick can undo the click recorded by a double-click's
// own second press.
void TreeViewForm::NodeClick() {
    clickedBefore_ = nodeClicked_;
    tickBefore_ = nodeClickTick_;
    nodeClickTick_ = platform::Clock::current().tickMs();
    nodeClicked_ = true;
}

// With duringPress the press just recorded is rolled back. Example: a click at tick 1000, a second
// press at 1300 (saved 1000, recorded 1300), DblClick(true) restores 1000; at 1320 the gap is 320
// < 500 and the node opens. Had the first click been at 600, the gap of 720 would open nothing.
void TreeViewForm::DblClick(bool duringPress) {
    if (duringPress) {
        nodeClicked_ = clickedBefore_;
        nodeClickTick_ = tickBefore_;
    }
    const quint32 now = platform::Clock::current().tickMs();
    if (nodeClicked_ && platform::Clock::elapsed(nodeClickTick_, now) < DoubleClickLimitMs)
        OpenSelectedNode();
}

void TreeViewForm::OpenSelectedNode() {
    // With no current item the key is empty and matches no row.
    const QTreeWidgetItem* selected = treView_->currentItem();
    const QString key = selected ? selected->data(0, Qt::UserRole).toString() : QString();
    for (const auto& row : kNodes) {
        if (key != QLatin1String(row.key))
            continue;
        // The entry is marked open and its menu item shown if hidden before its window is shown.
        windowMenu_.setOpen(row.entry, true);
        if (!windowMenu_.entry(row.entry).visible)
            windowMenu_.ShowWindowItem(row.entry);
        windowMenu_.showWindow(row.entry);
        break;
    }
    // These steps run for every key, including the root's and an empty key.
    windowMenu_.setMenuVisible(true);
    // The tree takes the focus back, in front of the editor just opened.
    windowMenu_.showWindow(WindowHost::TreeIndex);
    treView_->setFocus();
}

void TreeViewForm::cmdCloseClick() {
    // The open flag is cleared before the idle check, so the check sees the tree as closed.
    windowMenu_.setTreeOpen(false);
    windowMenu_.HideWindowMenuIfIdle();
    windowMenu_.unloadWindow(WindowHost::TreeIndex);
}

// A close from the frame runs the button's first two steps, without unloading the window, and lets
// the close go ahead.
void TreeViewForm::closeEvent(QCloseEvent* event) {
    windowMenu_.setTreeOpen(false);
    windowMenu_.HideWindowMenuIfIdle();
    event->accept();
}

} // namespace karvo
