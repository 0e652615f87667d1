#pragma once

#include "frame/workbench.h"
#include "model/document.h"
#include "model/session.h"
#include "model/test_mode_data.h"
#include "resources/strings.h"

#include <QObject>
#include <QString>

class QWidget;

namespace karvo {

// The Read and Write commands of the Program menu, Ctrl+R / Ctrl+W and the toolbar.
class TransferCommands : public QObject {
    Q_OBJECT
public:
    TransferCommands(Document& document, Session& session, TestModeData& testMode, Workbench& bench,
                     QWidget* parent);

    // Read from the radio. Refused silently while another exchange holds the link.
    void OnProgramRead();
    // Write to the radio, after the write checks.
    void OnProgramWrite();

    // The write checks in their order; the refusal text, or an empty text when the write may go on.
    // The recount may clear CheckPttIdCode.
    static QString WriteCheckRefusal(const Document& document, Session& session);
    // Byte 14 of the channel's record selects a PTT ID: low four bits not 0xF and bit 0 set.
    static bool ChannelShowsPttId(const RadioImage& image, int channel);

private:
    void runWindow(StringId captionId, int progressMaximum);

    Document& document_;
    Session& session_;
    TestModeData& testMode_;
    Workbench& bench_;
    QWidget* parent_;
};

} // namespace karvo
