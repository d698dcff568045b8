// Saving the player's work on leaving and quitting, and restarting an art.
#include <gtest/gtest.h>

#include "Scripts/Save/DataProgress.h"
#include "Scripts/Save/GamesData/BlockDataPP.h"
#include "Scripts/UI/Top/Panels.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Paints from block 0 upwards, so tests can tell from the index alone whether a block must be
// painted.
void paintFirst(LevelRun& run, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) run.paint(i);
}

Panels& panels(LevelRun& run) { return *run.at("Canvas/Top Panel").getComponent<Panels>(); }

// Presses the menu button and lets the delayed save and the scene change happen.
void leaveByMenu(LevelRun& run) {
    // The button only starts the leaving; 10 frames are about 0.17 s, past the 0.1 s that the save
    // waits.
    panels(run).InMenu();
    run.frames(10);
}

TEST(LevelSave, LeavingAtZeroPercentStoresNothing) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    // Runs a count first, so the zero is a counted result and not just the value from before any
    // count.
    run.nextCount();
    leaveByMenu(run);
    EXPECT_EQ(run.scene().name(), "Menu");
    EXPECT_FALSE(run.prefs().hasKey("3"));
    EXPECT_TRUE(DataProgress().ObjNoFillArts().empty());
}

TEST(LevelSave, LeavingOrQuittingBeforeTheLastBlockKeepsTheStoredState) {
    // A record unlike anything the half-made art could produce, so a save during loading would
    // change the stored text.
    BlockDataPP earlier;
    earlier.procent = 10;
    earlier.blocks.assign(200, 0);
    earlier.blocks[0] = 1;
    LevelRun run({.level = "3", .mobile = true, .strings = {{"3", earlier.toJson()}}});
    // After two frames 1 + 30 = 31 of the 200 blocks exist. Saving now would lose the state of the
    // rest.
    run.frames(2);  // 200 blocks at 30 a frame: still loading
    ASSERT_FALSE(run.dataManager()->loaded());
    run.dataManager()->SaveBlocks();
    run.scene().sendQuit();
    EXPECT_EQ(run.prefs().getString("3"), earlier.toJson());
    EXPECT_TRUE(DataProgress().ObjNoFillArts().empty());
}

TEST(LevelSave, LeavingHalfWayStoresOneEntryPerBlockAndPreparesTheThumbnail) {
    // Art 5 is already in the list of started arts, which shows further down that art 3 is added
    // behind it and nothing is dropped.
    LevelRun run({.level = "3", .strings = {{"progress", R"({"money":700,"continueFill":[5]})"}}});
    run.untilLoaded();
    run.camera().setOrthographicSize(2);
    run.frames(3);
    paintFirst(run, 100);
    run.nextCount();
    ASSERT_EQ(run.progress().procent, 50);
    panels(run).InMenu();
    // 3 frames are 0.05 s, before the save. The loading screen has to be up by then, since saving
    // rearranges the art for the picture. The 4 frames that follow bring the total to about 0.12
    // s.
    run.frames(3);  // the save waits 0.1 s
    EXPECT_TRUE(run.at("Loading Canvas/Loading").activeSelf());
    run.frames(4);

    auto record = BlockDataPP::fromJson(run.prefs().getString("3"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->procent, 50);
    // The size is asserted first because the loop below indexes all 200 entries.
    ASSERT_EQ(record->blocks.size(), 200u);
    for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(record->blocks[i], i < 100 ? 1 : 0) << i;
    EXPECT_EQ(DataProgress().ObjNoFillArts(), (std::vector<int>{5, 3}));
    EXPECT_EQ(run.scene().name(), "Menu");

    // The thumbnail: a 150 x 150 PNG; the wide art leaves transparent bands above and below it.
    auto bytes = engine::Base64::decode(run.prefs().getString("3.png"));
    ASSERT_TRUE(bytes);
    auto image = engine::Png::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 150);
    EXPECT_EQ(image->height, 150);
    // Index 3 of a pixel is its alpha. Opposite corners must be transparent and the centre opaque,
    // so the picture holds the art and not the scene's background.
    EXPECT_EQ(image->at(0, 0)[3], 0);
    EXPECT_EQ(image->at(149, 149)[3], 0);
    EXPECT_EQ(image->at(75, 75)[3], 255);
}

TEST(LevelSave, SavingHidesTheNumbersAndGreysTheUnpaintedBlocksForTheThumbnail) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    run.camera().setOrthographicSize(2);
    run.frames(3);
    paintFirst(run, 100);
    run.nextCount();
    // Saves without leaving, so that the scene stays and the blocks can be looked at as they were
    // prepared for the picture.
    run.dataManager()->SaveBlocks();
    // For the picture the art goes to scale 5, whatever size it was fitted to on the screen.
    EXPECT_EQ(run.art().transform().localScale(), (engine::Vec3{5, 5, 0}));
    for (std::size_t i = 0; i < 200; ++i) {
        // Child 0 of a block is its number.
        EXPECT_FALSE(run.art().child(i).child(0).activeSelf()) << i;
        const Block& b = run.block(i);
        // An unpainted block gets one grey value in all three channels, made from the red channel
        // of its original colour. Painted blocks keep their original colour.
        const float v = BlackArt::GreyOf(b.originalColor.r, 0.05f);
        EXPECT_EQ(b.color->color(), b.fill ? b.originalColor : (engine::Color{v, v, v, 1})) << i;
    }
}

// Starts with an old thumbnail and with art 1 in the list of started arts. A finished art needs
// neither, so both have to go while art 4 stays listed.
TEST(LevelSave, LeavingFinishedStoresTheMarkerAndDropsTheThumbnail) {
    LevelRun run({.level = "1", .strings = {{"1.png", "old"}, {"progress", R"({"money":700,"continueFill":[1,4]})"}}});
    run.untilLoaded();
    paintFirst(run, 9);
    run.nextCount();
    ASSERT_EQ(run.progress().procent, 100);
    leaveByMenu(run);
    EXPECT_EQ(run.prefs().getString("1"), "1");
    EXPECT_FALSE(run.prefs().hasKey("1.png"));
    EXPECT_EQ(DataProgress().ObjNoFillArts(), (std::vector<int>{4}));
}

TEST(LevelSave, QuittingSavesLikeLeaving) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    paintFirst(run, 20);
    run.nextCount();
    // No frame runs between quitting and reading the store, so the save has to be complete when
    // sendQuit() returns, without the 0.1 s wait of the menu button.
    run.scene().sendQuit();
    auto record = BlockDataPP::fromJson(run.prefs().getString("3"));
    ASSERT_TRUE(record);
    // 20 of 200 blocks are 10 percent.
    EXPECT_EQ(record->procent, 10);
    // The capture made during the quit walk leaves a readable thumbnail behind.
    auto thumbnail = engine::Base64::decode(run.prefs().getString("3.png"));
    ASSERT_TRUE(thumbnail);
    auto picture = engine::Png::decode(*thumbnail);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 150);
}

TEST(LevelSave, PictureOfTheDayIsNeverSaved) {
    LevelRun run({.level = "5", .strings = {{"bonusLevel", "5"}}});
    run.untilLoaded();
    // One of the four blocks is at least 25 percent, so the missing key is not explained by the
    // rule that an art at zero stores nothing.
    run.paint(0);
    run.nextCount();
    leaveByMenu(run);
    EXPECT_FALSE(run.prefs().hasKey("5"));
}

// How much was painted before restarting, and the list of started arts that must be left.
struct RestartCase {
    const char* name;
    std::size_t painted;  // of art 3's 200 blocks
    std::vector<int> listAfter;
};

class LevelRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(LevelRestart, ForgetsTheArtAndStartsItAgain) {
    const RestartCase& c = GetParam();
    // Both a thumbnail and a list entry exist from the start, so restarting has something to clear
    // even when nothing was painted.
    LevelRun run({.level = "3",
                  .strings = {{"3.png", "thumb"}, {"progress", R"({"money":700,"continueFill":[3,8]})"}}});
    run.untilLoaded();
    paintFirst(run, c.painted);
    run.nextCount();
    run.dataManager()->SaveBlocks();  // the state a player who left and came back would have
    panels(run).Restart();
    run.frames();
    EXPECT_FALSE(run.prefs().hasKey("3"));
    EXPECT_FALSE(run.prefs().hasKey("3.png"));
    EXPECT_EQ(DataProgress().ObjNoFillArts(), c.listAfter);
    // The restarted scene loads from the beginning. The values below come from it and not from the
    // scene that was painted.
    run.untilLoaded();
    EXPECT_EQ(run.progress().procent, 0);
    EXPECT_FALSE(run.block(0).fill);
}

// 80 of 200 is 40 percent. At 40 and at 100 art 3 leaves the list, while at zero the list stays as
// it was, although the stored state and the thumbnail are gone in all three cases.
INSTANTIATE_TEST_SUITE_P(Percentages, LevelRestart,
                         ::testing::Values(RestartCase{"AtForty", 80, {8}}, RestartCase{"AtHundred", 200, {8}},
                                           RestartCase{"AtZero", 0, {3, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
