/*
 * Draws small scenes through a camera into an off-screen 150 x 150 target, reads the pixels back
 * and compares them with values worked out by hand. The fixture builds the camera and target for
 * each test; the test then adds objects, calls capture() and probes the image with at(). Because
 * the background is fully transparent, alpha tells drawn pixels from untouched ones. The last test
 * needs no scene and checks only which target sizes are refused.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "support/FontScene.h"

using namespace engine;

namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr int kCaptureLayer = 8;

// A scene with a capture camera seeing 3 x 3 world units (50 pixels a unit on 150 x 150) and nothing else.
class CaptureTest : public testing_support::FontScene {
protected:
    void SetUp() override {
        FontScene::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would go on and use scene.
        if (HasFatalFailure()) return;
        SceneObject& cameraObject = scene->createObject("RenderCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<Camera>();
        camera->setBackgroundColor({0, 0, 0, 0});
        camera->setOrthographicSize(1.5f);
        camera->setCullingMask(1u << kCaptureLayer);
        target = RenderTarget::create(150, 150);
        ASSERT_TRUE(target);
        scene->runStarts();
    }

    // A unit square of this colour centred at (x, y) on the capture layer.
    SceneObject& square(Vec3 at, Color color, int layer = kCaptureLayer, float side = 1) {
        SceneObject& o = scene->createObject("Block");
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<SpriteRenderer>(Sprite::solidSquare(side), color);
        return o;
    }

    RgbaImage capture() {
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns an image. If reading fails, the test is marked failed and the
        // caller gets a default image.
        EXPECT_TRUE(camera->renderOnce(*target));
        auto image = target->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : RgbaImage{};
    }

    // The pixel at (x, y) counted from the bottom-left, like screen points.
    static Pixel at(const RgbaImage& image, int x, int y) {
        // Image rows are stored from the top, so y is flipped: y = 0 reads row 149 and y = 51
        // reads row 98.
        auto p = image.at(x, image.height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }

    Camera* camera = nullptr;
    std::shared_ptr<RenderTarget> target;
};

}  // namespace

TEST_F(CaptureTest, CapturesTwoSquaresOnTransparentBlackAndRoundTripsThroughPng) {
    square({-1, 0, 0}, {1, 0, 0, 1});
    square({1, 0, 0}, {0.2f, 0.4f, 1, 1});
    const RgbaImage image = capture();
    ASSERT_EQ(image.width, 150);
    ASSERT_EQ(image.height, 150);
    // Left square: x 0..50, y 50..100 in pixels; right square: x 100..150.
    EXPECT_EQ(at(image, 25, 75), (Pixel{255, 0, 0, 255}));
    // One pixel in from the square's corner at (0, 50), so a square drawn two pixels too far right
    // or up would miss it.
    EXPECT_EQ(at(image, 1, 51), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 125, 75), (Pixel{51, 102, 255, 255}));
    for (auto [x, y] : {std::pair{75, 75}, {25, 20}, {125, 130}, {0, 0}, {149, 149}}) EXPECT_EQ(at(image, x, y), (Pixel{0, 0, 0, 0})) << x << "," << y;

    // Stored as a thumbnail would be: PNG, then Base64, and back.
    auto png = target->encodePng();
    ASSERT_TRUE(png);
    auto bytes = Base64::decode(Base64::encode(*png));
    ASSERT_TRUE(bytes);
    auto decoded = Png::decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 150);
    // PNG is lossless and nothing is drawn between capture() and encodePng(), so the bytes must
    // match exactly.
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST_F(CaptureTest, TranslucentColourKeepsItsOwnValueOnATransparentBackground) {
    square({0, 0, 0}, {0, 1, 0, 0.5f});
    const Pixel p = at(capture(), 75, 75);
    EXPECT_EQ(p[0], 0);
    // Plain blending onto transparent black would give 0.5 x 255, about 128. Reading 255 shows
    // that the transparency is held in alpha alone.
    EXPECT_NEAR(p[1], 255, 2);  // not darkened towards the black of the background
    EXPECT_EQ(p[2], 0);
    EXPECT_NEAR(p[3], 128, 1);
}

TEST_F(CaptureTest, DrawsOnlyLayersInTheCullingMaskAndOnlyActiveObjects) {
    square({-1, 0, 0}, {1, 0, 0, 1}, /*layer=*/0);
    SceneObject& hidden = square({1, 0, 0}, {0, 0, 1, 1});
    hidden.setActive(false);
    RgbaImage image = capture();
    EXPECT_EQ(at(image, 25, 75), (Pixel{0, 0, 0, 0}));   // layer 0 is not in the mask
    EXPECT_EQ(at(image, 125, 75), (Pixel{0, 0, 0, 0}));  // inactive

    hidden.setActive(true);
    // With both obstacles lifted, the same two squares must appear, which proves that the blanks
    // above came from the mask and the active flag and not from wrong positions.
    camera->setCullingMask(0xFFFFFFFFu);
    image = capture();
    EXPECT_EQ(at(image, 25, 75), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 125, 75), (Pixel{0, 0, 255, 255}));
}

TEST_F(CaptureTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    square({0, 0, 0}, {1, 0, 0, 1}).getComponent<SpriteRenderer>()->setSortingOrder(5);
    square({0, 0, 0}, {0, 0, 1, 1});
    // Both squares cover this pixel and the blue one was created last, so drawing in creation
    // order would show blue.
    EXPECT_EQ(at(capture(), 75, 75), (Pixel{255, 0, 0, 255}));
}

TEST_F(CaptureTest, TintChangesAfterEnablingAreDrawn) {
    SpriteRenderer& block = *square({0, 0, 0}, {1, 1, 1, 1}).getComponent<SpriteRenderer>();
    block.setColor({0.3f, 0.3f, 0.3f, 1});
    // 0.3 x 255 is 76.5, which rounds to 77; a stale white tint would read 255.
    EXPECT_EQ(at(capture(), 75, 75), (Pixel{77, 77, 77, 255}));
    ComponentInfo info;
    block.describe(info);
    EXPECT_EQ(info.color, (Color{0.3f, 0.3f, 0.3f, 1}));
}

TEST_F(CaptureTest, TexturedSpriteIsMultipliedByItsTint) {
    // 2 x 1 texture: white on the left, half-grey on the right, drawn 2 x 1 world units.
    auto texture = Texture::fromPixels(2, 1, {255, 255, 255, 255, 128, 128, 128, 255});
    ASSERT_TRUE(texture);
    SceneObject& o = scene->createObject("Picture");
    o.setLayer(kCaptureLayer);
    o.addComponent<SpriteRenderer>(Sprite::fromTexture(texture, 1.0f), Color{1, 0, 0, 1});
    const RgbaImage image = capture();
    // At one texture pixel per unit the picture covers x 25..125, with the two texels meeting at
    // 75. Pixels 50 and 100 are the texel centres, well away from that seam, and 140 lies outside
    // the picture.
    const Pixel left = at(image, 50, 75);
    EXPECT_NEAR(left[0], 255, 1);  // SDL's software colour modulation may round 255 down by one
    EXPECT_EQ(left[1], 0);
    EXPECT_EQ(left[3], 255);
    const Pixel right = at(image, 100, 75);
    EXPECT_NEAR(right[0], 128, 2);
    EXPECT_EQ(right[1], 0);
    EXPECT_EQ(right[3], 255);
    EXPECT_EQ(at(image, 140, 75), (Pixel{0, 0, 0, 0}));
}

TEST_F(CaptureTest, WorldTextIsDrawnCentredInItsColourAndSkippedWhenTooSmall) {
    SceneObject& o = scene->createObject("Number");
    o.setLayer(kCaptureLayer);
    TextLabel& label = o.addComponent<TextLabel>("8", Color{0, 0, 1, 1}, 1.0f);
    const RgbaImage image = capture();
    int covered = 0, leftHalf = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            const Pixel p = at(image, x, y);
            if (p[3] == 0) continue;
            ++covered;
            leftHalf += x < 75;
            EXPECT_EQ(p[0], 0);
            EXPECT_EQ(p[2], 255);  // coverage changes alpha only, never the colour
        }
    EXPECT_GT(covered, 200);
    // The figure 8 has nearly equal halves. With 600 covered pixels, the left half may hold 200 to
    // 400 of them.
    EXPECT_NEAR(leftHalf, covered / 2, covered / 6);  // centred horizontally
    const Bounds bounds = label.worldBounds();
    EXPECT_NEAR(bounds.center.x, 0, 0.05f);
    EXPECT_GT(bounds.extents.y, 0.3f);

    // 0.05 world units is 2.5 pixels here: below a readable size, so nothing is drawn.
    label.setSize(0.05f);
    const RgbaImage tiny = capture();
    // Starting at 3 and stepping by 4 visits just the alpha bytes. ASSERT stops at the first drawn
    // pixel instead of reporting up to 22,500 failures.
    for (std::size_t i = 3; i < tiny.pixels.size(); i += 4) ASSERT_EQ(tiny.pixels[i], 0);
}

TEST_F(CaptureTest, DestroyingRenderersRemovesThemFromTheFrame) {
    SceneObject& block = square({0, 0, 0}, {1, 0, 0, 1});
    block.destroy();
    // The pending destruction is carried out before the capture, and block is not used after this
    // point.
    scene->flushDestroyed();
    EXPECT_EQ(at(capture(), 75, 75), (Pixel{0, 0, 0, 0}));
}

TEST(RenderTargetTest, RefusesSizesItCannotHold) {
    // Each pair has one bad side, so a refusal can be traced to that side: zero, negative, or one
    // over the limit.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {RenderTarget::kMaxSide + 1, 4}}) {
        std::string error;
        EXPECT_FALSE(RenderTarget::create(w, h, &error));
        EXPECT_FALSE(error.empty());
    }
}
