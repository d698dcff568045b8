#include "engine/render/OpaqueRectRows.h"

#include <algorithm>
#include <numeric>

#include "engine/render/PixelSpans.h"

namespace engine {
namespace {

bool leftOf(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x0; }

}  // namespace

void OpaqueRectRows::fill(const PixelRows& rows) const {
    for (const PixelRect& r : rects_)
        for (int y = r.y0; y < r.y1; ++y) PixelSpans::fill(rows.row(y) + r.x0, r.x1 - r.x0, r.value);
}

void OpaqueRectRows::fillOver(const PixelRows& rows, Uint32 clearValue) {
    byTop_.resize(rects_.size());
    std::iota(byTop_.begin(), byTop_.end(), 0u);
    const auto higher = [&](std::uint32_t a, std::uint32_t b) { return rects_[a].y0 < rects_[b].y0; };
    if (!std::is_sorted(byTop_.begin(), byTop_.end(), higher)) std::stable_sort(byTop_.begin(), byTop_.end(), higher);
    active_.clear();
    std::size_t next = 0;
    for (int y = 0; y < rows.height;) {
        std::erase_if(active_, [&](std::uint32_t i) { return rects_[i].y1 <= y; });
        while (next < byTop_.size() && rects_[byTop_[next]].y0 <= y) active_.push_back(byTop_[next++]);
        planRow();
        // The plan holds until a rectangle starts or ends.
        int until = rows.height;
        if (next < byTop_.size()) until = std::min(until, rects_[byTop_[next]].y0);
        for (const std::uint32_t i : active_) until = std::min(until, rects_[i].y1);
        for (; y < until; ++y) writeRow(rows.row(y), rows.width, clearValue);
    }
}

void OpaqueRectRows::planRow() {
    plan_.clear();
    for (const std::uint32_t i : active_) plan_.push_back(rects_[i]);
    if (!std::is_sorted(plan_.begin(), plan_.end(), leftOf)) std::sort(plan_.begin(), plan_.end(), leftOf);
    planOverlaps_ = false;
    for (std::size_t i = 1; i < plan_.size() && !planOverlaps_; ++i) planOverlaps_ = plan_[i - 1].x1 > plan_[i].x0;
    if (!planOverlaps_) return;
    // Overlapping rectangles are written in batch order, so the later one shows.
    std::sort(active_.begin(), active_.end());
    plan_.clear();
    for (const std::uint32_t i : active_) plan_.push_back(rects_[i]);
}

void OpaqueRectRows::writeRow(Uint32* row, int width, Uint32 clearValue) const {
    if (planOverlaps_) {
        PixelSpans::fill(row, width, clearValue);
        for (const PixelRect& r : plan_) PixelSpans::fill(row + r.x0, r.x1 - r.x0, r.value);
        return;
    }
    int x = 0;
    for (const PixelRect& r : plan_) {
        if (r.x0 > x) PixelSpans::fill(row + x, r.x0 - x, clearValue);
        PixelSpans::fill(row + r.x0, r.x1 - r.x0, r.value);
        x = r.x1;
    }
    if (x < width) PixelSpans::fill(row + x, width - x, clearValue);
}

}  // namespace engine
