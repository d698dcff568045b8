// Cameras find what to draw through a grid of world boxes: moved, rescaled and far-away sprites.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"

using namespace engine;

namespace {

// The shared 100 x 50 screen, with a way to add red squares and read one pixel.
class CullingTest : public testing_support::HeadlessScreen {
protected:
    SceneObject& square(Vec3 at, float side, SceneObject* parent = nullptr) {
        SceneObject& o = scene->createObject("Square", parent);
        o.transform().setLocalPosition(at);
        o.transform().setLocalScale({side, side, 1});
        o.addComponent<SpriteRenderer>(Sprite::solidSquare(), Color{1, 0, 0, 1});
        return o;
    }
    Pixel pixel(int x, int yFromBottom) { return at(frame(), x, yFromBottom); }
};

constexpr testing_support::HeadlessScreen::Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255};

}  // namespace

TEST_F(CullingTest, SpriteMovedFromFarAwayIntoViewIsDrawn) {
    SceneObject& s = square({40, 0, 0}, 0.4f);
    EXPECT_EQ(pixel(50, 25), kBlack);
    s.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(pixel(50, 25), kRed);
    s.transform().setLocalPosition({-40, 30, 0});
    EXPECT_EQ(pixel(50, 25), kBlack);
}

TEST_F(CullingTest, SpriteBelowAMovedParentFollowsIt) {
    SceneObject& parent = scene->createObject("Parent");
    parent.transform().setLocalPosition({25, 0, 0});
    square({0, 0, 0}, 0.4f, &parent);
    EXPECT_EQ(pixel(50, 25), kBlack);
    parent.transform().setLocalPosition({0, 0, 0});
    EXPECT_EQ(pixel(50, 25), kRed);
}

TEST_F(CullingTest, ManySpritesRescaledAtOnceAreAllDrawnThatFrameAndAfter) {
    // A 20 x 20 art of tiny squares far to the right, then scaled and moved so it fills the view.
    SceneObject& art = scene->createObject("Art");
    art.transform().setLocalPosition({30, 0, 0});
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) square({-0.475f + 0.05f * i, -0.475f + 0.05f * j, 0}, 0.05f, &art);
    EXPECT_EQ(pixel(50, 25), kBlack);
    art.transform().setLocalPosition({0, 0, 0});
    art.transform().setLocalScale({2, 1, 1});
    EXPECT_EQ(pixel(2, 2), kRed);     // a corner square
    EXPECT_EQ(pixel(97, 47), kRed);   // the opposite corner
    EXPECT_EQ(pixel(50, 25), kRed);
    EXPECT_EQ(pixel(2, 2), kRed);     // and still after the grid has filed everything again
}
