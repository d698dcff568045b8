#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->remove(*this);
}

bool Collider::takesPart() const {
    if (!isActiveAndEnabled()) return false;
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (o->destroyRequested()) return false;
    return true;
}

void Collider::awake() {
    if (world_) return;
    if (Physics* world = Physics::of(scene())) world->add(*this);
}

void Collider::onDisable() {
    if (world_) world_->switchedOff(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->shapeChanged(*this);
}

}  // namespace engine
