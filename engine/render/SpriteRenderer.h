// A sprite drawn at its object's place: a component.
//
// The tint colour multiplies the sprite's pixels (a solid sprite simply shows
// the tint); higher sorting orders draw on top. While enabled on an active
// object it sits in its scene's RenderWorld, and every setter writes through
// to that slot, so drawing never has to look at the component. A renderer
// showing the unit square (every block of an art) keeps no sprite of its own.
#pragma once
#include <memory>
#include <optional>

#include "engine/render/Renderable.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldLink.h"

namespace engine {

class SpriteRenderer : public Renderable {
public:
    explicit SpriteRenderer(Sprite sprite = Sprite::solidSquare(), Color color = {});
    ~SpriteRenderer() override;

    const Sprite& sprite() const { return own_ ? *own_ : Sprite::unitSquare(); }
    void setSprite(Sprite sprite);
    Color color() const { return color_; }
    void setColor(Color color);
    int sortingOrder() const override { return order_; }
    void setSortingOrder(int order);
    // Screen pixels left out on each side when the sprite is drawn large (a hairline gap between tiles).
    float pixelInset() const { return inset_; }
    void setPixelInset(float pixels);

    // The world box around the sprite's quad.
    Bounds worldBounds() const override;
    void describe(ComponentInfo& info) const override { info.color = color_; }

    void onEnable() override;
    void onDisable() override;

    // The slot this sprite holds in `world`, if it is registered there.
    std::optional<RenderWorld::Id> slotIn(const RenderWorld& world) const {
        return link_.world() == &world ? std::optional<RenderWorld::Id>(id_) : std::nullopt;
    }

private:
    // How this sprite is drawn with its sorting order and inset, as the world keeps it.
    RenderWorld::SpriteLook look() const;
    // Hands the world the look after a change.
    void writeLook();
    // Keeps `sprite`, as nothing when it is the unit square.
    void keep(Sprite sprite);

    // The id first: four bytes that fit in the room the component base leaves at its end.
    RenderWorld::Id id_ = 0;
    std::unique_ptr<Sprite> own_;  // the sprite shown; null: the unit square (every block), 40 bytes fewer a block
    Color color_;
    int order_ = 0;
    float inset_ = 0;
    WorldLink link_;
};

}  // namespace engine
