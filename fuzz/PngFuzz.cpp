// Feeds arbitrary bytes to the PNG loader (thumbnails and constructor images come from outside).
//
// A refused file must say why; an accepted one must be a well-formed image
// within the size cap, and a small one must survive being written and read again.
// Every chunk's checksum is made right before decoding: a mutated byte would
// otherwise almost always stop the loader at the first checksum, and the
// fuzzer would never see the header and pixel paths behind it.
#include <zlib.h>

#include <vector>

#include "engine/platform/Png.h"
#include "fuzz/RecordRoundTrip.h"

namespace {

// Re-encoding is cheap only for small images; bigger ones are checked for shape alone.
constexpr std::size_t kRoundTripPixels = 256 * 256;
constexpr std::size_t kSignatureSize = 8;

std::uint32_t readBigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void writeBigEndian(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The same file with the checksum of every whole chunk recomputed.
std::vector<std::uint8_t> withChunkChecksums(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    std::size_t at = kSignatureSize;
    while (at + 12 <= file.size()) {
        const std::size_t length = readBigEndian(&file[at]);
        if (length > file.size() - at - 12) break;
        const std::uint8_t* typeAndData = &file[at + 4];
        const auto crc = crc32(0, typeAndData, static_cast<uInt>(length + 4));
        writeBigEndian(&file[at + 8 + length], static_cast<std::uint32_t>(crc));
        at += length + 12;
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file = withChunkChecksums(data, size);
    std::string error;
    const auto image = engine::Png::decode(file, &error);
    if (!image) {
        if (error.empty()) fuzz::fail("a refused PNG gave no reason");
        return 0;
    }
    if (!image->valid() || image->width > engine::Png::kMaxSide || image->height > engine::Png::kMaxSide)
        fuzz::fail("decoded image has the wrong shape");
    if (static_cast<std::size_t>(image->width) * image->height > kRoundTripPixels) return 0;
    const auto encoded = engine::Png::encode(*image, &error);
    if (!encoded) fuzz::fail("a decoded image does not encode:", error);
    const auto again = engine::Png::decode(*encoded, &error);
    if (!again) fuzz::fail("an encoded image does not decode:", error);
    if (again->width != image->width || again->height != image->height || again->pixels != image->pixels)
        fuzz::fail("an image reads back different after encoding");
    return 0;
}
