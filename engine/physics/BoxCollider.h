// A box collider: the unit square centred on its object, scaled by the object's
// world scale and turned with it (a block's square of side 1 at scale 1).
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // The square of side 1 around the object's world position, times its world scale.
    Shape worldShape() const override;
};

}  // namespace engine
