/*
 * Makes sprites, textured or solid, through one private constructor that works out the texture
 * coordinates once, so drawing code can read them ready made. The factories differ only in how
 * they choose region, pivot and world size. The shared unit square is both the default look and
 * the pattern isUnitSquare() compares with.
 */
#include "engine/render/Sprite.h"

#include <bit>
#include <cstdint>

namespace engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect2 region, Vec2 pivot, Vec2 size)
    : texture_(std::move(texture)), region_(region), pivot_(pivot), size_(size) {
    // A missing or empty texture keeps the default coordinates and avoids a division by zero. For
    // a 100 by 200 texture, the region x 10, y 20, w 30, h 40 gives 0.1, 0.7, 0.3, 0.2.
    if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
        const float tw = static_cast<float>(texture_->width());
        const float th = static_cast<float>(texture_->height());
        // Flip from the bottom-left region origin to the top-left texture origin.
        uv_ = {region.x / tw, (th - region.y - region.h) / th, region.w / tw, region.h / th};
    }
}

Sprite Sprite::solidSquare(float side) { return Sprite(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}, {side, side}); }

// Made on the first call and kept until the program ends, so the reference may be held.
const Sprite& Sprite::unitSquare() {
    static const Sprite unit = solidSquare(1.0f);
    return unit;
}

namespace {

// The same bits, so a negative zero or a NaN never passes for the unit square's value.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool sameBits(Rect2 a, Rect2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.w, b.w) && sameBits(a.h, b.h); }

}  // namespace

bool Sprite::isUnitSquare() const {
    const Sprite& unit = unitSquare();
    return !texture_ && sameBits(region_, unit.region_) && sameBits(pivot_, unit.pivot_) && sameBits(size_, unit.size_) &&
           sameBits(uv_, unit.uv_);
}

Sprite Sprite::fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit) {
    // Read before the texture is moved away below. Without a texture the region is 1 by 1, which
    // at 100 pixels per unit makes a square of side 0.01.
    const Rect2 whole{0, 0, texture ? static_cast<float>(texture->width()) : 1.0f, texture ? static_cast<float>(texture->height()) : 1.0f};
    return fromRegion(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Sprite Sprite::fromRegion(std::shared_ptr<const Texture> texture, Rect2 region, Vec2 pivot, float pixelsPerUnit) {
    // Zero, negative and NaN values fall back to 100.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return Sprite(std::move(texture), region, pivot, {region.w / ppu, region.h / ppu});
}

}  // namespace engine
