/*
 * Keeps a sprite component and its slot in the render world in step. Setters store the value first
 * and then pass it on if the link has a world; otherwise only the fields change, and onEnable()
 * hands over the whole state. The slot id means something only while the link has a world.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

SpriteRenderer::SpriteRenderer(Sprite sprite, Color color) : color_(color) { keep(std::move(sprite)); }

// Covers a renderer destroyed while still registered. The slot is given back before the link is
// left, because the link is the way to the world.
SpriteRenderer::~SpriteRenderer() {
    if (RenderWorld* world = link_.world()) world->removeSprite(id_);
    link_.leave();
}

void SpriteRenderer::setSprite(Sprite sprite) {
    keep(std::move(sprite));
    writeLook();
}

// An allocation already held is reused for the next sprite, and the unit square frees it.
void SpriteRenderer::keep(Sprite sprite) {
    if (sprite.isUnitSquare()) own_.reset();
    else if (own_) *own_ = std::move(sprite);
    else own_ = std::make_unique<Sprite>(std::move(sprite));
}

void SpriteRenderer::setColor(Color color) {
    color_ = color;
    // The colour has its own call because the look does not carry it.
    if (RenderWorld* world = link_.world()) world->setSpriteColor(id_, toSdlColor(color));
}

void SpriteRenderer::setSortingOrder(int order) {
    order_ = order;
    writeLook();
}

void SpriteRenderer::setPixelInset(float pixels) {
    inset_ = pixels < 0 ? 0 : pixels;
    writeLook();
}

// All four corners are needed, since rotation can make any of them the extreme one: a centred 2 by
// 1 sprite turned by 90 degrees gives a box 1 wide and 2 high. The pixel inset is not taken off.
Bounds SpriteRenderer::worldBounds() const {
    const Affine2& m = transform().localToWorld();
    const Sprite& shown = sprite();
    const Vec2 size = shown.size();
    const float x0 = -shown.pivot().x * size.x, x1 = x0 + size.x;
    const float y0 = -shown.pivot().y * size.y, y1 = y0 + size.y;
    const Vec3 corners[4] = {m.apply({x0, y0, 0}), m.apply({x1, y0, 0}), m.apply({x1, y1, 0}), m.apply({x0, y1, 0})};
    Vec3 lo = corners[0], hi = corners[0];
    for (const Vec3& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

void SpriteRenderer::onEnable() {
    // Enabling twice keeps the slot already held instead of adding a second one.
    if (link_.world()) return;
    RenderWorld* world = link_.join(scene());
    if (!world) return;
    object().setReportsDrawnTransform(true);
    id_ = world->addSprite(object(), look(), toSdlColor(color_));
}

void SpriteRenderer::onDisable() {
    if (RenderWorld* world = link_.world()) world->removeSprite(id_);
    link_.leave();
}

RenderWorld::SpriteLook SpriteRenderer::look() const {
    const Sprite& shown = sprite();
    const Vec2 size = shown.size();
    const Rect2 uv = shown.uv();
    RenderWorld::SpriteLook look;
    // A bare pointer: the sprite held here shares ownership of the texture, so a change of sprite
    // has to be followed by writeLook().
    look.texture = shown.texture();
    // The pivot lands on the local origin: width 2 with pivot 0.5 spans -1 to 1, with pivot 0 it
    // spans 0 to 2.
    look.x0 = -shown.pivot().x * size.x;
    look.x1 = look.x0 + size.x;
    look.y0 = -shown.pivot().y * size.y;
    look.y1 = look.y0 + size.y;
    look.u0 = uv.x;
    look.v0 = uv.y;
    look.u1 = uv.x + uv.w;
    look.v1 = uv.y + uv.h;
    look.order = order_;
    look.pixelInset = inset_;
    return look;
}

void SpriteRenderer::writeLook() {
    if (RenderWorld* world = link_.world()) world->setSpriteLook(id_, look());
}

}  // namespace engine
