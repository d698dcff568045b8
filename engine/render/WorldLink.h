// A render component's membership in its scene's RenderWorld.
//
// One plain pointer (every block has two links). The world outlives every
// registration in it even if the Graphics goes first: the first link to join
// hands the world a shared hold on itself, and the last one to leave takes it
// back (RenderWorld::hold / letGo), so the world lives exactly as long as the
// Graphics keeps it or any link is joined, as if each link held it shared. On
// leaving, the Graphics is asked to drop the world once it is empty.
#pragma once
#include <memory>
#include <utility>

#include "engine/render/Graphics.h"

namespace engine {

class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) = delete;
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink() { leave(); }

    // Joins the scene's world in the current Graphics; null when there is no Graphics. A joined link stays in its world.
    RenderWorld* join(const Scene& scene) {
        if (world_) return world_;
        Graphics* graphics = Graphics::current();
        if (!graphics) return nullptr;
        std::shared_ptr<RenderWorld> world = graphics->worldFor(scene);
        world->setScene(scene);
        world_ = world.get();
        world_->hold(std::move(world));
        return world_;
    }
    // The world joined, or null.
    RenderWorld* world() const { return world_; }
    // Leaves the world (after the caller removed its entry from it); the Graphics is asked to
    // drop the world only when this was its last registration, not at every one of thousands.
    void leave() {
        if (!world_) return;
        RenderWorld* world = std::exchange(world_, nullptr);
        const Scene* scene = world->empty() ? world->scene() : nullptr;
        // The world's hold on itself when this was its last link: it goes at the end of this call
        // unless the Graphics still keeps it.
        const std::shared_ptr<RenderWorld> last = world->letGo();
        if (!scene) return;
        if (Graphics* graphics = Graphics::current()) graphics->releaseIfEmpty(*scene);
    }

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
