// Trigger colliders: the touchable outline of a scene object.
//
// A collider registers itself with its scene's physics world when it wakes (or
// when the world is made, whichever comes later) and leaves it when it is
// destroyed; it keeps only its slot there. It follows its object's world
// transform. It takes part in contacts and point queries only while it is
// switched on, not removed, and on an object shown in the hierarchy. Colliders below an object with a Body move;
// all others are static, like the blocks of an art.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class Physics;

class Collider : public Component {
public:
    ~Collider() override;

    // The outline of this collider in world space, from its object's transform now.
    virtual Shape worldShape() const = 0;
    // Whether it takes part now: switched on, not removed, on a shown object that is not being removed.
    bool takesPart() const;
    // The physics world this collider is registered with (its scene's), or null.
    Physics* world() const;

    // Registers with the scene's physics world.
    void awake() final;
    // Ends the contacts it has, so switching it on again begins them anew (counts the switch-off).
    void onDisable() final;

protected:
    // Tells the world that the outline changed without a transform change.
    void shapeChanged();

private:
    friend class Physics;
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    bool registered() const { return slot_ != kNoSlot; }
    // Its slot in its scene's world (kNoSlot: not registered). The world itself is found through the
    // scene, which has at most one, so a block's collider keeps 4 bytes rather than a pointer as well.
    std::uint32_t slot_ = kNoSlot;
    // How often it was switched off (modulo 2^32): a contact is kept only while the count is unchanged.
    // It lives here, beside the slot, so switching a block off touches nothing else.
    std::uint32_t switchOffs_ = 0;
};

}  // namespace engine
