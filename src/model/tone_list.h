#pragma once

#include <string>
#include <vector>

namespace karvo {

using ToneList = std::vector<std::string>;

constexpr int ToneListSize = 265;
constexpr int ToneListFirstQt = 1;
constexpr int ToneListFirstDqtNormal = 51;
constexpr int ToneListFirstDqtInverted = 158;

// Replaces `list` with the 265 tone texts; position 0 is the None word of the given language.
void BuildToneList(ToneList& list, bool languageChinese);

} // namespace karvo
