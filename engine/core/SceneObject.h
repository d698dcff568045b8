// Scene objects: the nodes of a scene's tree.
//
// An object has a name, a tag, a layer (0-31), an active flag, ordered children,
// a transform and an ordered list of components. Its children and components
// are owned by it; everything else holds plain, non-owning references, which
// stay valid until the end of the frame in which the object is destroyed.
// Names and tags are ids of the scene's shared copies (NameTable), so the many
// objects of one template carry two 32-bit ids rather than strings of their own.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OwnedList.h"
#include "engine/core/SlotPool.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object is its transform's owner: it derives (privately) from Transform, so a transform
// finds its object by a cast rather than keeping a reference to it, and callers still reach the
// transform only through transform().
class SceneObject : private Transform {
public:
    // Only a scene makes objects (Scene::createObject), each in a slot of the scene's pool.
    class MadeByScene {
        friend class Scene;
        MadeByScene() = default;
    };
    SceneObject(MadeByScene, Scene& scene, std::string_view name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The scene, named by the head of the pool slab the object lives in.
    Scene& scene() const { return *SlotPool::sceneOf(this); }
    const std::string& name() const;
    void setName(std::string_view name);
    const std::string& tag() const;
    void setTag(std::string_view tag);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = static_cast<std::uint8_t>(layer < 0 ? 0 : (layer > 31 ? 31 : layer)); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; the enabled/disabled calls below it run before this returns.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    std::span<const Pooled<SceneObject>> children() const { return children_; }
    // The children as the live list (stays valid while children are added).
    const OwnedList<SceneObject, SlotPool::Return>& childList() const { return children_; }
    // The first direct child with this name, or null.
    SceneObject* findChild(std::string_view name) const;
    // Called by a walk over the children at child i: asks for the memory of the children it
    // reaches a few steps later, so the fetches of scattered objects
    // (an art's blocks and their numbers) overlap instead of stalling the walk one by one.
    void prefetchAhead(std::size_t i) const {
        if (i + 8 < children_.size()) prefetchObject(children_[i + 8].get());
    }
    // Position among the parent's children (or among the scene's roots).
    std::size_t siblingIndex() const;
    // Makes this the last child of `parent` (null: a root), keeping its world position and scale.
    void setParent(SceneObject* parent, bool keepWorld = true);
    // Creates a child object as the last child.
    SceneObject& createChild(std::string_view name);

    Transform& transform() { return *this; }
    const Transform& transform() const { return *this; }

    // Adds a component; on a live, active object it wakes and is enabled at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        Pooled<T> component = pool().make<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // The first component of type T on this object, or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
        return nullptr;
    }
    // The first component of type T on this object or below it (active objects only), or null.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The components in order; an object holds at most 65,535 (addComponent throws beyond).
    std::span<const Pooled<Component>> components() const { return components_; }

    // Destroys the object and everything below it at the end of the frame.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    // Names from the root joined by "/".
    std::string path() const;

    // Colliders ask to be told when the world transform changes: a change of this object or of
    // one above it is reported to the scene (Scene::movedObjects) as the top of the moved subtree.
    void setReportsTransform(bool reports);
    bool reportsTransform() const { return reportsTransform_; }
    // Sprites and world texts ask the same for the renderer, which files them by world position.
    void setReportsDrawnTransform(bool reports);
    bool reportsDrawnTransform() const { return reportsDrawnTransform_; }
    // Whether this object or one below it ever asked for the physics (or renderer) reports.
    bool reportsBelow() const { return (reportsBelow_ & kPhysicsBelow) != 0; }
    bool reportsDrawnBelow() const { return (reportsBelow_ & kDrawnBelow) != 0; }

private:
    friend class Scene;
    friend class Transform;
    static constexpr std::uint8_t kPhysicsBelow = 1, kDrawnBelow = 2;
    void attach(Pooled<Component> component);
    // The scene's pool, which holds this object's components.
    SlotPool& pool() const;
    // Marks this object and its ancestors as having reporting objects below them.
    void markReportsBelow(std::uint8_t bits);
    // Tells the scene this object's world transform (and so its subtree's) changed.
    void reportMoved();
    void propagateActive(bool parentActive);
    OwnedList<SceneObject, SlotPool::Return>& siblings();
    // Asks for every line the object lies on (a walk reads the front of the transform, the
    // lists, the flags and the layer): its 112 bytes span two or three lines.
    static void prefetchObject(const SceneObject* o) {
        const char* bytes = reinterpret_cast<const char*>(o);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + sizeof(SceneObject) - 1);
    }

    // Laid out for the walks over a whole art (tens of thousands of objects, most not in the
    // cache): the transform comes first (the parent, the stamp and the cached world at its front),
    // then the lists, the flags and layer, so reading a world or moving a subtree to a layer
    // reads few lines.
    // Both lists keep a single entry in place (OwnedList): a block has one child and its
    // number one component, so neither allocates for those. The components' list counts in two
    // bytes each and lends the rest of its last eight to the ids and flags that follow, which
    // makes an object 112 bytes (one of two in each block of an art).
    [[no_unique_address]] OwnedList<Component, SlotPool::Return, std::uint16_t> components_;
    std::uint32_t name_;  // ids in the scene's NameTable
    std::uint32_t tag_;
    std::uint8_t layer_ = 0;
    bool activeInHierarchy_ = true;
    bool activeSelf_ : 1 = true;
    bool destroyRequested_ : 1 = false;
    bool reportsTransform_ : 1 = false;
    bool reportsDrawnTransform_ : 1 = false;
    // kPhysicsBelow, kDrawnBelow: set on an object and all its ancestors, never cleared, so a
    // moved subtree with nothing that reports below it is reported to nobody.
    std::uint8_t reportsBelow_ : 2 = 0;
    OwnedList<SceneObject, SlotPool::Return> children_;
};

inline SceneObject& Transform::object() const {
    return static_cast<SceneObject&>(const_cast<Transform&>(*this));
}

inline bool Transform::cacheFresh() const {
    for (const Transform* t = this;;) {
        if (t->stamp_ == kStale) return false;
        const SceneObject* parent = t->parent_;
        if (!parent) return true;
        if (t->stamp_ <= parent->stamp_) return false;
        t = parent;
    }
}

}  // namespace engine
