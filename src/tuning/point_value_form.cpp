/*
 * Builds the tuning screens whose values are set by hand. Open picks the six-point, four-point or
 * single-value layout for an item, seeds the logic with the starting values read from the
 * document, and fills in each page's frequencies. Each page is a tab whose slider, read-only text
 * box with arrow buttons, and progress bar all mirror one value. Settled slider moves and text
 * changes pass through the logic to the radio by way of run. sendChanges_ is the gate: it is
 * closed while the form is built and while showValue writes the controls, so programmatic updates
 * never send.
 */
#include "tuning/point_value_form.h"

#include "model/tuning_points.h"
#include "platform/context_menu.h"
#include "platform/focused_wheel.h"
#include "platform/twips.h"
#include "tuning/indicator.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace karvo::tuning {

using platform::Twips;

namespace {
constexpr int WidthTw = 6420;
constexpr int SixPointHeightTw = 3300;
constexpr int OtherHeightTw = 3285;
// Page controls are placed relative to the tab control; its page area starts below the tabs.
constexpr int TabBarTw = 360;

// Takes the tab bar height off the top: a top of 432 twips lands 72 twips into the page area.
void placeOnPage(QWidget* w, int left, int top, int width, int height) {
    Twips::place(w, left, top - TabBarTw, width, height);
}
} // namespace

PointValueForm* PointValueForm::Open(const Document& document, bool languageChinese,
                                     const TestModeData& testMode, int item, bool narrowMode,
                                     int testChannelNo, TuningLink& link, QWidget* parent) {
    if (!IsItem(item))
        return nullptr;
    const Screen screen = ScreenFor(item, narrowMode);
    PointValueForm* form = nullptr;
    // Both multi-point screens share one row lookup. Only the window height and the object name
    // differ.
    if (screen == Screen::SixPoint || screen == Screen::FourPoint) {
        const auto row = MultiPointRow(item);
        if (!row)
            return nullptr;
        form = new PointValueForm(
            testmode::TuningScreenLogic::multiPoint(item, StartingPointValues(document, testMode, item)),
            link, languageChinese, row->captionId, row->pttEnabled,
            screen == Screen::SixPoint ? SixPointHeightTw : OtherHeightTw, parent);
        form->setObjectName(screen == Screen::SixPoint ? "TunningForm1" : "TunningForm3");
    } else if (screen == Screen::SingleValue) {
        const auto row = SingleValueRow(item, narrowMode);
        if (!row)
            return nullptr;
        const std::uint8_t start = ReadValue(document, testMode, {ValueSource::ImageAddress, row->address});
        form = new PointValueForm(testmode::TuningScreenLogic::singleValue(item, row->code, start), link,
                                  languageChinese, row->captionId, row->pttEnabled, OtherHeightTw, parent);
        form->setObjectName("TunningForm4");
    } else {
        // Level capture, and any other screen kind, is not built by this form.
        return nullptr;
    }
    form->fillFrequencies(document, testMode, testChannelNo);
    // The six-point screen is built on its Low page, so making the Test page current is a page
    // change that selects the Test point at once; the others start where the console left the radio.
    form->sendChanges_ = true;
    // On a screen that is already on page 0 this call emits no currentChanged, so nothing is sent.
    form->SSTabTune->setCurrentIndex(0);
    return form;
}

PointValueForm::PointValueForm(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese,
                               StringId captionId, bool pttEnabled, int heightTw, QWidget* parent)
    : TuningScreen(std::move(logic), link, chinese, parent) {
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(heightTw));
    setWindowTitle(S(captionId));

    SSTabTune = new QTabWidget(this);
    SSTabTune->setObjectName("SSTabTune");
    Twips::place(SSTabTune, 144, 180, 4572, 2952);
    // All six points in one row, as on the radio's alignment sheet.
    SSTabTune->setUsesScrollButtons(false);
    // Narrow tab padding lets all six captions fit on the bar without scroll buttons.
    SSTabTune->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    const std::vector<Point>& points = PagesOf(this->logic().screen());
    // One tab per point, in PagesOf order, so a page index p indexes both pages and the logic's
    // values.
    for (int p = 0; p < static_cast<int>(points.size()); ++p)
        buildPage(p, S(PointCaptionId(points[static_cast<std::size_t>(p)])));
    if (this->logic().screen() == Screen::SixPoint)
        SSTabTune->setCurrentIndex(1);
    connect(SSTabTune, &QTabWidget::currentChanged, this, [this](int page) {
        if (sendChanges_)
            run(mutableLogic().selectPage(page));
    });

    PicPtt = new Indicator(this);
    PicPtt->setObjectName("PicPtt");
    Twips::place(PicPtt, 5004, 1836, 156, 156);
    PicPtt->setFixedSize(16, 16);
    CmdPTT = new QPushButton(QStringLiteral("PTT"), this);
    CmdPTT->setObjectName("CmdPTT");
    Twips::place(CmdPTT, 5256, 1728, 1020, 372);
    // PTT can be pressed only when the item's row enables it.
    CmdPTT->setEnabled(pttEnabled);
    connect(CmdPTT, &QPushButton::clicked, this, [this] { run(mutableLogic().togglePtt()); });
    placeButtons(5256, 2160, 2592);
    CmdOK->setDefault(false);
    CmdOK->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);
}

void PointValueForm::buildPage(int p, const QString& caption) {
    Page pg{};
    // Page holds only pointers, so the copy appended to pages refers to the same widgets that are
    // set up after the append.
    pg.page = new QWidget;
    SSTabTune->addTab(pg.page, caption);
    pg.Label1 = new QLabel(S(StringId::RX), pg.page);
    placeOnPage(pg.Label1, 1224, 432, 600, 195);
    pg.LabRxFreq = new QLabel(pg.page);
    pg.LabRxFreq->setObjectName(QStringLiteral("LabRxFreq%1").arg(p));
    placeOnPage(pg.LabRxFreq, 1872, 432, 1452, 192);
    pg.Label2 = new QLabel(S(StringId::TX), pg.page);
    placeOnPage(pg.Label2, 1224, 780, 600, 195);
    pg.LabTxFreq = new QLabel(pg.page);
    pg.LabTxFreq->setObjectName(QStringLiteral("LabTxFreq%1").arg(p));
    placeOnPage(pg.LabTxFreq, 1872, 780, 1452, 192);
    pg.Label5 = new QLabel(QStringLiteral("0"), pg.page);
    placeOnPage(pg.Label5, 288, 780, 300, 195);
    pg.Label6 = new QLabel(QStringLiteral("255"), pg.page);
    placeOnPage(pg.Label6, 3996, 780, 360, 195);
    pg.PrgValue = new QProgressBar(pg.page);
    pg.PrgValue->setRange(0, 255);
    pg.PrgValue->setTextVisible(false);
    placeOnPage(pg.PrgValue, 288, 1044, 4044, 372);
    pg.SldValue = new QSlider(Qt::Horizontal, pg.page);
    pg.SldValue->setObjectName(QStringLiteral("SldValue%1").arg(p));
    pg.SldValue->setRange(0, 255);
    // Only a settled slider sends; the thumb's travel just updates the display.
    pg.SldValue->setTracking(false);
    placeOnPage(pg.SldValue, 75, 1545, 4365, 345);
    pg.TxtTuneValue = new QLineEdit(pg.page);
    pg.TxtTuneValue->setObjectName(QStringLiteral("TxtTuneValue%1").arg(p));
    // The value is stepped, never typed.
    pg.TxtTuneValue->setReadOnly(true);
    // The form filters this box's keys and focus events to step with the arrow keys and to select
    // all text on focus.
    pg.TxtTuneValue->installEventFilter(this);
    SuppressContextMenu(pg.TxtTuneValue);
    placeOnPage(pg.TxtTuneValue, 1692, 1980, 636, 336);
    pg.updUp = new QToolButton(pg.page);
    pg.updUp->setArrowType(Qt::UpArrow);
    placeOnPage(pg.updUp, 2328, 1980, 240, 168);
    pg.updDown = new QToolButton(pg.page);
    pg.updDown->setArrowType(Qt::DownArrow);
    placeOnPage(pg.updDown, 2328, 2148, 240, 168);
    platform::FocusedWheel::MarkArrowStepped(pg.TxtTuneValue, {pg.updUp, pg.updDown});
    pages.append(pg);

    // The initial values are set before the handlers below are connected, so they send nothing.
    const int value = logic().value(p);
    pg.TxtTuneValue->setText(QString::number(value));
    pg.PrgValue->setValue(value);
    pg.SldValue->setValue(value);

    // With tracking off, dragging only redraws the bar and the text; valueChanged fires once on
    // release and is the one that sends.
    connect(pg.SldValue, &QSlider::sliderMoved, this, [this, p](int v) {
        if (sendChanges_)
            showValue(p, v, true);
    });
    connect(pg.SldValue, &QSlider::valueChanged, this, [this, p](int v) {
        if (!sendChanges_)
            return;
        // showValue closes the gate while it rewrites the text, so the textChanged handler does
        // not send the same value a second time.
        showValue(p, v, true);
        run(mutableLogic().setValue(v));
    });
    connect(pg.TxtTuneValue, &QLineEdit::textChanged, this, [this, p](const QString& text) {
        if (!sendChanges_)
            return;
        // withText is false so the box's own text is not rewritten while it is changing. Example:
        // stepText turns "10" into "11", and 11 is shown on the bar and slider and then sent.
        const int v = TuningValueOfText(text.toStdString());
        showValue(p, v, false);
        run(mutableLogic().setValue(v));
    });
    connect(pg.updUp, &QToolButton::clicked, this, [this, p] { stepText(p, 1); });
    connect(pg.updDown, &QToolButton::clicked, this, [this, p] { stepText(p, -1); });
}

void PointValueForm::fillFrequencies(const Document& document, const TestModeData& testMode,
                                     int testChannelNo) {
    const std::vector<Point>& points = PagesOf(logic().screen());
    for (int p = 0; p < pages.size(); ++p) {
        // The points vector and pages share one order because buildPage appended one page per
        // point.
        const PointLabels labels =
            PointLabelTexts(document, testMode, points[static_cast<std::size_t>(p)], testChannelNo);
        pages[p].LabRxFreq->setText(QString::fromStdString(labels.rx));
        pages[p].LabTxFreq->setText(QString::fromStdString(labels.tx));
    }
}

void PointValueForm::showValue(int p, int value, bool withText) {
    // The gate is saved and restored rather than set to true, so a call made while it is closed
    // leaves it closed.
    const bool before = sendChanges_;
    sendChanges_ = false;
    const Page& pg = pages[p];
    pg.PrgValue->setValue(value);
    // During a drag the slider is not moved under the user's hand.
    if (!pg.SldValue->isSliderDown())
        pg.SldValue->setValue(value);
    if (withText)
        pg.TxtTuneValue->setText(QString::number(value));
    sendChanges_ = before;
}

void PointValueForm::stepText(int p, int delta) {
    // No step is taken while inert() is true.
    if (inert())
        return;
    QLineEdit* box = pages[p].TxtTuneValue;
    // When StepTuningValue gives no next value the text stays as it is, but the box is still
    // selected and focused.
    if (const auto next = StepTuningValue(TuningValueOfText(box->text().toStdString()), delta))
        box->setText(QString::number(*next));
    box->selectAll();
    box->setFocus();
}

// Linear search. -1 means the object is not a page's text box, and the filter then passes the
// event to the base class.
int PointValueForm::pageOf(QObject* control) const {
    for (int p = 0; p < pages.size(); ++p)
        if (pages[p].TxtTuneValue == control)
            return p;
    return -1;
}

bool PointValueForm::eventFilter(QObject* watched, QEvent* event) {
    const int p = pageOf(watched);
    if (p < 0)
        return TuningScreen::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up and Down step the value and are consumed, so the line edit never handles them itself.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepText(p, key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        QLineEdit* box = pages[p].TxtTuneValue;
        // Deferred by a zero timer, so the selection happens after the focus event, and any click
        // that caused it, have been handled.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return TuningScreen::eventFilter(watched, event);
}

void PointValueForm::showLook(testmode::Look look) {
    // Every look other than Transmit, Unchanged included, shows green.
    PicPtt->setLook(look == testmode::Look::Transmit ? Indicator::Red : Indicator::Green);
}

void PointValueForm::redrawPage(int page) {
    // Pages outside the list are ignored.
    if (page >= 0 && page < pages.size())
        showValue(page, logic().value(page), true);
}

void PointValueForm::showReadValue(int page, int value) {
    if (page >= 0 && page < pages.size())
        showValue(page, value, true);
}

} // namespace karvo::tuning
