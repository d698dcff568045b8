// Which parts of a drawing surface a frame must draw again: tiles of the surface, each with a
// signature of the draw commands that touch it.
//
// What it must do: given the commands of this frame and of the last one, name the pixels whose
// commands differ, so a context that kept last frame's pixels redraws only those and gets the
// same bytes as drawing everything. What it assumes: a tile's pixels depend only on the commands
// that touch it, in order, once a clear has covered it (before any clear a frame draws over what
// was there, so such a frame is drawn whole); every command is reported with a rectangle that
// holds every pixel it may write and a hash of everything it is drawn with (corners, colours,
// texture and its version, blending, clip). How it works: the surface is cut into kTile x kTile
// tiles; a clear starts every tile's signature afresh from its colour and each command mixes its
// hash into the signature of each tile its rectangle touches, in drawing order. A command that
// writes every pixel of a tile with values that do not depend on what was there (an opaque panel
// over the art) restarts that tile's signature before its own hash goes in: what was drawn under
// it cannot show, so the art moving under the panel leaves the tile as it was. At the end a tile
// is redrawn when no clear covered it or its signature differs from last frame's; the tiles to
// redraw are merged into a few rectangles (runs along a row of tiles, stacked where the runs of
// consecutive rows match; beyond kMaxRects, their bounding box). Anything the signatures cannot
// see (a new size, pixels written by someone else, a texture gone) calls invalidate(): the next
// frame is drawn whole.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class TileDamage {
public:
    static constexpr int kTile = 64;
    static constexpr std::size_t kMaxRects = 6;

    // Starts the signatures of a frame on a surface of w x h pixels (a new size redraws everything).
    void begin(int width, int height);
    // Every tile starts over from a clear of this value.
    void clearAll(std::uint64_t clearHash);
    // Mixes a command's hash into every tile that `pixels` touches (clipped to the surface).
    void touch(const SDL_Rect& pixels, std::uint64_t hash);
    // The same for a rectangle inside the surface.
    void touchInside(const SDL_Rect& pixels, std::uint64_t hash);
    // Tile (column, row) is written whole by the next command, whatever it held: its signature starts over.
    void restart(int column, int row) { signatures_[static_cast<std::size_t>(row) * columns_ + column] = kRestarted; }
    // Tiles across and down.
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // The next frame is drawn whole, whatever its signatures.
    void invalidate() { valid_ = false; }
    // Fills `out` with the rectangles to draw again and keeps this frame's signatures for the next.
    void finish(std::vector<SDL_Rect>& out);

private:
    static constexpr std::uint64_t kRestarted = 0xC0FE4D1A9B3E2F17ULL;  // a tile's signature where a cover starts it over

    // Adds the dirty tile columns [c0, c1) of tile row `row`, stacked on a rectangle of the row above when they match.
    void addRun(int row, int c0, int c1, std::vector<SDL_Rect>& out) const;

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool valid_ = false;    // last frame's signatures describe the pixels the surface holds
    bool covered_ = false;  // a clear covered every tile this frame
    std::vector<std::uint64_t> signatures_, last_;
};

// Mixes a 64-bit word into a running hash.
inline std::uint64_t mixHash(std::uint64_t h, std::uint64_t word) {
    h ^= word + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDULL;
    return h ^ (h >> 32);
}

inline void TileDamage::touchInside(const SDL_Rect& r, std::uint64_t hash) {
    const int c0 = r.x / kTile, c1 = (r.x + r.w - 1) / kTile, r0 = r.y / kTile, r1 = (r.y + r.h - 1) / kTile;
    for (int row = r0; row <= r1; ++row) {
        std::uint64_t* tile = signatures_.data() + static_cast<std::size_t>(row) * columns_;
        for (int c = c0; c <= c1; ++c) tile[c] = mixHash(tile[c], hash);
    }
}

}  // namespace engine
