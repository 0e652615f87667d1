#pragma once

#include "model/channel_grid_view.h"
#include "model/document.h"

#include <string>
#include <vector>

namespace karvo {

// The header texts of the channel grid (columns 0-9) in a language. The optional-signalling and PTT
// ID columns get their titles only while they are shown.
std::vector<std::string> ChannelGridHeaders(bool languageChinese, bool optSignalShown, bool pttIdShown);

// After a language change: rewrites the language words of every programmed row of the grid in the
// language now in force and writes the header row. Hidden columns keep their cells empty.
void TranslateChannelGrid(const Document& document, bool languageChinese, ChannelGridView& grid);

} // namespace karvo
