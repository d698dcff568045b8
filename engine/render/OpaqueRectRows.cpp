/*
 * Paints opaque rectangles into pixel rows, either directly or merged with a clear. fillOver()
 * moves down the area in bands of rows crossed by the same rectangles: it updates active_, has
 * planRow() turn that set into plan_, and lets writeRow() repeat the plan for the rows of the
 * band. The member vectors are scratch storage reused between calls, so one object serves one call
 * at a time.
 */
#include "engine/render/OpaqueRectRows.h"

#include <algorithm>

#include "engine/render/PixelSpans.h"

namespace engine {
namespace {

bool leftOf(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x0; }
bool above(const PixelRect& a, const PixelRect& b) { return a.y0 < b.y0; }

// Edges are half open: a rectangle ending at x1 = 10 does not meet an area starting at 10.
bool meets(const PixelRect& r, const SDL_Rect& area) {
    return r.x0 < area.x + area.w && r.x1 > area.x && r.y0 < area.y + area.h && r.y1 > area.y;
}

}  // namespace

void OpaqueRectRows::fill(const PixelRows& rows, std::span<const PixelRect> rects, const SDL_Rect& area) {
    const int ax1 = area.x + area.w, ay1 = area.y + area.h;
    for (const PixelRect& r : rects) {
        const int x0 = std::max<int>(r.x0, area.x), x1 = std::min<int>(r.x1, ax1);
        if (x0 >= x1) continue;
        for (int y = std::max<int>(r.y0, area.y), y1 = std::min<int>(r.y1, ay1); y < y1; ++y) PixelSpans::fill(rows.row(y) + x0, x1 - x0, r.value);
    }
}

void OpaqueRectRows::fillOver(const PixelRows& rows, std::span<const PixelRect> rects, const SDL_Rect& area, Uint32 clearValue) {
    // Top to bottom already (the common case): swept in place; otherwise the rectangles in the area listed by top row.
    const bool inPlace = std::is_sorted(rects.begin(), rects.end(), above);
    byTop_.clear();
    if (!inPlace) {
        // Indices are listed, not copies, because the index is also the batch order that planRow()
        // needs for overlaps.
        for (std::uint32_t i = 0; i < rects.size(); ++i)
            if (meets(rects[i], area)) byTop_.push_back(i);
        std::stable_sort(byTop_.begin(), byTop_.end(), [&](std::uint32_t a, std::uint32_t b) { return above(rects[a], rects[b]); });
    }
    const std::size_t count = inPlace ? rects.size() : byTop_.size();
    const auto nth = [&](std::size_t k) { return inPlace ? static_cast<std::uint32_t>(k) : byTop_[k]; };
    const int x0 = area.x, x1 = area.x + area.w, bottom = area.y + area.h;
    active_.clear();
    std::size_t next = 0;
    for (int y = area.y; y < bottom;) {
        std::erase_if(active_, [&](std::uint32_t i) { return rects[i].y1 <= y; });
        // The first pass also takes in rectangles that start above the area. Those outside it are
        // stepped over, since the in-place list is not filtered.
        for (; next < count && rects[nth(next)].y0 <= y; ++next)
            if (meets(rects[nth(next)], area)) active_.push_back(nth(next));
        planRow(rects, x0, x1);
        // The plan holds until a rectangle starts or ends.
        int until = bottom;
        // What is left starts below y and what is active ends below y, so each band has at least
        // one row. One rectangle on rows 10 to 30 of a 100-row area gives the bands 0-10, 10-30
        // and 30-100.
        if (next < count) until = std::min<int>(until, rects[nth(next)].y0);
        for (const std::uint32_t i : active_) until = std::min<int>(until, rects[i].y1);
        for (; y < until; ++y) writeRow(rows.row(y), x0, x1, clearValue);
    }
}

void OpaqueRectRows::planRow(std::span<const PixelRect> rects, int x0, int x1) {
    const auto cut = [&](std::uint32_t i) {
        PixelRect r = rects[i];
        r.x0 = static_cast<std::int16_t>(std::max<int>(r.x0, x0)), r.x1 = static_cast<std::int16_t>(std::min<int>(r.x1, x1));
        return r;
    };
    plan_.clear();
    for (const std::uint32_t i : active_) plan_.push_back(cut(i));
    if (!std::is_sorted(plan_.begin(), plan_.end(), leftOf)) std::sort(plan_.begin(), plan_.end(), leftOf);
    planOverlaps_ = false;
    // Comparing neighbours is enough: in order of left edge, a rectangle that reaches past a later
    // one's start also reaches past the start of the next. [0, 10) and [10, 20) only touch, which
    // is no overlap.
    for (std::size_t i = 1; i < plan_.size() && !planOverlaps_; ++i) planOverlaps_ = plan_[i - 1].x1 > plan_[i].x0;
    if (!planOverlaps_) return;
    // Overlapping rectangles are written in batch order, so the later one shows.
    std::sort(active_.begin(), active_.end());
    // Built again from the sorted indices, as ordering by left edge lost the batch order.
    plan_.clear();
    for (const std::uint32_t i : active_) plan_.push_back(cut(i));
}

void OpaqueRectRows::writeRow(Uint32* row, int x0, int x1, Uint32 clearValue) const {
    if (planOverlaps_) {
        PixelSpans::fill(row + x0, x1 - x0, clearValue);
        for (const PixelRect& r : plan_) PixelSpans::fill(row + r.x0, r.x1 - r.x0, r.value);
        return;
    }
    // x is the first column not yet written. For columns 0 to 100 with [10, 30) and [30, 50), the
    // clear goes to 0-10 and 50-100, and nothing is written between the two.
    int x = x0;
    for (const PixelRect& r : plan_) {
        if (r.x0 > x) PixelSpans::fill(row + x, r.x0 - x, clearValue);
        PixelSpans::fill(row + r.x0, r.x1 - r.x0, r.value);
        x = r.x1;
    }
    if (x < x1) PixelSpans::fill(row + x, x1 - x, clearValue);
}

}  // namespace engine
