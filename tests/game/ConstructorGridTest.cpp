// The constructor's grid builder and its settings panel: what a build lays
// out from a source image, and which settings the panel refuses.
#include <gtest/gtest.h>

#include <set>

#include "ConstructorFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace constructor_test;

// Builds the constructor scene from small images drawn in code, then inspects the blocks under the
// art object and the texts of the settings panel. Later changes go through the panel: a test fills
// in fields, applies them and waits for the delayed rebuild. The settings live in static Data
// members that a successful apply overwrites, so they are reset before each test, ahead of the
// first build, and again afterwards to keep one test's values out of the next.
class ConstructorGrid : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};

TEST_F(ConstructorGrid, SamplesTheBottomLeftPixelOfEachCellColumnByColumn) {
    ConstructorScene c(source(sampledGrid()));
    const auto blocks = c.blocks();
    // With a step of 6, 60 / 6 gives 10 columns and 40 / 6 gives 6 rows; the 4 pixels left over at
    // the top make no row.
    ASSERT_EQ(blocks.size(), 60u);  // 10 columns x 6 rows, each found at its sampled pixel
    // Ten columns share the width of the art, so one cell is a tenth of its scale in world units.
    const float size = c.art->transform().localScale().x / 10;
    EXPECT_FLOAT_EQ(blocks.front()->transform().localScale().x * c.art->transform().localScale().x, size);
    const engine::Vec3 first = blocks.front()->transform().position();
    // The grid is centred on the origin: column 0 of 10 lies at 0 - 9 / 2 = -4.5 cells, and row 0
    // of 6 at 0 - 5 / 2 = -2.5 cells.
    EXPECT_FLOAT_EQ(first.x, -4.5f * size);
    EXPECT_FLOAT_EQ(first.y, -2.5f * size);
    // Column by column from the left, bottom to top within a column.
    const engine::Vec3 second = blocks[1]->transform().position();
    EXPECT_FLOAT_EQ(second.x, first.x);
    EXPECT_FLOAT_EQ(second.y, first.y + size);
    // Six rows fill a column, so index 6 is the bottom block of the second column.
    EXPECT_FLOAT_EQ(blocks[6]->transform().position().x, first.x + size);
    // Red first (number 1), white second; the colour, number and label agree.
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const int column = static_cast<int>(k / 6);
        const Block& b = *blocks[k];
        EXPECT_EQ(b.number, column % 2 == 0 ? 1 : 2) << k;
        EXPECT_EQ(b.originalColor, (column % 2 == 0 ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1})) << k;
        EXPECT_EQ(b.object().getComponent<engine::SpriteRenderer>()->color(), b.originalColor);
        EXPECT_EQ(b.object().child(0).getComponent<engine::TextLabel>()->text(), std::to_string(b.number));
        EXPECT_FALSE(b.fill);
    }
    EXPECT_EQ(c.settings->countBlock->text(), "60");
    EXPECT_EQ(c.art->name(), "6");
}

TEST_F(ConstructorGrid, TransparentSamplesLeaveGapsAndTheCountShowsOnlyBlocksMade) {
    engine::RgbaImage img = sampledGrid();
    paint(img, 0, 0, {255, 0, 0, 0});    // fully transparent
    // Pixel (12, 6) is the sample of column 2, row 1. Partial transparency leaves a gap too, which
    // makes 60 - 2 = 58 blocks.
    paint(img, 12, 6, {255, 0, 0, 128}); // half transparent
    ConstructorScene c(source(img));
    ASSERT_EQ(c.blocks().size(), 58u);
    // The first block is now the one above the gap, still at its own cell.
    const float size = c.art->transform().localScale().x / 10;
    // Column 0 now starts at row 1, so its height is 1 - 2.5 = -1.5 cells; the gap does not shift
    // the blocks around it.
    EXPECT_FLOAT_EQ(c.blocks().front()->transform().position().y, -1.5f * size);
    // The rebuild must arrive at the same count again, without adding to the earlier one.
    c.apply();
    EXPECT_EQ(c.settings->countBlock->text(), "58");
}

// The step is written directly to Data because the panel refuses such values; the builder has to
// cope with them by itself. An image side of 5 with a step of 6 gives 5 / 6 = 0 cells.
TEST_F(ConstructorGrid, NoBlocksForAStepOfZeroOrAnImageSmallerThanTheStep) {
    struct Case {
        int step;
        int width, height;
    };
    for (const Case k : {Case{0, 60, 40}, Case{-3, 60, 40}, Case{6, 5, 40}, Case{6, 60, 5}}) {
        Data::maxStepPixels = k.step;
        engine::RgbaImage img = blankImage(k.width, k.height);
        // Every pixel is opaque, so an empty grid cannot be put down to transparent samples.
        for (int y = 0; y < k.height; ++y)
            for (int x = 0; x < k.width; ++x) paint(img, x, y, {0, 255, 0, 255});
        ConstructorScene c(source(img));
        EXPECT_EQ(c.art->childCount(), 0u) << k.step << " " << k.width << "x" << k.height;
        EXPECT_EQ(c.settings->countBlock->text(), "0");
    }
}

TEST_F(ConstructorGrid, ThreeColoursEnteredKeepTheGridToNumbersOneToThree) {
    engine::RgbaImage img = blankImage(60, 40);
    const std::array<std::array<std::uint8_t, 4>, 6> colours{
        {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}};
    // Each column of cells gets one colour; columns 6 to 9 repeat the first four.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) paint(img, x, y, colours[(x / 6) % 6]);
    ConstructorScene c(source(img));
    std::set<int> before;
    for (Block* b : c.blocks()) before.insert(b->number);
    EXPECT_EQ(before, (std::set<int>{1, 2, 3, 4, 5, 6}));

    c.settings->countNumbers->setText("3");
    c.apply();
    std::set<int> after;
    for (Block* b : c.blocks()) after.insert(b->number);
    EXPECT_EQ(after, (std::set<int>{1, 2, 3}));
    // Colours beyond the limit share the numbers that remain; their blocks are not dropped.
    EXPECT_EQ(c.blocks().size(), 60u);
    EXPECT_EQ(Data::maxNumbers, 3);
}

// An empty field keeps the stored setting and is not refused. Numbers and positions are compared
// in child order, so a reordered grid would fail as well.
TEST_F(ConstructorGrid, ApplyingWithEmptyFieldsRebuildsTheSameGrid) {
    ConstructorScene c(source(sampledGrid()));
    std::vector<std::pair<int, engine::Vec3>> before;
    for (Block* b : c.blocks()) before.push_back({b->number, b->transform().position()});
    for (auto* field : {c.settings->countNumbers, c.settings->step, c.settings->h, c.settings->s, c.settings->v})
        field->setText("");
    c.apply();
    std::vector<std::pair<int, engine::Vec3>> after;
    for (Block* b : c.blocks()) after.push_back({b->number, b->transform().position()});
    EXPECT_EQ(after, before);
}

TEST_F(ConstructorGrid, TwoAppliesBeforeTheRebuildMakeOneGrid) {
    ConstructorScene c(source(sampledGrid()));
    c.settings->UpdateImage();
    // Three frames are less than the rebuild's delay, so the second apply arrives while the first
    // is still pending. Two builds on top of each other would leave 120 blocks.
    c.h.frames(3);
    c.apply();
    EXPECT_EQ(c.art->childCount(), 60u);
}

TEST_F(ConstructorGrid, SettingsThatMakeNoSenseAreRefusedAndNothingIsRebuilt) {
    struct Case {
        int field;  // 0 colours, 1 step, 2 hue, 3 saturation, 4 value
        const char* text;
    };
    // Besides zero and negative values, these cover text that is no whole number, a number
    // followed by a letter, which must not pass as 3, and a value too large for a 32-bit int.
    const Case cases[] = {{0, "0"}, {0, "-2"}, {1, "0"}, {1, "-6"}, {2, "0"}, {3, "0"},
                          {4, "-1"}, {0, "-"}, {1, "3a"}, {2, "1.5"}, {4, "99999999999"}};
    ConstructorScene c(source(sampledGrid()));
    engine::InputField* fields[] = {c.settings->countNumbers, c.settings->step, c.settings->h, c.settings->s,
                                    c.settings->v};
    // Kept to recognise the old grid by identity. A step of 3 would also yield 60 blocks from this
    // image, as only its samples at multiples of 6 are opaque, so the count alone could not reveal
    // a rebuild.
    engine::SceneObject* firstBlock = &c.art->child(0);
    for (const Case& k : cases) {
        for (auto* field : fields) field->setText("");
        c.settings->step->setText("3");  // a good value beside the bad one is not stored either
        // Set after the good step, so that a bad step replaces it in the cases that test the step
        // itself.
        fields[k.field]->setText(k.text);
        c.apply();
        EXPECT_NE(c.message().find("Nothing was rebuilt"), std::string::npos) << k.text << ": " << c.message();
        EXPECT_EQ(&c.art->child(0), firstBlock) << k.text;  // the old grid stays
        EXPECT_EQ(c.art->childCount(), 60u);
        EXPECT_EQ(Data::maxNumbers, 14);
        EXPECT_EQ(Data::maxStepPixels, 6);
        EXPECT_EQ(Data::h, 8);
        EXPECT_EQ(Data::s, 2);
        EXPECT_EQ(Data::v, 2);
    }
}

TEST_F(ConstructorGrid, AGoodApplyStoresTheSettingsAndRebuildsWithThem) {
    ConstructorScene c(source(sampledGrid()));
    c.settings->step->setText("12");
    c.apply();
    EXPECT_EQ(Data::maxStepPixels, 12);
    // 60 / 12 gives 5 columns and 40 / 12 gives 3 rows. Multiples of 12 are also multiples of 6,
    // so each sample hits a painted pixel.
    EXPECT_EQ(c.art->childCount(), 15u);  // 5 x 3 cells, every sample opaque
    EXPECT_EQ(c.settings->countBlock->text(), "15");
    EXPECT_EQ(c.message(), "");
}
