/*
 * Turns resource names into files under one root folder and reads them on request, keeping no
 * state but that root. The single-file lookups go through `resolve`, which checks the name and
 * adds the extension. `listTexts` checks its folder itself, because a folder takes no extension,
 * and hands back names and paths that `text` reads later. `defaultRoot` picks a folder that can be
 * given to the constructor.
 */
#include "engine/platform/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/platform/RelativePath.h"
#include "engine/platform/WholeFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isDecimal(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares two decimal numbers of any length by value.
int compareDecimal(std::string_view a, std::string_view b) {
    // Leading zeros go first: "007" becomes "7" and "000" becomes empty, equal to "0". After that
    // the longer number is the larger, and equal lengths compare digit by digit as text. Nothing
    // is converted to an integer, so long names cannot overflow.
    const auto strip = [](std::string_view s) {
        const auto first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : s.substr(first);
    };
    const std::string_view x = strip(a), y = strip(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

std::optional<fs::path> Resources::resolve(std::string_view path, std::string_view extension) const {
    auto relative = RelativePath::check(path);
    if (!relative) return std::nullopt;
    fs::path file = root_ / *relative;
    // `+=` appends to the file name without a separator, and a dot in the name survives: "a/v1.2"
    // becomes a/v1.2.json.
    file += extension;
    return file;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    auto file = resolve(path, ".json");
    if (!file) return std::nullopt;
    return WholeFile::readText(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::loadBytes(std::string_view path) const {
    auto file = resolve(path, "");
    if (!file) return std::nullopt;
    return WholeFile::readBytes(*file);
}

std::optional<fs::path> Resources::pngPath(std::string_view path) const {
    auto file = resolve(path, ".png");
    std::error_code ec;
    // With an error code the check does not throw; a file that is absent or cannot be examined
    // counts as not there.
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    return file;
}

std::optional<std::vector<std::uint8_t>> Resources::loadPngBytes(std::string_view path) const {
    auto file = resolve(path, ".png");
    if (!file) return std::nullopt;
    return WholeFile::readBytes(*file);
}

// Serves as the comparison for std::sort, so it must stay a strict ordering: equal names give
// false both ways. Example order: "2", "07", "7", "10", "intro".
bool Resources::artOrderLess(std::string_view a, std::string_view b) {
    const bool numberA = isDecimal(a), numberB = isDecimal(b);
    if (numberA != numberB) return numberA;
    if (numberA) {
        const int byValue = compareDecimal(a, b);
        if (byValue != 0) return byValue < 0;
    }
    return a < b;  // "07" and "7" keep a fixed order too
}

std::vector<TextAsset> Resources::listTexts(std::string_view folder) const {
    std::vector<TextAsset> assets;
    auto relative = RelativePath::check(folder);
    if (!relative) return assets;
    std::error_code ec;
    fs::directory_iterator it(root_ / *relative, ec), end;
    // An absent folder sets `ec` and the loop does not start. A failure while advancing ends it,
    // and the entries found so far are still returned.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Kept apart from `ec`, so a file whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (file.extension() != ".json" || !it->is_regular_file(typeError)) continue;
        assets.push_back({file.stem().string(), file});
    }
    std::sort(assets.begin(), assets.end(),
              [](const TextAsset& a, const TextAsset& b) { return artOrderLess(a.name, b.name); });
    return assets;
}

std::optional<std::string> Resources::text(const TextAsset& asset) { return WholeFile::readText(asset.path); }

fs::path Resources::executableDir() {
    std::error_code ec;
    // On Linux this link points at the running program's file; where it cannot be read the result
    // is empty.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

fs::path Resources::defaultRoot(const fs::path& executableDir) {
    std::error_code ec;
    const fs::path dir = executableDir.empty() ? Resources::executableDir() : executableDir;
    if (!dir.empty() && fs::is_directory(dir / "resources", ec)) return dir / "resources";
    // An installed program: <prefix>/bin/tessera reads <prefix>/share/tessera/resources.
    if (!dir.empty() && fs::is_directory(dir / ".." / "share" / "tessera" / "resources", ec))
        return fs::weakly_canonical(dir / ".." / "share" / "tessera" / "resources", ec);
    if (fs::is_directory(TESSERA_INSTALL_RESOURCES, ec)) return TESSERA_INSTALL_RESOURCES;
    // The last choice is returned without checking that it exists.
    return TESSERA_SOURCE_RESOURCES;
}

}  // namespace engine
