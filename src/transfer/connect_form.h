#pragma once

#include "frame/workbench.h"
#include "link/link_exchange.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"
#include "platform/serial_port.h"
#include "resources/string_id.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace karvo {

// The read/write window: OK runs ReadExchange or WriteExchange by TransferMode; the window closes
// by itself when the exchange has ended, and its closing brings the channel window into the state
// that follows a change of the image.
class ConnectForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTw = 4305;
    static constexpr int HeightTw = 1890;
    static constexpr int ReadHelpContext = 5100;
    static constexpr int WriteHelpContext = 5200;
    static constexpr int CloseDelayMs = 2;
    // String ids of the window's captions; the command sets one of them.
    static constexpr StringId ReadCaptionId = StringId::ReadDataFromRadio;
    static constexpr StringId WriteCaptionId = StringId::WriteDataToRadio;

    // Loads the window: captions, help contexts, and a trial open of the port.
    ConnectForm(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                QWidget* parent = nullptr);
    ~ConnectForm() override;

    QProgressBar* PrgValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* CmdHelp;

    LinkExchange* exchange() const { return exchange_; }
    bool exchangeBusy() const { return exchangeBusy_; }
    bool exchangeFinished() const { return exchangeFinished_; }

    void done(int result) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void CmdHelp_Click();
    void onEnded(LinkExchange::Outcome outcome);
    void unloadSteps();

    Document& document_;
    Session& session_;
    TestModeData& testMode_;
    Workbench& bench_;
    LinkExchange* exchange_ = nullptr;
    bool exchangeBusy_ = false;
    bool exchangeFinished_ = false;
    bool dialogCancelled_ = false;
    bool unloaded_ = false;
    bool reading_ = true; // the direction the window was opened for
};

} // namespace karvo
