// A circle collider: a circle around its object's world position whose radius,
// given in the object's local units, is multiplied by the world scale along x
// (a brush's trigger area, a bomb's growing blast).
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider final : public Collider {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    // Sets the radius in local units.
    void setRadius(float radius);
    // The circle in world space: radius times the world scale x.
    Shape worldShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
