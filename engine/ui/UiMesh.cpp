/*
 * Appends triangles to vertices_ shape by shape, so shapes pile up until clear() is called. The
 * rounded shapes first have outline() write boundary points into inner_ (and outer_ for a shadow's
 * rim), then join those points to a centre, a hole or each other. Both point lists are scratch
 * space that the next shape overwrites. addShadow() builds its body through addRoundedRing() or
 * addRoundedRect() and then adds the fading rim itself.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Six segments need seven points, so a rounded outline has 28 points, 15 degrees apart within each
// corner.
constexpr int kCornerSegments = 6;
// Steps in a full turn, 5 degrees each.
constexpr int kRadialSteps = 72;
}  // namespace

// Screen y grows upwards while texture v grows downwards, hence 1 - fy: a point on the top edge
// has fy = 1 and gets v = uv.y. A side without length uses fraction 0 instead of dividing by zero.
UiVertex UiMesh::vertex(Vec2 p, Color c, const Rect2& r, const Rect2& uv) const {
    const float fx = r.w > 0 ? (p.x - r.x) / r.w : 0, fy = r.h > 0 ? (p.y - r.y) / r.h : 0;
    return {p, c, {uv.x + fx * uv.w, uv.y + (1 - fy) * uv.h}};
}

void UiMesh::outline(const Rect2& r, float radius, std::vector<Vec2>& out) const {
    out.clear();
    const float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // At half a pixel or less each corner is one point, taken at the middle of its quarter turn.
    // With radius 0 that point is the exact corner.
    const int segments = rad > 0.5f ? kCornerSegments : 0;
    // Top right, top left, bottom left, bottom right: addRoundedRing() lists its hole corners in
    // this same order and pairs them by index.
    const Vec2 centres[4] = {{r.x + r.w - rad, r.y + r.h - rad}, {r.x + rad, r.y + r.h - rad},
                             {r.x + rad, r.y + rad}, {r.x + r.w - rad, r.y + rad}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int s = 0; s <= segments; ++s) {
            const float a = (static_cast<float>(corner) + (segments ? static_cast<float>(s) / segments : 0.5f)) *
                            std::numbers::pi_v<float> * 0.5f;
            out.push_back({centres[corner].x + rad * std::cos(a), centres[corner].y + rad * std::sin(a)});
        }
    }
}

void UiMesh::addRoundedRect(const Rect2& r, float radius, Color color, const Rect2& uv) {
    if (r.w <= 0 || r.h <= 0) return;
    outline(r, radius, inner_);
    const UiVertex centre = vertex(r.center(), color, r, uv);
    const std::size_t n = inner_.size();
    for (std::size_t i = 0; i < n; ++i) {
        vertices_.push_back(centre);
        vertices_.push_back(vertex(inner_[i], color, r, uv));
        // The modulo closes the fan by joining the last point to the first.
        vertices_.push_back(vertex(inner_[(i + 1) % n], color, r, uv));
    }
}

std::optional<Rect2> UiMesh::coveredCore(const Rect2& r, float radius) {
    const float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // A 100 by 40 rectangle at the origin with radius 10 gives x 11, y 1, width 78, height 38.
    const Rect2 core{r.x + rad + 1, r.y + 1, r.w - 2 * rad - 2, r.h - 2};
    if (core.w <= 0 || core.h <= 0) return std::nullopt;
    return core;
}

void UiMesh::addRoundedRing(const Rect2& r, float radius, const Rect2& hole, Color color) {
    outline(r, radius, inner_);
    // Seven points per corner, or one for a square corner; in that case first equals last and the
    // arc loop adds nothing.
    const std::size_t n = inner_.size(), perCorner = n / 4;
    const Vec2 holeCorners[4] = {{hole.x + hole.w, hole.y + hole.h}, {hole.x, hole.y + hole.h}, {hole.x, hole.y}, {hole.x + hole.w, hole.y}};
    const auto at = [&](Vec2 p) { return UiVertex{p, color, {}}; };
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const UiVertex h = at(holeCorners[corner]), next = at(holeCorners[(corner + 1) % 4]);
        const std::size_t first = corner * perCorner, last = first + perCorner - 1;
        for (std::size_t i = first; i < last; ++i)  // the corner's arc, fanned from the hole's corner
            vertices_.insert(vertices_.end(), {h, at(inner_[i]), at(inner_[i + 1])});
        // The straight edge to the next arc, joined to the hole's side.
        const UiVertex a = at(inner_[last]), b = at(inner_[(last + 1) % n]);
        vertices_.insert(vertices_.end(), {a, b, next, a, next, h});
    }
}

void UiMesh::addShadow(const Rect2& r, float radius, float blur, Color color, std::optional<Rect2> covered) {
    if (r.w <= 0 || r.h <= 0) return;
    const float rad = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // The hole must lie inside the corner centres, so the ring's triangles stay inside the outline.
    if (covered) {
        // With r 100 by 40 at the origin, rad 10 and a covered area from (11, 1) to (89, 39), the
        // hole becomes (11, 10) to (89, 30). If nothing is left after this cut, the full body is
        // drawn.
        const float x0 = std::max(covered->x, r.x + rad), x1 = std::min(covered->x + covered->w, r.x + r.w - rad);
        const float y0 = std::max(covered->y, r.y + rad), y1 = std::min(covered->y + covered->h, r.y + r.h - rad);
        covered = x1 > x0 && y1 > y0 ? std::optional<Rect2>(Rect2{x0, y0, x1 - x0, y1 - y0}) : std::nullopt;
    }
    if (covered) addRoundedRing(r, rad, *covered, color);
    else addRoundedRect(r, rad, color);
    if (blur <= 0) return;
    // Same number of outline points inside and out: a rounded inner outline keeps its corners even at radius 0.
    const float innerRadius = std::max(rad, 0.6f);
    // The body left inner_ holding an outline for rad, so it is built again. The minimum of 0.6
    // lies above the 0.5 limit in outline(), which gives seven points per corner when both sides
    // are longer than 1 pixel.
    outline(r, innerRadius, inner_);
    // Growing the radius by blur along with the rectangle keeps the corner centres in place, so
    // the rim is equally wide around the arcs and along the sides.
    outline({r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur}, innerRadius + blur, outer_);
    // Keeping the red, green and blue values means only alpha changes across the rim.
    const Color clear{color.r, color.g, color.b, 0};
    const std::size_t n = std::min(inner_.size(), outer_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const UiVertex a{inner_[i], color, {}}, b{inner_[j], color, {}};
        const UiVertex c{outer_[i], clear, {}}, d{outer_[j], clear, {}};
        vertices_.insert(vertices_.end(), {a, c, d, a, d, b});
    }
}

void UiMesh::addRadialFill(const Rect2& r, float share, Color color, const Rect2& uv) {
    share = std::clamp(share, 0.0f, 1.0f);
    if (r.w <= 0 || r.h <= 0 || share <= 0) return;
    const Vec2 c = r.center();
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // Rounding up keeps each step at 5 degrees or less: a share of 0.25 takes 18 steps, 0.26 takes
    // 19.
    const int steps = std::max(1, static_cast<int>(std::ceil(share * kRadialSteps)));
    auto edgePoint = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Distance along the ray to the left or right side. A nearly vertical ray gets a huge
        // value instead of a division by almost zero, so ty decides.
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
        const float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    const float start = std::numbers::pi_v<float> * 0.5f, sweep = share * 2 * std::numbers::pi_v<float>;
    Vec2 prev = edgePoint(start);
    for (int s = 1; s <= steps; ++s) {
        // Subtracting the angle turns clockwise because y points up.
        const Vec2 next = edgePoint(start - sweep * static_cast<float>(s) / static_cast<float>(steps));
        vertices_.push_back(vertex(c, color, r, uv));
        vertices_.push_back(vertex(prev, color, r, uv));
        vertices_.push_back(vertex(next, color, r, uv));
        prev = next;
    }
}

}  // namespace engine
