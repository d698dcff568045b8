// The per-user data folder: where the game writes files of its own (the
// constructor's arts, the preference store, the analytics log).
//
// Its place is `$XDG_DATA_HOME/tessera`, else `~/.local/share/tessera`, unless
// the App gives another (`--data-dir DIR`). Files are named by paths relative
// to the folder; absolute paths and paths holding "..", a backslash or a NUL
// byte are refused. Writing a file creates its folders and replaces the file
// atomically (a temporary file beside it, flushed, then renamed over it), so a
// crash leaves either the old content or the new one, never half a file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The folder as text, without a trailing separator (the game appends "/MySave/...").
    std::string rootString() const;

    // Replaces the file at `relativePath` with `bytes`, creating folders as needed.
    // On failure nothing is changed and `error` (when given) says why.
    bool writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes,
                   std::string* error = nullptr) const;
    bool writeFile(std::string_view relativePath, std::string_view text, std::string* error = nullptr) const;
    // Appends to the file at `relativePath` (a log), creating it and its folders as needed.
    bool appendFile(std::string_view relativePath, std::string_view text, std::string* error = nullptr) const;

    std::optional<std::vector<std::uint8_t>> readFile(std::string_view relativePath) const;
    std::optional<std::string> readText(std::string_view relativePath) const;
    bool exists(std::string_view relativePath) const;

    // The file for `relativePath`, or nothing when the path is refused.
    std::optional<std::filesystem::path> resolve(std::string_view relativePath) const;
    // The relative path of `fullPath` when it lies inside this folder (the game
    // keeps full paths such as root + "/MySave/Json/17.json"); nothing otherwise.
    std::optional<std::string> relativeOf(std::string_view fullPath) const;

    // `$XDG_DATA_HOME/tessera` when that variable holds an absolute path, else
    // `$HOME/.local/share/tessera`, else (no home at all) `./tessera-data`.
    static std::filesystem::path defaultRoot();

private:
    std::filesystem::path root_;
};

}  // namespace engine
