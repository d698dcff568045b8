// A render component's membership in its scene's RenderWorld.
//
// Holds the world (shared) while the component is registered, so the world
// outlives every registration in it even if the Graphics goes first; on
// leaving, lets the Graphics drop the world once it is empty. The world
// remembers its scene, so a link is one pointer pair (every block has two).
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
        world_->setScene(scene);
        return world_.get();
    }
    // The world joined, or null.
    RenderWorld* world() const { return world_.get(); }
    // Leaves the world (after the caller removed its entry from it); the Graphics is asked to
    // drop the world only when this was its last registration, not at every one of thousands.
    void leave() {
        if (!world_) return;
        const Scene* scene = world_->empty() ? world_->scene() : nullptr;
        world_.reset();
        if (!scene) return;
        if (Graphics* graphics = Graphics::current()) graphics->releaseIfEmpty(*scene);
    }

private:
    std::shared_ptr<RenderWorld> world_;
};

}  // namespace engine
