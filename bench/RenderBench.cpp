// Drawing a full-size art: 256 x 256 numbered blocks on a 1080 x 2340 headless screen.
//
// Our frame (cull, batch, draw through SceneRenderer) next to a bare batched
// SDL_RenderGeometry call of the same 65,536 rectangles from a vertex array
// built beforehand, in the same run. Zoomed out every block is visible and the
// numbers are too small to draw; zoomed in about 20 x 43 blocks and their
// numbers are visible.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "Scenes/GameScenes.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Data.h"
#include "Scripts/Save/DataManager.h"
#include "bench/BenchArt.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/platform/Prefs.h"
#include "support/HeadlessApp.h"

namespace {

using namespace engine;

constexpr int kSide = 256;
constexpr int kWidth = 1080, kHeight = 2340;
constexpr float kBlockSide = 0.95f;  // the hairline gap between blocks

// Camera size that shows `columns` blocks across the screen.
float sizeForColumns(float columns) { return columns * 0.5f * kHeight / kWidth; }

// A level-like scene: an art object with one block per cell, each with its colour number as a child text.
struct ArtScene {
    ArtScene() {
        auto created = RenderDevice::createHeadless(kWidth, kHeight);
        device = std::move(created.device);
        graphics.loadFont(TESSERA_SOURCE_RESOURCES "/fonts/DejaVuSans.ttf");
        renderer = std::make_unique<SceneRenderer>(graphics, *device);
        manager.registerScene("Level", [](Scene&) {});
        scene = &manager.loadSceneNow("Level");
        SceneObject& cameraObject = scene->createObject("Main Camera");
        cameraObject.transform().setPosition({kSide * 0.5f, kSide * 0.5f, -10});
        camera = &cameraObject.addComponent<Camera>();
        SceneObject& art = scene->createObject("17");
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                SceneObject& block = scene->createObject("Block", &art);
                block.transform().setLocalPosition({x + 0.5f, y + 0.5f, 0});
                const int number = 1 + (x * 7 + y * 3) % 14;
                const float grey = 0.6f + 0.03f * static_cast<float>(number % 10);
                block.addComponent<SpriteRenderer>(Sprite::solidSquare(kBlockSide), Color{grey, grey, grey, 1});
                SceneObject& label = scene->createObject("Number", &block);
                label.addComponent<TextLabel>(std::to_string(number), Color{0.2f, 0.2f, 0.2f, 1}, 0.45f);
            }
        scene->runStarts();
    }

    std::unique_ptr<RenderDevice> device;
    Graphics graphics;
    std::unique_ptr<SceneRenderer> renderer;
    SceneManager manager;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

// Frames of the art at a zoom showing `columns` blocks across; `whole` draws each frame whole (the screen otherwise
// keeps last frame's pixels and, the view being still, draws nothing again).
void drawArt(benchmark::State& state, float columns, bool whole = false) {
    ArtScene art;
    if (!art.device) {
        state.SkipWithError("no headless device");
        return;
    }
    art.camera->setOrthographicSize(sizeForColumns(columns));
    art.renderer->render(*art.scene);  // warm up: glyphs rasterised, buffers sized
    for (auto _ : state) {
        if (whole) art.device->context().redrawEverything();
        art.renderer->render(*art.scene);
        art.device->present();
    }
    const auto& stats = art.renderer->stats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.counters["drawCalls"] = stats.drawCalls;
}

void BM_RenderArtZoomedOut(benchmark::State& state) { drawArt(state, kSide * 1.02f); }
void BM_RenderArtZoomedIn(benchmark::State& state) { drawArt(state, 20); }
void BM_RenderArtZoomedOutWhole(benchmark::State& state) { drawArt(state, kSide * 1.02f, true); }
void BM_RenderArtZoomedInWhole(benchmark::State& state) { drawArt(state, 20, true); }

// The same rectangles, zoomed out, as one SDL_RenderGeometry call from a ready vertex array.
void BM_BareGeometryZoomedOut(benchmark::State& state) {
    auto created = RenderDevice::createHeadless(kWidth, kHeight);
    if (!created.device) {
        state.SkipWithError(created.error.c_str());
        return;
    }
    SDL_Renderer* sdl = created.device->context().sdl();
    const float scale = kHeight / (2 * sizeForColumns(kSide * 1.02f));
    const float left = kSide * 0.5f - kWidth * 0.5f / scale, top = kSide * 0.5f + kHeight * 0.5f / scale;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int number = 1 + (x * 7 + y * 3) % 14;
            const auto grey = static_cast<Uint8>(255 * (0.6f + 0.03f * static_cast<float>(number % 10)));
            const SDL_Color c{grey, grey, grey, 255};
            const float h = kBlockSide * 0.5f, cx = x + 0.5f, cy = y + 0.5f;
            const float x0 = (cx - h - left) * scale, x1 = (cx + h - left) * scale;
            const float y0 = (top - (cy + h)) * scale, y1 = (top - (cy - h)) * scale;
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({{x0, y0}, c, {0, 0}});
            vertices.push_back({{x1, y0}, c, {1, 0}});
            vertices.push_back({{x1, y1}, c, {1, 1}});
            vertices.push_back({{x0, y1}, c, {0, 1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 49, 77, 121, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl);
    }
}

// A headless App's options at the table's screen size, on `resources`, preferences in SQLite in `dir`.
engine::AppOptions programOptions(const testing_support::TempDir& dir, const bench::BenchResources& resources) {
    engine::AppOptions o = testing_support::headlessOptions(dir.path());
    o.inMemoryPrefs = false;
    o.resourcesDir = resources.path().string();
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    return o;
}

// The real level scene on the 256 x 256 bench art at the controller's closest zoom, whole frames
// (logic, physics, drawing of the art and the interface): the table's zoomed-in lines, for profiling.
// `pan` moves the camera by that many screen pixels ahead of each frame (0: a still view, whose
// frames reuse last frame's pixels; else every tile is drawn again).
void levelFramesZoomedIn(benchmark::State& state, float pan) {
    bench::BenchResources resources;
    resources.addArt("256", 256);
    testing_support::TempDir dir;
    testing_support::HeadlessApp h(programOptions(dir, resources));
    Data::currenNuber = 1;
    h.app().services().prefs().setString("level", "256");
    h.app().scenes().registerScene("Level", buildLevelScene);
    h.app().scenes().registerScene("Menu", [](Scene&) {});
    h.app().scenes().loadSceneNow("Level");
    auto loading = [&] { return h.scene().findByPath("Loading Canvas/Loading")->activeSelf(); };
    auto* data = h.scene().findWithTag("art")->getComponent<DataManager>();
    for (int i = 0; i < 2000 && (!data->loaded() || loading()); ++i) h.frames(1);
    auto* camera = h.scene().find("Main Camera")->getComponent<Camera>();
    camera->setOrthographicSize(0.4f);
    h.frames(30);
    const float step = pan * 2 * 0.4f / kHeight;
    for (auto _ : state) {
        if (pan != 0) {
            const Vec3 p = camera->transform().position();
            camera->transform().setPosition({p.x + step, p.y, p.z});
        }
        h.frames(1);
    }
}

void BM_LevelFrameZoomedIn(benchmark::State& state) { levelFramesZoomedIn(state, 0); }
void BM_LevelFrameZoomedInPanning(benchmark::State& state) { levelFramesZoomedIn(state, 1); }

// The real gallery on 40 generated 96 x 96 arts, listing its cards and scrolling: the table's gallery line, for profiling.
void BM_GalleryFrames(benchmark::State& state) {
    bench::BenchResources resources;
    for (int i = 1; i <= 40; ++i) resources.addArt(std::to_string(i), 96);
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::TempDir dir;
        testing_support::HeadlessApp h(programOptions(dir, resources));
        registerGameScenes(h.app().scenes());
        if (!h.app().start()) return state.SkipWithError("the gallery did not start");
        h.frames(1);
        h.app().input().movePointer({540, 1200});
        state.ResumeTiming();
        for (int i = 0; i < 360; ++i) {
            if (i >= 30) h.app().input().addWheel(-0.3f);
            h.frames(1);
        }
    }
}

}  // namespace

BENCHMARK(BM_LevelFrameZoomedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameZoomedInPanning)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGeometryZoomedOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderArtZoomedOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderArtZoomedIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderArtZoomedOutWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderArtZoomedInWhole)->Unit(benchmark::kMillisecond);
