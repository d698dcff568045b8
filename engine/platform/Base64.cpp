/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters, packing
 * each group into the low 24 bits of an integer. encode() pads a short last group; decode() looks
 * characters up in a reverse table built from the same alphabet and returns nothing at the first
 * group that breaks the format.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

// Maps each character to its 6-bit value, or kInvalid.
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr auto kDecode = makeDecodeTable();

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The bytes 4D 61 6E make 0x4D616E, whose 6-bit pieces 19, 22, 5 and 46 give "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length is a non-zero multiple of four here, so looking two characters back stays inside
    // the text.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t dataChars = last ? 4 - padding : 4;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (k >= dataChars) {
                if (c != '=') return std::nullopt;
                // Padding shifts in zeros, so v spans 24 bits in every group and the byte shifts
                // below need no special case.
                v <<= 6;
                continue;
            }
            const std::uint8_t d = kDecode[c];
            if (d == kInvalid) return std::nullopt;  // also catches '=' in the middle
            v = (v << 6) | d;
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        if (dataChars > 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
        if (dataChars > 3) out.push_back(static_cast<std::uint8_t>(v));
        // Bits below the last whole byte must be zero, as the encoder writes them.
        if (dataChars == 2 && (v & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" leaves the low byte zero and passes; "TWF=" leaves 0x40 there and is refused, so
        // two texts cannot decode to the same bytes.
        if (dataChars == 3 && (v & 0xFF) != 0) return std::nullopt;
    }
    return out;
}

}  // namespace engine
