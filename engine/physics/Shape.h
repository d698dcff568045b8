// The world-space outline of one trigger collider and the overlap tests between outlines.
//
// A box is an oriented rectangle (centre, half extents, the cosine and sine of
// its angle); a circle is a centre and a radius. Overlaps are strict: two
// shapes that only touch along an edge do not overlap, so neighbouring blocks
// that meet edge to edge never overlap each other and a brush that just grazes
// a block does not paint it. Point tests are inclusive, so a tap exactly on a
// block's edge still finds a block. Shapes of zero size take part in nothing.
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle by its corners, in world units.
struct Aabb {
    Vec2 min, max;
};

struct Shape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 half;           // box half extents along its own axes
    float cos = 1;       // box orientation
    float sin = 0;
    float radius = 0;    // circle radius

    // A box centred at `center` with the given half extents, turned by `degrees`.
    static Shape box(Vec2 center, Vec2 half, float degrees);
    // A circle centred at `center`.
    static Shape circle(Vec2 center, float radius);

    // The smallest axis-aligned rectangle around the shape.
    Aabb bounds() const;
    // Whether the shape has an area at all.
    bool hasArea() const;
    // Whether the world point lies inside the shape or on its edge.
    bool contains(Vec2 point) const;
    // Whether the two shapes share some area.
    static bool overlap(const Shape& a, const Shape& b);
};

}  // namespace engine
