#include "engine/physics/Physics.h"

#include <algorithm>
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

// Whether the object or one of its ancestors carries an enabled body.
bool underBody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (const Body* body = o->getComponent<Body>(); body && body->enabled()) return true;
    return false;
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
    scene.forEachObject([this](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->world_) add(*collider);
    });
}

Physics::~Physics() {
    for (Slot& s : slots_)
        if (s.collider) s.collider->world_ = nullptr;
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
    }
    Slot& s = slots_[slot];
    s.collider = &collider;
    s.id = nextId_++;
    s.epoch = 0;
    s.moving = false;
    collider.world_ = this;
    collider.slot_ = slot;
    collider.object().setReportsTransform(true);
    markDirty(slot);
}

// Unregisters a collider being destroyed; its object may already be half torn down.
void Physics::remove(Collider& collider) {
    const std::uint32_t slot = collider.slot_;
    Slot& s = slots_[slot];
    if (s.moving)
        eraseMoving(slot);
    else
        grid_.remove(slot);
    s.collider = nullptr;
    s.moving = false;
    collider.world_ = nullptr;
    freeSlots_.push_back(slot);
}

void Physics::switchedOff(Collider& collider) { ++slots_[collider.slot_].epoch; }

void Physics::shapeChanged(Collider& collider) { markDirty(collider.slot_); }

void Physics::bodyChanged(SceneObject& object) { markSubtreeDirty(object); }

void Physics::markDirty(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.dirty) return;
    s.dirty = true;
    dirty_.push_back(slot);
}

void Physics::markSubtreeDirty(SceneObject& object) {
    for (auto& c : object.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->world_ == this)
            markDirty(collider->slot_);
    for (auto& child : object.children()) markSubtreeDirty(*child);
}

// Marks the colliders of every object whose world transform changed since the last look.
void Physics::collectMoved() {
    auto& moved = scene_.movedObjects();
    for (SceneObject* o : moved)
        for (auto& c : o->components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->world_ == this)
                markDirty(collider->slot_);
    moved.clear();
}

// Reads a collider's outline and kind again and files it with the moving ones or in the grid.
void Physics::refresh(std::uint32_t slot) {
    Slot& s = slots_[slot];
    s.shape = s.collider->worldShape();
    s.bounds = s.shape.bounds();
    const bool moving = underBody(s.collider->object());
    if (moving && !s.moving) {
        grid_.remove(slot);
        insertMoving(slot);
    } else if (!moving && s.moving) {
        eraseMoving(slot);
    }
    s.moving = moving;
    if (!moving) grid_.update(slot, s.bounds);
}

// Brings every outline up to date: changed static ones, and all moving ones.
void Physics::syncTransforms() {
    collectMoved();
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const std::uint32_t slot = dirty_[i];
        slots_[slot].dirty = false;
        if (slots_[slot].collider) refresh(slot);
    }
    dirty_.clear();
    for (const std::uint32_t slot : moving_) {
        Slot& s = slots_[slot];
        s.shape = s.collider->worldShape();
        s.bounds = s.shape.bounds();
    }
    grid_.maintain();
}

void Physics::insertMoving(std::uint32_t slot) {
    const std::uint64_t id = slots_[slot].id;
    auto at = std::lower_bound(moving_.begin(), moving_.end(), id,
                               [this](std::uint32_t m, std::uint64_t v) { return slots_[m].id < v; });
    moving_.insert(at, slot);
}

void Physics::eraseMoving(std::uint32_t slot) { std::erase(moving_, slot); }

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
    for (std::size_t i = 0; i < moving_.size(); ++i) findContactsOf(moving_[i], i);
}

void Physics::findContactsOf(std::uint32_t mover, std::size_t movingIndex) {
    const Slot& m = slots_[mover];
    if (!m.collider->takesPart() || !m.shape.hasArea()) return;
    candidates_.clear();
    grid_.query(m.bounds, candidates_);
    // Each pair of moving colliders is tested once, by the one with the smaller id.
    for (std::size_t j = movingIndex + 1; j < moving_.size(); ++j)
        if (touches(m.bounds, slots_[moving_[j]].bounds)) candidates_.push_back(moving_[j]);
    const std::size_t first = current_.size();
    for (const std::uint32_t other : candidates_) {
        const Slot& o = slots_[other];
        if (!Shape::overlap(m.shape, o.shape) || !o.collider->takesPart()) continue;
        current_.push_back({m.id, o.id, mover, other, m.epoch, o.epoch, false});
    }
    std::sort(current_.begin() + static_cast<std::ptrdiff_t>(first), current_.end(),
              [](const Contact& x, const Contact& y) { return x.idB < y.idB; });
}

// Marks the pairs that were not in the previous step's list, or whose colliders were switched off since.
void Physics::markBeginnings() {
    std::size_t p = 0;
    for (Contact& c : current_) {
        while (p < previous_.size() &&
               (previous_[p].idA < c.idA || (previous_[p].idA == c.idA && previous_[p].idB < c.idB)))
            ++p;
        const bool kept = p < previous_.size() && previous_[p].idA == c.idA && previous_[p].idB == c.idB &&
                          previous_[p].epochA == c.epochA && previous_[p].epochB == c.epochB;
        c.begins = !kept;
    }
}

bool Physics::stillTakesPart(std::uint32_t slot, std::uint64_t id, std::uint32_t epoch) const {
    const Slot& s = slots_[slot];
    return s.collider && s.id == id && s.epoch == epoch && s.collider->takesPart();
}

// Delivers this step's contacts in order; handlers may change colliders meanwhile.
void Physics::deliverContacts() {
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        const Contact c = previous_[i];
        if (!stillTakesPart(c.slotA, c.idA, c.epochA) || !stillTakesPart(c.slotB, c.idB, c.epochB)) continue;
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
    grid_.query({point, point}, candidates_);
    for (const std::uint32_t slot : moving_) candidates_.push_back(slot);
    const Slot* best = nullptr;
    for (const std::uint32_t slot : candidates_) {
        const Slot& s = slots_[slot];
        if (best && s.id >= best->id) continue;
        if (s.shape.contains(point) && s.collider->takesPart()) best = &s;
    }
    return best ? best->collider : nullptr;
}

}  // namespace engine
