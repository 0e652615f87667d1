/*
 * Handles the Program menu's Read and Write commands. A read is refused without a word while
 * LinkGuard reports the link busy; otherwise it sets the session's transfer mode and opens the
 * connect dialog. A write also passes through WriteCheckRefusal first, which checks the session's
 * flags in a fixed order and may update the PTT ID flags on the session. When the checks refuse,
 * an error box is shown and nothing is sent. Both commands share runWindow, which sets up the
 * dialog's progress bar and title, runs the dialog, then brings the channel window back up.
 */
#include "transfer/transfer_commands.h"

#include "link/link_guard.h"
#include "link/protocol.h"
#include "model/optional_features_view.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "transfer/connect_form.h"

#include <QProgressBar>
#include <QWidget>

namespace karvo {

namespace {
// Offset of the PTT ID byte within a channel record, counted from addr::channelRecord.
constexpr int PttIdByte = 14;
constexpr StringId ReadCaptionId = ConnectForm::ReadCaptionId;
constexpr StringId WriteCaptionId = ConnectForm::WriteCaptionId;
} // namespace

TransferCommands::TransferCommands(Document& document, Session& session, TestModeData& testMode,
                                   Workbench& bench, QWidget* parent)
    : QObject(parent), document_(document), session_(session), testMode_(testMode), bench_(bench),
      parent_(parent) {}

// With b = 0x13, the low nibble is 3 and bit 0 is set, so the result is true. With 0x0F, bit 0 is
// set but the nibble is 0xF, so it is false. With 0x02, bit 0 is clear, so it is false.
bool TransferCommands::ChannelShowsPttId(const RadioImage& image, int channel) {
    const std::uint8_t b = image.at(addr::channelRecord(channel) + PttIdByte);
    return (b & 0x0F) != 0x0F && (b & 0x01) != 0;
}

QString TransferCommands::WriteCheckRefusal(const Document& document, Session& session) {
    const bool zh = session.languageChinese;
    const QString head =
        zh ? QStringLiteral("以下设置错误。") : QStringLiteral("The following setting is incorrect.");
    const QString priority = zh ? QStringLiteral("\"优先信道\"") : QStringLiteral("\"Priority Channel\"");
    const QString begin = zh ? QStringLiteral("\"发射开始代码\"") : QStringLiteral("\"Begin of TX code\"");
    const QString end = zh ? QStringLiteral("\"发射结束代码\"") : QStringLiteral("\"End of TX code\"");

    // Only the first failing check is reported; the checks after it are not run.
    if (session.priorityChannelInvalid)
        return head + "\n\n" + priority;
    if (session.fleetOwnIdInvalid)
        return head + "\n\n" +
               (zh ? QStringLiteral("\"队列（自身）\"\n\"ID（自身）\"")
                   : QStringLiteral("\"Fleet(Own)\"\n\"ID(Own)\""));
    // If no channel selects a PTT ID, the flag is cleared for good and the code check below is
    // skipped. With zero channels, `without` and `channels` are both 0, so the flag is cleared as
    // well.
    if (session.checkPttIdCode) {
        const int channels = document.channelCount();
        int without = 0;
        for (int n = 1; n <= channels; ++n)
            if (!ChannelShowsPttId(document.image, n))
                ++without;
        if (without == channels)
            session.checkPttIdCode = false;
    }
    if (!session.checkPttIdCode)
        return {};
    // From the image as it stands, not from the last load of the optional features editor.
    session.pttIdCodeMissing = PttIdCodeMissing(document.image);
    // 1 names the begin code, 2 the end code, and 3 both.
    switch (session.pttIdCodeMissing) {
    case 1:
        return head + "\n" + begin;
    case 2:
        return head + "\n\n" + end;
    case 3:
        return head + "\n" + begin + "\n" + end;
    default:
        return {};
    }
}

void TransferCommands::OnProgramRead() {
    if (LinkGuard::busy())
        return;
    session_.transferMode = TransferMode::Read;
    // The progress bar runs from 0 to the number of blocks read.
    runWindow(ReadCaptionId, protocol::ReadBlockCount);
}

void TransferCommands::OnProgramWrite() {
    if (LinkGuard::busy())
        return;
    const QString refusal = WriteCheckRefusal(document_, session_);
    if (!refusal.isEmpty()) {
        platform::MsgSpec spec;
        spec.text = refusal;
        spec.title = platform::ErrorTitle(session_.languageChinese);
        spec.icon = platform::MsgIcon::Critical;
        // This box only informs the user, so the answer is ignored and the write does not start.
        platform::ask(spec, parent_);
        return;
    }
    session_.transferMode = TransferMode::Write;
    runWindow(WriteCaptionId, protocol::WritePacketCount);
}

void TransferCommands::runWindow(StringId captionId, int progressMaximum) {
    // The dialog lives on the stack and is destroyed when runWindow returns.
    ConnectForm form(document_, session_, testMode_, bench_, parent_);
    form.PrgValue->setRange(0, progressMaximum);
    form.PrgValue->setValue(0);
    form.setWindowTitle(str(captionId, session_.languageChinese));
    platform::execDialog(form);
    // This runs whatever the dialog's result was.
    bench_.showChannelWindow();
}

} // namespace karvo
