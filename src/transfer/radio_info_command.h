#pragma once

#include "link/radio_info_exchange.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace karvo {

class DOVInfoForm;

// The main window's own exchange and what follows it: the radio information window after the
// radio information exchange, the request for the test console after a test-mode entry.
class RadioInfoCommand : public QObject {
    Q_OBJECT
public:
    RadioInfoCommand(Document& document, Session& session, TestModeData& testMode, QWidget* mainWindow,
                     QObject* parent = nullptr);
    ~RadioInfoCommand() override;

    // The two exchanges the main window runs itself.
    enum class Mode { TestModeEntry, RadioInformation };

    // Tools > Radio Information: the radio information exchange starts.
    void MnuToolRadioInformation();
    // Starts the exchange of `mode`, with BlockCounter at 1 and TestEntryDone cleared. False, with
    // nothing started, while another exchange holds the link or when the port cannot be opened
    // (the port failure box is shown then).
    bool StartMainExchange(Mode mode);

    LinkExchange* exchange() const { return exchange_; }
    DOVInfoForm* infoForm() const;

signals:
    void radioInfoShown(karvo::DOVInfoForm* form);
    // All sixteen test records agree: the test console should open. The main window is disabled
    // and the radio is in test mode.
    void testConsoleRequested();

private:
    void onEnded(LinkExchange::Outcome outcome);
    void ShowDOVInfo();
    // The window itself, unless the main window has gone.
    void showInfoForm();

    Document& document_;
    Session& session_;
    TestModeData& testMode_;
    QPointer<QWidget> mainWindow_;
    LinkExchange* exchange_ = nullptr;
    QPointer<DOVInfoForm> infoForm_;
};

} // namespace karvo
