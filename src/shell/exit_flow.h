#pragma once

#include "model/app_state.h"

#include <functional>

class QWidget;

namespace karvo {

class SettingsStore;

// Start-up: BandCode and ModelCode from LastModel and LanguageChinese from Language, creating the
// settings with their defaults on the first start.
void ReadStartupSettings(AppState& state, SettingsStore& store);
// Exit: LastModel from the image's ModelIdentity and Language from LanguageChinese.
void StoreSettingsAtExit(const AppState& state, SettingsStore& store);

// The close request of the main window: the exit question and, for a modified image, the save
// question. `fileSave` is File > Save. Returns true when the program may close, false when it stays.
bool QueryUnload(AppState& state, const std::function<SaveResult()>& fileSave, QWidget* parent = nullptr);

} // namespace karvo
