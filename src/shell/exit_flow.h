#pragma once

#include "model/document.h"
#include "model/session.h"

#include <functional>

class QWidget;

namespace karvo {

class SettingsStore;

// Start-up: BandCode and ModelCode from LastModel and LanguageChinese from Language, creating the
// settings with their defaults on the first start.
void ReadStartupSettings(Session& session, Document& document, SettingsStore& store);
// Exit: LastModel from the image's ModelIdentity and Language from LanguageChinese.
void StoreSettingsAtExit(const Session& session, const Document& document, SettingsStore& store);

// The close request of the main window: the exit question and, for a modified image, the save
// question. `fileSave` is File > Save. Returns true when the program may close, false when it stays.
bool QueryUnload(Document& document, const Session& session, const std::function<SaveResult()>& fileSave,
                 QWidget* parent = nullptr);

} // namespace karvo
