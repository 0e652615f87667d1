#pragma once

#include "model/document.h"
#include "model/test_mode_data.h"
#include "tuning/tuning_screen.h"

#include <QList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QTabWidget;
class QToolButton;

namespace karvo::tuning {

class Indicator;

// The tuning screens whose value the user sets by hand: the six-point screen of items 1 and 2,
// the four-point screen and the single-value screen (one Test page). Each page holds its point's
// frequencies and the value as a slider, a text box with an up-down control and a progress bar;
// every settled change goes to the radio as the current point's value.
class PointValueForm : public TuningScreen {
    Q_OBJECT
public:
    // The screen the console opens for `item` (1-11) in the console's mode, or nullptr for an
    // item that opens no value screen.
    static PointValueForm* Open(const Document& document, bool languageChinese, const TestModeData& testMode,
                                int item, bool narrowMode, int testChannelNo, TuningLink& link,
                                QWidget* parent = nullptr);

    struct Page {
        QWidget* page;
        QLabel* Label1;
        QLabel* LabRxFreq;
        QLabel* Label2;
        QLabel* LabTxFreq;
        QLabel* Label5;
        QLabel* Label6;
        QProgressBar* PrgValue;
        QSlider* SldValue;
        QLineEdit* TxtTuneValue;
        QToolButton* updUp;
        QToolButton* updDown;
    };

    QTabWidget* SSTabTune;
    QList<Page> pages;
    Indicator* PicPtt;
    QPushButton* CmdPTT;

protected:
    void showLook(testmode::Look look) override;
    void redrawPage(int page) override;
    void showReadValue(int page, int value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PointValueForm(testmode::TuningScreenLogic logic, TuningLink& link, bool chinese, StringId captionId,
                   bool pttEnabled, int heightTw, QWidget* parent);
    void buildPage(int p, const QString& caption);
    void fillFrequencies(const Document& document, const TestModeData& testMode, int testChannelNo);
    void showValue(int p, int value, bool withText);
    void stepText(int p, int delta);
    int pageOf(QObject* control) const;

    bool sendChanges_ = false;
};

} // namespace karvo::tuning
