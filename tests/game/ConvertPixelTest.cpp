// The constructor's colour quantiser: snapping, palette growth, the full palette.
#include <gtest/gtest.h>

#include "Edit/Scripts/Pixels/ConvertPixel.h"
#include "Scripts/Data.h"

using engine::Color;

namespace {

engine::RgbaImage onePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // One row of one pixel, four bytes in r, g, b, a order, so coordinates (0, 0) always hit it.
    return engine::RgbaImage{1, 1, {r, g, b, a}};
}

struct DefaultSettings : ::testing::Test {
    void SetUp() override {
        // These are step counts: hue snaps to eighths of the circle, saturation and value to
        // halves. The expected colours below hold only for them.
        Data::h = 8;
        Data::s = 2;
        Data::v = 2;
        Data::maxNumbers = 14;
    }
    // Puts the defaults back for whichever test runs next, since one test lowers the palette
    // limit.
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(DefaultSettings, SnapsColoursToTheHueSaturationValueGrid) {
    // Orange (1, 0.5, 0) has hue 1/12; times 8 is 0.67, which rounds to 1, so the hue becomes 45
    // degrees and green 0.75. Exact halves go to the even step: value 0.25 gives 0.5 and falls to
    // 0, while 0.75 gives 1.5 and rises to 2, full brightness.
    struct Case {
        Color in, out;
    } cases[] = {
        {{1, 0, 0, 1}, {1, 0, 0, 1}},
        {{1, 0.5f, 0, 1}, {1, 0.75f, 0, 1}},
        {{0.2f, 0.4f, 0.9f, 1}, {0, 0.25f, 1, 1}},
        {{1, 0, 0.1f, 1}, {1, 0, 0, 1}},        // a hue just below 1 is red again
        {{1, 0.75f, 0.75f, 1}, {1, 1, 1, 1}},   // saturation 0.25 rounds down to 0
        {{0.25f, 0.25f, 0.25f, 1}, {0, 0, 0, 1}},
        {{0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}},
        {{0.75f, 0.75f, 0.75f, 1}, {1, 1, 1, 1}},
    };
    ConvertPixel q;
    for (auto& c : cases) {
        const Color got = q.QuantizeColor(c.in);
        EXPECT_FLOAT_EQ(got.r, c.out.r) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_FLOAT_EQ(got.g, c.out.g) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_FLOAT_EQ(got.b, c.out.b) << c.in.r << "," << c.in.g << "," << c.in.b;
        EXPECT_EQ(got.a, 1.0f);
    }
}

TEST_F(DefaultSettings, TransparentPixelsLeaveThePaletteAndNumberAlone) {
    ConvertPixel q;
    q.GetColorPixel(0, 0, onePixel(0, 0, 255, 255));
    ASSERT_EQ(q.saveColors.size(), 1u);
    // Half alpha counts as transparent just as zero does. The red offered here is new, so it would
    // add a second entry if it were taken.
    for (std::uint8_t alpha : {std::uint8_t(128), std::uint8_t(0)}) {
        const Color got = q.GetColorPixel(0, 0, onePixel(255, 0, 0, alpha));
        EXPECT_EQ(got, (Color{1, 1, 1, 0}));
        EXPECT_EQ(q.saveColors.size(), 1u);
        EXPECT_EQ(q.currentNumber, 0);
    }
}

TEST_F(DefaultSettings, PaletteGrowsFirstComeFirstServedAndKnownColoursKeepTheirIndex) {
    ConvertPixel q;
    q.GetColorPixel(0, 0, onePixel(255, 0, 0, 255));
    EXPECT_EQ(q.currentNumber, 0);
    q.GetColorPixel(0, 0, onePixel(0, 0, 255, 255));
    EXPECT_EQ(q.currentNumber, 1);
    q.GetColorPixel(0, 0, onePixel(250, 2, 3, 255));  // snaps to red again
    EXPECT_EQ(q.currentNumber, 0);
    EXPECT_EQ(q.saveColors.size(), 2u);
}

TEST_F(DefaultSettings, FullPaletteGivesTheNearestColourAndTheEarlierOneOnATie) {
    // Two entries fill the palette, so the third colour has to borrow one.
    Data::maxNumbers = 2;
    ConvertPixel q;
    q.GetColorPixel(0, 0, onePixel(0, 0, 0, 255));        // black, index 0
    q.GetColorPixel(0, 0, onePixel(255, 255, 255, 255));  // white, index 1
    // 77 / 255 is 0.302; times 2 and rounded it is 1 step, or 0.5.
    const Color grey = q.GetColorPixel(0, 0, onePixel(77, 77, 77, 255));  // snaps to 0.5 grey: as far from both
    EXPECT_EQ(grey, (Color{0, 0, 0, 1}));
    EXPECT_EQ(q.currentNumber, 0);
    // This snaps to (1, 0.875, 0.5), a short way from white and a long way from black.
    const Color pale = q.GetColorPixel(0, 0, onePixel(255, 255, 128, 255));  // pale yellow: nearer white
    EXPECT_EQ(pale, (Color{1, 1, 1, 1}));
    EXPECT_EQ(q.currentNumber, 1);
    EXPECT_EQ(q.saveColors.size(), 2u);
}

TEST_F(DefaultSettings, PixelRowsCountFromTheBottom) {
    // The bytes are stored top row first, so y = 0 has to read the second row.
    engine::RgbaImage img{1, 2, {255, 0, 0, 255, /* bottom row: */ 0, 0, 255, 255}};
    ConvertPixel q;
    EXPECT_EQ(q.GetColorPixel(0, 0, img), (Color{0, 0.25f, 1, 1}));  // pure blue snaps to hue 5/8
    EXPECT_EQ(q.GetColorPixel(0, 1, img), (Color{1, 0, 0, 1}));
}
