// Components: behaviour attached to a scene object.
//
// The scene calls the lifecycle hooks below; a component overrides the ones it
// needs. Hooks it does not override cost nothing after their first call: the
// scene drops the component from that call's list. Order of a scene load:
// wake then enabled for every active component in tree order, then, at the
// first frame, start for each of them (sorted by executionOrder, stable), then
// the per-frame calls.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Collider;

// What the scene dump shows of a component besides its class name.
struct ComponentInfo {
    std::optional<std::string> text;
    std::optional<Color> color;
    std::optional<float> cameraSize;
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Enables or disables this component alone; calls onEnable/onDisable when that changes.
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // The class name as the scene dump shows it.
    std::string typeName() const;
    // Lower values start (and update) first; the default is 0.
    virtual int executionOrder() const { return 0; }
    // Fills in what the scene dump shows besides the class name.
    virtual void describe(ComponentInfo&) const {}
    // The component's rectangle in screen pixels, for user-interface components.
    virtual std::optional<Rect2> screenRect() const { return std::nullopt; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() { unused_ |= kUpdate; }
    virtual void fixedUpdate() { unused_ |= kFixed; }
    virtual void lateUpdate() { unused_ |= kLate; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onApplicationQuit() {}
    virtual void onDestroy() {}

    // Calls `fn` once after `seconds` of scaled time; cancelled when this component is destroyed.
    void invoke(std::function<void()> fn, double seconds);
    // Calls `fn` after `seconds`, then every `interval` seconds.
    void invokeRepeating(std::function<void()> fn, double seconds, double interval);
    // Cancels every delayed and repeating call of this component.
    void cancelInvoke();
    // Runs the routine's first step now and resumes it in later frames; returns its id.
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    // Destroys this component at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // A token that expires when this component is destroyed (events hold it weakly); made on the
    // first request and kept by the scene. A component on no object has none (an expired token).
    std::weak_ptr<const void> aliveToken() const;

    // Bits of the per-frame hooks that the component does not override.
    static constexpr std::uint8_t kUpdate = 1, kFixed = 2, kLate = 4;
    std::uint8_t unusedCalls() const { return unused_; }

private:
    friend class SceneObject;
    friend class Scene;
    // The flags take two bytes, so a derived class's first members of four bytes or less sit
    // in the rest of the base's last eight bytes instead of after them.
    SceneObject* object_ = nullptr;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool started_ : 1 = false;
    bool startQueued_ : 1 = false;
    bool destroyRequested_ : 1 = false;
    bool enableCalled_ : 1 = false;  // onEnable was called and onDisable has not followed
    std::uint8_t unused_ : 3 = 0;
    // Most components (the blocks of an art) are never watched, so the token is made only when
    // asked for, and kept in the scene's table rather than here: 16 bytes fewer in each block part.
    mutable bool hasToken_ : 1 = false;
};

}  // namespace engine
