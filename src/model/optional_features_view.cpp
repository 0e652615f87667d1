/*
 * Reads and writes the image's two PTT ID codes and reports which codes the stored or given mode
 * sends but lacks. PttIdMissingValue turns two emptiness flags and a mode into a bit sum, and the
 * image overloads feed it from the OptionalFeaturesView fields. FilterPttCode trims typed text
 * before StorePttCode writes it.
 */
#include "model/optional_features_view.h"

namespace karvo {

namespace {

bool isCodeCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

} // namespace

int PttIdMissingValue(bool beginMissing, bool endMissing, int mode) {
    int value = 0;
    if (beginMissing && (mode == PttIdModeBot || mode == PttIdModeBoth))
        value += 1;
    // Bits add, so Both with both codes missing gives 3, while EOT with only the begin code
    // missing gives 0.
    if (endMissing && (mode == PttIdModeEot || mode == PttIdModeBoth))
        value += 2;
    return value;
}

int PttIdCodeMissing(const RadioImage& image, int mode) {
    const OptionalFeaturesView v;
    return PttIdMissingValue(v.beginTxCode.empty(image), v.endTxCode.empty(image), mode);
}

int PttIdCodeMissing(const RadioImage& image) {
    // A mode outside 0-2, such as an unset byte, matches no branch and gives 0.
    return PttIdCodeMissing(image, OptionalFeaturesView{}.pttIdMode.get(image));
}

std::string LoadedPttCode(const RadioImage& image, int index) {
    const int first = index == 0 ? addr::BeginTxCode : addr::EndTxCode;
    std::string s;
    for (int i = 0; i < addr::TxCodeLength; ++i) {
        const std::uint8_t b = image.at(first + i);
        // Empty bytes are skipped anywhere in the field, not only at its end, so the characters
        // around a gap join up.
        if (b != code::Empty)
            s += static_cast<char>(b);
    }
    return s;
}

void StorePttCode(RadioImage& image, int index, const std::string& code) {
    OptionalFeaturesView{}.txCode(index).set(image, code);
}

std::string FilterPttCode(const std::string& input) {
    std::string out;
    for (char c : input) {
        // Lowercase a-d are raised before the check so they pass; any other lowercase letter is
        // dropped.
        if (c >= 'a' && c <= 'd')
            c = static_cast<char>(c - 'a' + 'A');
        // Once TxCodeLength characters are kept, later valid characters are dropped.
        if (isCodeCharacter(c) && out.size() < static_cast<std::size_t>(addr::TxCodeLength))
            out += c;
    }
    return out;
}

} // namespace karvo
