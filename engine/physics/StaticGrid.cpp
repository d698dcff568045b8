#include "engine/physics/StaticGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Whether two rectangles share a point (edges included).
bool touches(Aabb a, Aabb b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

bool sameBounds(Aabb a, Aabb b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
}

bool finite(Aabb b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.max.x) && std::isfinite(b.max.y);
}

constexpr std::size_t kMinBuckets = 1024;
// Cell coordinates are clamped to this range.
constexpr double kCellLimit = 1.0e9;

}  // namespace

float StaticGrid::extentOf(Aabb b) {
    if (!finite(b)) return 0;
    return std::max(b.max.x - b.min.x, b.max.y - b.min.y);
}

std::uint32_t StaticGrid::bucketOf(Cell cell) const {
    std::uint32_t h =
        static_cast<std::uint32_t>(cell.x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(cell.y) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & static_cast<std::uint32_t>(heads_.size() - 1);
}

std::int32_t StaticGrid::cellCoord(float v) const {
    const double c = std::floor(static_cast<double>(v) * invCell_);
    return static_cast<std::int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}

// The cell holding the centre of the bounds.
StaticGrid::Cell StaticGrid::cellOf(Aabb b) const {
    return {cellCoord((b.min.x + b.max.x) * 0.5f), cellCoord((b.min.y + b.max.y) * 0.5f)};
}

// Whether cellOf(b) is the given cell, without rounding down: inside the clamped range,
// floor(t) == c exactly when c <= t < c + 1, for the same product t that cellCoord() floors.
class StaticGrid::CellTest {
public:
    CellTest(const StaticGrid& grid, Cell cell)
        : grid_(grid), cell_(cell), x_(cell.x), y_(cell.y), inv_(grid.invCell_),
          clamped_(std::fabs(x_) >= kCellLimit || std::fabs(y_) >= kCellLimit) {}

    bool operator()(Aabb b) const {
        if (clamped_) {
            const Cell at = grid_.cellOf(b);
            return at.x == cell_.x && at.y == cell_.y;
        }
        const double tx = static_cast<double>((b.min.x + b.max.x) * 0.5f) * inv_;
        const double ty = static_cast<double>((b.min.y + b.max.y) * 0.5f) * inv_;
        return tx >= x_ && tx < x_ + 1 && ty >= y_ && ty < y_ + 1;
    }

private:
    const StaticGrid& grid_;
    Cell cell_;
    double x_, y_, inv_;
    bool clamped_;
};

bool StaticGrid::fitsCell(Aabb b) const {
    return cellSize_ > 0 && finite(b) && extentOf(b) <= cellSize_ && std::fabs(b.min.x) < 1.0e8f &&
           std::fabs(b.min.y) < 1.0e8f && std::fabs(b.max.x) < 1.0e8f && std::fabs(b.max.y) < 1.0e8f;
}

// Files the entry in the list of its cell's bucket, or in the list of large entries.
void StaticGrid::link(std::uint32_t slot) {
    Entry& e = entry(slot);
    if (!fitsCell(e.bounds)) {
        e.link = -3 - static_cast<std::int32_t>(large_.size());
        large_.push_back(slot);
        return;
    }
    std::int32_t& head = heads_[bucketOf(cellOf(e.bounds))];
    e.link = head;
    head = static_cast<std::int32_t>(slot);
}

// Takes a filed entry out of its list; it stays in the grid as far as contains() is concerned.
void StaticGrid::unlink(std::uint32_t slot) {
    Entry& e = entry(slot);
    if (isLarge(e)) {
        const std::uint32_t moved = large_.back();
        large_[largePosition(e)] = moved;
        entry(moved).link = e.link;
        large_.pop_back();
    } else {
        std::int32_t* at = &heads_[bucketOf(cellOf(e.bounds))];
        while (*at != static_cast<std::int32_t>(slot)) at = &entry(static_cast<std::uint32_t>(*at)).link;
        *at = e.link;
    }
    e.link = kEnd;
}

void StaticGrid::insert(std::uint32_t slot, Aabb bounds) {
    if (heads_.empty()) heads_.assign(kMinBuckets, kEnd);
    Entry& e = entry(slot);
    e.bounds = bounds;
    ++count_;
    extentSum_ += extentOf(bounds);
    if (cellSize_ == 0) {
        const float extent = extentOf(bounds);
        cellSize_ = extent > 0 ? 2 * extent : 1.0f;
        invCell_ = 1 / cellSize_;
    }
    link(slot);
}

void StaticGrid::remove(std::uint32_t slot) {
    if (!filed(slot)) return;
    unlink(slot);
    Entry& e = entry(slot);
    extentSum_ -= extentOf(e.bounds);
    e.link = kAbsent;
    --count_;
    if (count_ == 0) extentSum_ = 0;
}

void StaticGrid::update(std::uint32_t slot, Aabb bounds) {
    if (!filed(slot)) return insert(slot, bounds);
    Entry& e = entry(slot);
    if (sameBounds(e.bounds, bounds)) return;  // the art rescaled: its blocks' bounds in its frame stay put
    extentSum_ += extentOf(bounds) - extentOf(e.bounds);
    if (staysInCell(e, bounds)) {
        e.bounds = bounds;  // same bucket list: nothing to relink
        return;
    }
    unlink(slot);
    e.bounds = bounds;
    link(slot);
}

bool StaticGrid::staysInCell(const Entry& e, Aabb bounds) const {
    if (isLarge(e) || !fitsCell(bounds)) return false;
    const Cell was = cellOf(e.bounds), now = cellOf(bounds);
    return was.x == now.x && was.y == now.y;
}

void StaticGrid::maintain() {
    if (count_ == 0) return;
    const double mean = extentSum_ / count_;
    const float ideal = mean > 0 && std::isfinite(mean) ? static_cast<float>(2 * mean) : 1.0f;
    // Rebuilding sets the cell size to exactly the ideal one, so the factor-two margins cannot make it flip-flop.
    const bool cellsOff = cellSize_ < ideal * 0.5f || cellSize_ > ideal * 2.0f;
    const bool tableFull = count_ > heads_.size() * 2;
    if (cellsOff || tableFull) rebuild(ideal);
}

// Files every entry anew under the new cell size, in a table sized for them, walking the old lists.
void StaticGrid::rebuild(float cellSize) {
    const std::size_t buckets = std::max(kMinBuckets, std::bit_ceil(std::size_t{count_}));
    const std::vector<std::int32_t> oldHeads = std::exchange(heads_, std::vector<std::int32_t>(buckets, kEnd));
    const std::vector<std::uint32_t> oldLarge = std::exchange(large_, {});
    cellSize_ = cellSize;
    invCell_ = 1 / cellSize_;
    walk(oldHeads, oldLarge, [this](std::uint32_t slot) { link(slot); });
}

std::uint32_t StaticGrid::anySlot() const {
    if (count_ == 0) return kNoSlot;
    for (const std::int32_t head : heads_)
        if (head != kEnd) return static_cast<std::uint32_t>(head);
    return large_.front();
}

void StaticGrid::queryAll(Aabb area, std::vector<std::uint32_t>& out) const {
    forEach([&](std::uint32_t slot) {
        if (touches(entry(slot).bounds, area)) out.push_back(slot);
    });
}

void StaticGrid::query(Aabb area, std::vector<std::uint32_t>& out) const {
    if (count_ == 0 || !finite(area)) return;
    // Entries reach at most half a cell beyond the cell holding their centre.
    const float reach = cellSize_ * 0.5f;
    const std::int64_t x0 = cellCoord(area.min.x - reach), x1 = cellCoord(area.max.x + reach);
    const std::int64_t y0 = cellCoord(area.min.y - reach), y1 = cellCoord(area.max.y + reach);
    const std::int64_t cells = (x1 - x0 + 1) * (y1 - y0 + 1);
    if (cells > static_cast<std::int64_t>(count_)) return queryAll(area, out);
    for (std::int64_t cy = y0; cy <= y1; ++cy)
        for (std::int64_t cx = x0; cx <= x1; ++cx) {
            const Cell cell{static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
            const CellTest inCell(*this, cell);
            for (std::int32_t i = heads_[bucketOf(cell)]; i != kEnd;) {
                const Entry& e = entry(static_cast<std::uint32_t>(i));
                // A bucket also holds entries of other cells, some of which this query visits too.
                if (touches(e.bounds, area) && inCell(e.bounds)) out.push_back(static_cast<std::uint32_t>(i));
                i = e.link;
            }
        }
    for (const std::uint32_t slot : large_)
        if (touches(entry(slot).bounds, area)) out.push_back(slot);
}

}  // namespace engine
