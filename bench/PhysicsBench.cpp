// Trigger physics on a full-size art: 65,536 blocks on a 256 x 256 grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

// Counts the contact calls a tool receives.
class ContactCounter : public Component {
public:
    void onTriggerEnter(Collider&) override { ++begins; }
    void onTriggerStay(Collider&) override { ++continues; }
    std::int64_t begins = 0, continues = 0;
};

// A level scene with an art of side x side unit blocks and one moving circle over it.
struct ArtWorld {
    explicit ArtWorld(int side, float toolRadius) {
        manager.registerScene("Level", [](Scene&) {});
        scene = &manager.loadSceneNow("Level");
        physics = std::make_unique<Physics>(*scene);
        art = &scene->createObject("Art");
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                SceneObject& block = scene->createObject("Block", art);
                block.transform().setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
                blocks.push_back(&block.addComponent<BoxCollider>());
            }
        tool = &scene->createObject("Brush");
        tool->addComponent<Body>();
        tool->addComponent<CircleCollider>(toolRadius);
        counter = &tool->addComponent<ContactCounter>();
        scene->runStarts();
        physics->step();
    }

    SceneManager manager;
    Scene* scene = nullptr;
    std::unique_ptr<Physics> physics;
    SceneObject* art = nullptr;
    SceneObject* tool = nullptr;
    ContactCounter* counter = nullptr;
    std::vector<BoxCollider*> blocks;
};

// One fixed step while a brush covering about 200 blocks is dragged across the art.
void BM_FixedStepDraggingOverArt(benchmark::State& state) {
    ArtWorld world(256, 8.0f);  // a circle of radius 8 covers about 200 unit blocks
    float x = 20;
    for (auto _ : state) {
        x = x > 230 ? 20 : x + 0.1f;
        world.tool->transform().setLocalPosition({x, 128, 0});
        world.physics->step();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["contacts/step"] = static_cast<double>(world.counter->begins + world.counter->continues) / steps;
    state.counters["begins/step"] = static_cast<double>(world.counter->begins) / steps;
}
BENCHMARK(BM_FixedStepDraggingOverArt)->Unit(benchmark::kMicrosecond);

// Switching 5,000 blocks' colliders on and then off again (a booster arming and disarming).
void BM_Switch5000BlocksOnAndOff(benchmark::State& state) {
    ArtWorld world(256, 0.5f);
    const std::span<BoxCollider*> some(world.blocks.data(), 5000);
    for (auto _ : state) {
        for (BoxCollider* c : some) c->setEnabled(true);
        for (BoxCollider* c : some) c->setEnabled(false);
    }
}
BENCHMARK(BM_Switch5000BlocksOnAndOff)->Unit(benchmark::kMicrosecond);

// The big brush's arming: every block of the art switched on, then off again.
void BM_SwitchAllBlocksOnAndOff(benchmark::State& state) {
    ArtWorld world(256, 0.5f);
    for (auto _ : state) {
        for (BoxCollider* c : world.blocks) c->setEnabled(true);
        for (BoxCollider* c : world.blocks) c->setEnabled(false);
    }
}
BENCHMARK(BM_SwitchAllBlocksOnAndOff)->Unit(benchmark::kMicrosecond);

// A tap: the block under a world point.
void BM_PointQueryOnArt(benchmark::State& state) {
    ArtWorld world(256, 0.5f);
    float x = 0;
    for (auto _ : state) {
        x = x > 250 ? 0 : x + 1.3f;
        benchmark::DoNotOptimize(world.physics->overlapPoint({x, 100.2f}));
    }
}
BENCHMARK(BM_PointQueryOnArt)->Unit(benchmark::kMicrosecond);

// The art object rescaled (fitting to the screen): every block's collider follows at the next step.
void BM_StepAfterRescalingTheArt(benchmark::State& state) {
    ArtWorld world(256, 8.0f);
    float scale = 1;
    for (auto _ : state) {
        scale = scale == 1 ? 1.5f : 1;
        world.art->transform().setLocalScale({scale, scale, 0});
        world.physics->step();
    }
}
BENCHMARK(BM_StepAfterRescalingTheArt)->Unit(benchmark::kMillisecond);

}  // namespace
