#pragma once

#include "frame/workbench.h"
#include "model/channel_scratch.h"
#include "model/document.h"
#include "model/session.h"

class QWidget;

namespace karvo {

class WindowMenu;

// Setup > Language File Setup: runs the language dialog and, when the language changed, brings
// the main window, the channel window and the tone lists into the new language. Returns true when
// the language changed.
bool SwitchLanguage(const Document& document, Session& session, ChannelScratch& codec, WindowMenu& windows,
                    Workbench& bench, QWidget* parent = nullptr);

} // namespace karvo
