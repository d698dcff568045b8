// A headless 100 x 50 screen showing one scene with one camera of size 0.5 (50 pixels a unit,
// x from -1 to 1 and y from -0.5 to 0.5, black background), for the drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace testing_support {

class HeadlessScreen : public ::testing::Test {
public:
    using Pixel = std::array<std::uint8_t, 4>;

protected:
    void SetUp() override {
        auto created = engine::RenderDevice::createHeadless(100, 50);
        ASSERT_TRUE(created.device) << created.error;
        device = std::move(created.device);
        ASSERT_TRUE(graphics.loadFont(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf"));
        renderer = std::make_unique<engine::SceneRenderer>(graphics, *device);
        manager.registerScene("S", [](engine::Scene& s) {
            engine::SceneObject& cam = s.createObject("Main Camera");
            cam.transform().setPosition({0, 0, -10});
            engine::Camera& camera = cam.addComponent<engine::Camera>();
            camera.setOrthographicSize(0.5f);
            camera.setBackgroundColor({0, 0, 0, 1});
        });
        scene = &manager.loadSceneNow("S");
        scene->runStarts();
    }

    // Starts what was added, draws the scene and reads the screen back.
    engine::RgbaImage frame() {
        scene->runStarts();
        renderer->render(*scene);
        auto image = device->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : engine::RgbaImage{};
    }

    // The pixel at (x, y), y counted from the bottom row.
    static Pixel at(const engine::RgbaImage& image, int x, int yFromBottom) {
        auto p = image.at(x, image.height - 1 - yFromBottom);
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<engine::RenderDevice> device;
    engine::Graphics graphics;
    std::unique_ptr<engine::SceneRenderer> renderer;
    engine::SceneManager manager;
    engine::Scene* scene = nullptr;
};

}  // namespace testing_support
