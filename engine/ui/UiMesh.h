// UiMesh: turns the canvas' shapes into triangles for the painter.
//
// Rounded rectangles are a fan around their centre with a few segments per
// corner; a soft shadow is a rounded rectangle whose rim fades to transparent
// over the blur distance (vertex colours do the fading, no texture needed);
// a radial fill is a fan from the centre that sweeps clockwise from the top.
// A shadow under an opaque panel leaves out the rectangle the panel will
// surely cover: its body is then a ring from the outline to that rectangle
// (the corner arcs fanned from the rectangle's corners, the straight edges
// joined to its sides), and the outline's edges are the same as the full
// body's, so the pixels that show are the same.
// Texture coordinates follow the position inside the rectangle, so the same
// shapes draw sprites. The vertex buffer is reused from shape to shape and
// frame to frame: drawing allocates nothing once it has grown.
#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace engine {

class UiMesh {
public:
    // Forgets the previous shape (keeps the memory).
    void clear() { vertices_.clear(); }
    std::span<const UiVertex> vertices() const { return vertices_; }

    // A rectangle with corners rounded by `radius` pixels; `uv` maps the rect to texture coordinates.
    void addRoundedRect(const Rect2& r, float radius, Color color, const Rect2& uv = {0, 0, 1, 1});
    // A soft shadow around `r`: opaque inside, fading to nothing over `blur` pixels outside; `covered` (the
    // coveredCore() of an opaque panel drawn next) is left out where it lies inside the shadow's straight parts.
    void addShadow(const Rect2& r, float radius, float blur, Color color, std::optional<Rect2> covered = std::nullopt);
    // The part of a rounded rectangle whose every pixel centre its fill surely covers: the band between the
    // corner arcs, a pixel in from every edge; nothing when that is empty.
    static std::optional<Rect2> coveredCore(const Rect2& r, float radius);
    // The part `share` (0..1) of the rect swept clockwise from the top around its centre.
    void addRadialFill(const Rect2& r, float share, Color color, const Rect2& uv = {0, 0, 1, 1});

private:
    // A rounded rectangle with the rectangle `hole` (inside its corner centres) left out.
    void addRoundedRing(const Rect2& r, float radius, const Rect2& hole, Color color);
    // Points along a rounded rectangle's outline, counter-clockwise from the right edge.
    void outline(const Rect2& r, float radius, std::vector<Vec2>& out) const;
    UiVertex vertex(Vec2 p, Color c, const Rect2& r, const Rect2& uv) const;

    std::vector<UiVertex> vertices_;
    std::vector<Vec2> inner_, outer_;
};

}  // namespace engine
