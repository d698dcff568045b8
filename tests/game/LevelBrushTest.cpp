// Painting with the ordinary brush: taps, drags, a second finger, presses over the user interface.
#include <gtest/gtest.h>

#include "game/LevelTest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Art 1: 1 2 1 / 2 [1] 2 / 1 2 1, the centre painted; number 1 is current.
TEST(LevelBrush, TapPaintsABlockOfTheCurrentNumberOnly) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    run.tap(run.screenOfBlock(0));  // number 1
    EXPECT_TRUE(run.block(0).fill);
    EXPECT_EQ(run.block(0).color->color(), run.block(0).originalColor);
    run.tap(run.screenOfBlock(1));  // number 2
    EXPECT_FALSE(run.block(1).fill);
    EXPECT_FALSE(run.controller().canClick);
}

TEST(LevelBrush, EveryTapPaintsWhateverTheFramesPhysicsSteps) {
    // Frames of 1/60 s and steps of 0.02 s: one frame in six runs no step; a tap must still get one.
    // Taps three frames apart from offsets 0, 1 and 2 meet every phase of that pattern.
    for (int offset = 0; offset < 3; ++offset) {
        LevelRun run({.level = "5"});  // 10 x 10, numbers 1 and 2 alternating
        run.untilLoaded();
        run.frames(offset);
        int painted = 0, tapped = 0;
        for (std::size_t i = 0; i < 20; i += 2) {
            run.tap(run.screenOfBlock(i));
            ++tapped;
            painted += run.block(i).fill ? 1 : 0;
        }
        EXPECT_EQ(painted, tapped) << "offset " << offset;
    }
}

TEST(LevelBrush, DragPaintsEveryBlockItCrossesAndDoesNotPan) {
    LevelRun run({.level = "5"});
    run.untilLoaded();
    const engine::Vec3 before = run.cameraObject().transform().position();
    // Row 0 holds numbers 1 2 1 2 ...; drag from block 0 to block 9 along it.
    const engine::Vec2 from = run.screenOfBlock(0), to = run.screenOfBlock(9);
    run.input().pressPointer(from);
    run.frames();
    for (int i = 1; i <= 40; ++i) {
        run.input().movePointer(from + (to - from) * (i / 40.0f));
        run.frames();
    }
    run.input().releasePointer();
    run.frames(2);
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(run.block(i).fill, i % 2 == 0) << i;
    EXPECT_EQ(run.cameraObject().transform().position(), before);
}

// The collider and the number's text of a block are switched and removed where the block template
// put them; a painted block keeps neither, whatever shading or booster reaches it later.
TEST(LevelBrush, PaintedBlockLosesItsColliderAndNumberForGoodWhileOthersFollowTheNumber) {
    LevelRun run({.level = "5"});  // 10 x 10, numbers 1 and 2 alternating; 1 is current
    run.untilLoaded();
    const auto colliderOf = [&](std::size_t i) { return run.art().child(i).getComponent<engine::BoxCollider>(); };
    const auto numberOf = [&](std::size_t i) { return run.art().child(i).child(0).getComponent<engine::TextLabel>(); };
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_NE(colliderOf(i), nullptr) << i;
        EXPECT_EQ(colliderOf(i)->enabled(), i % 2 == 0) << i;
        ASSERT_NE(numberOf(i), nullptr) << i;
        EXPECT_EQ(numberOf(i)->text(), std::to_string(run.block(i).number)) << i;
    }
    run.tap(run.screenOfBlock(0));
    ASSERT_TRUE(run.block(0).fill);
    EXPECT_EQ(colliderOf(0), nullptr);
    EXPECT_EQ(numberOf(0), nullptr);
    EXPECT_FALSE(run.block(0).HasCollider());

    run.loadPrefab().SetEveryCollider(true);
    run.loadPrefab().ChoiseColor();
    run.block(0).ShowGrey(0.2f);
    run.block(0).Fill();
    run.frames(2);
    EXPECT_EQ(run.block(0).color->color(), run.block(0).originalColor);
    EXPECT_EQ(colliderOf(0), nullptr);
    EXPECT_EQ(numberOf(0), nullptr);
    ASSERT_TRUE(run.block(1).HasCollider());
    run.block(1).SetColliderEnabled(true);
    EXPECT_TRUE(colliderOf(1)->enabled());
    EXPECT_EQ(numberOf(1)->text(), "2");
}

TEST(LevelBrush, SecondFingerStopsPaintingForTheRestOfThePress) {
    LevelRun run({.level = "5", .mobile = true});
    run.untilLoaded();
    run.input().touchDown(0, run.screenOfBlock(0));
    run.frames(3);
    ASSERT_TRUE(run.block(0).fill);
    run.input().touchDown(1, {900, 400});
    run.frames();
    run.input().touchUp(1);
    run.frames();
    for (int i = 1; i <= 20; ++i) {
        run.input().touchDown(0, run.screenOfBlock(0) + (run.screenOfBlock(8) - run.screenOfBlock(0)) * (i / 20.0f));
        run.frames();
    }
    for (std::size_t i = 2; i <= 8; i += 2) EXPECT_FALSE(run.block(i).fill) << i;
    run.input().touchUp(0);
    run.frames(2);
    run.input().touchDown(0, run.screenOfBlock(2));  // a new press paints again
    run.frames(3);
    EXPECT_TRUE(run.block(2).fill);
}

TEST(LevelBrush, PressOnAPaletteButtonNeverPaintsTheBlockUnderIt) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    // Move the camera so that block 0 (number 1) lies right under palette button "1".
    const engine::Vec2 button = run.centreOf("Canvas/Palette/panelPalette/1");
    const engine::Vec3 underButton = run.camera().screenToWorld({button.x, button.y, 0});
    const engine::Vec3 blockAt = run.art().child(0).transform().position();
    run.cameraObject().transform().setPosition(run.cameraObject().transform().position() +
                                               engine::Vec3{blockAt.x - underButton.x, blockAt.y - underButton.y, 0});
    run.frames(2);
    ASSERT_NEAR(run.screenOfBlock(0).x, button.x, 1);
    run.tap(button);
    EXPECT_FALSE(run.block(0).fill);
    EXPECT_EQ(run.loadPrefab().currentNumber, 1);
}

}  // namespace
