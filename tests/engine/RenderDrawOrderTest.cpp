// The camera pass draws what it sees by sorting order, then in registration order: a staircase of
// overlapping sprites shows, in each step, the top one of those that reach it, whatever mix of
// orders they have (one order, several, the extremes of int, more distinct orders than its keys rank).
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/CameraPass.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"

using namespace engine;

namespace {

struct OrderCase {
    const char* name;
    std::vector<int> orders;  // of sprites 0, 1, 2 ... in registration order
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

std::vector<int> orders(int count, int (*order)(int)) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(order(i));
    return out;
}

// Sprite i's colour, one of its own.
testing_support::HeadlessScreen::Pixel colourOf(int i) {
    return {static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(7 * i + 50), static_cast<std::uint8_t>(11 * i + 100), 255};
}

class DrawOrder : public testing_support::HeadlessScreen, public testing::WithParamInterface<OrderCase> {};

}  // namespace

TEST_P(DrawOrder, EachStepOfAStaircaseShowsTheTopSpriteThatReachesIt) {
    const std::vector<int>& order = GetParam().orders;
    const int count = static_cast<int>(order.size());
    ASSERT_LE(count, 100);
    // Sprite i covers screen columns i to 99 (50 pixels a unit, x from -1 to 1), the whole height.
    for (int i = 0; i < count; ++i) {
        SceneObject& o = scene->createObject("Step");
        o.transform().setPosition({(static_cast<float>(i) + 100) / 100 - 1, 0, 0});
        o.transform().setLocalScale({static_cast<float>(100 - i) / 50, 1, 1});
        const auto c = colourOf(i);
        o.addComponent<SpriteRenderer>(Sprite::solidSquare(), Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1})
            .setSortingOrder(order[static_cast<std::size_t>(i)]);
    }
    const RgbaImage image = frame();
    int top = 0;
    for (int column = 0; column < count; ++column) {
        if (order[static_cast<std::size_t>(column)] >= order[static_cast<std::size_t>(top)]) top = column;  // later wins a tie
        EXPECT_EQ(at(image, column, 25), colourOf(top)) << "column " << column;
    }
    EXPECT_EQ(renderer->stats().sprites, count);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, DrawOrder,
    testing::Values(OrderCase{"OneOrder", std::vector<int>(40, 0)},
                    OrderCase{"Descending", orders(40, [](int i) { return -i; })},
                    OrderCase{"TwoInterleaved", orders(40, [](int i) { return i % 2 == 0 ? 5 : -5; })},
                    OrderCase{"FirstSeenAboveLaterOnes", orders(40, [](int i) { return i < 3 ? 10 - i : (i * 13) % 7; })},
                    OrderCase{"IntExtremes", orders(40, [](int i) { return i % 3 == 0 ? INT_MAX : (i % 3 == 1 ? INT_MIN : 0); })},
                    OrderCase{"AsManyOrdersAsRanked",
                              orders(static_cast<int>(CameraPass::kMaxRankedOrders), [](int i) { return (i * 29) % 64 - 30; })},
                    OrderCase{"MoreOrdersThanRanked", orders(90, [](int i) { return (i * 37) % 90 - 40; })},
                    OrderCase{"MoreOrdersThanRankedSeenLate", orders(90, [](int i) { return i < 20 ? 0 : i * 1000 - (i % 2) * 100000; })}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });
