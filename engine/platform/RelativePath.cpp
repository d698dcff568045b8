/*
 * Walks the path one "/"-separated part at a time and rebuilds it, so "a//./b" comes out as a/b.
 */
#include "engine/platform/RelativePath.h"

namespace engine {

std::optional<std::filesystem::path> RelativePath::check(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::nullopt;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path result;
    std::size_t start = 0;
    // The `<=` lets "a/" yield a last empty part, which is dropped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") result /= std::filesystem::path(part);
        start = end + 1;
    }
    // "." and "./" leave no parts and are refused too.
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace engine
