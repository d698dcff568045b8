// The booster bar: counters, arming and disarming, the shop for a booster with none left,
// switching between boosters, and the tools' sizes.
#include <gtest/gtest.h>

#include "Scripts/Bonus/Bomb.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Bonus/SizeBonus.h"
#include "Scripts/Save/DataProgress.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Drives the bar as a player would: each test loads a level, taps real buttons and reads back
// labels, markers, active tools and the shop, together with the stored counts. A single index ties
// these together, since the booster constants pick an entry here as well as a child of Tools. The
// order must therefore agree in all of these places. Each run waits for the level to load before
// it touches the bar.
const char* const kButtons[] = {"Canvas/Bonus Panel/Bomb", "Canvas/Bonus Panel/BigBrush",
                                "Canvas/Bonus Panel/NumberFill"};

Bonus& bar(LevelRun& run) { return *run.at("Canvas/Bonus Panel").getComponent<Bonus>(); }
engine::SceneObject& tool(LevelRun& run, int i) { return run.at("Tools").child(static_cast<std::size_t>(i)); }
bool markerShown(LevelRun& run, int i) { return run.at(kButtons[i]).child(1).activeSelf(); }
std::string counter(LevelRun& run, int i) {
    return run.at(kButtons[i]).child(0).child(0).getComponent<engine::Text>()->text();
}
void press(LevelRun& run, int i) { run.tap(run.centreOf(kButtons[i])); }
// The tool loop goes one further than the marker loop because the fourth tool has no button in the
// bar. Comparing every index also catches a previous booster left switched on.
void expectArmed(LevelRun& run, int armed) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tool(run, i).activeSelf(), i == armed) << "tool " << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(markerShown(run, i), i == armed) << "marker " << i;
    EXPECT_EQ(bar(run).activeBonus, armed);
}

TEST(BoosterBar, StartsWithThreeOfEachAndTheOrdinaryBrush) {
    LevelRun run;
    run.untilLoaded();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counter(run, i), "3");
    expectArmed(run, Bonus::kNone);
    EXPECT_FALSE(run.at("Canvas/Shop").activeSelf());
}

struct CounterCase {
    int count;
    const char* shown;
};
class BoosterCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(BoosterCounter, ShowsTheCountOrPlusWhenNoneIsLeft) {
    LevelRun run;
    run.untilLoaded();
    DataProgress progress;
    progress.Bomb(GetParam().count);
    progress.BigBrush(GetParam().count);
    progress.Fill(GetParam().count);
    // The counts went straight into the save, so the labels are refreshed explicitly before they
    // are read.
    bar(run).UpdateText();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counter(run, i), GetParam().shown) << i;
}
// 1 is the lowest count still shown as a number; a negative count reads as none left, just like 0.
INSTANTIATE_TEST_SUITE_P(Counts, BoosterCounter,
                         ::testing::Values(CounterCase{12, "12"}, CounterCase{1, "1"}, CounterCase{0, "+"},
                                           CounterCase{-1, "+"}));

class BoosterArming : public ::testing::TestWithParam<int> {};

TEST_P(BoosterArming, SecondPressDisarmsAndUsesNothingUp) {
    const int booster = GetParam();
    LevelRun run;
    run.untilLoaded();
    press(run, booster);
    expectArmed(run, booster);
    press(run, booster);
    expectArmed(run, Bonus::kNone);
    EXPECT_EQ(counter(run, booster), "3");
    // The stored count is checked beside the label, as a label alone could be out of date.
    EXPECT_EQ(Bonus::Count(DataProgress{}, booster), 3);
    EXPECT_EQ(Data::currenNuber, 1);
}
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterArming, ::testing::Values(Bonus::kBomb, Bonus::kBigBrush, Bonus::kNumberFill));

// The big brush is armed first so that a refused bomb press has something to disturb: the shop
// must open while the big brush stays the active booster.
TEST(BoosterBar, NoneLeftOpensTheShopAndChangesNothingElse) {
    LevelRun run;
    run.untilLoaded();
    press(run, Bonus::kBigBrush);
    DataProgress{}.Bomb(0);
    bar(run).UpdateText();
    press(run, Bonus::kBomb);
    EXPECT_TRUE(run.at("Canvas/Shop").activeSelf());
    expectArmed(run, Bonus::kBigBrush);
    EXPECT_EQ(counter(run, Bonus::kBomb), "+");
}

// Goes from one booster straight to another, so the first is switched off by the second press and
// not by its own button.
TEST(BoosterBar, BombArmedWhileTheBigBrushIsTakesOverAndCanBePlaced) {
    // Art 1: 1 2 1 / 2 [1] 2 / 1 2 1; number 1 is current.
    LevelRun run;
    run.untilLoaded();
    press(run, Bonus::kBigBrush);
    press(run, Bonus::kBomb);
    expectArmed(run, Bonus::kBomb);
    EXPECT_EQ(Data::currenNuber, 1);          // the big brush gave the colour number back
    EXPECT_EQ(Bonus::Count(DataProgress{}, Bonus::kBigBrush), 3);  // it painted nothing
    // The big brush's switch-off must not leave the bomb without blocks to land on: any number will do.
    run.tap(run.screenOfBlock(1));  // number 2
    EXPECT_TRUE(tool(run, Bonus::kBomb).getComponent<Bomb>()->placed());
    EXPECT_EQ(Bonus::Count(DataProgress{}, Bonus::kBomb), 2);
}

// Every size is a fixed multiple of the block scale: 0.05 times 4 gives the brush 0.2, times 15
// the big brush 0.75, times 120 the bomb 6 and times 200 the number fill 10.
TEST(BoosterBar, ToolsAreSizedToTheBlocksOnce) {
    LevelRun run({.level = "3"});  // blocks of scale 0.05
    run.untilLoaded();
    ASSERT_FLOAT_EQ(run.block(0).transform().localScale().x, 0.05f);
    EXPECT_NEAR(run.at("Tools/Brush").transform().localScale().x, 0.2f, 1e-5f);
    EXPECT_NEAR(tool(run, Bonus::kBigBrush).transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(tool(run, Bonus::kBomb).transform().localScale().x, 6.0f, 1e-5f);
    EXPECT_NEAR(tool(run, Bonus::kNumberFill).transform().localScale().x, 10.0f, 1e-5f);
    EXPECT_NEAR(tool(run, Bonus::kNumberFill).transform().localScale().y, 10.0f, 1e-5f);
    // The sizing component is gone after loading, so it cannot size the tools again.
    EXPECT_EQ(run.at("Tools").getComponent<SizeBonus>(), nullptr);
}

}  // namespace
