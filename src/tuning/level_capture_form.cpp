/*
 * Builds the level capture window for one tuning item. Open looks up the item's level row, reads
 * its starting byte from the image, hands both to the screen logic and fills in the test channel's
 * receive and transmit frequencies. Start toggles PTT through the logic and shows a yellow
 * indicator while the logic reports measuring. After each reply from the radio, afterReply moves
 * the bar and the value label to the measured level. Positions and sizes are given in twips and
 * converted to pixels.
 */
#include "tuning/level_capture_form.h"

#include "model/tuning_points.h"
#include "platform/twips.h"
#include "tuning/indicator.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace karvo::tuning {

using platform::Twips;

namespace {
constexpr int WidthTw = 6375;
constexpr int HeightTw = 3180;
} // namespace

LevelCaptureForm* LevelCaptureForm::Open(const Document& document, bool languageChinese,
                                         const TestModeData& testMode, int item, int testChannelNo,
                                         TuningLink& link, QWidget* parent) {
    const auto row = LevelRow(item);
    // An item with no level row gets no window: nothing is created and the caller receives
    // nullptr.
    if (!row)
        return nullptr;
    // The byte at the row's image address is passed to the logic as the level the capture starts
    // from.
    const std::uint8_t start = ReadValue(document, testMode, {ValueSource::ImageAddress, row->address});
    auto* form = new LevelCaptureForm(testmode::TuningScreenLogic::levelCapture(item, row->code, start), link,
                                      languageChinese, row->captionId, parent);
    const PointLabels labels = PointLabelTexts(document, testMode, Point::Test, testChannelNo);
    form->LabRxFreq->setText(QString::fromStdString(labels.rx));
    form->LabTxFreq->setText(QString::fromStdString(labels.tx));
    return form;
}

LevelCaptureForm::LevelCaptureForm(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese,
                                   StringId captionId, QWidget* parent)
    : TuningScreen(std::move(logic), link, chinese, parent) {
    setObjectName("TunningForm2");
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));
    setWindowTitle(S(captionId));

    frame = new QGroupBox(this);
    Twips::place(frame, 288, 180, 4440, 2820);
    lblRx = new QLabel(S(StringId::RX), frame);
    Twips::place(lblRx, 300, 360, 700, 240);
    LabRxFreq = new QLabel(frame);
    LabRxFreq->setObjectName("LabRxFreq");
    Twips::place(LabRxFreq, 1080, 360, 1800, 240);
    lblTx = new QLabel(S(StringId::TX), frame);
    Twips::place(lblTx, 300, 720, 700, 240);
    LabTxFreq = new QLabel(frame);
    LabTxFreq->setObjectName("LabTxFreq");
    Twips::place(LabTxFreq, 1080, 720, 1800, 240);
    PrgValue = new QProgressBar(frame);
    // The bar covers 0-255, the whole range of the one-byte level.
    PrgValue->setRange(0, 255);
    PrgValue->setTextVisible(false);
    Twips::place(PrgValue, 216, 1116, 4008, 408);
    lblLow = new QLabel(QStringLiteral("0"), frame);
    Twips::place(lblLow, 216, 1560, 400, 240);
    lblHigh = new QLabel(QStringLiteral("255"), frame);
    lblHigh->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::place(lblHigh, 3824, 1560, 400, 240);
    txtTuneValue = new QLabel(frame);
    txtTuneValue->setObjectName("txtTuneValue");
    txtTuneValue->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Twips::place(txtTuneValue, 1728, 1908, 732, 336);

    PicStart = new Indicator(this);
    PicStart->setObjectName("PicStart");
    Twips::place(PicStart, 5004, 1872, 156, 156);
    // The fixed 16 x 16 pixels replace the size that the twips placement gave.
    PicStart->setFixedSize(16, 16);
    PicStart->hide();
    CmdStart = new QPushButton(S(StringId::Start), this);
    CmdStart->setObjectName("CmdStart");
    Twips::place(CmdStart, 5256, 1764, 1020, 372);
    connect(CmdStart, &QPushButton::clicked, this, [this] {
        run(mutableLogic().togglePtt());
        // The indicator is updated after the toggle, so it matches the measuring state that
        // togglePtt has just set.
        showMeasuring();
    });
    placeButtons(5256, 2196, 2628);
    // Neither button takes the default on focus, so Enter does not press OK or Cancel.
    CmdOK->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);

    // The logic's measured level is shown from the start, so the bar and the label agree before
    // the first reply arrives.
    showLevel(this->logic().measuredLevel());
}

void LevelCaptureForm::showLevel(std::uint8_t level) {
    txtTuneValue->setText(QString::fromStdString(LevelLabelText(level)));
    PrgValue->setValue(level);
}

void LevelCaptureForm::showMeasuring() {
    if (logic().measuring())
        PicStart->showAs(Indicator::Yellow);
    else
        PicStart->hide();
}

void LevelCaptureForm::afterReply() {
    // The level follows the measurement, so the user sees what OK will capture.
    if (logic().measuring())
        showLevel(logic().measuredLevel());
    showMeasuring();
}

} // namespace karvo::tuning
