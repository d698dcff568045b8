// Sprites: a region of a texture with a pivot, measured in world units.
//
// A sprite without a texture is a solid white rectangle: blocks use it, tinted
// with their colour, and it draws without any texture lookup (the cheapest
// quad there is). Sizes: a textured sprite is its region in pixels divided by
// pixelsPerUnit; a solid one has the size it was made with. The pivot (0..1 in
// both axes, (0.5, 0.5) the centre) is the point that sits on the object's
// position.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    // A solid white square of `side` world units centred on its pivot (1: the unit block).
    static Sprite solidSquare(float side = 1.0f);
    // The whole texture, pivot at the centre.
    static Sprite fromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 100.0f);
    // A region of the texture in pixels (origin bottom-left, like screen points) with a pivot.
    static Sprite fromRegion(std::shared_ptr<const Texture> texture, Rect2 region, Vec2 pivot, float pixelsPerUnit = 100.0f);

    Sprite() : Sprite(solidSquare()) {}

    // The solid unit square every block shows, made once: renderers showing it keep no sprite of their own.
    static const Sprite& unitSquare();
    // Every field is bit for bit the unit square's.
    bool isUnitSquare() const;

    const Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<const Texture>& sharedTexture() const { return texture_; }
    // Region in texture pixels, origin bottom-left.
    Rect2 region() const { return region_; }
    Vec2 pivot() const { return pivot_; }
    // Width and height in world units.
    Vec2 size() const { return size_; }
    // Texture coordinates of the region (0..1, top-left origin): x, y the top-left corner, w, h the extent.
    Rect2 uv() const { return uv_; }

private:
    Sprite(std::shared_ptr<const Texture> texture, Rect2 region, Vec2 pivot, Vec2 size);

    std::shared_ptr<const Texture> texture_;
    Rect2 region_;
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_{1, 1};
    Rect2 uv_{0, 0, 1, 1};
};

}  // namespace engine
