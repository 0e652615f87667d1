#pragma once

#include "model/document.h"
#include "model/test_mode_data.h"
#include "tuning/tuning_screen.h"

class QGroupBox;
class QLabel;
class QProgressBar;

namespace karvo::tuning {

class Indicator;

// The level capture screen of items 12-15: Start runs a loop in which the radio measures the
// level; OK sends the last measured level as the item's value, Cancel the level it started from.
class LevelCaptureForm : public TuningScreen {
    Q_OBJECT
public:
    // nullptr for an item that has no level to capture.
    static LevelCaptureForm* Open(const Document& document, bool languageChinese,
                                  const TestModeData& testMode, int item, int testChannelNo, TuningLink& link,
                                  QWidget* parent = nullptr);

    QGroupBox* frame;
    QLabel* lblRx;
    QLabel* LabRxFreq;
    QLabel* lblTx;
    QLabel* LabTxFreq;
    QProgressBar* PrgValue;
    QLabel* lblLow;
    QLabel* lblHigh;
    QLabel* txtTuneValue;
    Indicator* PicStart;
    QPushButton* CmdStart;

protected:
    void afterReply() override;

private:
    LevelCaptureForm(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese, StringId captionId,
                     QWidget* parent);
    void showLevel(std::uint8_t level);
    void showMeasuring();
};

} // namespace karvo::tuning
