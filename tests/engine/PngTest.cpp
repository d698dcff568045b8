/*
 * Checks the PNG encoder and decoder by sending a small generated image through both, in memory
 * and through a file. The refusal tests start from valid encoded bytes or a malformed image, break
 * one thing, and expect both a failed result and a filled error string. The local CRC and
 * big-endian helpers let a test rewrite header fields while keeping the chunk valid.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"

using engine::Png;
using engine::RgbaImage;

namespace {

// A small image using every kind of alpha: opaque, clear, and in between.
RgbaImage sampleImage() {
    RgbaImage image{5, 3, {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The largest value is 4 * 50 + 2 * 7 = 214, so the cast loses nothing.
            const auto v = static_cast<std::uint8_t>(x * 50 + y * 7);
            // Clear pixels still carry colour, so an encoder that dropped it would fail the exact
            // round trip.
            image.pixels.insert(image.pixels.end(), {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(y * 80),
                                                     static_cast<std::uint8_t>(x == 0 ? 0 : (x == 1 ? 128 : 255))});
        }
    return image;
}

// The bitwise CRC-32 that PNG stores after each chunk, computed without a table.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // The subtraction turns a low bit of 1 into a mask of all ones and 0 into zero, so the
        // polynomial is applied only when a one is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Overwrites four bytes in place, so at + 3 must be inside the vector; 100000 is stored as 00 01
// 86 A0.
void putBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

TEST(PngTest, RoundTripsPixelsExactlyAtEveryEffort) {
    const RgbaImage image = sampleImage();
    for (const auto effort : {engine::PngEffort::Smallest, engine::PngEffort::Fast}) {
        auto bytes = Png::encode(image, nullptr, effort);
        ASSERT_TRUE(bytes);
        auto back = Png::decode(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 5);
        EXPECT_EQ(back->height, 3);
        EXPECT_EQ(back->pixels, image.pixels);
    }
}

TEST(PngTest, RefusesDataThatIsNotAReadablePng) {
    auto good = *Png::encode(sampleImage());
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<std::uint8_t> corrupted = good;
    corrupted[corrupted.size() / 2] ^= 0xFF;  // breaks the data chunk's checksum
    const std::vector<std::uint8_t> garbage = {'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The first case is an empty buffer.
    const std::vector<std::uint8_t> cases[] = {{}, garbage, truncated, corrupted};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(Png::decode(bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(PngTest, RefusesImagesLargerThanTheCapBeforeAllocating) {
    auto bytes = *Png::encode(sampleImage());
    // IHDR data starts after the 8-byte signature and the chunk's length and type.
    putBigEndian(bytes, 16, 100000);
    putBigEndian(bytes, 20, 100000);
    // The checksum covers the 4-byte type and 13 data bytes from offset 12, so it sits at 12 + 17
    // = 29. Left stale, it could make decoding fail for the checksum instead of the size.
    putBigEndian(bytes, 29, crc32(bytes.data() + 12, 17));
    std::string error;
    EXPECT_FALSE(Png::decode(bytes, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngTest, RefusesToEncodeAMalformedImage) {
    // 4 x 4 RGBA needs 64 bytes, not 10.
    RgbaImage wrong{4, 4, std::vector<std::uint8_t>(10, 0)};
    std::string error;
    EXPECT_FALSE(Png::encode(wrong, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngTest, WritesFileReplacingAnOldOneAndKeepsItOnFailure) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tessera-png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "17.png").string();
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // writeFile runs.
    std::ofstream(path) << "old contents";
    ASSERT_TRUE(Png::writeFile(path, sampleImage()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto back = Png::decode(written);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, sampleImage().pixels);
    // A failed write leaves the existing file as it was.
    std::string error;
    // 2 x 2 needs 16 bytes and only 3 are given, so the write must fail.
    EXPECT_FALSE(Png::writeFile(path, RgbaImage{2, 2, {1, 2, 3}}, &error));
    EXPECT_TRUE(Png::decode(written));
    // The file is read again from disk, since the earlier bytes in memory would not show a change.
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), written);
    std::filesystem::remove_all(dir);
}
