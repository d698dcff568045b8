// Sprites drawn alike share one look in their world; a change to one sprite's sprite, order or
// inset shows on that sprite alone, and a look given up by its last sprite is taken by the next.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"

using namespace engine;

namespace {

// Two overlapping squares of side 0.5 on the 100 x 50 screen (50 pixels a unit): red at
// x = -0.1 (pixels 32.5 to 57.5) and green at x = 0.1 (42.5 to 67.5), drawn alike.
class SpriteLookTest : public testing_support::HeadlessScreen {
protected:
    void SetUp() override {
        HeadlessScreen::SetUp();
        red = &square(-0.1f, {1, 0, 0, 1});
        green = &square(0.1f, {0, 1, 0, 1});
    }
    SpriteRenderer& square(float x, Color color) {
        SceneObject& o = scene->createObject("Square");
        o.transform().setLocalPosition({x, 0, 0});
        return o.addComponent<SpriteRenderer>(Sprite::solidSquare(0.5f), color);
    }
    // The pixels across the middle row at the given columns.
    std::string row(std::initializer_list<int> columns) {
        const RgbaImage image = frame();
        std::string out;
        for (int x : columns) {
            const Pixel p = at(image, x, 25);
            out += p == Pixel{255, 0, 0, 255} ? 'R' : p == Pixel{0, 255, 0, 255} ? 'G' : p == Pixel{0, 0, 255, 255} ? 'B' : p == Pixel{0, 0, 0, 255} ? '.' : '?';
        }
        return out;
    }
    SpriteRenderer* red = nullptr;
    SpriteRenderer* green = nullptr;
};

}  // namespace

TEST_F(SpriteLookTest, AChangeToOneSpriteShowsOnItAlone) {
    // Columns: left of both, red alone (near its left edge), red alone, the overlap, green alone (near its right edge), right of both.
    const std::initializer_list<int> columns = {30, 34, 38, 50, 66, 70};
    ASSERT_EQ(row(columns), ".RRGG.");  // equal orders: the later sprite on top
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer&)> change;
        const char* shows;
    };
    const Case cases[] = {
        {"raised", [](SpriteRenderer& r) { r.setSortingOrder(1); }, ".RRRG."},
        {"shrunk to 0.2 (pixels 40 to 50)", [](SpriteRenderer& r) { r.setSprite(Sprite::solidSquare(0.2f)); }, "...GG."},
        {"inset by 4 pixels", [](SpriteRenderer& r) { r.setPixelInset(4); }, "..RGG."},
    };
    for (const Case& c : cases) {
        c.change(*red);
        EXPECT_EQ(row(columns), c.shows) << c.what;
        red->setSortingOrder(0);
        red->setSprite(Sprite::solidSquare(0.5f));
        red->setPixelInset(0);
        EXPECT_EQ(row(columns), ".RRGG.") << "back to the shared look after: " << c.what;
    }
}

TEST_F(SpriteLookTest, ALookGivenUpIsTakenByTheNextSpriteDrawnOtherwise) {
    red->setSortingOrder(3);  // a look of its own
    red->setEnabled(false);   // ... given up
    SpriteRenderer& blue = square(0.1f, {0, 0, 1, 1});
    blue.setSprite(Sprite::solidSquare(0.2f));  // pixels 50 to 60
    blue.setSortingOrder(2);
    EXPECT_EQ(row({30, 46, 55, 66}), ".GBG");
    red->setEnabled(true);  // order 3, on top of both again
    EXPECT_EQ(row({30, 34, 55, 66}), ".RRG");
    green->setSortingOrder(3);  // now the same look as red's; red, enabled again, was registered later and stays on top
    EXPECT_EQ(row({34, 50, 55, 66}), "RRRG");
    red->setSortingOrder(2);
    EXPECT_EQ(row({34, 50, 55, 66}), "RGGG");
}
