#pragma once

#include "model/document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace karvo {

// A data file: the signature, ten filler bytes, then the image in radio address order.
namespace datafile {
constexpr std::size_t Length = 1040;
constexpr std::string_view Signature = "RV2281";
constexpr std::size_t HeaderLength = 16;
constexpr std::uint8_t Filler = 0xFF;
} // namespace datafile

// True for exactly 1040 bytes that start with the signature (letter case counts).
bool IsDataFileContent(std::span<const std::uint8_t> content);
// The image inside accepted content; nullopt for content of another length or signature.
std::optional<RadioImage> ImageFromDataFile(std::span<const std::uint8_t> content);
// The 1040 bytes that store an image.
std::vector<std::uint8_t> DataFileBytes(const RadioImage& image);

// SavedImage := RadioImage.
void SnapshotImage(Document& document);
// True when the image differs from SavedImage outside PttIdType and ModelCode. Those two bytes are
// first copied into SavedImage, so they never count as a change.
bool IsImageModified(Document& document);

} // namespace karvo
