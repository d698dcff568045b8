/*
 * Tells the scene's physics world, if it has one, whenever the body is switched on or off.
 */
#include "engine/physics/Body.h"

#include "engine/physics/Physics.h"

namespace engine {

void Body::onEnable() {
    if (Physics* world = Physics::of(scene())) world->bodyChanged(object());
}

void Body::onDisable() {
    if (Physics* world = Physics::of(scene())) world->bodyChanged(object());
}

}  // namespace engine
