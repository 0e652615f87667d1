#pragma once

#include "model/app_state.h"
#include "model/channel_codec.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace karvo {

class WindowMenu;

// The channel window's own texts that follow the language.
struct ChannelWindowTexts {
    QString caption; // also Window entry 0
    QString close, help, channelEdit, freeArea;
};

// What the language switch needs of the main window and the channel window.
struct LanguageSwitchHooks {
    std::function<void()> unloadEditorWindows; // UnloadEditorWindows
    std::function<void(const QString&)> setMainTitle;
    std::function<void()> applyMainCaptions;                // menus and toolbar in the new language
    std::function<void(const QStringList&)> setGridHeaders; // ChannelGrid row 0, columns 0-9
    std::function<void(const ChannelWindowTexts&)> setChannelWindowTexts;
    // ChannelGrid cells (rows 1-16, columns 1-9) and column widths (0 = hidden column).
    std::function<QString(int row, int column)> cellText;
    std::function<void(int row, int column, const QString&)> setCellText;
    std::function<int(int column)> columnWidth;
};

// The header texts of ChannelGrid in a language. The optional-signalling and PTT ID columns get
// their titles only while they are shown.
QStringList ChannelGridHeaders(bool languageChinese, bool optSignalShown, bool pttIdShown);

// The channel window's caption and button texts after a language change (the caption names
// channel 1).
ChannelWindowTexts ChannelWindowTextsFor(bool languageChinese);

// Rewrites the language words of every programmed row of ChannelGrid in the language now in force.
void TranslateChannelRows(const AppState& state, const LanguageSwitchHooks& hooks);

// Setup > Language File Setup: runs the language dialog and, when the language changed, brings
// the main window, the channel window and the tone lists into the new language. Returns true when
// the language changed.
bool SwitchLanguage(AppState& state, WindowMenu& windows, const LanguageSwitchHooks& hooks,
                    QWidget* parent = nullptr);

} // namespace karvo
