// JsonText: a JSON text in the padded buffer the pull reader indexes in place.
//
// What it must do: hold a record's text the way JsonPull needs it (followed by a few zero bytes
// of padding the indexer may read past the end), read straight from a file so a record of
// several megabytes is in memory once, not as a file read plus a padded copy.
// How it works: one buffer of the text's size plus kPadding bytes, filled by one sized read of
// the file (or one copy of a text already in memory); the padding is zeroed.
#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class JsonText {
public:
    // Bytes after the text that the indexer may read (at least what simdjson asks for).
    static constexpr std::size_t kPadding = 64;

    // The file's bytes; nothing when it is missing, not a regular file, or fails to read.
    static std::optional<JsonText> readFile(const std::filesystem::path& file);
    // A padded copy of `text`.
    static JsonText copyOf(std::string_view text);

    // The text, without its padding.
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    explicit JsonText(std::size_t size);

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace engine
