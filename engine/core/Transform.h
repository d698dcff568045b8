// The position, scale and z rotation of a scene object, local and world.
//
// What it must do: give every object's world transform as its parents make it,
// at any moment, after any mix of moves, rescales and reparenting, while a move
// of an object with tens of thousands of descendants (the art rescaled on
// leaving) costs as little as a move of one.
// What it assumes: parent chains are short (a block's number, its block, the art).
// How it works: the cached world carries the stamp the scene handed out when it
// was worked out (stamps only grow; 0 marks a stale cache). Changing a transform
// marks it alone stale and reports the object once to the scene as the top of a
// moved subtree; descendants are not visited. A reader brings the parent up to
// date first, then keeps its cached world only if it is not stale and was
// worked out after the parent's (its stamp is the larger); otherwise it works it
// out again from the parent's world, exactly as marking every descendant would
// have. Before the scene's 32-bit count runs out, every stamp is set back to 1
// (Scene::restartWorldStamps), which only makes caches below a parent be worked
// out again.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = sz*z + tz.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Vec3 apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Affine2 operator*(const Affine2& o) const;  // this after o
    Affine2 inverse() const;
};

class Transform {
public:
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    // Rotation about z in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);

    Vec3 position() const;             // world position
    void setPosition(Vec3 world);      // keeps the parent, changes the local position
    Vec3 lossyScale() const;           // world scale, ignoring rotation
    float rotation() const;            // world z rotation in degrees
    const Affine2& localToWorld() const { return cacheFresh() ? world_ : workOutWorld(); }

    // Converts a world point into this transform's local frame.
    Vec3 inverseTransformPoint(Vec3 world) const;

    // The object this is the transform of.
    SceneObject& object() const;

private:
    friend class SceneObject;
    // Only an object makes its transform (it is one).
    Transform() = default;
    // The local values changed: the cached world goes, and the object is reported once as moved.
    void markStale();
    // The parent changed: as markStale, and reported even when already stale.
    void markReparented();
    // Whether the cached world still holds, given that the parent (if any) is up to date.
    bool cacheHolds(const SceneObject* parent) const;
    // Whether this cache and every one above it still hold (a short walk up the parents).
    bool cacheFresh() const;
    // Brings the parents and then this cache up to date.
    const Affine2& workOutWorld() const;

    friend class Scene;
    static constexpr std::uint32_t kStale = 0;

    // The object's parent, the stamp and the cached world first: reading a world (a camera over
    // many objects) touches the front of the transform only.
    SceneObject* parent_ = nullptr;  // the object's parent, kept here for that read (SceneObject::parent)
    mutable std::uint32_t stamp_ = kStale;  // when the cached world was worked out (the scene's count)
    mutable Affine2 world_{};
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine

// The walk up the parents in localToWorld reads the objects' parent pointers (defined there).
#include "engine/core/SceneObject.h"
