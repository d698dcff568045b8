/*
 * Keeps scene builders by name and owns the one active scene. A load request only records an
 * index, and applyPendingLoad later passes it to replaceScene, which ends the old scene, runs the
 * builder and wakes the result. loadSceneNow takes the same path at once and drops a waiting
 * request.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() { unloadActive(); }

void SceneManager::registerScene(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const { return buildIndexOf(name).has_value(); }

// Names are not checked for duplicates on registration: the first one registered wins here, and a
// later one is reached only by its index.
std::optional<int> SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool SceneManager::loadScene(std::string_view name) {
    auto index = buildIndexOf(name);
    if (!index) return false;
    pending_ = *index;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) return false;
    pending_ = buildIndex;
    return true;
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    const int index = *pending_;
    // Cleared before the scene is built, so a load requested by the builder or during waking stays
    // pending for the next call.
    pending_.reset();
    replaceScene(index);
    return true;
}

Scene& SceneManager::loadSceneNow(std::string_view name) {
    auto index = buildIndexOf(name);
    if (!index) throw std::invalid_argument("unknown scene: " + std::string(name));
    pending_.reset();
    replaceScene(*index);
    return *active_;
}

void SceneManager::unloadActive() {
    if (!active_) return;
    if (onSceneUnloading) onSceneUnloading(*active_);
    active_->unload();
    active_.reset();
}

void SceneManager::replaceScene(int index) {
    unloadActive();
    const Entry& entry = entries_.at(static_cast<std::size_t>(index));
    // The scene is already the active one while its builder runs, so activeScene() finds it.
    active_ = std::make_unique<Scene>(*this, entry.name, index);
    entry.builder(*active_);
    active_->wake();
    if (onSceneLoaded) onSceneLoaded(*active_);
}

}  // namespace engine
