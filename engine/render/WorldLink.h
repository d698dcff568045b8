// A render component's membership in its scene's RenderWorld.
//
// Holds the world (shared) while the component is registered, so the world
// outlives every registration in it even if the Graphics goes first; on
// leaving, lets the Graphics drop the world once it is empty.
#pragma once
#include <memory>

#include "engine/render/Graphics.h"

namespace engine {

class WorldLink {
public:
    // Joins the scene's world in the current Graphics; null when there is no Graphics.
    RenderWorld* join(const Scene& scene) {
        Graphics* graphics = Graphics::current();
        if (!graphics) return nullptr;
        world_ = graphics->worldFor(scene);
        scene_ = &scene;
        return world_.get();
    }
    // The world joined, or null.
    RenderWorld* world() const { return world_.get(); }
    // Leaves the world (after the caller removed its entry from it).
    void leave() {
        if (!world_) return;
        world_.reset();
        if (Graphics* graphics = Graphics::current()) graphics->releaseIfEmpty(*scene_);
        scene_ = nullptr;
    }

private:
    std::shared_ptr<RenderWorld> world_;
    const Scene* scene_ = nullptr;
};

}  // namespace engine
