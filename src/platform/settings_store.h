#pragma once

#include "model/radio_image.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace karvo {

namespace settings {
constexpr const char* Organisation = "Zarq";
constexpr const char* Application = "KARVO";
constexpr const char* Group = "BackUp";
constexpr const char* LastModel = "LastModel";
constexpr const char* Language = "Language";
constexpr const char* DefaultLastModel = "4A:35:38:31:34:01:F8:FF";
} // namespace settings

struct ModelCodes {
    std::uint8_t bandCode = 0x01;
    std::uint8_t modelCode = code::ModelF8;
};

// BandCode from characters 16-17 and ModelCode from 19-20 (counted from 1) of a LastModel text;
// 0x01 / 0xF8 when the text is missing, shorter than 20 or one of those is no upper-case hex digit.
ModelCodes ParseLastModel(const std::optional<QString>& text);
// The eight ModelIdentity bytes as upper-case hex pairs joined by ":".
QString FormatLastModel(const RadioImage& image);
// Chinese when the text's leading number is not 0; a missing value or one without a number is English.
bool ParseLanguage(const std::optional<QString>& text);

// The two values kept between runs, in the user's settings ("Zarq", "KARVO", group "BackUp").
// Failures stay silent: a value that cannot be read is missing, a write that fails is lost.
class SettingsStore {
public:
    // The settings group holds at least one value.
    bool settingsKeyExists() const;
    // The organisation's settings exist at all.
    bool zarqKeyExists() const;
    std::optional<QString> read(const char* name) const;
    // Creates the settings when they do not exist yet.
    void write(const char* name, const QString& value);
    // Where the settings live.
    QString fileName() const;
};

} // namespace karvo
