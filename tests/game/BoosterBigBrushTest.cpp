// The big brush: its budget, when one is used up, painting any number, the gauge, and the
// ordinary brush painting again once the big brush is put away.
#include <gtest/gtest.h>

#include "Scripts/Bonus/BigBrush.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Save/DataProgress.h"
#include "Scripts/UI/TmierBigBrush.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

constexpr const char* kButton = "Canvas/Bonus Panel/BigBrush";

BigBrush& bigBrush(LevelRun& run) { return *run.at("Tools").child(Bonus::kBigBrush).getComponent<BigBrush>(); }
int bigBrushes() { return DataProgress{}.BigBrush(); }
int painted(LevelRun& run) {
    int n = 0;
    for (std::size_t i = 0; i < run.art().childCount(); ++i) n += run.block(i).fill ? 1 : 0;
    return n;
}
// Presses at `from`, moves to each point in `path` over `steps` frames each, then releases.
void drag(LevelRun& run, engine::Vec2 from, std::initializer_list<engine::Vec2> path, int steps = 12) {
    run.input().pressPointer(from);
    run.frames();
    engine::Vec2 at = from;
    for (engine::Vec2 to : path) {
        for (int i = 1; i <= steps; ++i) {
            run.input().movePointer(at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
            run.frames();
        }
        at = to;
    }
    run.input().releasePointer();
    run.frames(2);
}

TEST(BoosterBigBrush, PaintsEveryNumberItCrossesAndIsUsedUpOnce) {
    LevelRun run({.level = "5"});  // 10 x 10, rows of 1 2 1 2 ...
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    ASSERT_TRUE(run.at("Canvas/BigBrush Gauge").activeSelf());
    EXPECT_EQ(bigBrush(run).budgetLeft(), 200);
    drag(run, run.screenOfBlock(0), {run.screenOfBlock(4)});
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(run.block(i).fill) << i;  // numbers 1 and 2 alike
    EXPECT_EQ(run.block(1).color->color(), run.block(1).originalColor);
    const float left = bigBrush(run).budgetLeft();
    EXPECT_EQ(left, 200 - painted(run));  // one unit per block painted
    auto& gauge = *run.at("Canvas/BigBrush Gauge").getComponent<TmierBigBrush>();
    EXPECT_NEAR(gauge.share(), left / 200, 1e-6f);
    EXPECT_EQ(bigBrushes(), 3);  // used up only when it is put away
    run.tap(run.centreOf(kButton));
    EXPECT_EQ(bigBrushes(), 2);
    EXPECT_FALSE(run.at("Canvas/BigBrush Gauge").activeSelf());
    run.tap(run.centreOf(kButton));  // armed again: a fresh budget
    EXPECT_EQ(bigBrush(run).budgetLeft(), 200);
    EXPECT_NEAR(gauge.share(), 1, 1e-6f);
}

TEST(BoosterBigBrush, SpentBudgetPutsItselfAway) {
    LevelRun run({.level = "3"});  // 200 blocks: exactly one budget
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    // Sweep the whole art row band by row band, the brush being three blocks wide.
    const engine::Vec2 topLeft = run.screenOfBlock(0), bottomRight = run.screenOfBlock(199);
    const float rowStep = (topLeft.y - bottomRight.y) / 4;
    run.input().pressPointer({topLeft.x - 30, topLeft.y});
    run.frames();
    for (int band = 0; band <= 4; ++band) {
        const float y = topLeft.y - rowStep * static_cast<float>(band);
        const float xs[] = {band % 2 ? bottomRight.x + 30 : topLeft.x - 30, band % 2 ? topLeft.x - 30 : bottomRight.x + 30};
        for (int i = 0; i <= 40; ++i) {
            run.input().movePointer({xs[0] + (xs[1] - xs[0]) * static_cast<float>(i) / 40, y});
            run.frames();
        }
    }
    run.input().releasePointer();
    run.frames(2);
    EXPECT_EQ(painted(run), 200);
    EXPECT_EQ(run.at("Canvas/Bonus Panel").getComponent<Bonus>()->activeBonus, Bonus::kNone);
    EXPECT_TRUE(run.at("Tools/Brush").activeSelf());
    EXPECT_FALSE(run.at("Tools").child(Bonus::kBigBrush).activeSelf());
    EXPECT_FALSE(run.at("Canvas/BigBrush Gauge").activeSelf());
    EXPECT_EQ(bigBrushes(), 2);
}

TEST(BoosterBigBrush, TapPaintsTheBlockUnderIt) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    run.tap(run.screenOfBlock(1));  // number 2, not the current one
    EXPECT_TRUE(run.block(1).fill);
}

struct AfterCase {
    const char* name;
    int chosen;  // palette number chosen while the big brush is armed; 0: none
};
class BoosterAfterBigBrush : public ::testing::TestWithParam<AfterCase> {};

TEST_P(BoosterAfterBigBrush, OrdinaryBrushPaintsTheChosenNumberAgain) {
    // Art 5: rows of 1 2 1 2 ...; block 60 starts the seventh row (number 1), block 61 is number 2.
    LevelRun run({.level = "5"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    drag(run, run.screenOfBlock(0), {run.screenOfBlock(2)});
    if (GetParam().chosen) run.tap(run.centreOf("Canvas/Palette/panelPalette/" + std::to_string(GetParam().chosen)));
    run.tap(run.centreOf(kButton));
    ASSERT_TRUE(run.at("Tools/Brush").activeSelf());
    const int expected = GetParam().chosen ? GetParam().chosen : 1;
    EXPECT_EQ(Data::currenNuber, expected);
    EXPECT_EQ(run.loadPrefab().currentNumber, expected);
    const std::size_t ofChosen = expected == 1 ? 60 : 61, ofOther = expected == 1 ? 61 : 60;
    EXPECT_EQ(run.block(ofChosen).color->color(), (engine::Color{0.6f, 0.6f, 0.6f, 1}));  // shaded as current
    run.tap(run.screenOfBlock(ofOther));
    EXPECT_FALSE(run.block(ofOther).fill);
    run.tap(run.screenOfBlock(ofChosen));
    EXPECT_TRUE(run.block(ofChosen).fill);
}
INSTANTIATE_TEST_SUITE_P(Cases, BoosterAfterBigBrush,
                         ::testing::Values(AfterCase{"SameNumber", 0}, AfterCase{"PaletteChoiceWhileArmed", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
