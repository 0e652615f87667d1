/*
 * Reads and writes the 48-byte tuning-data file: the six-character signature, 0xFF filler up to
 * byte 16, then the two 16-byte TuneData rows in order. ReadTuneDataFile checks what kind of path
 * it has, reads at most one byte past the expected length, and hands the bytes to
 * TuneRowsFromFile. That function accepts them only when IsTuneDataFileContent agrees.
 */
#include "model/tune_data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace karvo {

namespace fs = std::filesystem;

namespace {

// Lets the unique_ptr close the file on every return path, including the early error returns.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

bool IsTuneDataFileContent(std::span<const std::uint8_t> content) {
    if (content.size() != tunefile::Length)
        return false;
    // The length check above guarantees the content is long enough to hold the signature's six
    // bytes.
    return std::equal(tunefile::Signature.begin(), tunefile::Signature.end(), content.begin(),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

std::optional<TuneRows> TuneRowsFromFile(std::span<const std::uint8_t> content) {
    if (!IsTuneDataFileContent(content))
        return std::nullopt;
    TuneRows rows{};
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t k = 0; k < rows[j].size(); ++k)
            rows[j][k] = content[tunefile::HeaderLength + 16 * j + k];
    return rows;
}

std::vector<std::uint8_t> TuneDataFileBytes(const TuneRows& rows) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(tunefile::Length);
    for (char c : tunefile::Signature)
        bytes.push_back(static_cast<std::uint8_t>(c));
    // Pads from the signature's six bytes up to sixteen with 0xFF, before the rows are appended.
    bytes.resize(tunefile::HeaderLength, tunefile::Filler);
    for (const auto& row : rows)
        bytes.insert(bytes.end(), row.begin(), row.end());
    return bytes;
}

TuneFileLoad ReadTuneDataFile(const fs::path& path) {
    TuneFileLoad result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        // A path that does not exist but reported no status error is given ENOENT.
        result.error = ec ? ec.value() : ENOENT;
        return result;
    }
    // A pipe or a device has no length of its own and could keep the read waiting for ever.
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
        result.status = TuneFileLoad::Status::WrongType;
        return result;
    }
    if (fs::is_directory(status)) {
        result.error = EISDIR;
        return result;
    }
    // errno is taken right after the call that failed, before anything else may change it.
    errno = 0;
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = errno != 0 ? errno : EIO;
        return result;
    }
    // One byte more than the file's length is enough to tell a longer file, whatever its size.
    std::vector<std::uint8_t> content(tunefile::Length + 1);
    errno = 0;
    const std::size_t got = std::fread(content.data(), 1, content.size(), file.get());
    const int readError = errno;
    if (std::ferror(file.get())) {
        result.error = readError != 0 ? readError : EIO;
        return result;
    }
    // A 48-byte file fills 48 of the 49 slots. A longer file fills all 49 and a shorter one fewer,
    // and both then fail the length test and are reported as WrongType.
    content.resize(got);
    const auto rows = TuneRowsFromFile(content);
    if (!rows) {
        result.status = TuneFileLoad::Status::WrongType;
        return result;
    }
    result.status = TuneFileLoad::Status::Loaded;
    result.rows = *rows;
    return result;
}

} // namespace karvo
