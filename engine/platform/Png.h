// PNG files to and from RGBA8 pixels (thumbnails, constructor images, screenshots).
//
// Decoding turns any PNG colour type into 8-bit RGBA, top row first, applying
// transparency chunks. Input comes from outside (stored thumbnails, art
// images), so the decoder refuses anything it cannot read safely: bad bytes,
// truncated data, and images wider or taller than kMaxSide (a damaged header
// must not make us allocate gigabytes). Encoding writes 8-bit RGBA. Both run
// on libspng; failures come back as a message, never as a crash.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An image of 8-bit RGBA pixels, rows top first, no padding between rows.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // The four bytes of the pixel at (x, y), y counted from the top row.
    std::span<const std::uint8_t, 4> at(int x, int y) const {
        return std::span<const std::uint8_t, 4>(pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4, 4);
    }
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
};

// How hard the encoder works on the size of the file. Smallest tries every row
// filter at zlib's default level (files kept in the resources and the art
// tool's output); Fast uses one filter and a light level, for images written
// often that stay small anyway (the level's thumbnail on every leave).
enum class PngEffort { Smallest, Fast };

class Png {
public:
    static constexpr int kMaxSide = 8192;

    // Decodes PNG bytes to RGBA8; nothing (and a message in `error`) when they are not a readable PNG.
    static std::optional<RgbaImage> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Encodes an RGBA8 image as PNG bytes; nothing (and a message) when the image is malformed.
    static std::optional<std::vector<std::uint8_t>> encode(const RgbaImage& image, std::string* error = nullptr,
                                                           PngEffort effort = PngEffort::Smallest);
    // Encodes and writes a PNG file, replacing any file there only once the new one is complete.
    static bool writeFile(const std::string& path, const RgbaImage& image, std::string* error = nullptr);
};

}  // namespace engine
