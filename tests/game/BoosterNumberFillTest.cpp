// The number fill: a tap fills the tapped number 20 blocks a frame, then one is used up;
// taps on nothing or during the filling do nothing; StartBonus without a tap fills nothing.
#include <gtest/gtest.h>

#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Bonus/NumberFill.h"
#include "Scripts/Save/DataProgress.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

constexpr const char* kButton = "Canvas/Bonus Panel/NumberFill";

NumberFill& numberFill(LevelRun& run) { return *run.at("Tools").child(Bonus::kNumberFill).getComponent<NumberFill>(); }
int fills() { return DataProgress{}.Fill(); }
int paintedOf(LevelRun& run, int number) {
    int n = 0;
    for (std::size_t i = 0; i < run.art().childCount(); ++i)
        n += run.block(i).number == number && run.block(i).fill ? 1 : 0;
    return n;
}

TEST(BoosterNumberFill, FortyFiveBlocksTakeThreeFramesAndTheCounterTheFourth) {
    // Art 2 has 33 blocks of number 2; twelve more below the art make 45.
    LevelRun run({.level = "2"});
    run.untilLoaded();
    for (int i = 0; i < 12; ++i)
        run.loadPrefab().CreateBlocks(0.1f, -1.25f + 0.5f * static_cast<float>(i % 6), -3.0f - 0.5f * (i / 6), 2, false,
                                      {0.2f, 0.4f, 0.9f, 1});
    run.tap(run.centreOf(kButton));
    ASSERT_TRUE(numberFill(run).waiting());
    const std::size_t ofThree = 4, ofTwo = 1;  // number 1 is current: the tapped number is another one
    ASSERT_EQ(run.block(ofTwo).number, 2);
    run.input().pressPointer(run.screenOfBlock(ofTwo));
    run.frames();
    EXPECT_EQ(numberFill(run).number(), 2);
    EXPECT_EQ(paintedOf(run, 2), 20);
    run.input().releasePointer();
    run.frames();
    EXPECT_EQ(paintedOf(run, 2), 40);
    run.input().pressPointer(run.screenOfBlock(ofThree));  // a tap during the filling is ignored
    run.frames();
    EXPECT_EQ(paintedOf(run, 2), 45);
    EXPECT_EQ(fills(), 3);
    run.input().releasePointer();
    run.frames();
    EXPECT_EQ(fills(), 2);
    EXPECT_TRUE(run.at("Tools/Brush").activeSelf());
    EXPECT_EQ(paintedOf(run, 3), 0);
    EXPECT_EQ(paintedOf(run, 1), 0);
}

TEST(BoosterNumberFill, TapOnNothingKeepsWaiting) {
    LevelRun run({.level = "1"});  // the centre block is painted
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    run.tap({540, 560});
    run.tap(run.screenOfBlock(4));
    EXPECT_TRUE(numberFill(run).waiting());
    EXPECT_TRUE(run.at("Tools").child(Bonus::kNumberFill).activeSelf());
    EXPECT_EQ(fills(), 3);
}

TEST(BoosterNumberFill, StartBonusBeforeATapFillsNothingAndUsesOneUp) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    numberFill(run).StartBonus();
    run.frames();
    EXPECT_EQ(fills(), 2);
    EXPECT_EQ(paintedOf(run, 1) + paintedOf(run, 2), 1);  // only the centre, painted from the start
    EXPECT_TRUE(run.at("Tools/Brush").activeSelf());
}

TEST(BoosterNumberFill, PutAwayWhileFillingStopsAndUsesNothingUp) {
    LevelRun run({.level = "2"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    run.input().pressPointer(run.screenOfBlock(1));
    run.frames();
    ASSERT_EQ(paintedOf(run, 2), 20);
    run.input().releasePointer();
    run.at("Canvas/Bonus Panel").getComponent<Bonus>()->Active(Bonus::kBomb);
    run.frames(3);
    EXPECT_EQ(paintedOf(run, 2), 20);
    EXPECT_EQ(fills(), 3);
}

}  // namespace
