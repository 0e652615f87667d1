#pragma once

#include "model/document.h"

#include <optional>
#include <string>
#include <vector>

namespace karvo {

// One of the 23 (ModelCode, BandCode) pairs the model dialog offers.
struct ModelBandRow {
    std::uint8_t modelCode;
    std::uint8_t bandCode;
    int lowerMHz;
    int upperMHz;
    const char* titlePrefix;
    int modelPosition; // in the model dialog's model list
    int rangePosition; // in the range list of that model
};

const std::vector<ModelBandRow>& ModelBandTable();
const ModelBandRow* FindModelBand(std::uint8_t modelCode, std::uint8_t bandCode);

// Model list entries, by model position 0-5.
const std::vector<std::string>& ModelListTexts();

// Band limits of the image's model into BandUpperMHz / BandLowerMHz (0 / 0 when not listed).
void SetBandLimits(Document& document);

// The main window caption for the image's model and FilePath.
std::string BuildMainTitle(const Document& document, bool languageChinese);

// The text after the last "\" or "/" of a path (the whole path when it has neither).
std::string GetFileName(const std::string& path);
// A path without any folder separator names a file that was never saved.
bool IsNeverSavedPath(const std::string& path);

} // namespace karvo
