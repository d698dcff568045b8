/*
 * Edits the object tree and carries state along it. Active state flows down through
 * propagateActive, which tells the scene about components to enable or disable, while report bits
 * flow up through markReportsBelow so that reportMoved can decide from one object whether anything
 * in its subtree listens. setParent touches both, because a new parent can change what is active
 * and which ancestors need the bits. Names and tags are looked up in the scene's table.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(MadeByScene, Scene& scene, std::string_view name)
    : name_(scene.names().idOf(name)), tag_(scene.names().idOf("Untagged")) {}

SceneObject::~SceneObject() = default;

const std::string& SceneObject::name() const { return scene().names().name(name_); }

void SceneObject::setName(std::string_view name) { name_ = scene().names().idOf(name); }

const std::string& SceneObject::tag() const { return scene().names().name(tag_); }

void SceneObject::setTag(std::string_view tag) { tag_ = scene().names().idOf(tag); }

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// The list that holds the owning pointer to this object. It follows the current parent, so the
// result differs before and after parent_ is changed.
OwnedList<SceneObject, SlotPool::Return>& SceneObject::siblings() {
    return parent() ? parent()->children_ : scene().roots_;
}

std::size_t SceneObject::siblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent())
        if (p == this) return;  // would make a cycle
    // World values are read while the old parent is still in place; after the move they would be
    // worked out from the new one.
    const Vec3 worldPos = transform().position();
    const Vec3 worldScale = transform().lossyScale();
    const float worldRot = transform().rotation();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // The owning pointer is taken out before its entry is erased, or the erase would destroy this
    // object. Moving to the same parent again puts the object last among its siblings.
    Pooled<SceneObject> self = std::move(*it);
    from.erase(it);
    transform().parent_ = parent;
    siblings().push_back(std::move(self));

    if (keepWorld) {
        Vec3 ps{1, 1, 1};
        float pr = 0;
        if (parent) {
            ps = parent->transform().lossyScale();
            pr = parent->transform().rotation();
        }
        // A parent scale of 0 cannot be divided out, so that axis gets local scale 0. Otherwise a
        // world scale of 6 under a parent scale of 2 gives 3.
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform().localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        transform().localRotation_ = worldRot - pr;
        transform().markReparented();
        transform().setPosition(worldPos);
    } else {
        transform().markReparented();
    }
    // The new ancestors may lack bits this subtree has gathered. The old ancestors keep theirs,
    // which at worst causes reports nobody needs.
    if (parent) parent->markReportsBelow(reportsBelow_);
    // A root has nothing above it that could hide it, so a null parent counts as active.
    propagateActive(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::setReportsTransform(bool reports) {
    // Turning reports off clears only this flag; the bits on the object and its ancestors stay.
    reportsTransform_ = reports;
    if (reports) markReportsBelow(kPhysicsBelow);
}

void SceneObject::setReportsDrawnTransform(bool reports) {
    reportsDrawnTransform_ = reports;
    if (reports) markReportsBelow(kDrawnBelow);
}

void SceneObject::markReportsBelow(std::uint8_t bits) {
    // An object that has the bits has them on all its ancestors too, so the walk stops there.
    for (SceneObject* o = this; o && (o->reportsBelow_ & bits) != bits; o = o->parent()) o->reportsBelow_ |= bits;
}

void SceneObject::reportMoved() {
    if (reportsBelow_ & kPhysicsBelow) scene().transformChanged(*this);
    if (reportsBelow_ & kDrawnBelow) scene().drawnTransformChanged(*this);
}

SceneObject& SceneObject::createChild(std::string_view name) { return scene().createObject(name, this); }

SlotPool& SceneObject::pool() const { return scene().pool(); }

void SceneObject::attach(Pooled<Component> component) {
    // The back pointer and the list entry are both in place before the scene hears of the
    // component.
    component->object_ = this;
    Component& ref = *component;
    // Objects carry a handful of components: growing one at a time up to four keeps a block's
    // list at its three, where doubling would leave room for a fourth in every block.
    constexpr std::size_t kFew = 4;
    if (components_.size() == components_.capacity() && components_.size() < kFew)
        components_.reserve(components_.size() + 1);
    components_.push_back(std::move(component));
    scene().componentAttached(ref);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    propagateActive(parent() ? parent()->activeInHierarchy_ : true);
}

void SceneObject::propagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend only on this object's combined state, so an unchanged result ends the walk
    // here. Activating an object under an inactive parent therefore makes no calls.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Before the scene is live, or while it is building, only the flags change.
    if (scene().live() && !scene().building()) {
        if (now) {
            // Going by index and rereading the size keeps the walk valid when one of these calls
            // adds a component.
            for (std::size_t i = 0; i < components_.size(); ++i) scene().activated(*components_[i]);
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) scene().deactivated(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(now);
}

void SceneObject::destroy() {
    if (destroyRequested_) return;
    scene().requestDestroy(*this);
}

// A child "B" of the root "A" gives "A/B".
std::string SceneObject::path() const {
    if (!parent()) return name();
    return parent()->path() + "/" + name();
}

}  // namespace engine
