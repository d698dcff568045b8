#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

SpriteRenderer::SpriteRenderer(Sprite sprite, Color color) : color_(color) { keep(std::move(sprite)); }

SpriteRenderer::~SpriteRenderer() {
    if (RenderWorld* world = link_.world()) world->removeSprite(id_);
    link_.leave();
}

void SpriteRenderer::setSprite(Sprite sprite) {
    keep(std::move(sprite));
    writeSlot();
}

void SpriteRenderer::keep(Sprite sprite) {
    if (sprite.isUnitSquare()) own_.reset();
    else if (own_) *own_ = std::move(sprite);
    else own_ = std::make_unique<Sprite>(std::move(sprite));
}

void SpriteRenderer::setColor(Color color) {
    color_ = color;
    if (RenderWorld* world = link_.world()) world->sprite(id_).color = toSdlColor(color);
}

void SpriteRenderer::setSortingOrder(int order) {
    order_ = order;
    if (RenderWorld* world = link_.world()) world->sprite(id_).order = order;
}

void SpriteRenderer::setPixelInset(float pixels) {
    inset_ = pixels < 0 ? 0 : pixels;
    if (RenderWorld* world = link_.world()) world->sprite(id_).pixelInset = inset_;
}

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
    if (link_.world()) return;
    RenderWorld* world = link_.join(scene());
    if (!world) return;
    object().setReportsDrawnTransform(true);
    id_ = world->addSprite(object());
    writeSlot();
}

void SpriteRenderer::onDisable() {
    if (RenderWorld* world = link_.world()) world->removeSprite(id_);
    link_.leave();
}

void SpriteRenderer::writeSlot() {
    RenderWorld* world = link_.world();
    if (!world) return;
    RenderWorld::SpriteSlot& slot = world->sprite(id_);
    const Sprite& shown = sprite();
    const Vec2 size = shown.size();
    slot.texture = shown.texture();
    slot.x0 = -shown.pivot().x * size.x;
    slot.x1 = slot.x0 + size.x;
    slot.y0 = -shown.pivot().y * size.y;
    slot.y1 = slot.y0 + size.y;
    const Rect2 uv = shown.uv();
    slot.u0 = uv.x;
    slot.v0 = uv.y;
    slot.u1 = uv.x + uv.w;
    slot.v1 = uv.y + uv.h;
    slot.color = toSdlColor(color_);
    slot.order = order_;
    slot.pixelInset = inset_;
    world->spriteChanged(id_);
}

}  // namespace engine
