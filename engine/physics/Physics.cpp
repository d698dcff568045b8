#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// The worlds that exist now, by scene; a scene has at most one.
std::vector<std::pair<const Scene*, Physics*>>& worlds() {
    static std::vector<std::pair<const Scene*, Physics*>> list;
    return list;
}

// A parent's world transform as a frame: an unturned, uniform, sensible scale, or null for world units.
bool frameFromTransform(const Affine2& m, float& scale, Vec2& offset) {
    const bool uniform = m.b == 0 && m.c == 0 && m.a == m.d && m.a >= 1e-6f && m.a <= 1e6f;
    if (!uniform || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    scale = m.a;
    offset = {m.tx, m.ty};
    return true;
}

bool touches(Aabb a, Aabb b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Restores a flag when the scope ends, also when a handler throws.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

}  // namespace

Physics::Physics(Scene& scene) : scene_(scene) {
    if (of(scene)) throw std::logic_error("scene '" + scene.name() + "' already has a physics world");
    worlds().emplace_back(&scene, this);
    frames_.emplace_back(nullptr, entries_);  // the frame of the objects at the top of the scene
    scene.forEachObject([this](SceneObject& o) {
        for (auto& c : o.components())
            if (Collider* collider = colliderKind_.of(*c); collider && !collider->registered()) add(*collider);
    });
}

Aabb Physics::Frame::toLocal(Aabb world) const {
    return {{(world.min.x - offset.x) * inverse, (world.min.y - offset.y) * inverse},
            {(world.max.x - offset.x) * inverse, (world.max.y - offset.y) * inverse}};
}

Physics::~Physics() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot)
        if (Collider* collider = slots_[slot].collider) collider->slot_ = Collider::kNoSlot;
    std::erase_if(worlds(), [this](const auto& entry) { return entry.second == this; });
}

Physics* Physics::of(const Scene& scene) {
    for (const auto& [s, world] : worlds())
        if (s == &scene) return world;
    return nullptr;
}

// Registers a collider: a slot, the next id, and a transform read at the next sync.
void Physics::add(Collider& collider) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        entries_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.collider = &collider;
    s.id = nextId_++;
    s.moving = 0;
    collider.slot_ = slot;
    collider.object().setReportsTransform(true);
    markDirty(slot);
}

// Unregisters a collider being destroyed; its object may already be half torn down.
void Physics::remove(Collider& collider) {
    const std::uint32_t slot = collider.slot_;
    Slot& s = slots_[slot];
    if (s.moving != 0)
        eraseMoving(slot);
    else
        unfile(slot);
    s.collider = nullptr;
    s.moving = 0;
    collider.slot_ = Collider::kNoSlot;
    freeSlots_.push_back(slot);
}

void Physics::shapeChanged(Collider& collider) { markDirty(collider.slot_); }

void Physics::bodyChanged(SceneObject& object) { markSubtreeDirty(object); }

void Physics::markDirty(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.dirty != 0) return;
    s.dirty = 1;
    dirty_.push_back(slot);
}

void Physics::markSubtreeDirty(SceneObject& object) {
    for (auto& c : object.components())
        if (Collider* collider = colliderKind_.of(*c); collider && collider->registered()) markDirty(collider->slot_);
    for (auto& child : object.children()) markSubtreeDirty(*child);
}

// Marks the colliders of every subtree whose world transform changed since the last look.
void Physics::collectMoved() {
    auto& moved = scene_.movedObjects();
    for (SceneObject* top : moved) markMovedSubtree(*top);
    moved.clear();
}

namespace {
bool atOrBelow(const SceneObject& object, const SceneObject& top) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == &top) return true;
    return false;
}
}  // namespace

// Marks every collider at or below `top` without walking its subtree: its own, every static one
// filed in the frame of a parent at or below it, and the moving ones below it. (One that changed
// parent since it was filed was reported itself, and is found through its own report.)
void Physics::markMovedSubtree(const SceneObject& top) {
    for (auto& c : top.components())
        if (Collider* collider = colliderKind_.of(*c); collider && collider->registered()) markDirty(collider->slot_);
    if (top.childCount() == 0) return;
    for (std::uint32_t frame = 1; frame < frames_.size(); ++frame)
        if (frameMovesWith(frame, top)) refileFrame(frame);
    for (const Mover& m : moving_)
        if (atOrBelow(slots_[m.slot].collider->object(), top)) markDirty(m.slot);
}

// Whether the frame's parent is `top` or lies below it. The parent is read from one of the frame's
// colliders, which is alive; if that collider has changed parent meanwhile, the answer is yes.
bool Physics::frameMovesWith(std::uint32_t frame, const SceneObject& top) const {
    const Frame& f = frames_[frame];
    const std::uint32_t slot = f.grid.anySlot();
    if (slot == StaticGrid::kNoSlot) return false;
    const SceneObject* parent = slots_[slot].collider->object().parent();
    return parent != f.parent || (parent && atOrBelow(*parent, top));
}

// Whether the object carries a body that is switched on (the first one not being removed decides).
bool Physics::hasEnabledBody(const SceneObject& object) {
    for (auto& c : object.components())
        if (const Body* body = bodyKind_.of(*c); body && !c->destroyRequested()) return body->enabled();
    return false;
}

// Whether the object or one of its ancestors carries an enabled body; the parent's answer is kept for the sync.
bool Physics::underBody(const SceneObject& object) {
    if (hasEnabledBody(object)) return true;
    const SceneObject* parent = object.parent();
    if (!parent) return false;
    if (parent != bodyParent_ || bodyParentSync_ != syncs_) {
        bool moves = false;
        for (const SceneObject* o = parent; o && !moves; o = o->parent()) moves = hasEnabledBody(*o);
        bodyParent_ = parent;
        bodyParentSync_ = syncs_;
        bodyParentMoves_ = moves;
    }
    return bodyParentMoves_;
}

// The frame of the static colliders below `parent`, made on first use.
std::uint32_t Physics::frameOf(const SceneObject* parent) {
    if (!parent) return 0;
    if (parent == lastFrameParent_) return lastFrame_;
    auto [it, added] = frameIndex_.try_emplace(parent, static_cast<std::uint32_t>(frames_.size()));
    if (added) frames_.emplace_back(parent, entries_);
    lastFrameParent_ = parent;
    lastFrame_ = it->second;
    return lastFrame_;
}

// Reads the frame's parent transform once per sync; when the frame's units change, its colliders are filed anew.
void Physics::follow(std::uint32_t frame) {
    Frame& f = frames_[frame];
    if (f.followedAt == syncs_) return;
    f.followedAt = syncs_;
    float scale = 1;
    Vec2 offset{};
    if (f.parent && !frameFromTransform(f.parent->transform().localToWorld(), scale, offset)) scale = 1, offset = {};
    if (scale == f.scale && offset.x == f.offset.x && offset.y == f.offset.y) return;
    f.scale = scale;
    f.inverse = 1 / scale;
    f.offset = offset;
    refileFrame(frame);
}

// Marks every collider of the frame to be read and filed again (its grid's units changed).
void Physics::refileFrame(std::uint32_t frame) {
    const StaticGrid& grid = frames_[frame].grid;
    if (std::size_t{grid.size()} * 8 < slots_.size()) return grid.forEach([this](std::uint32_t slot) { markDirty(slot); });
    // A frame holding a good share of the colliders (an art's blocks) is read in slot order, the order
    // their objects were made in, so the sync that follows reads their memory front to back.
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].frame == frame) markDirty(slot);
}

// Files a static collider's world bounds in the grid of its parent's frame, moving it there if it changed parents.
void Physics::file(std::uint32_t slot, Aabb world) {
    Slot& s = slots_[slot];
    const SceneObject* parent = s.collider->object().parent();
    const std::uint32_t frame = frameOf(parent);
    follow(frame);
    Frame& f = frames_[frame];
    const Aabb local = f.toLocal(world);
    if (s.frame == frame) return f.grid.update(slot, local);
    unfile(slot);
    s.frame = frame;
    f.grid.insert(slot, local);
}

// Takes a static collider out of its frame's grid.
void Physics::unfile(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.frame == kNoFrame) return;
    frames_[s.frame].grid.remove(slot);
    s.frame = kNoFrame;
}

// Appends to candidates_ the static colliders whose bounds touch the world rectangle.
void Physics::queryStatic(Aabb area) {
    for (const Frame& f : frames_) {
        if (f.grid.size() != 0) f.grid.query(f.toLocal(area), candidates_);
    }
}

// Reads a collider's kind again and files it with the moving ones (their outlines are read at every sync)
// or, by its outline's bounds now, in its frame's grid.
void Physics::refresh(std::uint32_t slot) {
    Slot& s = slots_[slot];
    const bool moving = underBody(s.collider->object());
    const bool wasMoving = s.moving != 0;
    if (moving && !wasMoving) {
        unfile(slot);
        insertMoving(slot);
    } else if (!moving && wasMoving) {
        eraseMoving(slot);
    }
    s.moving = moving ? 1 : 0;
    if (!moving) file(slot, s.collider->worldShape().bounds());
}

// Brings every outline up to date: changed static ones, and all moving ones.
void Physics::syncTransforms() {
    ++syncs_;
    collectMoved();
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const std::uint32_t slot = dirty_[i];
        slots_[slot].dirty = 0;
        if (slots_[slot].collider) refresh(slot);
    }
    // After a mass change (the art rescaled) the list gives its storage back rather than keep it for the level.
    if (dirty_.capacity() > kKeptDirtyCapacity)
        dirty_ = {};
    else
        dirty_.clear();
    for (Mover& m : moving_) {
        m.shape = slots_[m.slot].collider->worldShape();
        m.bounds = m.shape.bounds();
    }
    for (Frame& f : frames_) f.grid.maintain();
}

void Physics::insertMoving(std::uint32_t slot) {
    const std::uint32_t id = slots_[slot].id;
    auto at = std::lower_bound(moving_.begin(), moving_.end(), id,
                               [this](const Mover& m, std::uint32_t v) { return slots_[m.slot].id < v; });
    moving_.insert(at, Mover{slot, {}, {}});
}

void Physics::eraseMoving(std::uint32_t slot) {
    std::erase_if(moving_, [slot](const Mover& m) { return m.slot == slot; });
}

void Physics::step() {
    if (stepping_) return;  // a handler asked for a step inside a step
    FlagScope scope(stepping_);
    syncTransforms();
    findContacts();
    markBeginnings();
    std::swap(previous_, current_);
    deliverContacts();
}

// Lists this step's overlapping pairs, sorted by (moving id, other id).
void Physics::findContacts() {
    current_.clear();
    for (std::size_t i = 0; i < moving_.size(); ++i) findContactsOf(i);
}

// Lists the pairs of one moving collider with the static ones near it and the moving ones after it.
void Physics::findContactsOf(std::size_t movingIndex) {
    const Mover& m = moving_[movingIndex];
    if (!slots_[m.slot].collider->takesPart() || !m.shape.hasArea()) return;
    candidates_.clear();
    queryStatic(m.bounds);
    const std::size_t first = current_.size();
    for (const std::uint32_t other : candidates_) addContact(m, other, slots_[other].collider->worldShape());
    // Each pair of moving colliders is tested once, by the one with the smaller id.
    for (std::size_t j = movingIndex + 1; j < moving_.size(); ++j)
        if (touches(m.bounds, moving_[j].bounds)) addContact(m, moving_[j].slot, moving_[j].shape);
    std::sort(current_.begin() + static_cast<std::ptrdiff_t>(first), current_.end(),
              [](const Contact& x, const Contact& y) { return x.idB < y.idB; });
}

// Keeps the pair when the outlines truly overlap and the other collider takes part.
void Physics::addContact(const Mover& mover, std::uint32_t other, const Shape& otherShape) {
    const Slot& m = slots_[mover.slot];
    const Slot& o = slots_[other];
    if (!Shape::overlap(mover.shape, otherShape) || !o.collider->takesPart()) return;
    current_.push_back({m.id, o.id, mover.slot, other, m.collider->switchOffs_, o.collider->switchOffs_, false});
}

// Marks the pairs that were not in the previous step's list, or whose colliders were switched off since.
void Physics::markBeginnings() {
    std::size_t p = 0;
    for (Contact& c : current_) {
        while (p < previous_.size() &&
               (previous_[p].idA < c.idA || (previous_[p].idA == c.idA && previous_[p].idB < c.idB)))
            ++p;
        const bool kept = p < previous_.size() && previous_[p].idA == c.idA && previous_[p].idB == c.idB &&
                          previous_[p].switchOffsA == c.switchOffsA && previous_[p].switchOffsB == c.switchOffsB;
        c.begins = !kept;
    }
}

bool Physics::stillTakesPart(std::uint32_t slot, std::uint32_t id, std::uint32_t switchOffs) const {
    const Slot& s = slots_[slot];
    return s.collider && s.id == id && s.collider->switchOffs_ == switchOffs && s.collider->takesPart();
}

// Delivers this step's contacts in order; handlers may change colliders meanwhile.
void Physics::deliverContacts() {
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        const Contact c = previous_[i];
        if (!stillTakesPart(c.slotA, c.idA, c.switchOffsA) || !stillTakesPart(c.slotB, c.idB, c.switchOffsB)) continue;
        Collider& a = *slots_[c.slotA].collider;
        Collider& b = *slots_[c.slotB].collider;
        deliverTo(a.object(), b, c.begins);
        // The contact happened: the other side hears of it even if the first side's handler removed a collider.
        if (slots_[c.slotA].id != c.idA || slots_[c.slotB].id != c.idB) continue;
        deliverTo(b.object(), a, c.begins);
    }
}

// Calls the contact hook on every enabled component of the object, in order.
void Physics::deliverTo(SceneObject& object, Collider& other, bool begins) {
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (!c.isActiveAndEnabled()) continue;
        if (begins)
            c.onTriggerEnter(other);
        else
            c.onTriggerStay(other);
    }
}

Collider* Physics::overlapPoint(Vec2 point) {
    syncTransforms();
    candidates_.clear();
    queryStatic({point, point});
    const Slot* best = nullptr;
    // Keeps the slot when it comes before the best so far and its outline holds the point.
    const auto consider = [&best, point](const Slot& s, const auto& shapeOf) {
        if (best && s.id >= best->id) return;
        if (shapeOf().contains(point) && s.collider->takesPart()) best = &s;
    };
    for (const std::uint32_t slot : candidates_) {
        const Slot& s = slots_[slot];
        consider(s, [&s] { return s.collider->worldShape(); });
    }
    for (const Mover& m : moving_) consider(slots_[m.slot], [&m] { return m.shape; });
    return best ? best->collider : nullptr;
}

}  // namespace engine
