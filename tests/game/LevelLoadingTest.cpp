// Opening an art: blocks made a batch per frame, the stored state applied, bad data refused.
#include <gtest/gtest.h>

#include "Scripts/UI/ArtMessage.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

struct BatchCase {
    const char* level;
    bool mobile;
    std::vector<int> countPerFrame;     // countLoadBlock after each frame
    std::vector<std::size_t> children;  // blocks made after each frame
};

class LevelBatches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(LevelBatches, CreatesOneBlockThenABatchPerFrame) {
    const BatchCase& c = GetParam();
    LevelRun run({.level = c.level, .mobile = c.mobile});
    for (std::size_t frame = 0; frame < c.countPerFrame.size(); ++frame) {
        run.frames();
        EXPECT_EQ(run.dataManager()->countLoadBlock, c.countPerFrame[frame]) << "frame " << frame + 1;
        EXPECT_EQ(run.art().childCount(), c.children[frame]) << "frame " << frame + 1;
        EXPECT_EQ(run.dataManager()->loaded(), frame + 1 == c.countPerFrame.size()) << "frame " << frame + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ArtsAndPlatforms, LevelBatches,
    ::testing::Values(BatchCase{"4", true, {30, 30}, {1, 1}}, BatchCase{"4", false, {150, 150}, {1, 1}},
                      BatchCase{"2", true, {30, 60, 90, 120, 120}, {1, 31, 61, 91, 95}},
                      BatchCase{"2", false, {150, 150}, {1, 95}}));

std::vector<bool> paintedBlocks(LevelRun& run) {
    std::vector<bool> painted;
    for (std::size_t i = 0; i < run.art().childCount(); ++i) painted.push_back(run.block(i).fill);
    return painted;
}

struct StateCase {
    const char* name;
    const char* stored;  // under the art name; empty: no key
    std::vector<bool> painted;
};

class LevelStoredState : public ::testing::TestWithParam<StateCase> {};

TEST_P(LevelStoredState, DecidesWhichBlocksStartPainted) {
    const StateCase& c = GetParam();
    LevelOptions options{.level = "1"};
    if (*c.stored) options.strings.push_back({"1", c.stored});
    LevelRun run(options);
    run.untilLoaded();
    EXPECT_EQ(paintedBlocks(run), c.painted);
    EXPECT_EQ(run.art().name(), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Precedence, LevelStoredState,
    ::testing::Values(
        StateCase{"NoKeyUsesTheRecordsFill", "", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        StateCase{"MarkerPaintsEverything", "1", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        StateCase{"ProgressRecordOverridesFill", R"({"mon":0,"ads":0,"procent":22,"blocks":[1,0,0,0,0,0,0,0,1]})",
                  {1, 0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLoading, PictureOfTheDayComesFromTheDailyFolder) {
    LevelRun run({.level = "5", .strings = {{"bonusLevel", "5"}}});
    run.untilLoaded();
    EXPECT_EQ(run.art().childCount(), 4u);  // the gallery's art 5 has 100 blocks
}

struct BadCase {
    const char* name;
    const char* level;
    const char* stored;  // under the art name; empty: no key
};

class LevelBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelBadData, ShowsTheMessageAndChangesNothingStored) {
    const BadCase& c = GetParam();
    const std::string progress = R"({"rate":0,"lastDailyTask":0,"money":123,"countBomb":1,"countFill":2,)"
                                 R"("countBigBrush":3,"continueFill":[7]})";
    LevelOptions options{.level = c.level, .strings = {{"progress", progress}, {std::string(c.level) + ".png", "thumb"}}};
    if (*c.stored) options.strings.push_back({c.level, c.stored});
    LevelRun run(options);
    run.frames(40);

    engine::SceneObject& message = run.at("Message Canvas/ArtMessage");
    EXPECT_TRUE(message.activeInHierarchy());
    EXPECT_FALSE(message.getComponent<ArtMessage>()->shownReason().empty());
    EXPECT_EQ(run.art().childCount(), 0u);

    // Leaving, quitting and restarting store nothing.
    run.dataManager()->SaveBlocks();
    run.scene().sendQuit();
    run.dataManager()->ResetArt();
    run.frames();
    EXPECT_EQ(run.prefs().getString("progress"), progress);
    EXPECT_EQ(run.prefs().getString(c.level), c.stored);
    EXPECT_EQ(run.prefs().hasKey(c.level), *c.stored != '\0');
    EXPECT_EQ(run.prefs().getString(std::string(c.level) + ".png"), "thumb");

    // Its one button goes back to the gallery.
    run.input().pressPointer(run.centreOf("Message Canvas/ArtMessage/Card/Menu"));
    run.frames();
    run.input().releasePointer();
    run.frames();
    EXPECT_EQ(run.scene().name(), "Menu");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LevelBadData,
    ::testing::Values(BadCase{"MissingArt", "99", ""}, BadCase{"ArtNotJson", "90", ""},
                      BadCase{"ArtOfWrongShape", "91", ""}, BadCase{"ProgressNotJson", "1", "{\"blocks\":[1,0"},
                      BadCase{"ProgressTooShort", "1", R"({"mon":0,"ads":0,"procent":40,"blocks":[1,0,1,0,1]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
