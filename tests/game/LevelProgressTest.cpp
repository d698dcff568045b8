// The percentage bar, the end-of-level zoom-out, the win panel and the completion reward.
#include <gtest/gtest.h>

#include "Scripts/Save/DataProgress.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Paints the first count blocks in child order. Asking for 199 on the 200-block art leaves exactly
// one.
void paintAll(LevelRun& run, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) run.paint(i);
}

std::string percentText(LevelRun& run) {
    return run.at("Canvas/Top Panel/Progress/Percent").getComponent<engine::Text>()->text();
}

// Looks at the whole chain of parents, so the panel does not count as shown while something above
// it is hidden.
bool winShown(LevelRun& run) { return run.at("Canvas/panelGameWin/Win Panel").activeInHierarchy(); }

TEST(LevelProgress, OneUnpaintedBlockKeepsTheArtBelowOneHundred) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    // 199 of 200 is 99.5 percent. It has to be cut down to 99, since rounding up would show a
    // finished art with a block still missing.
    paintAll(run, 199);
    run.nextCount();
    EXPECT_EQ(run.progress().procent, 99);
    EXPECT_EQ(percentText(run), "99%");
    run.paint(199);
    run.nextCount();
    EXPECT_EQ(run.progress().procent, 100);
    EXPECT_EQ(percentText(run), "100%");
}

TEST(LevelProgress, BandFillsTheBarFromItsLeftEdge) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    paintAll(run, 100);
    run.nextCount();
    const engine::Rect& bar = *run.at("Canvas/Top Panel/Progress").getComponent<engine::Rect>();
    const engine::Rect& band = *run.at("Canvas/Top Panel/Progress/Band").getComponent<engine::Rect>();
    // bar and band are references, so the checks below see the sizes as they are after this frame.
    run.frames();
    EXPECT_FLOAT_EQ(band.width(), bar.width() * 0.5f);
    // Width alone is not enough: a half-width band left in the middle of the bar would begin a
    // quarter of the bar's width too far right.
    EXPECT_NEAR(band.canvasRect().x, bar.canvasRect().x, 1e-3f);
}

TEST(LevelProgress, FinishedArtReopensAtOneHundredAndEndsWithoutReward) {
    LevelRun run({.level = "3", .strings = {{"3", "1"}}});
    // Read before loading, so that coins paid at any later moment would show up as a difference.
    const int coins = DataProgress().Money();
    run.untilLoaded();
    run.frames(7);  // the first count, 0.1 s after loading
    EXPECT_EQ(run.progress().procent, 100);
    EXPECT_FALSE(run.progress().rewardActive);
    // 100 frames are about 1.67 s, enough to pass the 1.5 s wait.
    run.frames(100);  // size already 5: the win panel follows 1.5 s later
    EXPECT_TRUE(winShown(run));
    EXPECT_FALSE(run.at("Canvas/panelReward").activeSelf());
    EXPECT_EQ(DataProgress().Money(), coins);
}

TEST(LevelProgress, SizeAlreadyFiveOrMoreOpensTheWinPanelOneAndAHalfSecondsLater) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    paintAll(run, 9);
    run.nextCount();
    ASSERT_EQ(run.progress().procent, 100);
    // Set after the count has reached 100, and above 5, so that a zoom-out would be visible as a
    // change from 5.5.
    run.camera().setOrthographicSize(5.5f);
    run.frames(60);  // 1 s: not yet
    EXPECT_FALSE(winShown(run));
    EXPECT_FLOAT_EQ(run.camera().orthographicSize(), 5.5f);  // no zoom-out
    run.frames(40);
    EXPECT_TRUE(winShown(run));
    // The chime belongs to the ending as a whole and must not repeat with later frames or counts.
    EXPECT_EQ(run.h().app().services().audio().timesPlayed(engine::Sound::Chime), 1u);
}

TEST(LevelProgress, ZoomOutGrowsThreePointFivePerSecondAndRecentresTheCameraAtEachCount) {
    LevelRun run({.level = "1"});
    run.untilLoaded();
    // Starts far below 5, so the zoom-out has 4 units to cover, a little over a second at 3.5 a
    // second.
    run.camera().setOrthographicSize(1);
    run.frames(3);
    paintAll(run, 9);
    run.nextCount();  // this count reaches 100 %
    // Moved off centre on purpose; the recentring checked below would otherwise go unnoticed.
    run.cameraObject().transform().setPosition({3, 2, -10});
    const float size = run.camera().orthographicSize();
    run.frames(30);  // 0.5 s: 25 fixed steps
    // Growth is 25 x 0.02 x 3.5 = 1.75. The tolerance of 0.08 allows for one fixed step more or
    // less, which is 0.07.
    EXPECT_NEAR(run.camera().orthographicSize(), size + 25 * 0.02f * 3.5f, 0.08f);
    run.frames(31);  // the next count puts the camera back in the middle
    EXPECT_EQ(run.cameraObject().transform().position(), (engine::Vec3{0, 0, -10}));
    EXPECT_FALSE(winShown(run));
    run.frames(60 * 3);
    EXPECT_GE(run.camera().orthographicSize(), 5.0f);
    // The size is looked at once per count, a second apart, so it can pass 5 by up to a second's
    // growth of 3.5; the factor 1.1 leaves a small margin.
    EXPECT_LT(run.camera().orthographicSize(), 5.0f + 3.5f * 1.1f);  // it stops at the count that finds 5
    run.frames(60 * 2);
    EXPECT_TRUE(winShown(run));
}

TEST(LevelProgress, RewardIsPaidOnceAndAgainAfterARestart) {
    LevelRun run({.level = "3"});
    const int coins = DataProgress().Money();
    run.untilLoaded();
    paintAll(run, 200);
    run.frames(60 * 4);
    EXPECT_TRUE(winShown(run));
    EXPECT_TRUE(run.at("Canvas/panelReward").activeSelf());
    EXPECT_EQ(run.at("Canvas/panelReward").child(0).child(0).getComponent<engine::Text>()->text(), "300");
    EXPECT_EQ(DataProgress().Money(), coins + 300);
    EXPECT_EQ(run.prefs().getString("3"), "1");  // stored as finished at once
    // Counting goes on after the reward, and three more seconds give a second payment the chance
    // to happen.
    run.frames(60 * 3);
    EXPECT_EQ(DataProgress().Money(), coins + 300);

    run.at("Canvas/Top Panel").getComponent<Panels>()->Restart();
    run.frames();
    ASSERT_EQ(run.scene().name(), "Level");
    EXPECT_FALSE(run.prefs().hasKey("3"));
    run.untilLoaded();
    EXPECT_EQ(run.art().childCount(), 200u);
    // The second reward only means something if the art really has to be painted again from
    // nothing.
    for (std::size_t i = 0; i < 200; ++i) ASSERT_FALSE(run.block(i).fill);
    paintAll(run, 200);
    run.frames(60 * 4);
    // Measured from the same starting amount as before: 300 for each of the two completions.
    EXPECT_EQ(DataProgress().Money(), coins + 600);
}

TEST(LevelProgress, RewardAddsToCoinsChangedMeanwhileThroughAnotherHolder) {
    LevelRun run({.level = "3"});
    DataProgress earlier;  // made before the change, like the booster bar's holder
    run.untilLoaded();
    DataProgress shop;
    shop.Money(550);
    // A holder that kept its own copy of the coins would still show the old amount here, and could
    // later write it back over the 550.
    EXPECT_EQ(earlier.Money(), 550);
    paintAll(run, 200);
    run.frames(60 * 4);
    // 550 + 300 = 850, seen alike by the old holder and by a new one.
    EXPECT_EQ(earlier.Money(), 850);
    EXPECT_EQ(DataProgress().Money(), 850);
}

}  // namespace
