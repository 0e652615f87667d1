/*
 * Checks that a window's contents fit: each text is drawn whole inside the space its control gives
 * it, each control lies inside the window, no two controls overlap and the window lies inside the
 * work area. collect walks the widget tree once, sorting the visible widgets into leaf controls
 * and the containers it descends into. Finder measures each widget's text with its own font and
 * style metrics and gathers each problem as a line naming the widget. WindowFitProblems runs these
 * checks in turn and returns all problems, empty when everything fits.
 */
#include "window_fit.h"

#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

namespace karvo::test {

namespace {

// A problem names its widget by object name, or "-" when it has none, followed by its class in
// brackets.
QString nameOf(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty())
        name = "-";
    return QStringLiteral("%1 (%2)").arg(name, QString::fromLatin1(w->metaObject()->className()));
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Widgets that draw their own insides: checked as one control, their children not visited.
bool isCompound(const QWidget* w) {
    // Table and list views are scroll areas and so count here. Their own labels are checked by
    // Finder::table instead of by the walk.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

bool isContainer(const QWidget* w) {
    // A label or compound widget is never a container. Any other widget with at least one child
    // widget is one, even when all its children are hidden.
    if (isCompound(w) || qobject_cast<const QLabel*>(w))
        return false;
    for (const QObject* c : w->children())
        if (c->isWidgetType())
            return true;
    return false;
}

// A label that shows nothing at all.
bool isBlank(const QWidget* w) {
    const auto* label = qobject_cast<const QLabel*>(w);
    // A blank label is left out of the walk altogether, so an empty spacer label never counts as
    // overlapping a control.
    return label && label->text().isEmpty() && label->pixmap().isNull() &&
           label->frameShape() == QFrame::NoFrame;
}

QString plainText(const QLabel* label) {
    const QString text = label->text();
    // Rich text is measured as the plain text it renders, so tags and entities add no width.
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

// Gathers the problems of one check. Each method measures one kind of widget and hands each of its
// texts, with the area it is drawn in, to line.
struct Finder {
    QStringList problems;

    void fail(const QWidget* w, const QString& what) { problems << nameOf(w) + ": " + what; }

    // A single line of text drawn in `area` with `align`: its advance and its ink must lie inside.
    void line(const QWidget* w, const QFont& font, const QString& text, const QRect& area,
              Qt::Alignment align, const QString& where = {}) {
        if (text.isEmpty())
            return;
        const QFontMetrics fm(font);
        // A bounding box inside a huge rectangle gives the text's natural size. With
        // TextShowMnemonic, the access key's '&' takes no width, and a text of several lines
        // yields its widest line and its full height.
        const QRect box = fm.boundingRect(QRect(0, 0, 100000, 100000),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, text);
        const QString label = where.isEmpty() ? QString() : where + " ";
        if (box.width() > area.width())
            fail(w, QStringLiteral("%1\"%2\" is %3 px wide in %4 px")
                        .arg(label, text)
                        .arg(box.width())
                        .arg(area.width()));
        // Vertically: the lines are placed as the alignment says; the ink of the first and last line
        // must stay inside.
        int top = 0;
        // The block's top row follows the alignment: at the bottom, centred when neither top nor
        // bottom is set, otherwise 0. Say a 16 px box is centred in an area 20 px high: top is 2.
        if (align & Qt::AlignBottom)
            top = area.height() - box.height();
        else if (!(align & Qt::AlignTop))
            top = (area.height() - box.height()) / 2;
        const QStringList lines = QString(text).remove('&').split('\n');
        const QRect inkFirst = fm.tightBoundingRect(lines.first());
        const QRect inkLast = fm.tightBoundingRect(lines.last());
        // The tight box's top lies above the baseline and is negative, so ascent plus it is the
        // first inked row. Going on with the example, an ascent of 13 and an ink top of -11 give
        // inkTop 4. A blank first or last line has no ink, so the baseline is used.
        const int inkTop = top + fm.ascent() + (lines.first().trimmed().isEmpty() ? 0 : inkFirst.top());
        const int inkBottom = top + (lines.size() - 1) * fm.lineSpacing() + fm.ascent() +
                              (lines.last().trimmed().isEmpty() ? 0 : inkLast.bottom());
        // Rows run from 0 to height - 1, so a row equal to the height is already outside.
        if (inkTop < 0 || inkBottom >= area.height())
            fail(w, QStringLiteral("%1\"%2\" needs rows %3 to %4 in %5 px height")
                        .arg(label, text)
                        .arg(inkTop)
                        .arg(inkBottom)
                        .arg(area.height()));
    }

    void label(const QLabel* l) {
        // A label showing a picture is not measured.
        if (!l->pixmap().isNull())
            return;
        const QString text = plainText(l);
        if (text.isEmpty())
            return;
        QRect area =
            l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
        int indent = l->indent();
        // A negative indent on a framed label is taken as half the width of 'x'. A centred label
        // keeps its whole area either way.
        if (indent < 0 && l->frameWidth() > 0)
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (indent > 0) {
            const Qt::Alignment a = l->alignment();
            if (a & Qt::AlignLeft)
                area.setLeft(area.left() + indent);
            else if (a & Qt::AlignRight)
                area.setRight(area.right() - indent);
        }
        // Wrapped text is checked by its wrapped size against the whole area. It returns before
        // the ink check in line.
        if (l->wordWrap()) {
            const QRect need =
                l->fontMetrics().boundingRect(area, int(l->alignment()) | Qt::TextWordWrap, text);
            if (need.height() > area.height() || need.width() > area.width())
                fail(l, QStringLiteral("wrapped \"%1\" needs %2 in %3")
                            .arg(text, rectText(need), rectText(area)));
            return;
        }
        line(l, l->font(), text, area, l->alignment());
    }

    void button(const QAbstractButton* b) {
        if (b->text().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QRect area;
        // Only push buttons, check boxes and radio buttons get a content rectangle from the style
        // here.
        if (qobject_cast<const QPushButton*>(b))
            area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        else if (qobject_cast<const QCheckBox*>(b))
            area = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        else if (qobject_cast<const QRadioButton*>(b))
            area = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        else
            return; // tool buttons show pictures
        // An icon takes its width plus a 4 px gap from the left of the text's area.
        if (!b->icon().isNull())
            area.setLeft(area.left() + b->iconSize().width() + 4);
        line(b, b->font(), b->text(), area, Qt::AlignVCenter);
    }

    void lineEdit(const QLineEdit* e) {
        // The frame and the text margins of the style's line edit.
        const int frame =
            e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
        // Two pixels are kept on each side inside the frame. displayText is measured, so a
        // password box is checked by its mask characters, not by what was typed.
        const QRect area = e->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
        line(e, e->font(), e->displayText(), area, Qt::AlignVCenter);
    }

    void comboBox(const QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const QRect area =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        // Every item is checked against the edit field, not only the current one, since any of
        // them can be chosen. Two pixels are kept on each side.
        for (int i = 0; i < c->count(); ++i)
            line(c, c->font(), c->itemText(i), area.adjusted(2, 0, -2, 0), Qt::AlignVCenter,
                 QStringLiteral("item"));
    }

    void groupBox(const QGroupBox* g) {
        if (g->title().isEmpty())
            return;
        // The title's advance plus 16 px must fit in the box's full width. Its height is not
        // checked.
        const int need = g->fontMetrics().size(Qt::TextShowMnemonic, g->title()).width() + 16;
        if (need > g->width())
            fail(g,
                 QStringLiteral("title \"%1\" needs %2 px in %3").arg(g->title()).arg(need).arg(g->width()));
    }

    void table(const QTableView* t) {
        const QAbstractItemModel* m = t->model();
        if (!m)
            return;
        const int headerMargin = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
        // Cells keep the focus frame's margin plus one pixel on each side. Headers keep the
        // style's header margin.
        const int cellMargin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
        const QHeaderView* top = t->horizontalHeader();
        const QHeaderView* side = t->verticalHeader();
        for (int c = 0; c < m->columnCount(); ++c) {
            // Hidden and zero-width columns show nothing and are skipped.
            if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                continue;
            const int width = t->columnWidth(c);
            if (top->isVisible()) {
                // The last row and column of a section are its border.
                const QRect area(headerMargin, 0, width - 2 * headerMargin, top->height() - 1);
                line(t, top->font(), m->headerData(c, Qt::Horizontal).toString(), area, Qt::AlignVCenter,
                     QStringLiteral("header %1").arg(c));
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                if (t->isRowHidden(r))
                    continue;
                // With the grid shown, the last pixel row of a row is the grid line.
                const QRect area(cellMargin, 0, width - 2 * cellMargin,
                                 t->rowHeight(r) - (t->showGrid() ? 1 : 0));
                QFont font = t->font();
                // A cell's own FontRole font, when it has one, takes the place of the table's
                // font.
                const QVariant f = m->index(r, c).data(Qt::FontRole);
                if (f.isValid())
                    font = f.value<QFont>();
                line(t, font, m->index(r, c).data().toString(), area, Qt::AlignVCenter,
                     QStringLiteral("cell %1,%2").arg(r).arg(c));
            }
        }
        // Row labels are measured against the vertical header's width, once for each visible row,
        // after all the columns.
        if (side->isVisible())
            for (int r = 0; r < m->rowCount(); ++r) {
                if (t->isRowHidden(r))
                    continue;
                const QRect area(headerMargin, 0, side->width() - 2 * headerMargin, t->rowHeight(r) - 1);
                line(t, side->font(), m->headerData(r, Qt::Vertical).toString(), area, Qt::AlignVCenter,
                     QStringLiteral("row label %1").arg(r));
            }
        // Labels laid over the grid (a corner title) are controls of their own.
        for (const QLabel* l : t->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisibleTo(t))
                label(l);
    }

    void list(const QListWidget* l) {
        // An item's text may take the viewport's width less 8 px.
        const int width = l->viewport()->width() - 8;
        for (int i = 0; i < l->count(); ++i) {
            const QString text = l->item(i)->text();
            const int need = l->fontMetrics().horizontalAdvance(text);
            // A too-wide item is a problem only when no horizontal scroll bar can ever bring it
            // into view.
            if (need > width && l->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                fail(l, QStringLiteral("item \"%1\" is %2 px wide in %3 px").arg(text).arg(need).arg(width));
        }
    }

    void text(const QWidget* w) {
        // The first matching type wins. Widgets of any other type have no text check.
        if (auto* l = qobject_cast<const QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            button(b);
        else if (auto* e = qobject_cast<const QLineEdit*>(w))
            lineEdit(e);
        else if (auto* c = qobject_cast<const QComboBox*>(w))
            comboBox(c);
        else if (auto* t = qobject_cast<const QTableView*>(w))
            table(t);
        else if (auto* l = qobject_cast<const QListWidget*>(w))
            list(l);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            groupBox(g);
    }
};

void collect(const QWidget* root, const QWidget* parent, QList<const QWidget*>& controls,
             QList<const QWidget*>& containers) {
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // Top-level windows owned by this one, widgets hidden within it and blank labels are left
        // out, together with all of their children.
        if (!w || w->isWindow() || !w->isVisibleTo(root) || isBlank(w))
            continue;
        // Anything that is not a container becomes a control and is not walked into. A container
        // is recorded and then walked.
        if (qobject_cast<const QMdiArea*>(w) || !isContainer(w)) {
            controls << w;
            continue;
        }
        containers << w;
        collect(root, w, controls, containers);
    }
}

QRect rectIn(const QWidget* root, const QWidget* w) {
    // The widget's full rectangle in the root's coordinates, mapped through every parent between
    // them.
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

bool related(const QWidget* a, const QWidget* b) {
    return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Where a text box draws its text, in the window's coordinates: a control laid over the rest of
// the box (an up-down control beside a number) hides nothing.
QRect textArea(const QWidget* root, const QLineEdit* e) {
    const QRect box = rectIn(root, e);
    // The text's advance plus 8 px, placed by the box's alignment, at the box's full height. A
    // right-aligned box at x 0 that is 100 px wide and shows a 30 px number gives x 61 to 98, so
    // an up-down control over its left part does not count. An empty box keeps an 8 px strip.
    const int width = e->fontMetrics().horizontalAdvance(e->displayText()) + 8;
    const Qt::Alignment a = e->alignment();
    if (a & Qt::AlignRight)
        return QRect(box.right() - width, box.top(), width, box.height());
    if (a & Qt::AlignHCenter)
        return QRect(box.center().x() - width / 2, box.top(), width, box.height());
    return QRect(box.left(), box.top(), width, box.height());
}

// The part of two controls that both draw on; a single row or column of pixels is the rounding of
// twips to pixels, not an overlap a user sees.
QRect sharedArea(const QWidget* root, const QWidget* a, const QWidget* b) {
    QRect ra = rectIn(root, a);
    QRect rb = rectIn(root, b);
    if (auto* e = qobject_cast<const QLineEdit*>(a))
        ra = textArea(root, e);
    if (auto* e = qobject_cast<const QLineEdit*>(b))
        rb = textArea(root, e);
    const QRect common = ra & rb;
    if (common.width() <= 1 || common.height() <= 1)
        return {};
    return common;
}

} // namespace

QStringList WindowFitProblems(const QWidget& window, const QRect& workArea) {
    Finder f;
    QList<const QWidget*> controls, containers;
    // The window itself is neither a control nor a container: only its descendants are checked for
    // text and overlap.
    collect(&window, &window, controls, containers);

    // Containers are measured before controls, so their problems come first in the list.
    for (const QWidget* w : containers)
        f.text(w);
    for (const QWidget* w : controls)
        f.text(w);

    const QRect inside = window.rect();
    // Each control and container must lie wholly inside the window's own rectangle, wherever in
    // the tree it sits.
    for (const QWidget* w : controls + containers)
        if (!inside.contains(rectIn(&window, w)))
            f.fail(w, QStringLiteral("at %1, outside the window's %2")
                          .arg(rectText(rectIn(&window, w)), rectText(inside)));

    // Only pairs of controls are compared, since a container always shares area with what it
    // holds. Each pair is compared once and reported against the earlier control.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (related(a, b))
                continue;
            const QRect common = sharedArea(&window, a, b);
            if (!common.isEmpty())
                f.fail(a, QStringLiteral("overlaps %1 at %2").arg(nameOf(b), rectText(common)));
        }

    // A widget that is not a window itself is judged by where its parent is shown. A top-level
    // widget's frameGeometry includes its frame and title bar; for any other widget, geometry is
    // in its own parent's coordinates.
    const QWidget* shown = window.parentWidget() && !window.isWindow() ? window.parentWidget() : &window;
    const QRect place = shown->isWindow() ? shown->frameGeometry() : shown->geometry();
    if (!workArea.contains(place))
        f.fail(shown, QStringLiteral("at %1, outside the visible work area %2")
                          .arg(rectText(place), rectText(workArea)));
    // Only a top-level window has a caption to fit. The width it needs comes from
    // platform::TitleBarWidthNeeded and is compared with the window's width.
    if (window.isWindow()) {
        const int need = platform::TitleBarWidthNeeded(&window);
        if (need > window.width())
            f.fail(&window, QStringLiteral("caption \"%1\" needs %2 px, the window is %3 px wide")
                                .arg(window.windowTitle())
                                .arg(need)
                                .arg(window.width()));
    }
    return f.problems;
}

} // namespace karvo::test
