#include "engine/render/SlotGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Entries whose larger side exceeds this many cells go to the large list.
constexpr float kLargeCells = 4;

}  // namespace

std::int32_t SlotGrid::cellOf(float v) const {
    const float c = std::floor(v / cell_);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

void SlotGrid::file(std::uint32_t entry, const Box& box) {
    remove(entry);
    if (entry >= entries_.size()) entries_.resize(entry + 1);
    Entry& e = entries_[entry];
    e.box = box;
    const float halfW = (box.maxX - box.minX) * 0.5f, halfH = (box.maxY - box.minY) * 0.5f;
    // A box of NaN or infinite size cannot be placed in a cell: it is tested by every query.
    const bool large = !(std::max(halfW, halfH) * 2 <= kLargeCells * cell_);
    if (large) {
        e.list = kLarge;
    } else {
        reach_ = std::max(reach_, std::max(halfW, halfH));
        e.list = listIndex(cellKey(cellOf(box.minX + halfW), cellOf(box.minY + halfH)));
    }
    std::vector<std::uint32_t>& list = listOf(e.list);
    e.at = static_cast<std::uint32_t>(list.size());
    list.push_back(entry);
    ++count_;
}

void SlotGrid::remove(std::uint32_t entry) {
    if (!filed(entry)) return;
    Entry& e = entries_[entry];
    std::vector<std::uint32_t>& list = listOf(e.list);
    const std::uint32_t last = list.back();
    list[e.at] = last;
    entries_[last].at = e.at;
    list.pop_back();
    e.list = kNone;
    --count_;
}

std::uint32_t SlotGrid::listIndex(std::int64_t key) {
    const auto [it, added] = cells_.try_emplace(key, static_cast<std::uint32_t>(lists_.size()));
    if (added) lists_.emplace_back();
    return it->second;
}

void SlotGrid::clear(float cellSide) {
    for (Entry& e : entries_) e.list = kNone;
    for (auto& list : lists_) list.clear();
    large_.clear();
    count_ = 0;
    reach_ = 0;
    const bool usable = cellSide > 0 && std::isfinite(cellSide);
    if (usable && cellSide != cell_) {
        cells_.clear();
        lists_.clear();
    }
    if (usable) cell_ = cellSide;
}

}  // namespace engine
