/*
 * Checks whole frames drawn on a 100 x 50 headless screen: what cameras and overlays leave in the
 * pixels, in which order they draw, and how a frame is saved as PNG. Tests change the scene or add
 * painter callbacks first, since these take effect only when the next frame is rendered. The last
 * two tests use no scene and check that a device that cannot be created comes back empty with an
 * error text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessScreen.h"

using namespace engine;

namespace {

using HeadlessScreenTest = testing_support::HeadlessScreen;
using Pixel = testing_support::HeadlessScreen::Pixel;

}  // namespace

TEST_F(HeadlessScreenTest, ScreenSizeReachesCamerasAndPixelsReadTopRowFirst) {
    EXPECT_EQ(device->width(), 100);
    EXPECT_EQ(device->height(), 50);
    EXPECT_TRUE(device->headless());
    Camera& camera = *scene->find("Main Camera")->getComponent<Camera>();
    // The view is 2 x 1 world units, 50 pixels a unit, so the right edge is at x = 1. A camera
    // unaware of the screen's 2:1 shape would give another value.
    EXPECT_NEAR(camera.screenToWorld({100, 50, 0}).x, 1.0f, 1e-5f);

    SceneObject& top = scene->createObject("Top");
    top.transform().setPosition({0, 0.25f, 0});
    // Centred at y = 0.25 and half a unit high, the sprite covers y 0..0.5, exactly the upper half
    // of the view.
    top.transform().setLocalScale({2, 0.5f, 1});
    top.addComponent<SpriteRenderer>(Sprite::solidSquare(), Color{0, 1, 0, 1});
    const RgbaImage image = frame();
    EXPECT_EQ(image.at(50, 5)[1], 255);  // row 5 from the top: the green upper half
    EXPECT_EQ(image.at(50, 45)[1], 0);   // the lower half shows the black background
    EXPECT_EQ(renderer->stats().sprites, 1);
}

TEST_F(HeadlessScreenTest, CamerasDrawByDepthAndTheOverlayComesLast) {
    SceneObject& second = scene->createObject("Overlay Camera");
    second.transform().setPosition({0, 0, -10});
    Camera& front = second.addComponent<Camera>();
    front.setOrthographicSize(0.5f);
    front.setDepth(1);
    // This camera draws second because of its higher depth, so clearing here would wipe out the
    // main camera's picture.
    front.setClearFlags(Camera::Clear::Nothing);
    front.setCullingMask(1u << 5);
    SceneObject& block = scene->createObject("Block");
    block.setLayer(5);
    block.transform().setLocalScale({0.2f, 0.2f, 1});
    block.addComponent<SpriteRenderer>(Sprite::solidSquare(), Color{1, 0, 0, 1});
    // The main camera (depth 0) draws all but layer 5 and clears; the front one adds layer 5 on top.
    scene->find("Main Camera")->getComponent<Camera>()->setCullingMask(~(1u << 5));

    renderer->overlay = [](Painter& p) {
        p.fillRect({0, 0, 10, 10}, {0, 0, 1, 1});                // bottom-left corner
        p.fillRoundedRect({80, 30, 20, 20}, 8, {1, 1, 0, 1});     // top-right, corners cut
    };
    const RgbaImage image = frame();
    EXPECT_EQ(at(image, 50, 25), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(image, 5, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(at(image, 90, 40), (Pixel{255, 255, 0, 255}));
    // The corner's circle is centred at (92, 42) with radius 8. This pixel's centre, (99.5, 49.5),
    // is about 10.6 away, so it stays black.
    EXPECT_EQ(at(image, 99, 49), (Pixel{0, 0, 0, 255}));  // outside the rounded corner
    EXPECT_EQ(renderer->stats().cameras, 2);
}

TEST_F(HeadlessScreenTest, SceneOverlaysPaintClippedTextAfterTheWorld) {
    RenderWorld& world = *graphics.worldFor(*scene);
    Vec2 measured;
    // The callback runs inside frame(), not here, so measured is filled in only after the first
    // frame. It is captured by reference and must outlive the overlay's last use.
    const auto id = world.addOverlay(0, [&](Painter& p) {
        measured = p.measureText("Shop", 20);
        p.pushClip({0, 0, 50, 50});
        p.fillRect({0, 0, 100, 50}, {1, 1, 1, 1});  // only the left half survives the clip
        // The clip has to go before the text is drawn, because the text's box starts at x = 50,
        // where the clip ends.
        p.popClip();
        p.drawText("Shop", {50, 0, 50, 50}, TextStyle{20, {1, 0, 0, 1}});
    });
    RgbaImage image = frame();
    EXPECT_EQ(at(image, 25, 25), (Pixel{255, 255, 255, 255}));
    EXPECT_GT(measured.x, 20);
    EXPECT_GT(measured.y, 15);
    int red = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x) red += at(image, x, y) == Pixel{255, 0, 0, 255};
    EXPECT_GT(red, 20);

    world.removeOverlay(id);
    image = frame();
    EXPECT_EQ(at(image, 25, 25), (Pixel{0, 0, 0, 255}));
}

TEST_F(HeadlessScreenTest, ScreenshotWritesTheFrameAsPng) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() / ("tessera-shot-" + std::to_string(::getpid()) + ".png");
    renderer->render(*scene);
    std::string error;
    ASSERT_TRUE(device->screenshot(path.string(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator stop C++ from reading this line as a
    // function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = Png::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);
    EXPECT_EQ((Pixel{image->pixels[0], image->pixels[1], image->pixels[2], image->pixels[3]}), (Pixel{0, 0, 0, 255}));
    std::filesystem::remove(path);
    EXPECT_FALSE(device->screenshot("/nonexistent-dir/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST(RenderDeviceTest, AMissingDisplayIsReportedNotFatal) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // The value is copied because the setenv below may invalidate the pointer from getenv;
    // afterwards old only tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    auto created = RenderDevice::createWindow("Tessera", 320, 240);
    // The environment is shared by the whole process, so it is restored before the checks. A
    // variable that was unset is removed again, not left as an empty string.
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_FALSE(created.device);
    EXPECT_NE(created.error.find("display"), std::string::npos) << created.error;
}

TEST(RenderDeviceTest, HeadlessRefusesImpossibleSizes) {
    auto created = RenderDevice::createHeadless(0, 100);
    EXPECT_FALSE(created.device);
    EXPECT_FALSE(created.error.empty());
}
