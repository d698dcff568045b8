// The bomb: placement only on a block, one used up on placement, the blast growing to its
// full size and painting every number, also through a colour completed during the blast.
#include <gtest/gtest.h>

#include "Scripts/Bonus/Bomb.h"
#include "Scripts/Bonus/Bonus.h"
#include "Scripts/Save/DataProgress.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

constexpr const char* kButton = "Canvas/Bonus Panel/Bomb";

engine::SceneObject& bombObject(LevelRun& run) { return run.at("Tools").child(Bonus::kBomb); }
Bomb& bomb(LevelRun& run) { return *bombObject(run).getComponent<Bomb>(); }
int bombs() { return DataProgress{}.Bomb(); }

TEST(BoosterBomb, LandsOnlyOnAnUnpaintedBlockAndOnlyOnce) {
    // Art 1: 1 2 1 / 2 [1] 2 / 1 2 1, the centre painted.
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    ASSERT_TRUE(bombObject(run).activeSelf());
    EXPECT_NEAR(bombObject(run).transform().localScale().x, 0.3f, 1e-6f);

    run.tap({540, 560});  // empty space below the art
    EXPECT_FALSE(bomb(run).placed());
    run.tap(run.screenOfBlock(4));  // the painted centre: no collider left
    EXPECT_FALSE(bomb(run).placed());
    EXPECT_EQ(bombs(), 3);

    run.tap(run.screenOfBlock(7));  // number 2, not the current one
    ASSERT_TRUE(bomb(run).placed());
    EXPECT_EQ(bombs(), 2);
    EXPECT_EQ(run.at("Canvas/Bonus Panel/Bomb/Badge/Count").getComponent<engine::Text>()->text(), "2");
    const engine::Vec3 at = bombObject(run).transform().position();
    run.tap(run.screenOfBlock(0));  // a second press while the blast grows
    EXPECT_EQ(bombs(), 2);
    EXPECT_EQ(bombObject(run).transform().position(), at);
}

TEST(BoosterBomb, BlastGrowsToFullSizePaintingEveryNumberThroughACompletion) {
    LevelRun run({.level = "3"});  // 200 blocks of scale 0.05: full blast 6
    run.untilLoaded();
    ASSERT_NEAR(bombObject(run).transform().localScale().x, 6, 1e-5f);
    run.tap(run.centreOf(kButton));
    EXPECT_NEAR(bomb(run).fullSize(), 6, 1e-5f);
    const std::size_t centre = 110;  // a block near the middle of the 20 x 10 art
    const int palette = static_cast<int>(run.palette().panelPalette->childCount());
    run.input().pressPointer(run.screenOfBlock(centre));
    run.frames();
    ASSERT_TRUE(bomb(run).placed());
    run.input().releasePointer();

    // Finish number 2 by hand while the blast grows: the completion check takes it out of play.
    for (std::size_t i = 0; i < run.art().childCount(); ++i)
        if (run.block(i).number == 2) run.paint(i);
    int frames = 1;
    bool completedDuringBlast = false;
    while (run.at("Canvas/Bonus Panel").getComponent<Bonus>()->activeBonus == Bonus::kBomb && frames < 600) {
        run.frames();
        ++frames;
        completedDuringBlast |= static_cast<int>(run.palette().panelPalette->childCount()) < palette &&
                                bombObject(run).activeSelf();
    }
    EXPECT_TRUE(completedDuringBlast);
    // 0.3 to 6 at one unit of scale a second: 5.7 s of 1/60 s frames.
    EXPECT_NEAR(frames / 60.0, 5.7, 0.05);
    EXPECT_TRUE(run.at("Tools/Brush").activeSelf());
    EXPECT_FALSE(bombObject(run).activeSelf());
    for (std::size_t i = 0; i < run.art().childCount(); ++i) EXPECT_TRUE(run.block(i).fill) << i;
    EXPECT_EQ(bombs(), 2);
}

TEST(BoosterBomb, PutAwayAfterTheBlastTheBrushPaintsTheCurrentNumber) {
    LevelRun run({.level = "5"});
    run.untilLoaded();
    run.tap(run.centreOf(kButton));
    run.tap(run.screenOfBlock(0));
    run.tap(run.centreOf(kButton));  // put away early: the bomb stays used up
    EXPECT_EQ(bombs(), 2);
    ASSERT_TRUE(run.at("Tools/Brush").activeSelf());
    run.tap(run.screenOfBlock(99));  // number 2: not current, untouchable again
    EXPECT_FALSE(run.block(99).fill);
    run.tap(run.screenOfBlock(98));  // number 1
    EXPECT_TRUE(run.block(98).fill);
}

}  // namespace
