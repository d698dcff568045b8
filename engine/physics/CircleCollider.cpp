/*
 * Supplies a circle's world outline and reports radius changes.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void CircleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

Shape CircleCollider::worldShape() const {
    const Transform& t = transform();
    // Radius 0.5 under x scale -2 gives -1, which Shape::circle turns into 1.
    return Shape::circle(t.position().xy(), radius_ * t.lossyScale().x);
}

}  // namespace engine
