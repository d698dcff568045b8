// The culling grid visits exactly the filed entries whose boxes touch a view, through filing,
// re-filing, removal and clearing, for boxes small, large and of no usable size.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/render/SlotGrid.h"

using engine::SlotGrid;

namespace {

// The grid beside the plain list of what was filed, to compare their answers.
class SlotGridTest : public ::testing::Test {
protected:
    void file(std::uint32_t entry, SlotGrid::Box box) {
        grid.file(entry, box);
        filed[entry] = box;
    }
    void remove(std::uint32_t entry) {
        grid.remove(entry);
        filed.erase(entry);
    }
    std::set<std::uint32_t> visited(const SlotGrid::Box& view) const {
        std::set<std::uint32_t> out;
        grid.query(view, [&](std::uint32_t e) { EXPECT_TRUE(out.insert(e).second) << "entry " << e << " visited twice"; });
        return out;
    }
    std::set<std::uint32_t> touching(const SlotGrid::Box& view) const {
        std::set<std::uint32_t> out;
        for (const auto& [entry, box] : filed)
            if (box.touches(view)) out.insert(entry);
        return out;
    }
    void expectSameAnswers(std::mt19937& rng) {
        std::uniform_real_distribution<float> at(-60, 60), side(0, 40);
        const SlotGrid::Box views[] = {{-1000, -1000, 1000, 1000}, {0, 0, 0, 0}, {-3, -3, 3, 3}};
        for (const SlotGrid::Box& view : views) EXPECT_EQ(visited(view), touching(view));
        for (int i = 0; i < 40; ++i) {
            const float x = at(rng), y = at(rng);
            const SlotGrid::Box view{x, y, x + side(rng), y + side(rng)};
            EXPECT_EQ(visited(view), touching(view)) << "view at " << x << ", " << y;
        }
        EXPECT_EQ(grid.size(), filed.size());
    }
    SlotGrid grid;
    std::map<std::uint32_t, SlotGrid::Box> filed;
};

}  // namespace

TEST_F(SlotGridTest, QueriesMatchEveryBoxTestedThroughFilingMovingAndRemoval) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-50, 50), side(0, 2), big(20, 80);
    std::uniform_int_distribution<std::uint32_t> pick(0, 599);
    grid.clear(2.0f, 600);
    for (std::uint32_t e = 0; e < 600; e += 2) {  // blocks and, beside some, larger boxes
        const float x = at(rng), y = at(rng), s = e % 50 == 0 ? big(rng) : side(rng);
        file(e, {x, y, x + s, y + s});
    }
    file(1, {NAN, 0, NAN, 1});                    // no usable size: every query tests it
    file(3, {-INFINITY, -1, INFINITY, 1});        // endless: touches every view across it
    file(5, {4, 4, 4, 4});                        // a point
    expectSameAnswers(rng);

    for (int step = 0; step < 2000; ++step) {  // moves, takes out and files anew, many in one cell
        const std::uint32_t e = pick(rng);
        if (step % 3 == 0) {
            remove(e);
        } else {
            const float x = step % 5 == 0 ? 0.5f : at(rng), y = step % 5 == 0 ? 0.5f : at(rng);
            const float s = step % 97 == 0 ? big(rng) : side(rng);
            file(e, {x, y, x + s, y + s});
        }
    }
    expectSameAnswers(rng);
    for (std::uint32_t e = 0; e < 600; ++e) EXPECT_EQ(grid.filed(e), filed.count(e) == 1) << e;

    remove(600);  // never filed: nothing happens
    grid.clear(5.0f);  // a new cell side: everything forgotten, then filed again
    filed.clear();
    EXPECT_EQ(grid.size(), 0u);
    EXPECT_FALSE(grid.filed(0));
    for (std::uint32_t e = 0; e < 200; ++e) file(e, {float(e % 20), float(e / 20), float(e % 20) + 1, float(e / 20) + 1});
    for (std::uint32_t e = 0; e < 200; e += 3) remove(e);
    expectSameAnswers(rng);
}
