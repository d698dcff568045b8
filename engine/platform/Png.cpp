/*
 * Converts between PNG bytes and RGBA8 pixels through libspng, and saves an image to disk. Each
 * conversion makes a context of its own, held by a smart pointer so that an early return frees it
 * too. Decoding reads the header and checks the sizes before it allocates pixels; writeFile()
 * builds on encode() and replaces the target only by a rename.
 */
#include "engine/platform/Png.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine {
namespace {

struct SpngDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

// For memory that libspng allocated with malloc and handed over; delete would not match it.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// Stores a message if the caller asked for one; always returns nothing.
template <class T>
std::optional<T> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::string spngMessage(const char* what, int code) { return std::string(what) + ": " + spng_strerror(code); }

}  // namespace

std::optional<RgbaImage> Png::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.empty()) return fail<RgbaImage>(error, "PNG: no data");
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) return fail<RgbaImage>(error, "PNG: out of memory");
    // Bound what a hostile file can make us allocate.
    spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
    // At most 16 MiB for a single chunk and 64 MiB for the chunks the context stores.
    spng_set_chunk_limits(ctx.get(), 16u << 20, 64u << 20);
    if (int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) return fail<RgbaImage>(error, spngMessage("PNG", rc));
    spng_ihdr ihdr{};
    if (int rc = spng_get_ihdr(ctx.get(), &ihdr)) return fail<RgbaImage>(error, spngMessage("PNG header", rc));
    std::size_t size = 0;
    if (int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) return fail<RgbaImage>(error, spngMessage("PNG size", rc));
    RgbaImage image;
    // The header was read under the kMaxSide limit set above, so both sides fit an int.
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    // The cast makes the whole product a size_t. A 2 by 3 image must need 24 bytes.
    if (size != static_cast<std::size_t>(image.width) * image.height * 4) return fail<RgbaImage>(error, "PNG: unexpected image size");
    image.pixels.resize(size);
    // Without SPNG_DECODE_TRNS, transparency kept in a tRNS chunk (palette or colour key) would be
    // lost and those pixels come out opaque.
    if (int rc = spng_decode_image(ctx.get(), image.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return fail<RgbaImage>(error, spngMessage("PNG data", rc));
    return image;
}

std::optional<std::vector<std::uint8_t>> Png::encode(const RgbaImage& image, std::string* error, PngEffort effort) {
    // This check comes first because the sides are cast to unsigned below, where a negative one
    // would turn into a huge one.
    if (!image.valid()) return fail<std::vector<std::uint8_t>>(error, "PNG: image has no pixels or the wrong number of them");
    if (image.width > kMaxSide || image.height > kMaxSide) return fail<std::vector<std::uint8_t>>(error, "PNG: image too large");
    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return fail<std::vector<std::uint8_t>>(error, "PNG: out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    // Smallest sets nothing here and so keeps the library's defaults.
    if (effort == PngEffort::Fast) {
        spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB);
        spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 2);
    }
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    if (int rc = spng_set_ihdr(ctx.get(), &ihdr)) return fail<std::vector<std::uint8_t>>(error, spngMessage("PNG header", rc));
    // SPNG_FMT_PNG says the pixels already have the layout declared in the header;
    // SPNG_ENCODE_FINALIZE adds the end marker that completes the file.
    if (int rc = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
        return fail<std::vector<std::uint8_t>>(error, spngMessage("PNG encode", rc));
    std::size_t length = 0;
    int rc = 0;
    // The finished buffer now belongs to the caller, not the context; when it is null, rc holds
    // the reason.
    std::unique_ptr<void, FreeDeleter> buffer(spng_get_png_buffer(ctx.get(), &length, &rc));
    if (!buffer) return fail<std::vector<std::uint8_t>>(error, spngMessage("PNG buffer", rc));
    const auto* data = static_cast<const std::uint8_t*>(buffer.get());
    return std::vector<std::uint8_t>(data, data + length);
}

bool Png::writeFile(const std::string& path, const RgbaImage& image, std::string* error) {
    auto bytes = encode(image, error);
    if (!bytes) return false;
    // Write beside the target, then rename over it: a failed write never leaves half a file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Closing flushes what the stream still buffers, so a full disk may show only now; the
        // state is tested after it for that reason.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            if (error) *error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        if (error) *error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
