#include "bench/LevelProgramBench.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/LevelScene.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "Scripts/UI/Progress.h"
#include "bench/BenchApp.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "support/HeadlessApp.h"

namespace bench {
namespace {

constexpr int kWidth = BenchApp::kWidth, kHeight = BenchApp::kHeight;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kZoomedIn = 0.4f;  // the controller's closest zoom: about 20 x 44 blocks of a 256 x 256 art
const std::string kArt = "256";

// One level opening's frame times (see LevelSession::loadingFrames).
struct LoadingRun {
    std::vector<double> panelUp;
    double handOver = 0;
};

// A headless App showing the level on the bench art, preferences in SQLite in a temporary folder.
class LevelSession {
public:
    explicit LevelSession(const BenchResources& resources) {
        h_ = std::make_unique<testing_support::HeadlessApp>(BenchApp::options(dir_.path(), resources));
        BenchApp::openLevel(*h_, kArt);
    }

    engine::App& app() { return h_->app(); }
    engine::Scene& scene() { return *app().scene(); }
    engine::SceneObject& art() { return *scene().findWithTag("art"); }
    DataManager& dataManager() { return *art().getComponent<DataManager>(); }
    LoadPrefab& loadPrefab() { return *art().getComponent<LoadPrefab>(); }
    engine::Camera& camera() { return *scene().find("Main Camera")->getComponent<engine::Camera>(); }
    engine::RenderContext& screen() { return app().services().device()->context(); }
    bool loadingShown() { return scene().findByPath("Loading Canvas/Loading")->activeSelf(); }

    // One whole frame, as the App runs it; returns milliseconds.
    double frame() {
        return FrameTimes::time([&] { h_->frames(1); });
    }

    // One frame without drawing: input, starts, fixed steps with physics, updates, routines,
    // delayed calls, end-of-frame calls, destruction and the preference commit. Returns
    // milliseconds; `delayedMs` gets the share of the delayed and repeating calls.
    double logicFrame(double* delayedMs = nullptr) {
        return FrameTimes::time([&] {
            engine::App& a = app();
            a.input().beginFrame();
            engine::Time& clock = a.time();
            const int steps = clock.beginFrame(kFrameSeconds);
            engine::Scene& s = scene();
            s.runStarts();
            for (int i = 0; i < steps; ++i) {
                clock.setInFixedStep(true);
                s.runFixedUpdate();
                if (a.physics()) a.physics()->step();
                clock.setInFixedStep(false);
            }
            s.runUpdate();
            s.resumeRoutines();
            const double delayed = FrameTimes::time([&] { s.runDelayedCalls(); });
            if (delayedMs) *delayedMs = delayed;
            s.runLateUpdate();
            a.services().update(kFrameSeconds);
            s.flushDestroyed();
            a.services().prefs().endFrame();
            a.scenes().applyPendingLoad();
        });
    }

    // Frame times of a level opening: the frames that end with the loading panel
    // still up (the batch loader's frames, its finishing work included), then the
    // hand-over frame in which the panel goes and the whole art is drawn for the
    // first time. Later frames are ordinary level frames (the zoomed-out line).
    LoadingRun loadingFrames() {
        LoadingRun run;
        for (int i = 0; i < 2000 && (!dataManager().loaded() || loadingShown()); ++i) {
            const double t = frame();
            if (loadingShown()) run.panelUp.push_back(t);
            else run.handOver = t;
        }
        return run;
    }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<testing_support::HeadlessApp> h_;
};

// Times of n whole frames, `before` run ahead of each (outside the time).
std::vector<double> frames(LevelSession& level, int n, const std::function<void()>& before = {}) {
    std::vector<double> t;
    for (int i = 0; i < n; ++i) {
        if (before) before();
        t.push_back(level.frame());
    }
    return t;
}

// The screen rectangles of the blocks the camera sees, as one SDL vertex array.
struct Rectangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

Rectangles visibleBlocks(LevelSession& level) {
    Rectangles out;
    engine::RenderWorld* world = level.app().services().graphics().findWorld(level.scene());
    if (!world) return out;
    const engine::Camera& camera = level.camera();
    const engine::Vec3 c = camera.transform().position();
    const float halfH = camera.orthographicSize(), halfW = halfH * kWidth / kHeight;
    const float left = c.x - halfW, top = c.y + halfH, scale = kHeight / (2 * halfH);
    for (const engine::RenderWorld::SpriteSlot& s : world->sprites()) {
        if (!s.object || s.object->tag() != "block") continue;
        const engine::Affine2& m = s.object->transform().localToWorld();
        const engine::RenderWorld::SpriteLook& l = world->look(s);
        const float x0 = (m.a * l.x0 + m.tx - left) * scale, x1 = (m.a * l.x1 + m.tx - left) * scale;
        const float y0 = (top - (m.d * l.y1 + m.ty)) * scale, y1 = (top - (m.d * l.y0 + m.ty)) * scale;
        if (x1 < 0 || x0 > kWidth || y1 < 0 || y0 > kHeight) continue;
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.push_back({{x0, y0}, s.color, {0, 0}});
        out.vertices.push_back({{x1, y0}, s.color, {1, 0}});
        out.vertices.push_back({{x1, y1}, s.color, {1, 1}});
        out.vertices.push_back({{x0, y1}, s.color, {0, 1}});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return out;
}

// A bare batched draw: clear, one SDL_RenderGeometry call of ready vertices, present; median of n frames.
double bareDraw(const Rectangles& r, int n) {
    auto created = engine::RenderDevice::createHeadless(kWidth, kHeight);
    if (!created.device) return 0;
    SDL_Renderer* sdl = created.device->context().sdl();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    std::vector<double> t;
    for (int i = 0; i < n; ++i)
        t.push_back(FrameTimes::time([&] {
            SDL_SetRenderDrawColor(sdl, 240, 240, 240, 255);
            SDL_RenderClear(sdl);
            SDL_RenderGeometry(sdl, nullptr, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                               static_cast<int>(r.indices.size()));
            created.device->present();
        }));
    return FrameTimes::median(t);
}

// Writing every pixel of the screen once: the least any drawn frame costs.
double bareScreenFill(int n) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    std::vector<double> t;
    for (int i = 0; i < n; ++i) {
        t.push_back(FrameTimes::time([&] { std::fill(pixels.begin(), pixels.end(), 0xFF000000u + i); }));
        volatile std::uint32_t keep = pixels[static_cast<std::size_t>(i) % pixels.size()];
        (void)keep;
    }
    return FrameTimes::median(t);
}

// One linear pass over the art's (number, painted) pairs in a flat array, counting the unpainted blocks per number.
double bareCompletionPass(const LoadPrefab& loader, int n) {
    struct Entry {
        int number;
        bool fill;
    };
    std::vector<Entry> entries;
    for (const Block* b : loader.allBlock) entries.push_back({b->number, b->fill});
    std::vector<double> t;
    for (int i = 0; i < n; ++i) {
        int unpainted[16] = {};
        t.push_back(FrameTimes::time([&] {
            for (const Entry& e : entries) unpainted[e.number & 15] += e.fill ? 0 : 1;
        }));
        volatile int keep = unpainted[1];
        (void)keep;
    }
    return FrameTimes::median(t);
}

// The unpainted block of the current number nearest the screen centre.
Block* currentBlockNearCentre(LevelSession& level) {
    Block* best = nullptr;
    float bestDistance = 1e30f;
    const engine::Vec3 c = level.camera().transform().position();
    for (Block* b : level.loadPrefab().allBlock) {
        if (b->fill || b->number != Data::currenNuber) continue;
        const engine::Vec3 p = b->object().transform().position();
        const float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        if (d < bestDistance) bestDistance = d, best = b;
    }
    return best;
}

}  // namespace

void LevelProgramBench::run(BenchTable& table) {
    BenchResources resources;
    resources.addArt(kArt, 256);

    // Loading, twice: the worst frame, each frame at the lower of its two runs.
    // (One App at a time: the process has one App, so the first run's session goes before the second is made.)
    std::vector<std::vector<double>> loadRuns;
    std::vector<double> handOvers;
    {
        LevelSession first(resources);
        LoadingRun run = first.loadingFrames();
        loadRuns.push_back(std::move(run.panelUp));
        handOvers.push_back(run.handOver);
    }
    auto level = std::make_unique<LevelSession>(resources);
    {
        LoadingRun run = level->loadingFrames();
        loadRuns.push_back(std::move(run.panelUp));
        handOvers.push_back(run.handOver);
    }
    const std::vector<double> loading = FrameTimes::lowestPerFrame(loadRuns);
    const double handOver = std::min(handOvers[0], handOvers[1]);
    const bool built = level->art().childCount() == 65536;
    table.add({"Loading: worst frame of the batch loader (256x256, " + std::to_string(loading.size()) + " frames)",
               FrameTimes::max(loading), FrameTimes::median(loading), "ms", "median loading frame", 4, false, built});

    // Zoomed out: the whole art on screen, fitted to the width.
    frames(*level, 30);
    const double zoomedOut = FrameTimes::median(frames(*level, 60));
    const double zoomedOutFloor = bareDraw(visibleBlocks(*level), 30);
    table.add({"Level frame zoomed out, whole art (65,536 blocks)", zoomedOut, zoomedOutFloor, "ms",
               "bare SDL_RenderGeometry of the same rectangles + clear", 1.3, true, built});
    table.add({"Loading: hand-over frame (panel goes, whole art drawn)", handOver, zoomedOutFloor, "ms",
               "bare SDL_RenderGeometry of the same rectangles + clear", 1.3, true, built});
    // The screen keeps last frame's pixels and draws again only what changed, so a still view costs little;
    // this line draws the same frames whole, as a frame that changes everywhere does.
    const double zoomedOutWhole = FrameTimes::median(frames(*level, 60, [&] { level->screen().redrawEverything(); }));
    table.add({"Level frame zoomed out, drawn whole (nothing of the last frame kept)", zoomedOutWhole, zoomedOutFloor,
               "ms", "bare SDL_RenderGeometry of the same rectangles + clear", 1.3, true, built});

    // Zoomed in as far as the controller goes, centred.
    level->camera().setOrthographicSize(kZoomedIn);
    frames(*level, 30);
    const double zoomedIn = FrameTimes::median(frames(*level, 60));
    const std::size_t visible = visibleBlocks(*level).vertices.size() / 4;
    const double screenFill = bareScreenFill(60);
    table.add({"Level frame zoomed in (" + std::to_string(visible) + " blocks visible, still view)", zoomedIn, screenFill,
               "ms", "writing every screen pixel once", 1, false, built});
    // The same view panning a pixel a frame: every block moves, so every tile of the screen is drawn again.
    const engine::Vec3 centre = level->camera().transform().position();
    const float worldPerPixel = 2 * kZoomedIn / static_cast<float>(kHeight);
    long long redrawn = 0;
    int pan = 0;
    const double zoomedInPanning = FrameTimes::median(frames(*level, 60, [&] {
        redrawn += pan > 0 ? level->screen().lastRedrawnPixels() : 0;
        level->camera().transform().setPosition({centre.x + worldPerPixel * static_cast<float>(++pan), centre.y, centre.z});
    }));
    redrawn += level->screen().lastRedrawnPixels();
    level->camera().transform().setPosition(centre);
    frames(*level, 2);
    const long long redrawnPercent = redrawn * 100 / (60LL * kWidth * kHeight);
    table.add({"Level frame zoomed in, view panning a pixel a frame (" + std::to_string(redrawnPercent) + " % of pixels drawn)",
               zoomedInPanning, screenFill, "ms", "writing every screen pixel once", 1, false, built});

    // Logic and physics of a brush drag from a block of the current number, zoomed in.
    std::vector<double> idle;
    for (int i = 0; i < 60; ++i) idle.push_back(level->logicFrame());
    Block* first = currentBlockNearCentre(*level);
    std::vector<double> drag, delayed;
    int paintedBefore = 0;
    for (const Block* b : level->loadPrefab().allBlock) paintedBefore += b->fill ? 1 : 0;
    if (first) {
        const engine::Vec2 start = level->camera().worldToScreen(first->object().transform().position()).xy();
        level->app().input().pressPointer(start);
        for (int i = 0; i < 300; ++i) {
            const float t = static_cast<float>(i) / 300.0f;
            level->app().input().movePointer(
                {start.x + 400.0f * std::sin(t * 6.28f), start.y + 900.0f * std::sin(t * 3.14f)});
            double delayedMs = 0;
            drag.push_back(level->logicFrame(&delayedMs));
            delayed.push_back(delayedMs);
        }
        level->app().input().releasePointer();
        level->logicFrame();
    }
    int paintedAfter = 0;
    for (const Block* b : level->loadPrefab().allBlock) paintedAfter += b->fill ? 1 : 0;
    table.add({"Logic + physics per frame, brush drag (" + std::to_string(paintedAfter - paintedBefore) +
                   " blocks painted)",
               FrameTimes::median(drag), FrameTimes::median(idle), "ms", "the same level's idle logic frame", 0.2,
               false, built && first != nullptr});
    table.add({"Completion check (worst frame of delayed calls over 5 s)", FrameTimes::max(delayed),
               bareCompletionPass(level->loadPrefab(), 30), "ms", "one pass over a flat (number, painted) array", 1,
               false, built && !delayed.empty()});

    // Leaving: paint a twentieth of the art, let the bar count it, then save as the menu button does.
    int k = 0;
    for (Block* b : level->loadPrefab().allBlock)
        if (k++ % 20 == 0 && !b->fill) {
            b->fill = true;
            b->SetColor();
        }
    for (int i = 0; i < 70; ++i) level->logicFrame();
    const int percent = level->loadPrefab().progress ? level->loadPrefab().progress->procent : 0;
    engine::Prefs& prefs = level->app().services().prefs();
    const double leaving = FrameTimes::time([&] {
        level->dataManager().SaveBlocks();
        prefs.endFrame();
    });
    const std::string record = prefs.getString(kArt), thumbnail = prefs.getString(kArt + ".png");
    const double leavingFloor = FrameTimes::time([&] {
        prefs.setString("bench-floor", record);
        prefs.setString("bench-floor.png", thumbnail);
        prefs.save();
    });
    table.add({"Leaving the level at " + std::to_string(percent) + " % (record, thumbnail, commit)", leaving,
               leavingFloor, "ms", "storing the same two values and committing", 30, false,
               built && percent > 0 && !thumbnail.empty()});
}

}  // namespace bench
