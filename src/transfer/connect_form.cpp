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

ConnectForm::ConnectForm(AppState& state, Workbench& bench, QWidget* parent)
    : QDialog(parent, platform::FixedDialogFlags), state_(state), bench_(bench) {
    setObjectName(QStringLiteral("ConnectForm"));
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));

    PrgValue = new QProgressBar(this);
    PrgValue->setObjectName(QStringLiteral("PrgValue"));
    PrgValue->setTextVisible(false);
    PrgValue->setRange(0, 0);
    cmdOK = new QPushButton(str(StringId::OK, state.session.languageChinese), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(str(StringId::Cancel, state.session.languageChinese), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    CmdHelp = new QPushButton(str(StringId::Help, state.session.languageChinese), this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->hide();
    reading_ = state.session.transferMode == TransferMode::Read;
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
    if (!OpenLinkPort(trial, state.session.comPort))
        platform::ask(PortErrorBox(trial.errorString()), parent);
    trial.close();
}

ConnectForm::~ConnectForm() {
    delete exchange_;
}

void ConnectForm::cmdOK_Click() {
    if (exchangeBusy_ && !exchangeFinished_)
        return;
    delete exchange_;
    if (state_.session.transferMode == TransferMode::Read)
        exchange_ = new ReadExchange(state_, this);
    else
        exchange_ = new WriteExchange(state_, this);
    AnswerWithMessageBoxes(*exchange_, this);
    connect(exchange_, &LinkExchange::progress, PrgValue, &QProgressBar::setValue);
    connect(exchange_, &LinkExchange::ended, this, &ConnectForm::onEnded);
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
                  state_.session.languageChinese);
}

void ConnectForm::onEnded(LinkExchange::Outcome outcome) {
    if (outcome == LinkExchange::Outcome::Finished && qobject_cast<ReadExchange*>(exchange_))
        AfterImageReplaced(ImageChange::Read, state_, bench_);
    exchangeFinished_ = true;
    for (QPushButton* b : {cmdOK, cmdCancel, CmdHelp})
        b->setEnabled(true);
    const int delay = outcome == LinkExchange::Outcome::Finished ? CloseDelayMs : 0;
    QTimer::singleShot(delay, this, [this] { done(QDialog::Accepted); });
}

void ConnectForm::done(int result) {
    // The close box does nothing while an exchange runs.
    if (exchangeBusy_ && !exchangeFinished_)
        return;
    unloadSteps();
    QDialog::done(result);
}

void ConnectForm::unloadSteps() {
    if (unloaded_)
        return;
    unloaded_ = true;
    if (exchange_)
        exchange_->port().close();
    if (dialogCancelled_)
        dialogCancelled_ = false;
    else
        bench_.unloadEditorWindows();
    state_.document.eightChannelModel = IsEightChannelModel(state_.document.image);
    bench_.layoutAfterTransfer();
    bench_.restoreChannelWindowItem();
}

} // namespace karvo
