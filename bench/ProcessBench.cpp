#include "bench/ProcessBench.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Scenes/GameScenes.h"
#include "Scenes/LevelScene.h"
#include "Scripts/Data.h"
#include "Scripts/Save/DataManager.h"
#include "bench/BenchApp.h"
#include "bench/BenchArt.h"
#include "bench/ChildProcess.h"
#include "engine/app/App.h"
#include "engine/app/AppServices.h"
#include "engine/core/Scene.h"
#include "support/HeadlessApp.h"

namespace bench {
namespace {

// VmHWM of this process, in kB.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Opens the level on art `name` of `side` x `side` blocks, plays until every block exists and the
// loading panel has gone, then ten more level frames, and prints VmHWM: the peak of play includes
// the first whole drawing of the art (its vertices, sort keys and the screen's recorded batches),
// which the game draws right after the panel goes.
int memoryChild(const std::string& resources, const std::string& name, int side) {
    testing_support::TempDir dir;
    engine::AppOptions o = testing_support::headlessOptions(dir.path());
    o.resourcesDir = resources;
    o.screenWidth = BenchApp::kWidth;
    o.screenHeight = BenchApp::kHeight;
    testing_support::HeadlessApp h(o);
    engine::Scene& scene = BenchApp::openLevel(h, name);
    engine::SceneObject& art = *scene.findWithTag("art");
    const engine::SceneObject& loadingPanel = *scene.findByPath("Loading Canvas/Loading");
    for (int i = 0; i < 2000 && (!art.getComponent<DataManager>()->loaded() || loadingPanel.activeSelf()); ++i)
        h.frames(1);
    if (loadingPanel.activeSelf()) return 1;
    h.frames(10);
    if (art.childCount() != static_cast<std::size_t>(side) * side) return 1;
    std::printf("%ld\n", peakResidentKb());
    return 0;
}

// Builds the App as the program does, on the packaged resources and a fresh data folder; prints once the
// first gallery frame is drawn.
int startupChild() {
    testing_support::TempDir dir;
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dir.path().string();
    o.resourcesDir = TESSERA_SOURCE_RESOURCES;
    engine::App app(o);
    registerGameScenes(app.scenes());
    if (!app.start()) return 1;
    app.runFrame();
    std::printf("%d\n", app.scene() && app.scene()->name() == "Menu" ? 1 : 0);
    std::fflush(stdout);
    return app.scene() && app.scene()->name() == "Menu" ? 0 : 1;
}

// Writes a resource folder with arts "64" and "256" at `dir` and keeps it, so one memory child can be
// run by hand under a profiler (heaptrack, massif).
int writeResources(const std::string& dir) {
    BenchResources resources;
    resources.addArt("64", 64);
    resources.addArt("256", 256);
    std::error_code error;
    std::filesystem::copy(resources.path(), dir, std::filesystem::copy_options::recursive, error);
    if (error) std::fprintf(stderr, "tessera_bench: cannot write %s: %s\n", dir.c_str(), error.message().c_str());
    return error ? 1 : 0;
}

int bareChild() {
    std::printf("1\n");
    return 0;
}

double median3(const std::vector<std::string>& args, bool* ok) {
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) {
        const ChildResult r = ChildProcess::run(args);
        *ok = *ok && r.ok;
        t.push_back(r.firstLineMs);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int ProcessBench::runChild(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--memory-child" && argc == 5) return memoryChild(argv[2], argv[3], std::stoi(argv[4]));
    if (mode == "--startup-child") return startupChild();
    if (mode == "--bare-child") return bareChild();
    if (mode == "--write-resources" && argc == 3) return writeResources(argv[2]);
    return -1;
}

void ProcessBench::run(BenchTable& table) {
    BenchResources resources;
    resources.addArt("64", 64);
    resources.addArt("256", 256);
    const ChildResult small = ChildProcess::run({"--memory-child", resources.path().string(), "64", "64"});
    const ChildResult large = ChildProcess::run({"--memory-child", resources.path().string(), "256", "256"});
    // The child's own VmHWM: wait4's maximum is carried over from this process across the exec.
    const auto peakOf = [](const ChildResult& r) { return r.ok ? std::stol(r.output) : 0L; };
    const long smallKb = peakOf(small), largeKb = peakOf(large);
    const double blocks = 65536.0 - 4096.0;
    const double perBlock = static_cast<double>(largeKb - smallKb) * 1024.0 / blocks;
    table.add({"Memory per block (peak RSS 64x64: " + std::to_string(smallKb / 1024) + " MB, 256x256: " +
                   std::to_string(largeKb / 1024) + " MB)",
               perBlock, static_cast<double>(smallKb) * 1024.0 / blocks, "B/block",
               "the fixed cost (64x64 run) spread over the same blocks", 300, false, small.ok && large.ok});

    bool ok = true;
    const double startup = median3({"--startup-child"}, &ok);
    const double bare = median3({"--bare-child"}, &ok);
    table.add({"Start-up to the first drawn gallery frame (median of 5)", startup, bare, "ms",
               "starting this program and printing at once", 300, false, ok});
}

}  // namespace bench
