// A scene: an ordered forest of scene objects and the calls that drive them.
//
// The App runs one frame as: starts due -> fixed steps -> updates -> routines
// -> delayed calls -> end-of-frame calls -> render -> destruction. The scene
// keeps flat lists of the components that use each per-frame call, so objects
// without per-frame behaviour (the blocks of an art) cost nothing per frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/NameTable.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SlotPool.h"
#include "engine/core/Template.h"

namespace engine {

class SceneManager;
class Time;

class Scene {
public:
    Scene(SceneManager& manager, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneManager& manager() const { return manager_; }
    const Time& time() const;
    // The shared copies of the names and tags of this scene's objects.
    NameTable& names() { return names_; }
    const NameTable& names() const { return names_; }
    // The memory of this scene's objects and components.
    SlotPool& pool() { return pool_; }

    // Creates an object as a root, or as the last child of `parent`.
    SceneObject& createObject(std::string_view name, SceneObject* parent = nullptr);
    // Builds an instance of a template as a root or the last child of `parent`; it wakes at once when live.
    SceneObject& instantiate(const Template& tmpl, SceneObject* parent = nullptr);

    std::span<const Pooled<SceneObject>> roots() const { return roots_; }
    // First active object with this name, in tree order.
    SceneObject* find(std::string_view name) const;
    // First active object with this tag, in tree order.
    SceneObject* findWithTag(std::string_view tag) const;
    // The object at a "/"-joined path of names (active or not).
    SceneObject* findByPath(std::string_view path) const;
    // Visits every object in tree order (depth first).
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

    // Wakes and enables everything built so far; called once after the scene's builder.
    void wake();
    bool live() const { return live_; }

    // Frame phases, called by the App in this order.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void resumeRoutines();
    void runDelayedCalls();
    void runLateUpdate();
    void flushDestroyed();
    // Sends the application-quit call to every component, in tree order.
    void sendQuit();
    // Disables and destroys everything (the scene is being left).
    void unload();

    Scheduler& scheduler() { return scheduler_; }
    std::uint64_t startRoutine(Component& owner, Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopRoutines(const Component& owner);
    std::size_t runningRoutines() const;

    // The tops of the subtrees whose world transform changed, each the object that was moved,
    // rescaled, turned or reparented, when some object in its subtree asked to be told
    // (colliders); everything below a listed object moved with it. An object may be listed twice.
    std::vector<SceneObject*>& movedObjects() { return moved_; }
    // The same for objects that asked on behalf of the renderer (sprites, world texts).
    std::vector<SceneObject*>& movedDrawnObjects() { return movedDrawn_; }
    // A new stamp for a world transform just worked out: larger than every one before.
    std::uint32_t nextWorldStamp() {
        if (worldStamps_ == kLastWorldStamp) restartWorldStamps();
        return ++worldStamps_;
    }
    // Sets every cached world's stamp back to the first one, so the count can go on; the caches
    // below a parent are worked out again when next read. Done when the count runs out.
    void restartWorldStamps();

    // Used by SceneObject and Component.
    void componentAttached(Component& c);
    void requestDestroy(SceneObject& o);
    void requestDestroy(Component& c);
    void activated(Component& c);
    void deactivated(Component& c);
    void transformChanged(SceneObject& o) { moved_.push_back(&o); }
    void drawnTransformChanged(SceneObject& o) { movedDrawn_.push_back(&o); }
    bool building() const { return building_ > 0; }
    // The token that expires with `c` (made on the first request), and its end when `c` goes.
    const std::shared_ptr<const void>& aliveToken(const Component& c);
    void dropAliveToken(const Component& c) { aliveTokens_.erase(&c); }

private:
    friend class SceneObject;
    struct RoutineRun {
        std::uint64_t id;
        const Component* owner;
        std::weak_ptr<const void> alive;
        Routine root;
        RoutineState state;
        bool running = false;
        bool stopped = false;
    };
    void wakeSubtree(SceneObject& o);
    void enableComponent(Component& c);
    void resume(RoutineRun& run);
    void finishStopped();
    void destroyNow(SceneObject& o);
    void destroyComponentNow(Component& c);
    void forget(Component& c);
    void dropDoomed();
    void registerCalls(Component& c);
    template <class Fn>
    void runCalls(std::vector<Component*>& list, std::uint8_t bit, Fn call);

    SceneManager& manager_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    int building_ = 0;
    NameTable names_;  // before the objects, so it outlives them
    SlotPool pool_{this};  // the objects' and components' memory: also before them
    // The alive tokens of the components that were asked for one; also before the objects.
    std::unordered_map<const Component*, std::shared_ptr<const void>> aliveTokens_;
    OwnedList<SceneObject, SlotPool::Return> roots_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    std::vector<SceneObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::unique_ptr<RoutineRun>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    int resumingRoutines_ = 0;
    std::vector<SceneObject*> moved_;
    std::vector<SceneObject*> movedDrawn_;
    static constexpr std::uint32_t kLastWorldStamp = 0xFFFFFFFFu;
    static constexpr std::uint32_t kFirstWorldStamp = 1;
    std::uint32_t worldStamps_ = kFirstWorldStamp;
    Scheduler scheduler_;
};

}  // namespace engine
