/*
 * Runs the menu scene twice in separate Apps over one shared resource folder and adds a single
 * line to the table. Each run times the frames while the list fills and scrolls, counts the
 * objects made, then swaps in an empty scene in the same App to get the floor.
 */
#include "bench/GalleryProgramBench.h"

#include <memory>
#include <string>
#include <vector>

#include "Scenes/GameScenes.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "support/HeadlessApp.h"

namespace bench {
namespace {

constexpr int kArts = 40;
constexpr int kFrames = 360;

struct GalleryRun {
    std::vector<double> frames;  // from the second frame on (the first is the start-up)
    double emptyFrame = 0;
    std::size_t objects = 0;     // objects in the menu scene at the end: the cards were made
};

GalleryRun runGallery(const BenchResources& resources) {
    GalleryRun out;
    // Declared before the App, so the folder outlives it.
    testing_support::TempDir dir;
    engine::AppOptions o = testing_support::headlessOptions(dir.path());
    o.inMemoryPrefs = false;
    o.resourcesDir = resources.path().string();
    o.screenWidth = 1080;
    o.screenHeight = 2340;
    testing_support::HeadlessApp h(o);
    engine::App& app = h.app();
    registerGameScenes(app.scenes());
    app.scenes().registerScene("Empty", [](engine::Scene&) {});
    // Leaves frames empty, which turns the table line into ERROR.
    if (!app.start()) return out;
    h.frames(1);
    app.input().movePointer({540, 1200});
    for (int i = 0; i < kFrames; ++i) {
        // The first 30 timed frames only list; the other 330 scroll as well, 99 notches in total.
        if (i >= 30) app.input().addWheel(-0.3f);  // scrolls down, a few notches a second
        out.frames.push_back(FrameTimes::time([&] { h.frames(1); }));
    }
    // Counted before the empty scene replaces this one.
    app.scene()->forEachObject([&](engine::SceneObject&) { ++out.objects; });
    app.scenes().loadSceneNow("Empty");
    std::vector<double> empty;
    for (int i = 0; i < 60; ++i) empty.push_back(FrameTimes::time([&] { h.frames(1); }));
    out.emptyFrame = FrameTimes::median(empty);
    return out;
}

}  // namespace

void GalleryProgramBench::run(BenchTable& table) {
    BenchResources resources;
    for (int i = 1; i <= kArts; ++i) resources.addArt(std::to_string(i), 96);
    // The first run's App is gone before the second starts, and each has its own data folder.
    const GalleryRun a = runGallery(resources), b = runGallery(resources);
    const std::vector<double> frames = FrameTimes::lowestPerFrame({a.frames, b.frames});
    // The bound is 8 ms outright, with the floor only for scale. A run that made 100 objects or
    // fewer counts as not measured, since quick frames without cards would pass wrongly.
    table.add({"Gallery: worst frame listing 96x96 cards and scrolling (" + std::to_string(frames.size()) + " frames)",
               FrameTimes::max(frames), std::min(a.emptyFrame, b.emptyFrame), "ms", "an empty scene's frame, same App",
               8, false, !frames.empty() && a.objects > 100});
}

}  // namespace bench
