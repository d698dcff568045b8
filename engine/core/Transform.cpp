/*
 * Works out world transforms on demand and caches them. A setter stores the local value and marks
 * only its own cache stale; a later localToWorld() that finds the chain out of date lands in
 * workOutWorld(), which refreshes the parents first and then composes the parent's world with the
 * local values. Positions and point conversions go through that cache, while lossyScale() and
 * rotation() walk the parents' local values and need no cache.
 */
#include "engine/core/Transform.h"

#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Affine2 Affine2::operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The translation of o is put through this matrix before this one's own is added: with this
    // scaling by 2 and shifting by 10, an o shift of 3 gives 16.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

Affine2 Affine2::inverse() const {
    Affine2 r;
    const float det = a * d - b * c;
    // A matrix flattened in x or y has no inverse; the zeros send every point to 0, 0 instead of
    // dividing by zero.
    if (det == 0) {
        r.a = r.d = 0;
        r.b = r.c = 0;
    } else {
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
    }
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz == 0 ? 0 : 1 / sz;
    r.tz = sz == 0 ? 0 : -tz / sz;
    return r;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markStale();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markStale();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markStale();
}

bool Transform::cacheHolds(const SceneObject* parent) const {
    // Strictly larger, so when a restart has set both stamps to 1 the child is worked out again.
    return stamp_ != kStale && (!parent || stamp_ > parent->transform().stamp_);
}

const Affine2& Transform::workOutWorld() const {
    const SceneObject* parent = object().parent();
    // The parent first: its stamp is fresh only once it is up to date itself.
    const Affine2* parentWorld = parent ? &parent->transform().localToWorld() : nullptr;
    if (cacheHolds(parent)) return world_;
    Affine2 local;
    const float rad = localRotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = localRotation_ == 0 ? 1.0f : std::cos(rad);
    const float sn = localRotation_ == 0 ? 0.0f : std::sin(rad);
    local.a = cs * localScale_.x;
    local.b = sn * localScale_.x;
    local.c = -sn * localScale_.y;
    local.d = cs * localScale_.y;
    local.tx = localPosition_.x;
    local.ty = localPosition_.y;
    local.sz = localScale_.z;
    local.tz = localPosition_.z;
    world_ = parentWorld ? *parentWorld * local : local;
    // Taken after the parent was refreshed, so this stamp is the larger one until the parent is
    // worked out again.
    stamp_ = object().scene().nextWorldStamp();
    return world_;
}

Vec3 Transform::position() const {
    const Affine2& m = localToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vec3 world) {
    const SceneObject* parent = object().parent();
    if (!parent) {
        setLocalPosition(world);
        return;
    }
    Vec3 local = parent->transform().localToWorld().inverse().apply(world);
    // A parent flattened in z (scale z 0) keeps its children's z at 0.
    if (parent->transform().localToWorld().sz == 0) local.z = 0;
    setLocalPosition(local);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Scales multiply axis by axis: 0.5 under a parent of 4 gives 2.
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        const Vec3 ps = p->transform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

float Transform::rotation() const {
    float r = localRotation_;
    for (const SceneObject* p = object().parent(); p; p = p->parent()) r += p->transform().localRotation_;
    return r;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return localToWorld().inverse().apply(world); }

void Transform::markStale() {
    // Already stale: the object was reported when it went stale.
    if (stamp_ == kStale) return;
    stamp_ = kStale;
    object().reportMoved();
}

void Transform::markReparented() {
    stamp_ = kStale;
    object().reportMoved();
}

}  // namespace engine
