/*
 * Builds the world box from the transform, passing half sizes: a scale of 2 gives 1.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Shape BoxCollider::worldShape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    return Shape::box(t.position().xy(), {0.5f * scale.x, 0.5f * scale.y}, t.rotation());
}

}  // namespace engine
