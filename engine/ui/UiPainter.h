// The drawing surface the user-interface canvas paints on.
//
// The canvas turns its images into triangles (rounded corners, soft shadows,
// fill shares are all tessellated here in the UI module) and its texts into
// positioned lines, then hands both to a painter. A painter is a thin adapter
// over the render device: it draws coloured, optionally textured triangles,
// draws one line of text, measures text, and clips. All coordinates are screen
// pixels with the origin at the bottom-left corner, like every screen point in
// the engine.
#pragma once
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// One corner of a UI triangle: screen position, colour (multiplies the texture), texture coordinate.
struct UiVertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // 0..1 with the texture's top-left origin; ignored without a texture
};

class UiPainter {
public:
    virtual ~UiPainter() = default;
    // Draws a list of triangles (three vertices each); `texture` may be null for plain colour.
    virtual void drawTriangles(const Texture* texture, std::span<const UiVertex> vertices) = 0;
    // Draws one line of UTF-8 text whose line box has its top-left corner at `topLeft`.
    virtual void drawText(std::string_view utf8, Vec2 topLeft, float sizePixels, Color color) = 0;
    // Width in pixels of one line of UTF-8 text at this size.
    virtual float measureText(std::string_view utf8, float sizePixels) = 0;
    // Height in pixels of one line of text at this size.
    virtual float lineHeight(float sizePixels) = 0;
    // Limits drawing to `clip` (screen pixels); null lifts the limit.
    virtual void setClip(const Rect2* clip) = 0;
};

}  // namespace engine
