// Checks a folder-relative path given by game code or by stored data before it
// touches the file system.
//
// A path is accepted when it is not empty, not absolute, holds no ".."
// component, no backslash and no NUL byte; "." components and repeated "/" are
// harmless and dropped. This keeps every lookup inside its root folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct RelativePath {
    // The path as a normalised relative path, or nothing when it is refused.
    static std::optional<std::filesystem::path> check(std::string_view path);
};

}  // namespace engine
