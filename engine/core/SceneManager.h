// Scenes registered by name with a build index; loading one takes effect at
// the end of the frame and discards everything of the old scene.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // Registers a scene; its build index is the order of registration.
    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const;
    std::optional<int> buildIndexOf(std::string_view name) const;

    // Asks for a scene change at the end of the frame. Unknown names are ignored (returns false).
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    // Builds and wakes the requested scene now if one was asked for; returns whether it did.
    bool applyPendingLoad();
    // Loads a scene at once (start-up and tests).
    Scene& loadSceneNow(std::string_view name);

    Scene* activeScene() const { return active_.get(); }
    // Called with the new scene right after it woke.
    std::function<void(Scene&)> onSceneLoaded;
    // Called with the old scene just before it is unloaded.
    std::function<void(Scene&)> onSceneUnloading;

    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // Ends the current scene without loading another (App shutdown).
    void unloadActive();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void replaceScene(int index);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
    Time time_;
};

}  // namespace engine
