#pragma once

#include "model/tune_data.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

// A tuning-data file (.tdf): the signature, ten filler bytes, then the two rows of TuneData.
namespace tunefile {
constexpr std::size_t Length = 48;
constexpr std::string_view Signature = "HOBMEK";
constexpr std::size_t HeaderLength = 16;
constexpr std::uint8_t Filler = 0xFF;
} // namespace tunefile

// True for exactly 48 bytes that start with the signature (letter case counts).
bool IsTuneDataFileContent(std::span<const std::uint8_t> content);
// The rows inside accepted content; nullopt for content of another length or signature.
std::optional<TuneRows> TuneRowsFromFile(std::span<const std::uint8_t> content);
// The 48 bytes that store the rows.
std::vector<std::uint8_t> TuneDataFileBytes(const TuneRows& rows);

struct TuneFileLoad {
    enum class Status { Loaded, WrongType, Unreadable };
    Status status = Status::Unreadable;
    TuneRows rows{};
    int error = 0; // the system's error number, when Unreadable; the window words it
};

// Reads an existing file without ever writing to it. A missing file or a read error is
// Unreadable; a pipe, a device or content of another length or signature is WrongType.
TuneFileLoad ReadTuneDataFile(const std::filesystem::path& path);

} // namespace karvo
