/*
 * Joins colliders to their scene's physics world and answers whether they take part now.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() {
    if (Physics* world = this->world()) world->remove(*this);
}

Physics* Collider::world() const { return registered() ? Physics::of(scene()) : nullptr; }

bool Collider::takesPart() const {
    if (!isActiveAndEnabled()) return false;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (o->destroyRequested()) return false;
    return true;
}

void Collider::awake() {
    // The world's constructor may have adopted it already; a second add would take another slot.
    if (registered()) return;
    if (Physics* world = Physics::of(scene())) world->add(*this);
}

void Collider::onDisable() { ++switchOffs_; }

void Collider::shapeChanged() {
    // An unregistered collider needs no report, since add marks it dirty anyway.
    if (Physics* world = this->world()) world->shapeChanged(*this);
}

}  // namespace engine
