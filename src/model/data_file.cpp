/*
 * Converts between the radio image and the data file's bytes, and records a snapshot so later
 * edits can be detected. Reading checks the length and signature, then copies the image from byte
 * 16 onward. Writing lays out the signature, the filler and the image. IsImageModified compares
 * against whatever SnapshotImage last copied.
 */
#include "model/data_file.h"

#include <algorithm>

namespace karvo {

bool IsDataFileContent(std::span<const std::uint8_t> content) {
    if (content.size() != datafile::Length)
        return false;
    // Only the signature's bytes at the start are compared; the filler bytes after the signature
    // are not checked, so any filler values are accepted.
    return std::equal(datafile::Signature.begin(), datafile::Signature.end(), content.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

std::optional<RadioImage> ImageFromDataFile(std::span<const std::uint8_t> content) {
    if (!IsDataFileContent(content))
        return std::nullopt;
    RadioImage image;
    image.write(0, content.subspan(datafile::HeaderLength, addr::ImageSize));
    return image;
}

std::vector<std::uint8_t> DataFileBytes(const RadioImage& image) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(datafile::Length);
    for (char c : datafile::Signature)
        bytes.push_back(static_cast<std::uint8_t>(c));
    // Pads from the end of the signature up to byte 16 with Filler, so the image always begins at
    // HeaderLength.
    bytes.resize(datafile::HeaderLength, datafile::Filler);
    const auto body = image.range(0, addr::ImageSize);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

void SnapshotImage(Document& document) {
    document.savedImage = document.image;
}

bool IsImageModified(Document& document) {
    // This writes into savedImage itself, so those two bytes stay matched for every later check
    // too.
    document.savedImage.set(addr::PttIdType, document.image.at(addr::PttIdType));
    document.savedImage.set(addr::ModelCode, document.image.at(addr::ModelCode));
    return document.image != document.savedImage;
}

} // namespace karvo
