// A moving body: marks its object and everything below it as moving.
//
// Colliders on or below an object with an enabled Body are the moving ones
// (the brush, the big brush, the bomb); the physics world tests them every
// fixed step against everything else. Colliders without one are static and
// cost nothing until a moving collider comes near.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Body final : public Component {
public:
    // Makes the colliders below this object moving.
    void onEnable() override;
    // Makes them static again when the body is switched off or removed.
    void onDisable() override;
};

}  // namespace engine
