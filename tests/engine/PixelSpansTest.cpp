/*
 * Checks the span routines of PixelSpans against plain per-pixel arithmetic. The two blending
 * tests run the routine on one buffer and the reference formula on a copy of it, then compare the
 * whole buffers, so a rounding difference of one in a single byte fails. The fill test instead
 * puts a marker value at either end of the run. Buffers hold fixed arithmetic patterns, so a
 * failure repeats exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelSpans.h"

using engine::PixelSpans;

namespace {

// The premultiplied "over" of one pixel, a channel at a time, as the drawing paths define it.
void overByFormula(std::uint8_t* d, SDL_Color c) {
    const unsigned ca = c.a, keep = 255 - ca;
    const unsigned colour[3] = {c.r, c.g, c.b};
    // Adding 127 before dividing by 255 rounds to nearest: 200 at alpha 128 over 101 sums to
    // 38427, about 150.7 times 255, and gives 151.
    for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((colour[k] * ca + d[k] * keep + 127) / 255);
    // The second term is at most keep, so the sum stays within 255 and the cast cannot wrap.
    d[3] = static_cast<std::uint8_t>(ca + (d[3] * keep + 127) / 255);
}

}  // namespace

// Every alpha over every old byte, on runs long enough for the vector loop and its tail.
TEST(PixelSpans, BlendGivesTheFormulasBytesForEveryAlphaAndOldValue) {
    const SDL_Color colours[] = {{0, 0, 0, 1}, {255, 255, 255, 254}, {200, 13, 77, 46}, {31, 140, 255, 128}};
    for (SDL_Color base : colours)
        for (unsigned a = 1; a < 255; ++a) {
            // The alpha in the colour table is replaced, so each colour runs through 1 to 254.
            const SDL_Color c{base.r, base.g, base.b, static_cast<Uint8>(a)};
            // 259 pixels: 32 groups of eight and three left over.
            std::vector<std::uint8_t> fast(256 * 4 + 12), slow;
            // Within one channel the value moves by 149 per pixel, which is odd, so 256 pixels in
            // a row give that channel every byte value once.
            for (std::size_t i = 0; i < fast.size(); ++i) fast[i] = static_cast<std::uint8_t>((i * 37 + i / 4) % 256);
            slow = fast;
            const int count = static_cast<int>(fast.size() / 4);
            PixelSpans::blend(fast.data(), count, c);
            for (int p = 0; p < count; ++p) overByFormula(slow.data() + p * 4, c);
            ASSERT_EQ(fast, slow) << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << " alpha " << a;
        }
}

TEST(PixelSpans, FillWritesExactlyTheRun) {
    // A count of 0 must write nothing, leaving just the two markers.
    for (int count : {0, 1, 7, 8, 9, 33}) {
        std::vector<Uint32> row(static_cast<std::size_t>(count) + 2, 5u);
        PixelSpans::fill(row.data() + 1, count, 0xA1B2C3D4u);
        EXPECT_EQ(row.front(), 5u);
        EXPECT_EQ(row.back(), 5u);
        for (int i = 1; i <= count; ++i) EXPECT_EQ(row[static_cast<std::size_t>(i)], 0xA1B2C3D4u) << "count " << count;
    }
}

// Tinted texels of every coverage over varied pixels, picked through a column table that repeats and skips texels.
TEST(PixelSpans, BlendTexelsGivesTheFormulasBytes) {
    std::vector<std::uint8_t> texels(64 * 4);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>((i * 91 + 7) % 256);
    // The other coverages run from 7 to 251, so no texel is fully opaque.
    for (std::size_t p = 0; p < 64; ++p) texels[p * 4 + 3] = static_cast<std::uint8_t>(p % 3 == 0 ? 0 : p * 4 + 3);  // some uncovered
    std::vector<int> columns;
    // Entries are byte offsets, not texel indexes: i = 13 gives 65 % 64 = 1, so offset 4.
    for (int i = 0; i < 41; ++i) columns.push_back(((i * 5) % 64) * 4);
    // With the last tint's alpha of 1, every product below truncates to 0 and the pixels must stay
    // untouched.
    const SDL_Color tints[] = {{255, 255, 255, 255}, {51, 51, 51, 255}, {200, 10, 90, 128}, {0, 0, 0, 1}};
    for (SDL_Color tint : tints) {
        std::vector<std::uint8_t> fast(columns.size() * 4);
        for (std::size_t i = 0; i < fast.size(); ++i) fast[i] = static_cast<std::uint8_t>((i * 53 + 11) % 256);
        std::vector<std::uint8_t> slow = fast;
        PixelSpans::blendTexels(fast.data(), texels.data(), columns.data(), static_cast<int>(columns.size()), tint);
        for (std::size_t p = 0; p < columns.size(); ++p) {
            const std::uint8_t* t = texels.data() + columns[p];
            // Tinting truncates while blending rounds: 251 * 128 / 255 is 125, not 126.
            const unsigned a = t[3] * tint.a / 255u;
            if (a == 0) continue;
            const unsigned tinted[3] = {t[0] * tint.r / 255u, t[1] * tint.g / 255u, t[2] * tint.b / 255u};
            std::uint8_t* d = slow.data() + p * 4;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((tinted[k] * a + d[k] * (255 - a) + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * (255 - a) + 127) / 255);
        }
        EXPECT_EQ(fast, slow) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a);
    }
}
