/*
 * Files boxes into the grid, takes them out and empties it; the query that reads the result is in
 * the header. No entry stores its cell: the stored box and the cell side lead back to it, so
 * neither may change while the entry is still in a list.
 */
#include "engine/render/SlotGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Entries whose larger side exceeds this many cells go to the large list.
constexpr float kLargeCells = 4;

}  // namespace

// Floor keeps negative positions apart from positive ones: with cells of side 2, -0.5 falls in
// cell -1, where a plain cast would give 0. The clamp keeps huge values within what a 32-bit
// integer can hold.
std::int32_t SlotGrid::cellOf(float v) const {
    const float c = std::floor(v / cell_);
    return static_cast<std::int32_t>(std::clamp(c, -1.0e9f, 1.0e9f));
}

// With cells of side 2 a box 8 wide still goes in a cell, and one 9 wide goes to the large list.
bool SlotGrid::isLarge(const Box& box) const {
    const float halfW = (box.maxX - box.minX) * 0.5f, halfH = (box.maxY - box.minY) * 0.5f;
    // A box of NaN or infinite size cannot be placed in a cell: it is tested by every query.
    return !(std::max(halfW, halfH) * 2 <= kLargeCells * cell_);
}

std::int64_t SlotGrid::cellKeyOf(const Box& box) const {
    const float halfW = (box.maxX - box.minX) * 0.5f, halfH = (box.maxY - box.minY) * 0.5f;
    return cellKey(cellOf(box.minX + halfW), cellOf(box.minY + halfH));
}

void SlotGrid::file(std::uint32_t entry, const Box& box) {
    // Must come before the new box is stored, since the old box is what finds the old cell.
    remove(entry);
    if (entry >= where_.size()) {
        boxes_.resize(entry + 1);
        where_.resize(entry + 1, Where::None);
    }
    boxes_[entry] = box;
    if (isLarge(box)) {
        where_[entry] = Where::Large;
        large_.push_back(entry);
    } else {
        const float halfW = (box.maxX - box.minX) * 0.5f, halfH = (box.maxY - box.minY) * 0.5f;
        // Only grows until clear(); removing the widest entry leaves queries wider than needed,
        // but they miss nothing.
        reach_ = std::max(reach_, std::max(halfW, halfH));
        where_[entry] = Where::Cell;
        lists_[listIndex(cellKeyOf(box))].push_back(entry);
    }
    ++count_;
}

// Only for a filed entry, as the cell lookup is not checked.
std::vector<std::uint32_t>& SlotGrid::listOf(std::uint32_t entry) {
    if (where_[entry] == Where::Large) return large_;
    return lists_[cells_.find(cellKeyOf(boxes_[entry]))->second];
}

void SlotGrid::remove(std::uint32_t entry) {
    if (!filed(entry)) return;
    std::vector<std::uint32_t>& list = listOf(entry);
    // The last of the list takes the place of the one taken out.
    *std::find(list.begin(), list.end(), entry) = list.back();
    list.pop_back();
    where_[entry] = Where::None;
    --count_;
}

// A new cell gets the current length of lists_ as its index, so the list has to be appended at
// once to keep the two in step.
std::uint32_t SlotGrid::listIndex(std::int64_t key) {
    const auto [it, added] = cells_.try_emplace(key, static_cast<std::uint32_t>(lists_.size()));
    if (added) lists_.emplace_back();
    return it->second;
}

void SlotGrid::clear(float cellSide, std::size_t entries) {
    std::fill(where_.begin(), where_.end(), Where::None);
    boxes_.reserve(entries);
    where_.reserve(entries);
    // The lists are emptied but kept, so the indexes in cells_ stay valid when the cell side does
    // not change.
    for (auto& list : lists_) list.clear();
    large_.clear();
    count_ = 0;
    reach_ = 0;
    const bool usable = cellSide > 0 && std::isfinite(cellSide);
    if (usable && cellSide != cell_) {
        // Keys made with the old side would name other places under the new one.
        cells_.clear();
        lists_.clear();
    }
    if (usable) cell_ = cellSide;
}

}  // namespace engine
