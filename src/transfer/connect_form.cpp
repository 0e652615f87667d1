/*
 * Runs one read or write exchange with the radio behind a modal window, then tidies the workbench.
 * The constructor builds the window and tries the configured port once. OK builds a ReadExchange
 * or WriteExchange from the session's current transfer mode and starts it. The exchange's ended
 * signal re-enables the buttons and schedules done(). done() refuses to close while an exchange
 * runs, which is busy without finished, and otherwise runs unloadSteps once.
 */
#include "transfer/connect_form.h"

#include "frame/image_replaced.h"
#include "model/model_band_table.h"
#include "platform/dialogs.h"
#include "platform/help_service.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "transfer/exchange_questions.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace karvo {

using platform::Twips;

ConnectForm::ConnectForm(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                         QWidget* parent)
    : QDialog(parent, platform::FixedDialogFlags), document_(document), session_(session),
      testMode_(testMode), bench_(bench) {
    setObjectName(QStringLiteral("ConnectForm"));
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));

    PrgValue = new QProgressBar(this);
    PrgValue->setObjectName(QStringLiteral("PrgValue"));
    PrgValue->setTextVisible(false);
    // A range of 0 to 0 makes the bar a busy indicator rather than a percentage.
    PrgValue->setRange(0, 0);
    cmdOK = new QPushButton(str(StringId::OK, session.languageChinese), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(str(StringId::Cancel, session.languageChinese), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    CmdHelp = new QPushButton(str(StringId::Help, session.languageChinese), this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->hide();
    // The direction is fixed here for the help context and help topic; cmdOK_Click reads
    // transferMode again when it builds the exchange.
    reading_ = session.transferMode == TransferMode::Read;
    const int helpContext = reading_ ? ReadHelpContext : WriteHelpContext;
    for (QPushButton* b : {cmdOK, cmdCancel, CmdHelp}) {
        b->setProperty("helpContext", helpContext);
        b->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(CmdHelp);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrgValue);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &ConnectForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ConnectForm::cmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &ConnectForm::CmdHelp_Click);

    // The load only proves that the port can be opened; the window opens either way.
    platform::SerialPort trial;
    if (!OpenLinkPort(trial, session.comPort))
        platform::ask(PortErrorBox(trial.failure(), session.languageChinese), parent);
    // The trial line is closed whether or not it opened, leaving the port free.
    trial.close();
}

ConnectForm::~ConnectForm() {
    delete exchange_;
}

void ConnectForm::cmdOK_Click() {
    // A second OK while an exchange runs is ignored; once it has ended, OK builds and starts a
    // fresh one.
    if (exchangeBusy_ && !exchangeFinished_)
        return;
    // Any earlier exchange is deleted before a new one is made; the form owns exchange_ and
    // deletes the last one in its destructor.
    delete exchange_;
    if (session_.transferMode == TransferMode::Read)
        exchange_ = new ReadExchange(document_, session_, this);
    else
        exchange_ = new WriteExchange(document_, session_, this);
    AnswerWithMessageBoxes(*exchange_, this);
    connect(exchange_, &LinkExchange::progress, PrgValue, &QProgressBar::setValue);
    connect(exchange_, &LinkExchange::ended, this, &ConnectForm::onEnded);
    // When start fails the busy flags keep their old values, so done() still lets the window
    // close.
    if (!exchange_->start(rw::StartDelayMs))
        return; // the buttons stay enabled
    for (QPushButton* b : {cmdOK, cmdCancel, CmdHelp})
        b->setEnabled(false);
    exchangeBusy_ = true;
    exchangeFinished_ = false;
}

void ConnectForm::cmdCancel_Click() {
    dialogCancelled_ = true;
    reject();
}

void ConnectForm::CmdHelp_Click() {
    OpenHelpTopic(this, reading_ ? QStringLiteral("readradio") : QStringLiteral("writeradio"),
                  session_.languageChinese);
}

void ConnectForm::onEnded(LinkExchange::Outcome outcome) {
    // Only a finished read replaces the image, so only then is the workbench told of the change; a
    // write or an unfinished read skips it.
    if (outcome == LinkExchange::Outcome::Finished && qobject_cast<ReadExchange*>(exchange_))
        AfterImageReplaced(ImageChange::Read, document_, session_, testMode_, bench_);
    exchangeFinished_ = true;
    for (QPushButton* b : {cmdOK, cmdCancel, CmdHelp})
        b->setEnabled(true);
    // A finished exchange closes after CloseDelayMs and any other outcome closes at once, in both
    // cases with Accepted.
    const int delay = outcome == LinkExchange::Outcome::Finished ? CloseDelayMs : 0;
    QTimer::singleShot(delay, this,
                       [this] { platform::WhenWindowFree(this, [this] { done(QDialog::Accepted); }); });
}

void ConnectForm::done(int result) {
    // The close box does nothing while an exchange runs.
    if (exchangeBusy_ && !exchangeFinished_)
        return;
    unloadSteps();
    QDialog::done(result);
}

void ConnectForm::unloadSteps() {
    // The unload steps run at most once per form, however often done() reaches this point.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (exchange_)
        exchange_->port().close();
    // A cancel skips unloading the editor windows and clears its flag; any other close, including
    // one after an exchange, unloads them.
    if (dialogCancelled_)
        dialogCancelled_ = false;
    else
        bench_.unloadEditorWindows();
    // The eight-channel flag is recomputed from the image as it stands now, which a finished read
    // may have replaced.
    document_.eightChannelModel = IsEightChannelModel(document_.image);
    bench_.layoutAfterTransfer();
    bench_.restoreChannelWindowItem();
}

} // namespace karvo
