/*
 * Fills the padded buffer from a file or from memory; both ways allocate through the private
 * constructor, which zeroes the tail, and then copy in the text.
 */
#include "engine/platform/JsonText.h"

#include <simdjson.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

static_assert(JsonText::kPadding >= simdjson::SIMDJSON_PADDING, "the indexer reads past the text");

JsonText::JsonText(std::size_t size) : bytes_(std::make_unique_for_overwrite<char[]>(size + kPadding)), size_(size) {
    std::memset(bytes_.get() + size, 0, kPadding);
}

std::optional<JsonText> JsonText::readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    JsonText text(static_cast<std::size_t>(size));
    in.read(text.bytes_.get(), static_cast<std::streamsize>(size));
    // A file that shrank while being read gives what was there; one that grew is read to its old size.
    if (in.bad()) return std::nullopt;
    // If 100 bytes were expected and 60 arrived, size_ becomes 60 and bytes 60 to 123 are zeroed;
    // the constructor's zeros start at 100, too far on to follow the shorter text.
    text.size_ = static_cast<std::size_t>(in.gcount());
    std::memset(text.bytes_.get() + text.size_, 0, kPadding);
    return text;
}

JsonText JsonText::copyOf(std::string_view view) {
    JsonText text(view.size());
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!view.empty()) std::memcpy(text.bytes_.get(), view.data(), view.size());
    return text;
}

}  // namespace engine
