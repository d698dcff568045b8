/*
 * Checks shape overlap and point containment on hand-picked cases, then holds the static grid to
 * the answers of a plain scan over random boxes. The grid tests keep their own record of bounds
 * and membership beside the grid, and small helpers change both together so they can't drift
 * apart. Each check runs the grid's maintenance before querying it, and sorts what comes back
 * because the scan lists slots in ascending order. The random seeds are fixed, so a failing phase
 * and query number can be reproduced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/physics/Shape.h"
#include "engine/physics/StaticGrid.h"

using namespace engine;

namespace {

TEST(PhysicsShapeTest, Overlaps) {
    const Shape unit = Shape::box({0, 0}, {0.5f, 0.5f}, 0);
    struct Case {
        const char* what;
        Shape other;
        bool overlaps;
    };
    // Touching is not overlapping: the circle at x = 1 with radius 0.5 just reaches the edge at
    // 0.5. Near the corner (0.5, 0.5), a circle centred at (0.9, 0.9) is 0.566 away and misses,
    // while one at (0.8, 0.8) is 0.424 away and hits. The box turned by 45 degrees reaches 0.707
    // along each axis, so from x = 1.1 its corner gets to 0.393, inside the block. Shapes without
    // size overlap nothing, even at the block's centre.
    const Case cases[] = {
        {"circle inside", Shape::circle({0.1f, 0.1f}, 0.1f), true},
        {"circle over an edge", Shape::circle({0.7f, 0}, 0.3f), true},
        {"circle touching an edge", Shape::circle({1.0f, 0}, 0.5f), false},
        {"circle off a corner, inside its bounds", Shape::circle({0.9f, 0.9f}, 0.5f), false},
        {"circle over a corner", Shape::circle({0.8f, 0.8f}, 0.5f), true},
        {"neighbouring block, edge to edge", Shape::box({1, 0}, {0.5f, 0.5f}, 0), false},
        {"block overlapping by a sliver", Shape::box({0.99f, 0}, {0.5f, 0.5f}, 0), true},
        {"turned box, corner short of the block", Shape::box({1.2f, 1.2f}, {0.5f, 0.5f}, 45), false},
        {"turned box, corner into the block", Shape::box({1.1f, 0}, {0.5f, 0.5f}, 45), true},
        {"zero-size block", Shape::box({0, 0}, {0, 0}, 0), false},
        {"zero-radius circle", Shape::circle({0, 0}, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shape::overlap(unit, c.other), c.overlaps) << c.what;
        // The answer must not depend on which shape comes first.
        EXPECT_EQ(Shape::overlap(c.other, unit), c.overlaps) << c.what << " (swapped)";
    }
    EXPECT_TRUE(Shape::overlap(Shape::circle({0, 0}, 1), Shape::circle({1.9f, 0}, 1)));
    EXPECT_FALSE(Shape::overlap(Shape::circle({0, 0}, 1), Shape::circle({2.0f, 0}, 1)));
}

// Unlike overlap, containment includes the boundary, so a point on an edge shared by two blocks
// belongs to both.
TEST(PhysicsShapeTest, PointsOnTheEdgeCount) {
    const Shape block = Shape::box({2, 2}, {0.5f, 0.5f}, 0);
    EXPECT_TRUE(block.contains({2.5f, 2.5f}));
    EXPECT_FALSE(block.contains({2.51f, 2}));
    const Shape turned = Shape::box({0, 0}, {0.5f, 0.5f}, 45);
    EXPECT_TRUE(turned.contains({0.7f, 0}));   // a corner reaches out to 0.707
    // Inside the unturned box, but 0.636 from the centre along the diagonal, where the turned
    // box's side lies at 0.5.
    EXPECT_FALSE(turned.contains({0.45f, 0.45f}));
    EXPECT_TRUE(Shape::circle({0, 0}, 1).contains({0, 1}));
    EXPECT_FALSE(Shape::box({0, 0}, {0, 0}, 0).contains({0, 0}));
}

// Every slot whose bounds touch the area, the slow way.
std::vector<std::uint32_t> bruteForce(const std::vector<Aabb>& all, const std::vector<bool>& present, Aabb area) {
    // Bounds that merely touch the area count, and slots come out in ascending order, ready to
    // compare with a sorted query result.
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < all.size(); ++i)
        if (present[i] && all[i].min.x <= area.max.x && area.min.x <= all[i].max.x && all[i].min.y <= area.max.y &&
            area.min.y <= all[i].max.y)
            out.push_back(i);
    return out;
}

// The grid must answer exactly like a full scan while entries come, go, move and change size.
TEST(PhysicsShapeTest, GridAnswersLikeAFullScan) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-50, 50), unit(0, 1);
    auto square = [](Vec2 c, float half) { return Aabb{{c.x - half, c.y - half}, {c.x + half, c.y + half}}; };

    const std::uint32_t n = 3000;
    StaticGrid::Entries entries;
    for (std::uint32_t i = 0; i < n; ++i) entries.emplace_back();
    StaticGrid grid(entries);
    std::vector<Aabb> all(n);
    std::vector<bool> present(n, false);
    // The same update call files a new slot, moves a filed one and brings back a removed one.
    auto put = [&](std::uint32_t i, Aabb b) {
        all[i] = b;
        present[i] = true;
        grid.update(i, b);
    };
    for (std::uint32_t i = 0; i < n; ++i) put(i, square({pos(rng), pos(rng)}, 0.5f));
    put(5, square({0, 0}, 40));  // far larger than a cell
    auto check = [&](const char* phase) {
        grid.maintain();
        for (int q = 0; q < 200; ++q) {
            const float half = q % 10 == 0 ? 200.0f : unit(rng) * 6;  // some queries cover everything
            const Aabb area = square({pos(rng), pos(rng)}, half);
            std::vector<std::uint32_t> got;
            grid.query(area, got);
            // Sorting keeps duplicates, so a slot reported twice, say for lying in several cells,
            // fails the comparison.
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, bruteForce(all, present, area)) << phase << ", query " << q;
        }
    };
    check("after filling");
    for (std::uint32_t i = 0; i < n; i += 3) {
        grid.remove(i);
        present[i] = false;
    }
    check("after removing a third");
    // Odd slots include some removed above, such as 3 and 9, which return here. Slot 5 also
    // shrinks from 80 units wide to 1.
    for (std::uint32_t i = 1; i < n; i += 2) put(i, square({pos(rng), pos(rng)}, 0.5f));
    check("after moving half");
    for (std::uint32_t i = 0; i < n; ++i)
        if (present[i]) put(i, square({pos(rng) * 10, pos(rng) * 10}, 6));  // the art scaled up
    check("after growing every entry");
    // Entries are now 12 units wide, and the cells must be at least half that.
    EXPECT_GE(grid.cellSize(), 6.0f);
}

}  // namespace

// Two grids over one entry array (two frames of a world) each answer for their own slots only, while
// slots, some larger than a cell, move from one to the other and the grids rebuild.
TEST(PhysicsShapeTest, GridsSharingEntriesAnswerForTheirOwnSlots) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-20, 20);
    auto square = [](Vec2 c, float half) { return Aabb{{c.x - half, c.y - half}, {c.x + half, c.y + half}}; };
    const std::uint32_t n = 4000;
    StaticGrid::Entries entries;
    for (std::uint32_t i = 0; i < n; ++i) entries.emplace_back();
    StaticGrid grids[] = {StaticGrid(entries), StaticGrid(entries)};
    std::vector<Aabb> all(n);
    // -1 marks a slot that is in neither grid.
    std::vector<int> owner(n, -1);
    auto file = [&](std::uint32_t i, int g, Aabb b) {
        // The entry array is shared, so a slot leaves its old grid before the new one files it. A
        // slot staying in its grid is just updated.
        if (owner[i] >= 0 && owner[i] != g) grids[owner[i]].remove(i);
        all[i] = b;
        owner[i] = g;
        grids[g].update(i, b);
    };
    auto check = [&](const char* phase) {
        for (int g = 0; g < 2; ++g) {
            grids[g].maintain();
            std::vector<bool> mine(n);
            for (std::uint32_t i = 0; i < n; ++i) mine[i] = owner[i] == g;
            std::vector<std::uint32_t> visited;
            grids[g].forEach([&](std::uint32_t slot) { visited.push_back(slot); });
            std::sort(visited.begin(), visited.end());
            // The area is big enough to take in every box, so this compares the visit with the
            // full list of slots the grid owns, each exactly once.
            ASSERT_EQ(visited, bruteForce(all, mine, square({0, 0}, 1e6f))) << phase << ", grid " << g;
            // Which slot comes back is left open; it only has to be one of this grid's own. The
            // range test comes first because the result then indexes the owner list.
            const std::uint32_t any = grids[g].anySlot();
            if (visited.empty())
                EXPECT_EQ(any, StaticGrid::kNoSlot) << phase;
            else
                EXPECT_TRUE(any < n && owner[any] == g) << phase << ", grid " << g;
            for (int q = 0; q < 100; ++q) {
                const Aabb area = square({pos(rng), pos(rng)}, q % 10 == 0 ? 100.0f : 2.0f);
                std::vector<std::uint32_t> got;
                grids[g].query(area, got);
                std::sort(got.begin(), got.end());
                ASSERT_EQ(got, bruteForce(all, mine, area)) << phase << ", grid " << g << ", query " << q;
            }
        }
    };
    for (std::uint32_t i = 0; i < n; ++i) file(i, static_cast<int>(i % 2), square({pos(rng), pos(rng)}, i % 500 == 0 ? 15 : 0.5f));
    check("after filling both");
    // The large slots here, multiples of 300, are even and so pass from the first grid to the
    // second. Slots 0, 1500 and 3000 were large before and stay so as they change grids.
    for (std::uint32_t i = 0; i < n; i += 3) file(i, 1 - owner[i], square({pos(rng), pos(rng)}, i % 300 == 0 ? 15 : 0.5f));
    check("after a third changed grids");
    // The second grid keeps its entries, so its answers must survive the other grid being emptied.
    for (std::uint32_t i = 0; i < n; ++i)
        if (owner[i] == 0) {
            grids[0].remove(i);
            owner[i] = -1;
        }
    check("after the first grid emptied");
    // Even multiples of three are taken back from the second grid, while the other even slots were
    // in neither.
    for (std::uint32_t i = 0; i < n; i += 2) file(i, 0, square({pos(rng) * 5, pos(rng) * 5}, 3));
    check("after refilling it with larger entries");
    // A grid holding few of the array's slots, rebuilt from its own lists.
    for (std::uint32_t i = 0; i < n; ++i)
        if (owner[i] == 0 && i % 40 != 0) file(i, 1, all[i]);
    // The first grid is down to 100 of 4000 slots; those handed over kept their bounds, so only
    // ownership changed.
    check("after the first grid kept one slot in forty");
    // These slots stay in the first grid and only change bounds: ten become 60 units wide, the
    // other ninety 24.
    for (std::uint32_t i = 0; i < n; i += 40) file(i, 0, square({pos(rng), pos(rng)}, i % 400 == 0 ? 30 : 12));
    check("after its few slots grew (a rebuild from its lists)");
}
