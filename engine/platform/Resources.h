// The read-only resource store: the game's packaged files under one root folder.
//
// Lookups take folder-relative paths without extension, as the game names its
// resources: the text "Start/Json/17" is the file Start/Json/17.json and the
// texture "Start/ImageBlack/17" is Start/ImageBlack/17.png. Paths that are
// absolute or hold "..", a backslash or a NUL byte are refused (the lookup
// gives nothing). Listing a folder's texts is cheap: it gives names and file
// paths, and a text is read only when asked for.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One text resource found by listing a folder.
struct TextAsset {
    std::string name;             // file name without extension: "17"
    std::filesystem::path path;   // the file on disk
};

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The text resource `path` + ".json"; nothing when refused, absent or unreadable.
    std::optional<std::string> loadText(std::string_view path) const;
    // The raw bytes of the file at `path` (extension included).
    std::optional<std::vector<std::uint8_t>> loadBytes(std::string_view path) const;
    // The file of the texture `path` + ".png", when it exists.
    std::optional<std::filesystem::path> pngPath(std::string_view path) const;
    // The PNG bytes of the texture `path`.
    std::optional<std::vector<std::uint8_t>> loadPngBytes(std::string_view path) const;

    // The text resources (*.json) directly in `folder`, ordered by art number:
    // names that are decimal numbers first, ascending by value; the others after,
    // by name. An absent or refused folder gives an empty list.
    std::vector<TextAsset> listTexts(std::string_view folder) const;
    // Reads a listed text.
    static std::optional<std::string> text(const TextAsset& asset);

    // Whether `a` comes before `b` in art-number order (see listTexts).
    static bool artOrderLess(std::string_view a, std::string_view b);

    // The default root: `resources/` beside the executable, else the installed
    // resources, else the source tree's (a build tree). `executableDir` empty: the
    // running program's folder.
    static std::filesystem::path defaultRoot(const std::filesystem::path& executableDir = {});
    // The folder of the running program, or empty when it cannot be found.
    static std::filesystem::path executableDir();

private:
    std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension) const;

    std::filesystem::path root_;
};

}  // namespace engine
