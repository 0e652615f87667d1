/*
 * Runs the main window's two exchanges on the LinkExchange step machine: reading the radio's info
 * record and entering test mode. Both open with the same three-step handshake: a mode request, the
 * identity request and a confirming Ack. handshakeStep plans those steps and handshakeReply
 * advances them. Each subclass plans its later steps itself and falls back on the handshake for
 * every other step. The info read ends with EndCommand. Test-mode entry reads the tuning dump and
 * then the test-frequency records one by one, counted in the shared TestModeData::blockCounter,
 * and ends by opening the console or reporting a mismatch.
 */
#include "link/radio_info_exchange.h"

#include "model/test_mode_parsers.h"

#include <cstdint>
#include <span>

namespace karvo {

using platform::MsgButton;
using platform::MsgIcon;
using platform::MsgSpec;

namespace {

// A view over the QByteArray's bytes, with no copy; it is valid only while that array lives.
std::span<const std::uint8_t> bytesOf(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

// The reply must start with Ack, and a wrong reply fails at once rather than waiting for the
// time-out.
LinkStepPlan ackStep(int timeoutMs) {
    return {protocol::single(protocol::Ack), protocol::AckLength, protocol::Ack, timeoutMs, true};
}

// Steps 2 and 3 are the same in both variants; only the mode request differs.
LinkStepPlan handshakeStep(int step, const QByteArray& modeRequest) {
    using namespace protocol;
    // Any step outside the handshake sends nothing and awaits no reply.
    switch (step) {
    case ProgramStep:
        // A wrong answer to the mode request starts the time-out again from that answer.
        return {modeRequest, AckLength, Ack, info::ReplyTimeoutMs, false, true};
    case IdentifyStep:
        return {single(IdentityRequest), IdentityReplyLength, IdentityLetter, info::ReplyTimeoutMs, true};
    case ConfirmStep:
        return ackStep(info::ReplyTimeoutMs);
    default:
        return {QByteArray(), 0, -1, info::ReplyTimeoutMs, false};
    }
}

LinkExchange::ErrorPolicy mainWindowPolicy() {
    LinkExchange::ErrorPolicy p;
    // With no pause, LinkErrorBox appears as soon as the time-out runs out.
    p.errorPauseMs = 0;
    p.retryDelayMs = info::RetryDelayMs;
    p.wrongReplyDelayMs = info::WrongReplyDelayMs;
    // The radio is left in the mode the exchange had reached.
    p.endCommandOnCancel = false;
    return p;
}

} // namespace

// A reply of any other length leaves radioInfo as it was.
void GetDOVInfo(TestModeData& testMode, const QByteArray& reply) {
    if (reply.size() != RadioInfoLength)
        return;
    for (int i = 0; i < RadioInfoLength; ++i)
        testMode.radioInfo[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(reply.at(i));
}

// A critical box with OK alone; in English its title reads "Error".
MsgSpec TestFreqMismatchSpec(bool languageChinese) {
    MsgSpec spec;
    spec.text =
        languageChinese
            ? QStringLiteral("测试频率不匹配。\n执行\"从对讲机读取数据\"\n或\"向对讲机写入数据\"。")
            : QStringLiteral("Test Frequency mismatch.\nExecute read data from radio\nor write to radio.");
    spec.title = languageChinese ? QStringLiteral("警告") : QStringLiteral("Error");
    spec.icon = MsgIcon::Critical;
    spec.buttons = {MsgButton::Ok};
    spec.defaultButton = MsgButton::Ok;
    return spec;
}

// ---------------------------------------------------------------------------------------------

MainWindowExchange::MainWindowExchange(Session& session, TestModeData& testMode, QObject* parent)
    : LinkExchange(session, parent), testMode_(testMode) {}

// RadioInfoExchange plans PROGRAM, so it resumes at IdentifyStep whenever resendModeRequest() is
// false. TestModeEntryExchange plans TUNING, so it always resumes at ProgramStep.
int MainWindowExchange::retryStep(int) const {
    // The mode request again, unless the radio is in program mode already and would ignore it.
    const bool programMode = plan(ProgramStep).message == protocol::ProgramModeRequest();
    return programMode && !resendModeRequest() ? IdentifyStep : ProgramStep;
}

// A Retry reads the test-frequency records again from the first.
void MainWindowExchange::resetForRetry() {
    testMode_.blockCounter = 1;
}

LinkExchange::ErrorPolicy MainWindowExchange::errorPolicy() const {
    return mainWindowPolicy();
}

// Returns false for steps past the handshake, which leaves them to the caller. afterHandshake
// picks where ConfirmStep leads: InfoStep for the info read, DumpStep for test-mode entry.
bool MainWindowExchange::handshakeReply(int step, int afterHandshake) {
    switch (step) {
    case ProgramStep:
        next(IdentifyStep, info::ProgramPacingMs);
        return true;
    case IdentifyStep:
        // Only the identity letter matters here; the band and model are not taken.
        next(ConfirmStep, info::IdentifyPacingMs);
        return true;
    case ConfirmStep:
        next(afterHandshake, info::ConfirmPacingMs);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------

RadioInfoExchange::RadioInfoExchange(Session& session, TestModeData& testMode, QObject* parent)
    : MainWindowExchange(session, testMode, parent) {}

// The info and extra-info replies may start with any byte; only their length is checked.
LinkStepPlan RadioInfoExchange::plan(int step) const {
    using namespace protocol;
    switch (step) {
    case info::InfoStep:
        return {RadioInfoRequest(), protocol::RadioInfoLength, -1, info::ReplyTimeoutMs, true};
    case info::InfoAckStep:
    case info::ExtraInfoAckStep:
        return ackStep(info::ReplyTimeoutMs);
    case info::ExtraInfoStep:
        return {single(ExtraInfoRequest), ExtraInfoLength, -1, info::ReplyTimeoutMs, true};
    case info::EndStep:
        return {single(EndCommand), AckLength, Ack, info::ReplyTimeoutMs, true};
    default:
        return handshakeStep(step, ProgramModeRequest());
    }
}

void RadioInfoExchange::onReply(int step, const QByteArray& reply) {
    if (handshakeReply(step, info::InfoStep))
        return;
    switch (step) {
    case info::InfoStep:
        GetDOVInfo(testMode_, reply);
        next(info::InfoAckStep, info::InfoPacingMs);
        break;
    case info::InfoAckStep:
        next(info::ExtraInfoStep, info::InfoAckPacingMs);
        break;
    case info::ExtraInfoStep:
        // Its bytes are not kept.
        next(info::ExtraInfoAckStep, info::ExtraInfoPacingMs);
        break;
    case info::ExtraInfoAckStep:
        next(info::EndStep, info::ExtraInfoAckPacingMs);
        break;
    // The port closes at once, and Finished is reported only after CompletionPauseMs.
    case info::EndStep:
        emit completing();
        beginEnding();
        closePort();
        after(info::CompletionPauseMs, [this] { finish(Outcome::Finished); });
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------

TestModeEntryExchange::TestModeEntryExchange(Document& document, Session& session, TestModeData& testMode,
                                             QObject* parent)
    : MainWindowExchange(session, testMode, parent), document_(document) {}

// The test-channel command asks for the record named by blockCounter, which the Ack step advances.
LinkStepPlan TestModeEntryExchange::plan(int step) const {
    using namespace protocol;
    switch (step) {
    case entry::DumpStep:
        return {single(TuningDumpRequest), protocol::TuningDumpLength, -1, info::ReplyTimeoutMs, true};
    case entry::DumpAckStep:
    case entry::TestChannelAckStep:
        return ackStep(info::ReplyTimeoutMs);
    case entry::TestChannelStep:
        return {BuildTestChannelCommand(testMode_.blockCounter), TestFreqRecordLength, -1,
                info::ReplyTimeoutMs, true};
    default:
        return handshakeStep(step, TuningModeRequest());
    }
}

void TestModeEntryExchange::onReply(int step, const QByteArray& reply) {
    if (handshakeReply(step, entry::DumpStep))
        return;
    switch (step) {
    case entry::DumpStep:
        // The parse reports through blockCounter. At or above DumpCounterLimit the dump is
        // rejected at once instead of being acknowledged.
        ParseTuningData(document_.image, testMode_, bytesOf(reply));
        if (testMode_.blockCounter >= entry::DumpCounterLimit) {
            failAtOnce();
            return;
        }
        next(entry::DumpAckStep, entry::DumpPacingMs);
        break;
    case entry::DumpAckStep:
        next(entry::TestChannelStep, entry::DumpAckPacingMs);
        break;
    case entry::TestChannelStep:
        ParseTestFreqRecord(testMode_, bytesOf(reply));
        if (testMode_.blockCounter > entry::AllRecordsRead) {
            failAtOnce();
            return;
        }
        // The size check keeps CompareTestFreq to full records. On a mismatch the counter is
        // parked at MismatchMark so that the Ack step's increment can detect it.
        if (reply.size() == protocol::TestFreqRecordLength &&
            !CompareTestFreq(document_.image, testMode_, bytesOf(reply)))
            testMode_.blockCounter = entry::MismatchMark;
        next(entry::TestChannelAckStep, entry::TestChannelPacingMs);
        break;
    case entry::TestChannelAckStep:
        // The counter is incremented before both checks. When the increment reaches
        // AllRecordsRead, the entry is done and no further record is requested.
        ++testMode_.blockCounter;
        if (testMode_.blockCounter == entry::MismatchAcknowledged) {
            showMismatch();
            return;
        }
        if (testMode_.blockCounter == entry::AllRecordsRead)
            testMode_.testEntryDone = true;
        // The flag is tested on its own, so a flag that is already set also opens the console.
        if (testMode_.testEntryDone) {
            openConsole();
            return;
        }
        next(entry::TestChannelStep, entry::TestChannelAckPacingMs);
        break;
    default:
        break;
    }
}

// The port is closed before the question is asked, and any button ends the exchange as Refused.
void TestModeEntryExchange::showMismatch() {
    beginEnding();
    closePort();
    after(entry::MismatchPauseMs, [this] {
        ask(LinkQuestion::Kind::TestFreqMismatch, TestFreqMismatchSpec(session_.languageChinese),
            [this](MsgButton) { finish(Outcome::Refused); });
    });
}

void TestModeEntryExchange::openConsole() {
    emit completing();
    beginEnding();
    closePort();
    // The step stays at TestChannelAckStep while the exchange ends.
    next(entry::TestChannelAckStep, 0); // the exchange rests at its last step
    // finish runs before testConsoleRequested is emitted, so the console is requested after the
    // outcome is set.
    after(entry::ConsolePauseMs, [this] {
        finish(Outcome::Finished);
        emit testConsoleRequested();
    });
}

} // namespace karvo
