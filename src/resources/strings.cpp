/*
 * Parses the embedded tab-separated string table into a map from numeric id to UTF-8 text on the
 * first lookup, then serves every lookup from that map. Lines that are empty, start with '#' or
 * hold no tab are skipped, and escapes in the text are turned back into their characters. get maps
 * a Chinese id to its English twin by adding 1000, except in the neutral range 1900-1913, which is
 * looked up as given.
 */
#include "resources/strings.h"

#include <map>

namespace karvo {

extern const char* const kStringTableTsv;

namespace {
// "\n", "\t" and "\\" in the table stand for a line break, a tab and a backslash.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            // Besides n, t and \\, "\r" becomes a carriage return; a backslash before any other
            // character keeps just that character, and a lone trailing backslash is copied as it
            // is.
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

const std::map<int, std::string>& table() {
    // A function-local static, so the table is parsed once, on the first call, and every later
    // call returns the same map.
    static const std::map<int, std::string> parsed = [] {
        std::map<int, std::string> t;
        const std::string all = kStringTableTsv;
        std::size_t pos = 0;
        while (pos < all.size()) {
            std::size_t end = all.find('\n', pos);
            if (end == std::string::npos)
                end = all.size();
            std::string line = all.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t tab = line.find('\t');
            if (line.empty() || line[0] == '#' || tab == std::string::npos)
                continue;
            // A Chinese or neutral row carries its enumerator name between the id and the text.
            const std::size_t second = line.find('\t', tab + 1);
            // With two tabs the text starts after the second, with one tab right after the first:
            // "1001\tName\tText" and "2001\tText" both give "Text".
            const std::size_t text = second == std::string::npos ? tab + 1 : second + 1;
            // std::stoi throws when the id field is not a number; a repeated id keeps the text of
            // its last row.
            t[std::stoi(line.substr(0, tab))] = unescape(line.substr(text));
        }
        return t;
    }();
    return parsed;
}
} // namespace

const std::string& Strings::byId(int id) {
    static const std::string empty;
    const auto& t = table();
    const auto it = t.find(id);
    return it == t.end() ? empty : it->second;
}

bool Strings::has(int id) {
    return table().count(id) != 0;
}

const std::string& Strings::get(StringId id, bool languageChinese) {
    const int chineseId = static_cast<int>(id);
    if (chineseId >= 1900 && chineseId <= 1913)
        return byId(chineseId);
    // Outside the neutral range, English is looked up 1000 higher: id 1005 with languageChinese
    // false reads 2005.
    return byId(languageChinese ? chineseId : chineseId + 1000);
}

} // namespace karvo
