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
// physics world) share one, as a slot is filed in at most one grid at a time,
// and each entry names the grid that holds it. An entry is 24 bytes: its
// bounds, its link and its grid; its cell is read again from the centre of its
// bounds (the same float arithmetic gives the same cell until the grid
// rebuilds, and a rebuild files every entry anew). Taking an entry out walks
// its bucket's list, which the table's size keeps a few entries long. Entries
// larger than a cell go to a short list that every query tests. When the mean
// size drifts far from the cell size, or the table fills up, the grid rebuilds
// itself in one pass over its own lists (maintain()).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/ChunkedArray.h"
#include "engine/physics/Shape.h"

namespace engine {

class StaticGrid {
public:
    static constexpr std::uint32_t kNoGrid = 0xFFFFFFFFu;
    // One slot's place in the grids sharing an entry array.
    struct Entry {
        Aabb bounds;
        // In a bucket's list: the next entry (-1 ends it); among the large entries: -2 - its position there.
        std::int32_t link = -1;
        std::uint32_t grid = kNoGrid;  // the grid holding it (kNoGrid: none)
    };
    using Entries = ChunkedArray<Entry>;

    // A grid named `id` over the shared entry array (which must outlive it).
    StaticGrid(Entries& entries, std::uint32_t id) : entries_(&entries), id_(id) {}

    // Adds the entry of `slot` with the given bounds; the slot must be in no grid.
    void insert(std::uint32_t slot, Aabb bounds);
    // Removes the entry of `slot`, if this grid holds it.
    void remove(std::uint32_t slot);
    // Moves the entry of `slot` to new bounds (in place when its cell stays the same).
    void update(std::uint32_t slot, Aabb bounds);
    bool contains(std::uint32_t slot) const { return slot < entries_->size() && entry(slot).grid == id_; }
    std::uint32_t size() const { return count_; }

    // Rebuilds the grid when its cell size or table no longer fit the entries.
    void maintain();
    // Appends to `out` every slot whose bounds overlap `area` (edges included).
    void query(Aabb area, std::vector<std::uint32_t>& out) const;
    // Calls `fn(slot)` for every slot this grid holds.
    template <class Fn>
    void forEach(Fn&& fn) const;
    // One slot this grid holds, or kNoGrid when it holds none.
    std::uint32_t anySlot() const;

    float cellSize() const { return cellSize_; }

private:
    static constexpr std::int32_t kEnd = -1;
    struct Cell {
        std::int32_t x, y;
    };

    Entry& entry(std::uint32_t slot) { return (*entries_)[slot]; }
    const Entry& entry(std::uint32_t slot) const { return (*entries_)[slot]; }
    static bool isLarge(const Entry& e) { return e.link < kEnd; }
    static std::size_t largePosition(const Entry& e) { return static_cast<std::size_t>(-2 - e.link); }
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
    // Calls `fn(slot)` for every slot of this grid (`fn` may relink it): a grid holding a good share
    // of the entry array reads the array front to back, in slot order, as its colliders' objects were
    // made (a whole art refiled or rebuilt reads memory in order); a small one walks the given lists.
    template <class Fn>
    void walk(const std::vector<std::int32_t>& heads, const std::vector<std::uint32_t>& large, Fn&& fn) const;

    Entries* entries_;
    std::uint32_t id_;
    std::vector<std::int32_t> heads_;
    std::vector<std::uint32_t> large_;
    std::uint32_t count_ = 0;
    double extentSum_ = 0;
    float cellSize_ = 0;
    float invCell_ = 0;
};

template <class Fn>
void StaticGrid::walk(const std::vector<std::int32_t>& heads, const std::vector<std::uint32_t>& large, Fn&& fn) const {
    if (std::size_t{count_} * 8 >= entries_->size()) {
        for (std::uint32_t slot = 0; slot < entries_->size(); ++slot)
            if (entry(slot).grid == id_) fn(slot);
        return;
    }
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
