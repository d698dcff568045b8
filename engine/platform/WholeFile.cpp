#include "engine/platform/WholeFile.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads the file into `data` with sized reads, starting from its size on disk.
template <class Container>
std::optional<Container> readInBlocks(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const auto sizeOnDisk = fs::file_size(file, ec);
    Container data(ec ? 0 : static_cast<std::size_t>(sizeOnDisk), {});
    std::size_t filled = 0;
    constexpr std::size_t kGrowth = 64 * 1024;
    for (;;) {
        in.read(reinterpret_cast<char*>(data.data() + filled), static_cast<std::streamsize>(data.size() - filled));
        filled += static_cast<std::size_t>(in.gcount());
        if (!in) break;
        // Full: grow only if the file really goes on (it grew since its size was read), so a file
        // read at its size on disk is held once, not in a buffer grown past it.
        if (in.peek() == std::char_traits<char>::eof()) break;
        data.resize(data.size() + kGrowth);
    }
    if (in.bad()) return std::nullopt;
    data.resize(filled);
    return data;
}

}  // namespace

std::optional<std::string> WholeFile::readText(const fs::path& file) { return readInBlocks<std::string>(file); }

std::optional<std::vector<std::uint8_t>> WholeFile::readBytes(const fs::path& file) {
    return readInBlocks<std::vector<std::uint8_t>>(file);
}

}  // namespace engine
