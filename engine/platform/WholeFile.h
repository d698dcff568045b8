// WholeFile: reads a whole file into memory in one go.
//
// Art records run to several megabytes and are read while the loading screen
// counts, so the file is read with sized block reads rather than a character
// at a time. A file that is missing, is not a regular file or fails while
// being read gives nothing; one that grows or shrinks while being read gives
// what was there when the read ended.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WholeFile {
public:
    // The file's bytes as text; nothing when it cannot be read.
    static std::optional<std::string> readText(const std::filesystem::path& file);
    // The file's bytes; nothing when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& file);
};

}  // namespace engine
