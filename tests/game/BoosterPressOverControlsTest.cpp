// A press that starts over a control uses no booster: no bomb placed, no number filled,
// no big-brush stroke, even with a block right under the control.
#include <gtest/gtest.h>

#include "Scripts/Bonus/BigBrush.h"
#include "Scripts/Bonus/Bomb.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Bonus/NumberFill.h"
#include "Scripts/Save/DataProgress.h"
#include "game/LevelTest.h"

using level_test::LevelRun;

namespace {

class BoosterPressOverControl : public ::testing::TestWithParam<int> {};

TEST_P(BoosterPressOverControl, UsesNothingAndPaintsNothing) {
    const int booster = GetParam();
    LevelRun run({.level = "1"});
    run.untilLoaded();
    const char* buttons[] = {"Canvas/Bonus Panel/Bomb", "Canvas/Bonus Panel/BigBrush", "Canvas/Bonus Panel/NumberFill"};
    run.tap(run.centreOf(buttons[booster]));
    // Move the camera so that block 1 (number 2) lies right under palette button "2".
    const engine::Vec2 button = run.centreOf("Canvas/Palette/panelPalette/2");
    const engine::Vec3 underButton = run.camera().screenToWorld({button.x, button.y, 0});
    const engine::Vec3 blockAt = run.art().child(1).transform().position();
    run.cameraObject().transform().setPosition(run.cameraObject().transform().position() +
                                               engine::Vec3{blockAt.x - underButton.x, blockAt.y - underButton.y, 0});
    run.frames(2);
    ASSERT_NEAR(run.screenOfBlock(1).x, button.x, 1);
    run.input().pressPointer(button);
    run.frames(6);
    run.input().releasePointer();
    run.frames(3);
    for (std::size_t i = 0; i < run.art().childCount(); ++i) EXPECT_EQ(run.block(i).fill, i == 4) << i;
    engine::SceneObject& tool = run.at("Tools").child(static_cast<std::size_t>(booster));
    EXPECT_TRUE(tool.activeSelf());
    const DataProgress progress;
    EXPECT_EQ(Bonus::Count(progress, booster), 3);
    if (booster == Bonus::kBomb) {
        EXPECT_FALSE(tool.getComponent<Bomb>()->placed());
    } else if (booster == Bonus::kBigBrush) {
        EXPECT_EQ(tool.getComponent<BigBrush>()->budgetLeft(), 200);
    } else {
        EXPECT_TRUE(tool.getComponent<NumberFill>()->waiting());
    }
    EXPECT_EQ(run.loadPrefab().currentNumber, 2);  // the press reached the palette button
}
INSTANTIATE_TEST_SUITE_P(Boosters, BoosterPressOverControl,
                         ::testing::Values(Bonus::kBomb, Bonus::kBigBrush, Bonus::kNumberFill));

}  // namespace
