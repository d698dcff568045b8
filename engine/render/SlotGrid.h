// A loose uniform grid over world boxes, so a camera finds what it may see without walking
// every sprite and text of the scene.
//
// What it must do: given a view rectangle, visit every filed entry whose box touches it
// (the same closed test the camera applies), in no particular order. What it assumes: the
// owner re-files an entry whenever its box changes and removes it when it goes. How it
// works: each entry lives in the one cell holding the centre of its box; a query widens its
// rectangle by the largest half size filed so far. Entries much larger than a cell sit in a
// short list every query tests. Cells are index lists in a flat array, found by a hash table
// from cell coordinates; boxes live in a flat array indexed by entry (16 bytes), beside one
// byte saying where the entry is filed. An entry's cell is worked out again from its box when
// it is taken out (the cell side only changes when everything is cleared), and found in that
// cell's short list. When a query would look at more cells than are filled, it walks the flat
// arrays instead. The cell side is set from the mean entry size at each rebuild.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SlotGrid {
public:
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool touches(const Box& o) const { return maxX >= o.minX && minX <= o.maxX && maxY >= o.minY && minY <= o.maxY; }
    };

    // Files (or re-files) an entry with its world box.
    void file(std::uint32_t entry, const Box& box);
    // Takes an entry out; nothing happens if it was not filed.
    void remove(std::uint32_t entry);
    bool filed(std::uint32_t entry) const { return entry < where_.size() && where_[entry] != Where::None; }
    // Forgets every entry and picks the cell side for the boxes about to be filed; makes room
    // for entries 0 to `entries` - 1 at once, so filing them does not grow the arrays step by step.
    void clear(float cellSide, std::size_t entries = 0);
    float cellSide() const { return cell_; }
    std::size_t size() const { return count_; }

    // Calls visit(entry) for every filed entry whose box touches `view`.
    template <class Visit>
    void query(const Box& view, Visit&& visit) const;

private:
    enum class Where : std::uint8_t { None, Cell, Large };
    std::int64_t cellKey(std::int32_t cx, std::int32_t cy) const {
        return (static_cast<std::int64_t>(cx) << 32) | static_cast<std::uint32_t>(cy);
    }
    std::int32_t cellOf(float v) const;
    // Whether a box is too large for a cell, and the cell holding its centre.
    bool isLarge(const Box& box) const;
    std::int64_t cellKeyOf(const Box& box) const;
    // The index of the list of a cell, made when the cell is first used.
    std::uint32_t listIndex(std::int64_t key);
    // The list a filed entry sits in.
    std::vector<std::uint32_t>& listOf(std::uint32_t entry);

    float cell_ = 1;
    float reach_ = 0;  // the largest half size of an entry in a cell
    std::size_t count_ = 0;
    std::vector<Box> boxes_;    // by entry; meaningful while filed
    std::vector<Where> where_;  // by entry
    std::unordered_map<std::int64_t, std::uint32_t> cells_;  // cell coordinates -> index in lists_
    std::vector<std::vector<std::uint32_t>> lists_;
    std::vector<std::uint32_t> large_;
};

template <class Visit>
void SlotGrid::query(const Box& view, Visit&& visit) const {
    for (std::uint32_t e : large_)
        if (boxes_[e].touches(view)) visit(e);
    const std::int32_t x0 = cellOf(view.minX - reach_), x1 = cellOf(view.maxX + reach_);
    const std::int32_t y0 = cellOf(view.minY - reach_), y1 = cellOf(view.maxY + reach_);
    const double cellsInView = (static_cast<double>(x1) - x0 + 1) * (static_cast<double>(y1) - y0 + 1);
    if (cellsInView > static_cast<double>(cells_.size())) {
        for (std::uint32_t e = 0; e < where_.size(); ++e)
            if (where_[e] == Where::Cell && boxes_[e].touches(view)) visit(e);
        return;
    }
    for (std::int32_t cy = y0; cy <= y1; ++cy)
        for (std::int32_t cx = x0; cx <= x1; ++cx) {
            const auto it = cells_.find(cellKey(cx, cy));
            if (it == cells_.end()) continue;
            for (std::uint32_t e : lists_[it->second])
                if (boxes_[e].touches(view)) visit(e);
        }
}

}  // namespace engine
