/*
 * Turns shapes given in bottom-left, y-up pixels into vertices for the RenderContext, whose y runs
 * down, by taking height_ - y. Drawing calls first choose texture and blending with use(), then
 * hand over quads or triangles. Curved shapes and text are built in member buffers that the next
 * such call overwrites. Clips are kept as a stack of already intersected rectangles, and the top
 * one is what the context gets.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Font.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

// A corner has 9 points, both ends included, so an outline has 36.
constexpr int kCornerSegments = 8;

Rect2 intersect(Rect2 a, Rect2 b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give size 0, not a negative size, which applyClip() then treats
    // as hiding everything.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Painter::Painter(RenderContext& context, Font* font)
    : context_(context), font_(font), width_(static_cast<float>(context.width())), height_(static_cast<float>(context.height())) {}

void Painter::fillRect(Rect2 r, Color color) {
    // Only a colour that is not fully opaque asks for blending.
    context_.use(nullptr, color.a < 1);
    const SDL_Color c = toSdlColor(color);
    // On a screen 1920 high, a rectangle at y = 100 with height 50 covers 1770 to 1820 from the
    // top.
    const float top = height_ - (r.y + r.h), bottom = height_ - r.y;
    context_.quad({{r.x, top}, c, {0, 0}}, {{r.x + r.w, top}, c, {1, 0}}, {{r.x + r.w, bottom}, c, {1, 1}}, {{r.x, bottom}, c, {0, 1}});
}

// The number and order of points do not depend on size or radius, even at radius 0 where a
// corner's points coincide; drawShadow() relies on this to pair two outlines by index.
void Painter::roundedOutline(Rect2 r, float radius, std::vector<Vec2>& out) const {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Corner centres counter-clockwise from the bottom-right, each sweeping a quarter turn.
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}, {r.x + radius, r.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 sweeps from -90 to 0 degrees, corner 3 from 180 to 270, so the points form one
        // closed turn.
        const float start = (static_cast<float>(corner) - 1) * std::numbers::pi_v<float> * 0.5f;
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + static_cast<float>(s) / kCornerSegments * std::numbers::pi_v<float> * 0.5f;
            out.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
}

void Painter::fillRoundedRect(Rect2 r, float radius, Color color) {
    // A radius of half a pixel or less would hardly show, so the cheaper quad is used, which also
    // need not blend when opaque.
    if (radius <= 0.5f) return fillRect(r, color);
    roundedOutline(r, radius, outline_);
    const SDL_Color c = toSdlColor(color);
    vertices_.clear();
    indices_.clear();
    const Vec2 centre = r.center();
    // Vertex 0 is the hub of a triangle fan, which covers the shape exactly because a rounded
    // rectangle is convex.
    vertices_.push_back({{centre.x, height_ - centre.y}, c, {0.5f, 0.5f}});
    for (const Vec2& p : outline_) vertices_.push_back({{p.x, height_ - p.y}, c, {0.5f, 0.5f}});
    const int n = static_cast<int>(outline_.size());
    for (int i = 0; i < n; ++i) {
        indices_.push_back(0);
        indices_.push_back(1 + i);
        // The modulo closes the fan: with 36 points, i = 35 joins point 36 back to point 1.
        indices_.push_back(1 + (i + 1) % n);
    }
    context_.use(nullptr, true);  // rounded edges blend with what is below
    context_.triangles(vertices_, indices_);
}

void Painter::drawShadow(Rect2 r, float radius, float blur, Color color) {
    fillRoundedRect(r, radius, color);
    if (blur <= 0) return;
    // Computed here again because fillRoundedRect() leaves outline_ untouched when the radius is
    // small.
    roundedOutline(r, radius, outline_);
    // The radius is capped before the blur is added, so both outlines share their corner centres
    // and the ring is equally wide all round. For 100 x 40 with radius 30 and blur 10, the inner
    // radius is 20 and the outer 30, just the cap of the 120 x 60 rectangle.
    roundedOutline({r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur}, std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f) + blur, outer_);
    const SDL_Color inner = toSdlColor(color);
    // The same colour with zero alpha, so the fade changes opacity without darkening.
    const SDL_Color outer{inner.r, inner.g, inner.b, 0};
    vertices_.clear();
    indices_.clear();
    const int n = static_cast<int>(outline_.size());
    for (int i = 0; i < n; ++i) {
        // Inner points get even indices and outer points odd ones.
        vertices_.push_back({{outline_[i].x, height_ - outline_[i].y}, inner, {0.5f, 0.5f}});
        vertices_.push_back({{outer_[i].x, height_ - outer_[i].y}, outer, {0.5f, 0.5f}});
    }
    for (int i = 0; i < n; ++i) {
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        // Two triangles between neighbouring point pairs, sharing the diagonal from a to b + 1.
        const int quad[6] = {a, a + 1, b + 1, a, b + 1, b};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    context_.use(nullptr, true);
    context_.triangles(vertices_, indices_);
}

void Painter::drawImage(const Texture& texture, Rect2 r, Color tint, Rect2 uv) {
    context_.use(&texture, true);
    const SDL_Color c = toSdlColor(tint);
    const float top = height_ - (r.y + r.h), bottom = height_ - r.y;
    // v grows downwards in the texture, so v0 goes with the top edge of the rectangle.
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    context_.quad({{r.x, top}, c, {u0, v0}}, {{r.x + r.w, top}, c, {u1, v0}}, {{r.x + r.w, bottom}, c, {u1, v1}},
                  {{r.x, bottom}, c, {u0, v1}});
}

void Painter::drawSprite(const Sprite& sprite, Rect2 rect, Color tint) {
    if (sprite.texture()) drawImage(*sprite.texture(), rect, tint, sprite.uv());
    else fillRect(rect, tint);
}

void Painter::drawTriangles(const Texture* texture, std::span<const PainterVertex> vertices, std::span<const int> indices) {
    vertices_.clear();
    // A texture may hold transparent pixels, so it always blends; solid triangles blend as soon as
    // one vertex is translucent.
    bool translucent = texture != nullptr;
    for (const PainterVertex& v : vertices) {
        vertices_.push_back({{v.position.x, height_ - v.position.y}, toSdlColor(v.color), {v.uv.x, v.uv.y}});
        translucent = translucent || v.color.a < 1;
    }
    // Checked before anything reaches the context, so one bad index drops the whole call and no
    // part of it is drawn.
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(vertices.size())) return;  // a bad index would read outside the vertices
    context_.use(texture, translucent);
    context_.triangles(vertices_, indices);
}

void Painter::layoutText(std::string_view utf8, float size, TextLayout& out, TextAlign align, float maxWidth) {
    if (!font_ || size <= 0) {
        out.clear();
        return;
    }
    // Layouts are measured in units of the font size: 320 pixels at size 32 is a width of 10. Zero
    // means no wrapping.
    font_->layout(utf8, font_->atlasForPixelSize(size), out, align, maxWidth > 0 ? maxWidth / size : 0);
}

Vec2 Painter::measureText(std::string_view utf8, float size, float maxWidth) {
    if (!font_ || size <= 0) return {};
    if (maxWidth <= 0) {  // one line per "\n": the advances say it all, no glyph need be rasterised
        const Vec2 em = font_->measure(utf8, font_->atlasForPixelSize(size));
        return {em.x * size, em.y * size};
    }
    // Wrapping depends on where lines break, so this case needs a full layout; it overwrites
    // scratch_.
    layoutText(utf8, size, scratch_, TextAlign::Left, maxWidth);
    return {scratch_.width * size, scratch_.height * size};
}

void Painter::drawText(std::string_view utf8, Rect2 box, const TextStyle& style) {
    layoutText(utf8, style.size, scratch_, style.align, style.wrap ? box.w : 0);
    drawText(scratch_, box, style);
}

void Painter::drawText(const TextLayout& layout, Rect2 box, const TextStyle& style) {
    // Also the way out for the cleared layout that layoutText() leaves when there is no font or
    // the size is not positive.
    if (!layout.atlas || layout.quads.empty()) return;
    const float size = style.size;
    const float w = layout.width * size, h = layout.height * size;
    const float x0 = style.align == TextAlign::Left ? box.x : (style.align == TextAlign::Center ? box.x + (box.w - w) * 0.5f : box.x + box.w - w);
    const float y0 = style.valign == VerticalAlign::Bottom ? box.y
                     : (style.valign == VerticalAlign::Middle ? box.y + (box.h - h) * 0.5f : box.y + box.h - h);
    const Texture& atlas = *layout.atlas->texture();
    // The size is read at draw time because the atlas may have grown since the layout was made: v
    // = 128 is 0.5 in a height of 256 but 0.25 in 512.
    const float iu = 1.0f / static_cast<float>(atlas.width()), iv = 1.0f / static_cast<float>(atlas.height());
    const SDL_Color c = toSdlColor(style.color);
    context_.use(&atlas, true);
    for (const TextLayout::Quad& q : layout.quads) {
        const float left = x0 + q.x0 * size, right = x0 + q.x1 * size;
        const float top = height_ - (y0 + q.y1 * size), bottom = height_ - (y0 + q.y0 * size);
        context_.quad({{left, top}, c, {q.u0 * iu, q.v0 * iv}}, {{right, top}, c, {q.u1 * iu, q.v0 * iv}},
                      {{right, bottom}, c, {q.u1 * iu, q.v1 * iv}}, {{left, bottom}, c, {q.u0 * iu, q.v1 * iv}});
    }
}

void Painter::pushClip(Rect2 rect) {
    // Storing the intersection lets popClip() restore the outer clip by just dropping the last
    // entry.
    clips_.push_back(clips_.empty() ? rect : intersect(clips_.back(), rect));
    applyClip();
}

void Painter::popClip() {
    // A pop without a matching push does nothing but lift the clip again.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Painter::applyClip() {
    if (clips_.empty()) return context_.setClip(std::nullopt);
    const Rect2 r = clips_.back();
    // Rounded outwards so partly covered pixels stay visible: x = 10.4 with width 5 gives columns
    // 10 to 16.
    const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int top = static_cast<int>(std::floor(height_ - (r.y + r.h))), bottom = static_cast<int>(std::ceil(height_ - r.y));
    // An empty clip must hide everything; SDL treats a zero-size rectangle as "no clipping", so clip to a pixel off screen.
    if (x1 <= x0 || bottom <= top) return context_.setClip(SDL_Rect{-2, -2, 1, 1});
    context_.setClip(SDL_Rect{x0, top, x1 - x0, bottom - top});
}

void Painter::flush() {
    // Clips still pushed are dropped here, so a missing popClip() does not limit what is drawn
    // afterwards.
    if (!clips_.empty()) {
        clips_.clear();
        applyClip();
    }
    context_.flush();
}

}  // namespace engine
