/*
 * Holds the fixed table of model and band code pairs that the model dialog offers, with their band
 * edges, caption prefixes and list positions. From it, SetBandLimits fills the document's band
 * limits and BuildMainTitle builds the main window caption. Both look up the image's current codes
 * with FindModelBand, a linear search that returns a pointer into the static table, or null.
 */
#include "model/model_band_table.h"

namespace karvo {

namespace {
// The caption prefix used when the model code is none of the three known models.
constexpr const char* kDefaultTitle = "KARVO: [VHF: 136-174 MHz(K)] [ ";
}

const std::vector<ModelBandRow>& ModelBandTable() {
    // The table is a function-local static, so the returned reference and FindModelBand's pointers
    // stay valid for the whole run.
    static const std::vector<ModelBandRow> rows = {
        {0xF8, 0x01, 136, 174, "KARVO: [VHF: 136-174 MHz(M)] [ ", 0, 0},
        {0xF8, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ", 1, 4},
        {0xF8, 0x33, 440, 480, "KARVO: [UHF: 440-480 MHz(C)] [ ", 1, 3},
        {0xF8, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ", 1, 2},
        {0xF8, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ", 1, 1},
        {0xF8, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ", 1, 0},
        {0xF8, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ", 1, 5},
        {0xF9, 0x02, 136, 150, "KARVO: [VHF: 136-150 MHz(M)] [ ", 2, 0},
        {0xF9, 0x03, 150, 174, "KARVO: [VHF: 150-174 MHz(M)] [ ", 2, 1},
        {0xF9, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ", 3, 4},
        {0xF9, 0x33, 440, 480, "KARVO:[UHF: 440-480 MHz(C)] [ ", 3, 3},
        {0xF9, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ", 3, 2},
        {0xF9, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ", 3, 1},
        {0xF9, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ", 3, 0},
        {0xF9, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ", 3, 5},
        {0xFC, 0x01, 136, 174, "KARVO: [VHF: 136-174 MHz(M)] [ ", 4, 0},
        {0xFC, 0x21, 450, 490, "KARVO: [UHF: 450-490 MHz(M)] [ ", 5, 4},
        {0xFC, 0x33, 440, 480, "KARVO: [UHF: 440-480 MHz(C)] [ ", 5, 3},
        {0xFC, 0x43, 400, 430, "KARVO: [UHF: 400-430 MHz(C2)] [ ", 5, 2},
        {0xFC, 0x63, 370, 390, "KARVO: [UHF: 370-390 MHz(C5)] [ ", 5, 1},
        {0xFC, 0x53, 350, 370, "KARVO: [UHF: 350-370 MHz(C6)] [ ", 5, 0},
        {0xFC, 0x73, 400, 470, "KARVO: [UHF: 400-470 MHz(C7)] [ ", 5, 5},
        {0xFC, 0x83, 490, 512, "KARVO: [UHF: 490-512 MHz] [ ", 5, 6},
    };
    return rows;
}

const ModelBandRow* FindModelBand(std::uint8_t modelCode, std::uint8_t bandCode) {
    // Each pair in the table is unique, so the first match is the only match.
    for (const auto& row : ModelBandTable())
        if (row.modelCode == modelCode && row.bandCode == bandCode)
            return &row;
    return nullptr;
}

const std::vector<std::string>& ModelListTexts() {
    static const std::vector<std::string> texts = {"KARVO(VHF)",  "KARVO(UHF)",  "KARVO(VHF2)",
                                                   "KARVO(UHF2)", "KARVO(VHF3)", "KARVO(UHF3)"};
    return texts;
}

void SetBandLimits(Document& document) {
    const std::uint8_t modelCode = document.image.modelCode();
    // An unset model code (0x00 or 0xFF) gets 136-174 MHz without a table lookup.
    if (modelCode == 0x00 || modelCode == 0xFF) {
        document.bandUpperMHz = 174;
        document.bandLowerMHz = 136;
        return;
    }
    const ModelBandRow* row = FindModelBand(modelCode, document.image.bandCode());
    // A known model with a band code not in the table gets limits of 0 / 0.
    document.bandUpperMHz = row ? row->upperMHz : 0;
    document.bandLowerMHz = row ? row->lowerMHz : 0;
}

std::string GetFileName(const std::string& path) {
    const auto sep = path.find_last_of("\\/");
    // Example: "dir\\file.dat" and "dir/file.dat" both give "file.dat".
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

bool IsNeverSavedPath(const std::string& path) {
    return path.find_first_of("\\/") == std::string::npos;
}

std::string BuildMainTitle(const Document& document, bool languageChinese) {
    const std::string label = languageChinese ? "文件名:" : "File Name:";
    // The default file name is shown as it is; any other path is cut to the text after its last
    // separator.
    const std::string name =
        document.filePath == DefaultFileName ? document.filePath : GetFileName(document.filePath);
    const std::uint8_t modelCode = document.image.modelCode();
    const bool knownModel =
        modelCode == code::ModelF8 || modelCode == code::ModelF9 || modelCode == code::ModelFC;
    // An unknown model gets the default VHF prefix.
    if (!knownModel)
        return kDefaultTitle + label + name + "]";
    const ModelBandRow* row = FindModelBand(modelCode, document.image.bandCode());
    // A known model whose band is not listed gets a caption of just the name and the closing
    // bracket, with no prefix or label.
    if (!row)
        return name + "]";
    return row->titlePrefix + label + name + "]";
}

} // namespace karvo
