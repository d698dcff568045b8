// Writing runs of RGBA pixels in memory: the inner loops of drawing into a memory surface.
//
// What it must do: fill a run of pixels with one value, and compose one flat colour over a
// run with premultiplied "over", giving exactly the bytes of the per-pixel formula
// out = (colour * a + old * (255 - a) + 127) / 255 (alpha: a + (old * (255 - a) + 127) / 255),
// and compose tinted texels the same way (texel times tint over 255, truncated, as colour and alpha).
// What it assumes: pixels are 4 bytes, RGBA in memory order, alpha last. How it works: the
// runs are processed four pixels at a time in 16-bit lanes (the compiler's vector types, so
// the same code serves every target), dividing by 255 with the exact shift form
// (v + 1 + (v >> 8)) >> 8, valid for every v below 65,536; the tail goes a pixel at a time.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

class PixelSpans {
public:
    // Writes `value` into `count` pixels from `row`.
    static void fill(Uint32* row, int count, Uint32 value);
    // Composes the premultiplied-"over" of colour `c` (alpha below 255) onto `count` RGBA pixels from `row`.
    static void blend(std::uint8_t* row, int count, SDL_Color c);
    // Composes texels times `tint` onto `count` RGBA pixels from `row`: pixel i takes the texel at byte
    // offset columns[i] of `texels`. A texel of no coverage leaves its pixel as it was.
    static void blendTexels(std::uint8_t* row, const std::uint8_t* texels, const int* columns, int count, SDL_Color tint);
    // The same over `rows` rows from `firstRow`, `pitch` bytes apart, row r taking its texels from texelRows[r].
    static void blendTexelRows(std::uint8_t* firstRow, int pitch, const std::uint8_t* const* texelRows, int rows,
                               const int* columns, int count, SDL_Color tint);
};

}  // namespace engine
