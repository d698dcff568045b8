// Screen-space drawing for the user interface: rectangles, rounded panels,
// shadows, images, quads and text, in screen pixels with the origin at the
// bottom-left corner (the same points Input and Component::screenRect use).
//
// A Painter draws into one RenderContext and batches like everything else:
// consecutive shapes with the same texture become one draw call. Use it
// inside an overlay (RenderWorld::addOverlay or SceneRenderer::overlay); the
// renderer flushes it after the overlays ran. Clipping nests: pushClip()
// intersects with the current clip, popClip() restores it. Text is laid out
// per call into reused storage; a UI element whose string rarely changes can
// keep a TextLayout from layoutText() and draw that instead.
#pragma once
#include <SDL.h>

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;
class RenderContext;
class Texture;

enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;                           // font size in pixels
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Center;       // horizontal, inside the box
    VerticalAlign valign = VerticalAlign::Middle;
    bool wrap = false;                         // break lines at spaces to fit the box width
};

// A vertex for drawTriangles: screen pixels (bottom-left origin), colour, texture coordinates (0..1, top-left origin).
struct PainterVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

class Painter {
public:
    // A painter over the context; `font` may be null (text then draws nothing and measures zero).
    Painter(RenderContext& context, Font* font);

    // Screen size in pixels.
    Vec2 screenSize() const { return {width_, height_}; }

    // Fills a rectangle with a colour.
    void fillRect(Rect2 rect, Color color);
    // Fills a rectangle with rounded corners (radius in pixels, capped at half the shorter side).
    void fillRoundedRect(Rect2 rect, float radius, Color color);
    // A soft shadow around a rounded rectangle: `color` at its edge fading to nothing `blur` pixels out.
    void drawShadow(Rect2 rect, float radius, float blur, Color color);
    // Draws a texture region (uv 0..1, top-left origin) into a rectangle, multiplied by the tint.
    void drawImage(const Texture& texture, Rect2 rect, Color tint = {}, Rect2 uv = {0, 0, 1, 1});
    // Draws a sprite stretched over a rectangle (a solid sprite fills it with the tint).
    void drawSprite(const Sprite& sprite, Rect2 rect, Color tint = {});
    // Draws arbitrary triangles with a texture (null: solid colours); indices into `vertices`.
    void drawTriangles(const Texture* texture, std::span<const PainterVertex> vertices, std::span<const int> indices);

    // The size in pixels the text would take.
    Vec2 measureText(std::string_view utf8, float size, float maxWidth = 0);
    // Lays out text for drawing at `size` pixels (keep it while the string is unchanged).
    void layoutText(std::string_view utf8, float size, TextLayout& out, TextAlign align = TextAlign::Center, float maxWidth = 0);
    // Draws text inside a box, aligned and optionally wrapped as the style says.
    void drawText(std::string_view utf8, Rect2 box, const TextStyle& style);
    // Draws an already laid-out text inside a box.
    void drawText(const TextLayout& layout, Rect2 box, const TextStyle& style);

    // Limits drawing to a rectangle (within the current limit).
    void pushClip(Rect2 rect);
    // Lifts the last pushClip.
    void popClip();

    // Sends what is batched to the screen.
    void flush();

private:
    void applyClip();
    void roundedOutline(Rect2 rect, float radius, std::vector<Vec2>& out) const;

    RenderContext& context_;
    Font* font_;
    float width_, height_;
    std::vector<Rect2> clips_;
    std::vector<Vec2> outline_, outer_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> vertices_;
    TextLayout scratch_;
};

}  // namespace engine
