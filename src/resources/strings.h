#pragma once

#include "resources/string_id.h"

#include <string>

namespace karvo {

// The program's string table: ids 1001-1264 Chinese, 2001-2264 English (id + 1000), 1900-1913
// language-neutral, and the program's own texts 1301-1399 Chinese, 2301-2399 English. Texts are
// UTF-8, exactly as the program shows them.
class Strings {
public:
    // The text of a Chinese id in the given language, or of a neutral id.
    static const std::string& get(StringId id, bool languageChinese);
    // The text stored under exactly this id; empty when the table has no such id.
    static const std::string& byId(int id);
    static bool has(int id);
};

} // namespace karvo
