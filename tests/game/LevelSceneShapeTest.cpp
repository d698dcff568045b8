// The "Level" tree: the names, tags and child positions the game's code relies on.
#include <gtest/gtest.h>

#include "Scripts/Ads/Ads.h"
#include "Scripts/Ads/InitializeAdMob.h"
#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Brush/Brush.h"
#include "Scripts/Level/Prefab/ScreenPrefab.h"
#include "Scripts/UI/AdaptiveArt.h"
#include "Scripts/UI/AdaptivePalette.h"
#include "Scripts/UI/Loading.h"
#include "Scripts/UI/Top/Panels.h"
#include "Scripts/UI/Top/SoundActive.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelRun;

// Checks the tree in two stages: first as built, before any frame has run, then once loading has
// filled the art and the palette. Many lookups in the game and in these tests go by name or child
// index, so renaming or reordering objects breaks them without a compile error.
TEST(LevelSceneShape, KeepsTheNamesTagsAndChildPositionsTheGameReliesOn) {
    LevelRun run({.level = "1"});

    engine::SceneObject& art = run.art();
    EXPECT_EQ(art.name(), "1");  // named at wake
    EXPECT_NE(art.getComponent<DataManager>(), nullptr);
    EXPECT_NE(art.getComponent<LoadPrefab>(), nullptr);
    EXPECT_NE(art.getComponent<BlackArt>(), nullptr);
    EXPECT_NE(art.getComponent<AdaptiveArt>(), nullptr);
    EXPECT_NE(art.getComponent<ScreenPrefab>(), nullptr);
    // DataManager has to come before both the fitting of the art and the progress count, which
    // work on what it loads.
    EXPECT_LT(art.getComponent<DataManager>()->executionOrder(), art.getComponent<AdaptiveArt>()->executionOrder());
    EXPECT_LT(art.getComponent<DataManager>()->executionOrder(), run.progress().executionOrder());
    // The art must start empty: tests use its child index as the block index, so any extra child
    // would shift all blocks.
    EXPECT_EQ(art.childCount(), 0u);

    engine::SceneObject& camera = run.cameraObject();
    EXPECT_EQ(camera.transform().position().z, -10);
    EXPECT_NE(camera.getComponent<Controller>(), nullptr);

    engine::SceneObject& tools = run.at("Tools");
    // Asserted because the lines below index all four children. The same is done for the other
    // fixed groups.
    ASSERT_EQ(tools.childCount(), 4u);
    EXPECT_EQ(tools.child(0).tag(), "bomb");
    // The first two tools touch blocks through physics and need both a collider and a body; the
    // third has no circle collider.
    for (int i : {0, 1}) {
        EXPECT_NE(tools.child(i).getComponent<engine::CircleCollider>(), nullptr);
        EXPECT_NE(tools.child(i).getComponent<engine::Body>(), nullptr);
    }
    EXPECT_EQ(tools.child(2).getComponent<engine::CircleCollider>(), nullptr);
    EXPECT_EQ(tools.child(3).name(), "Brush");
    EXPECT_NE(tools.child(3).getComponent<Brush>(), nullptr);
    EXPECT_NE(tools.child(3).getComponent<engine::Body>(), nullptr);
    // The brush object is active from the start, but its collider is off until something turns it
    // on.
    EXPECT_FALSE(tools.child(3).getComponent<engine::CircleCollider>()->enabled());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tools.child(i).activeSelf(), i == 3);
    // Compares addresses: LoadPrefab must refer to this very object, not to another one with the
    // same name.
    EXPECT_EQ(&tools.child(3), run.loadPrefab().brush);

    engine::SceneObject& bonus = *run.scene().find("Bonus Panel");
    ASSERT_EQ(bonus.childCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Each bonus entry keeps a text two levels down at its first child, and its second child
        // starts hidden. The position is the only link, so an object inserted in between would
        // break it.
        EXPECT_NE(bonus.child(i).child(0).child(0).getComponent<engine::Text>(), nullptr);
        EXPECT_FALSE(bonus.child(i).child(1).activeSelf());
    }

    engine::SceneObject& palette = run.at("Canvas/Palette");
    EXPECT_EQ(palette.getComponent<Palette>(), &run.palette());
    engine::SceneObject& box = run.at("Canvas/Palette/panelPalette");
    EXPECT_EQ(run.palette().panelPalette, &box);
    // One row is what lets the box's width follow from the number of buttons alone.
    EXPECT_EQ(box.getComponent<engine::GridLayout>()->constraint(), engine::GridConstraint::OneRow);
    EXPECT_NE(box.getComponent<AdaptivePalette>(), nullptr);
    EXPECT_TRUE(palette.getComponent<engine::ScrollView>()->horizontal());
    EXPECT_EQ(box.childCount(), 0u);

    engine::SceneObject& bar = run.at("Canvas/Top Panel/Progress");
    EXPECT_EQ(bar.getComponent<Progress>(), &run.progress());
    // The band is anchored to the middle of the bar, so filling it from the left edge takes a
    // shift as well as a new width.
    EXPECT_EQ(run.at("Canvas/Top Panel/Progress/Band").getComponent<engine::Rect>()->anchorMin(),
              (engine::Vec2{0.5f, 0.5f}));
    EXPECT_NE(run.at("Canvas/Top Panel/Progress/Percent").getComponent<engine::Text>(), nullptr);
    EXPECT_FALSE(run.at("Canvas/panelGameWin").child(0).activeSelf());
    // The reward amount is written to this text, reached by child positions and not by name.
    EXPECT_NE(run.at("Canvas/panelReward").child(0).child(0).getComponent<engine::Text>(), nullptr);
    EXPECT_NE(run.at("Canvas/Top Panel").getComponent<Panels>(), nullptr);
    EXPECT_NE(run.at("Canvas/Top Panel/Sound").getComponent<SoundActive>(), nullptr);
    EXPECT_NE(run.at("Canvas/Top Panel/Search").getComponent<engine::Button>(), nullptr);

    engine::SceneObject& loading = run.loadingScreen();
    EXPECT_NE(loading.getComponent<Loading>(), nullptr);
    ASSERT_EQ(loading.child(0).childCount(), 3u);
    // Of the three children, the first is shown and the second hidden when the scene opens.
    EXPECT_TRUE(loading.child(0).child(0).activeSelf());
    EXPECT_FALSE(loading.child(0).child(1).activeSelf());

    engine::SceneObject& ads = run.at("Ads");
    EXPECT_NE(ads.getComponent<Ads>(), nullptr);
    EXPECT_NE(ads.getComponent<RewardedAdMob>(), nullptr);
    EXPECT_NE(ads.getComponent<InterstitialAdMob>(), nullptr);
    EXPECT_NE(ads.getComponent<InitializeAdMob>(), nullptr);

    // Once loaded: the art's children are exactly its blocks, the palette's exactly its buttons.
    run.untilLoaded();
    // Art 1 has nine blocks in two numbers, hence nine children here and two buttons below.
    EXPECT_EQ(art.childCount(), 9u);
    for (const auto& child : art.children()) EXPECT_EQ(child->tag(), "block");
    ASSERT_EQ(box.childCount(), 2u);
    EXPECT_EQ(box.child(0).name(), "1");
    EXPECT_EQ(box.child(1).name(), "2");
}
