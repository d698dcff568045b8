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
// How it works: every collider owns a slot in a chunked array (it grows
// without copying and slots keep their addresses); the slot index is its
// handle and a serial number, given in registration order and never reused,
// is its stable id. Ids are 32 bits: a world lives as long as its scene, and
// a scene registers its art's blocks once, its tools and the bombs' blasts,
// so it would take tens of thousands of whole arts built in one scene to run
// them out. What every block pays for is kept small: the collider holds its
// slot index and counts its own switch-offs; a slot (16 bytes) holds the
// collider, its id, the frame holding it and two flags; a static collider's
// bounds live only in its grid entry (20 bytes, in a second chunked array
// under the same index, shared by the frames' grids). A slot holds no
// outline: a static collider's outline is read from its transform when a
// query finds it (a step finds a few blocks under a tool); the few moving
// colliders keep their outline and bounds, read at every step, in a short
// list sorted by id. Static colliders live in loose uniform grids
// (StaticGrid) that are updated only for objects whose transform changed (the
// scene reports the top of each moved subtree once; the colliders below it are
// found through the frames of parents below it and the short moving list, not
// by walking the subtree) and that ignore switching on and off: that is checked
// on the few candidates a query returns, so switching a collider is O(1).
// Static colliders are filed by their parent object, one frame per parent:
// a frame's grid holds bounds in the parent's own units (world = scale *
// local + offset, taken from the parent's world transform when it is
// unturned and uniformly scaled, else the world's units). When the art
// object is rescaled or moved, every block is read again as before, but its
// bounds in the frame stay where they were, so it stays in its grid cell and
// the grid is neither relinked nor rebuilt. The mapping into a frame is
// monotone, so a query mapped into it finds every entry the same query would
// find in world units; the outlines tested afterwards are world outlines,
// read after the step's sync, so they are the outlines the grid was filed by.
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
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ChunkedArray.h"
#include "engine/core/ComponentKind.h"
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

    // Frames are numbered in 30 bits (a frame needs a parent object of its own, so there are never that many).
    static constexpr std::uint32_t kNoFrame = (1u << 30) - 1;
    // The dirty list keeps storage for this many colliders between syncs (a mass change gives the rest back).
    static constexpr std::size_t kKeptDirtyCapacity = 4096;
    // One registered collider: 16 bytes, as every block of an art has one. A static collider's bounds
    // in its frame are its entry in entries_, under the same index; how often it was switched off,
    // the collider counts itself.
    struct Slot {
        Collider* collider = nullptr;     // null: a free slot
        std::uint32_t id = 0;             // stable id, in registration order
        std::uint32_t frame : 30 = kNoFrame;  // the frame whose grid holds it (static colliders only)
        std::uint32_t moving : 1 = 0;
        std::uint32_t dirty : 1 = 0;      // waits in dirty_ for its transform to be read again
    };
    // A moving collider with the outline read at the last sync.
    struct Mover {
        std::uint32_t slot;
        Shape shape;
        Aabb bounds;  // world units
    };
    // The static colliders below one parent object, in a grid of the parent's units.
    struct Frame {
        Frame(const SceneObject* parent, StaticGrid::Entries& entries) : parent(parent), grid(entries) {}
        const SceneObject* parent;     // null: objects at the top of the scene
        float scale = 1, inverse = 1;  // world = scale * local + offset
        Vec2 offset{};
        std::uint64_t followedAt = 0;  // the sync that last read the parent's transform
        StaticGrid grid;

        // World bounds in this frame's units.
        Aabb toLocal(Aabb world) const;
    };
    // One overlapping pair of a step: `a` moves, `b` has the greater id if it moves too.
    struct Contact {
        std::uint32_t idA, idB;
        std::uint32_t slotA, slotB;
        std::uint32_t switchOffsA, switchOffsB;
        bool begins;
    };

    void add(Collider& collider);
    void remove(Collider& collider);
    void shapeChanged(Collider& collider);
    void bodyChanged(SceneObject& object);

    bool underBody(const SceneObject& object);
    bool hasEnabledBody(const SceneObject& object);
    std::uint32_t frameOf(const SceneObject* parent);
    void follow(std::uint32_t frame);
    void refileFrame(std::uint32_t frame);
    void file(std::uint32_t slot, Aabb world);
    void unfile(std::uint32_t slot);
    void queryStatic(Aabb area);
    void markDirty(std::uint32_t slot);
    void markSubtreeDirty(SceneObject& object);
    void collectMoved();
    void markMovedSubtree(const SceneObject& top);
    bool frameMovesWith(std::uint32_t frame, const SceneObject& top) const;
    void refresh(std::uint32_t slot);
    void syncTransforms();
    void insertMoving(std::uint32_t slot);
    void eraseMoving(std::uint32_t slot);
    void findContacts();
    void findContactsOf(std::size_t movingIndex);
    void addContact(const Mover& mover, std::uint32_t other, const Shape& otherShape);
    void markBeginnings();
    void deliverContacts();
    bool stillTakesPart(std::uint32_t slot, std::uint32_t id, std::uint32_t switchOffs) const;

    static void deliverTo(SceneObject& object, Collider& other, bool begins);

    Scene& scene_;
    ChunkedArray<Slot> slots_;
    StaticGrid::Entries entries_;  // by slot: where a static collider is filed, shared by the frames' grids
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dirty_;
    std::vector<Mover> moving_;  // sorted by id
    std::vector<Frame> frames_;
    std::unordered_map<const SceneObject*, std::uint32_t> frameIndex_;  // parent -> frame, kept for the world's life
    const SceneObject* lastFrameParent_ = nullptr;                       // the last lookup (blocks share one parent)
    std::uint32_t lastFrame_ = 0;
    ComponentKind<Collider> colliderKind_;
    ComponentKind<Body> bodyKind_;
    std::uint64_t syncs_ = 0;
    // The last parent asked about in this sync: whether a body moves it (blocks share one parent).
    const SceneObject* bodyParent_ = nullptr;
    std::uint64_t bodyParentSync_ = 0;
    bool bodyParentMoves_ = false;
    std::vector<Contact> previous_, current_;
    std::vector<std::uint32_t> candidates_;
    std::uint32_t nextId_ = 1;
    bool stepping_ = false;
};

}  // namespace engine
