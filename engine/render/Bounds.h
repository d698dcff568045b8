// An axis-aligned box in world units: centre and half-size (extents).
#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;

    // The box spanning two corners.
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    // Grows the box to hold a point.
    void encapsulate(Vec3 p) {
        const Vec3 lo = min(), hi = max();
        *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    // Grows the box to hold another box.
    void encapsulate(const Bounds& b) {
        encapsulate(b.min());
        encapsulate(b.max());
    }
};

}  // namespace engine
