// Where leaving the level goes: the real level scene on the 256 x 256 bench art
// in a headless App at 1080 x 2340, SQLite preferences on disk, a twentieth of
// the art painted, then the leave as the menu button makes it, in three timed
// parts: the art's scale set to 5 (every block's world transform goes stale),
// the rest of SaveBlocks (progress record, hidden numbers, outline shading,
// thumbnail), and the frame's preference commit. The leave runs in two fresh
// sessions and each part counts at its quicker run.
// `tessera_bench --benchmark_filter=BM_LeavingBreakdown` prints the parts and
// reports them as counters. With TESSERA_PERF_CTL naming the control fifo of
// `perf record --control=fifo:FIFO -D -1`, profiling is switched on for the
// leave alone. With TESSERA_LEAVING_THUMBNAIL naming a file, the stored thumbnail
// (Base64 PNG) is written there, so two builds can be compared byte for byte.
// It measures nothing the table uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Scenes/LevelScene.h"
#include "Scripts/Block.h"
#include "Scripts/Data.h"
#include "Scripts/Level/Prefab/LoadPrefab.h"
#include "Scripts/Save/DataManager.h"
#include "bench/BenchApp.h"
#include "bench/BenchArt.h"
#include "bench/FrameTimes.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "support/HeadlessApp.h"

namespace {

struct LeavingParts {
    double scale = 0, save = 0, commit = 0;
    double total() const { return scale + save + commit; }
};

// Tells a waiting `perf record --control` to start or stop sampling.
void perfControl(const char* command) {
    if (const char* fifo = std::getenv("TESSERA_PERF_CTL")) std::ofstream(fifo) << command << '\n' << std::flush;
}

// Opens the level on the bench art, paints every twentieth block, lets the bar count, then leaves.
LeavingParts leaveOnce(const bench::BenchResources& resources) {
    testing_support::TempDir dir;
    testing_support::HeadlessApp h(bench::BenchApp::options(dir.path(), resources));
    bench::BenchApp::openLevel(h, "256");
    engine::SceneObject& art = *h.scene().findWithTag("art");
    DataManager& data = *art.getComponent<DataManager>();
    auto loadingShown = [&] { return h.scene().findByPath("Loading Canvas/Loading")->activeSelf(); };
    for (int i = 0; i < 2000 && (!data.loaded() || loadingShown()); ++i) h.frames(1);
    h.frames(10);
    int k = 0;
    for (Block* b : art.getComponent<LoadPrefab>()->allBlock)
        if (k++ % 20 == 0 && !b->fill) {
            b->fill = true;
            b->SetColor();
        }
    h.frames(70);
    engine::Prefs& prefs = h.app().services().prefs();
    LeavingParts parts;
    perfControl("enable");
    parts.scale = bench::FrameTimes::time([&] { art.transform().setLocalScale({5, 5, 0}); });
    parts.save = bench::FrameTimes::time([&] { data.SaveBlocks(); });
    parts.commit = bench::FrameTimes::time([&] { prefs.endFrame(); });
    perfControl("disable");
    if (const char* path = std::getenv("TESSERA_LEAVING_THUMBNAIL")) std::ofstream(path) << prefs.getString("256.png");
    return parts;
}

void BM_LeavingBreakdown(benchmark::State& state) {
    bench::BenchResources resources;
    resources.addArt("256", 256);
    for (auto _ : state) {
        const LeavingParts a = leaveOnce(resources), b = leaveOnce(resources);
        const LeavingParts best{std::min(a.scale, b.scale), std::min(a.save, b.save), std::min(a.commit, b.commit)};
        std::fprintf(stderr, "leaving: scale %.2f ms, save %.2f ms, commit %.2f ms, total %.2f ms (runs %.2f, %.2f)\n",
                     best.scale, best.save, best.commit, best.total(), a.total(), b.total());
        state.counters["scale_ms"] = best.scale;
        state.counters["save_ms"] = best.save;
        state.counters["commit_ms"] = best.commit;
        state.counters["total_ms"] = best.total();
    }
}
BENCHMARK(BM_LeavingBreakdown)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
