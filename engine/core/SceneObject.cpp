#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string_view name)
    : scene_(scene), name_(&scene.names().intern(name)), tag_(&scene.names().intern("Untagged")), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string_view name) { name_ = &scene_.names().intern(name); }

void SceneObject::setTag(std::string_view tag) { tag_ = &scene_.names().intern(tag); }

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (*c->name_ == name) return c.get();
    return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : scene_.roots_;
}

std::size_t SceneObject::siblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->siblings();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const Vec3 worldPos = transform_.position();
    const Vec3 worldScale = transform_.lossyScale();
    const float worldRot = transform_.rotation();

    auto& from = siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    siblings().push_back(std::move(self));

    if (keepWorld) {
        Vec3 ps{1, 1, 1};
        float pr = 0;
        if (parent) {
            ps = parent->transform_.lossyScale();
            pr = parent->transform_.rotation();
        }
        auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform_.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        transform_.localRotation_ = worldRot - pr;
        transform_.stale_ = false;  // force the walk below
        transform_.markStale();
        transform_.setPosition(worldPos);
    } else {
        transform_.stale_ = false;
        transform_.markStale();
    }
    propagateActive(parent ? parent->activeInHierarchy_ : true);
}

SceneObject& SceneObject::createChild(std::string_view name) { return scene_.createObject(name, this); }

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.componentAttached(ref);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    propagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::propagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_.live() && !scene_.building()) {
        if (now) {
            for (std::size_t i = 0; i < components_.size(); ++i) scene_.activated(*components_[i]);
        } else {
            for (std::size_t i = 0; i < components_.size(); ++i) scene_.deactivated(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(now);
}

void SceneObject::destroy() {
    if (destroyRequested_) return;
    scene_.requestDestroy(*this);
}

std::string SceneObject::path() const {
    if (!parent_) return *name_;
    return parent_->path() + "/" + *name_;
}

}  // namespace engine
