/*
 * Shows the out-of-range frequency warning as an exclamation message box, with its text and
 * caption in Chinese or English depending on the flag.
 */
#include "channels/frequency_warning.h"

#include "platform/dialogs.h"

namespace karvo {

void ShowFrequencyRangeWarning(QWidget* parent, bool zh) {
    platform::MsgSpec spec;
    spec.text = zh ? QStringLiteral("频率超出范围。") : QStringLiteral("Frequency is out of range.");
    spec.title = zh ? QStringLiteral("注意") : QStringLiteral("Caution");
    spec.icon = platform::MsgIcon::Exclamation;
    // Whatever ask returns is discarded, so the warning only informs.
    platform::ask(spec, parent);
}

} // namespace karvo
