// The position, scale and z rotation of a scene object, local and world.
//
// World values follow from the parents and are cached; changing a transform
// marks it and its descendants stale. Objects that asked to be told (colliders)
// are reported to the scene when their world transform changes.
#pragma once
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
    explicit Transform(SceneObject& owner) : owner_(owner) {}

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
    const Affine2& localToWorld() const;

    // Converts a world point into this transform's local frame.
    Vec3 inverseTransformPoint(Vec3 world) const;

    SceneObject& object() const { return owner_; }

private:
    friend class SceneObject;
    void markStale();

    // The stale flag first and the cached world next: a walk over many objects (a rescale marking
    // them, a camera reading them) touches the front of the transform only.
    SceneObject& owner_;
    mutable bool stale_ = true;
    mutable Affine2 world_{};
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine
