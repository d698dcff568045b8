// The broad phase of the static colliders: a loose uniform grid over the plane.
//
// What it must do: find, for the few moving colliders of a step, the static
// colliders whose bounds overlap theirs, among tens of thousands of blocks,
// without any cost for the blocks far away; take colliders in and out in O(1).
// What it assumes: static colliders are mostly alike in size (the blocks of an
// art share one scale), and they move rarely (when the art object is scaled).
// How it works: each entry sits in exactly one cell, the one holding the centre
// of its bounds; the cell side is twice the mean entry size, so every entry no
// larger than a cell reaches at most half a cell out of its own. A query widens
// its rectangle by half a cell and walks the cells it covers. Cells live in a
// hash table of bucket heads; entries of a bucket form a singly linked list
// threaded through the flat entry array (32 bytes an entry), which is indexed
// by the caller's stable slot id; taking an entry out walks its bucket's list,
// which the table's size keeps a few entries long. Entries larger than a cell
// go to a short list that every query tests. When the mean size drifts far from the cell size, or the table
// fills up, the grid rebuilds itself in one pass (maintain()).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine {

class StaticGrid {
public:
    // Adds the entry of `slot` with the given bounds; the slot must not be in the grid.
    void insert(std::uint32_t slot, Aabb bounds);
    // Removes the entry of `slot`, if present.
    void remove(std::uint32_t slot);
    // Moves the entry of `slot` to new bounds (in place when its cell stays the same).
    void update(std::uint32_t slot, Aabb bounds);
    bool contains(std::uint32_t slot) const { return slot < entries_.size() && entries_[slot].state != kAbsent; }
    std::uint32_t size() const { return count_; }

    // Rebuilds the grid when its cell size or table no longer fit the entries.
    void maintain();
    // Appends to `out` every slot whose bounds overlap `area` (edges included).
    void query(Aabb area, std::vector<std::uint32_t>& out) const;

    float cellSize() const { return cellSize_; }

private:
    static constexpr std::int32_t kNone = -1;
    // Entry states below 0; a state of 0 or more is the entry's position in large_.
    static constexpr std::int32_t kAbsent = -2;  // not in the grid
    static constexpr std::int32_t kLinked = -1;  // in the list of the bucket of its cell
    struct Entry {
        Aabb bounds;
        std::int32_t cx = 0, cy = 0;
        std::int32_t next = kNone;  // the next entry in the bucket's list
        std::int32_t state = kAbsent;
    };

    static float extentOf(Aabb b);
    std::uint32_t bucketOf(std::int32_t cx, std::int32_t cy) const;
    std::int32_t cellCoord(float v) const;
    bool fitsCell(Aabb b) const;
    // Whether new bounds keep a linked entry in the cell it is filed under.
    bool staysInCell(const Entry& e, Aabb bounds) const;
    void link(std::uint32_t slot);
    void unlink(std::uint32_t slot);
    void rebuild(float cellSize);
    void queryAll(Aabb area, std::vector<std::uint32_t>& out) const;

    std::vector<Entry> entries_;
    std::vector<std::int32_t> heads_;
    std::vector<std::uint32_t> large_;
    std::uint32_t count_ = 0;
    double extentSum_ = 0;
    float cellSize_ = 0;
    float invCell_ = 0;
};

}  // namespace engine
