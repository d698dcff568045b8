// Writing a batch of opaque axis-aligned rectangles into memory rows, with or without a clear under them.
//
// What it must do: give exactly the pixels of "fill an area with the clear value, then write each
// rectangle's value over its pixels in that area, in batch order" (or the rectangles alone,
// without the clear), writing each pixel once where the rectangles do not overlap. An art's blocks
// tile the screen with hairline gaps, so clearing first and covering the screen again doubles the
// frame's memory traffic. What it assumes: rectangles are already in whole pixels of the surface,
// within it and not empty (the drawing context keeps a batch's quads in this form); pixels are
// 4 bytes. How it works: it reads the batch's rectangles where they are kept and sweeps the area by
// rows; the set crossing the current row only changes where a rectangle starts or ends, so the
// row's plan (its rectangles left to right, cut to the area) is worked out at those rows only. A
// plan without overlaps writes the clear in the gaps and each rectangle's span; a plan with
// overlaps clears the row and writes the rectangles in batch order, the plain result. Rectangles
// handed over top to bottom (an art drawn row by row) are swept in place; others are first listed
// by their top row.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// The rows of a 4-byte pixel surface.
struct PixelRows {
    std::uint8_t* pixels;
    int pitch, width, height;
    Uint32* row(int y) const { return reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch); }
};

// One rectangle: pixels [x0, x1) x [y0, y1) take `value`. 12 bytes: a view of a whole art holds one a block.
struct PixelRect {
    static constexpr int kMaxSide = 32767;  // the largest surface side its corners can name
    std::int16_t x0, x1, y0, y1;
    Uint32 value;
};

class OpaqueRectRows {
public:
    // Writes the rectangles in order over what the rows hold, each cut to `area`.
    static void fill(const PixelRows& rows, std::span<const PixelRect> rects, const SDL_Rect& area);
    // Writes `area` as if cleared to `clearValue` and then filled with the rectangles cut to it.
    void fillOver(const PixelRows& rows, std::span<const PixelRect> rects, const SDL_Rect& area, Uint32 clearValue);

private:
    // Sets the plan for the rectangles in `active_`, cut to columns [x0, x1): left to right, and whether any two overlap.
    void planRow(std::span<const PixelRect> rects, int x0, int x1);
    // Writes columns [x0, x1) of one row from the plan.
    void writeRow(Uint32* row, int x0, int x1, Uint32 clearValue) const;

    std::vector<std::uint32_t> byTop_;   // rectangles in the area by top row, then batch order (when not handed over so)
    std::vector<std::uint32_t> active_;  // rectangles crossing the current row, in batch order
    std::vector<PixelRect> plan_;        // the active rectangles cut to the area, left to right
    bool planOverlaps_ = false;
};

}  // namespace engine
