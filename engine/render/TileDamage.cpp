/*
 * Compares two frames tile by tile and turns the differences into rectangles. A frame goes through
 * begin, clearAll, the touches in drawing order, then finish, which swaps its signatures into
 * last_ for the next comparison. Both arrays are row-major with one entry per tile.
 */
#include "engine/render/TileDamage.h"

#include <algorithm>

namespace engine {

void TileDamage::begin(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        // Rounded up so that a partial tile at the edge counts: a width of 130 gives (130 + 63) /
        // 64 = 3 columns, the last one 2 pixels wide.
        columns_ = (width + kTile - 1) / kTile, rows_ = (height + kTile - 1) / kTile;
        last_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
        valid_ = false;
    }
    signatures_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    covered_ = false;
}

void TileDamage::clearAll(std::uint64_t clearHash) {
    std::fill(signatures_.begin(), signatures_.end(), mixHash(0x5EED, clearHash));
    covered_ = true;
}

void TileDamage::touch(const SDL_Rect& r, std::uint64_t hash) {
    const int x0 = std::max(0, r.x), x1 = std::min(width_, r.x + r.w);
    const int y0 = std::max(0, r.y), y1 = std::min(height_, r.y + r.h);
    if (x0 < x1 && y0 < y1) touchInside({x0, y0, x1 - x0, y1 - y0}, hash);
}

void TileDamage::finish(std::vector<SDL_Rect>& out) {
    out.clear();
    if (!valid_ || !covered_) {
        if (width_ > 0 && height_ > 0) out.push_back({0, 0, width_, height_});
    } else {
        for (int row = 0; row < rows_; ++row) {
            const std::size_t base = static_cast<std::size_t>(row) * columns_;
            for (int c = 0; c < columns_;) {
                if (signatures_[base + c] == last_[base + c]) {
                    ++c;
                    continue;
                }
                const int c0 = c;
                while (c < columns_ && signatures_[base + c] != last_[base + c]) ++c;
                addRun(row, c0, c, out);
            }
        }
        if (out.size() > kMaxRects) {
            SDL_Rect box = out[0];
            for (const SDL_Rect& r : out) SDL_UnionRect(&box, &r, &box);
            out.assign(1, box);
        }
    }
    last_.swap(signatures_);
    // A frame without a clear leaves this false, so the frame after it is also drawn whole.
    valid_ = covered_;
}

void TileDamage::addRun(int row, int c0, int c1, std::vector<SDL_Rect>& out) const {
    const int x = c0 * kTile, w = std::min(width_, c1 * kTile) - x, y = row * kTile;
    const int h = std::min(height_, y + kTile) - y;
    // With columns 1 and 2 dirty in rows 0 and 1 of a large surface, row 0 adds {64, 0, 128, 64};
    // row 1 has the same x and width and starts at y 64, where that rectangle ends, so its height
    // grows to 128.
    for (SDL_Rect& r : out)
        if (r.x == x && r.w == w && r.y + r.h == y) {
            r.h += h;
            return;
        }
    out.push_back({x, y, w, h});
}

}  // namespace engine
