// Base64 text for binary data (thumbnails are stored as Base64 text of a PNG file).
//
// Standard alphabet with "+" and "/", "=" padding to a multiple of four
// characters, no line breaks. The decoder accepts exactly what the encoder
// writes and refuses anything else (characters outside the alphabet,
// whitespace, missing or misplaced padding, non-zero bits after the last byte)
// instead of guessing, so damaged stored text is noticed rather than half-read.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    // Encodes bytes as padded Base64 text.
    static std::string encode(std::span<const std::uint8_t> bytes);
    // Decodes padded Base64 text; nothing when the text is not valid Base64.
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

}  // namespace engine
