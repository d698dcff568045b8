/*
 * Fills and blends pixel runs in a block loop, then finishes what is left of each run pixel by
 * pixel. Both loops must give identical bytes, since the run's length alone decides which one
 * handles a pixel. No state is kept between calls, and blendTexels is the one-row case of
 * blendTexelRows. Neither bounds nor null pointers are checked, so callers pass runs already cut
 * to the surface.
 */
#include "engine/render/PixelSpans.h"

#include <cstring>

namespace engine {
namespace {

using U32x8 = std::uint32_t __attribute__((vector_size(32)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

constexpr int kLanePixels = 4;  // pixels per 16-lane vector

}  // namespace

void PixelSpans::fill(Uint32* row, int count, Uint32 value) {
    // Subtracting a zero vector from a scalar copies the scalar into every lane.
    const U32x8 eight = value - U32x8{};
    int i = 0;
    // memcpy lets a block start at any pixel, with no 32-byte alignment. A count of 19 takes two
    // blocks and three single writes; zero or less writes nothing.
    for (; i + 8 <= count; i += 8) std::memcpy(row + i, &eight, sizeof eight);
    for (; i < count; ++i) row[i] = value;
}

void PixelSpans::blend(std::uint8_t* row, int count, SDL_Color c) {
    const unsigned ca = c.a, keep = 255 - ca;
    // The part of the sum that doesn't depend on the old pixel, rounding included. Alpha's entry
    // holds just the 127, because ca is added after the division.
    const unsigned add[4] = {c.r * ca + 127, c.g * ca + 127, c.b * ca + 127, 127};
    U16x16 addLanes, alphaLanes;
    for (int lane = 0; lane < 16; ++lane) {
        addLanes[lane] = static_cast<std::uint16_t>(add[lane % 4]);
        alphaLanes[lane] = static_cast<std::uint16_t>(lane % 4 == 3 ? ca : 0);
    }
    const U16x16 keepLanes = static_cast<std::uint16_t>(keep) - U16x16{};
    int i = 0;
    for (; i + kLanePixels <= count; i += kLanePixels) {
        std::uint8_t* d = row + i * 4;
        U8x16 old;
        std::memcpy(&old, d, sizeof old);
        // At most 255 * 255 + 127: the sum and the shift form stay inside 16 bits.
        U16x16 v = addLanes + __builtin_convertvector(old, U16x16) * keepLanes;
        // For colour 200, alpha 128 over 100, v is 25727 + 12700 = 38427, and (38427 + 1 + 150) >>
        // 8 = 150. Alpha can't pass ca + keep = 255, so narrowing to bytes loses nothing.
        v = ((v + 1 + (v >> 8)) >> 8) + alphaLanes;
        const U8x16 out = __builtin_convertvector(v, U8x16);
        std::memcpy(d, &out, sizeof out);
    }
    for (; i < count; ++i) {
        std::uint8_t* d = row + i * 4;
        for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>((add[k] + d[k] * keep) / 255);
        d[3] = static_cast<std::uint8_t>(ca + (d[3] * keep + 127) / 255);
    }
}

void PixelSpans::blendTexels(std::uint8_t* row, const std::uint8_t* texels, const int* columns, int count, SDL_Color tint) {
    // The parameter's own address serves as a one-entry row table; pitch 0 is harmless because r
    // stays 0.
    blendTexelRows(row, 0, &texels, 1, columns, count, tint);
}

void PixelSpans::blendTexelRows(std::uint8_t* firstRow, int pitch, const std::uint8_t* const* texelRows, int rows,
                                const int* columns, int count, SDL_Color tint) {
    const unsigned tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    U16x16 tintLanes, colourLanes;
    for (int lane = 0; lane < 16; ++lane) {
        const unsigned k = static_cast<unsigned>(lane % 4);
        tintLanes[lane] = static_cast<std::uint16_t>(k == 0 ? tr : k == 1 ? tg : k == 2 ? tb : 0);
        colourLanes[lane] = static_cast<std::uint16_t>(k == 3 ? 0 : 1);
    }
    const U16x16 alphaOnly = 1 - colourLanes;
    const U16x16 taLanes = static_cast<std::uint16_t>(ta) - U16x16{};
    for (int r = 0; r < rows; ++r) {
        // Widened before multiplying, so a tall surface's offset can't overflow int.
        std::uint8_t* row = firstRow + static_cast<std::ptrdiff_t>(r) * pitch;
        const std::uint8_t* texels = texelRows[r];
        int i = 0;
        for (; i + kLanePixels <= count; i += kLanePixels) {
            U8x16 t, old;
            // Columns are byte offsets, so they may repeat or run backwards, as in stretched or
            // mirrored pictures.
            for (int p = 0; p < kLanePixels; ++p) std::memcpy(reinterpret_cast<std::uint8_t*>(&t) + p * 4, texels + columns[i + p], 4);
            if ((t[3] | t[7] | t[11] | t[15]) == 0) continue;  // no coverage: the formula gives the old bytes back
            std::uint8_t* d = row + i * 4;
            std::memcpy(&old, d, sizeof old);
            // Each pixel's alpha, texel alpha times the tint's over 255, in all four of its lanes (worked out in
            // the lanes themselves: lanes filled one by one go through memory and stall the loads after them).
            const U16x16 t16 = __builtin_convertvector(t, U16x16);
            U16x16 a = __builtin_shufflevector(t16, t16, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15) * taLanes;
            a = (a + 1 + (a >> 8)) >> 8;
            const U16x16 keep = 255 - a;
            // Every product is at most 255 * 255 and every sum at most 255 * 255 + 127: 16 bits hold them.
            U16x16 colour = t16 * tintLanes;
            // Truncated without the 127, to match the tail's t * tint / 255.
            colour = (colour + 1 + (colour >> 8)) >> 8;
            U16x16 v = colour * a + 127 + __builtin_convertvector(old, U16x16) * keep;
            // Tint is 0 in the alpha lanes, so v there holds just the old alpha's share until a is
            // added.
            v = ((v + 1 + (v >> 8)) >> 8) + a * alphaOnly;
            const U8x16 out = __builtin_convertvector(v, U8x16);
            std::memcpy(d, &out, sizeof out);
        }
        for (; i < count; ++i) {
            const std::uint8_t* t = texels + columns[i];
            // Can reach 0 for a visible texel: 1 * 254 / 255 is 0.
            const unsigned a = t[3] * ta / 255;
            if (a == 0) continue;
            std::uint8_t* d = row + i * 4;
            const unsigned keep = 255 - a;
            // The order of operations matters: the tinted colour is truncated before it is
            // multiplied by a, as in the block loop.
            d[0] = static_cast<std::uint8_t>((t[0] * tr / 255 * a + d[0] * keep + 127) / 255);
            d[1] = static_cast<std::uint8_t>((t[1] * tg / 255 * a + d[1] * keep + 127) / 255);
            d[2] = static_cast<std::uint8_t>((t[2] * tb / 255 * a + d[2] * keep + 127) / 255);
            d[3] = static_cast<std::uint8_t>(a + (d[3] * keep + 127) / 255);
        }
    }
}

}  // namespace engine
