#pragma once

#include "link/link_exchange.h"
#include "model/test_mode_data.h"

#include <QByteArray>

namespace karvo {

// Pacing and time-outs of the main window's exchanges, in milliseconds.
namespace info {
constexpr int StartDelayMs = 100;
constexpr int ReplyTimeoutMs = 200;
constexpr int RetryDelayMs = 50;
constexpr int WrongReplyDelayMs = 1;
constexpr int ProgramPacingMs = 60;
constexpr int IdentifyPacingMs = 1;
constexpr int ConfirmPacingMs = 10;
constexpr int InfoPacingMs = 3;
constexpr int InfoAckPacingMs = 5;
constexpr int ExtraInfoPacingMs = 3;
constexpr int ExtraInfoAckPacingMs = 5;
constexpr int CompletionPauseMs = 30;

// Steps of the radio information exchange after the handshake.
enum Step { InfoStep = 4, InfoAckStep = 5, ExtraInfoStep = 6, ExtraInfoAckStep = 7, EndStep = 8 };
} // namespace info

namespace entry {
constexpr int DumpPacingMs = 5;
constexpr int DumpAckPacingMs = 5;
constexpr int TestChannelPacingMs = 5;
constexpr int TestChannelAckPacingMs = 5;
constexpr int MismatchPauseMs = 10;
constexpr int ConsolePauseMs = 30;
// BlockCounter of a dump that the exchange accepts: below this.
constexpr int DumpCounterLimit = 16;
// BlockCounter once all sixteen records have been acknowledged.
constexpr int AllRecordsRead = addr::TestFreqRecordCount + 1;
// BlockCounter that marks a record differing from the image; its Ack counts it up once more.
constexpr int MismatchMark = 30;
constexpr int MismatchAcknowledged = MismatchMark + 1;

// Steps of the test-mode entry after the handshake.
enum Step { DumpStep = 4, DumpAckStep = 5, TestChannelStep = 6, TestChannelAckStep = 7 };
} // namespace entry

// Stores a complete radio information reply in RadioInfo; anything shorter or longer changes
// nothing.
void GetDOVInfo(TestModeData& testMode, const QByteArray& reply);

// What the main window's two exchanges share: Retry goes on where the radio stands (the test-mode
// entry always asks for test mode again), with BlockCounter 1; the link error box comes at once, and
// Cancel leaves the radio where it was.
class MainWindowExchange : public LinkExchange {
    Q_OBJECT
public:
    MainWindowExchange(Session& session, TestModeData& testMode, QObject* parent = nullptr);

signals:
    // The radio's part is done and the closing pause begins: the window that owns the exchange
    // stops taking input now.
    void completing();

protected:
    int retryStep(int failedStep) const override;
    void resetForRetry() override;
    ErrorPolicy errorPolicy() const override;
    // Moves the handshake on (mode request, identity, confirmation, then `afterHandshake`);
    // false for a step past the handshake.
    bool handshakeReply(int step, int afterHandshake);

    TestModeData& testMode_;
};

// The radio information exchange: the handshake, "NRK" and its 34-byte RadioInfo, 'P' and its
// 10-byte extra reply, each acknowledged, then EndCommand. When the radio has acknowledged the
// end, completing() is emitted and, after a short pause, the exchange ends as Finished; the
// caller then shows the radio information window.
class RadioInfoExchange : public MainWindowExchange {
    Q_OBJECT
public:
    RadioInfoExchange(Session& session, TestModeData& testMode, QObject* parent = nullptr);

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;
};

// The test-mode entry: the tuning handshake, the 62-byte tuning dump and the sixteen test
// records, each compared with the image. A record that differs ends the entry with the mismatch
// box (outcome Refused); when all sixteen agree completing() is emitted, the port closed and
// testConsoleRequested() asks for the test console (outcome Finished). No EndCommand is sent: the
// radio stays in test mode for the console.
class TestModeEntryExchange : public MainWindowExchange {
    Q_OBJECT
public:
    TestModeEntryExchange(Document& document, Session& session, TestModeData& testMode,
                          QObject* parent = nullptr);

signals:
    void testConsoleRequested();

protected:
    LinkStepPlan plan(int step) const override;
    void onReply(int step, const QByteArray& reply) override;

private:
    void showMismatch();
    void openConsole();

    Document& document_;
};

// "Test Frequency mismatch." with its two following lines, error icon, OK.
platform::MsgSpec TestFreqMismatchSpec(bool languageChinese);

} // namespace karvo
