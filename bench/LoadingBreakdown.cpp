// Where the loading frames of the level go: the real level scene on the
// 256 x 256 bench art in a headless App at 1080 x 2340, each frame run in its
// phases (starts, fixed steps with physics, updates, routines, delayed calls,
// end of frame, drawing, destruction and commit) and timed per phase.
// The load runs twice and each frame counts at its quicker run, as in the
// table. `tessera_bench --benchmark_filter=BM_LoadingBreakdown` prints the
// first and last frames, the worst frame, the worst frame while the loading
// screen still covers the level, and the median of each phase, and reports
// them as counters. With TESSERA_PERF_CTL naming the control fifo of
// `perf record --control=fifo:FIFO -D -1`, profiling is switched on for the
// drawing of the frames after the art is loaded, up to the hand-over frame in
// which the panel goes (the frames before it draw only the panel). It measures
// nothing the table uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/LevelScene.h"
#include "Scripts/Data.h"
#include "Scripts/Save/DataManager.h"
#include "bench/BenchApp.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "support/HeadlessApp.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kPhaseNames[] = {"starts", "fixed", "update", "routines", "delayed", "late", "draw", "end"};
constexpr std::size_t kPhases = std::size(kPhaseNames);
using PhaseTimes = std::array<double, kPhases>;

// Tells a waiting `perf record --control` to start or stop sampling.
void perfControl(const char* command) {
    if (const char* fifo = std::getenv("TESSERA_PERF_CTL")) std::ofstream(fifo) << command << '\n' << std::flush;
}

// Runs one frame as App::runFrame does, timing each phase; `profileDrawing` has perf sample its drawing.
PhaseTimes phasedFrame(engine::App& app, bool profileDrawing = false) {
    PhaseTimes t{};
    app.input().beginFrame();
    engine::Time& clock = app.time();
    const int steps = clock.beginFrame(kFrameSeconds);
    engine::Scene& s = *app.scene();
    t[0] = bench::FrameTimes::time([&] { s.runStarts(); });
    t[1] = bench::FrameTimes::time([&] {
        for (int i = 0; i < steps; ++i) {
            clock.setInFixedStep(true);
            s.runFixedUpdate();
            if (app.physics()) app.physics()->step();
            clock.setInFixedStep(false);
        }
    });
    t[2] = bench::FrameTimes::time([&] { s.runUpdate(); });
    t[3] = bench::FrameTimes::time([&] { s.resumeRoutines(); });
    t[4] = bench::FrameTimes::time([&] { s.runDelayedCalls(); });
    t[5] = bench::FrameTimes::time([&] {
        s.runLateUpdate();
        app.services().update(kFrameSeconds);
    });
    if (profileDrawing) perfControl("enable");
    t[6] = bench::FrameTimes::time([&] {
        engine::AppServices& services = app.services();
        if (services.device() && services.renderer()) {
            services.graphics().setScreenSize(services.device()->size());
            services.renderer()->render(s);
            services.device()->present();
        }
    });
    if (profileDrawing) perfControl("disable");
    t[7] = bench::FrameTimes::time([&] {
        s.flushDestroyed();
        app.services().prefs().endFrame();
        app.scenes().applyPendingLoad();
    });
    return t;
}

double total(const PhaseTimes& t) {
    double sum = 0;
    for (double v : t) sum += v;
    return sum;
}

void printFrame(const char* label, std::size_t index, const PhaseTimes& t) {
    std::fprintf(stderr, "%-7s %4zu %7.2f ms:", label, index, total(t));
    for (std::size_t p = 0; p < kPhases; ++p) std::fprintf(stderr, " %s %.2f", kPhaseNames[p], t[p]);
    std::fprintf(stderr, "\n");
}

// Every frame of one level load, from the first frame until the loading screen has gone, and 3 more.
std::vector<PhaseTimes> loadOnce(const bench::BenchResources& resources) {
    testing_support::TempDir dir;
    testing_support::HeadlessApp h(bench::BenchApp::options(dir.path(), resources, false));
    bench::BenchApp::openLevel(h, "256");
    auto loadingShown = [&] { return h.scene().findByPath("Loading Canvas/Loading")->activeSelf(); };
    auto loaded = [&] { return h.scene().findWithTag("art")->getComponent<DataManager>()->loaded(); };
    std::vector<PhaseTimes> frames;
    for (int i = 0; i < 2000 && (!loaded() || loadingShown()); ++i) frames.push_back(phasedFrame(h.app(), loaded()));
    for (int i = 0; i < 3; ++i) frames.push_back(phasedFrame(h.app()));
    return frames;
}

// Per frame, the run in which the frame was quickest, so a frame another process delayed does not count.
std::vector<PhaseTimes> quickestPerFrame(const std::vector<PhaseTimes>& a, const std::vector<PhaseTimes>& b) {
    std::vector<PhaseTimes> out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) out.push_back(total(a[i]) <= total(b[i]) ? a[i] : b[i]);
    return out;
}

void BM_LoadingBreakdown(benchmark::State& state) {
    bench::BenchResources resources;
    resources.addArt("256", 256);
    for (auto _ : state) {
        const std::vector<PhaseTimes> first = loadOnce(resources);
        const std::vector<PhaseTimes> frames = quickestPerFrame(first, loadOnce(resources));
        std::vector<double> totals;
        std::size_t worst = 0, worstCovered = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            totals.push_back(total(frames[i]));
            if (totals[i] > totals[worst]) worst = i;
            // The frame the screen goes in and the 3 after it draw the level itself.
            if (i + 4 < frames.size() && totals[i] > totals[worstCovered]) worstCovered = i;
        }
        for (std::size_t i = 0; i < 3 && i < frames.size(); ++i) printFrame("first", i, frames[i]);
        for (std::size_t i = frames.size() >= 30 ? frames.size() - 30 : 0; i < frames.size(); ++i)
            printFrame("last", i, frames[i]);
        printFrame("worst", worst, frames[worst]);
        printFrame("covered", worstCovered, frames[worstCovered]);
        PhaseTimes medians{};
        for (std::size_t p = 0; p < kPhases; ++p) {
            std::vector<double> v;
            for (const PhaseTimes& f : frames) v.push_back(f[p]);
            medians[p] = bench::FrameTimes::median(v);
        }
        printFrame("median", frames.size(), medians);
        state.counters["worst_ms"] = totals[worst];
        state.counters["worst_covered_ms"] = totals[worstCovered];
        state.counters["median_ms"] = bench::FrameTimes::median(totals);
        state.counters["frames"] = static_cast<double>(frames.size());
    }
}
BENCHMARK(BM_LoadingBreakdown)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first frame of a level opening alone, in a fresh App each time: the loading panel's
// first draw (its glyphs, its panel) and the loader's first step. For profiling that frame
// (`valgrind --tool=callgrind --toggle-collect='engine::SceneRenderer::render*'`).
void BM_LoadingFirstFrame(benchmark::State& state) {
    bench::BenchResources resources;
    resources.addArt("256", 256);
    std::vector<double> draws, totals;
    for (auto _ : state) {
        testing_support::TempDir dir;
        testing_support::HeadlessApp h(bench::BenchApp::options(dir.path(), resources, false));
        bench::BenchApp::openLevel(h, "256");
        const PhaseTimes t = phasedFrame(h.app());
        draws.push_back(t[6]);
        totals.push_back(total(t));
    }
    state.counters["draw_ms"] = bench::FrameTimes::median(draws);
    state.counters["frame_ms"] = bench::FrameTimes::median(totals);
}
BENCHMARK(BM_LoadingFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
