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
// threaded through a flat entry array indexed by the caller's stable slot id.
// That array is not the grid's own: several grids (one per frame of the
// physics world) share one, as a slot is filed in at most one grid at a time;
// the caller knows which grid holds a slot and asks only that one to move or
// remove it. An entry is 20 bytes: its bounds and its link; its cell is read
// again from the centre of its bounds (the same float arithmetic gives the
// same cell until the grid rebuilds, and a rebuild files every entry anew).
// Taking an entry out walks its bucket's list, which the table's size keeps a
// few entries long. Entries larger than a cell go to a short list that every
// query tests. When the mean size drifts far from the cell size, or the table
// fills up, the grid rebuilds itself in one pass over its own lists
// (maintain()).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/ChunkedArray.h"
#include "engine/physics/Shape.h"

namespace engine {

class StaticGrid {
public:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    // One slot's place in the grids sharing an entry array.
    struct Entry {
        Aabb bounds;
        // In a bucket's list: the next entry (-1 ends it); -2: in no grid; among the large entries:
        // -3 - its position there.
        std::int32_t link = -2;
    };
    using Entries = ChunkedArray<Entry>;

    // A grid over the shared entry array (which must outlive it).
    explicit StaticGrid(Entries& entries) : entries_(&entries) {}

    // Adds the entry of `slot` with the given bounds; the slot must be in no grid.
    void insert(std::uint32_t slot, Aabb bounds);
    // Removes the entry of `slot`, which this grid holds (or no grid does).
    void remove(std::uint32_t slot);
    // Moves the entry of `slot`, which this grid holds, to new bounds (in place when its cell stays the same).
    void update(std::uint32_t slot, Aabb bounds);
    // Whether some grid over the array holds `slot`.
    bool filed(std::uint32_t slot) const { return slot < entries_->size() && entry(slot).link != kAbsent; }
    std::uint32_t size() const { return count_; }

    // Rebuilds the grid when its cell size or table no longer fit the entries.
    void maintain();
    // Appends to `out` every slot whose bounds overlap `area` (edges included).
    void query(Aabb area, std::vector<std::uint32_t>& out) const;
    // Calls `fn(slot)` for every slot this grid holds.
    template <class Fn>
    void forEach(Fn&& fn) const;
    // One slot this grid holds, or kNoSlot when it holds none.
    std::uint32_t anySlot() const;

    float cellSize() const { return cellSize_; }

private:
    static constexpr std::int32_t kEnd = -1;
    static constexpr std::int32_t kAbsent = -2;
    struct Cell {
        std::int32_t x, y;
    };

    Entry& entry(std::uint32_t slot) { return (*entries_)[slot]; }
    const Entry& entry(std::uint32_t slot) const { return (*entries_)[slot]; }
    static bool isLarge(const Entry& e) { return e.link < kAbsent; }
    static std::size_t largePosition(const Entry& e) { return static_cast<std::size_t>(-3 - e.link); }
    static float extentOf(Aabb b);
    std::uint32_t bucketOf(Cell cell) const;
    std::int32_t cellCoord(float v) const;
    Cell cellOf(Aabb b) const;
    // The test of the query's inner loop: whether an entry's cell is the one being walked.
    class CellTest;
    bool fitsCell(Aabb b) const;
    // Whether new bounds keep a linked entry in the cell it is filed under.
    bool staysInCell(const Entry& e, Aabb bounds) const;
    void link(std::uint32_t slot);
    void unlink(std::uint32_t slot);
    void rebuild(float cellSize);
    void queryAll(Aabb area, std::vector<std::uint32_t>& out) const;
    // Calls `fn(slot)` for every slot in the given bucket lists and large list (`fn` may relink it).
    template <class Fn>
    void walk(const std::vector<std::int32_t>& heads, const std::vector<std::uint32_t>& large, Fn&& fn) const;

    Entries* entries_;
    std::vector<std::int32_t> heads_;
    std::vector<std::uint32_t> large_;
    std::uint32_t count_ = 0;
    double extentSum_ = 0;
    float cellSize_ = 0;
    float invCell_ = 0;
};

template <class Fn>
void StaticGrid::walk(const std::vector<std::int32_t>& heads, const std::vector<std::uint32_t>& large, Fn&& fn) const {
    for (const std::int32_t head : heads)
        for (std::int32_t i = head; i != kEnd;) {
            const std::int32_t next = entry(static_cast<std::uint32_t>(i)).link;
            fn(static_cast<std::uint32_t>(i));
            i = next;
        }
    for (const std::uint32_t slot : large) fn(slot);
}

template <class Fn>
void StaticGrid::forEach(Fn&& fn) const {
    if (count_ != 0) walk(heads_, large_, fn);
}

}  // namespace engine
