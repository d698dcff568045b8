// Where the memory of a block goes: a breakdown beside the table's memory line.
//
// BM_MemoryBreakdown runs the table's two memory children (the level on a 64 x 64 and on a
// 256 x 256 art, each printing its peak resident size once every block exists, the loading
// panel has gone and ten level frames more have run) and reports the
// bytes per extra block, next to the sizes of the classes every block is made of, so a change to
// one of them shows where it lands. malloc adds 8 bytes to each allocation and rounds it up to
// 16. For the share of each allocation site at the peak, run one child under heaptrack:
//   tessera_bench --write-resources DIR && heaptrack tessera_bench --memory-child DIR 256 256
#include <benchmark/benchmark.h>

#include <string>

#include "Scripts/Block.h"
#include "bench/BenchArt.h"
#include "bench/ChildProcess.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace bench {
namespace {

// The peak resident size the memory child reports for art `name`, in bytes (0 when it failed).
double childPeak(const BenchResources& resources, const std::string& name) {
    const ChildResult r = ChildProcess::run({"--memory-child", resources.path().string(), name, name});
    return r.ok ? std::stod(r.output) * 1024.0 : 0;
}

void BM_MemoryBreakdown(benchmark::State& state) {
    BenchResources resources;
    resources.addArt("64", 64);
    resources.addArt("256", 256);
    double small = 0, large = 0;
    for (auto _ : state) {
        small = childPeak(resources, "64");
        large = childPeak(resources, "256");
    }
    state.counters["peak_B_per_block"] = (large - small) / (65536.0 - 4096.0);
    state.counters["sizeof_SceneObject"] = sizeof(engine::SceneObject);
    state.counters["sizeof_Component"] = sizeof(engine::Component);
    state.counters["sizeof_OwnedList"] = sizeof(engine::OwnedList<engine::SceneObject>);
    state.counters["sizeof_Block"] = sizeof(Block);
    state.counters["sizeof_SpriteRenderer"] = sizeof(engine::SpriteRenderer);
    state.counters["sizeof_BoxCollider"] = sizeof(engine::BoxCollider);
    state.counters["sizeof_TextLabel"] = sizeof(engine::TextLabel);
    state.counters["sizeof_SpriteSlot"] = sizeof(engine::RenderWorld::SpriteSlot);
    state.counters["sizeof_TextSlot"] = sizeof(engine::RenderWorld::TextSlot);
}
BENCHMARK(BM_MemoryBreakdown)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bench
