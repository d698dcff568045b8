// The physics world of one scene: trigger contacts and the point query.
//
// What it must do: at every fixed step, find which switched-on colliders
// overlap, for every pair in which at least one collider moves; tell both
// objects' components when such a contact begins and, at every later step
// while it lasts, that it continues; answer which collider lies under a world
// point. There is no physical response: colliders are triggers only.
// What it assumes: a scene holds many static colliders (the blocks of an art,
// up to tens of thousands, mostly alike in size, moving rarely) and very few
// moving ones (the tools, which carry a Body). Handlers may switch colliders
// on and off, add colliders and destroy objects while contacts are delivered.
// How it works: every collider owns a slot in a flat array; the slot index is
// its handle and a serial number, given in registration order and never
// reused, is its stable id. Static colliders live in a loose uniform grid
// (StaticGrid) that is updated only for objects whose transform changed (the
// scene reports them) and that ignores switching on and off: that is checked
// on the few candidates a query returns, so switching a collider is O(1).
// Each step, every moving collider, in id order, queries the grid and the
// moving colliders after it, keeps what truly overlaps and takes part, sorted
// by the other's id, and the merged list is compared with the previous step's:
// new pairs begin, kept pairs continue. A pair is kept only if neither
// collider was switched off in between. Contacts are delivered in that order,
// the moving collider's object first; a contact whose colliders no longer
// take part when its turn comes is dropped. Nothing is allocated once the
// arrays have grown to the scene's size.
//
// The world is found through its scene (Physics::of), so colliders built by
// game code need no reference to it; it adopts the colliders that already
// exist when it is made.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Shape.h"
#include "engine/physics/StaticGrid.h"

namespace engine {

class Scene;
class SceneObject;
class Collider;
class Body;

class Physics {
public:
    // Makes the world of `scene` and registers the colliders it already holds.
    explicit Physics(Scene& scene);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The world of a scene, or null when it has none.
    static Physics* of(const Scene& scene);
    Scene& scene() const { return scene_; }

    // One fixed step: follows the transforms, finds the contacts and delivers them.
    void step();
    // The switched-on collider under a world point (lowest id first), or null.
    Collider* overlapPoint(Vec2 point);

    // Number of registered colliders, and of those the moving ones.
    std::size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
    std::size_t movingCount() const { return moving_.size(); }

private:
    friend class Collider;
    friend class Body;

    struct Slot {
        Collider* collider = nullptr;  // null: a free slot
        std::uint64_t id = 0;          // stable id, in registration order
        std::uint32_t epoch = 0;       // counts how often the collider was switched off
        Shape shape;
        Aabb bounds;
        bool moving = false;
        bool dirty = false;  // waits in dirty_ for its transform to be read again
    };
    // One overlapping pair of a step: `a` moves, `b` has the greater id if it moves too.
    struct Contact {
        std::uint64_t idA, idB;
        std::uint32_t slotA, slotB;
        std::uint32_t epochA, epochB;
        bool begins;
    };

    void add(Collider& collider);
    void remove(Collider& collider);
    void switchedOff(Collider& collider);
    void shapeChanged(Collider& collider);
    void bodyChanged(SceneObject& object);

    void markDirty(std::uint32_t slot);
    void markSubtreeDirty(SceneObject& object);
    void collectMoved();
    void refresh(std::uint32_t slot);
    void syncTransforms();
    void insertMoving(std::uint32_t slot);
    void eraseMoving(std::uint32_t slot);
    void findContacts();
    void findContactsOf(std::uint32_t mover, std::size_t movingIndex);
    void markBeginnings();
    void deliverContacts();
    bool stillTakesPart(std::uint32_t slot, std::uint64_t id, std::uint32_t epoch) const;
    static void deliverTo(SceneObject& object, Collider& other, bool begins);

    Scene& scene_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> moving_;  // moving slots, sorted by id
    StaticGrid grid_;
    std::vector<Contact> previous_, current_;
    std::vector<std::uint32_t> candidates_;
    std::uint64_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
