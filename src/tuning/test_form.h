#pragma once

#include "link/tuning_link.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_console_logic.h"
#include "model/test_mode_data.h"
#include "platform/message_box.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;

namespace karvo::tuning {

class Indicator;
class TuningScreen;

// The test console: drives a radio in test mode (test channel, signalling, transmitter, channel
// width), opens the tuning screen of the chosen item and prints the tuning values. Every action
// goes through TestConsoleLogic over the link. Closing it in any way leaves test mode first (the
// window inert meanwhile), after closing an open tuning screen; closed() comes only once that has
// ended or been cancelled.
class TestForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int WidthTw = 6555;
    static constexpr int HeightTw = 5040;

    // The radio has just been put into test mode and its test channels read into `testMode`.
    TestForm(Document& document, const Session& session, TestModeData& testMode, TuningLink& link,
             QPrinter& printer, QWidget* parent = nullptr);
    ~TestForm() override;

    const testmode::TestConsoleLogic& logic() const { return logic_; }
    // The tuning screen open at the moment, if any.
    TuningScreen* screen() const { return screen_; }
    bool inert() const { return inert_; }
    // TestChannelNo: the test channel the screens show on their Test page.
    int testChannelNo() const { return testChannelNo_; }

    QGroupBox* frmTestChannel;
    QLabel* lblChannelNo;
    QComboBox* ComChannel;
    QLabel* lblCHRx;
    QLabel* lblCHTx;
    QLabel* LabRxFreq;
    QLabel* LabTxFreq;
    Indicator* PicChannelRx;
    Indicator* PicChannelTx;
    QGroupBox* frmTestSignal;
    QLabel* lblSignal;
    QComboBox* ComSignal;
    QLabel* lblSignalRx;
    QLabel* lblSignalTx;
    QLabel* LabRxSignal;
    QLabel* LabTxSignal;
    Indicator* PicSignalRx;
    Indicator* PicSignalTx;
    QListWidget* LvwTuneSel;
    QPushButton* cmdWide;
    QPushButton* CmdNarrow;
    QPushButton* CmdPTT;
    QPushButton* CmdTune;
    QPushButton* CmdClose;
    QPushButton* CmdPrint;
    Indicator* PicWide;
    Indicator* PicNarrow;
    Indicator* PicPtt;

signals:
    // The console has gone: the main window may be enabled again.
    void closed();
    // A tuning screen has been opened (for whoever wants to watch it).
    void screenOpened(TuningScreen* screen);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetTestFormCaptions();
    void Load();
    void run(testmode::Request request);
    void sendStep();
    void onReply(const QByteArray& reply);
    void onTimedOut();
    void onPortFailed(const platform::PortFailure& failure);
    void apply(const testmode::ConsoleOutcome& outcome, const QByteArray& reply);
    // Enabled again after a screen, with the keys where they were.
    void enableAfterScreen();
    void askRetry();
    void warnIfTransmitting();
    void showLook(testmode::Look look);
    void showWidth(bool narrow);
    void showChannel(int channel);
    void showSignal(int signal);
    void openScreen(int item);
    void PrintTuningData();
    void askPrintWhenQuiet();
    void confirmPrint();
    void finish(const std::optional<platform::MsgSpec>& why = std::nullopt);
    QString S(StringId chineseId) const;

    Document& document_;
    const Session& session_;
    TestModeData& testMode_;
    TuningLink& link_;
    QPrinter& printer_;
    testmode::TestConsoleLogic logic_;
    QTimer sendTimer_;
    QPointer<TuningScreen> screen_;
    // The control that had the keys when a screen took the console over; disabling the console
    // takes them away, and the console gives them back when it is enabled again.
    QPointer<QWidget> focusBeforeScreen_;
    int testChannelNo_ = 1;
    bool inert_ = false;
    bool finished_ = false;
    // Print was pressed and its question not yet asked; the release's least wait is over.
    bool printAsked_ = false;
    bool printWaitOver_ = false;
    // A wrong reply or a time-out waits for the error box's answer.
    bool errorPending_ = false;
    bool closeAfterScreen_ = false;
    bool centred_ = false;
};

} // namespace karvo::tuning
