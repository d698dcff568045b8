// Memory made ready ahead of the first view of a whole world: the buffer that warms it, and the
// frames drawn with warmed buffers, which must be the frames drawn without.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/WarmBuffer.h"

using namespace engine;

namespace {

struct WarmCase {
    const char* name;
    std::size_t liveCapacity;  // room the live buffer has to begin with
    std::size_t count, capacity, budgetBytes;
    int calls;
    std::size_t liveSizeOnLastCall;  // what the live buffer holds at the last call (it is handed over only when empty)
    bool expectRoom;                 // the live buffer has room for `count` at the end
    std::size_t expectBudgetLeft;    // after the last call
};

void PrintTo(const WarmCase& c, std::ostream* os) { *os << c.name; }

class WarmBufferCases : public testing::TestWithParam<WarmCase> {};

TEST_P(WarmBufferCases, HandsOverTheWholeSizeAfterEnoughSlices) {
    const WarmCase& c = GetParam();
    std::vector<std::uint32_t> live;
    live.reserve(c.liveCapacity);
    WarmBuffer<std::uint32_t> warm;
    std::size_t budget = 0;
    for (int i = 0; i < c.calls; ++i) {
        if (i == c.calls - 1) live.assign(c.liveSizeOnLastCall, 7u);
        budget = c.budgetBytes;
        warm.warm(live, c.count, c.capacity, budget);
    }
    EXPECT_EQ(live.capacity() >= c.count, c.expectRoom);
    EXPECT_EQ(budget, c.expectBudgetLeft);
    EXPECT_EQ(live, std::vector<std::uint32_t>(c.liveSizeOnLastCall, 7u)) << "the live buffer's contents changed";
}

INSTANTIATE_TEST_SUITE_P(
    Slices, WarmBufferCases,
    testing::Values(
        // 100 elements of 4 bytes in slices of 40 bytes: ten calls write them, the tenth hands them over.
        WarmCase{"TenSlices", 0, 100, 125, 40, 10, 0, true, 0},
        // One call short of the whole size: the live buffer keeps its own small room.
        WarmCase{"OneSliceShort", 0, 100, 125, 40, 9, 0, false, 0},
        // The last slice is smaller than the budget: what is left of it is given back.
        WarmCase{"ShortLastSlice", 0, 10, 10, 24, 2, 0, true, 8},
        // Whole, but the live buffer holds a frame: nothing is swapped under it.
        WarmCase{"LiveNotEmpty", 0, 100, 125, 400, 1, 3, false, 0},
        // A live buffer that already has the room is left alone and no memory is written.
        WarmCase{"AlreadyRoomy", 200, 100, 125, 40, 3, 0, true, 40}),
    [](const testing::TestParamInfo<WarmCase>& info) { return std::string(info.param.name); });

TEST(WarmBuffer, HandsOverOnceTheLiveBufferIsEmptyAgain) {
    std::vector<int> live;
    WarmBuffer<int> warm;
    std::size_t budget = 1 << 20;
    live.push_back(1);
    warm.warm(live, 1000, 1000, budget);  // whole already, but live holds something
    EXPECT_LT(live.capacity(), 1000u);
    live.clear();
    budget = 0;  // nothing more to write: the spare is only handed over
    warm.warm(live, 1000, 1000, budget);
    EXPECT_GE(live.capacity(), 1000u);
    EXPECT_TRUE(live.empty());
}

// A headless 800 x 400 screen showing 400 x 200 squares of two pixels in many colours, a few of them
// numbered, with the camera switched off until show() (as a loading screen covers an art).
class WarmedScreen {
public:
    static constexpr int kColumns = 400, kRows = 200;

    WarmedScreen() {
        auto created = RenderDevice::createHeadless(800, 400);
        EXPECT_TRUE(created.device) << created.error;
        device_ = std::move(created.device);
        EXPECT_TRUE(graphics_.loadFont(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf"));
        renderer_ = std::make_unique<SceneRenderer>(graphics_, *device_);
        manager_.registerScene("S", [](Scene& s) {
            SceneObject& cam = s.createObject("Main Camera");
            cam.transform().setPosition({0, 0, -10});
            Camera& camera = cam.addComponent<Camera>();
            camera.setOrthographicSize(0.5f);
            camera.setBackgroundColor({0.1f, 0.1f, 0.1f, 1});
            for (int i = 0; i < kColumns; ++i)
                for (int j = 0; j < kRows; ++j) {
                    SceneObject& o = s.createObject("Square");
                    o.transform().setLocalPosition({-0.9975f + 0.005f * i, -0.4975f + 0.005f * j, 0});
                    o.transform().setLocalScale({0.0045f, 0.0045f, 1});
                    const Color c{static_cast<float>(i % 7) / 6, static_cast<float>(j % 5) / 4, static_cast<float>((i + j) % 3) / 2, 1};
                    o.addComponent<SpriteRenderer>(Sprite::solidSquare(), c);
                }
            for (int k = 0; k < 4; ++k) {
                SceneObject& n = s.createObject("Number");
                n.transform().setLocalPosition({-0.6f + 0.4f * k, 0, 0});
                n.addComponent<TextLabel>(std::to_string(k + 1), Color{1, 1, 1, 1}, 0.2f).setSortingOrder(1);
            }
        });
        scene_ = &manager_.loadSceneNow("S");
        camera().setEnabled(false);
        scene_->runStarts();
    }

    Camera& camera() { return *scene_->find("Main Camera")->getComponent<Camera>(); }
    Scene& scene() { return *scene_; }

    // Draws `frames` frames with the camera off, each ending as the App's frame does.
    void covered(int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer_->render(*scene_);
            device_->present();
        }
    }
    // Switches the camera on, draws a frame and reads it.
    RgbaImage show() {
        camera().setEnabled(true);
        return frame();
    }
    RgbaImage frame() {
        scene_->runStarts();
        renderer_->render(*scene_);
        auto image = device_->readPixels();
        EXPECT_TRUE(image);
        return image ? *image : RgbaImage{};
    }

private:
    std::unique_ptr<RenderDevice> device_;
    Graphics graphics_;
    std::unique_ptr<SceneRenderer> renderer_;
    SceneManager manager_;
    Scene* scene_ = nullptr;
};

TEST(RenderWarm, FramesAfterWarmingEqualFramesWithout) {
    // 80,000 squares are about 1.3 MB of buffers (a kept rectangle and a sort key each): the first covered frame
    // warms nothing (the world may still grow), the second part of them, the third all.
    WarmedScreen cold;
    const RgbaImage first = cold.show();
    SpriteRenderer& sprite = *cold.scene().find("Square")->getComponent<SpriteRenderer>();
    sprite.setColor({1, 1, 1, 1});
    const RgbaImage changed = cold.frame();
    ASSERT_NE(first.pixels, changed.pixels);
    for (const int coveredFrames : {1, 2, 3, 8}) {
        WarmedScreen warmed;
        warmed.covered(coveredFrames);
        EXPECT_EQ(warmed.show().pixels, first.pixels) << coveredFrames << " covered frames";
        warmed.scene().find("Square")->getComponent<SpriteRenderer>()->setColor({1, 1, 1, 1});
        EXPECT_EQ(warmed.frame().pixels, changed.pixels) << coveredFrames << " covered frames, then a square repainted";
    }
}

}  // namespace
