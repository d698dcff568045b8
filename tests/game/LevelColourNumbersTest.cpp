// Colour numbers in play: the completion check, the palette row and its buttons.
#include <gtest/gtest.h>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelTest.h"

using level_test::LevelOptions;
using level_test::LevelRun;

namespace {

// Names of the palette buttons still in the row (removals pending at the end of a frame included).
std::vector<std::string> buttons(LevelRun& run) {
    // Children are read in row order, so comparing the result with a literal list checks the order
    // of the buttons as well as which ones are left.
    std::vector<std::string> names;
    for (const auto& b : run.at("Canvas/Palette/panelPalette").children())
        if (!b->destroyRequested()) names.push_back(b->name());
    return names;
}

// Goes through the art's children and paints the ones carrying this number. The palette and the
// current number are not touched here: they follow at the next completion check, so callers run
// nextCount() before looking at either.
void paintNumber(LevelRun& run, int number) {
    for (std::size_t i = 0; i < run.art().childCount(); ++i)
        if (run.block(i).number == number) run.paint(i);
}

// Numbers start at 1 while children and allColor start at 0, so button i stands for number i + 1
// and takes allColor[i].
TEST(LevelColourNumbers, PaletteHasOneColouredButtonPerNumberWithOneSelected) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    EXPECT_EQ(buttons(run), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    for (std::size_t i = 0; i < 5; ++i) {
        engine::SceneObject& b = run.at("Canvas/Palette/panelPalette").child(i);
        EXPECT_EQ(b.getComponent<engine::Image>()->color(), run.loadPrefab().allColor[i]);
        EXPECT_EQ(b.child(0).getComponent<engine::Text>()->text(), std::to_string(i + 1));
        // Child 1 of a button is its selection mark. Only the first button has it on after
        // loading, in step with the current number 1 checked below.
        EXPECT_EQ(b.child(1).activeSelf(), i == 0);
    }
    EXPECT_EQ(Data::currenNuber, 1);
}

TEST(LevelColourNumbers, PressingAButtonSelectsItsNumberAndReshadesTheBlocks) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    run.camera().setOrthographicSize(2);  // zoomed in: the normal display
    run.frames(3);
    // Press and release each get a frame of their own, so the button sees the pointer go down in
    // one frame and up in a later one.
    run.input().pressPointer(run.centreOf("Canvas/Palette/panelPalette/3"));
    run.frames();
    run.input().releasePointer();
    run.frames();
    EXPECT_EQ(run.loadPrefab().currentNumber, 3);
    EXPECT_EQ(Data::currenNuber, 3);
    // Exactly one mark may be on. Number 3 sits at index 2, and the mark that was on button 1
    // since loading must have gone off.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(run.at("Canvas/Palette/panelPalette").child(i).child(1).activeSelf(), i == 2);
    // Nothing is painted in this test, so two shades are enough: 0.6 grey for blocks of the
    // selected number and white for all the others.
    for (std::size_t i = 0; i < run.art().childCount(); ++i) {
        const Block& b = run.block(i);
        const engine::Color expected = b.number == 3 ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1};
        EXPECT_EQ(b.color->color(), expected);
    }
}

TEST(LevelColourNumbers, FinishedNumberMovesTheCurrentNumberToTheFirstBlockLeft) {
    // Art 3 starts with sky (1) blocks, then sun (2); number 4 (the wall) is finished while 1 is selected.
    LevelRun run({.level = "3"});
    run.untilLoaded();
    paintNumber(run, 1);
    // Blocks are painted directly, so the finished number is only noticed by this check. The
    // number change, the removed button and the shorter allBlock are all results of it.
    run.nextCount();
    EXPECT_EQ(run.loadPrefab().currentNumber, 2);  // the first block left in play is a sun block
    EXPECT_EQ(Data::currenNuber, 2);
    EXPECT_EQ(buttons(run), (std::vector<std::string>{"2", "3", "4", "5"}));
    EXPECT_TRUE(run.at("Canvas/Palette/panelPalette/2").child(1).activeSelf());
    // allBlock holds the blocks still to be painted, and its front decides the next current
    // number. With the 1s gone, the front is a 2.
    EXPECT_EQ(run.loadPrefab().allBlock.front()->number, 2);

    // The row shrinks 0.2 s after the removal.
    auto* grid = run.at("Canvas/Palette/panelPalette").getComponent<engine::GridLayout>();
    // Each button takes its cell width plus one spacing, the last one included, so four buttons
    // give exactly four times this sum.
    const float cell = grid->cellSize().x + grid->spacing().x;
    // 15 frames at 60 a second are 0.25 s, just past the 0.2 s delay.
    run.frames(15);
    EXPECT_FLOAT_EQ(run.at("Canvas/Palette/panelPalette").getComponent<engine::Rect>()->width(), cell * 4);
}

// Both numbers are complete before a single check runs, so that one check has to remove two
// buttons and skip both numbers when it picks the next.
TEST(LevelColourNumbers, TwoNumbersFinishedBetweenChecksLeaveTogether) {
    LevelRun run({.level = "3"});
    run.untilLoaded();
    paintNumber(run, 1);
    paintNumber(run, 2);
    run.nextCount();
    EXPECT_EQ(buttons(run), (std::vector<std::string>{"3", "4", "5"}));
    // The expected number is read from the front of the list rather than written out, which ties
    // the rule to the order of the blocks in the art.
    const int first = run.loadPrefab().allBlock.front()->number;
    EXPECT_EQ(run.loadPrefab().currentNumber, first);
    EXPECT_EQ(Data::currenNuber, first);
    for (const Block* b : run.loadPrefab().allBlock) {
        EXPECT_NE(b->number, 1);
        EXPECT_NE(b->number, 2);
    }
}

TEST(LevelColourNumbers, LastNumberFinishedKeepsTheCurrentNumberAndEmptiesThePalette) {
    LevelRun run({.level = "1"});  // numbers 1 and 2; 1 comes first
    run.untilLoaded();
    paintNumber(run, 1);
    run.nextCount();
    // Number 2 must already be current here, otherwise the later check that it stays at 2 would
    // not show that it was kept.
    ASSERT_EQ(run.loadPrefab().currentNumber, 2);
    paintNumber(run, 2);
    run.nextCount();
    // With allBlock empty there is no front block to take a number from, so the current number
    // stays where it was.
    EXPECT_TRUE(run.loadPrefab().allBlock.empty());
    EXPECT_EQ(run.loadPrefab().currentNumber, 2);
    EXPECT_TRUE(buttons(run).empty());
}

// One button colour and the colour its number must have on top of it.
struct TextColourCase {
    const char* name;
    engine::Color button;
    engine::Color number;
};

class PaletteNumberColour : public ::testing::TestWithParam<TextColourCase> {};

TEST_P(PaletteNumberColour, IsBlackOnlyOnLightPaleColours) {
    EXPECT_EQ(Palette::HSV(GetParam().button), GetParam().number);
}

const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
// Black needs a brightness above 0.75 and a saturation below 0.3, and both limits themselves give
// white. For {0.71, 0.85, 1.0} the saturation is (1 - 0.71) / 1 = 0.29, so black; with 0.7 it is
// 0.3, so white. Pure yellow is bright but fully saturated, and black fails on brightness.
INSTANTIATE_TEST_SUITE_P(
    Hsv, PaletteNumberColour,
    ::testing::Values(TextColourCase{"PureWhite", {1, 1, 1, 1}, black}, TextColourCase{"PureYellow", {1, 1, 0, 1}, white},
                      TextColourCase{"GreyAtExactly075", {0.75f, 0.75f, 0.75f, 1}, white},
                      TextColourCase{"LightGrey", {0.8f, 0.8f, 0.8f, 1}, black},
                      TextColourCase{"PaleBlueJustUnder03", {0.71f, 0.85f, 1.0f, 1}, black},
                      TextColourCase{"SaturationExactly03", {0.7f, 0.85f, 1.0f, 1}, white},
                      TextColourCase{"Black", {0, 0, 0, 1}, white}),
    [](const auto& info) { return std::string(info.param.name); });

// Screen size in pixels, and the cell width expected in canvas units.
struct CellCase {
    int width, height;
    float cellWidth;
};

class AdaptivePaletteCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(AdaptivePaletteCells, WidenOnlyOnScreensTwiceAsTallAsWide) {
    LevelRun run({.level = "4", .width = GetParam().width, .height = GetParam().height});
    run.frames();
    auto* grid = run.at("Canvas/Palette/panelPalette").getComponent<engine::GridLayout>();
    EXPECT_FLOAT_EQ(grid->cellSize().x, GetParam().cellWidth);
}

// 2340 / 1080 is about 2.17, so the cell becomes 1080 / 7 + 18, about 172.3. 1920 / 1080 is about
// 1.78 and keeps 150. The 540 x 1170 screen has the shape of the first one and must get the same
// width, which shows that the width does not depend on the pixel count.
INSTANTIATE_TEST_SUITE_P(Screens, AdaptivePaletteCells,
                         ::testing::Values(CellCase{1080, 2340, 1080.0f / 7 + 18}, CellCase{1080, 1920, 150},
                                           CellCase{540, 1170, 1080.0f / 7 + 18}, CellCase{1920, 1080, 150}));

}  // namespace
