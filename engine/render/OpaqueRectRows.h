// Writing a batch of opaque axis-aligned rectangles into memory rows, with or without a clear under them.
//
// What it must do: give exactly the pixels of "fill the surface with the clear value, then write
// each rectangle's value over its pixels in batch order" (or the rectangles alone, without the
// clear), writing each pixel once where the rectangles do not overlap. An art's blocks tile the
// screen with hairline gaps, so clearing first and covering the screen again doubles the frame's
// memory traffic. What it assumes: rectangles are already in pixels, clipped to the surface, not
// empty; pixels are 4 bytes. How it works: rectangles are kept in a flat array and swept by rows;
// the set crossing the current row only changes where a rectangle starts or ends, so the row's
// plan (its rectangles left to right) is worked out at those rows only. A plan without overlaps
// writes the clear in the gaps and each rectangle's span; a plan with overlaps clears the row and
// writes the rectangles in batch order, the plain result.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/WarmBuffer.h"

namespace engine {

// The rows of a 4-byte pixel surface.
struct PixelRows {
    std::uint8_t* pixels;
    int pitch, width, height;
    Uint32* row(int y) const { return reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch); }
};

// One rectangle: pixels [x0, x1) x [y0, y1) take `value`.
struct PixelRect {
    int x0, x1, y0, y1;
    Uint32 value;
};

class OpaqueRectRows {
public:
    // Forgets the rectangles of the last batch (keeps the memory).
    void clear() { rects_.clear(); }
    // Makes room for this many rectangles in all, so a large batch grows its storage once.
    void reserve(std::size_t count) { rects_.reserve(count); }
    // Makes the storage of a batch of `count` rectangles ready ahead, writing at most `budgetBytes` (reduced by what it wrote).
    void warm(std::size_t count, std::size_t& budgetBytes) {
        warmRects_.warm(rects_, count, count, budgetBytes);
        byTop_.clear();  // scratch that fillOver fills afresh
        warmByTop_.warm(byTop_, count, count, budgetBytes);
    }
    // Adds a rectangle after those already added.
    void add(const PixelRect& r) { rects_.push_back(r); }
    // Writes the rectangles in order over what the rows hold.
    void fill(const PixelRows& rows) const;
    // Writes the whole surface as if cleared to `clearValue` and then filled with the rectangles.
    void fillOver(const PixelRows& rows, Uint32 clearValue);

private:
    // Sets the plan for the rectangles in `active_`: left to right, and whether any two overlap.
    void planRow();
    // Writes one row from the plan.
    void writeRow(Uint32* row, int width, Uint32 clearValue) const;

    std::vector<PixelRect> rects_;
    std::vector<std::uint32_t> byTop_;   // rectangle indices by top row, then batch order
    std::vector<std::uint32_t> active_;  // rectangles crossing the current row, in batch order
    std::vector<PixelRect> plan_;        // the active rectangles left to right
    bool planOverlaps_ = false;
    WarmBuffer<PixelRect> warmRects_;  // rects_ and byTop_ at their next large size, made ready ahead
    WarmBuffer<std::uint32_t> warmByTop_;
};

}  // namespace engine
