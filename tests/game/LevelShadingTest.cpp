// The outline look at whole-number crossings of the zoom, and fitting the art to the screen.
#include <gtest/gtest.h>

#include "Scripts/UI/AdaptiveArt.h"
#include "engine/render/TextLabel.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

TEST(LevelShading, GreyIsTheRedPartPlusTheBrighteningCappedAtOne) {
    EXPECT_FLOAT_EQ(BlackArt::GreyOf(0.2f, 0.1f), 0.3f);
    EXPECT_FLOAT_EQ(BlackArt::GreyOf(0.95f, 0.1f), 1.0f);
    EXPECT_FLOAT_EQ(BlackArt::GreyOf(0.5f, 0), 0.5f);
}

// The colour an unpainted block shows in the outline look with brightening b.
engine::Color grey(const Block& block, float b) {
    const float v = BlackArt::GreyOf(block.originalColor.r, b);
    return {v, v, v, 1};
}

// Sets the camera's size and runs a few fixed steps.
void zoomTo(LevelRun& run, float size) {
    run.camera().setOrthographicSize(size);
    run.frames(3);
}

struct CrossingCase {
    const char* name;
    float from, to;
    float brightening;  // the grey redrawn at the crossing
};

class LevelCrossings : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(LevelCrossings, RedrawTheGreyWithTheNewBrightening) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    zoomTo(run, GetParam().from);
    zoomTo(run, GetParam().to);
    EXPECT_FLOAT_EQ(run.blackArt().levelBlack, GetParam().brightening);
    for (std::size_t i = 0; i < run.art().childCount(); i += 17)
        EXPECT_EQ(run.block(i).color->color(), grey(run.block(i), GetParam().brightening)) << i;
}

INSTANTIATE_TEST_SUITE_P(Zoom, LevelCrossings,
                         ::testing::Values(CrossingCase{"InAcrossFive", 5.2f, 4.8f, 0.05f},
                                           CrossingCase{"OutAcrossFour", 3.9f, 4.1f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelShading, NothingHappensWithinOneWholeNumber) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    zoomTo(run, 4.9f);
    const engine::Color marked{0.1f, 0.2f, 0.3f, 1};
    run.block(0).color->setColor(marked);
    zoomTo(run, 4.7f);
    EXPECT_EQ(run.block(0).color->color(), marked);
}

TEST(LevelShading, ZoomingInBelowThreeRestoresTheNormalDisplayAndOutAgainGreys) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    zoomTo(run, 3.5f);
    zoomTo(run, 2.9f);
    for (std::size_t i = 0; i < run.art().childCount(); ++i) {
        const Block& b = run.block(i);
        const engine::Color expected = b.number == 1 ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1};
        EXPECT_EQ(b.color->color(), expected);
    }
    zoomTo(run, 3.0f);
    EXPECT_EQ(run.block(0).color->color(), grey(run.block(0), run.blackArt().levelBlack));
    // A painted block keeps its colour in the outline look.
    run.paint(5);
    zoomTo(run, 4.2f);
    EXPECT_EQ(run.block(5).color->color(), run.block(5).originalColor);
}

TEST(LevelShading, ChoosingAColourWhileZoomedOutRestoresTheNormalDisplay) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    run.frames(3);
    ASSERT_EQ(run.block(0).color->color(), grey(run.block(0), run.blackArt().levelBlack));
    run.loadPrefab().currentNumber = 2;
    run.palette().Active();
    EXPECT_EQ(run.block(0).color->color(), (engine::Color{1, 1, 1, 1}));
}

struct FitCase {
    const char* name;
    int width, height;
    float cameraSize;
    float scale;
};

class LevelFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(LevelFitting, ScalesTheArtToTheScreenAndCentresTheCamera) {
    const FitCase& c = GetParam();
    LevelRun run({.level = "2", .width = c.width, .height = c.height});
    run.camera().setOrthographicSize(c.cameraSize);
    run.cameraObject().transform().setPosition({0, 0, -10});
    run.untilLoaded();
    EXPECT_NEAR(run.art().transform().localScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(run.art().transform().localScale().y, c.scale, 1e-4f);
    EXPECT_EQ(run.art().transform().localScale().z, 0.0f);
    EXPECT_EQ(run.cameraObject().transform().position(), (engine::Vec3{0, 0, -10}));
    EXPECT_EQ(run.art().getComponent<AdaptiveArt>(), nullptr);  // fitted once per visit
}

// Portrait: the right edge at x = 2.8 (size 2.8 x 2340 / 1080) gives 5.6.
INSTANTIATE_TEST_SUITE_P(Screens, LevelFitting,
                         ::testing::Values(FitCase{"Portrait", 1080, 2340, 2.8f * 2340 / 1080, 5.6f},
                                           FitCase{"Landscape", 1920, 1080, 5, 6},
                                           FitCase{"Square", 1000, 1000, 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A block's number is light on dark greys and dark on light ones, however the greys follow each other.
TEST(LevelShading, TheNumberInkFollowsEachGrey) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    Block& block = run.block(0);
    ASSERT_FALSE(block.fill);
    const engine::TextLabel& number = *block.object().child(0).getComponent<engine::TextLabel>();
    const struct {
        float grey;
        engine::Color ink;
    } steps[] = {{0.2f, Block::kNumberInkOnDark}, {0.3f, Block::kNumberInkOnDark}, {0.9f, Block::kNumberInk},
                 {0.9f, Block::kNumberInk},       {0.44f, Block::kNumberInkOnDark}, {0.45f, Block::kNumberInk}};
    for (const auto& step : steps) {
        block.ShowGrey(step.grey);
        EXPECT_EQ(number.color(), step.ink) << step.grey;
    }
    block.ShowGrey(0.1f);
    block.SetColor();  // the ordinary look: dark ink again
    EXPECT_EQ(number.color(), Block::kNumberInk);
}

// Greying the whole art gives every unpainted block its grey and its number the ink of that grey,
// whichever inks the numbers had (the walk reaches the numbers that change ink in batches).
TEST(LevelShading, WholeArtGreyingGivesEveryNumberTheInkOfItsGrey) {
    LevelRun run({.level = "3"});  // 200 blocks, five colours
    run.untilLoaded();
    // Reds from 0 to 0.8 in turn, so that each brightening below turns tens of numbers to the other ink.
    for (std::size_t i = 0; i < run.art().childCount(); ++i) run.block(i).originalColor.r = 0.2f * (i % 5);
    run.loadPrefab().ChoiseColor();  // the ordinary look: every number in the light-block ink
    for (const float brightening : {0.0f, 0.3f, 0.05f, 0.6f, 0.0f}) {
        run.blackArt().levelBlack = brightening;
        run.blackArt().Zoom();
        int dark = 0;
        for (std::size_t i = 0; i < run.art().childCount(); ++i) {
            const Block& block = run.block(i);
            const engine::TextLabel* number = block.object().child(0).getComponent<engine::TextLabel>();
            if (block.fill) {
                EXPECT_EQ(block.color->color(), block.originalColor) << i;
                EXPECT_EQ(number, nullptr) << i;
                continue;
            }
            ASSERT_NE(number, nullptr) << i;
            const bool onDark = BlackArt::GreyOf(block.originalColor.r, brightening) < 0.45f;
            dark += onDark ? 1 : 0;
            EXPECT_EQ(block.color->color(), grey(block, brightening)) << i << " at " << brightening;
            EXPECT_EQ(number->color(), onDark ? Block::kNumberInkOnDark : Block::kNumberInk)
                << i << " at " << brightening;
        }
        if (brightening == 0.0f) {
            EXPECT_GT(dark, 40) << "more numbers must change ink than one batch holds";
        }
    }
}
