/*
 * Runs the test-mode console. The user picks a test channel, a signalling, a channel width, PTT or
 * a tuning item, and each choice becomes a Request from logic_ that run paces onto the single-shot
 * sendTimer_. sendStep sends logic_'s next message over link_. onReply, onTimedOut and
 * onPortFailed feed the results back to logic_, and apply turns its outcome into the next send, a
 * retry question, a tuning screen or the print question. While a screen is open the console stays
 * disabled and ignores link events until the screen's closed signal arrives. Closing runs
 * exitTestMode and then finish, which sets finished_ so nothing more is sent, and closes the
 * window once its pending boxes are answered.
 */
#include "tuning/test_form.h"

#include "link/link_exchange.h"
#include "model/test_channel_list.h"
#include "model/test_mode_parsers.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/qprinter_surface.h"
#include "platform/twips.h"
#include "resources/strings.h"
#include "tuning/indicator.h"
#include "tuning/level_capture_form.h"
#include "tuning/point_value_form.h"
#include "tuning/tuning_print.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include <vector>

namespace karvo::tuning {

using platform::MsgButton;
using platform::MsgIcon;
using platform::MsgSpec;
using platform::Twips;
using testmode::ConsoleOutcome;
using testmode::Request;

namespace {
// The wait handed to link_ with each request.
constexpr int ReplyTimeoutMs = 200;
// Delays in milliseconds before askRetry runs and before openScreen runs.
constexpr int WrongReplyPauseMs = 2;
constexpr int ScreenOpenPauseMs = 30;
// Time for the transmit-off exchange to be answered before the printout asks its question.
constexpr int PrintReleaseWaitMs = 200;
constexpr int ButtonLeftTw = 5148;

QLabel* label(QWidget* parent, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    Twips::place(l, left, top, width, height);
    return l;
}

Indicator* indicator(QWidget* parent, const char* name, int left, int top) {
    auto* i = new Indicator(parent);
    i->setObjectName(name);
    Twips::place(i, left, top, 156, 156);
    // Every indicator is 16 x 16 pixels, whatever the twips size says.
    i->setFixedSize(16, 16);
    return i;
}

QPushButton* button(QWidget* parent, const char* name, int top) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // The buttons stand in one column at ButtonLeftTw, and none of them takes the default, so
    // Enter presses none of them.
    b->setAutoDefault(false);
    Twips::place(b, ButtonLeftTw, top, 1200, 372);
    return b;
}
} // namespace

TestForm::TestForm(Document& document, const Session& session, TestModeData& testMode, TuningLink& link,
                   QPrinter& printer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      document_(document), session_(session), testMode_(testMode), link_(link), printer_(printer) {
    setObjectName("TestForm");
    setFixedSize(Twips::toPx(WidthTw), Twips::toPx(HeightTw));
    setWindowIcon(QGuiApplication::windowIcon());
    // Single shot: each send is scheduled by the outcome of the one before it.
    sendTimer_.setSingleShot(true);
    // The pacing the radio needs is a least time: a coarse timer may fire early.
    sendTimer_.setTimerType(Qt::PreciseTimer);
    connect(&sendTimer_, &QTimer::timeout, this, &TestForm::sendStep);
    // Replies, time-outs and port failures all come back through these three slots, which ignore
    // them once finished_ is set or a screen is open.
    connect(&link_, &TuningLink::replied, this, &TestForm::onReply);
    connect(&link_, &TuningLink::timedOut, this, &TestForm::onTimedOut);
    connect(&link_, &TuningLink::portFailed, this, &TestForm::onPortFailed);

    frmTestChannel = new QGroupBox(this);
    Twips::place(frmTestChannel, 144, 36, 3072, 1380);
    lblChannelNo = label(frmTestChannel, 105, 330, 1170, 195);
    lblChannelNo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComChannel = new QComboBox(frmTestChannel);
    ComChannel->setObjectName("ComChannel");
    Twips::place(ComChannel, 1296, 288, 1596, 315);
    lblCHRx = label(frmTestChannel, 540, 720, 420, 240);
    lblCHTx = label(frmTestChannel, 540, 1008, 420, 240);
    LabRxFreq = label(frmTestChannel, 975, 750, 1275 + 400, 270);
    LabRxFreq->setObjectName("LabRxFreq");
    LabTxFreq = label(frmTestChannel, 975, 1005, 1275 + 400, 270);
    LabTxFreq->setObjectName("LabTxFreq");
    PicChannelRx = indicator(frmTestChannel, "PicChannelRx", 180, 756);
    PicChannelTx = indicator(frmTestChannel, "PicChannelTx", 180, 1044);

    frmTestSignal = new QGroupBox(this);
    Twips::place(frmTestSignal, 3312, 36, 3072, 1380);
    lblSignal = label(frmTestSignal, 105, 285, 1125, 270);
    lblSignal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComSignal = new QComboBox(frmTestSignal);
    ComSignal->setObjectName("ComSignal");
    Twips::place(ComSignal, 1332, 252, 1560, 315);
    lblSignalRx = label(frmTestSignal, 540, 720, 540, 240);
    lblSignalTx = label(frmTestSignal, 540, 1008, 540, 240);
    LabRxSignal = label(frmTestSignal, 1116, 720, 1860, 240);
    LabRxSignal->setObjectName("LabRxSignal");
    LabTxSignal = label(frmTestSignal, 1116, 1008, 1860, 240);
    LabTxSignal->setObjectName("LabTxSignal");
    PicSignalRx = indicator(frmTestSignal, "PicSignalRx", 180, 756);
    PicSignalTx = indicator(frmTestSignal, "PicSignalTx", 180, 1008);

    LvwTuneSel = new QListWidget(this);
    LvwTuneSel->setObjectName("LvwTuneSel");
    Twips::place(LvwTuneSel, 120, 1560, 4290, 3285);

    cmdWide = button(this, "cmdWide", 1800);
    CmdNarrow = button(this, "CmdNarrow", 2203);
    CmdPTT = button(this, "CmdPTT", 2606);
    CmdTune = button(this, "CmdTune", 3009);
    CmdClose = button(this, "CmdClose", 3412);
    CmdPrint = button(this, "CmdPrint", 3816);
    PicWide = indicator(this, "PicWide", 4860, 1908);
    PicNarrow = indicator(this, "PicNarrow", 4860, 2304);
    PicPtt = indicator(this, "PicPtt", 4860, 2700);

    // activated fires only on a user choice, not on the setCurrentIndex calls in Load, so loading
    // sends no extra request.
    connect(ComChannel, &QComboBox::activated, this, [this](int index) {
        // The item texts are channel numbers, so the text is converted back to the number.
        const int channel = ComChannel->itemText(index).toInt();
        run(logic_.chooseChannel(channel));
        showChannel(channel);
    });
    connect(ComSignal, &QComboBox::activated, this, [this](int index) {
        const int signal = ComSignal->itemText(index).toInt();
        run(logic_.chooseSignal(signal));
        showSignal(signal);
    });
    connect(cmdWide, &QPushButton::clicked, this, [this] {
        run(logic_.setWide());
        showWidth(false);
    });
    connect(CmdNarrow, &QPushButton::clicked, this, [this] {
        run(logic_.setNarrow());
        showWidth(true);
    });
    connect(CmdPTT, &QPushButton::clicked, this, [this] { run(logic_.togglePtt()); });
    // Tune starts disabled in Load and becomes enabled once any row is chosen.
    connect(LvwTuneSel, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item)
            CmdTune->setEnabled(true);
    });
    connect(LvwTuneSel, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            CmdTune->setEnabled(true);
    });
    connect(LvwTuneSel, &QListWidget::itemDoubleClicked, this, [this] { CmdTune->click(); });
    connect(CmdTune, &QPushButton::clicked, this, [this] {
        const int row = LvwTuneSel->currentRow();
        if (row >= 0)
            run(logic_.enterTuning(row + FirstItem));
    });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdPrint, &QPushButton::clicked, this, &TestForm::PrintTuningData);

    Load();
}

TestForm::~TestForm() {
    // The open screen is created without a parent, so the console deletes it if it still exists.
    if (screen_)
        delete screen_.data();
}

QString TestForm::S(StringId chineseId) const {
    return QString::fromStdString(Strings::get(chineseId, session_.languageChinese));
}

void TestForm::SetTestFormCaptions() {
    setWindowTitle(S(StringId::TestMode));
    frmTestChannel->setTitle(S(StringId::TestChannel));
    frmTestSignal->setTitle(S(StringId::TestSignalling));
    lblChannelNo->setText(S(StringId::ChannelNo));
    lblSignal->setText(S(StringId::Signalling));
    lblCHRx->setText(S(StringId::RX));
    lblSignalRx->setText(S(StringId::RX));
    lblCHTx->setText(S(StringId::TX));
    lblSignalTx->setText(S(StringId::TX));
    cmdWide->setText(S(StringId::MenuWide));
    CmdNarrow->setText(S(StringId::MenuNarrow));
    CmdPTT->setText(QStringLiteral("PTT"));
    CmdTune->setText(S(StringId::MenuTuningMode));
    CmdClose->setText(S(StringId::Close));
    CmdPrint->setText(S(StringId::MenuTuningPrint));
}

void TestForm::Load() {
    SetTestFormCaptions();
    showLook(testmode::Look::Receive);
    showWidth(false);
    // Rows share the list's height, so all 15 items show in either language's font.
    const int rowHeight = (LvwTuneSel->height() - 2 * LvwTuneSel->frameWidth()) / ItemCount;
    for (int item = FirstItem; item < FirstItem + ItemCount; ++item) {
        auto* entry = new QListWidgetItem(S(ItemNameId(item)), LvwTuneSel);
        entry->setSizeHint(QSize(LvwTuneSel->width() / 2, rowHeight));
    }

    const std::vector<int> listed = testmode::ListedTestChannels(testMode_);
    int channel = 1;
    // With no listed test channels the combo still offers channel 1 with the no-channel texts, and
    // channel 1 is what load sends.
    if (listed.empty()) {
        ComChannel->addItem(QStringLiteral("1"));
        const auto texts = testmode::NoTestChannelLabelTexts(session_.languageChinese);
        LabRxFreq->setText(QString::fromStdString(texts.rx));
        LabTxFreq->setText(QString::fromStdString(texts.tx));
    } else {
        for (int n : listed)
            ComChannel->addItem(QString::number(n));
        channel = listed.front();
        showChannel(channel);
    }
    ComChannel->setCurrentIndex(0);
    testChannelNo_ = channel;
    // The signalling combo lists every number from TestSignalMin to TestSignalMax, and the first
    // entry matches the signal that load sends.
    for (int s = testmode::TestSignalMin; s <= testmode::TestSignalMax; ++s)
        ComSignal->addItem(QString::number(s));
    ComSignal->setCurrentIndex(0);
    showSignal(testmode::TestSignalMin);
    CmdTune->setEnabled(false);

    // The first request goes out only after the captions, the lists and the labels are in place.
    run(logic_.load(channel, testmode::TestSignalMin));
}

void TestForm::showChannel(int channel) {
    testChannelNo_ = channel;
    const auto texts = testmode::TestChannelLabelTexts(testMode_, channel);
    LabRxFreq->setText(QString::fromStdString(texts.rx));
    LabTxFreq->setText(QString::fromStdString(texts.tx));
}

void TestForm::showSignal(int signal) {
    if (const auto row = SignallingRow(signal)) {
        LabRxSignal->setText(S(row->rxId));
        LabTxSignal->setText(S(row->txId));
    }
}

void TestForm::showWidth(bool narrow) {
    // Only one width indicator is visible at a time, and both are always blue.
    PicWide->setVisible(!narrow);
    PicNarrow->setVisible(narrow);
    PicWide->setLook(Indicator::Blue);
    PicNarrow->setLook(Indicator::Blue);
}

void TestForm::showLook(testmode::Look look) {
    // Unchanged leaves every indicator as it is.
    if (look == testmode::Look::Unchanged)
        return;
    const bool transmit = look == testmode::Look::Transmit;
    PicPtt->setLook(transmit ? Indicator::Red : Indicator::Green);
    // The receive pair shows in receive, and the transmit pair in transmit.
    PicChannelRx->setVisible(!transmit);
    PicSignalRx->setVisible(!transmit);
    PicChannelTx->setVisible(transmit);
    PicSignalTx->setVisible(transmit);
    PicChannelRx->setLook(Indicator::Green);
    PicSignalRx->setLook(Indicator::Green);
    PicChannelTx->setLook(Indicator::Red);
    PicSignalTx->setLook(Indicator::Red);
}

void TestForm::run(Request request) {
    PaceSendTimer(sendTimer_, request);
}

void TestForm::sendStep() {
    // A screen uses the same link while it is open, so the console sends nothing then. A finished
    // console sends nothing at all.
    if (finished_ || screen_)
        return;
    const testmode::OutgoingMessage message = logic_.send();
    link_.request(message, ReplyTimeoutMs);
    // A message that awaits no reply, sent after the exit is done, is the last one: the port
    // closes and the console finishes without waiting.
    if (message.expect.rule == testmode::ReplyRule::NotAwaited && logic_.exitDone()) {
        link_.closePort();
        finish();
    }
}

void TestForm::onReply(const QByteArray& reply) {
    if (finished_ || screen_)
        return;
    const std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
    apply(logic_.judge(bytes), reply);
}

void TestForm::onTimedOut() {
    // A time-out is judged by the logic like a reply, with an empty byte array standing for the
    // reply.
    if (!finished_ && !screen_)
        apply(logic_.timedOut(), {});
}

void TestForm::onPortFailed(const platform::PortFailure& failure) {
    if (finished_ || screen_)
        return;
    // The console cannot talk to the radio: it says why and closes without the exit, once a box
    // that stands has been answered.
    sendTimer_.stop();
    // The timer stops and the logic aborts first, so nothing more is sent while the error box
    // waits for the window to be free.
    logic_.abort();
    platform::WhenWindowFree(this,
                             [this, failure] { finish(PortErrorBox(failure, session_.languageChinese)); });
}

void TestForm::apply(const ConsoleOutcome& outcome, const QByteArray& reply) {
    // An ignored outcome changes nothing, not even the indicators.
    if (outcome.kind == ConsoleOutcome::Ignored)
        return;
    showLook(outcome.look);
    if (outcome.storeDump) {
        const std::vector<std::uint8_t> bytes(reply.begin(), reply.end());
        // A dump reply is parsed into the document image and the test-mode data before the
        // outcome's next step.
        ParseTuningData(document_.image, testMode_, bytes);
    }
    switch (outcome.kind) {
    case ConsoleOutcome::Next:
        // Next: the following message goes out after the delay the outcome asks for.
        sendTimer_.start(outcome.delayMs);
        break;
    case ConsoleOutcome::Wrong:
        sendTimer_.stop();
        // errorPending_ holds back the print question until askRetry has been answered.
        errorPending_ = true;
        QTimer::singleShot(WrongReplyPauseMs, this, &TestForm::askRetry);
        break;
    case ConsoleOutcome::OpenScreen:
        sendTimer_.stop();
        // The port is closed and the console disabled before the screen opens; the focused widget
        // is kept so it can have focus again afterwards.
        link_.closePort();
        focusBeforeScreen_ = focusWidget();
        setEnabled(false);
        // The item is captured by value because outcome no longer exists when the timer fires.
        QTimer::singleShot(ScreenOpenPauseMs, this, [this, item = outcome.item] { openScreen(item); });
        break;
    case ConsoleOutcome::Done:
        // Done: what may remain is a print question that has been waiting for the line to be
        // quiet.
        askPrintWhenQuiet();
        break;
    case ConsoleOutcome::Ignored:
        break;
    }
}

void TestForm::openScreen(int item) {
    if (finished_)
        return;
    TuningScreen* screen = nullptr;
    // Level capture items get LevelCaptureForm. Every other item goes to PointValueForm::Open,
    // which returns nullptr for any item it does not build.
    if (ScreenFor(item, logic_.narrowMode()) == Screen::LevelCapture)
        screen = LevelCaptureForm::Open(document_, session_.languageChinese, testMode_, item, testChannelNo_,
                                        link_);
    else
        screen = PointValueForm::Open(document_, session_.languageChinese, testMode_, item,
                                      logic_.narrowMode(), testChannelNo_, link_);
    if (!screen) {
        // With no screen the console is enabled again at once, because apply disabled it.
        enableAfterScreen();
        return;
    }
    screen_ = screen;
    // Above the console, which waits for it disabled, and so above the main window too.
    platform::KeepAbove(screen, windowHandle());
    connect(screen, &TuningScreen::closed, this, [this](bool transmitterMayBeKeyed) {
        screen_ = nullptr;
        showLook(logic_.screenClosed(transmitterMayBeKeyed));
        // A console that is already leaving test mode stays disabled. closeAfterScreen_, set by
        // closeEvent, lets the exit go on once the screen is gone.
        if (!inert_)
            enableAfterScreen();
        if (closeAfterScreen_)
            close();
    });
    screen->show();
    emit screenOpened(screen);
}

void TestForm::enableAfterScreen() {
    setEnabled(true);
    // Focus goes back only to a widget that can still take it.
    if (focusBeforeScreen_ && focusBeforeScreen_->isEnabled() && focusBeforeScreen_->isVisible())
        focusBeforeScreen_->setFocus(Qt::OtherFocusReason);
    // askPrintWhenQuiet needs the window enabled, so a print request left waiting during the
    // screen is asked now.
    askPrintWhenQuiet();
}

void TestForm::askRetry() {
    if (finished_)
        return;
    const MsgButton answer = platform::ask(LinkErrorBox(session_.languageChinese), this);
    // A lost line told meanwhile has ended the console.
    if (finished_)
        return;
    errorPending_ = false;
    // Retry asks the logic to send again, paced like every other request.
    if (answer == MsgButton::Retry) {
        run(logic_.retry());
        return;
    }
    // Cancelled: the console closes and the radio is left in test mode.
    logic_.abort();
    link_.closePort();
    finish();
}

void TestForm::warnIfTransmitting() {
    // The warning is shown only when the logic cannot rule out a keyed transmitter.
    if (!logic_.transmitterMayBeKeyed())
        return;
    // The console goes without having heard the transmitter off: only the user can stop it now.
    const bool zh = session_.languageChinese;
    MsgSpec box;
    box.text = zh ? QStringLiteral("对讲机可能仍在发射，请关闭对讲机。")
                  : QStringLiteral("The radio may still be transmitting: switch it off.");
    box.title = zh ? QStringLiteral("警告") : QStringLiteral("Warning");
    box.icon = MsgIcon::Exclamation;
    platform::ask(box, this);
}

void TestForm::PrintTuningData() {
    // Only one print request at a time, and none while the console is leaving or finished.
    if (printAsked_ || inert_ || finished_)
        return;
    printAsked_ = true;
    printWaitOver_ = false;
    // The release request goes first. The question waits both for this timer and for the link to
    // be quiet.
    run(logic_.releaseForPrint());
    QTimer::singleShot(PrintReleaseWaitMs, this, [this] {
        printWaitOver_ = true;
        askPrintWhenQuiet();
    });
}

// The print question comes once the release has been answered, or its failure dealt with (Retry
// answered in turn, or the console closing), so it never stands together with the error box.
void TestForm::askPrintWhenQuiet() {
    // Every gate must be open at the same moment. For example, if a reply is still outstanding
    // when the 200 ms pass, nothing is asked until apply reaches Done and calls this again.
    if (printAsked_ && printWaitOver_ && !finished_ && !inert_ && !errorPending_ && !sendTimer_.isActive() &&
        !logic_.outstanding() && isEnabled())
        confirmPrint();
}

void TestForm::confirmPrint() {
    // Cleared first, so a second trigger while the box stands cannot ask again.
    printAsked_ = false;
    // The console stays until the printout is over, whatever arrives while its boxes stand.
    const platform::WindowHold hold(this);
    const bool zh = session_.languageChinese;
    MsgSpec confirm;
    confirm.text =
        zh ? QStringLiteral("打印输出所有调谐数据。") : QStringLiteral("All tuning data print out.");
    confirm.title = zh ? QStringLiteral("确认") : QStringLiteral("Confirmation");
    confirm.icon = MsgIcon::Question;
    confirm.buttons = {MsgButton::Ok, MsgButton::Cancel};
    // Cancel is the default, so Enter alone does not start a printout.
    confirm.defaultButton = MsgButton::Cancel;
    if (platform::ask(confirm, this) != MsgButton::Ok)
        return;

    std::optional<std::string> failure;
    platform::QPrinterSurface surface(printer_, zh);
    // A surface that cannot begin is reported as no printer installed. Otherwise the printout's
    // own failure text, if it gives one, is shown.
    if (!surface.begin())
        failure = zh ? "未安装打印机。" : "No printer is installed.";
    else
        failure = tuning::PrintTuningData(surface, document_, session_.languageChinese, testMode_,
                                          platform::LocalDateTimeText());
    if (!failure)
        return;
    MsgSpec box;
    box.text = QString::fromStdString(*failure);
    box.title = QStringLiteral("KARVO");
    box.icon = MsgIcon::Exclamation;
    platform::ask(box, this);
}

void TestForm::finish(const std::optional<MsgSpec>& why) {
    // Later calls do nothing, so only the first reason is ever shown.
    if (finished_)
        return;
    // Nothing more goes to the radio. The window goes once the boxes it still shows (why, the
    // warning, a print question due) and any box of its own that stands have been answered.
    const platform::WindowHold hold(this);
    finished_ = true;
    sendTimer_.stop();
    // The close and the closed signal are deferred until the window is free, after the boxes below
    // have been answered.
    platform::WhenWindowFree(this, [this] {
        close();
        emit closed();
    });
    // The boxes come in a fixed order: the reason, then the transmit warning, then any print
    // question still due.
    if (why)
        platform::ask(*why, this);
    warnIfTransmitting();
    if (printAsked_)
        confirmPrint();
}

void TestForm::closeEvent(QCloseEvent* event) {
    // A close goes through only after finish. Any other close request starts the exit sequence
    // instead.
    if (finished_) {
        event->accept();
        return;
    }
    event->ignore();
    // A console that is already leaving ignores further close requests.
    if (inert_)
        return;
    if (screen_) {
        // The screen goes first, as by its close box (its transmitter released, its points restored);
        // then the console leaves test mode.
        closeAfterScreen_ = true;
        screen_->close();
        return;
    }
    // Leaving test mode: the window takes no input until the radio has been told.
    inert_ = true;
    // Only the children are disabled. The window itself stays enabled, and inert_ keeps the print
    // question away.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(false);
    const Request request = logic_.exitTestMode();
    // When no exit message is needed the console finishes at once.
    if (request.kind == Request::Ignore)
        finish();
    else
        run(request);
}

void TestForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape acts as Close only while Close is enabled, and it never reaches QWidget's own
        // handling.
        if (CmdClose->isEnabled())
            CmdClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TestForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is centred only on its first show; later shows keep its position.
    if (!centred_) {
        centred_ = true;
        platform::CentreOnScreen(this);
    }
}

} // namespace karvo::tuning
