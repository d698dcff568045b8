// Opening an art: blocks made a batch per frame, the stored state applied, bad data refused.
#include <gtest/gtest.h>

#include "Scripts/UI/ArtMessage.h"
#include "Scripts/UI/Loading.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// The two lists run in parallel with one entry per frame, and their length is the number of frames
// the load takes.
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
    // The lists also drive the loop: loaded() must be false after each frame but the last and true
    // after the last, so a load that ends early or late fails too.
    for (std::size_t frame = 0; frame < c.countPerFrame.size(); ++frame) {
        run.frames();
        EXPECT_EQ(run.dataManager()->countLoadBlock, c.countPerFrame[frame]) << "frame " << frame + 1;
        EXPECT_EQ(run.art().childCount(), c.children[frame]) << "frame " << frame + 1;
        EXPECT_EQ(run.dataManager()->loaded(), frame + 1 == c.countPerFrame.size()) << "frame " << frame + 1;
    }
}

// A batch is 30 blocks on mobile and 150 otherwise. The first frame counts a whole batch but makes
// a single block, so the blocks run behind the count. Art 2 has 95 blocks: on mobile it stands at
// 1, 31, 61 and 91, and the fifth frame adds the last 4 while the count stays at 120. Art 4 has
// one block and still needs a second frame to finish.
INSTANTIATE_TEST_SUITE_P(
    ArtsAndPlatforms, LevelBatches,
    ::testing::Values(BatchCase{"4", true, {30, 30}, {1, 1}}, BatchCase{"4", false, {150, 150}, {1, 1}},
                      BatchCase{"2", true, {30, 60, 90, 120, 120}, {1, 31, 61, 91, 95}},
                      BatchCase{"2", false, {150, 150}, {1, 95}}));

// Reads the fill flag of each block in child order, the order in which the expected lists and the
// stored "blocks" list are written.
std::vector<bool> paintedBlocks(LevelRun& run) {
    std::vector<bool> painted;
    for (std::size_t i = 0; i < run.art().childCount(); ++i) painted.push_back(run.block(i).fill);
    return painted;
}

// What is stored for art 1 before it opens, and which of its nine blocks must then start painted.
struct StateCase {
    const char* name;
    const char* stored;  // under the art name; empty: no key
    std::vector<bool> painted;
};

class LevelStoredState : public ::testing::TestWithParam<StateCase> {};

TEST_P(LevelStoredState, DecidesWhichBlocksStartPainted) {
    const StateCase& c = GetParam();
    LevelOptions options{.level = "1"};
    // The key is added only for a non-empty value, so the first case really runs without a key
    // instead of with an empty string.
    if (*c.stored) options.strings.push_back({"1", c.stored});
    LevelRun run(options);
    run.untilLoaded();
    EXPECT_EQ(paintedBlocks(run), c.painted);
    EXPECT_EQ(run.art().name(), "1");
}

// Art 1's own record fills the middle block, index 4. The marker "1" paints all nine. The progress
// record paints 0 and 8 and leaves 4 unpainted, so it replaces the record's fill instead of adding
// to it; its 22 percent is 2 of 9 blocks.
INSTANTIATE_TEST_SUITE_P(
    Precedence, LevelStoredState,
    ::testing::Values(
        StateCase{"NoKeyUsesTheRecordsFill", "", {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        StateCase{"MarkerPaintsEverything", "1", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        StateCase{"ProgressRecordOverridesFill", R"({"mon":0,"ads":0,"procent":22,"blocks":[1,0,0,0,0,0,0,0,1]})",
                  {1, 0, 0, 0, 0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen, an optional camera change during loading, and the scale the art must end up with.
struct PlaceCase {
    const char* name;
    int width, height;
    float cameraSizeDuringLoading;  // 0: left as it is; else set after the first frame, when loading has begun
    float scale;                    // the art's scale once loaded
};

class LevelBlockPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LevelBlockPlaces, BlocksStandWhereTheRecordSaysScaledWithTheFittedArt) {
    const PlaceCase& c = GetParam();
    LevelRun run({.level = "1", .width = c.width, .height = c.height});
    run.frames();
    if (c.cameraSizeDuringLoading > 0) run.camera().setOrthographicSize(c.cameraSizeDuringLoading);
    run.untilLoaded();
    // Each position and size below is derived from this scale, so the test stops here if the scale
    // is off instead of failing for all nine blocks.
    ASSERT_NEAR(run.art().transform().localScale().x, c.scale, 1e-4f);
    // Art 1's record: a 3 x 3 grid 1.66665 apart (world units at the creation scale 5), row by row from the top.
    const float step = 1.66665f * c.scale / 5;
    // i % 3 is the column from the left and i / 3 the row from the top. Block 5 is in column 2,
    // row 1, so it stands at x = +step, y = 0. In portrait the scale is about 4.615, the step
    // about 1.538, and block 0 stands at (-1.538, 1.538).
    for (std::size_t i = 0; i < 9; ++i) {
        const engine::Transform& t = run.art().child(i).transform();
        EXPECT_NEAR(t.position().x, step * (static_cast<float>(i % 3) - 1), 1e-4f) << "block " << i;
        EXPECT_NEAR(t.position().y, step * (1 - static_cast<float>(i / 3)), 1e-4f) << "block " << i;
        // A block is a third of the art's scale wide, which is almost the step itself, so
        // neighbours touch.
        EXPECT_NEAR(t.lossyScale().x, c.scale / 3, 1e-4f) << "block " << i;
    }
}

// Portrait: the visible width at camera size 5 (10 x 1080 / 2340); a view changed while loading refits at the end.
INSTANTIATE_TEST_SUITE_P(
    Screens, LevelBlockPlaces,
    ::testing::Values(PlaceCase{"Portrait", 1080, 2340, 0, 10.0f * 1080 / 2340},
                      PlaceCase{"PortraitViewChangedWhileLoading", 1080, 2340, 4, 8.0f * 1080 / 2340},
                      PlaceCase{"Landscape", 2340, 1080, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelLoading, PictureOfTheDayComesFromTheDailyFolder) {
    // bonusLevel names the same art as the opened level, and this is what makes level 5 the
    // picture of the day here.
    LevelRun run({.level = "5", .strings = {{"bonusLevel", "5"}}});
    run.untilLoaded();
    EXPECT_EQ(run.art().childCount(), 4u);  // the gallery's art 5 has 100 blocks
}

// An art name and stored state that cannot be loaded together, for different reasons.
struct BadCase {
    const char* name;
    const char* level;
    const char* stored;  // under the art name; empty: no key
};

class LevelBadData : public ::testing::TestWithParam<BadCase> {};

TEST_P(LevelBadData, ShowsTheMessageAndChangesNothingStored) {
    const BadCase& c = GetParam();
    // The text is later compared as a whole, so a change to any value in it, even from writing the
    // progress out again in another form, is noticed.
    const std::string progress = R"({"rate":0,"lastDailyTask":0,"money":123,"countBomb":1,"countFill":2,)"
                                 R"("countBigBrush":3,"continueFill":[7]})";
    LevelOptions options{.level = c.level, .strings = {{"progress", progress}, {std::string(c.level) + ".png", "thumb"}}};
    if (*c.stored) options.strings.push_back({c.level, c.stored});
    LevelRun run(options);
    // The load gets 40 frames, and the message must still be there at the end of them.
    run.frames(40);

    engine::SceneObject& message = run.at("Message Canvas/ArtMessage");
    EXPECT_TRUE(message.activeInHierarchy());
    EXPECT_FALSE(message.getComponent<ArtMessage>()->shownReason().empty());
    EXPECT_EQ(run.art().childCount(), 0u);

    // Leaving, quitting and restarting store nothing.
    run.dataManager()->SaveBlocks();
    // Quitting, like the calls around it, normally writes or erases stored data. They run one
    // after another so that the checks below cover all three together.
    run.scene().sendQuit();
    run.dataManager()->ResetArt();
    run.frames();
    EXPECT_EQ(run.prefs().getString("progress"), progress);
    EXPECT_EQ(run.prefs().getString(c.level), c.stored);
    // getString gives an empty text for a missing key, so the line above cannot tell an absent key
    // from an empty one. This check does.
    EXPECT_EQ(run.prefs().hasKey(c.level), *c.stored != '\0');
    EXPECT_EQ(run.prefs().getString(std::string(c.level) + ".png"), "thumb");

    // Its one button goes back to the gallery.
    run.input().pressPointer(run.centreOf("Message Canvas/ArtMessage/Card/Menu"));
    // The frame between press and release lets the button see the pointer held down before it
    // comes up.
    run.frames();
    run.input().releasePointer();
    run.frames();
    EXPECT_EQ(run.scene().name(), "Menu");
}

// The first three cases fail on the art's own record, the last two on the player's progress for
// art 1, which is sound by itself. The short one is valid JSON but lists 5 entries for 9 blocks,
// so it has to be refused as a whole, not applied in part.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LevelBadData,
    ::testing::Values(BadCase{"MissingArt", "99", ""}, BadCase{"ArtNotJson", "90", ""},
                      BadCase{"ArtOfWrongShape", "91", ""}, BadCase{"ProgressNotJson", "1", "{\"blocks\":[1,0"},
                      BadCase{"ProgressTooShort", "1", R"({"mon":0,"ads":0,"procent":40,"blocks":[1,0,1,0,1]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What a player sees and what would be saved of a loaded art, block by block.
struct LoadedState {
    // The three lists share one index, the block's position among the art's children.
    std::vector<bool> painted, colliders;
    std::vector<engine::Color> colours;
    int current = 0, percent = 0;
    std::size_t paletteButtons = 0;
    // Compares all members, so a field added to this struct is taken into the comparison without
    // further work. Lists of different length are unequal, which covers a differing block count.
    bool operator==(const LoadedState&) const = default;
};

// Takes a copy of the values, so two runs can be compared after both have moved on.
LoadedState loadedState(LevelRun& run) {
    LoadedState s;
    for (std::size_t i = 0; i < run.art().childCount(); ++i) {
        Block& b = run.block(i);
        s.painted.push_back(b.fill);
        s.colliders.push_back(b.HasCollider());
        s.colours.push_back(b.color->color());
    }
    s.current = Data::currenNuber;
    s.percent = run.progress().procent;
    s.paletteButtons = static_cast<std::size_t>(run.loadPrefab().PaletteCount());
    return s;
}

// Spreads the load of any art as a large one is: read, indexed and parsed over frames, shaded in slices.
void spreadLoading(LevelRun& run, std::size_t slice) {
    // With a limit of 0 even the smallest record counts as too large to be read at once. All three
    // settings have to be in place before the first frame, when loading begins.
    run.dataManager()->recordBytesAtOnce = 0;
    run.dataManager()->recordBlocksPerFrame = slice;
    run.dataManager()->shadedPerFrame = slice;
}

// One entry for each of art 3's 200 blocks, with every third one painted: 0, 3, 6 up to 198, which
// makes 67.
const std::string kStarted = R"({"mon":0,"ads":0,"procent":10,"blocks":[)" + [] {
    std::string list;
    for (int i = 0; i < 200; ++i) list += (i ? "," : "") + std::string(i % 3 == 0 ? "1" : "0");
    return list;
}() + "]}";

}  // namespace

// The same art is loaded twice from the same options, once normally and once in slices, for each
// kind of stored state: no key, a started art and the finished marker. How the load is spread must
// not show in the result.
TEST(LevelLoadingSpread, LeavesTheArtAsLoadingAtOnceDoes) {
    for (const char* stored : {"", kStarted.c_str(), "1"}) {
        SCOPED_TRACE(stored);
        LevelOptions options{.level = "3"};
        if (*stored) options.strings.push_back({"3", stored});
        LevelRun whole(options), spread(options);
        spreadLoading(spread, 16);
        whole.untilLoaded();
        // 200 blocks in slices of 16 take 13 frames for each sliced stage (12 x 16 = 192, then 8),
        // so 400 frames leave ample room.
        spread.untilLoaded(400);
        // A second and a little more: the completion check and the percentage count have run in both.
        whole.nextCount();
        spread.nextCount();
        EXPECT_EQ(loadedState(spread), loadedState(whole));
    }
}

TEST(LevelLoadingSpread, ShowsNothingCountedWhileTheRecordIsReadAndWaitsForTheShading) {
    LevelRun run({.level = "3"});
    spreadLoading(run, 16);
    engine::Text* percent = run.at("Loading Canvas/Loading").getComponent<Loading>()->procentLoad;
    bool sawShading = false;
    // The frame limit turns a load that never ends into a failure at the loaded() check below
    // instead of an endless loop.
    for (int frame = 0; frame < 400 && !run.dataManager()->loaded(); ++frame) {
        run.frames();
        if (run.dataManager()->reading()) {
            EXPECT_EQ(run.art().childCount(), 0u) << "frame " << frame;
            EXPECT_EQ(percent->text(), "0%") << "frame " << frame;
        }
        // All 200 blocks exist but the load is not finished: that is the shading stage.
        if (run.art().childCount() == 200 && !run.dataManager()->loaded()) {
            sawShading = true;
            EXPECT_TRUE(run.loadingScreen().activeSelf()) << "the screen stays while the art is shaded";
        }
    }
    // Without this flag the test would also pass if no frame ever fell into the shading stage,
    // because the check inside the loop would not have run.
    EXPECT_TRUE(sawShading);
    ASSERT_TRUE(run.dataManager()->loaded());
    run.untilLoaded();
}

// The number of frames selects the stage of loading that is interrupted.
struct QuitCase {
    const char* name;
    int frames;  // frames run before leaving: while the record is read, while blocks are made, while shading
};

class LevelLoadingInterrupted : public ::testing::TestWithParam<QuitCase> {};

TEST_P(LevelLoadingInterrupted, QuittingOrLeavingSavesNothingAndDoesNotCrash) {
    LevelOptions options{.level = "3", .strings = {{"3", kStarted}, {"3.png", "thumb"}}};
    LevelRun run(options);
    spreadLoading(run, 16);
    run.frames(GetParam().frames);
    // The load must still be under way, or the saves below would be ordinary ones and prove
    // nothing.
    ASSERT_FALSE(run.dataManager()->loaded());
    // Called directly and then through quitting, so both ways of saving meet a half-loaded art.
    // Its blocks do not yet hold the stored state, and saving them would overwrite the player's
    // work.
    run.dataManager()->SaveBlocks();
    run.scene().sendQuit();
    run.frames();
    EXPECT_EQ(run.prefs().getString("3"), kStarted);
    EXPECT_EQ(run.prefs().getString("3.png"), "thumb");
    // Leaving for the gallery destroys the loader mid-way.
    run.h().app().scenes().loadScene("Menu");
    // Frames after the scene change let the old scene go, and anything the loader left running
    // would show itself here.
    run.frames(3);
    EXPECT_EQ(run.scene().name(), "Menu");
    EXPECT_EQ(run.prefs().getString("3"), kStarted);
}

// The frame numbers fit art 3 with slices of 16 and no others: another art or slice size moves the
// stages, and the cases would then no longer match their names.
INSTANTIATE_TEST_SUITE_P(Moments, LevelLoadingInterrupted,
                         ::testing::Values(QuitCase{"WhileReading", 3}, QuitCase{"WhileMakingBlocks", 18},
                                           QuitCase{"WhileShading", 20}),
                         [](const auto& info) { return std::string(info.param.name); });
