/*
 * Holds the current Graphics in one pointer, chained through previous_ so that nested instances
 * unwind, and maps scene addresses to their worlds.
 */
#include "engine/render/Graphics.h"

namespace engine {
namespace {

// The Graphics that render components register with (owned by the App, or by a test).
Graphics* gCurrent = nullptr;

}  // namespace

Graphics::Graphics() : previous_(gCurrent) { gCurrent = this; }

Graphics::~Graphics() {
    // Ending an older instance while a newer one is current leaves the newer one in place.
    if (gCurrent == this) gCurrent = previous_;
}

Graphics* Graphics::current() { return gCurrent; }

bool Graphics::loadFont(const std::string& path, std::string* error) {
    auto font = Font::open(path, error);
    // On failure the font loaded earlier stays in use.
    if (!font) return false;
    font_ = std::move(font);
    return true;
}

std::shared_ptr<RenderWorld> Graphics::worldFor(const Scene& scene) {
    auto& world = worlds_[&scene];
    if (!world) world = std::make_shared<RenderWorld>();
    return world;
}

RenderWorld* Graphics::findWorld(const Scene& scene) const {
    auto it = worlds_.find(&scene);
    return it == worlds_.end() ? nullptr : it->second.get();
}

void Graphics::releaseIfEmpty(const Scene& scene) {
    auto it = worlds_.find(&scene);
    // Erasing gives up only the map's share of the world.
    if (it != worlds_.end() && it->second->empty()) worlds_.erase(it);
}

}  // namespace engine
