#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The point expressed along the box's own axes, relative to its centre.
Vec2 toBoxFrame(const Shape& box, Vec2 p) {
    const Vec2 d = p - box.center;
    return {box.cos * d.x + box.sin * d.y, -box.sin * d.x + box.cos * d.y};
}

// Whether a circle overlaps a box: the box point nearest the centre is closer than the radius.
bool circleBox(const Shape& circle, const Shape& box) {
    const Vec2 local = toBoxFrame(box, circle.center);
    const Vec2 nearest{std::clamp(local.x, -box.half.x, box.half.x), std::clamp(local.y, -box.half.y, box.half.y)};
    const Vec2 d = local - nearest;
    return dot(d, d) < circle.radius * circle.radius;
}

// Half the width of the box seen along `axis` (a unit vector).
float projectedHalf(const Shape& box, Vec2 axis) {
    const Vec2 ax{box.cos, box.sin}, ay{-box.sin, box.cos};
    return box.half.x * std::fabs(dot(ax, axis)) + box.half.y * std::fabs(dot(ay, axis));
}

// Whether two boxes overlap: no axis of either box separates them.
bool boxBox(const Shape& a, const Shape& b) {
    const Vec2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    const Vec2 d = b.center - a.center;
    for (const Vec2 axis : axes)
        if (std::fabs(dot(d, axis)) >= projectedHalf(a, axis) + projectedHalf(b, axis)) return false;
    return true;
}

// Whether two circles overlap: their centres are closer than the sum of the radii.
bool circleCircle(const Shape& a, const Shape& b) {
    const Vec2 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return dot(d, d) < r * r;
}

}  // namespace

Shape Shape::box(Vec2 center, Vec2 half, float degrees) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = {std::fabs(half.x), std::fabs(half.y)};
    if (degrees != 0) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        s.cos = std::cos(rad);
        s.sin = std::sin(rad);
    }
    return s;
}

Shape Shape::circle(Vec2 center, float radius) {
    Shape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Aabb Shape::bounds() const {
    Vec2 extent{radius, radius};
    if (kind == Kind::Box)
        extent = {std::fabs(cos) * half.x + std::fabs(sin) * half.y, std::fabs(sin) * half.x + std::fabs(cos) * half.y};
    return {center - extent, center + extent};
}

bool Shape::hasArea() const {
    if (kind == Kind::Circle) return radius > 0 && std::isfinite(radius);
    return half.x > 0 && half.y > 0 && std::isfinite(half.x) && std::isfinite(half.y);
}

bool Shape::contains(Vec2 point) const {
    if (!hasArea()) return false;
    if (kind == Kind::Circle) {
        const Vec2 d = point - center;
        return dot(d, d) <= radius * radius;
    }
    const Vec2 local = toBoxFrame(*this, point);
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

bool Shape::overlap(const Shape& a, const Shape& b) {
    if (!a.hasArea() || !b.hasArea()) return false;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) return circleCircle(a, b);
    if (a.kind == Kind::Circle) return circleBox(a, b);
    if (b.kind == Kind::Circle) return circleBox(b, a);
    return boxBox(a, b);
}

}  // namespace engine
